// Morphs, time-driven values of one to three components (weighted sums of morph functions,
// then scaled, rotated and moved), and the rotators that turn them. A morph owns its rotator and
// private function copies; library functions and child morphs belong to the libraries it was given.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "effects/Base.h"
#include "effects/ZanFXBase.h"
#include "platform/Tick.h"

class TZanMorphFuncLib;
class TZanMorphLib;
class TZanXMLTag;

struct TZanRotationItem {
  char Axis = 'X';          // X, Y or Z in either case
  float Angle = 0.0f;       // radians
  uint8_t ParamIdx = 0;     // 0: fixed angle; 1..3: taken from that rotation parameter
  int32_t Next = std::numeric_limits<int32_t>::max();  // next item with a parameter number
  TMatrix4 Matrix{};        // rotation, with the item's translation in the fourth row
};
using TZanRotationItems = std::vector<TZanRotationItem>;

class TZanRotator : public TZanBaseObject {
public:
  TZanRotator();
  TZanRotator(const TZanRotator&) = delete;
  TZanRotator& operator=(const TZanRotator&) = delete;

  const char* ClassName() const override { return "TZanRotator"; }
  std::unique_ptr<TZanBaseObject> NewSameClass() const override { return std::make_unique<TZanRotator>(); }
  bool Assign(const TZanBaseObject* source) override;

  // Throws for an axis other than X, Y or Z.
  void AddItem(char axis, uint8_t paramIdx, float angle, float x, float y, float z);
  // Matrix keeps its value.
  void Clear();
  int32_t GetItemCount() const { return static_cast<int32_t>(FItems.size()); }
  void SetParams(float p1, float p2, float p3);
  // "(0,0,100); Y[2]; X=0.5": a bracketed translation applies to the items after it.
  void SetRotationPattern(std::string_view text);

  const TZanRotationItems& Items() const { return FItems; }
  // The items' matrices multiplied in item order: a row vector is turned by the first first.
  const TMatrix4& Matrix() const { return FMatrix; }

private:
  void UpdateMatrix();

  TZanRotationItems FItems;
  TMatrix4 FMatrix{};  // all zeros until the first item
};

// One property binding: which property of the morph it drives and where its value comes from.
struct TZanParamSource {
  uint8_t Kind = 0;  // TZanMorph::KindConstant, KindRange or KindChild
  TVector Min{};     // the value of a constant
  TVector Max{};
  int32_t Child = -1;  // child slot for KindChild
};

struct TZanDynamicParam {
  int32_t Type = 0;       // TZanMorph::TypePosition .. TypeFuncParam
  int32_t FuncIdx = -1;   // TypeFuncParam only: index into the morph's functions
  int32_t ParamIdx = -1;  // TypeFuncParam only: the function's parameter number
  TZanParamSource Source;
  uint8_t AtBirth = 0;    // read only by the particle template's copies of bindings
};
using TZanDynamicParams = std::vector<TZanDynamicParam>;

class TZanMorph;

struct TChildMorph {
  TZanMorph* Morph = nullptr;  // owned by the morph library
  TVector Value{};             // the child's value computed last
};
using TChildMorphs = std::vector<TChildMorph>;
using TZanMorphFuncs = std::vector<TZanMorphFunc*>;

class TZanMorph : public TZanBaseObject {
public:
  static constexpr int32_t TypePosition = 0;
  static constexpr int32_t TypeRotation = 1;
  static constexpr int32_t TypeScale = 2;
  static constexpr int32_t TypeStartTime = 3;
  static constexpr int32_t TypeFuncParam = 4;

  static constexpr uint8_t KindConstant = 0;
  static constexpr uint8_t KindRange = 1;
  static constexpr uint8_t KindChild = 2;

  // Property codes of SetPropertyVector; codes from 0 name a binding.
  static constexpr int32_t PropPosition = -1;
  static constexpr int32_t PropRotation = -2;
  static constexpr int32_t PropScale = -3;
  static constexpr int32_t PropStartTime = -4;
  static constexpr int32_t PropFuncParam = -5;

  // Two components, the global libraries, nothing bound.
  TZanMorph();
  TZanMorph(const TZanMorph&) = delete;
  TZanMorph& operator=(const TZanMorph&) = delete;
  ~TZanMorph() override;

  static std::unique_ptr<TZanMorph> CreateNamed(std::string_view name, int32_t dim);

  const char* ClassName() const override { return "TZanMorph"; }
  std::unique_ptr<TZanBaseObject> NewSameClass() const override { return std::make_unique<TZanMorph>(); }
  // Replaces functions, bindings and children by those of source, looked up by name in this
  // morph's own libraries; private copies are made afresh from the library function.
  bool Assign(const TZanBaseObject* source) override;
  bool AssignWithLibs(const TZanMorph* source, TZanMorphFuncLib* funcLib, TZanMorphLib* morphLib);
  // Whether Assign(source) would rebuild the very functions, private copies, bindings and
  // children this morph holds now, in its own libraries.
  bool HoldsContentsOf(const TZanMorph& source) const;
  // Assign for a morph that HoldsContentsOf(source): the same values, with its private copies,
  // bindings and child slots written over in place rather than freed and made again (a
  // restarted effect renews every particle's morphs).
  void AssignKeepingContents(const TZanMorph& source);
  // Draws the random bindings again; false only when a child's Init fails.
  bool Init() override;

  uint8_t Dim() const { return FDim; }
  // 1..3 only; 3 installs the X[1]; Y[2]; Z[3] rotator.
  void SetDim(int32_t dim);
  plat::Tick TimeOrigin() const { return FTimeOrigin; }
  int32_t StartTime() const { return FStartTime; }
  int32_t TimeShift() const { return FTimeShift; }
  // Both pass the value on to every child morph, recursively.
  void SetTimeOrigin(plat::Tick origin);
  void SetStartTime(int32_t ms);
  // This morph only: the particle code shifts one particle's shared morph.
  void SetTimeShift(int32_t ms) { FTimeShift = ms; }

  void SetRotationPattern(std::string_view text);
  void SetPosition(const TVector& v);
  void SetScale(const TVector& v);
  void SetRotation(const TVector& v);
  // Codes -1..-5 set a property directly, codes from 0 the target of that binding. Codes and
  // function indices outside the lists do nothing; a function that refuses the parameter is
  // logged, never thrown, as this runs during play.
  void SetPropertyVector(int32_t propCode, const TVector& value, int32_t funcIdx, int32_t paramIdx);

  // -1 for nil or a function of another Dim; otherwise the new index.
  int32_t AddFunc(TZanMorphFunc* f);
  int32_t AddFuncClone(const TZanMorphFunc* f);
  int32_t AddFuncByName(std::string_view name);
  int32_t AddFuncCloneByName(std::string_view name);
  int32_t GetFuncCount() const { return static_cast<int32_t>(FFuncs.size()); }
  TZanMorphFunc* GetFunc(int32_t index) const;
  int32_t IndexOfFunc(std::string_view name) const;
  const TZanMorphFuncs& Funcs() const { return FFuncs; }

  int32_t AddChildMorph(std::string_view name);
  int32_t IndexOfChildMorph(std::string_view name) const;
  const TChildMorphs& ChildMorphs() const { return FChildMorphs; }
  int32_t ChildCount() const { return FChildCount; }

  int32_t AddDynamicParam(int32_t type, const TVector& min, const TVector& max, std::string_view childName,
                          int32_t funcIdx, int32_t paramIdx);
  int32_t FindDynamicParam(int32_t type, int32_t funcIdx, int32_t paramIdx) const;
  const TZanDynamicParams& DynamicParams() const { return FDynamicParams; }
  int32_t DynamicParamCount() const { return static_cast<int32_t>(FDynamicParams.size()); }

  TVector GetValue1D(plat::Tick time, bool derivative = false) { return GetValue(1, time, derivative); }
  TVector GetValue2D(plat::Tick time, bool derivative = false) { return GetValue(2, time, derivative); }
  TVector GetValue3D(plat::Tick time, bool derivative = false) { return GetValue(3, time, derivative); }
  // The value by this morph's own Dim.
  TVector GetValueByDim(plat::Tick time) { return GetValue(FDim, time, false); }
  // The three-component value projected onto the screen. Where Z reaches -CameraDistance
  // the result is not finite; callers skip such points.
  TVector GetScreenPos(plat::Tick time, bool derivative = false);

  // Appends m's descendants, deepest first, then m itself; a shared child appears once per use.
  static void CollectMorphs(TZanMorph* m, std::vector<TZanMorph*>& list);

  // Readers of a Morph tag's Functions and Properties children; they throw on bad data.
  void AddFuncByTag(const TZanXMLTag* tag);
  void AddParamByTag(const TZanXMLTag* tag);

  const TVector& Scale() const { return FScale; }
  const TVector& Position() const { return FPosition; }
  float Rotation() const { return FRotation; }
  const TMatrix4& Matrix() const { return FMatrix; }
  const TZanRotator& Rotator() const { return *FRotator; }
  bool HasScale() const { return FHasScale != 0; }
  bool HasRotation() const { return FHasRotation != 0; }
  bool HasPosition() const { return FHasPosition != 0; }

  TZanMorphFuncLib* FuncLib = nullptr;  // not owned
  TZanMorphLib* MorphLib = nullptr;     // not owned
  int32_t ViewportCX = 400;
  int32_t ViewportCY = 300;
  float CameraDistance = 720.0f;

private:
  TVector GetValue(int32_t n, plat::Tick time, bool derivative);
  void UpdateChildParams(plat::Tick time);
  TVector ChildValueAt(TZanMorph& child, plat::Tick time, const TVector& previous);
  // Throws what the function's SetParam throws; the loader lets that end the file.
  void ApplyToTarget(int32_t type, int32_t funcIdx, int32_t paramIdx, const TVector& value);
  void ApplyDuringPlay(int32_t type, int32_t funcIdx, int32_t paramIdx, const TVector& value) noexcept;
  void SetRotationAngle(float angle);
  void AddParam(int32_t type, int32_t propCode, int32_t funcIdx, int32_t paramIdx, const std::string& text);
  void ClearContents();
  void AssignSettings(const TZanMorph& source);
  bool Reaches(const TZanMorph* target) const;

  uint8_t FDim = 2;
  plat::Tick FTimeOrigin;
  int32_t FStartTime = 0;
  int32_t FTimeShift = 0;
  TZanMorphFuncs FFuncs;
  std::vector<std::unique_ptr<TZanMorphFunc>> FOwnedFuncs;  // the private copies among FFuncs
  TVector FScale{1.0f, 1.0f, 1.0f};
  TVector FPosition{};
  float FRotation = 0.0f;  // radians, for one and two components
  double FRotationCos = 1.0;  // cached with FRotation: evaluation runs per particle per frame
  double FRotationSin = 0.0;
  TMatrix4 FMatrix{};  // for three components; identity from the constructor
  std::unique_ptr<TZanRotator> FRotator;
  TZanDynamicParams FDynamicParams;
  int32_t FChildCount = 0;  // bindings whose source is a child morph
  TChildMorphs FChildMorphs;
  uint8_t FHasScale = 0;
  uint8_t FHasRotation = 0;
  uint8_t FHasPosition = 0;
};
