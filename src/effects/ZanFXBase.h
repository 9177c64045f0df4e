// Vectors, matrices and Bezier helpers shared by the effect objects, and the morph functions
// that drive values over time: constant, parabolic and periodic (the path kind lives in
// ZanFXPath.h). A function is owned by a library or, as a private copy, by one morph.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "effects/Base.h"

struct TVector {
  float X = 0;
  float Y = 0;
  float Z = 0;

  float& operator[](int32_t i) { return i == 0 ? X : (i == 1 ? Y : Z); }
  float operator[](int32_t i) const { return i == 0 ? X : (i == 1 ? Y : Z); }
  bool operator==(const TVector&) const = default;
};

using TMatrix3 = std::array<float, 9>;   // by rows
using TMatrix4 = std::array<float, 16>;  // by rows; translation in the fourth row
struct TQuaternion {
  float X = 0;
  float Y = 0;
  float Z = 0;
  float W = 1;
};
// A cubic per component: X's P0..P3, then Y's, then Z's.
using TBezierControls = std::array<float, 12>;

// N is the number of components used; components beyond it are neither read nor written
// (results start at zero). N above 3 counts as 3.
TVector VectorInit(float x, float y, float z);
float VectorLength(const TVector& v, int32_t n);
float VectorLengthSqr(const TVector& v, int32_t n);
TVector VectorNormalize(const TVector& v, int32_t n);
TVector VectorAdd(const TVector& a, const TVector& b, int32_t n);
TVector VectorSub(const TVector& a, const TVector& b, int32_t n);
TVector VectorScale(const TVector& v, int32_t n, float f);
float VectorDot(const TVector& a, const TVector& b, int32_t n);
TVector VectorLerp(const TVector& a, const TVector& b, int32_t n, float f);
TVector VectorCross(const TVector& a, const TVector& b);
// M times v (column convention), unlike VectorMulMatrix4.
TVector VectorMulMatrix3(const TVector& v, const TMatrix3& m, int32_t n);
// (x, y, z, 1) times M (row convention).
TVector VectorMulMatrix4(const TVector& v, const TMatrix4& m);
TMatrix4 MatrixMul4(const TMatrix4& a, const TMatrix4& b);
TMatrix3 Matrix3Identity();
TMatrix4 Matrix4Identity();
TMatrix3 AxisRotationMatrix3(char axis, float angle);
TMatrix4 AxisRotationMatrix4(char axis, float angle, float x, float y, float z);
TQuaternion AxisAngleToQuaternion(const TVector& axis, float angle);
TMatrix3 QuaternionToMatrix(const TQuaternion& q);
TVector RotateVector(const TVector& v, const TVector& axis, int32_t n, float angle);
// Screen position (X, Y; Z 0) of a point seen from distance d, centred on (cx, cy).
TVector ProjectPoint(const TVector& v, float d, float cx, float cy);
void BezierSplit(const TBezierControls& c, int32_t n, TBezierControls& left, TBezierControls& right);
float BezierLength(const TBezierControls& c, int32_t n, float tolerance);

// Up to three numbers between the first "(" and the last ")"; raises EZanFXError.
TVector StrToVect(std::string_view text);

inline std::array<float, 3> VectorValues(const TVector& v) { return {v.X, v.Y, v.Z}; }

class TZanMorphFunc : public TZanBaseObject {
public:
  TZanMorphFunc() { SetDefaultName(); }

  const char* ClassName() const override { return "TZanMorphFunc"; }
  std::unique_ptr<TZanBaseObject> NewSameClass() const override = 0;
  bool Assign(const TZanBaseObject* source) override;

  // Raise EZanFXError for a name or number this kind does not have.
  virtual int32_t GetParamIdx(std::string_view name) const;
  virtual void SetParam(int32_t index, std::span<const float> values);
  void SetParamByName(std::string_view name, std::span<const float> values);
  // time: the function's local time in ms. Never raises and never allocates.
  virtual TVector GetValue(uint32_t time, bool derivative) const = 0;
  // What a private copy weighs against an effect's particle budget: 1 plus one per stored piece.
  virtual uint64_t CopyCost() const { return 1; }

  uint8_t Dim = 2;    // components used, 1 to 3
  uint8_t Owned = 1;  // 1: a morph's private copy; 0: a library's
  float Weight = 1.0f;

protected:
  [[noreturn]] void RaiseBadParamIndex(int32_t index) const;
};

class TZanConstantFunc : public TZanMorphFunc {
public:
  TZanConstantFunc() { SetDefaultName(); }

  const char* ClassName() const override { return "TZanConstantFunc"; }
  std::unique_ptr<TZanBaseObject> NewSameClass() const override { return std::make_unique<TZanConstantFunc>(); }
  bool Assign(const TZanBaseObject* source) override;
  int32_t GetParamIdx(std::string_view name) const override;
  void SetParam(int32_t index, std::span<const float> values) override;
  TVector GetValue(uint32_t time, bool derivative) const override;

  TVector Value;
};

// p + v t + a t^2, t in seconds: the square term has no factor one half.
class TZanParabolicFunc : public TZanMorphFunc {
public:
  TZanParabolicFunc() { SetDefaultName(); }

  const char* ClassName() const override { return "TZanParabolicFunc"; }
  std::unique_ptr<TZanBaseObject> NewSameClass() const override { return std::make_unique<TZanParabolicFunc>(); }
  bool Assign(const TZanBaseObject* source) override;
  int32_t GetParamIdx(std::string_view name) const override;
  void SetParam(int32_t index, std::span<const float> values) override;
  TVector GetValue(uint32_t time, bool derivative) const override;

  TVector StartPosition;
  TVector StartVelocity;
  TVector Acceleration;
};

// One component: c + g1 sin(a1 t + g3 sin(a3 t + b3) + b1) sin(a2 t + b2), the inner sine
// only with HasModulation, the second factor only with HasSecondFactor.
struct TPeriodicComponent {
  uint8_t HasSecondFactor = 0;
  uint8_t HasModulation = 0;
  float g1 = 0;
  float a1 = 0;
  float b1 = 0;
  float a2 = 0;
  float b2 = 0;
  float g3 = 0;
  float a3 = 0;
  float b3 = 0;
  float c = 0;

  bool operator==(const TPeriodicComponent&) const = default;
};

struct TLinearTerm {
  double K = 0;  // factor of t
  double B = 0;  // constant
};

// The readers of periodic expressions; they raise EZanFXError.
TLinearTerm ParseLinear(std::string_view text);
double ParseCoefficient(std::string_view text);
// A cosine is kept as a sine whose phase is pi/2 larger.
void ParsePeriodicExpression(std::string_view text, TPeriodicComponent& record);

class TZanPeriodicFunc : public TZanMorphFunc {
public:
  TZanPeriodicFunc();

  const char* ClassName() const override { return "TZanPeriodicFunc"; }
  std::unique_ptr<TZanBaseObject> NewSameClass() const override { return std::make_unique<TZanPeriodicFunc>(); }
  bool Assign(const TZanBaseObject* source) override;
  int32_t GetParamIdx(std::string_view name) const override;
  void SetParam(int32_t index, std::span<const float> values) override;
  TVector GetValue(uint32_t time, bool derivative) const override;
  void ParseExpression(int32_t component, std::string_view text);

  std::array<TPeriodicComponent, 3> Components;  // X, Y, Z
};
