// The settings templates (types and defaults of options.cfg and Players.dat), GameParams.xml
// and AddSplash.xml. A new player starts with nothing done, in episode 0.
#include "content/Content.h"
#include "content/ContentXml.h"
#include "core/ZanParser.h"

namespace {

// One property of a settings template, every field kept as text; the array and string keys may
// default to an empty string.
struct Key {
  const char* Type;
  const char* Name;
  const char* Default;
};

// The option keys in their written order; Player_id here defaults to 1, while the same key in
// PlayerKeys defaults to 0.
constexpr Key OptionKeys[] = {
    {"INTEGER", "Version", "1"},
    {"INTEGER", "FromFileFolder", "1"},
    {"INTEGER", "DebugMode", "0"},
    {"INTEGER", "TestingMode", "0"},
    {"INTEGER", "MusicVolume", "70"},
    {"INTEGER", "SoundVolume", "80"},
    {"INTEGER", "FullScreenMode", "0"},
    {"INTEGER", "BitsPerPixel", "32"},
    {"INTEGER", "Player_id", "1"},
};

// The progress keys in the order the game writes them, then those of the players' windows
// and the high-score table.
constexpr Key PlayerKeys[] = {
    {"STRING", "GameState", "Title"},
    {"INTEGER", "CurrentLevel", "0"},
    {"INTEGER", "CurrentEpisod", "0"},
    {"INTEGER", "Item_s4_15_SvitokLook", "0"},
    {"INTEGER", "Item_s4_14_BookLook", "0"},
    {"INTEGER", "Item_S3_Key13_1InBagVisible", "0"},
    {"INTEGER", "Item_S3_8_Books_Page", "1"},
    {"INTEGER", "Item_S3_8_Books_Pages_Complete", "0"},
    {"INTEGER", "Item_S3_8_Books_Tattoo_Complete", "0"},
    {"INTEGER", "Item_s3_6_SkirtVisible", "0"},
    {"INTEGER", "Item_s3_6_KurtkaVisible", "0"},
    {"INTEGER", "Item_s3_6_HatVisible", "0"},
    {"INTEGER", "Item_s3_6_BagVisible", "0"},
    {"INTEGER", "Item_s3_8_FotoVisible", "0"},
    {"INTEGER", "Item_s3_8_DoorOpenVisible", "0"},
    {"INTEGER", "CurrentLayer", "0"},
    {"INTEGER", "MashaDead", "0"},
    {"INTEGER", "VictorDead", "0"},
    {"INTEGER", "MashaAfterVictorDead", "0"},
    {"INTEGER", "Puzzle3Complete", "0"},
    {"INTEGER", "Player_id", "0"},
    {"STRING", "StartGameTime", ""},
    {"INTEGER_ARRAY", "BookPages", ""},
    {"INTEGER_ARRAY", "ScenesVisit", ""},
    {"INTEGER_ARRAY", "ScenesComplete", ""},
    {"STRING", "CurrentScenes", ""},
    {"STRING", "PlayerItems", ""},
    {"STRING", "QuestsCaptions", ""},
    {"INTEGER_ARRAY", "LettersInLevel", ""},
    {"INTEGER_ARRAY", "WordPicsComplete", ""},
    {"INTEGER_ARRAY", "WordPicsPos", ""},
    {"STRING", "ItemsInLevel", ""},
    {"STRING", "PlayerItemsComplete", ""},
    {"STRING", "ZonesInLevel", ""},
    {"INTEGER", "Difficulty", "0"},
    {"INTEGER", "WinGame", "0"},
    {"INTEGER", "ShowVideoFilm", "0"},
    {"INTEGER", "CurrentScore", "0"},
    {"INTEGER", "TotalCoins", "0"},
    {"INTEGER", "ShowInHighScores", "1"},
    {"INTEGER", "Submit", "0"},
};

// Takes the array by reference so N is its length and every key is written, none dropped.
template <size_t N>
std::string Template(const Key (&keys)[N]) {
  // Builds a "Properties" root with no attributes and one "Property" child per key, in the array's
  // order.
  return XmlDocument("Properties", {}, [&](TZanXMLTag& root) {
    // Type, Name and Default are copied as they stand; the template keeps the array's order, so
    // reordering an array changes the file.
    for (const Key& key : keys) XmlChild(root, "Property", {{"Type", key.Type}, {"Name", key.Name}, {"Default", key.Default}});
  });
}

}  // namespace

// The two templates go through Pack, while the game parameters and the splash list go through
// Beside, each built as its own XML document.
void AddSettings(ContentSet& content) {
  content.Pack("OptionsTemplate.xml", Template(OptionKeys));
  content.Pack("PlayersTemplate.xml", Template(PlayerKeys));

  content.Beside("GameParams.xml", XmlDocument("GamePlayParams", {}, [](TZanXMLTag& root) {
    // The file named here must match the name under which the title music is packed,
    // "TitleMusic.ogg", or the title screen has no music to start.
    XmlChild(root, "MusicInTitle", {{"StartPattern", "0"}}, "TitleMusic.ogg");
    XmlChild(root, "DetalizationMode", {}, "2");
    XmlChild(root, "HintRestorationTime", {}, "10000");
    XmlChild(root, "SkipRestorationTime", {}, "10000");
    // The automatic restoration value is six times the hint and skip ones: 60000 against 10000.
    XmlChild(root, "AutomaticHintRestorationTime", {}, "60000");
  }));
  // One studio splash: in from black, held, out to black; a key or a click cuts it short.
  content.Beside("AddSplash.xml", XmlDocument("Splashs", {}, [](TZanXMLTag& root) {
    TZanXMLTag& splash = XmlChild(root, "Splash");
    XmlChild(splash, "Picture", {}, "CorvidaneSplash.jpg");
    XmlChild(splash, "Color", {{"ColorShow", "0"}, {"ColorHide", "0"}});
    XmlChild(splash, "Stop", {{"MouseDown", "True"}, {"KeyDown", "True"}});
    // Played through with no key or click, the splash lasts 800 + 2200 + 800 = 3800 in these
    // units.
    XmlChild(splash, "Time", {{"TimeStart", "800"}, {"TimeShow", "2200"}, {"TimeHide", "800"}});
  }));
}
