// The six ladders' skin: each ladder's own hunting ground and title banner; the coin panel, the
// level tiles and the back button they share.
#include <string>

#include "content/HudArt.h"
#include "content/ScreenArt.h"
#include "content/ScreenSkinRecipes.h"

namespace content {

namespace {

// The back button's colour, then the one shared by the eight level tiles.
constexpr Color kBack{0.16f, 0.48f, 0.92f}, kTile{0.10f, 0.60f, 0.30f};

// Each ladder's look: where its quarry is hunted, and the colour of its banner.
struct LadderLook {
  // Suffix of both picture names built for the ladder, so "Stag" gives "map1_Stag" and
  // "labelBG_Stag". Changing it renames the pictures, while title only changes the lettering.
  const char* animal;
  const char* title;
  Color banner;
  // The rows below fill this by position, so a change to the field order of GroundLook has to be
  // repeated in each row.
  GroundLook ground;
};
// Each row yields two pictures, so the six rows make twelve. Another ladder needs only another row
// here.
const LadderLook kLooks[] = {
    {"Stag", "STAG HUNT", {0.62f, 0.36f, 0.12f},
     {{0.20f, 0.42f, 0.80f}, {0.45f, 0.62f, 0.86f}, {0.86f, 0.88f, 0.80f}, {0.38f, 0.48f, 0.52f}, {0.16f, 0.30f, 0.14f},
      {0.06f, 0.16f, 0.08f}, false, false, {1.0f, 0.95f, 0.7f, 0.0f}, 101}},
    {"Rabbit", "RABBIT HUNT", {0.78f, 0.50f, 0.12f},
     {{0.30f, 0.55f, 0.88f}, {0.55f, 0.75f, 0.92f}, {0.96f, 0.92f, 0.74f}, {0.50f, 0.60f, 0.48f}, {0.34f, 0.50f, 0.16f},
      {0.12f, 0.26f, 0.08f}, false, false, {1.0f, 0.95f, 0.7f, 0.5f}, 202}},
    {"Wolf", "WOLF HUNT", {0.30f, 0.34f, 0.52f},
     {{0.02f, 0.03f, 0.09f}, {0.06f, 0.09f, 0.20f}, {0.16f, 0.22f, 0.36f}, {0.10f, 0.13f, 0.22f}, {0.04f, 0.07f, 0.08f},
      {0.01f, 0.03f, 0.04f}, true, false, {0.85f, 0.9f, 1.0f, 0.45f}, 303}},
    {"Boar", "BOAR HUNT", {0.56f, 0.26f, 0.14f},
     {{0.24f, 0.30f, 0.52f}, {0.70f, 0.48f, 0.40f}, {0.98f, 0.70f, 0.40f}, {0.42f, 0.32f, 0.30f}, {0.22f, 0.20f, 0.10f},
      {0.08f, 0.09f, 0.04f}, false, false, {1.0f, 0.75f, 0.4f, 0.7f}, 404}},
    {"Eagle", "EAGLE HUNT", {0.70f, 0.56f, 0.14f},
     {{0.10f, 0.32f, 0.70f}, {0.36f, 0.58f, 0.86f}, {0.80f, 0.88f, 0.94f}, {0.52f, 0.56f, 0.66f}, {0.30f, 0.36f, 0.30f},
      {0.10f, 0.16f, 0.12f}, false, true, {1.0f, 0.98f, 0.85f, 0.4f}, 505}},
    {"Duck", "DUCK HUNT", {0.12f, 0.52f, 0.56f},
     {{0.36f, 0.46f, 0.70f}, {0.78f, 0.66f, 0.70f}, {1.0f, 0.84f, 0.62f}, {0.40f, 0.44f, 0.52f}, {0.16f, 0.28f, 0.24f},
      {0.05f, 0.12f, 0.10f}, false, false, {1.0f, 0.88f, 0.6f, 0.8f}, 606}},
};

}  // namespace

// Passes the catalogue function by address and doesn't call it. This code runs while that
// function's static is being initialised, and a call from here would re-enter the initialisation.
SkinRecipes LevelSelectionRecipes() {
  SkinRecipes r(&LevelSelectionCatalog);
  for (const LadderLook& l : kLooks) {
    const std::string animal = l.animal;
    // The look is copied into the recipe, so painting doesn't depend on the loop variable. The
    // pointers inside the copy refer to string literals, which last as long as the process.
    r.Picture("map1_" + animal, 1024, 768, [l](int w, int h) { return PaintHuntingGround(w, h, l.ground); },
              kFramePixelsPerUnit);
    r.Picture("labelBG_" + animal, 476, 67, [l](int w, int h) { return PaintOutcomeBanner(w, h, l.title, l.banner); });
  }
  r.Picture("cashbg", 282, 70, [](int w, int h) { return PaintCoinPanel(w, h); });
  r.Picture("cashtexture", 70, 40, [](int w, int h) { return PaintCoinIcon(w, h); });
  r.Button("menustyle", 242, 80, [](int w, int h, ButtonState s) { return PaintHudButton(w, h, HudIcon::Home, "BACK", kBack, s); });
  // Registers "levelstyle1" to "levelstyle8". Capturing n by value gives each recipe its own
  // number after the loop has moved on.
  for (int n = 1; n <= 8; ++n)
    r.Button("levelstyle" + std::to_string(n), 112, 140,
             [n](int w, int h, ButtonState s) { return PaintLevelTile(w, h, n, kTile, s); });
  // The state parameter is left unnamed because it is ignored: a locked tile gets the same picture
  // whether hovered or pressed.
  r.Button("lockedstyle", 112, 140, [](int w, int h, ButtonState) { return PaintLockedTile(w, h); });
  r.Text("coinstyle", 28, kGoldText, engine::TextAnchor::MiddleLeft);
  return r;
}

// The static is built on the first call and the same catalogue is returned from then on.
SkinCatalog& LevelSelectionCatalog() {
  static SkinCatalog catalog = LevelSelectionRecipes().Make("levelselection");
  return catalog;
}

}  // namespace content
