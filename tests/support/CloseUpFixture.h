// A scene-play game ready for close-ups: every picture the close-ups show, of odd sizes and
// each of its own colour, packed and loaded as an episode would have them (the folder's own
// pictures too, which opening loads again from the packed file); opening and closing effects
// whose one particle draws the "Picture" resource; the close button. Header-only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "effects/ZanFXParticles.h"
#include "support/ScenePlayFixture.h"

class CloseUpFixture : public ScenePlayFixture {
public:
  struct Picture {
    const char* Name;
    int32_t Width;
    int32_t Height;
    uint8_t R, G, B;
  };

  // The folder is wider than the 220 pixels its left page sits at; garments, the photo and the
  // door fall inside the mannequin and the safe.
  static constexpr Picture Pictures[] = {
      {"s1_1_neck.png", 51, 31, 90, 90, 90},
      {"s1_8_papkaBig.png", 241, 21, 200, 0, 0},
      {"s1_8_papkaBig_left.png", 9, 5, 0, 200, 0},
      {"s1_8_papkaBig_leftHole.png", 5, 3, 0, 0, 200},
      {"s2_BigRroll.png", 201, 99, 90, 90, 90},
      {"s3_3_PanelBig.png", 61, 41, 90, 90, 90},
      {"s3_4_BagBigClose.png", 25, 15, 90, 90, 90},
      {"s3_4_BagBigOpen.png", 27, 13, 90, 90, 90},
      {"s3_8_Book.png", 45, 29, 90, 90, 90},
      {"s3_8_Book_page2.png", 5, 5, 2, 0, 0},
      {"s3_8_Book_page13.png", 5, 5, 13, 0, 0},
      {"s3_10_PultBig.png", 35, 23, 90, 90, 90},
      {"s3_6_ManekenW.png", 299, 451, 90, 90, 90},
      {"s3_6_Skirt_big.png", 3, 3, 1, 0, 0},
      {"s3_6_Glove_big.png", 3, 3, 2, 0, 0},
      {"s3_6_Kurtka_big.png", 3, 3, 3, 0, 0},
      {"s3_6_Bag_big.png", 3, 3, 4, 0, 0},
      {"s3_6_Hat_big.png", 3, 3, 5, 0, 0},
      {"s3_6_Sharf_big.png", 3, 3, 6, 0, 0},
      {"s3_8_Safe.png", 181, 241, 90, 90, 90},
      {"s3_8_FotoSafe.png", 3, 3, 7, 0, 0},
      {"s3_8_Safe_door_open.png", 3, 3, 8, 0, 0},
      {"s4_15-svitokOtkrit.png", 77, 55, 90, 90, 90},
      {"s4_14_book.png", 63, 47, 90, 90, 90},
  };
  static constexpr int32_t BoxWidth = 33, BoxHeight = 17;  // "s0_2_BoxBig.jpg"

  static constexpr const char* CloseUpEffects[] = {
      "efPictDoctorFrom.xml",   "efPictDoctorTo.xml",     "efPictSvitokFrom.xml",  "efPictSvitokTo.xml",
      "efPictPanel3_3From.xml", "efPictPanel3_3To.xml",   "efs0_2_PanelFrom.xml",  "efs0_2_PanelTo.xml",
      "efs3_4_BagFrom.xml",     "efs3_4_BagTo.xml",       "efs3_8_BookFrom.xml",   "efs3_8_BookTo.xml",
      "efs3_10_PultFrom.xml",   "efs3_10_PultTo.xml",     "efs3_6_ManekenFrom.xml", "efs3_6_ManekenTo.xml",
      "efs3_8_SafeFrom.xml",    "efs3_8_SafeTo.xml",      "efs4_15_SvitokFrom.xml", "efs4_15_SvitokTo.xml",
      "efs4_14_BookFrom.xml",   "efs4_14_BookTo.xml",     "efPictToWall.xml",      "efVorona.xml",
  };

  static const std::vector<PackedEntry>& PackedPictures() {
    static const std::vector<PackedEntry> pictures = [] {
      std::vector<PackedEntry> list;
      for (const Picture& p : Pictures) list.push_back({p.Name, SolidPng(p.Width, p.Height, p.R, p.G, p.B)});
      list.push_back({"s0_2_BoxBig.jpg",
                      WriteJpeg(BoxWidth, BoxHeight, std::vector<uint8_t>(size_t{BoxWidth} * BoxHeight * 3, 90))});
      return list;
    }();
    return pictures;
  }

  CloseUpFixture() {
    Repack(PackedPictures());
    for (const PackedEntry& p : PackedPictures()) Shell.LoadSurfFromFileOrFileFolder(p.Name, "");
    for (const char* effect : CloseUpEffects) RegisterEffect(effect, "%Picture;tSpark.png");
    Interface.AddObject("WGame_BClose", "", "TZanLabel");
  }

  // Adds the scene and makes it the current one; its effects play in "Game2_" + id.
  int32_t UseScene(const std::string& id, const std::string& body) {
    const int32_t index = AddScene(id, body);
    Game.CurrentScene = index;
    return index;
  }

  // Pixel (x, y) of a surface as 0xRRGGBB; -1 when it is missing or the point lies outside it.
  int32_t Rgb(const std::string& surface, int32_t x, int32_t y) const {
    const TZanSurface* s = Surfaces.FindSurface(surface);
    if (s == nullptr || x < 0 || y < 0 || x >= s->Width || y >= s->Height) return -1;
    const uint8_t* p = &s->Pixels[static_cast<size_t>((y * s->Width + x) * 3)];
    return p[0] << 16 | p[1] << 8 | p[2];
  }
};

// The resource the effect's particle draws, "" when the effect is not in the list.
inline std::string EffectPicture(const CloseUpFixture& f, const std::string& effect, const std::string& list) {
  const TZanParticleEffect* e = f.Effects.GetEffectFromList(effect, list);
  return e != nullptr ? e->GetParticleSystem(0)->Resource : "";
}
