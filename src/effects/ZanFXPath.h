// The path kind of morph function: a chain of straight and cubic pieces walked in time, with a
// rule for what follows the last one, built from path scripts. The function owns its pieces.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "effects/ZanFXBase.h"

struct TZanPiece {
  uint32_t Duration = 0;  // ms
  float Length = 0;       // in value units
  uint8_t Kind = 0;       // 0 straight, 1 cubic Bezier
  TBezierControls P{};    // P0..P3 for X, then Y, then Z; a straight piece uses P0 and P3

  float& At(int32_t component, int32_t k) { return P[static_cast<size_t>(component * 4 + k)]; }
  float At(int32_t component, int32_t k) const { return P[static_cast<size_t>(component * 4 + k)]; }
};
using TZanPieces = std::vector<TZanPiece>;

struct TParserNode {
  float Timing = 1.0f;  // seconds; negative: minus the speed in value units per ms
  float FirstAngle = 0;   // degrees, handle arriving at the point
  float SecondAngle = 0;  // degrees, handle leaving the point
  float PosCorrectionFirst = 1.0f;
  float PosCorrectionSecond = 1.0f;
  float X = 0;
  float Y = 0;
  float Z = 0;
  uint8_t Interpolation = 1;  // of the piece leaving the point: 1 Bezier, 0 straight
};
using TParserNodes = std::vector<TParserNode>;

class TZanPiecewiseFunc : public TZanMorphFunc {
public:
  static constexpr uint8_t EndStop = 0;
  static constexpr uint8_t EndLoop = 1;
  static constexpr uint8_t EndReverseStop = 2;
  static constexpr uint8_t EndReverse = 3;

  enum class TPointRole : uint8_t { Start, Joint, End };
  struct TPointRef {
    int32_t Piece = -1;  // -1: no such point
    TPointRole Role = TPointRole::Start;
  };
  struct TPiecePosition {
    int32_t Piece = -1;  // -1: no piece to use
    double X = 0;        // fraction of the piece, 0 to 1
    bool Finished = false;
  };

  TZanPiecewiseFunc() { SetDefaultName(); }

  const char* ClassName() const override { return "TZanPiecewiseFunc"; }
  std::unique_ptr<TZanBaseObject> NewSameClass() const override { return std::make_unique<TZanPiecewiseFunc>(); }
  bool Assign(const TZanBaseObject* source) override;
  // "...[n]..." addresses path point n.
  int32_t GetParamIdx(std::string_view name) const override;
  void SetParam(int32_t index, std::span<const float> values) override;
  TVector GetValue(uint32_t time, bool derivative) const override;
  uint64_t CopyCost() const override { return 1 + Pieces.size(); }

  void Reset();
  void ClearPieces();
  // Appends the script's path to the pieces already there; never raises.
  void SetScript(std::string_view script);

  void AddPiece(uint8_t kind, const TVector& start, const TVector& end);
  void SetPieceDuration(int32_t index, uint32_t ms);
  void SetPieceSpeed(int32_t index, float speed);
  void UpdatePieceLength(int32_t index);
  TPiecePosition FindPiece(uint32_t time) const;
  TPointRef FindPoint(int32_t n) const;
  void SmoothPoint(int32_t n, float tensionIn, float tensionOut, float angleIn, float angleOut);
  TParserNodes ParseScript(std::string_view script);
  void BuildFromNodes(const TParserNodes& nodes);
  bool IsClosed() const;

  uint64_t TotalDuration = 0;  // ms; pieces of up to 2^32 - 1 ms each add up past 32 bits
  float TotalLength = 0;
  int32_t PointCount = 0;
  TVector Ending;
  uint8_t EndMode = EndStop;
  TParserNode Settings;  // the script settings every new node copies; its point is unused
  TZanPieces Pieces;

private:
  class TPointIndex;

  void CountPoint(const TVector& p);
  void AppendPiece(uint8_t kind, const TVector& start, const TVector& end);
  // Calls visit with each point's reference, numbered from 1, until visit returns false.
  template <typename Visit>
  void WalkPoints(Visit visit) const;
  void SmoothAt(const TPointRef& ref, float tensionIn, float tensionOut, float angleIn, float angleOut);
  bool SamePoint(const TVector& a, const TVector& b) const;
  TVector PieceStart(int32_t piece) const;
  TVector PieceEnd(int32_t piece) const;
  void MovePoint(const TPointRef& ref, const TVector& v);
  void SmoothJoint(int32_t p, int32_t q, float tensionIn, float tensionOut, float angleIn, float angleOut);
  void SmoothFreeEnd(int32_t q, bool atEnd, float tension, float angle);
  void ParseSet(std::string_view rest);
  void ParsePath(std::string_view rest, TParserNodes& nodes) const;
  void ParseEnding(std::string_view rest);
};
