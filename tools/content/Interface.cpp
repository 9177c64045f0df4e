// The interface file: every window of the start-up, the title, the players, the new game, the
// in-game menu, the options and the high-score table, with their string tables; and the English language file beside the
// program, which polishes a few of the interface file's captions.
//
// Widgets are placed inside their window; buttons are labels with a picture a state. Scripts
// call the main window's handlers by name and play the button sounds of Sounds.xml.
#include "content/Content.h"
#include "content/InterfaceWriter.h"

namespace {

void LoadingWindows(InterfaceWriter& out) {
  out.Screen("WLoading", "WLoading.jpg");
  // The shell moves the bar widgets and draws the bar's cells itself, over the trough the
  // loading picture has at (232, 510).
  out.Object("TZanLiteProgress", "WLoading_LPLoading", "WLoading",
             {{"Left", "240"}, {"Top", "518"}, {"Width", "320"}, {"Height", "14"}, {"BarPicture", "LoadingBar.png"},
              {"Visible", "False"}});
  out.ProgressBar("WLoading_PBLoading", "WLoading", 240, 518, 320, 14, "LoadingBar.png", 20, 100, false);
  out.Object("TZanLabel", "WLoading_Label1", "WLoading",
             {{"Left", "200"}, {"Top", "470"}, {"Width", "400"}, {"Height", "30"}, {"FontName", "AvantGarde_20"},
              {"Alignment", "taCenter"}, {"Caption", "Loading..."}, {"Visible", "False"}});

  // The chapter card goes in as its picture when an episode loads.
  out.Screen("WLoadingLevel", "");
  out.Object("TZanLabel", "WLoadingLevel_LLoading", "WLoadingLevel",
             {{"Left", "200"}, {"Top", "550"}, {"Width", "400"}, {"Height", "30"}, {"FontName", "AvantGarde_20"},
              {"Alignment", "taCenter"}, {"Caption", "Loading..."}});
}

void TitleWindow(InterfaceWriter& out) {
  // The title draws no picture: the screen's own draw handler paints the manor behind it.
  out.Screen("WTitle", "");
  // Wide enough for the welcome at the longest name the name box takes, on one line above Play.
  out.Object("TZanLabel", "WTitle_LWelcome", "WTitle",
             {{"Left", "40"},
              {"Top", "252"},
              {"Width", "460"},
              {"Height", "32"},
              {"FontName", "AvantGarde_20"},
              {"Color", HeadingColour},
              {"Shadow", "True"},
              {"ShadowColor", ShadowColour},
              {"SourcesList", "RSValues"},
              {"FormatCaption", "Welcome, [PlayerName]"},
              {"Visible", "False"}});
  const char* const buttons[][3] = {
      {"WTitle_BPlay", "Play", ""},
      {"WTitle_BChangePlayer", "Players", "WChangePlayer"},
      {"WTitle_BOptions", "Options", ""},
      {"WTitle_BHighScores", "High scores", ""},
      {"WTitle_BCredits", "Credits", "WCredits"},
      {"WTitle_BQuit", "Quit", "WQuit"},
  };
  int32_t top = 280;
  for (const auto& [name, caption, window] : buttons) {
    const std::string opens = window[0] != '\0' ? Show(window) : "";
    // Quitting asks first; its handler belongs to the question's OK button. The score table
    // opens in its local view, whatever frames were left up the last time.
    std::string handler = window == std::string("WQuit") ? "" : Call(std::string(name) + "_MouseUp");
    if (name == std::string("WTitle_BHighScores"))
      handler = SetProp("WHighScores_TFGlobal", "Visible", "False") + SetProp("WHighScores_TFBadConnect", "Visible", "False") +
                SetProp("WHighScores_TFTryConnect", "Visible", "False") + handler;
    out.Button(name, "WTitle", LongButton, 40, top, caption, opens + handler);
    top += 54;
  }
  // The extras are for debugging only: the title shows the button in debug mode.
  out.Button("WTitle_BPlay2", "WTitle", LongButton, 520, 550, "Extras", Call("WTitle_BPlay2_MouseUp"), "", false);
  out.Object("TZanLabel", "WTitle_LBuild", "WTitle",
             {{"Left", "600"}, {"Top", "576"}, {"Width", "190"}, {"Height", "24"},
              {"Alignment", "taRight"}, {"Visible", "False"}});
}

// A list's vertical scroll bar. A press on a row reaches the row's handler only through the
// linked slider, which hands the row back to the list.
void ListScrollBar(InterfaceWriter& out, const std::string& name, const std::string& parent, int32_t left, int32_t top,
                   int32_t height, const std::string& track, int32_t bigStep) {
  out.Slider(name, parent, left, top, 16, height, true, track, "ScrollThumb", 1, bigStep);
}

void PlayerWindows(InterfaceWriter& out) {
  out.Window("WYourName", SmallPanel);
  out.Heading("WYourName", "Welcome, traveller");
  out.Text("WYourName_LText", "WYourName", 30, 72, 360, 50, "Please enter your name:");
  out.NameEdit("WYourName_EYourName", "WYourName", 124, "WYourName_LNameLetters");
  out.CentredButton("WYourName_BOk", "WYourName", SmallButton, 194, "OK", Call("WYourName_BOk_MouseUp"), "13;");

  out.Window("WChangePlayer", LargePanel);
  out.Heading("WChangePlayer", "Players");
  out.Object("TZanGrid", "WChangePlayer_GPlayers", "WChangePlayer",
             {{"Left", "30"},
              {"Top", "76"},
              {"Width", "300"},
              {"Height", "256"},
              {"Picture", "GridBack.png"},
              {"CursorPicture", "GridCursor.png"},
              {"NotActiveCursorAlpha", "140"},
              {"RowsHeight", "28"},
              {"BorderWidth", "2"},
              {"RowMouseOverColor", ButtonOverColour},
              {"AddColumns", "Width=\"296\" FontName=\"AvantGarde_18\" Color=\"" + TextColour +
                                 "\" Layout=\"tlCenter\" TextShiftLeft=\"10\";"},
              {"OnMouseDown", Call("WChangePlayer_GPlayers_MouseDown")},
              {"OnDblClick", Hide("WChangePlayer") + Call("WChangePlayer_GPlayers_DblClick")},
              {"LinkedObjectName", "WChangePlayer_SScroll"}});
  ListScrollBar(out, "WChangePlayer_SScroll", "WChangePlayer", 338, 80, 248, "GridScrollTrack.png", 8);
  out.Button("WChangePlayer_BNew", "WChangePlayer", SmallButton, 380, 76, "New",
             Call("WChangePlayer_BNew_MouseUp") + Show("WNewPlayer"));
  out.Button("WChangePlayer_BRename", "WChangePlayer", SmallButton, 380, 122, "Rename",
             Call("WChangePlayer_BRename_MouseUp"));
  out.Button("WChangePlayer_BDelete", "WChangePlayer", SmallButton, 380, 168, "Delete",
             Call("WChangePlayer_BDelete_MouseUp"));
  out.Text("WChangePlayer_LLevel", "WChangePlayer", 372, 234, 92, 26, "Chapter:", "taLeft");
  out.Text("WChangePlayer_LLevelCount", "WChangePlayer", 466, 234, 80, 26, "", "taLeft");
  out.Text("WChangePlayer_LMoney", "WChangePlayer", 372, 266, 92, 26, "Coins:", "taLeft");
  out.Text("WChangePlayer_LMoneyCount", "WChangePlayer", 466, 266, 80, 26, "", "taLeft");
  out.ButtonPair("WChangePlayer", 368, "BDone", "Done", Hide("WChangePlayer") + Call("WChangePlayer_BDone_MouseUp"),
                 "BCancel", "Cancel", Hide("WChangePlayer") + Call("WChangePlayer_BCancel_MouseUp"));

  const struct {
    const char* Window;
    const char* Heading;
    const char* Text;
    const char* Edit;
  } asks[] = {
      {"WNewPlayer", "New player", "Enter the new player's name:", "WNewPlayer_ENewPlayer"},
      {"WRenamePlayer", "Rename player", "Enter the player's new name:", "WRenamePlayer_EPlayerName"},
  };
  for (const auto& ask : asks) {
    const std::string window = ask.Window;
    out.Window(window, SmallPanel);
    out.Heading(window, ask.Heading);
    out.Text(window + "_LText", window, 30, 72, 360, 50, ask.Text);
    out.NameEdit(ask.Edit, window, 124, window + "_LNameLetters");
    out.ButtonPair(window, 194, "BOk", "OK", Call(window + "_BOk_MouseUp"), "BCancel", "Cancel", Hide(window));
  }

  out.Question("WDelete", "Delete player", "Delete this player and all of their progress?");
  out.KeepOrDestroy("WDelete", 194, "BOk", "Delete", Call("WDelete_BOk_MouseUp"), "BCancel", "Keep", Hide("WDelete"));

  out.Question("WNameEmpty", "Name needed", "Please type a name first: a letter or a digit at least.");
  out.CentredButton("WNameEmpty_BOk", "WNameEmpty", SmallButton, 194, "OK", Hide("WNameEmpty"), "13;27;");

  out.Question("WNameExist", "Name taken", "A player of that name already exists. Please choose another.");
  out.CentredButton("WNameExist_BOk", "WNameExist", SmallButton, 194, "OK", Call("WNameExist_BOk_MouseUp"), "13;27;");
}

void NewGameWindows(InterfaceWriter& out) {
  out.Window("WDifficultyLevel", MiddlePanel);
  out.Heading("WDifficultyLevel", "Choose your path");
  out.Button("WDifficultyLevel_BCasual", "WDifficultyLevel", WideButton, 60, 92, "Casual",
             Call("WDifficultyLevel_BCasual_MouseUp"));
  out.Text("WDifficultyLevel_LCasual", "WDifficultyLevel", 30, 146, 220, 90,
           "Sparkles show where to look and hints recharge quickly.");
  out.Button("WDifficultyLevel_BExpert", "WDifficultyLevel", WideButton, 300, 92, "Expert",
             Call("WDifficultyLevel_BExpert_MouseUp"));
  out.Text("WDifficultyLevel_LExpert", "WDifficultyLevel", 270, 146, 220, 90,
           "No sparkles, and hints recharge at half the speed.");
  out.CentredButton("WDifficultyLevel_BCancel", "WDifficultyLevel", SmallButton, 252, "Cancel",
                    Hide("WDifficultyLevel"), "27;");

  // The handlers empty the window stack or hide the top window themselves. Escape does not
  // stand for a new game over a saved one.
  out.Question("WContinue", "Welcome back", "Continue your journey, or start again from the beginning?");
  out.ButtonPair("WContinue", 194, "BPlaySaved", "Continue", Call("WContinue_BPlaySaved_MouseUp"), "BNewGame",
                 "New game", Call("WContinue_BNewGame_MouseUp"), "");
  out.Question("WPlayNewGame", "New game", "Start again from the beginning? The saved journey will be lost.");
  out.KeepOrDestroy("WPlayNewGame", 194, "BPlay", "Start", Call("WPlayNewGame_BPlay_MouseUp"), "BCancel", "Cancel",
                    Call("WPlayNewGame_BCancel_MouseUp"));
  // Its Play starts the same new game over the player's record.
  out.Question("WOnceMorePlay", "Play again",
               "Walk the marsh road once more from the beginning? The saved journey will be lost.");
  out.KeepOrDestroy("WOnceMorePlay", 194, "BOk", "Play", Call("WOnceMorePlay_BOk_MouseUp"), "BCancel", "Not now",
                    Call("WOnceMorePlay_BCancel_MouseUp"));
}

void MenuWindows(InterfaceWriter& out) {
  out.Screen("WGame", "");
  GameScreenWidgets(out);
  // The skip button has the top right corner; the menu keeps the bottom right one.
  out.Button("WGame_BMenu", "WGame", SmallButton, 676, 560, "Menu", Call("WGame_BMenu_MouseUp"));

  out.Window("WGameMenu", MiddlePanel);
  out.Heading("WGameMenu", "Paused");
  // Leaving the chapter and going to the main menu are one way out, shown by one button. The
  // three sit in the middle of the panel.
  out.CentredButton("WGameMenu_BResume", "WGameMenu", LongButton, 96, "Resume",
                    Hide("WGameMenu") + Call("WGameMenu_BResume_MouseUp"));
  out.CentredButton("WGameMenu_BOptions", "WGameMenu", LongButton, 156, "Options", Call("WGameMenu_BOptions_MouseUp"));
  out.CentredButton("WGameMenu_BAbortLevel", "WGameMenu", LongButton, 216, "Main menu",
                    Call("WGameMenu_BAbortLevel_MouseUp"));

  // The shell puts what is true in place of the promise while saving fails.
  out.Question("WExitToMainMenu", "Main menu", "Return to the main menu? Your progress is kept.", MiddlePanel);
  out.ButtonPair("WExitToMainMenu", 254, "BExit", "Leave", Call("WExitToMainMenu_BExit_MouseUp"), "BContinue", "Stay",
                 Call("WExitToMainMenu_BContinue_MouseUp"));

  out.Question("WQuit", "Quit", "Leave Gloamcrest for now?");
  out.ButtonPair("WQuit", 194, "BOk", "Quit", Call("WQuit_BOk_MouseUp"), "BCancel", "Stay", Hide("WQuit"));

  // Its OK ends the program, so nothing else may be pressed while it is up.
  out.Question("WSurvey", "Farewell", "Thank you for walking the marsh road. Until next time.");
  out.CentredButton("WSurvey_BOk", "WSurvey", SmallButton, 194, "OK", Call("WSurvey_BOk_MouseUp"), "13;27;");

  // Neither handler closes its window.
  out.Question("WGameOver", "Game over", "The marsh has swallowed the light. Try once more.");
  out.CentredButton("WGameOver_BOk", "WGameOver", SmallButton, 194, "OK",
                    Hide("WGameOver") + Call("WGameOver_BOk_MouseUp"), "13;27;");
  out.Question("WGameComplete", "The end", "The lanterns of Gloamcrest burn again. Well done!");
  out.CentredButton("WGameComplete_BOK", "WGameComplete", SmallButton, 194, "OK",
                    Hide("WGameComplete") + Call("WGameComplete_BOK_MouseUp"), "13;");

  // A whole screen whose own widgets come later, like the game screen's; its menu opens with the
  // clock running.
  out.Screen("WGrot", "");
  out.Button("WGrot_BMenu", "WGrot", SmallButton, 672, 8, "Menu", Call("WGrot_BMenu_MouseUp"));

  out.Window("WCredits", LargePanel);
  out.Heading("WCredits", "Credits");
  const char* const lines[] = {"Gloamcrest: Inkmire",
                               "A Corvidane game",
                               "",
                               "Every picture painted and every sound",
                               "played by the game's own generator.",
                               "Lettering: the DejaVu typefaces.",
                               "",
                               "Thank you for playing."};
  int32_t top = 80;
  for (size_t i = 0; i < std::size(lines); ++i) {
    if (lines[i][0] != '\0') {
      out.Text("WCredits_LLine" + std::to_string(i + 1), "WCredits", 30, top, 500, 30, lines[i]);
    }
    top += 32;
  }
  out.CentredButton("WCredits_BClose", "WCredits", SmallButton, 368, "Close",
                    Hide("WCredits") + Call("WCredits_BClose_MouseUp"), "13;27;");
}

void OptionsWindow(InterfaceWriter& out) {
  // The sliders act while they move; OK keeps, Cancel puts the volumes back. The handlers leave
  // closing the window to the buttons.
  out.Window("WOptions", MiddlePanel);
  out.Heading("WOptions", "Options");
  const char* const sliders[][2] = {{"WOptions_SMusicVolume", "Music"}, {"WOptions_SSoundVolume", "Sound"}};
  int32_t top = 84;
  for (const auto& [name, caption] : sliders) {
    out.Text(std::string(name) + "Caption", "WOptions", 40, top, 110, 30, caption, "taLeft");
    out.Slider(name, "WOptions", 160, top + 2, 300, 26, false, "SliderTrack.png", "SliderThumb", 1, 10,
               {{"Max", "100"}, {"OnChange", Call(std::string(name) + "_Change")}});
    top += 42;
  }
  const char* const boxes[][2] = {{"WOptions_CBFullScreen", "Full screen"},
                                  {"WOptions_CB32bitColor", "32-bit colour"},
                                  {"WOptions_CBHintsOff", "Hints"}};
  for (const auto& [name, caption] : boxes) {
    out.Object("TZanCheckBox", name, "WOptions",
               {{"Left", "60"},
                {"Top", std::to_string(top)},
                {"Width", "300"},
                {"Height", "26"},
                {"Picture", "CheckBox.png"},
                {"MouseDownPicture", "CheckBoxOn.png"},
                {"TextShiftLeft", "10"},
                {"FontName", "AvantGarde_18"},
                {"Color", TextColour},
                {"MouseOverColor", ButtonOverColour},
                {"Layout", "tlCenter"},
                {"Alignment", "taLeft"},
                {"DisabledColor", std::to_string(Colour(120, 110, 120))},
                {"Caption", caption},
                {"SoundMouseUp", "ButtonClick"},
                {"OnMouseUp", Call(std::string(name) + "_MouseUp")},
                {"Visible", "True"}});
    top += 32;
  }
  out.ButtonPair("WOptions", 268, "BOk", "OK", Hide("WOptions") + Call("WOptions_BOk_MouseUp"), "BCancel", "Cancel",
                 Hide("WOptions") + Call("WOptions_BCancel_MouseUp"));
}

// A frame of the score window: a form inside it that its handlers and scripts show and hide.
// A frame of the score window, hidden until its handler shows it.
void Frame(InterfaceWriter& out, const std::string& name, int32_t left, int32_t top, int32_t width, int32_t height,
           const std::string& picture = "") {
  out.Frame(name, "WHighScores", left, top, width, height, false,
            picture.empty() ? Properties{} : Properties{{"Picture", picture}});
}

void HighScoreWindows(InterfaceWriter& out) {
  const std::string window = "WHighScores";
  out.Screen(window, "ScreenWindow.jpg");
  out.Heading(window, "High scores");
  out.Button("WHighScores_BLeft", window, SmallButton, 130, 74, "<", Call("WHighScores_BLeft_MouseUp"), "37;");
  out.Button("WHighScores_BRight", window, SmallButton, 550, 74, ">", Call("WHighScores_BRight_MouseUp"), "39;");
  // The name of the table shown; tables without a frame of their own show none.
  const std::string tables[] = {"Standard", "Trial I", "Trial II", "Trial III", "Trial IV", "Trial V", "Trial VI"};
  for (size_t i = 0; i < std::size(tables); ++i) {
    const std::string name = i == 0 ? "WHighScores_TFStandartMode" : "WHighScores_TFUltimate" + std::to_string(i);
    out.Object("TZanLabel", name, window,
               {{"Left", "260"}, {"Top", "74"}, {"Width", "280"}, {"Height", "36"}, {"FontName", "AvantGarde_20"},
                {"Color", HeadingColour}, {"Alignment", "taCenter"}, {"Caption", tables[i]}, {"Visible", "False"}});
  }
  out.Object("TZanGrid", "WHighScores_GHighScores", window,
             {{"Left", "130"},
              {"Top", "120"},
              {"Width", "540"},
              {"Height", "346"},
              {"Picture", "ScoreGridBack.png"},
              {"CursorPicture", ""},
              {"RowMouseOverColor", ButtonOverColour},
              {"RowsHeight", "26"},
              {"BorderWidth", "4"},
              {"AddColumns", "Width=\"70\" FontName=\"AvantGarde_18\" Color=\"" + HeadingColour + "\" Alignment=\"taRight\" Layout=\"tlCenter\";" +
                                 "Width=\"340\" FontName=\"AvantGarde_18\" Color=\"" + TextColour + "\" Layout=\"tlCenter\" TextShiftLeft=\"12\";" +
                                 "Width=\"110\" FontName=\"AvantGarde_18\" Color=\"" + TextColour + "\" Alignment=\"taRight\" Layout=\"tlCenter\";"},
              {"LinkedObjectName", "WHighScores_SScroll"}});
  ListScrollBar(out, "WHighScores_SScroll", window, 678, 124, 338, "ScrollTrack.png", 12);

  // Both rows offer the submission in the same words; the world row has room for these only.
  const std::string share = "Share yours:";
  // The local view: the table of this computer.
  Frame(out, "WHighScores_TFLocal", 130, 472, 540, 44);
  out.Button("WHighScores_TFLocal_BViewGlobal", "WHighScores_TFLocal", WideButton, 0, 0, "World scores",
             SetProp("WHighScores_TFLocal", "Visible", "False") + Call("WHighScores_TFLocal_BViewGlobal_MouseUp") +
                 SetProp("WHighScores_TFTryConnect", "Visible", "False"));
  out.Text("WHighScores_TFLocal_Label15", "WHighScores_TFLocal", 170, 0, 200, 44, share, "taRight");
  out.Button("WHighScores_TFLocal_BSubmit", "WHighScores_TFLocal", WideButton, 380, 0, "Submit",
             Call("WHighScores_TFLocal_BSubmit_MouseUp"));

  // The world view: the table of a period, as the score service tells it.
  Frame(out, "WHighScores_TFGlobal", 130, 468, 540, 66);
  const char* const periods[][2] = {{"WHighScores_TFGlobal_RBLast24Hours", "Day"},
                                    {"WHighScores_TFGlobal_RBThisWeek", "Week"},
                                    {"WHighScores_TFGlobal_RBThisMonth", "Month"},
                                    {"WHighScores_TFGlobal_RBAllTime", "All"}};
  // A radio button's text is shifted twice, once as a label places it and once as it is drawn:
  // twice 16 puts each word 8 pixels clear of its 24-pixel circle, and further from the next.
  // The four side by side leave the row's right part to the player's place.
  int32_t left = 0;
  for (const auto& [name, caption] : periods) {
    out.Object("TZanRadioButton", name, "WHighScores_TFGlobal",
               {{"Left", std::to_string(left)}, {"Top", "0"}, {"Width", "96"}, {"Height", "24"},
                {"Picture", "Radio.png"}, {"MouseDownPicture", "RadioOn.png"}, {"RadioGroup", "1"},
                {"TextShiftLeft", "16"}, {"Alignment", "taLeft"}, {"FontName", "AvantGarde_18"}, {"Color", TextColour},
                {"MouseOverColor", ButtonOverColour},
                {"Layout", "tlCenter"}, {"CheckedColor", HeadingColour},
                {"Caption", caption}, {"OnMouseUp", Call(std::string(name) + "_MouseUp")}, {"Visible", "True"}});
    left += 96;
  }
  out.Object("TZanLabel", "WHighScores_TFGlobal_Figure13", "WHighScores_TFGlobal",
             {{"Left", "388"}, {"Top", "0"}, {"Width", "152"}, {"Height", "24"}, {"Visible", "False"}});
  out.Text("WHighScores_TFGlobal_LPlace", "WHighScores_TFGlobal", 388, 0, 112, 24, "Your place:", "taLeft");
  out.Text("WHighScores_TFGlobal_LPlaceCount", "WHighScores_TFGlobal", 500, 0, 40, 24, "", "taLeft");
  out.Button("WHighScores_TFGlobal_BViewLocal", "WHighScores_TFGlobal", SmallButton, 0, 30, "Local",
             SetProp("WHighScores_TFGlobal", "Visible", "False") + Call("WHighScores_TFGlobal_BViewLocal_MouseUp"));
  out.Text("WHighScores_TFGlobal_Label3", "WHighScores_TFGlobal", 130, 30, 150, 36, share, "taRight");
  out.Button("WHighScores_TFGlobal_BSubmit", "WHighScores_TFGlobal", SmallButton, 290, 30, "Submit",
             Call("WHighScores_TFGlobal_BSubmit_MouseUp"));
  out.Button("WHighScores_TFGlobal_BFindMe", "WHighScores_TFGlobal", SmallButton, 420, 30, "Find me",
             Call("WHighScores_TFGlobal_BFindMe_MouseUp"));

  // Over the table while the request runs, and after it failed.
  Frame(out, "WHighScores_TFTryConnect", 190, 250, 420, 100, "ScoreConnecting.png");
  out.Text("WHighScores_TFTryConnect_LText", "WHighScores_TFTryConnect", 20, 20, 380, 60, "Connecting...");
  Frame(out, "WHighScores_TFBadConnect", 190, 220, 420, 160, "ScoreNotice.png");
  out.Text("WHighScores_TFBadConnect_LText", "WHighScores_TFBadConnect", 20, 20, 380, 70,
           "The score service cannot be reached.");
  out.Button("WHighScores_TFBadConnect_BViewLocal", "WHighScores_TFBadConnect", SmallButton, 150, 100, "Back",
             SetProp("WHighScores_TFGlobal", "Visible", "False") + SetProp("WHighScores_TFBadConnect", "Visible", "False") +
                 Call("WHighScores_TFBadConnect_BViewLocal_MouseUp"),
             "13;27;");

  out.Button("WHighScores_BClear", window, SmallButton, 130, 550, "Clear", Call("WHighScores_BClear_MouseUp"));
  out.Button("WHighScores_BOk", window, SmallButton, 550, 550, "OK", Hide(window) + Call("WHighScores_BOk_MouseUp"),
             "13;27;");

  out.Question("WClearHighScores", "Clear scores", "Clear every score of this table?");
  out.KeepOrDestroy("WClearHighScores", 194, "BOk", "Clear",
                    Hide("WClearHighScores") + Call("WClearHighScores_BOk_MouseUp"), "BCancel", "Keep",
                    Hide("WClearHighScores"));

  out.Window("WPlayerComments", MiddlePanel);
  out.Heading("WPlayerComments", "Share your score");
  out.NameEdit("WPlayerComments_EYourName", "WPlayerComments", 76, "WPlayerComments_LNameLetters");
  out.Text("WPlayerComments_LComment", "WPlayerComments", 60, 142, 400, 26, "A word for the others:", "taLeft");
  out.Memo("WPlayerComments_Memo5", "WPlayerComments", 60, 170, 400, 84, 3, 200, 1);
  out.ButtonPair("WPlayerComments", 256, "BOk", "Send",
                 Call("WPlayerComments_BOk_MouseUp") + SetProp("WHighScores_TFTryConnect", "Visible", "False"), "BCancel",
                 "Cancel", Hide("WPlayerComments"));
}

void StringTables(InterfaceWriter& out) {
  // Values the game sets while it runs; a key must exist before the game can change it.
  out.Object("TZanResourceStrings", "RSValues", "None",
             {{"AddString", "PlayerName: "}, {"AddString", "KonturComplete: 0"}, {"AddString", "KonturAll: 0"}});
  out.Object("TZanResourceStrings", "RSGameConstants", "None", {{"AddStringsFromFile", "GameConstants.txt"}});
}

std::string InterfaceFile() {
  return XmlDocument("ZanInterface", {{"Version", "1"}}, [](TZanXMLTag& root) {
    InterfaceWriter out(root);
    // One font a kind of text; a widget naming its own keeps it. Only the three fonts whose
    // sheets start-up preloads: the shell loads its own two itself, and a second load of a font
    // is refused.
    out.Defaults({"TZanLabel;FontName;AvantGarde_18", "TZanEdit;FontName;AvantGarde_20",
                  "TZanGrid;FixedFontName;AvantGarde_18", "TZanLabel;Color;" + TextColour, "TZanLabel;Layout;tlCenter",
                  // A text keeps its colour under the pointer, and the game's texts (the story,
                  // the dialogue, the captions and the hints) are light like every other.
                  "TZanLabel;MouseOverColor;" + TextColour, "TZanEffectLabel;Color;" + TextColour,
                  "TZanEffectLabel;MouseOverColor;" + TextColour,
                  "TZanLabel;Visible;True", "TZanEdit;Visible;True", "TZanGrid;Visible;True"});
    StringTables(out);
    LoadingWindows(out);
    TitleWindow(out);
    PlayerWindows(out);
    NewGameWindows(out);
    MenuWindows(out);
    PlayWindows(out);
    StoryWindows(out);
    OptionsWindow(out);
    HighScoreWindows(out);
  });
}

// The texts scene play shows; the key is what the game asks for.
std::string GameConstants() {
  const char* const lines[] = {
      "Task1: Find a way into the manor across the marsh.",
      "Task2: Light the lanterns of Gloamcrest before the mire rises.",
      // What Hint says inside the grid puzzle, whichever scene's panel opened it.
      "Game0_1: Click a frame, then the centre of the same picture, to join them. Then click two whole pieces to swap them: a piece in its own place loses its border.",
      "WrongPlace: That does not belong here.",
      "Tattoo1: LANTERN",
      "Tattoo2: MIRE",
      "Tattoo3: GLOAMING",
      "Tattoo4: WARDEN",
      "Tattoo5: EMBERS",
      "Svitok1: Letters found: #1 of #2.",
      "Svitok2: Every letter of the word is found. Lay them on the scroll.",
      "s0_1_Lantern: A storm lantern, cold but whole.",
      "Hint_Lantern: Storm lantern",
      "s0_2_Hook: An iron hook on the mooring post. Something could hang here.",
      "s0_2_LanternHung: The lantern catches and burns bright. Now the boat is easier to see.",
      "s0_2_DarkBoat: Too dark in the boat to search it. A light on the post would help.",
      "s1_4_Door: The door is barred from within. Here the tale pauses, for now.",
      "s1_4_Well: A dry well. Nothing more stirs tonight: the tale goes no further yet.",
      "Hint_s0_2: Something glints in the rowboat. Take a closer look.",
      "HO_s0_2_1: You found everything the boat was hiding.",
      "s0_2_1_Token: A bone token carved with a lantern.",
      "Hint_Token: Bone token",
      "s0_2_Panel: A stone panel with a round hollow in the middle.",
      "s0_2_PanelOpen: The panel's picture has come apart.",
      "Game0_0: Things lie hidden all over the boat. Their names are listed on the panel below.",
      "Hint1: Click a thing to pick it up. Clicking about at random will not help: the pointer gets dizzy.",
      "Hint2: These glasses show the pieces of a broken charm: a round one with a sun and a pointed one with a moon. Click a piece to pick it up, then click where the same shape and sign lie in the faded picture.",
      "Hint3: Take the glasses off at any time with the cross at the top right; the spectacles at the top put them on again.",
  };
  std::string text = "\xEF\xBB\xBF";
  for (const char* line : lines) text += std::string(line) + "\r\n";
  return text;
}

// The English language file: the interface file's terse captions made friendlier.
std::string EnglishLanguage() {
  return XmlDocument("ZanModificator", {}, [](TZanXMLTag& root) {
    const char* const changes[][3] = {
        {"WLoading_Label1", "Caption", "Lighting the lanterns..."},
        {"WTitle_BChangePlayer", "Caption", "Change player"},
    };
    for (const auto& [name, property, value] : changes) {
      TZanXMLTag& object = XmlChild(root, "o", {{"c", "TZanLabel"}});
      XmlChild(object, "p", {{"n", "Name"}}, name);
      XmlChild(object, "p", {{"n", property}}, value);
    }
  });
}

}  // namespace

void AddInterface(ContentSet& content) {
  content.Pack("Gloamcrest.li", InterfaceFile());
  content.Pack("GameConstants.txt", GameConstants());
  content.Beside("lng/enu_interface.lng", EnglishLanguage());
}
