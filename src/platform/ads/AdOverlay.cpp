/*
 * Builds the draw list for the ad page and turns touches into a request to close it. Drawing and
 * touch handling both take the button from AdCloseButtonRect and both check closeOffered, so the
 * button seen and the area that reacts match as long as they get the same screen size. Between
 * calls nothing is kept except one shared white texture.
 */
#include "platform/ads/AdOverlay.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {

namespace {

// Built on the first call and kept for the whole run, because each panel stores a bare pointer to
// it. The tint supplies the colour.
const Texture& White() {
  static const Texture white = [] {
    Texture t("adoverlay_white", 1, 1);
    std::fill(t.rgba.begin(), t.rgba.end(), std::uint8_t(255));
    return t;
  }();
  return white;
}

DrawCommand Panel(const Rect& r, Color c, std::string name) {
  DrawCommand d;
  d.kind = DrawKind::Box;
  d.name = std::move(name);
  d.rect = r;
  d.tint = c;
  d.texture = &White();
  return d;
}

DrawCommand Text(const Rect& r, std::string text, float pixels, Color c, std::string name) {
  DrawCommand d;
  d.kind = DrawKind::Label;
  d.name = std::move(name);
  d.rect = r;
  d.text = std::move(text);
  d.fontPixels = pixels;
  d.textColor = c;
  d.fontStyle = FontStyle::Bold;
  d.alignment = TextAnchor::MiddleCenter;
  d.wordWrap = true;
  return d;
}

}  // namespace

// The side is 9% of the shorter screen side but at least 48 pixels, with a margin of 0.3 sides. A
// 1080 x 1920 screen gives side 97.2, x 953.64 and y 29.16.
Rect AdCloseButtonRect(ScreenSize screen) {
  float side = std::max(48.0f, float(std::min(screen.width, screen.height)) * 0.09f);
  return {float(screen.width) - side - side * 0.3f, side * 0.3f, side, side};
}

DrawList BuildAdOverlay(const AdOnScreen& ad, ScreenSize screen) {
  const float w = float(screen.width), h = float(screen.height);
  const float unit = std::min(w, h) / 20.0f;
  DrawList list;
  list.push_back(Panel({0, 0, w, h}, {0.06f, 0.08f, 0.12f, 1}, "adpage"));
  list.push_back(Panel({w * 0.1f, h * 0.2f, w * 0.8f, h * 0.6f}, {0.16f, 0.36f, 0.62f, 1}, "adcard"));
  list.push_back(Text({w * 0.1f, h * 0.24f, w * 0.8f, unit * 2.4f}, "TEST ADVERTISEMENT", unit * 1.6f,
                      Color::white(), "adtitle"));
  std::string kind = ad.kind == AdKind::Rewarded ? "Rewarded video" : "Interstitial";
  list.push_back(Text({w * 0.1f, h * 0.24f + unit * 2.6f, w * 0.8f, unit * 1.6f}, kind + "  " + ad.adUnitId,
                      unit * 0.8f, {0.85f, 0.90f, 1, 1}, "adkind"));
  std::string status;
  // The wait is rounded up: 4.2 seconds left reads 5, and 0 shows only when no time is left.
  if (ad.kind == AdKind::Rewarded)
    status = ad.rewardEarned ? "Reward earned" : "Reward in " + std::to_string(int(std::ceil(ad.secondsLeft))) + " s";
  else
    status = "Close the page to go back to the game";
  list.push_back(Text({w * 0.1f, h * 0.45f, w * 0.8f, unit * 3}, status, unit * 1.2f, {1, 0.86f, 0.3f, 1}, "adstatus"));
  if (ad.closeOffered) {
    Rect close = AdCloseButtonRect(screen);
    list.push_back(Panel(close, {0.85f, 0.2f, 0.18f, 1}, "adclose"));
    list.push_back(Text(close, "X", close.height * 0.6f, Color::white(), "adclose"));
  }
  return list;
}

bool HandleAdOverlayTouches(AdNetwork& network, const InputFrame& input, ScreenSize screen) {
  auto ad = network.adOnScreen();
  if (!ad || !ad->closeOffered) return false;
  Rect close = AdCloseButtonRect(screen);
  for (const Touch& t : input.touches) {
    // Touches count y from the bottom, the button from the top. On a 1920 high screen, y 1860
    // becomes 60.
    Vector2 topLeft{t.position.x, float(screen.height) - t.position.y};
    if (t.phase == TouchPhase::Began && close.Contains(topLeft)) return network.CloseShownAd();
  }
  return false;
}

}  // namespace engine
