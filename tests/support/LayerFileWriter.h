// Layer files as the games' loaders read them: a root tag holding "Layers", which holds sets
// (tag "LayerSet" unless a test wants another) whose children are tags with attributes. The
// text is put together here by hand rather than through the system's XML writer, so a fault
// of the reader cannot hide behind a writer that shares its code. A file goes either loose
// into a folder or into the entries of a packed data file.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "pack/PackedFileWriter.h"

// Attributes in the order they are written; values are given plain and escaped on writing.
using LayerAttributes = std::vector<std::pair<std::string, std::string>>;

struct LayerChild {
  LayerChild(LayerAttributes attributes = {}, std::string tag = "Layer", std::string inner = {})
      : Attributes(std::move(attributes)), Tag(std::move(tag)), Inner(std::move(inner)) {}

  LayerAttributes Attributes;
  std::string Tag;
  std::string Inner;  // raw XML inside the child ("<Effects/>"); empty writes "<Layer .../>"
};

struct LayerSet {
  LayerSet(LayerAttributes attributes = {}, std::vector<LayerChild> children = {}, std::string tag = "LayerSet")
      : Attributes(std::move(attributes)), Children(std::move(children)), Tag(std::move(tag)) {}

  LayerAttributes Attributes;  // "Name" among them for the sets that need one
  std::vector<LayerChild> Children;
  std::string Tag;
};

struct LayerFile {
  std::vector<LayerSet> Sets;
  std::string Root = "Scene";
  std::string BeforeLayers;  // raw XML in the root ahead of "Layers"
  std::string AfterLayers;   // raw XML in the root after "Layers"
};

// A set with only a Name attribute, and one with more attributes after the Name.
LayerSet NamedLayerSet(const std::string& name, std::vector<LayerChild> children, LayerAttributes more = {});
// "x,y", the form of the point attributes.
std::string LayerPoint(int32_t x, int32_t y);

// The document's text: a UTF-8 declaration, then the tree with CR LF line ends.
std::string LayerFileText(const LayerFile& file);

enum class LayerFilePlace { Loose, Packed };

// Puts the file where a loader looks: Loose writes folder + name (folder ending in '/',
// created when missing); Packed appends the entry name to packed, for BuildPackedFile.
void PlaceLayerFile(const LayerFile& file, const std::string& name, LayerFilePlace place, const std::string& folder,
                    std::vector<PackedEntry>& packed);
