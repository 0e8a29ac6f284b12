// The career ladder's skin: four maps as the career moves from day to night and snow, the mission
// tiles, the details page with its board, the unlock and cash notices and their buttons.
#include <string>

#include "content/HudArt.h"
#include "content/IconArt.h"
#include "content/ScreenArt.h"
#include "content/ScreenSkinRecipes.h"

namespace content {

namespace {

constexpr float W = 1024, H = 768;
constexpr Color kBack{0.16f, 0.48f, 0.92f}, kPlay{0.28f, 0.72f, 0.16f}, kBuy{0.96f, 0.56f, 0.10f},
    kOffer{0.58f, 0.26f, 0.82f}, kDay{0.10f, 0.60f, 0.30f}, kNight{0.26f, 0.34f, 0.70f}, kSnow{0.20f, 0.56f, 0.80f};

const GroundLook kMaps[] = {
    // Day in the hills, dusk by the lake, night in the forest, snow in the mountains.
    {{0.20f, 0.42f, 0.80f}, {0.45f, 0.62f, 0.86f}, {0.86f, 0.88f, 0.80f}, {0.38f, 0.48f, 0.52f}, {0.18f, 0.32f, 0.14f},
     {0.06f, 0.16f, 0.08f}, false, false, {1.0f, 0.95f, 0.7f, 0.0f}, 11},
    {{0.10f, 0.10f, 0.30f}, {0.56f, 0.34f, 0.46f}, {0.98f, 0.62f, 0.40f}, {0.36f, 0.26f, 0.42f}, {0.14f, 0.12f, 0.18f},
     {0.04f, 0.05f, 0.06f}, true, false, {1.0f, 0.7f, 0.4f, 0.7f}, 22},
    {{0.02f, 0.03f, 0.09f}, {0.06f, 0.09f, 0.20f}, {0.16f, 0.22f, 0.36f}, {0.10f, 0.13f, 0.22f}, {0.04f, 0.07f, 0.08f},
     {0.01f, 0.03f, 0.04f}, true, false, {0.85f, 0.9f, 1.0f, 0.45f}, 33},
    {{0.30f, 0.44f, 0.66f}, {0.62f, 0.72f, 0.84f}, {0.92f, 0.94f, 0.96f}, {0.60f, 0.64f, 0.72f}, {0.50f, 0.56f, 0.62f},
     {0.12f, 0.20f, 0.20f}, false, true, {1.0f, 0.98f, 0.9f, 0.3f}, 44},
};

// The mission tiles take the colour of the part of the career they belong to.
Color TileColour(int n) {
  if (n >= 20) return kSnow;
  if (n >= 15 && n != 19) return kNight;
  return kDay;
}

}  // namespace

SkinRecipes CareerRecipes() {
  SkinRecipes r(&CareerCatalog);
  for (int i = 0; i < 4; ++i)
    r.Picture("map" + std::to_string(i + 1), W, H, [i](int w, int h) {
      engine::Texture t = PaintHuntingGround(w, h, kMaps[i]);
      // A coin beside the balance, which the screen draws at the top right.
      Painter p(t);
      const float u = float(h) / H;
      PaintCoin(p, {(W - 232) * u, 43 * u}, 15 * u, 14 * u, 3.5f * u);
      return t;
    }, kFramePixelsPerUnit);
  r.Picture("lvldestex", W, H, [](int w, int h) {
    const float u = float(h) / H;
    const std::vector<BoardRow> rows = {{"TARGET", (H / 2 - 170) * u}, {"REWARD", (H / 2 - 137) * u}, {"TIME", (H / 2 - 102) * u}};
    return PaintDetailsPage(w, h, {40 * u, (H / 2 - 200) * u, 690 * u, 330 * u}, {(W - 268) * u, (H / 2 - 196) * u, 262 * u, 126 * u}, rows);
  }, kFramePixelsPerUnit);
  r.Picture("warningpopup", 450, 300, [](int w, int h) { return PaintCard(w, h); });
  r.Picture("success", 300, 40, [](int w, int h) { return PaintOutcomeBanner(w, h, "SUCCESS", kPlay); });
  r.Picture("inappbox", 929, 460, [](int w, int h) { return PaintCard(w, h, "NOT ENOUGH COINS"); });
  r.Picture("coinpanel", 240, 46, [](int w, int h) { return PaintCoinPanel(w, h); });
  r.Button("menustyle", 91, 78, [](int w, int h, ButtonState s) { return PaintHudButton(w, h, HudIcon::Home, "", kBack, s); });
  r.Button("closestyle", 74, 78, [](int w, int h, ButtonState s) { return PaintCloseButton(w, h, s); });
  r.Button("playstyle", 220, 70, [](int w, int h, ButtonState s) { return PaintHudButton(w, h, HudIcon::Play, "PLAY", kPlay, s); });
  // The price is the button's caption, drawn by the screen beside the painted coin.
  r.Button("buytyle", 220, 70, [](int w, int h, ButtonState s) { return PaintCoinButton(w, h, "", kBuy, s); }, 30);
  for (int n = 1; n <= 25; ++n) {
    const Color c = TileColour(n);
    const float tw = n >= 21 ? 67 : 72, th = n >= 21 ? 93 : 98;
    r.Button("levelstyle" + std::to_string(n), tw, th, [n, c](int w, int h, ButtonState s) { return PaintLevelTile(w, h, n, c, s); });
  }
  r.CoinOffers({{"get400coins", "400 COINS"}, {"get800coins", "800 COINS"}, {"get1200coins", "1200 COINS"}}, kOffer);
  r.Text("headlinestyle", 44, kGoldText, engine::TextAnchor::MiddleCenter);
  r.Text("Labelstyle", 24, kCreamText, engine::TextAnchor::MiddleLeft);
  r.Text("rewardstyle", 20, kCreamText, engine::TextAnchor::MiddleLeft);
  r.Text("coinstyle", 26, kGoldText, engine::TextAnchor::MiddleLeft);
  r.Text("inappstyle", 26, kCreamText, engine::TextAnchor::MiddleLeft);
  r.Text("warningstyle", 19, kCreamText, engine::TextAnchor::MiddleLeft);
  return r;
}

SkinCatalog& CareerCatalog() {
  static SkinCatalog catalog = CareerRecipes().Make("career");
  return catalog;
}

}  // namespace content
