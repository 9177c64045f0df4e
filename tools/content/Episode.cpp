// What the game reads about its episodes: the resource groups and the prologue's scenes.
//
// The prologue: at the marsh gate a storm lantern lies in the grass; the path leads through
// the gate to an old jetty, where the lantern hung on the mooring post's hook lights the rowboat
// beside it, which holds a hidden-object game. The token found in the boat opens the jetty's
// stone panel, whose picture puzzle raises a bridge to the far shore.
#include <cmath>
#include <numbers>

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
  for (const std::string& effect : PlayEffectFiles()) effects.push_back(effect);
  return effects;
}

std::vector<std::string> LevelZeroEffects() {
  std::vector<std::string> effects = RuleEffects();
  for (const std::string& effect : JettyEffectFiles()) effects.push_back(effect);
  return effects;
}

// Every group carries both sections: one without "Effects" would stop its pictures loading.
std::vector<Group> Groups() {
  return {
      {"ForAllGame", AllGameEffects(), {"LoadingBar.png", "InventoryPanel.png", "BookWindow.png", "TatoosScroll.png", "StoryPlate.png"}},
      {"ForTitle", TitleEffectFiles(), {"Title.jpg"}},
      {"ForLevel0", LevelZeroEffects(), {"Chapter0.jpg"}},
      {"ForLevel1", ChapterOneEffectFiles(), {"Chapter1.jpg"}},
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
          // A thing that stands alone is the head of its own group: only heads are saved with
          // the inventory.
          {{"ItemsID", "Item_S0_Lantern"},
           {"GroupHead", "True"},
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

// "(x,y)..." of a rectangle about a middle.
std::string Square(PointF middle, int32_t halfWidth, int32_t halfHeight) {
  const auto x = static_cast<int32_t>(middle.X), y = static_cast<int32_t>(middle.Y);
  const std::string left = std::to_string(x - halfWidth), right = std::to_string(x + halfWidth);
  const std::string top = std::to_string(y - halfHeight), bottom = std::to_string(y + halfHeight);
  return "(" + left + "," + top + ")(" + right + "," + top + ")(" + right + "," + bottom + ")(" + left + "," + bottom + ")";
}

// "(x,y)..." of an oval about a middle, in sixteen corners.
std::string Oval(PointF middle, int32_t halfWidth, int32_t halfHeight) {
  std::string points;
  for (int k = 0; k < 16; ++k) {
    const double a = 2 * std::numbers::pi * k / 16;
    points += "(" + std::to_string(static_cast<int32_t>(std::lround(middle.X + halfWidth * std::cos(a)))) + "," +
              std::to_string(static_cast<int32_t>(std::lround(middle.Y + halfHeight * std::sin(a)))) + ")";
  }
  return points;
}

// The stone panel on the bank: closed, it only says what it is (the game keeps it from opening
// its close-up); the boat's token set into it opens it, and the open panel starts the puzzle.
void StonePanel(TZanXMLTag& scene) {
  const std::string at = std::to_string(static_cast<int32_t>(JettyPanelCentre.X) - JettyPanelWidth / 2) + "," +
                         std::to_string(static_cast<int32_t>(JettyPanelCentre.Y) - JettyPanelHeight / 2);
  TZanXMLTag& pictures = *scene.GetTagByName("Pictures");
  Entry(pictures, "Picture",
        {{"ItemsID", "Pict_S0_Panel"}, {"Picture", "s0_2_Panel.png"}, {"PicturePos", at}, {"Enable", "False"},
         {"CaptionID", "RSGameConstants:s0_2_Panel"}, {"CaptionPos", "120,400"}});
  Entry(pictures, "Picture",
        {{"ItemsID", "Pict_S0_Panel_open"}, {"Picture", "s0_2_PanelOpen.png"}, {"PicturePos", at}, {"Visible", "False"},
         {"ZoneStar", "True"}, {"CaptionID", "RSGameConstants:s0_2_PanelOpen"}, {"CaptionPos", "120,400"}});
  TZanXMLTag& slot = Entry(*scene.GetTagByName("Zones"), "Zone",
                           {{"ItemsID", "Item_S0_Token"},
                            {"ZonesID", "Zone_S0_2_Panel"},
                            {"Poligon1", Square(JettyPanelCentre, JettyPanelWidth / 2, JettyPanelHeight / 2)},
                            {"CaptionID", "RSGameConstants:s0_2_Panel"},
                            {"CaptionPos", "120,400"}});
  Action(slot, {{"Action", "ChangeVisible"}, {"ZoneID", "s0_2"}, {"ItemID", "Pict_S0_Panel"}});
  Action(slot, {{"Action", "ChangeVisible"}, {"ZoneID", "s0_2"}, {"ItemID", "Pict_S0_Panel_open"}, {"Sparkle", "True"}});
}

// The rowboat's outline on the jetty's picture.
const std::string BoatOutline = "(480,380)(724,376)(704,436)(660,450)(520,452)(486,430)";

std::string OldJetty() {
  return XmlDocument("Scene", {{"ID", "s0_2"}, {"Back", "s0_2.jpg"}}, [](TZanXMLTag& scene) {
    Fireflies(scene);
    // Shown once the lantern hangs on the hook.
    TZanXMLTag& pictures = XmlChild(scene, "Pictures");
    Entry(pictures, "Picture",
          {{"ItemsID", "Pict_S0_2_LanternLit"}, {"Picture", "s0_2_LanternLit.png"}, {"PicturePos", "586,256"},
           {"Visible", "False"}});
    // The boat before the lantern lights it: a click says what it needs, where the way into it
    // will be.
    Entry(pictures, "Picture",
          {{"ItemsID", "Pict_S0_2_DarkBoat"}, {"Poligon1", BoatOutline}, {"CaptionID", "RSGameConstants:s0_2_DarkBoat"},
           {"CaptionPos", "600,330"}});
    TZanXMLTag& hook = Entry(XmlChild(scene, "Zones"), "Zone",
                             {{"ItemsID", "Item_S0_Lantern"},
                              {"ZonesID", "Zone_S0_2_Hook"},
                              {"Poligon1", "(584,236)(650,236)(650,300)(584,300)"},
                              {"ZoneStar", "True"},
                              {"StarsEffect", "True"},
                              {"CaptionID", "RSGameConstants:s0_2_Hook"},
                              {"CaptionPos", "560,220"}});
    Action(hook, {{"Action", "ChangeVisible"}, {"ZoneID", "s0_2"}, {"ItemID", "Pict_S0_2_LanternLit"}});
    Action(hook, {{"Action", "ChangeVisible"}, {"ZoneID", "s0_2"}, {"ItemID", "s0_2-s0_2_1"}});
    Action(hook, {{"Action", "ChangeVisible"}, {"ZoneID", "s0_2"}, {"ItemID", "Pict_S0_2_DarkBoat"}});
    Action(hook, {{"Action", "ShowCaption"}, {"CaptionID", "RSGameConstants:s0_2_LanternHung"}, {"CaptionPos", "560,220"},
                  {"CaptionWidth", "300"}, {"Time", "4000"}});
    TZanXMLTag& ways = XmlChild(scene, "Perehods");
    Entry(ways, "Perehod",
          {{"ItemsID", "s0_2-s0_1"}, {"SceneID", "s0_1"}, {"EffType", "Back"},
           // The jetty's near planks, above the band the inventory bar slides up into: a press
           // there while the bar is hidden is meant for the bar, and the scene's ways see a
           // press before the screen's buttons do.
           {"Poligon1", "(290,462)(570,462)(580,528)(280,528)"}});
    // The boat's hidden-object game, seen once the lantern lights it; its second name is the
    // file of the game's layers.
    Entry(ways, "Perehod",
          {{"ItemsID", "s0_2-s0_2_1"},
           {"ZonesID", BoatLayerFile},
           {"Visible", "False"},
           {"SceneID", "s0_2_1"},
           {"StartMiniGame", "HO"},
           {"EffType", "ForwardLupa"},  // the hint points forward, the pointer is a lens
           {"Eff", "efs0_2_BoatGlint.xml"},
           {"EffPos", "600,404"},
           {"Poligon1", BoatOutline}});
    // The way on: the puzzle's bridge opens it. It answers over the bridge and the bright heart
    // of the light that marks it, which rises above the jetty's end; its foot stops short of the boat.
    Entry(ways, "Perehod",
          {{"ItemsID", "s0_2-s0_3"}, {"SceneID", "s0_3"}, {"EffType", "Forward"}, {"Visible", "False"},
           {"Enable", "False"}, {"Poligon1", Oval(JettyWayOn, 58, 76)}});
    StonePanel(scene);
    // The nudge towards the boat names the boat's search: once the search is won it has nothing
    // left to say, however soon after arriving the player went in.
    Entry(XmlChild(scene, "Hints"), "Hint",
          {{"ItemsID", "Hint_S0_2_Boat"}, {"SceneID", "s0_2_1"}, {"HintTime", "20000"}, {"HintTimeDur", "6000"},
           {"HintWidth", "320"}, {"CaptionID", "RSGameConstants:Hint_s0_2"}, {"CaptionPos", "420,120"}});
    MarshAmbience(scene, "s0_2");
  });
}

// The inside of the boat is all hidden-object game: its things come with the layer file. The
// search over, the token it hid flies to the inventory and the player goes back to the jetty.
std::string InsideTheBoat() {
  return XmlDocument("Scene",
                     {{"ID", "s0_2_1"},
                      {"Back", "s0_2_1.jpg"},
                      {"ShowAfterHOCaptionID", "RSGameConstants:HO_s0_2_1"},
                      {"ShowAfterHOItems", "Item_S0_Token"},
                      {"StayAfterWin", "False"}},
                     [](TZanXMLTag& scene) {
                       Entry(XmlChild(scene, "Items"), "Item",
                             {{"ItemsID", "Item_S0_Token"},
                              {"GroupHead", "True"},
                              {"Picture", "s0_2_1_Token.png"},
                              {"PicturePos", "374,274"},
                              {"Visible", "False"},
                              {"CaptionID", "RSGameConstants:s0_2_1_Token"},
                              {"CaptionPos", "330,240"},
                              {"HintID", "RSGameConstants:Hint_Token"}});
                       Entry(XmlChild(scene, "Perehods"), "Perehod",
                             {{"ItemsID", "s0_2_1-s0_2"}, {"SceneID", "s0_2"}, {"EffType", "Back"},
                              {"Poligon1", "(0,0)(800,0)(800,24)(0,24)"}});
                     });
}

// The far shore: the bridge behind the player sinks into the mist, and the story goes on.
std::string FarShore() {
  return XmlDocument("Scene", {{"ID", "s0_3"}, {"Back", "s0_3.jpg"}}, [](TZanXMLTag& scene) {
    Entry(XmlChild(scene, "Sounds"), "Sound",
          {{"ItemsID", "Sound_s0_3_Sea"}, {"Sound", "21_seashore"}, {"Periodic", "True"}, {"Volume", "80"}});
  });
}

}  // namespace

const std::vector<SceneRule>& PrologueRules() {
  // The rules of the restored effects that the prologue's IDs meet. The game's fixed rules of
  // the jetty's panel, its way on and the far shore are met on purpose; every other ID is the
  // prologue's own ("Item_S0_Lantern", "Zone_S0_2_Hook", "Item_S0_Token"), so no fixed rule
  // fires on it.
  static const std::vector<SceneRule> rules = {
      {"s0_1", "s0_1-s0_2", "efDoor_s0_1.xml", "Game0_s0_1"},
  };
  return rules;
}

std::vector<std::string> PrologueSceneFiles() {
  return {"Level0_s0_1.xml", "Level0_s0_2.xml", "Level0_s0_2_1.xml", "Level0_s0_3.xml"};
}

void AddEpisode(ContentSet& content) {
  content.Pack("ResourcesInGame.xml", XmlDocument("ResourcesInGame", {}, [](TZanXMLTag& root) {
    for (const Group& group : Groups()) {
      TZanXMLTag& tag = XmlChild(root, group.Name);
      AddNames(tag, "Effects", "Effect", group.Effects);
      AddNames(tag, "Pictures", "Picture", group.Pictures);
    }
  }));
  const std::vector<std::string> files = PrologueSceneFiles();
  content.Pack(files[0], MarshGate());
  content.Pack(files[1], OldJetty());
  content.Pack(files[2], InsideTheBoat());
  content.Pack(files[3], FarShore());
}
