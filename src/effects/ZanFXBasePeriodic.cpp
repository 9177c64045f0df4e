/*
 * Reads a text expression for one vector component into nine coefficients, then evaluates it and
 * its time derivative as c + g1 * sin(a1*t + g3*sin(a3*t + b3) + b1) * sin(a2*t + b2). The parser
 * normalises the text and takes the first sin or cos as the main call, an inner sin or cos in its
 * argument as modulation, and a later one as the second factor. It turns each cos into a sin by
 * adding pi/2 to its phase. TZanPeriodicFunc keeps one such record per component, filled by
 * ParseExpression or one coefficient at a time by SetParam, and GetValue evaluates the first Dim
 * records at the time in seconds.
 */
#include <cmath>

#include "core/TextUtils.h"
#include "core/ZanParser.h"
#include "effects/ZanFXBase.h"
#include "effects/ZanFXErrors.h"

namespace {

constexpr double HalfPi = 1.5707963267948966;
constexpr size_t NotFound = std::string_view::npos;

// Example: "2 * Sin( T )" becomes "2*sin(t)", so the later searches never meet spaces or capitals.
std::string Normalized(std::string_view text) {
  std::string s = LineBreaksToSpaces(text);
  std::erase(s, ' ');
  return LowerCase(s);
}

std::string Without(std::string_view text, std::string_view chars) {
  std::string s(text);
  std::erase_if(s, [chars](char c) { return chars.find(c) != NotFound; });
  return s;
}

// The text inside the bracket pair that opens at the first "(" at or after from; whole is
// the normalised expression the messages quote.
std::string_view GetBracketContents(std::string_view text, size_t from, const std::string& whole) {
  const size_t open = text.find('(', from);
  if (open == NotFound) throw EZanFXError("Open bracket not found in expression \"" + whole + "\"");
  int depth = 1;
  for (size_t i = open + 1; i < text.size(); ++i) {
    if (text[i] == '(') ++depth;
    // Example: in "sin(2*(t+1))+1" from 3 the depth goes 1, 2, 1, 0 and the result is "2*(t+1)".
    if (text[i] == ')' && --depth == 0) return text.substr(open + 1, i - open - 1);
  }
  throw EZanFXError("Mismatching brackets in expression \"" + whole + "\"");
}

// The text after name(contents), counted as if "(" followed the name directly.
std::string_view After(std::string_view text, size_t namePos, std::string_view contents) {
  // The 5 is the three letters of the name plus the two brackets. Example: "2*sin(t)+1" with the
  // name at 2 and contents "t" gives 2 + 1 + 5 = 8, leaving "+1". The min keeps substr from
  // throwing past the end.
  return text.substr(std::min(text.size(), namePos + contents.size() + 5));
}

// Position of the first "sin", or else of the first "cos"; isCos tells which.
size_t FindSine(std::string_view text, bool& isCos) {
  const size_t sinPos = text.find("sin");
  isCos = sinPos == NotFound && text.find("cos") != NotFound;
  return isCos ? text.find("cos") : sinPos;
}

// The number left once every one of chars is removed; a bare sign, or nothing, stands for 1
// with that sign.
double FactorWithout(std::string_view text, std::string_view chars) {
  const std::string k = Without(text, chars);
  if (k.empty() || k == "+") return 1;
  if (k == "-") return -1;
  return StrictStrToFloat(k);
}

// Example: "-2*t" reads -2 and "+t" reads 1.
double ReadFactor(std::string_view text) { return FactorWithout(text, "*t"); }

}  // namespace

// Reads the text before a function name. Example: "3*" gives 3, "" gives 1 and "-" gives -1.
double ParseCoefficient(std::string_view text) { return FactorWithout(text, "*"); }

TLinearTerm ParseLinear(std::string_view text) {
  TLinearTerm r;
  if (text.empty()) return r;
  // Splits at the last sign. Example: "2*t+1" gives left "2*t" and right "+1", so K is 2 and B is
  // 1; "1-t" gives K -1 and B 1; "-t" has an empty left part and gives K -1 with B untouched.
  const size_t sign = text.find_last_of("+-");
  if (sign != NotFound) {
    const std::string_view left = text.substr(0, sign), right = text.substr(sign);
    const bool leftHasT = left.find('t') != NotFound;
    // A sign between two terms in t leaves no single slope to read, so the text is refused.
    if (leftHasT && right.find('t') != NotFound) {
      throw EZanFXError("Invalid sine argument \"" + std::string(text) + "\"");
    }
    r.K = ReadFactor(leftHasT ? left : right);
    if (leftHasT) r.B = StrictStrToFloat(right);
    else if (!left.empty()) r.B = StrictStrToFloat(left);
    return r;
  }
  const size_t star = text.find('*'), t = text.find('t');
  // Without a sign the term is a product with t or a plain factor; "3*t" and "t*3" both give K 3.
  if (star != NotFound) {
    if (t == NotFound) r.B = StrictStrToFloat(text);
    else if (star < t) r.K = StrictStrToFloat(text.substr(0, star));
    else r.K = StrictStrToFloat(text.substr(star + 1));
  } else if (t != NotFound) {
    r.K = 1;  // "2t" without a star reads as t: the factor needs its "*"
  }
  return r;
}

void ParsePeriodicExpression(std::string_view text, TPeriodicComponent& record) {
  // The record is reset first, so fields the text does not mention keep their defaults; a throw
  // further on leaves the record partly filled.
  record = TPeriodicComponent{};
  if (text.empty()) return;
  const std::string whole = Normalized(text);
  const size_t sinPos = whole.find("sin"), cosPos = whole.find("cos");
  if (sinPos == NotFound && cosPos == NotFound) {
    // With no function at all, the whole text is the constant c.
    record.c = static_cast<float>(StrictStrToFloat(whole));
    return;
  }
  // The main function is whichever comes first; inner and second factors prefer "sin".
  const bool isCos = cosPos < sinPos;
  // cosPos < sinPos also holds when only cos appears, since npos is larger than any position.
  const size_t p = isCos ? cosPos : sinPos;
  record.g1 = static_cast<float>(ParseCoefficient(std::string_view(whole).substr(0, p)));
  // Example: "2*cos(t)+1" gives g1 2, argument "t" and rest "+1". Below it gives a1 1, b1 pi/2 and
  // c 1, since cos(x) equals sin(x + pi/2).
  std::string_view argument = GetBracketContents(whole, p + 3, whole);
  std::string_view rest = After(whole, p, argument);

  bool innerIsCos = false;
  const size_t inner = FindSine(argument, innerIsCos);
  // The inner call must open the argument. Example: "0.5*sin(3*t)+2*t" gives g3 0.5 and a3 3, and
  // the "+2*t" left after it becomes a1 2.
  if (inner != NotFound) {
    record.HasModulation = 1;
    record.g3 = static_cast<float>(ParseCoefficient(argument.substr(0, inner)));
    const std::string_view innerArgument = GetBracketContents(argument, inner + 3, whole);
    const TLinearTerm term = ParseLinear(innerArgument);
    record.a3 = static_cast<float>(term.K);
    record.b3 = static_cast<float>(term.B + (innerIsCos ? HalfPi : 0));
    argument = After(argument, inner, innerArgument);
  }
  const TLinearTerm term = ParseLinear(argument);
  record.a1 = static_cast<float>(term.K);
  record.b1 = static_cast<float>(term.B + (isCos ? HalfPi : 0));

  bool secondIsCos = false;
  const size_t second = FindSine(rest, secondIsCos);
  // Text between the main call and the second sin, such as "*", is not read, so the second factor
  // has no coefficient of its own.
  if (second != NotFound) {
    record.HasSecondFactor = 1;
    const std::string_view secondArgument = GetBracketContents(rest, second + 3, whole);
    const TLinearTerm secondTerm = ParseLinear(secondArgument);
    record.a2 = static_cast<float>(secondTerm.K);
    record.b2 = static_cast<float>(secondTerm.B + (secondIsCos ? HalfPi : 0));
    rest = After(rest, second, secondArgument);
  }
  // Whatever follows the last call, such as "+1", is the constant offset; anything there that is
  // not a number throws.
  if (!rest.empty()) record.c = static_cast<float>(StrictStrToFloat(rest));
}

TZanPeriodicFunc::TZanPeriodicFunc() {
  SetDefaultName();
  // Dim is 2 here whatever the loader sets later, so X and Y start as sin(t) and Z as 0.
  for (int32_t i = 0; i < UsedComponents(Dim); ++i) {
    Components[static_cast<size_t>(i)].g1 = 1;
    Components[static_cast<size_t>(i)].a1 = 1;
  }
}

bool TZanPeriodicFunc::Assign(const TZanBaseObject* source) {
  if (!TZanMorphFunc::Assign(source)) return false;
  const auto* other = dynamic_cast<const TZanPeriodicFunc*>(source);
  if (other == nullptr) return false;
  // All component records are copied, including those past Dim.
  Components = other->Components;
  return true;
}

namespace {

constexpr const char* CoefficientNames[] = {"g1", "a1", "b1", "a2", "b2", "g3", "a3", "b3", "c"};

float& Coefficient(TPeriodicComponent& r, int32_t index) {
  float* const fields[] = {&r.g1, &r.a1, &r.b1, &r.a2, &r.b2, &r.g3, &r.a3, &r.b3, &r.c};
  // index runs from 1 to 9 as GetParamIdx gives it, so 0 stays free for Weight; callers check the
  // range before this.
  return *fields[index - 1];
}

}  // namespace

int32_t TZanPeriodicFunc::GetParamIdx(std::string_view name) const {
  for (int32_t i = 0; i < 9; ++i) {
    if (name == CoefficientNames[i]) return i + 1;
  }
  return TZanMorphFunc::GetParamIdx(name);
}

void TZanPeriodicFunc::SetParam(int32_t index, std::span<const float> values) {
  if (index < 1 || index > 9 || values.empty()) return TZanMorphFunc::SetParam(index, values);
  const int32_t count = std::min(UsedComponents(Dim), static_cast<int32_t>(values.size()));
  for (int32_t i = 0; i < count; ++i) {
    // Value i goes to component i. HasModulation and HasSecondFactor stay as they are, so g3, a3,
    // b3, a2 and b2 only take effect in records whose expression set those flags.
    Coefficient(Components[static_cast<size_t>(i)], index) = values[static_cast<size_t>(i)];
  }
}

namespace {

double ComponentValue(const TPeriodicComponent& r, double t, bool derivative) {
  double u = r.a1 * t;
  double du = r.a1;
  if (r.HasModulation) {
    u += r.g3 * std::sin(r.a3 * t + r.b3);
    // du is the chain-rule derivative of the phase: a1 plus g3*a3*cos(a3*t + b3).
    du += r.g3 * r.a3 * std::cos(r.a3 * t + r.b3);
  }
  const double m = std::sin(u + r.b1);
  if (!derivative) {
    return r.c + r.g1 * m * (r.HasSecondFactor ? std::sin(r.a2 * t + r.b2) : 1.0);
  }
  const double dm = std::cos(u + r.b1) * du;
  if (!r.HasSecondFactor) return r.g1 * dm;
  // The product rule is applied over the two sine factors, and c drops out.
  return r.g1 * (dm * std::sin(r.a2 * t + r.b2) + m * r.a2 * std::cos(r.a2 * t + r.b2));
}

}  // namespace

TVector TZanPeriodicFunc::GetValue(uint32_t time, bool derivative) const {
  // Milliseconds to seconds, so a1 = 1 gives one radian per second.
  const double t = time * 0.001;
  TVector r;
  for (int32_t i = 0; i < UsedComponents(Dim); ++i) {
    r[i] = static_cast<float>(ComponentValue(Components[static_cast<size_t>(i)], t, derivative));
  }
  return r;
}

void TZanPeriodicFunc::ParseExpression(int32_t component, std::string_view text) {
  // Components 0, 1 and 2 are X, Y and Z; any other index is ignored silently, while parse errors
  // throw.
  if (component < 0 || component > 2) return;
  ParsePeriodicExpression(text, Components[static_cast<size_t>(component)]);
}
