// What the game reads about its episodes before any scene: the resource groups, the words
// table and the book pages (episode 0 unlocks no page and translates no word yet).
#include "content/Content.h"
#include "content/ContentXml.h"
#include "core/ZanParser.h"

namespace {

struct Group {
  const char* Name;
  std::vector<std::string> Effects;
  std::vector<std::string> Pictures;
};

// Every group carries both sections: one without "Effects" would stop its pictures loading.
std::vector<Group> Groups() {
  return {
      {"ForAllGame", {}, {"LoadingBar.png"}},
      {"ForTitle", TitleEffectFiles(), {"Title.jpg"}},
      {"ForLevel0", {}, {"Chapter0.jpg"}},
  };
}

void AddNames(TZanXMLTag& group, const char* section, const char* item, const std::vector<std::string>& names) {
  TZanXMLTag& list = XmlChild(group, section);
  for (const std::string& name : names) XmlChild(list, item, {}, name);
}

}  // namespace

void AddEpisode(ContentSet& content) {
  content.Pack("ResourcesInGame.xml", XmlDocument("ResourcesInGame", {}, [](TZanXMLTag& root) {
    for (const Group& group : Groups()) {
      TZanXMLTag& tag = XmlChild(root, group.Name);
      AddNames(tag, "Effects", "Effect", group.Effects);
      AddNames(tag, "Pictures", "Picture", group.Pictures);
    }
  }));
  content.Pack("WordsLNG.xml", XmlDocument("Localisation", {}));
  content.Pack("BookPages.xml", XmlDocument("BookPages", {}));
}
