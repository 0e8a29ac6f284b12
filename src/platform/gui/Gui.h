// The immediate-mode GUI. Each frame runs several OnGUI passes: a layout pass, one per pointer
// event, and a repaint pass that records the draw list. Everything is in virtual units that
// GUI::matrix maps to pixels (origin top-left).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/render/DrawList.h"
#include "platform/gui/GuiStyle.h"
#include "platform/core/Math.h"

namespace engine {

enum class EventType { Layout, MouseDown, MouseUp, Repaint };

// A 2D scale and offset: pixel = virtual * scale + offset.
struct GuiMatrix {
  Vector2 scale{1, 1};
  Vector2 offset{0, 0};
  static GuiMatrix Scale(Vector3 s) { return GuiMatrix{{s.x, s.y}, {0, 0}}; }
  static GuiMatrix identity() { return {}; }
  Vector2 Apply(Vector2 p) const { return {p.x * scale.x + offset.x, p.y * scale.y + offset.y}; }
  Rect Apply(const Rect& r) const {
    Vector2 o = Apply(Vector2{r.x, r.y});
    return {o.x, o.y, r.width * scale.x, r.height * scale.y};
  }
  bool operator==(const GuiMatrix&) const = default;
};

class GuiContext {
 public:
  // One pass: `pointer` is the pointer in screen pixels, origin top-left.
  void BeginPass(EventType type, Vector2 pointer);
  void EndPass();
  void BeginFrame();  // clears the draw list before the passes of a frame

  EventType eventType() const { return type_; }
  bool eventUsed() const { return used_; }
  void UseEvent() { used_ = true; }
  Vector2 pointer() const { return pointer_; }
  const DrawList& drawList() const { return drawList_; }

  GuiMatrix matrix;
  Color color = Color::white();
  bool enabled = true;

  // Controls.
  bool Button(const Rect& r, std::string_view text, const GuiStyle* style, const Texture* image = nullptr);
  void Label(const Rect& r, std::string_view text, const GuiStyle* style);
  void Box(const Rect& r, std::string_view text, const GuiStyle* style);
  void DrawTexture(const Rect& r, const Texture* texture, float alpha = 1.0f);
  void ResetHot() { hotControl_ = 0; }
  int hotControl() const { return hotControl_; }

  static const GuiStyle& DefaultLabelStyle();
  static const GuiStyle& DefaultBoxStyle();
  static const GuiStyle& DefaultButtonStyle();

 private:
  void Record(DrawKind kind, const Rect& r, std::string_view text, const GuiStyle* style, const Texture* texture,
              std::string_view name);

  EventType type_ = EventType::Layout;
  bool used_ = false;
  Vector2 pointer_;
  int nextControl_ = 0;
  int hotControl_ = 0;
  const GuiStyle* hotStyle_ = nullptr;  // the style of the button the press began on
  DrawList drawList_;
  std::vector<std::string> spareStrings_;  // the last frame's command strings, reused
};

// Facade for components: GUI::Button(rect, style), GUI::matrix(), GUI::setColor(...).
class GUI {
 public:
  static bool Button(const Rect& r, const GuiStyle* style);
  static bool Button(const Rect& r, std::string_view text, const GuiStyle* style = nullptr);
  static bool Button(const Rect& r, const Texture* image, const GuiStyle* style = nullptr);
  static void Label(const Rect& r, std::string_view text, const GuiStyle* style = nullptr);
  static void Box(const Rect& r, std::string_view text = {}, const GuiStyle* style = nullptr);
  static void DrawTexture(const Rect& r, const Texture* texture);
  static GuiMatrix matrix();
  static void setMatrix(const GuiMatrix& m);
  static Color color();
  static void setColor(const Color& c);
  static bool enabled();
  static void setEnabled(bool on);
  static EventType eventType();
};

}  // namespace engine
