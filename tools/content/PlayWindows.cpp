// The windows that open over the scene screen while an episode is played: the message of the
// tutorial and the story, a new task, the end of a hidden-object search with what it gave, and
// the map between the episodes. The game fills their texts and pictures by name.
#include <string>

#include "content/InterfaceWriter.h"

namespace {

std::string Number(int32_t value) { return std::to_string(value); }

// A text the game writes; wrapped over the width given.
void GameText(InterfaceWriter& out, const std::string& name, const std::string& window, int32_t left, int32_t top,
              int32_t width, int32_t height) {
  out.Object("TZanLabel", name, window,
             {{"Left", Number(left)},
              {"Top", Number(top)},
              {"Width", Number(width)},
              {"Height", Number(height)},
              {"FontName", "AvantGarde_18"},
              {"Alignment", "taCenter"},
              {"Layout", "tlCenter"},
              {"Caption", ""}});
}

void MessageWindow(InterfaceWriter& out) {
  // Its handler closes it and may open it again with the tutorial's next text.
  out.Window("WMessageWindow", SmallPanel);
  GameText(out, "WMessageWindow_LText", "WMessageWindow", 30, 30, 360, 150);
  out.CentredButton("WMessageWindow_BOK", "WMessageWindow", SmallButton, 194, "OK", Call("WMessageWindow_BOK_MouseUp"),
                    "13;27;");

  out.Window("WNewTask", SmallPanel);
  out.Heading("WNewTask", "New task");
  GameText(out, "WNewTask_LText", "WNewTask", 30, 74, 360, 106);
  out.CentredButton("WNewTask_BOK", "WNewTask", SmallButton, 194, "OK", Call("WNewTask_BOK_MouseUp"), "13;27;");
}

// What a finished search gave lies in one of three frames: the middle one alone, or the outer
// two side by side; the game shows the ones it fills.
void SearchCompleteWindow(InterfaceWriter& out) {
  const std::string window = "WHOComplete";
  out.Window(window, MiddlePanel);
  out.Heading(window, "Well found!");
  GameText(out, window + "_LItemsFound", window, 30, 70, 460, 60);
  const int32_t lefts[] = {220, 130, 310};
  for (int32_t n = 1; n <= 3; ++n)
    out.Object("TZanLabel", window + "_LItem" + Number(n), window,
               {{"Left", Number(lefts[n - 1])},
                {"Top", "140"},
                {"Width", "80"},
                {"Height", "80"},
                {"Visible", "False"}});
  out.CentredButton(window + "_BOk", window, SmallButton, 256, "OK", Call(window + "_BOk_MouseUp"), "13;27;");
}

// Between the episodes: the way on, the way to the next chapter still closed, and back home.
void MapWindow(InterfaceWriter& out) {
  out.Screen("WMap", "ScreenWindow.jpg");
  out.Heading("WMap", "The road to Gloamcrest");
  out.Button("WMap_BPlay1", "WMap", LongButton, 120, 300, "The manor", Call("WMap_BPlay1_MouseUp"), "13;");
  out.Button("WMap_BPlay2", "WMap", LongButton, 440, 300, "The village", Call("WMap_BPlay2_MouseUp"));
  out.Button("WMap_BExit", "WMap", SmallButton, 660, 544, "Menu", Call("WMap_BExit_MouseUp"), "27;");
}

}  // namespace

void PlayWindows(InterfaceWriter& out) {
  MessageWindow(out);
  SearchCompleteWindow(out);
  MapWindow(out);
}
