// Writing particle effect files: functions, their morphs, particles and systems, gathered piece
// by piece and written in the order the effect reader wants.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "content/ContentXml.h"
#include "core/Numbers.h"
#include "core/ZanParser.h"

// Pieces can be added in any order: each of the four lists keeps the order it was filled in, and
// Xml always writes them in the fixed order Functions, Morphs, Particles, ParticleSystems.
class EffectFile {
public:
  // One parameter of a particle; an empty Morph writes no Morph attribute, and Cloned adds
  // ClonedMorph="true".
  struct Param {
    std::string Name;
    int Dim = 1;
    std::string Morph;
    bool Cloned = false;
  };
  using Settings = std::vector<std::pair<std::string, std::string>>;

  explicit EffectFile(std::string name) : FName(std::move(name)) {}

  // A path function and a morph of the same name with "M" for "F" that follows it.
  void Path(const std::string& function, int dim, const std::string& script) {
    // The morph's name is "M" plus the function's name without its first character, so "FDrift"
    // gives "MDrift"; particles must name that morph, not the function.
    FFunctions.push_back({function, dim, "piecewise", script});
    FMorphs.push_back({"M" + function.substr(1), dim, function});
  }
  // A value that never changes (a point, a level), as a function and its morph.
  void Constant(const std::string& function, const std::vector<double>& value) {
    std::string text;
    // Worked example: {0.75} builds "(0.75" and then gets ")" to make "(0.75)", and {400, 190}
    // gives "(400,190)"; an empty vector leaves just ")" with Dim 0.
    for (const double v : value) text += (text.empty() ? "(" : ",") + Number(v);
    const auto dim = static_cast<int>(value.size());
    FFunctions.push_back({function, dim, "constant", text + ")"});
    FMorphs.push_back({"M" + function.substr(1), dim, function});
  }
  // A two-dimensional constant, used for points such as a particle's fixed position.
  void Fixed(const std::string& function, double x, double y) { Constant(function, {x, y}); }
  // The effect ends by itself that long after its start and leaves its list.
  void Lifetime(double seconds) { FLifetime = seconds; }
  void Particle(const std::string& name, std::vector<Param> params) { FParticles.push_back({name, std::move(params)}); }
  void System(const std::string& name, const std::string& particle, Settings settings) {
    FSystems.push_back({name, particle, std::move(settings)});
  }

  std::string Xml() const {
    XmlAttributes attributes = {{"Name", FName}};
    // Lifetime is written only when positive, so leaving it at 0 writes no Lifetime attribute.
    if (FLifetime > 0) attributes.push_back({"Lifetime", Number(FLifetime)});
    return XmlDocument("ParticleEffect", attributes, [this](TZanXMLTag& root) {
      TZanXMLTag& functions = XmlChild(root, "Functions");
      for (const Function& f : FFunctions) {
        TZanXMLTag& tag = XmlChild(functions, "Function", {{"Name", f.Name}, {"Dim", std::to_string(f.Dim)}, {"Type", f.Type}});
        // A constant keeps its body in a Value child; every other type, here only "piecewise",
        // keeps it in a Script child.
        XmlChild(tag, f.Type == "constant" ? "Value" : "Script", {}, f.Body);
      }
      TZanXMLTag& morphs = XmlChild(root, "Morphs");
      for (const Morph& m : FMorphs) {
        TZanXMLTag& tag = XmlChild(morphs, "Morph", {{"Name", m.Name}, {"Dim", std::to_string(m.Dim)}});
        // Each morph lists exactly one function: the one whose Path or Constant call created it.
        XmlChild(XmlChild(tag, "Functions"), "Function", {{"Name", m.Function}});
      }
      TZanXMLTag& particles = XmlChild(root, "Particles");
      for (const ParticleSpec& p : FParticles) {
        TZanXMLTag& tag = XmlChild(particles, "Particle", {{"Name", p.Name}});
        for (const Param& param : p.Params) {
          XmlAttributes attributes = {{"Name", param.Name}, {"Dim", std::to_string(param.Dim)}};
          if (!param.Morph.empty()) attributes.push_back({"Morph", param.Morph});
          if (param.Cloned) attributes.push_back({"ClonedMorph", "true"});
          XmlChild(tag, "Parameter", attributes);
        }
      }
      TZanXMLTag& systems = XmlChild(root, "ParticleSystems");
      for (const SystemSpec& s : FSystems) {
        TZanXMLTag& tag = XmlChild(systems, "ParticleSystem", {{"Name", s.Name}, {"Template", s.Particle}});
        for (const auto& [key, value] : s.Values) XmlChild(tag, key, {}, value);
      }
    });
  }

  // Scripts built by callers and the attributes written here share this one number format.
  static std::string Number(double value) { return FloatToStr(value); }

private:
  struct Function {
    std::string Name;
    int Dim;
    std::string Type;
    std::string Body;
  };
  struct Morph {
    std::string Name;
    int Dim;
    std::string Function;
  };
  struct ParticleSpec {
    std::string Name;
    std::vector<Param> Params;
  };
  struct SystemSpec {
    std::string Name;
    std::string Particle;
    Settings Values;
  };
  std::string FName;
  double FLifetime = 0;  // seconds; 0 never ends
  std::vector<Function> FFunctions;
  std::vector<Morph> FMorphs;
  std::vector<ParticleSpec> FParticles;
  std::vector<SystemSpec> FSystems;
};

