/*
 * Checks how textures placed on the screen are laid out and drawn, and how a touch becomes
 * PointerEnter, PointerDown and PointerExit on the topmost one under it. Element builds a
 * ScreenTexture with a Recorder beside it; the Recorder writes to the shared journal, and
 * PointerEvents picks one element's pointer entries out of that. Tests clear the journal between
 * steps, so each comparison sees just the events since the last clear. Touches and element
 * rectangles count from the bottom left, the draw list from the top left.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/gui/ScreenTexture.h"
#include "support/HeadlessEngine.h"
#include "support/Recorder.h"
#include "support/Scripted.h"

namespace engine {
namespace {

using testsupport::Journal;
using testsupport::Only;
using testsupport::Recorder;
using testsupport::Scripted;

class PointerEventTest : public ::testing::Test {
 protected:
  // Declared before h and so destroyed after it: the recorders can still write here while the
  // engine goes down.
  Journal journal;
  testsupport::HeadlessEngine h;
  Texture picture{"picture", 2, 2};
  Texture cover{"cover", 2, 2};

  // An element in viewport fractions (origin bottom-left) at depth z.
  ScreenTexture& Element(const std::string& name, Vector2 at, Vector2 size, float z, const Texture* texture) {
    GameObject& obj = GameObject::Create(name);
    // Position is the element's bottom-left corner, not its centre, and the scale below is its
    // size, both as fractions of the screen; z decides what lies on top.
    obj.transform().setPosition({at.x, at.y, z});
    obj.transform().setLocalScale({size.x, size.y, 1});
    auto& element = obj.AddComponent<ScreenTexture>();
    element.texture = texture;
    obj.AddComponent<Recorder>(journal, name);
    return element;
  }
  Journal PointerEvents(const std::string& name) {
    Journal out;
    for (const auto& e : Only(journal, name + ":"))
      if (e.find("Pointer") != std::string::npos) out.push_back(e);
    return out;
  }
};

TEST_F(PointerEventTest, ElementsArePlacedInViewportFractionsPlusPixels) {
  ScreenTexture* e = nullptr;
  h.Scene([&] { e = &Element("button", {0.25f, 0.5f}, {0.5f, 0.25f}, 1, &picture); });
  // The inset is added in pixels to the fractions: x 256 - 6 = 250, y 384 + 4 = 388, width 512 +
  // 12 = 524, height 192 - 8 = 184. The right and top edges, 774 and 572, are already outside.
  e->pixelInset = Rect(-6, 4, 12, -8);
  EXPECT_EQ(e->ScreenRect({1024, 768}), Rect(250, 388, 524, 184));
  EXPECT_TRUE(e->HitTest({250, 388}, {1024, 768}));
  EXPECT_FALSE(e->HitTest({774, 400}, {1024, 768}));
  EXPECT_FALSE(e->HitTest({300, 572}, {1024, 768}));

  // The screen draw list is in pixels from the top left.
  h.Frame();
  ASSERT_EQ(h->screenDrawList().size(), 1u);
  // The flip measures the element's upper edge from the top of the screen: 768 - 388 - 184 = 196.
  EXPECT_EQ(h->screenDrawList()[0].rect, Rect(250, 768 - 388 - 184, 524, 184));
  EXPECT_EQ(h->screenDrawList()[0].name, "picture");
}

TEST_F(PointerEventTest, EnterDownAndExitFollowTheFinger) {
  // Half of each side of a 1024 by 768 screen: the element covers x below 512 and y below 384.
  h.Scene([&] { Element("button", {0, 0}, {0.5f, 0.5f}, 1, &picture); });
  h.Frame();
  auto& touches = h.device().touches();

  touches.Down(0, {100, 100});
  h.Frame();
  EXPECT_EQ(PointerEvents("button"), (Journal{"button:PointerEnter", "button:PointerDown"}));
  journal.clear();

  touches.Move(0, {110, 120});
  h.Frame();
  EXPECT_TRUE(PointerEvents("button").empty());  // still inside, no second press

  touches.Move(0, {900, 700});
  h.Frame();
  EXPECT_EQ(PointerEvents("button"), (Journal{"button:PointerExit"}));
  journal.clear();

  touches.Move(0, {50, 50});  // sliding back on enters, but is no press
  h.Frame();
  EXPECT_EQ(PointerEvents("button"), (Journal{"button:PointerEnter"}));
  journal.clear();

  // Lifting the finger inside the element also ends in an exit, as no pointer is over it any more.
  touches.Up(0, {50, 50});
  h.Frame();
  EXPECT_EQ(PointerEvents("button"), (Journal{"button:PointerExit"}));
}

TEST_F(PointerEventTest, TheTopmostShownElementTakesThePointer) {
  ScreenTexture* top = nullptr;
  h.Scene([&] {
    Element("low", {0, 0}, {1, 1}, 1, &picture);
    top = &Element("high", {0, 0}, {1, 1}, 5, &cover);
    Element("bare", {0, 0}, {1, 1}, 9, nullptr);  // nothing shown, nothing hit
  });
  h.Frame();
  ASSERT_EQ(h->screenDrawList().size(), 2u);
  EXPECT_EQ(h->screenDrawList()[0].name, "picture");  // drawn back to front
  EXPECT_EQ(h->screenDrawList()[1].name, "cover");

  // One tap goes to one element: the one behind gets no enter, not even though the point lies
  // inside it.
  h.Tap(10, 10);
  EXPECT_EQ(PointerEvents("high"), (Journal{"high:PointerEnter", "high:PointerDown", "high:PointerExit"}));
  EXPECT_TRUE(PointerEvents("low").empty());
  EXPECT_TRUE(PointerEvents("bare").empty());

  journal.clear();
  // A disabled element no longer takes the pointer, so the same tap now reaches the one behind it.
  top->setEnabled(false);
  h.Tap(10, 10);
  EXPECT_TRUE(PointerEvents("high").empty());
  EXPECT_EQ(PointerEvents("low"), (Journal{"low:PointerEnter", "low:PointerDown", "low:PointerExit"}));
}

TEST_F(PointerEventTest, APressIsSeenByTheUpdateOfTheSameFrame) {
  // A loading picture shown on a press has to be on screen before the scene load at the end of
  // that frame, so the press must reach the components before their Update.
  std::vector<bool> seenInUpdate;
  bool pressed = false;
  h.Scene([&] {
    ScreenTexture& e = Element("button", {0, 0}, {1, 1}, 1, &picture);
    e.gameObject().AddComponent<Scripted>().pointerDown = [&](Scripted&) { pressed = true; };
    auto& overlay = Element("overlay", {0, 0}, {0.1f, 0.1f}, 10, &cover);
    overlay.setEnabled(false);
    // A pointer to the overlay is copied into the lambda, as the name `overlay` is local to the
    // scene function while this update runs in later frames.
    GameObject::Create("watcher").AddComponent<Scripted>().update = [&, o = &overlay](Scripted&) {
      seenInUpdate.push_back(pressed);
      if (pressed) o->setEnabled(true);
    };
  });
  h.Frame();
  h.device().touches().Down(0, {500, 500});
  h.Frame();
  // The first frame had no touch. In the second the press was already noted when update ran, and
  // the overlay switched on there is drawn in that same frame, last because of its depth of 10.
  EXPECT_EQ(seenInUpdate, (std::vector<bool>{false, true}));
  ASSERT_EQ(h->screenDrawList().size(), 2u);
  EXPECT_EQ(h->screenDrawList()[1].name, "cover");
}

}  // namespace
}  // namespace engine
