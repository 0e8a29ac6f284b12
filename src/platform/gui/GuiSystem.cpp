/*
 * Turns touches into pointer calls on screen elements and into OnGUI passes, and builds the list
 * that draws those elements. The component hooks maintain screenTextures_, which both PointerStage
 * and BuildScreenDrawList walk, so what can be touched and what is drawn come from one list.
 * GuiStage rebuilds the element list and then runs the passes, which record into gui_.
 * hoveredElement_ carries the touched object from one PointerStage to the next.
 */
#include "platform/gui/GuiSystem.h"

#include <algorithm>

#include "platform/gui/ScreenTexture.h"

namespace engine {

GuiSystem& GuiSystem::current() { return Running<GuiSystem>(); }

void GuiSystem::ComponentAdded(Component& c) {
  if (auto* st = dynamic_cast<ScreenTexture*>(&c)) screenTextures_.push_back(st);
}

void GuiSystem::ComponentRemoved(Component& c) {
  screenTextures_.erase(std::remove(screenTextures_.begin(), screenTextures_.end(), &c), screenTextures_.end());
}

void GuiSystem::GuiStage(FrameLoop& loop) {
  BuildScreenDrawList(loop.screenSize());
  RunPasses(loop);
}

void GuiSystem::SceneCleared(FrameLoop&) {
  gui_.ResetHot();
  hoveredElement_ = 0;
}

// Picks the element under the first touch, then sends exit, enter and down in that order. The
// hovered object is remembered by id and looked up again, because it may have been destroyed since
// the last frame.
void GuiSystem::PointerStage(FrameLoop& loop) {
  // Touch screens have no hover: an element is under the pointer only while a finger is down.
  const Touch* touch = loop.input().touches.empty() ? nullptr : &loop.input().touches.front();
  ScreenSize screen = loop.screenSize();
  GameObject* hit = nullptr;
  if (touch && touch->phase != TouchPhase::Ended && touch->phase != TouchPhase::Canceled) {
    float bestZ = -1e30f;
    for (ScreenTexture* st : screenTextures_) {
      if (!st->isActiveAndEnabled() || !st->texture) continue;
      float z = st->transform().position().z;
      // On equal depth the later entry wins, matching the stable sort that puts it last in the
      // draw list.
      if (st->HitTest(touch->position, screen) && z >= bestZ) {
        bestZ = z;
        hit = &st->gameObject();
      }
    }
  }
  std::uint64_t hitId = hit ? hit->id() : 0;
  auto send = [](GameObject& obj, void (Component::*hook)()) {
    // Indexes and rereads the size, since a hook may add components and invalidate an iterator.
    for (std::size_t i = 0; i < obj.components().size(); ++i) {
      Component* c = obj.components()[i].get();
      if (c->isActiveAndEnabled()) (c->*hook)();
    }
  };
  if (hitId != hoveredElement_) {
    if (GameObject* old = loop.FindById(hoveredElement_)) send(*old, &Component::OnPointerExit);
    hoveredElement_ = hitId;
    if (hit) send(*hit, &Component::OnPointerEnter);
  }
  if (hit && touch->phase == TouchPhase::Began) send(*hit, &Component::OnPointerDown);
}

void GuiSystem::BuildScreenDrawList(ScreenSize screen) {
  screenDrawList_.clear();
  std::vector<std::pair<float, ScreenTexture*>>& elements = screenOrder_;
  elements.clear();
  for (ScreenTexture* st : screenTextures_)
    if (st->isActiveAndEnabled() && st->texture) elements.emplace_back(st->transform().position().z, st);
  // Stable like std::stable_sort, without its scratch buffer: a screen has few elements.
  for (std::size_t i = 1; i < elements.size(); ++i)
    for (std::size_t j = i; j > 0 && elements[j].first < elements[j - 1].first; --j) std::swap(elements[j], elements[j - 1]);
  for (auto& [z, st] : elements) {
    Rect r = st->ScreenRect(screen);
    DrawCommand cmd;
    cmd.kind = DrawKind::ScreenTexture;
    cmd.name = st->texture->name;
    // Flips to a top-left origin: on a screen 600 pixels high, y 100 with height 50 becomes 600 -
    // 100 - 50 = 450.
    cmd.rect = Rect{r.x, float(screen.height) - r.y - r.height, r.width, r.height};
    cmd.tint = st->color;
    cmd.texture = st->texture;
    screenDrawList_.push_back(std::move(cmd));
  }
}

void GuiSystem::RunPasses(FrameLoop& loop) {
  ScreenSize screen = loop.screenSize();
  auto guiPointer = [&](const Touch& t) { return Vector2{t.position.x, float(screen.height) - t.position.y}; };
  Vector2 pointer{-1, -1};
  if (!loop.input().touches.empty()) pointer = guiPointer(loop.input().touches.front());

  auto pass = [&](EventType type, Vector2 at) {
    gui_.BeginPass(type, at);
    CallStarted(loop, &Component::OnGUI);
    gui_.EndPass();
  };

  gui_.BeginFrame();
  pass(EventType::Layout, pointer);
  if (!loop.input().touches.empty()) {
    const Touch& t = loop.input().touches.front();
    if (t.phase == TouchPhase::Began) pass(EventType::MouseDown, guiPointer(t));
    if (t.phase == TouchPhase::Ended) pass(EventType::MouseUp, guiPointer(t));
    // A canceled touch lets go of the pressed button without releasing it over anything.
    if (t.phase == TouchPhase::Canceled) pass(EventType::MouseUp, Vector2{-1, -1});
  }
  // Repaint comes last so that changes made by a handler in the mouse pass show in this frame.
  pass(EventType::Repaint, pointer);
}

}  // namespace engine
