/*
 * Checks the full-screen ad from both ends: the draw commands that BuildAdOverlay makes from an
 * ad's state, and the touch that HandleAdOverlayTouches turns into closing an ad which was loaded,
 * waited for and shown through the network.
 */
#include "platform/ads/AdOverlay.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/HeadlessEngine.h"

namespace {

using namespace engine;

// Compares the whole text, so "X" matches only a command that draws exactly that and not a longer
// text containing the letter.
bool Shows(const DrawList& list, const std::string& text) {
  return std::any_of(list.begin(), list.end(), [&](const DrawCommand& c) { return c.text == text; });
}

TEST(AdOverlay, APageCoversTheScreenAndOffersCloseOnlyWhenAllowed) {
  ScreenSize screen{1024, 768};
  AdOnScreen rewarded{AdKind::Rewarded, "unit-r", 4.2f, false, false};
  DrawList page = BuildAdOverlay(rewarded, screen);
  ASSERT_FALSE(page.empty());
  EXPECT_EQ(page.front().rect, (Rect{0, 0, 1024, 768}));
  EXPECT_TRUE(Shows(page, "TEST ADVERTISEMENT"));
  // The countdown rounds up: 4.2 s left reads as 5.
  EXPECT_TRUE(Shows(page, "Reward in 5 s"));
  EXPECT_FALSE(Shows(page, "X")) << "no way out before the pay-out";

  AdOnScreen paid{AdKind::Rewarded, "unit-r", 0, true, true};
  EXPECT_TRUE(Shows(BuildAdOverlay(paid, screen), "Reward earned"));
  EXPECT_TRUE(Shows(BuildAdOverlay(paid, screen), "X"));
}

TEST(AdOverlay, ATouchOnTheCloseButtonClosesTheShownAd) {
  testsupport::HeadlessEngine eng;
  AdNetwork& net = AdNetwork::current();
  auto ad = net.CreateInterstitial("unit-i");
  ad->LoadAd({});
  // The cast drops any part of a frame, so two spare frames make sure the load time has passed.
  eng.Frames(int(net.settings().loadSeconds * 60) + 2);
  ASSERT_TRUE(ad->Show());
  ASSERT_TRUE(net.adOnScreen());

  ScreenSize screen{1024, 768};
  Rect close = AdCloseButtonRect(screen);
  auto touchAt = [&](float x, float yTop, TouchPhase phase) {
    InputFrame in;
    Touch t;
    // Touches count y from the bottom and the overlay's rectangles from the top: 10 below the top
    // edge becomes 758.
    t.position = {x, float(screen.height) - yTop};
    t.phase = phase;
    in.touches.push_back(t);
    return in;
  };
  EXPECT_FALSE(HandleAdOverlayTouches(net, touchAt(10, 10, TouchPhase::Began), screen)) << "outside the button";
  EXPECT_FALSE(HandleAdOverlayTouches(net, touchAt(close.x + 5, close.y + 5, TouchPhase::Moved), screen));
  EXPECT_TRUE(net.adOnScreen());
  EXPECT_TRUE(HandleAdOverlayTouches(net, touchAt(close.x + 5, close.y + 5, TouchPhase::Began), screen));
  EXPECT_FALSE(net.adOnScreen());
}

}  // namespace
