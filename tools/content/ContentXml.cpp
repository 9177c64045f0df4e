/*
 * Builds XML text with the engine's TZanParser. XmlDocument adds the root through XmlChild, lets
 * fill add children to it, saves the document to a memory stream and copies that stream's bytes
 * into the string it returns.
 */
#include "content/ContentXml.h"

#include "core/MemoryStream.h"
#include "core/ZanParser.h"

std::string XmlDocument(const std::string& rootName, const XmlAttributes& attributes,
                        const std::function<void(TZanXMLTag&)>& fill) {
  TZanParser document;
  TZanXMLTag& root = XmlChild(document, rootName, attributes);
  // An empty fill leaves the root with only its attributes.
  if (fill) fill(root);
  TMemoryStream stream;
  document.SaveToStream(stream);
  return std::string(stream.View());
}

TZanXMLTag& XmlChild(TZanXMLTag& parent, const std::string& name, const XmlAttributes& attributes,
                     const std::string& text) {
  TZanXMLTag* tag = parent.AddTag(name, text);
  for (const auto& [key, value] : attributes) tag->AddAttribute(key, value);
  return *tag;
}
