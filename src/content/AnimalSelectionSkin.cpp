// The animal selection's skin: the stage's frame and title, the hunt and back buttons, the arrows.
#include "content/HudArt.h"
#include "content/ScreenArt.h"
#include "content/ScreenSkinRecipes.h"

namespace content {

namespace {
constexpr Color kHunt{0.28f, 0.72f, 0.16f}, kBack{0.16f, 0.48f, 0.92f}, kArrow{0.96f, 0.56f, 0.10f};
}  // namespace

SkinRecipes AnimalSelectionRecipes() {
  // Hands over the address of AnimalSelectionCatalog and must not call it here. That function is
  // building its static from these recipes, and entering it again during that initialisation is
  // undefined behaviour.
  SkinRecipes r(&AnimalSelectionCatalog);
  r.Picture("bg", 1024, 768, [](int w, int h) { return PaintStageFrame(w, h, "CHOOSE YOUR QUARRY"); }, kFramePixelsPerUnit);
  r.Button("huntbtn", 242, 80, [](int w, int h, ButtonState s) { return PaintHudButton(w, h, HudIcon::Play, "HUNT", kHunt, s); });
  r.Button("backbutton", 242, 80, [](int w, int h, ButtonState s) { return PaintHudButton(w, h, HudIcon::Home, "BACK", kBack, s); });
  r.Button("RightArrowStyle", 53, 71, [](int w, int h, ButtonState s) { return PaintArrowButton(w, h, true, kArrow, s); });
  r.Button("LeftArrowStyle", 53, 71, [](int w, int h, ButtonState s) { return PaintArrowButton(w, h, false, kArrow, s); });
  return r;
}

SkinCatalog& AnimalSelectionCatalog() {
  // Made on the first call and kept until the program ends, so every caller shares one catalog and
  // may hold the reference.
  static SkinCatalog catalog = AnimalSelectionRecipes().Make("animalselection");
  return catalog;
}

}  // namespace content
