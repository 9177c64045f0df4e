/*
 * Reads one entry of a scene and its script actions, then derives from what was read the entry's
 * picture corners, default sparkle rectangle, and sparkle points and names. ReadEntry calls the
 * other steps in a fixed order because each needs fields an earlier one set. Pictures come before
 * corners and rectangles, the effect template before sparkles, and the picture name before the
 * text error lines that quote it.
 */
#include <string>

#include "core/Numbers.h"
#include "core/ZanLogEngine.h"
#include "core/ZanParser.h"
#include "effects/ZanEffectLists.h"
#include "game/MainGame.h"
#include "game/scene/SceneFileInternal.h"
#include "interface/ZanInterfaceEngine.h"
#include "interface/ZanResourceStrings.h"

using namespace scene_file;

namespace {

// The error lines of a text reference, by use: head + the entry's picture + tail + the value.
struct TResStringMessage {
  const char* Head;
  const char* Tail;
};
struct TResStringMessages {
  TResStringMessage ObjectMissing;
  TResStringMessage TextEmpty;
};
// Rows are indexed by TResStringUse cast to size_t, so they must stay in the enum's order: entry
// caption, entry hint, action caption, scene caption.
constexpr TResStringMessages ResStringMessages[] = {
    {{"Caption ResString for ", " error "}, {"Caption for ", " empty error "}},
    {{"Hint ResString for ", " error "}, {"Caption Hint for ", " empty error "}},
    {{"Caption scripts ResString for ", " empty"}, {"Caption scripts for ", " empty error "}},
    {{"ShowAfterHOCaption empty", ""}, {"ShowAfterHOCaption empty ", ""}},
};

}  // namespace

// The entry steps, in their order: later steps read what earlier ones set.
void TSceneFileReader::ReadEntry(const TZanXMLTag& tag, TLevelItem& e) {
  // Zones start without the quest star and every other kind starts with it; a ZoneStar attribute
  // can override either.
  e.ZoneStar = e.Kind == 2 ? 0 : 1;
  ReadBoolean(tag, "ZoneStar", e.ZoneStar);
  ReadText(tag, "ItemsID", e.ItemsID);
  std::string second;
  // A second ID is joined with a semicolon, so ItemsID Key and ItemsID2 Lock give Key;Lock.
  if (ReadText(tag, "ItemsID2", second)) e.ItemsID += ";" + second;
  ReadText(tag, "ZonesID", e.ZonesID);
  ReadPoints(tag, "Poligon1", e.Poligon1);
  ReadPoints(tag, "Poligon2", e.Poligon2);
  ReadPoint(tag, "PicturePos", e.PicturePos);
  ReadPoint(tag, "ShiftOnPanel", e.ShiftOnPanel);
  ReadInteger(tag, "CountUse", e.CountUse);
  ReadBoolean(tag, "ClickOnAlpha", e.ClickOnAlpha);
  ReadText(tag, "Group", e.Group);
  ReadBoolean(tag, "GroupHead", e.GroupHead);
  ReadText(tag, "Qwest", e.Qwest);
  ReadBoolean(tag, "DrawAsBack", e.DrawAsBack);
  ReadIntegers(tag, "NodePoints", e.NodePoints);
  ReadEntryPicturesAndHint(tag, e);

  ReadText(tag, "StartMiniGame", e.StartMiniGame);
  // Visible and Enable default to 1, so only an explicit false attribute hides or disables the
  // entry.
  e.Visible = 1;
  e.Enable = 1;
  ReadBoolean(tag, "Visible", e.Visible);
  ReadBoolean(tag, "Enable", e.Enable);
  ReadBoolean(tag, "StayEnable", e.StayEnable);
  ReadBoolean(tag, "StarsEffect", e.StarsEffect);
  ReadInteger(tag, "StarCount", e.StarCount);
  ReadText(tag, "Sound", e.Sound);
  ReadBoolean(tag, "Periodic", e.Periodic);
  ReadInteger(tag, "PeriodicLength", e.PeriodicLength);
  ReadInteger(tag, "Volume", e.Volume);
  std::string cursor;
  // Only the text Lupa selects cursor 3; any other value, or no attribute, gives 0.
  e.Cursor = ReadText(tag, "Cursor", cursor) && cursor == "Lupa" ? 3 : 0;
  ReadBoolean(tag, "StarInPicture", e.StarInPicture);
  // The default sparkle rectangle is the picture's own size when StarInPicture is set, and 0, 0,
  // 800, 600 otherwise. A StarInPictureRect attribute replaces either.
  e.StarInPictureRect = e.StarInPicture ? TRect{0, 0, e.PictureSize.X, e.PictureSize.Y} : TRect{0, 0, 800, 600};
  ReadRect(tag, "StarInPictureRect", e.StarInPictureRect);
  ReadText(tag, "Eff", e.Eff);
  ReadText(tag, "EffType", e.EffType);
  if (!e.Eff.empty()) LoadEffectTemplate(e.Eff);
  ReadPoint(tag, "EffPos", e.EffPos);
  // Transitions that open HO or HOPie get sparkles even when the file sets StarsEffect to false.
  if (e.Kind == 3 && (e.StartMiniGame == "HO" || e.StartMiniGame == "HOPie")) e.StarsEffect = 1;
  if (e.StarsEffect) MakeSparkles(e);
  ReadEntryTexts(tag, e);

  ReadPoint(tag, "CaptionPos", e.CaptionPos);
  ReadText(tag, "SceneID", e.SceneID);
  ReadBoolean(tag, "Cell", e.Cell);
  ReadText(tag, "EffPerehod", e.EffPerehod);
  e.DrawPicture = 1;
  ReadBoolean(tag, "DrawPicture", e.DrawPicture);
  // DrawEffect defaults to 1 only for kind 3.
  e.DrawEffect = e.Kind == 3 ? 1 : 0;
  ReadBoolean(tag, "DrawEffect", e.DrawEffect);
  const TZanXMLTag* scripts = tag.GetTagByName("Scripts");
  if (scripts == nullptr) return;
  e.Scripts.resize(scripts->Tags().size());
  // Each action is read after the entry's ItemsID and ZonesID are final, because ReadAction uses
  // them as its defaults.
  for (size_t i = 0; i < e.Scripts.size(); ++i) ReadAction(*scripts->Tags()[i], e, e.Scripts[i]);
}

// The pictures an entry names are loaded with it, so entering its scene loads nothing.
void TSceneFileReader::ReadEntryPicturesAndHint(const TZanXMLTag& tag, TLevelItem& e) {
  ReadText(tag, "Picture", e.Picture);
  if (!e.Picture.empty()) {
    e.PictureSize = LoadPictureSize(e.Picture);
    const TPoint p = e.PicturePos;
    const TPoint s = e.PictureSize;
    // Corners run clockwise from the position: PicturePos 100, 50 with size 40, 20 gives 100,50,
    // 140,50, 140,70 and 100,70.
    e.PictureCorners = {p, WrapAdd(p, {s.X, 0}), WrapAdd(p, s), WrapAdd(p, {0, s.Y})};
  }
  // The panel picture defaults to the scene picture. Its size is stored only for a non-empty name;
  // otherwise PanelPictureSize is left untouched.
  e.PictureOnPanel = e.Picture;
  ReadText(tag, "PictureOnPanel", e.PictureOnPanel);
  const TPoint panelSize = LoadPictureSize(e.PictureOnPanel);
  if (!e.PictureOnPanel.empty()) e.PanelPictureSize = panelSize;
  ReadInteger(tag, "HintTime", e.HintTime);
  ReadByte(tag, "HintFormat", e.HintFormat);
  ReadInteger(tag, "Time", e.Time);
  ReadInteger(tag, "HintTimeDur", e.HintTimeDur);
  if (ReadText(tag, "HintPicture", e.HintPicture)) LoadPicture(e.HintPicture);
  ReadCoordinate(tag, "HintWidth", e.HintWidth);
}

void TSceneFileReader::ReadEntryTexts(const TZanXMLTag& tag, TLevelItem& e) {
  std::string value;
  if (ReadText(tag, "CaptionID", value)) {
    ReadTextReference(value, e.CaptionID, e.CaptionText, TResStringUse::EntryCaption, e.Picture);
  }
  if (ReadText(tag, "HintID", value)) {
    ReadTextReference(value, e.HintID, e.HintText, TResStringUse::EntryHint, e.Picture);
  }
  // Plain Caption and Hint texts are not used; they are only logged as errors together with the
  // entry's picture name.
  if (ReadText(tag, "Caption", value)) LogEngine().AddError("Caption for " + e.Picture + " error " + value);
  if (ReadText(tag, "Hint", value)) LogEngine().AddError("Hint for " + e.Picture + " error " + value);
}

void TSceneFileReader::ReadAction(const TZanXMLTag& tag, const TLevelItem& e, TScriptAction& a) {
  std::string value;
  if (ReadText(tag, "CaptionID", value)) {
    ReadTextReference(value, a.CaptionID, a.CaptionText, TResStringUse::ActionCaption, e.Picture);
  }
  if (ReadText(tag, "Caption", value)) LogEngine().AddError("Caption for scripts " + e.Picture + " error " + value);
  ReadPoint(tag, "CaptionPos", a.CaptionPos);
  // CaptionType defaults to 1 and ListNumber to 0 when the attribute is absent.
  a.CaptionType = 1;
  ReadByte(tag, "CaptionType", a.CaptionType);
  ReadCoordinate(tag, "CaptionWidth", a.CaptionWidth);
  a.ItemID = e.ItemsID;
  ReadText(tag, "ItemID", a.ItemID);
  a.ZoneID = e.ZonesID;
  ReadText(tag, "ZoneID", a.ZoneID);
  ReadInteger(tag, "Time", a.Time);
  ReadText(tag, "Picture", a.Picture);
  ReadPoint(tag, "Pos", a.Pos);
  ReadPoint(tag, "StartPos", a.StartPos);
  ReadPoint(tag, "EndPos", a.EndPos);
  ReadInteger(tag, "TimeMoving", a.TimeMoving);
  ReadBoolean(tag, "Sparkle", a.Sparkle);
  ReadText(tag, "If", a.If);
  ReadText(tag, "Value", a.Value);
  a.ListNumber = 0;
  ReadByte(tag, "ListNumber", a.ListNumber);
  if (ReadText(tag, "Action", value)) a.Action = ActionCode(value);
}

// Names the sparkles of an entry; entering the scene creates the area and centre sparkles by
// these names, while a hidden-object door's effect starts here.
void TSceneFileReader::MakeSparkles(TLevelItem& e) {
  const bool pieceOfS2_5 = e.ItemsID.find("Pict_S2_5_L") != std::string::npos;
  // Area sparkles go to kinds 0, 2 and 3 and to group heads of kind 1, except entries whose
  // ItemsID contains Pict_S2_5_L.
  if ((e.Kind == 0 || e.Kind == 2 || e.Kind == 3 || (e.Kind == 1 && e.GroupHead)) && !pieceOfS2_5) {
    MakeAreaSparkles(e);
  }
  // A door replaces any area sparkle names with its single GameHO effect, named by scene and entry
  // index (for example Door_4_12), and starts it at the reader's frame tick. The area StarPoints
  // stay.
  if (e.Kind == 3 && e.StartMiniGame.starts_with("HO") && !e.Eff.empty()) {
    const std::string name = "Door_" + IntToStr(FIndex) + "_" + IntToStr(e.EntryIndex);
    e.StarEffects = {{"GameHO", name}};
    FEffects.AddEffectToList(name, "GameHO", e.Eff, FNow, 1000, 1000);
  }
  // Non-head kind 1 entries, and kind 0 entries whose ItemsID starts with Pict_S2_5_L, get one
  // sparkle in list 1. It sits at the picture's centre, or at Poligon1's centre when there is no
  // picture.
  if (!e.GroupHead && (e.Kind == 1 || (e.Kind == 0 && e.ItemsID.starts_with("Pict_S2_5_L")))) {
    const TPoint centre = e.Picture.empty() ? PolygonCenter(e.Poligon1)
                                            : WrapAdd(e.PicturePos, {e.PictureSize.X / 2, e.PictureSize.Y / 2});
    e.StarPoints = {centre};
    e.StarEffects = {{ListName(1), "Star_" + IntToStr(e.EntryIndex) + "_0"}};
  }
}

void TSceneFileReader::MakeAreaSparkles(TLevelItem& e) {
  // The outline is the picture corners when there are any, otherwise Poligon1, otherwise Poligon2.
  // A zero or negative area leaves the entry without new sparkles.
  const bool usePoligon1 = e.PictureCorners.empty() && !e.Poligon1.empty();
  const TPoints& outline = !e.PictureCorners.empty() ? e.PictureCorners : usePoligon1 ? e.Poligon1 : e.Poligon2;
  const int32_t area = PolygonArea(outline);
  if (area <= 0) return;
  const std::string list = ListName(1);
  if (FEffects.GetEffectListIndexByName(list) < 0) FEffects.AddEffectList(list);
  // Without StarCount there is one sparkle per 1600 units of area, with at least 2: area 16000
  // gives 10, and area 2000 gives 2.
  const int32_t n = SparkleCount(e.StarCount > 0 ? e.StarCount : std::max(area / 800 / 2, 2), e);
  if (e.StarInPicture) {
    e.StarPoints = FGame.GeneatePointsInPicture(e.Picture, n, e.PicturePos, e.StarInPictureRect);
  } else {
    RandomPointsInPolygon(outline, n, e.StarPoints, e.StarInPictureRect);
  }
  // When Poligon1 was the outline, Poligon2 adds points at twice that density, so a Poligon2 area
  // of 4000 gives 5 more.
  if (usePoligon1 && !e.Poligon2.empty()) {
    const int32_t n2 = SparkleCount(std::max(PolygonArea(e.Poligon2) / 400 / 2, 2), e);
    TPoints more;
    RandomPointsInPolygon(e.Poligon2, n2, more, e.StarInPictureRect);
    e.StarPoints.insert(e.StarPoints.end(), more.begin(), more.end());
  }
  e.StarEffects.clear();
  // Each point gets one effect name in the scene's list 1; for example, entry 7 with three points
  // gets Star_7_0 to Star_7_2.
  for (size_t j = 0; j < e.StarPoints.size(); ++j) {
    e.StarEffects.push_back({list, "Star_" + IntToStr(e.EntryIndex) + "_" + IntToStr(static_cast<int64_t>(j))});
  }
}

int32_t TSceneFileReader::SparkleCount(int32_t wanted, const TLevelItem& e) const {
  // Counts above MaxSparkles are cut to it, with a warning that names the file and the entry.
  if (wanted <= MaxSparkles) return wanted;
  LogEngine().AddWarning("TGame.LoadSceneLevel(" + FFileName + ") - entry " + e.ItemsID + " asks for " +
                         IntToStr(wanted) + " sparkles; " + IntToStr(MaxSparkles) + " are placed");
  return MaxSparkles;
}

// The text comes from a string table among the interface engine's objects. A missing table or
// key only leaves the text empty; an object of another kind is a broken file and stops the load.
void TSceneFileReader::ReadTextReference(const std::string& value, TResStringRef& ref, std::u16string& text,
                                         TResStringUse use, const std::string& picture) const {
  const size_t colon = value.find(':');
  // Text before the first colon names the object and the rest is the key, so Texts:Door gives
  // object Texts and key Door. Without a colon the object name is empty and the whole value is the
  // key.
  ref.ObjectName = colon == std::string::npos ? std::string() : value.substr(0, colon);
  ref.Key = colon == std::string::npos ? value : value.substr(colon + 1);
  // The text is cleared first, so every early return leaves it empty.
  text.clear();
  const TResStringMessages& messages = ResStringMessages[static_cast<size_t>(use)];
  const TZanInterfaceEngine* engine = FGame.Services.InterfaceEngine;
  // A missing interface engine is handled like a missing object: the error is logged and the text
  // stays empty.
  const TZanObject* object = engine ? engine->GetObjectByName(ref.ObjectName) : nullptr;
  if (object == nullptr) {
    LogEngine().AddError(messages.ObjectMissing.Head + picture + messages.ObjectMissing.Tail + value);
    return;
  }
  const auto* table = dynamic_cast<const TZanResourceStrings*>(object);
  if (table == nullptr) throw ESceneValueError("'" + ref.ObjectName + "' is not a string table");
  text = table->GetString(ref.Key);
  if (text.empty()) LogEngine().AddError(messages.TextEmpty.Head + picture + messages.TextEmpty.Tail + value);
}
