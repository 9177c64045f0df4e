// XML documents of the content, written by the engine's own XML writer so that what the
// generator writes is exactly what the readers parse.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

class TZanXMLTag;

using XmlAttributes = std::vector<std::pair<std::string, std::string>>;

// A document whose first tag is named rootName, filled by fill.
std::string XmlDocument(const std::string& rootName, const XmlAttributes& attributes,
                        const std::function<void(TZanXMLTag&)>& fill = {});
// A child of parent with its attributes and text.
TZanXMLTag& XmlChild(TZanXMLTag& parent, const std::string& name, const XmlAttributes& attributes = {},
                     const std::string& text = {});
