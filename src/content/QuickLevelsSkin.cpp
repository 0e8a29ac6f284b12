// The quick level menu's skin: its backdrop, eight level faces and the locked one, the title,
// home and page buttons.
#include <string>

#include "content/HudArt.h"
#include "content/ScreenArt.h"
#include "content/ScreenSkinRecipes.h"

namespace content {

namespace {
constexpr Color kHome{0.16f, 0.48f, 0.92f}, kArrow{0.96f, 0.56f, 0.10f}, kTile{0.10f, 0.60f, 0.30f};
const GroundLook kGround{{0.10f, 0.10f, 0.30f}, {0.56f, 0.34f, 0.46f}, {0.98f, 0.62f, 0.40f}, {0.36f, 0.26f, 0.42f},
                         {0.14f, 0.12f, 0.18f}, {0.04f, 0.05f, 0.06f}, true, false, {1.0f, 0.7f, 0.4f, 0.7f}, 77};
}  // namespace

// The catalog accessor is passed by address and not called here. QuickLevelsCatalog runs this
// function while initialising its own static, so a call at this point would re-enter that
// initialisation.
SkinRecipes QuickLevelsRecipes() {
  SkinRecipes r(&QuickLevelsCatalog);
  r.Picture("bg", 1024, 768, [](int w, int h) { return PaintHuntingGround(w, h, kGround); }, kFramePixelsPerUnit);
  // Gives "level1" to "level8". The painter captures n by value, so each keeps its own number
  // after the loop variable is gone.
  for (int n = 1; n <= 8; ++n)
    r.Picture("level" + std::to_string(n), 150, 150,
              [n](int w, int h) { return PaintLevelTile(w, h, n, kTile, ButtonState::Normal); });
  r.Picture("locked", 140, 140, [](int w, int h) { return PaintLockedTile(w, h); });
  r.Button("homestyle", 90, 90, [](int w, int h, ButtonState s) { return PaintHudButton(w, h, HudIcon::Home, "", kHome, s); });
  // Next and Prev share one painter and colour; only the bool differs.
  r.Button("NextButton", 75, 75, [](int w, int h, ButtonState s) { return PaintArrowButton(w, h, true, kArrow, s); });
  r.Button("PrevButton", 75, 75, [](int w, int h, ButtonState s) { return PaintArrowButton(w, h, false, kArrow, s); });
  r.Text("SelectLevelStyle", 34, kGoldText, engine::TextAnchor::MiddleCenter);
  return r;
}

SkinCatalog& QuickLevelsCatalog() {
  // Made on the first call and kept for the process, so the returned reference stays valid.
  static SkinCatalog catalog = QuickLevelsRecipes().Make("quicklevels");
  return catalog;
}

}  // namespace content
