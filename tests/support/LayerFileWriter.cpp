/*
 * Builds a layer file's text by joining strings by hand, then stores it as a packed entry or
 * writes it as a loose file. LayerFileText walks the sets in order and writes each one's open tag,
 * its children and its close tag, using tab indents and CR LF line ends. Only attribute values
 * pass through Escaped. Tag names, attribute names, Inner, BeforeLayers and AfterLayers are
 * written exactly as given.
 */
#include "support/LayerFileWriter.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace {

// Only the four characters that could end a double-quoted value or a tag early are replaced, and
// apostrophes stay as they are. For example, a"b<c becomes a&quot;b&lt;c.
std::string Escaped(const std::string& value) {
  std::string out;
  out.reserve(value.size());
  for (const char c : value) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

// The tag is left open so that the caller chooses between ">" and "/>".
std::string OpenTag(const std::string& tag, const LayerAttributes& attributes) {
  std::string out = "<" + tag;
  for (const auto& [name, value] : attributes) out += " " + name + "=\"" + Escaped(value) + "\"";
  return out;
}

}  // namespace

LayerSet NamedLayerSet(const std::string& name, std::vector<LayerChild> children, LayerAttributes more) {
  LayerSet set;
  // Name is always written first, so it comes ahead of any attribute passed in more.
  set.Attributes.emplace_back("Name", name);
  set.Attributes.insert(set.Attributes.end(), more.begin(), more.end());
  set.Children = std::move(children);
  return set;
}

std::string LayerPoint(int32_t x, int32_t y) { return std::to_string(x) + "," + std::to_string(y); }

std::string LayerFileText(const LayerFile& file) {
  std::string out = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<" + file.Root + ">\r\n";
  if (!file.BeforeLayers.empty()) out += "\t" + file.BeforeLayers + "\r\n";
  out += "\t<Layers>\r\n";
  for (const LayerSet& set : file.Sets) {
    out += "\t\t" + OpenTag(set.Tag, set.Attributes) + ">\r\n";
    for (const LayerChild& child : set.Children) {
      out += "\t\t\t" + OpenTag(child.Tag, child.Attributes);
      // An empty Inner closes the child on the spot. Otherwise the raw inner XML sits between the
      // open tag and a close tag of the same name.
      out += child.Inner.empty() ? "/>\r\n" : ">" + child.Inner + "</" + child.Tag + ">\r\n";
    }
    out += "\t\t</" + set.Tag + ">\r\n";
  }
  out += "\t</Layers>\r\n";
  if (!file.AfterLayers.empty()) out += "\t" + file.AfterLayers + "\r\n";
  out += "</" + file.Root + ">\r\n";
  return out;
}

void PlaceLayerFile(const LayerFile& file, const std::string& name, LayerFilePlace place, const std::string& folder,
                    std::vector<PackedEntry>& packed) {
  if (place == LayerFilePlace::Packed) {
    packed.push_back({name, LayerFileText(file)});
    return;
  }
  // folder + name is a plain string join, so folder needs its trailing '/'. create_directories
  // also makes any folders named inside name.
  const std::filesystem::path path = folder + name;
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << LayerFileText(file);
  // The stream state is tested only after writing, so both a failed open and a failed write end
  // here.
  if (!out) throw std::runtime_error("cannot write " + path.string());
}
