// What the game reads about its episodes: the resource groups, the words table, the book pages
// (episode 0 unlocks no page and translates no word yet) and the prologue's three scenes.
//
// The prologue: at the marsh gate a storm lantern lies in the grass; the path leads through
// the gate to an old jetty, where the lantern hangs on the mooring post's hook and the rowboat
// beside it holds a hidden-object game.
#include "content/Content.h"
#include "content/ContentXml.h"
#include "core/ZanParser.h"

namespace {

struct Group {
  const char* Name;
  std::vector<std::string> Effects;
  std::vector<std::string> Pictures;
};

// The effects the rules of the prologue's IDs add: their templates must be loaded for the whole
// episode, whatever scene is entered first.
std::vector<std::string> RuleEffects() {
  std::vector<std::string> effects;
  for (const SceneRule& rule : PrologueRules()) effects.push_back(rule.Effect);
  return effects;
}

std::vector<std::string> AllGameEffects() {
  std::vector<std::string> effects = SparkleEffectFiles();
  for (const std::string& effect : ScenePlayEffectFiles()) effects.push_back(effect);
  return effects;
}

// Every group carries both sections: one without "Effects" would stop its pictures loading.
std::vector<Group> Groups() {
  return {
      {"ForAllGame", AllGameEffects(), {"LoadingBar.png", "InventoryPanel.png"}},
      {"ForTitle", TitleEffectFiles(), {"Title.jpg"}},
      {"ForLevel0", RuleEffects(), {"Chapter0.jpg"}},
  };
}

void AddNames(TZanXMLTag& group, const char* section, const char* item, const std::vector<std::string>& names) {
  TZanXMLTag& list = XmlChild(group, section);
  for (const std::string& name : names) XmlChild(list, item, {}, name);
}

// One entry of a scene: its tag name is free, its attributes are the entry's fields.
TZanXMLTag& Entry(TZanXMLTag& section, const char* tag, const XmlAttributes& attributes) {
  return XmlChild(section, tag, attributes);
}

void Action(TZanXMLTag& entry, const XmlAttributes& attributes) {
  TZanXMLTag* scripts = entry.GetTagByName("Scripts");
  XmlChild(scripts != nullptr ? *scripts : XmlChild(entry, "Scripts"), "Action", attributes);
}

// The ambience of the marsh: both outdoor scenes have it, so it plays on between them.
void MarshAmbience(TZanXMLTag& scene, const std::string& sceneId) {
  Entry(XmlChild(scene, "Sounds"), "Sound",
        {{"ItemsID", "Sound_" + sceneId + "_Marsh"}, {"Sound", "Amb_Marsh"}, {"Periodic", "True"}, {"Volume", "70"}});
}

void Fireflies(TZanXMLTag& scene) {
  XmlChild(XmlChild(scene, "Effects"), "Effect",
           {{"FileName", "efs0_Fireflies.xml"}, {"Pos", "0,0"}, {"Time", "0"}, {"ListNumber", "0"}});
}

std::string MarshGate() {
  return XmlDocument("Scene", {{"ID", "s0_1"}, {"Back", "s0_1.jpg"}}, [](TZanXMLTag& scene) {
    Fireflies(scene);
    Entry(XmlChild(scene, "Items"), "Item",
          {{"ItemsID", "Item_S0_Lantern"},
           {"Picture", "s0_1_Lantern.png"},
           {"PicturePos", "150,470"},
           {"ClickOnAlpha", "True"},
           {"StarsEffect", "True"},
           {"CaptionID", "RSGameConstants:s0_1_Lantern"},
           {"CaptionPos", "178,440"},
           {"HintID", "RSGameConstants:Hint_Lantern"}});
    Entry(XmlChild(scene, "Perehods"), "Perehod",
          {{"ItemsID", "s0_1-s0_2"},
           {"SceneID", "s0_2"},
           {"EffType", "Forward"},
           {"Poligon1", "(340,210)(460,210)(460,440)(340,440)"}});
    MarshAmbience(scene, "s0_1");
  });
}

std::string OldJetty() {
  return XmlDocument("Scene", {{"ID", "s0_2"}, {"Back", "s0_2.jpg"}}, [](TZanXMLTag& scene) {
    Fireflies(scene);
    // Shown once the lantern hangs on the hook.
    Entry(XmlChild(scene, "Pictures"), "Picture",
          {{"ItemsID", "Pict_S0_2_LanternLit"}, {"Picture", "s0_2_LanternLit.png"}, {"PicturePos", "586,256"},
           {"Visible", "False"}});
    TZanXMLTag& hook = Entry(XmlChild(scene, "Zones"), "Zone",
                             {{"ItemsID", "Item_S0_Lantern"},
                              {"ZonesID", "Zone_S0_2_Hook"},
                              {"Poligon1", "(584,236)(650,236)(650,300)(584,300)"},
                              {"ZoneStar", "True"},
                              {"StarsEffect", "True"},
                              {"CaptionID", "RSGameConstants:s0_2_Hook"},
                              {"CaptionPos", "560,220"}});
    Action(hook, {{"Action", "ChangeVisible"}, {"ZoneID", "s0_2"}, {"ItemID", "Pict_S0_2_LanternLit"}});
    Action(hook, {{"Action", "ShowCaption"}, {"CaptionID", "RSGameConstants:s0_2_LanternHung"}, {"CaptionPos", "560,220"},
                  {"CaptionWidth", "300"}, {"Time", "4000"}});
    TZanXMLTag& ways = XmlChild(scene, "Perehods");
    Entry(ways, "Perehod",
          {{"ItemsID", "s0_2-s0_1"}, {"SceneID", "s0_1"}, {"EffType", "Back"},
           {"Poligon1", "(0,540)(800,540)(800,600)(0,600)"}});
    // The boat's hidden-object game; its second name is the file of the game's layers.
    Entry(ways, "Perehod",
          {{"ItemsID", "s0_2-s0_2_1"},
           {"ZonesID", "s0_2_1_HO.xml"},
           {"SceneID", "s0_2_1"},
           {"StartMiniGame", "HO"},
           {"EffType", "Lupa"},
           {"Eff", "efs0_2_BoatGlint.xml"},
           {"EffPos", "600,404"},
           {"Poligon1", "(480,380)(724,376)(704,436)(660,450)(520,452)(486,430)"}});
    Entry(XmlChild(scene, "Hints"), "Hint",
          {{"ItemsID", "Hint_S0_2_Boat"}, {"HintTime", "20000"}, {"HintTimeDur", "6000"}, {"HintWidth", "320"},
           {"CaptionID", "RSGameConstants:Hint_s0_2"}, {"CaptionPos", "420,120"}});
    MarshAmbience(scene, "s0_2");
  });
}

// The inside of the boat is all hidden-object game: its things come with the layer file.
std::string InsideTheBoat() {
  return XmlDocument("Scene",
                     {{"ID", "s0_2_1"}, {"Back", "s0_2_1.jpg"}, {"ShowAfterHOCaptionID", "RSGameConstants:HO_s0_2_1"}});
}

}  // namespace

const std::vector<SceneRule>& PrologueRules() {
  // The rules of the restored effects that the prologue's IDs meet. Every other ID is the
  // game's own ("Item_S0_Lantern", "Zone_S0_2_Hook", "Pict_S0_2_LanternLit"), so no fixed
  // rule of a scene or an item fires on it; and no transition leads to "s0_3", whose entry
  // starts a story scene this episode cannot play yet.
  static const std::vector<SceneRule> rules = {
      {"s0_1", "s0_1-s0_2", "efDoor_s0_1.xml", "Game0_s0_1"},
  };
  return rules;
}

std::vector<std::string> PrologueSceneFiles() {
  return {"Level0_s0_1.xml", "Level0_s0_2.xml", "Level0_s0_2_1.xml"};
}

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
  const std::vector<std::string> files = PrologueSceneFiles();
  content.Pack(files[0], MarshGate());
  content.Pack(files[1], OldJetty());
  content.Pack(files[2], InsideTheBoat());
  // The boat's layer file: its sets are still to come, so the screen has nothing to find yet.
  content.Pack("s0_2_1_HO.xml", XmlDocument("Scene", {}, [](TZanXMLTag& root) { XmlChild(root, "Layers"); }));
}
