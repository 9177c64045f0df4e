// Starting a hidden-object screen: the state, the glasses, and the goal or piece panel filled
// from the screen's picture sets.
#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/Numbers.h"
#include "core/TextConv.h"
#include "core/ZanLogEngine.h"
#include "game/GameStates.h"
#include "game/MainGame.h"
#include "game/MainGameInternal.h"
#include "game/minigames/HiddenObjectInternal.h"
#include "graphics/ZanFont.h"
#include "graphics/ZanFontEngine.h"
#include "interface/ZanInterfaceEngine.h"
#include "interface/ZanInterfaceObject.h"
#include "interface/ZanResourceStrings.h"

namespace hidden_object {

namespace {

std::array<std::string, LabelCount + 1> LabelNames(const std::string& prefix) {
  std::array<std::string, LabelCount + 1> names;
  for (int32_t n = 0; n <= LabelCount; ++n) names[static_cast<size_t>(n)] = prefix + IntToStr(n);
  return names;
}

}  // namespace

const std::string& GoalLabel(int32_t n) {
  static const std::array<std::string, LabelCount + 1> names = LabelNames(std::string(GoalPanel) + "_L");
  static const std::string none;
  return n >= 0 && n <= LabelCount ? names[static_cast<size_t>(n)] : none;
}

const std::string& PieceLabel(int32_t n) {
  static const std::array<std::string, LabelCount + 1> names = LabelNames(std::string(PiecePanel) + "_L");
  static const std::string none;
  return n >= 0 && n <= LabelCount ? names[static_cast<size_t>(n)] : none;
}

TZanInterfaceObject* Widget(const TGame& game, const std::string& name) {
  if (game.Services.InterfaceEngine == nullptr) return nullptr;
  return dynamic_cast<TZanInterfaceObject*>(game.Services.InterfaceEngine->GetObjectByName(name));
}

std::string CountLine(const TGame& game) {
  const TZanInterfaceEngine* ui = game.Services.InterfaceEngine;
  const auto* strings = ui != nullptr ? dynamic_cast<const TZanResourceStrings*>(ui->GetObjectByName("RSGameConstants"))
                                      : nullptr;
  const std::u16string text = strings != nullptr ? strings->GetString("s2_9_FindAllW") : std::u16string();
  return Utf16ToUtf8(text) + " (" + IntToStr(game.FoundCount) + "/20)";
}

std::u16string WithCapital(std::u16string text) {
  if (text.empty()) return text;
  const std::string narrow = Utf16ToCp1251(std::u16string_view(text.data(), 1));
  if (Cp1251ToUtf16(narrow).front() == text.front()) text.front() = Cp1251ToUtf16(UpperCaseWide(narrow)).front();
  return text;
}

}  // namespace hidden_object

using namespace hidden_object;

namespace {

const TScene& SceneAt(const TGame& game, int32_t sceneIndex) {
  if (sceneIndex < 0 || static_cast<size_t>(sceneIndex) >= game.Scenes.size()) throw std::out_of_range("no such scene");
  return game.Scenes[static_cast<size_t>(sceneIndex)];
}

// "ZanArial14", or the first font when it is missing; null without fonts.
const TZanFont* GoalFont(const TGame& game) {
  const TZanFontEngine* fonts = game.Services.FontEngine;
  if (fonts == nullptr) return nullptr;
  if (const auto* font = dynamic_cast<const TZanFont*>(fonts->GetObjectByName("ZanArial14"))) return font;
  return fonts->Count() > 0 ? dynamic_cast<const TZanFont*>(fonts->Objects.front().get()) : nullptr;
}

void SetGoalColour(const TGame& game, const std::string& label, TColor colour) {
  const std::string text = UIntToStr(colour);
  SetWidgetProperty(game, label, "Color", text);
  SetWidgetProperty(game, label, "MouseOverColor", text);
}

// The layers that the scene's open zones still lock, written into the zones' ChangeVisibleHO
// actions so that using the zone opens them.
std::vector<int32_t> LockLayers(TGame& game, int32_t sceneIndex) {
  constexpr uint8_t ZoneKind = 2;
  constexpr uint8_t ChangeVisibleHO = 3;
  std::vector<int32_t> locked;
  const auto& layers = game.Level.HOPictures;
  for (TLevelItem& zone : game.Scenes[static_cast<size_t>(sceneIndex)].Items) {
    if (zone.Kind != ZoneKind || zone.Visible == 0 || zone.Enable == 0) continue;
    for (TScriptAction& action : zone.Scripts) {
      if (action.Action != ChangeVisibleHO) continue;
      action.Values.clear();
      std::string names = action.ItemID;
      if (names.empty() || names.back() != ';') names += ';';
      for (size_t from = 0, to; (to = names.find(';', from)) != std::string::npos; from = to + 1) {
        const std::u16string name = Cp1251ToUtf16(std::string_view(names).substr(from, to - from));
        const auto it = std::find_if(layers.begin(), layers.end(), [&](const TMiniGamePict& layer) {
          return layer.SceneIndex == sceneIndex && layer.OriginalName == name;
        });
        if (it == layers.end()) continue;
        const auto index = static_cast<int32_t>(it - layers.begin());
        action.Values.push_back(index);
        locked.push_back(index);
      }
    }
  }
  return locked;
}

// The caption's variants name one object, two objects and so on; fewer variants than the
// count fall back to the first.
std::u16string GoalWords(const std::u16string& caption, int32_t count) {
  std::u16string_view rest = caption;
  for (int32_t dropped = 0; dropped < count - 1; ++dropped) {
    const size_t semicolon = rest.find(u';');
    if (semicolon == std::u16string_view::npos) {
      rest = caption;
      break;
    }
    rest.remove_prefix(semicolon + 1);
  }
  std::u16string text(rest.substr(0, rest.find(u';')));
  return count == 1 ? WithCapital(std::move(text)) : text;
}

// A goal whose pieces were all found before the screen was entered again: its label names them
// all, as it did before the first was found, and the last one taken carries its strike, unless
// one does already (its update fell due on the screen); an update still queued when the screen
// was left is gone.
std::u16string FoundGoalWords(TGame& game, int32_t sceneIndex, const TMiniGamePict& layer) {
  TMiniGamePict* last = nullptr;
  int32_t size = 0;
  bool struck = false;
  for (TMiniGamePict& member : game.Level.HOPictures) {
    if (member.SceneIndex != sceneIndex || member.Group != layer.Group) continue;
    ++size;
    struck = struck || member.CrossOutStart.IsSet();
    if (last == nullptr || !plat::EarlierThan(member.FlightStart.At(), last->FlightStart.At())) last = &member;
  }
  if (!struck && last != nullptr) last->CrossOutStart = FrameNow(game);
  return GoalWords(layer.Caption, size);
}

}  // namespace

void TGame::StartMiniGame(const std::string& target, int32_t sceneIndex, uint8_t mode) {
  try {
    if (Shell == nullptr) throw std::logic_error("no shell");
    const plat::Tick now = Shell->FrameTime();
    if (const TZanInterfaceObject* glasses = Widget(*this, "WGame_TFGlassesSmall"))
      GlassesRect = {glasses->Left(), glasses->Top(), glasses->Left() + glasses->Width(),
                     glasses->Top() + glasses->Height()};
    GlassesSwitchEnd = {}, HOGlassesAt = {}, HOMode = 0;
    Shell->LoadSurfFromFileOrFileFolder("HOQuestItemIcon.png", "");
    SetWidgetVisible(*this, "WGame_TFGlasses", false);
    SetWidgetVisible(*this, "WGame_TFGlassesSmall", true);
    HOPlaced = 0, HONeeded = 0;
    for (const TMiniGameKontur& piece : HOFindList) {
      if (piece.SceneIndex != sceneIndex) continue;
      ++HONeeded;
      if (piece.Placed) ++HOPlaced;
    }
    // Without pieces, or with all of them placed, there is nothing to put glasses on for.
    if (HONeeded == 0 || HOPlaced == HONeeded) SetWidgetVisible(*this, "WGame_TFGlassesSmall", false);
    ClickTimes.clear();
    if (mode != 0 && mode != 2) return;
    // The inventory gives way with its own sound; the panel that replaces it then slides in silently.
    const auto closeInventory = [&] {
      const bool open = PanelOpen != 0 || PanelOpenStart.IsSet();
      if (open) CloseItems(now, false);
      return open;
    };
    if (mode == 0) {
      SetWidgetVisible(*this, GoalPanel, true);
      GoalQueue.clear();
      // Closed before the state changes: the inventory refuses to close in state 25.
      const bool silent = closeInventory();
      EnterMiniGame(game_state::MiniGame);
      HOCompleteAt = {}, HOWonScene = -1;
      OpenItems2(now, silent);
      FillGoalForItemsHO(sceneIndex);
      for (const char* widget :
           {"WGame_TFTools_TFItems_LItems", "WGame_TFTools_TFItems_BUp", "WGame_TFTools_TFItems_BDown"})
        SetWidgetVisible(*this, widget, false);
    } else {
      SetWidgetVisible(*this, PiecePanel, true);
      const bool silent = closeInventory();
      EnterMiniGame(game_state::MiniGame);
      FillItemPanelForHO2(sceneIndex);
      OpenItems3(now, silent);
      HOCompleteAt = {}, HOWonScene = -1;
    }
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.StartMiniGame(" + target + ", " + IntToStr(sceneIndex) + ")");
  }
}

void TGame::FillGoalForItemsHO(int32_t sceneIndex) {
  try {
    const TScene& scene = SceneAt(*this, sceneIndex);
    const std::vector<int32_t> locked = LockLayers(*this, sceneIndex);
    const auto isLocked = [&](int32_t index) { return std::find(locked.begin(), locked.end(), index) != locked.end(); };
    for (int32_t n = 1; n <= LabelCount; ++n) SetWidgetProperty(*this, GoalLabel(n), "Caption", "");
    auto& layers = Level.HOPictures;
    // The count screen lists no goals, only how many of its objects are found.
    if (scene.ID == "s2_9") {
      SetWidgetProperty(*this, GoalLabel(LabelCount), "Caption", CountLine(*this));
      for (int32_t index : locked) layers[static_cast<size_t>(index)].Findable = false;
      return;
    }
    const TZanFont* font = GoalFont(*this);
    std::vector<int32_t> groupsShown;
    int32_t n = 1;
    for (size_t i = 0; i < layers.size(); ++i) {
      TMiniGamePict& layer = layers[i];
      if (layer.SceneIndex != sceneIndex) continue;
      if (n > ListedGoals) LogEngine().AddError("TGame.FillGoalForItemsHO count>12");
      const std::string& name = GoalLabel(n);
      const TZanInterfaceObject* label = Widget(*this, name);
      if (label == nullptr) continue;
      SetWidgetVisible(*this, name, true);
      // A group shares the label of its first layer in this screen.
      const bool grouped = layer.Group != 0;
      if (grouped && std::find(groupsShown.begin(), groupsShown.end(), layer.Group) != groupsShown.end()) {
        const TMiniGamePict& first = *std::find_if(layers.begin(), layers.end(), [&](const TMiniGamePict& p) {
          return p.SceneIndex == sceneIndex && p.Group == layer.Group;
        });
        layer.GoalSlot = first.GoalSlot, layer.GoalTextWidth = first.GoalTextWidth;
        layer.TargetX = first.TargetX, layer.TargetY = first.TargetY;
        layer.Findable = first.Findable;
        continue;
      }
      std::u16string text;
      if (grouped) {
        groupsShown.push_back(layer.Group);
        int32_t count = 0;
        GetStrForGoal(static_cast<int32_t>(i), count, text);
        if (count == 0) text = FoundGoalWords(*this, sceneIndex, layer);
      } else {
        text = WithCapital(layer.Caption);
      }
      SetWidgetProperty(*this, name, "Caption", Utf16ToUtf8(text));
      SetGoalColour(*this, name, GoalColour);
      layer.GoalSlot = n;
      layer.Findable = !isLocked(static_cast<int32_t>(i));
      layer.GoalTextWidth = (font != nullptr ? font->GetTextWidth(text) : 0) + 14;
      layer.TargetX = label->Left() + label->Width() / 2;
      layer.TargetY = label->Top() + HOPanelOpenTop + label->Height() / 2;
      SetWidgetProperty(*this, name, "Alpha", "255");
      if (!layer.Findable) SetGoalColour(*this, name, LockedGoalColour);
      ++n;
    }
  } catch (const std::exception&) {
    LogEngine().AddError("FillGoalForItemsHO(" + IntToStr(sceneIndex) + ")");
  }
}

void TGame::GetStrForGoal(int32_t index, int32_t& count, std::u16string& text) {
  text.clear();
  count = 0;
  try {
    const TMiniGamePict& layer = Level.HOPictures.at(static_cast<size_t>(index));
    // Group numbers are the layer file's own: another screen's group of that number is not this one.
    for (const TMiniGamePict& other : Level.HOPictures)
      if (other.SceneIndex == layer.SceneIndex && other.Group == layer.Group && other.Visible &&
          !other.FlightStart.IsSet())
        ++count;
    if (count != 0) text = GoalWords(layer.Caption, count);
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.GetStrForGoal(" + IntToStr(index) + ")");
  }
}

void TGame::FillItemPanelForHO2(int32_t sceneIndex) {
  try {
    for (int32_t n = 1; n <= LabelCount; ++n) SetWidgetVisible(*this, PieceLabel(n), false);
    std::vector<TMiniGamePictPie*> sets;
    for (TMiniGamePictPie& set : Level.HOPieSets)
      if (set.SceneIndex == sceneIndex) sets.push_back(&set);
    // Without sets the row would divide by zero: give up with the panel's labels hidden.
    if (sets.empty()) throw std::runtime_error("no piece sets");
    int32_t sum = 0;
    for (size_t k = 0; k < sets.size(); ++k) {
      const std::string& label = PieceLabel(static_cast<int32_t>(k) + 1);
      for (const char* property : {"Picture", "MouseOverPicture", "MouseDownPicture"})
        SetWidgetProperty(*this, label, property, sets[k]->PanelPicture);
      SetWidgetProperty(*this, label, "Width", IntToStr(sets[k]->PanelWidth));
      SetWidgetVisible(*this, label, true);
      sum += sets[k]->PanelWidth;
    }
    // One row centred on y = 554 over the 530 pixels from x = 133, half a gap at each end.
    const double gap = (530.0 - sum) / static_cast<double>(sets.size());
    double a = std::nearbyint(gap / 2 + 133);
    for (size_t k = 0; k < sets.size(); ++k) {
      TMiniGamePictPie& set = *sets[k];
      const auto left = static_cast<int32_t>(a);
      SetWidgetProperty(*this, PieceLabel(static_cast<int32_t>(k) + 1), "Left", IntToStr(left));
      set.PanelOriginX = left - set.PanelPosX;
      set.PanelOriginY = 554 - set.PanelHeight / 2 - set.PanelPosY;
      a = std::nearbyint(gap + a + set.PanelWidth);
    }
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.FillItemPanelForHO2");
  }
}
