// The gun shop's skin: the name ribbon and the figures' card, paging arrows, equip, equipped and
// buy buttons, the video button, the cash notice with its close button.
#include <string>

#include "content/HudArt.h"
#include "content/ScreenArt.h"
#include "content/ScreenSkinRecipes.h"

namespace content {

namespace {
constexpr Color kBack{0.16f, 0.48f, 0.92f}, kArrow{0.96f, 0.56f, 0.10f}, kEquip{0.96f, 0.56f, 0.10f},
    kEquipped{0.28f, 0.72f, 0.16f}, kBuy{0.10f, 0.62f, 0.85f}, kVideo{0.58f, 0.26f, 0.82f}, kRibbon{0.62f, 0.36f, 0.12f};
}  // namespace

SkinRecipes GunShopRecipes() {
  SkinRecipes r(&GunShopCatalog);
  // The name is drawn 25 units below the picture's middle: the ribbon lies low to carry it.
  r.Picture("labelBG", 500, 90, [](int w, int h) { return PaintLowRibbon(w, h, 0.72f, kRibbon); });
  r.Picture("DescriptionBG", 230, 200, [](int w, int h) { return PaintCard(w, h); });
  // The notice draws no text of its own: its picture says it all.
  r.Picture("inappbox", 550, 324, [](int w, int h) {
    return PaintCard(w, h, "NOT ENOUGH COINS",
                     "This rifle needs more coins.\nWin hunts, or watch a video for 185 coins.");
  });
  r.Picture("cashbg", 150, 50, [](int w, int h) { return PaintCoinPanel(w, h); });
  r.Button("nextbtn", 53, 71, [](int w, int h, ButtonState s) { return PaintArrowButton(w, h, true, kArrow, s); });
  r.Button("previousbtn", 53, 71, [](int w, int h, ButtonState s) { return PaintArrowButton(w, h, false, kArrow, s); });
  r.Button("backbtn", 200, 80, [](int w, int h, ButtonState s) { return PaintHudButton(w, h, HudIcon::Home, "BACK", kBack, s); });
  r.Button("equipStyle", 232, 68, [](int w, int h, ButtonState s) { return PaintHudButton(w, h, HudIcon::Rifle, "EQUIP", kEquip, s); });
  r.Button("equipedStyle", 232, 68, [](int w, int h, ButtonState s) { return PaintCaptionButton("", w, h, "EQUIPPED", kEquipped, s); });
  r.Button("buyStyle1", 232, 68, [](int w, int h, ButtonState s) { return PaintCoinButton(w, h, "BUY", kBuy, s); });
  // The buy button is drawn over the right part of the video button's place.
  r.Button("adsReward", 86.4f, 76.8f, [](int w, int h, ButtonState s) { return PaintVideoButton(w, h, 0.58f, kVideo, s); });
  r.Button("closestyle", 80, 80, [](int w, int h, ButtonState s) { return PaintCloseButton(w, h, s); });
  r.CoinOffers({{"get1000coins", "1000 COINS"}, {"get5000coins", "5000 COINS"}, {"get10000coins", "10000 COINS"}}, kVideo);
  r.Text("cashstyle", 28, kGoldText, engine::TextAnchor::MiddleLeft);
  r.Text("lblstyle", 30, kGoldText, engine::TextAnchor::MiddleCenter);
  // The captions' boxes start just inside the card's frame: set against the figures, they clear it.
  r.Text("Descriptionstyle", 15, kGoldText, engine::TextAnchor::MiddleRight);
  r.Text("DescriptionTextstyle", 17, kCreamText, engine::TextAnchor::MiddleLeft);
  r.Text("priceStyle", 32, kGoldText, engine::TextAnchor::MiddleCenter);
  return r;
}

SkinCatalog& GunShopCatalog() {
  static SkinCatalog catalog = GunShopRecipes().Make("gunshop");
  return catalog;
}

}  // namespace content
