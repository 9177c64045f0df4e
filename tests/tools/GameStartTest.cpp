// The program started headless on the content the build generated: it must get as far as the
// shell goes today without a warning or an error, and find every window, font, picture and
// sound its interface file names.
#include <algorithm>
#include <map>
#include <set>

#include "core/FileFolder.h"
#include "core/MemoryStream.h"
#include "core/TextConv.h"
#include "core/ZanParser.h"
#include "effects/ZanEffectLists.h"
#include "game/MainGame.h"
#include "graphics/ZanFontEngine.h"
#include "graphics/ZanSurfaceEngine.h"
#include "interface/ZanEdit.h"
#include "interface/ZanResourceStrings.h"
#include "interface/ZanRichLabel.h"
#include "interface/ZanSlider.h"
#include "interface/ZanTextInput.h"
#include "shell/MainUnit.h"
#include "sound/ZanSound.h"
#include "tools/GameStartFixture.h"

namespace {

// The event names of Sounds.xml in the packed file.
std::set<std::string> SoundEvents() {
  TFileFolder folder(GameFolder + "game.zxc");
  TMemoryStream* stream = folder.GetStream("Sounds.xml");
  std::set<std::string> names;
  if (stream == nullptr) return names;
  TMemoryStream copy(stream->View());
  TZanParser document;
  document.LoadFromStream(copy);
  const TZanXMLTag* root = document.FindTagByName("Sounds");
  if (root == nullptr) return names;
  for (const auto& event : root->Tags()) {
    names.insert(event->Name());
  }
  return names;
}

// The scripts of a widget: its events, and the scripts only some kinds of widget run.
void QueueScriptsOf(TZanInterfaceEngine& ui, const TZanInterfaceObject& widget) {
  for (const std::string& text : widget.OnEvent) ui.AddScript(widget.Name(), text);
  ui.AddScript(widget.Name(), widget.OnDblClick);
  ui.AddScript(widget.Name(), widget.OnMouseGetOut);
  if (const auto* slider = dynamic_cast<const TZanSlider*>(&widget)) ui.AddScript(widget.Name(), slider->OnChange);
  if (const auto* edit = dynamic_cast<const TZanEdit*>(&widget)) ui.AddScript(widget.Name(), edit->OnFull);
  if (const auto* rich = dynamic_cast<const TZanRichLabel*>(&widget)) {
    for (const TZanRichLabel::TLink& link : rich->Links()) QueueScriptsOf(ui, *link.Label);
  }
}

// Every script of every widget queued once: the commands, each with its sender.
std::vector<std::pair<std::string, const TZanXMLTag*>> ScriptCommands(TZanInterfaceEngine& ui) {
  for (const auto& object : ui.Objects) {
    const auto* widget = dynamic_cast<const TZanInterfaceObject*>(object.get());
    if (widget != nullptr) QueueScriptsOf(ui, *widget);
  }
  std::vector<std::pair<std::string, const TZanXMLTag*>> commands;
  for (const auto& script : ui.ScriptQueue->Tags()) {
    const std::string sender = script->GetAttributeByName("Sender")->Value();
    for (const auto& command : script->Tags()) commands.emplace_back(sender, command.get());
  }
  return commands;
}

}  // namespace

TEST_F(GameStart, CreatesItsWindowOnTheGeneratedContentWithoutWarningOrError) {
  TZanGameEngine& window = Start();
  ASSERT_FALSE(window.Terminated());
  EXPECT_TRUE(Boxes.empty());
  ExpectCleanLog();

  // The windows the shell and its handlers show by name.
  TZanInterfaceEngine& ui = *window.InterfaceEngine;
  for (const char* name :
       {"WLoading", "WLoadingLevel", "WTitle", "WYourName", "WChangePlayer", "WNewPlayer", "WRenamePlayer", "WDelete",
        "WNameExist", "WNameEmpty", "WDifficultyLevel", "WContinue", "WPlayNewGame", "WOnceMorePlay", "WGameMenu", "WExitToMainMenu",
        "WQuit", "WSurvey", "WGrot", "WGameOver", "WGameComplete", "WCredits", "WGame",
        "WMessageWindow", "WNewTask", "WHOComplete", "WMap", "WDialog", "WBook", "WTattoos"}) {
    EXPECT_TRUE(IsForm(ui, name)) << name;
  }
  for (const char* name : {"WLoading_LPLoading", "WLoading_PBLoading", "WLoading_Label1", "WLoadingLevel_LLoading",
                           "WTitle_LWelcome", "WTitle_BPlay", "WTitle_BChangePlayer", "WTitle_BCredits", "WTitle_BQuit",
                           "WTitle_LBuild", "WChangePlayer_GPlayers", "WChangePlayer_LLevelCount",
                           "WChangePlayer_LMoneyCount", "WGame_BMenu", "RSValues", "RSGameConstants", "RSProlog1",
                           "RSProlog2", "RSPreHistory", "RSLevel0Dialogs", "WHOComplete_LItem1", "WHOComplete_LItem2",
                           "WHOComplete_LItem3", "WHOComplete_LItemsFound", "WDialog_LDialog1", "WDialog_LDialog2",
                           "WDialog_LMasha", "WDialog_LVictor", "WDialog_LDoctor"}) {
    EXPECT_NE(ui.GetObjectByName(name), nullptr) << name;
  }
  EXPECT_EQ(window.LoadingLevelIndex, ui.GetObjectIndexByName("WLoadingLevel"));
  EXPECT_EQ(static_cast<TZanResourceStrings*>(ui.GetObjectByName("RSGameConstants"))->IndexOfKey("Task1"), 0);

  // Only the fonts of the game, every one loaded; every picture of the windows is packed.
  const std::set<std::string> gameFonts = {"TahomaBold",    "ZanImpact17",   "AvantGarde_29",    "AvantGarde_20",
                                           "AvantGarde_18", "ZanArial14",    "TimesNewRoman",    "ZanBookAntiqua23",
                                           "ZanUnicode"};
  for (const std::string& font : Lines(ui.GetFontNames())) {
    EXPECT_EQ(gameFonts.count(font), 1u) << font;
    EXPECT_NE(window.FontEngine->GetObjectByName(font), nullptr) << font;
  }
  TFileFolder folder(GameFolder + "game.zxc");
  const std::vector<std::string> pictures = Lines(ui.GetPictureNames());
  EXPECT_GT(pictures.size(), 10u);
  for (const std::string& picture : pictures) EXPECT_GE(folder.FindFile(picture), 0) << picture;
}

// A script names windows and sounds by text: a slip would only show when a player clicks.
TEST_F(GameStart, EveryScriptShowsExistingWindowsAndPlaysExistingSounds) {
  TZanInterfaceEngine& ui = *Start().InterfaceEngine;
  const std::set<std::string> sounds = SoundEvents();
  ASSERT_FALSE(sounds.empty());
  for (const auto& object : ui.Objects) {
    const auto* widget = dynamic_cast<const TZanInterfaceObject*>(object.get());
    if (widget == nullptr) continue;
    for (const std::string& sound : widget->SoundEvent) {
      if (!sound.empty()) {
        EXPECT_EQ(sounds.count(sound), 1u) << widget->Name() << ": " << sound;
      }
    }
  }
  const auto commands = ScriptCommands(ui);
  for (const auto& [sender, command] : commands) {
    EXPECT_TRUE(command->Name() == "ShowModal" || command->Name() == "HideModal" || command->Name() == "ExecMethod" ||
                command->Name() == "SetProp")
        << sender << ": " << command->Name();
    for (const auto& attribute : command->Attributes()) {
      if (attribute->Name() == "Form") {
        EXPECT_TRUE(IsForm(ui, attribute->Value())) << sender << ": " << attribute->Value();
      }
      if (attribute->Name() == "Object") {
        EXPECT_NE(ui.GetObjectByName(attribute->Value()), nullptr) << sender << ": " << attribute->Value();
      }
    }
  }
  EXPECT_GT(commands.size(), 30u);
}

// The main window's handlers are found by the name a script gives: each belongs to the widget
// its name begins with, and only that widget calls it.
TEST_F(GameStart, EveryWindowHandlerIsCalledByTheWidgetItIsNamedAfter) {
  TZanGameEngine& window = Start();
  TZanInterfaceEngine& ui = *window.InterfaceEngine;
  std::multimap<std::string, std::string> callers;  // handler -> sender
  for (const auto& [sender, command] : ScriptCommands(ui)) {
    if (command->Name() != "ExecMethod") continue;
    const std::string method = command->GetAttributeByName("Method")->Value();
    callers.emplace(method, sender);
    EXPECT_NE(window.Handlers.Find(method), nullptr) << sender << ": " << method;
  }
  const char* const handlers[] = {
      "WTitle_BPlay_MouseUp", "WTitle_BPlay2_MouseUp", "WTitle_BChangePlayer_MouseUp", "WTitle_BCredits_MouseUp",
      "WYourName_BOk_MouseUp", "WNewPlayer_BOk_MouseUp", "WRenamePlayer_BOk_MouseUp", "WDelete_BOk_MouseUp",
      "WNameExist_BOk_MouseUp", "WChangePlayer_BDone_MouseUp", "WChangePlayer_GPlayers_DblClick",
      "WChangePlayer_BCancel_MouseUp", "WChangePlayer_BNew_MouseUp", "WChangePlayer_BRename_MouseUp",
      "WChangePlayer_BDelete_MouseUp", "WChangePlayer_GPlayers_MouseDown", "WContinue_BPlaySaved_MouseUp",
      "WContinue_BNewGame_MouseUp", "WPlayNewGame_BPlay_MouseUp", "WPlayNewGame_BCancel_MouseUp",
      "WDifficultyLevel_BCasual_MouseUp", "WDifficultyLevel_BExpert_MouseUp", "WOnceMorePlay_BOk_MouseUp",
      "WOnceMorePlay_BCancel_MouseUp", "WGame_BMenu_MouseUp", "WGameMenu_BResume_MouseUp",
      "WGameMenu_BAbortLevel_MouseUp", "WExitToMainMenu_BExit_MouseUp",
      "WExitToMainMenu_BContinue_MouseUp", "WQuit_BOk_MouseUp", "WSurvey_BOk_MouseUp",
      "WGrot_BMenu_MouseUp", "WGameOver_BOk_MouseUp", "WGameComplete_BOK_MouseUp", "WCredits_BClose_MouseUp",
      "WTitle_BOptions_MouseUp", "WGameMenu_BOptions_MouseUp", "WOptions_SMusicVolume_Change",
      "WOptions_SSoundVolume_Change", "WOptions_CBFullScreen_MouseUp", "WOptions_CB32bitColor_MouseUp",
      "WOptions_CBHintsOff_MouseUp", "WOptions_BOk_MouseUp", "WOptions_BCancel_MouseUp", "WTitle_BHighScores_MouseUp",
      "WHighScores_BLeft_MouseUp", "WHighScores_BRight_MouseUp", "WHighScores_BOk_MouseUp", "WHighScores_BClear_MouseUp",
      "WHighScores_TFLocal_BViewGlobal_MouseUp", "WHighScores_TFLocal_BSubmit_MouseUp",
      "WHighScores_TFBadConnect_BViewLocal_MouseUp", "WHighScores_TFGlobal_RBLast24Hours_MouseUp",
      "WHighScores_TFGlobal_RBThisWeek_MouseUp", "WHighScores_TFGlobal_RBThisMonth_MouseUp",
      "WHighScores_TFGlobal_RBAllTime_MouseUp", "WHighScores_TFGlobal_BViewLocal_MouseUp",
      "WHighScores_TFGlobal_BSubmit_MouseUp", "WHighScores_TFGlobal_BFindMe_MouseUp", "WClearHighScores_BOk_MouseUp",
      "WPlayerComments_BOk_MouseUp"};
  for (const std::string handler : handlers) {
    const std::string widget = handler.substr(0, handler.rfind('_'));
    EXPECT_NE(ui.GetObjectByName(widget), nullptr) << widget;
    const auto [first, last] = callers.equal_range(handler);
    ASSERT_EQ(std::distance(first, last), 1) << handler;
    EXPECT_EQ(first->second, widget) << handler;
  }
  // They do what "Main menu" and its question's Leave do, which the pause shows once; they stay
  // published for whatever content calls them.
  for (const char* spare : {"WGameMenu_BQuitGame_MouseUp", "WAbortLevel_BOk_MouseUp"}) {
    EXPECT_NE(window.Handlers.Find(spare), nullptr) << spare;
    EXPECT_EQ(callers.count(spare), 0u) << spare;
  }
}

// The three name fields are edits in the font of their kind, long enough for a name and
// focused as their window opens; a letter typed goes in.
TEST_F(GameStart, PlayerWindowsAskForTheNameInAnEdit) {
  TZanInterfaceEngine& ui = *Start().InterfaceEngine;
  for (const auto& [window, name] : {std::pair{"WYourName", "WYourName_EYourName"},
                                     std::pair{"WNewPlayer", "WNewPlayer_ENewPlayer"},
                                     std::pair{"WRenamePlayer", "WRenamePlayer_EPlayerName"}}) {
    SCOPED_TRACE(name);
    auto* edit = dynamic_cast<TZanEdit*>(ui.GetObjectByName(name));
    ASSERT_NE(edit, nullptr);
    ASSERT_NE(edit->ParentForm(), nullptr);
    EXPECT_EQ(edit->ParentForm()->Name(), window);
    EXPECT_EQ(edit->FontName(), "AvantGarde_20");
    ASSERT_NE(edit->Font(), nullptr);
    EXPECT_EQ(edit->MaxLength, 20);
    EXPECT_TRUE(edit->Focused());
    for (char key : std::string("Ada")) edit->KeyPress(key);
    EXPECT_EQ(edit->Caption(), "Ada");
    // Cyrillic names are typed too: the font has every letter the name's code page holds
    // (once, they never appeared at all).
    for (char key : std::string("\xC8\xE2\xE0\xED")) edit->KeyPress(key);  // Иван
    EXPECT_EQ(edit->Caption(), "Ada\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD");
    for (int byte = 0xA8; byte <= 0xFF; ++byte) {
      if (byte > 0xA8 && byte < 0xC0 && byte != 0xB8) continue;  // Ё, ё and А to я
      EXPECT_TRUE(ZanTextInput::HasGlyphForByte(edit->Font(), char(byte))) << byte;
    }
  }
  ExpectCleanLog();
}

// The English language file changes captions of the title; the title's texts draw with the
// interface file's captions and with the language file's, and undoing it brings the first back.
TEST_F(GameStart, TitleDrawsItsTextsWithAndWithoutTheLanguageFile) {
  TZanGameEngine& window = Start();
  TZanInterfaceEngine& ui = *window.InterfaceEngine;
  for (const std::string& picture : Lines(ui.GetPictureNames())) window.LoadSurfFromFileOrFileFolder(picture, "");
  static_cast<TZanResourceStrings*>(ui.GetObjectByName("RSValues"))->SetString("PlayerName", u"Ada");
  ui.SetObjectProperty("WTitle_LWelcome", "Visible", "True");
  ui.ShowModal("WTitle");

  TZanSurface& frame = *window.SurfaceEngine->FindSurface("MemorySurface");
  // The pixels of the players button after a frame over a black screen.
  const auto drawButton = [&] {
    std::fill(frame.Pixels.begin(), frame.Pixels.end(), uint8_t{0});
    ui.UpDateObjects(plat::Tick(Clock.TickMs()));
    ui.Draw();
    const TZanLabel& button = Label(ui, "WTitle_BChangePlayer");
    std::vector<uint8_t> pixels;
    for (int32_t y = button.AbsTop(); y < button.AbsTop() + button.Height(); ++y) {
      const auto row = frame.Pixels.begin() + (static_cast<ptrdiff_t>(y) * frame.Width + button.AbsLeft()) * 3;
      pixels.insert(pixels.end(), row, row + static_cast<ptrdiff_t>(button.Width()) * 3);
    }
    return pixels;
  };
  const auto lineOf = [&](const std::string& name) {
    const TZanLabel& label = Label(ui, name);
    EXPECT_NE(label.Font(), nullptr) << name;
    return label.Lines().size() == 1 ? Utf16ToUtf8(label.Lines()[0].Text) : std::string("(lines: ") +
                                                                                std::to_string(label.Lines().size()) + ")";
  };

  const std::vector<uint8_t> plain = drawButton();
  EXPECT_EQ(lineOf("WTitle_BChangePlayer"), "Players");
  EXPECT_EQ(lineOf("WTitle_LWelcome"), "Welcome, Ada");
  EXPECT_EQ(lineOf("WTitle_BPlay"), "Play");

  ui.LoadModificatorFromFile(GameFolder + "lng/enu_interface.lng");
  const std::vector<uint8_t> english = drawButton();
  EXPECT_EQ(lineOf("WTitle_BChangePlayer"), "Change player");
  EXPECT_EQ(Label(ui, "WLoading_Label1").Caption(), "Lighting the lanterns...");
  EXPECT_NE(english, plain);

  ui.RestoreModifiedProperties();
  EXPECT_EQ(drawButton(), plain);
  EXPECT_EQ(lineOf("WTitle_BChangePlayer"), "Players");
  ExpectCleanLog();
}

// What the run after the splash screens loads, each step by the engine that does it there: the
// sounds with the title music, every picture of the interface, the resource groups with the
// title's, the prologue's and the first chapter's, the words table and the book pages.
TEST_F(GameStart, TheRunAfterTheSplashesLoadsItsContentClean) {
  TZanGameEngine& window = Start();
  SoundEngine->LoadSoundsEventsFromFileFolder("Sounds.xml", *window.FileFolder, true);
  SoundEngine->LoadSoundsOrMusicFromFolder(TitleMusic, *window.FileFolder);
  for (const std::string& event : SoundEvents()) {
    EXPECT_GE(SoundEngine->FindMusicByName(SoundEngine->GetEventSoundName(event)), 0) << event;
  }
  EXPECT_GE(SoundEngine->FindMusicByName(TitleMusic), 0);
  for (const std::string& picture : Lines(window.InterfaceEngine->GetPictureNames())) {
    window.LoadSurfFromFileOrFileFolder(picture, "");
    EXPECT_NE(window.SurfaceEngine->FindSurface(picture), nullptr) << picture;
  }
  Game->LoadResourcesInGame("ResourcesInGame.xml", "");
  ASSERT_EQ(Game->ResourceGroups.size(), 4u);
  for (const TResourcesInGame& group : Game->ResourceGroups) {
    SCOPED_TRACE(group.Name);
    Game->CheckEffects(group.Name, "create");
    ASSERT_TRUE(group.Effects.has_value() && group.Pictures.has_value());
    for (const std::string& effect : *group.Effects) EXPECT_GE(window.EffectLists->GetEffectIndexByName(effect), 0);
    for (const std::string& picture : *group.Pictures) EXPECT_NE(window.SurfaceEngine->FindSurface(picture), nullptr);
  }
  Game->LoadItemsNames("WordsLNG.xml", window.ExeDir + "lng/");
  EXPECT_NE(Game->WordsPacked, nullptr);
  Game->LoadBookPages("BookPages.xml", window.ExeDir);
  EXPECT_EQ(Game->BookPageList.size(), 5u);
  ExpectCleanLog();
}
