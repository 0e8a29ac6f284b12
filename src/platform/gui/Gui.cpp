/*
 * Runs an immediate-mode GUI: the same drawing calls are repeated in each pass, and the pass's
 * event type decides whether they react to the pointer or add draw commands. BeginFrame empties
 * the command list, and each pass is bracketed by BeginPass and EndPass. The pressed button is
 * remembered between passes by its number and style, so a press and its release can be matched.
 * The GUI functions forward to the current system's context.
 */
#include "platform/gui/Gui.h"

#include "platform/gui/GuiSystem.h"

namespace engine {

void GuiContext::BeginFrame() {
  // The last frame's strings keep their buffers for this frame's commands, so a steady screen
  // with long labels allocates nothing.
  for (DrawCommand& c : drawList_) {
    spareStrings_.push_back(std::move(c.name));
    spareStrings_.push_back(std::move(c.text));
  }
  drawList_.clear();
}

// Drawing state and numbering restart, so nothing set in one pass leaks into the next. hotControl_
// is left alone because a press must survive until its release.
void GuiContext::BeginPass(EventType type, Vector2 pointer) {
  type_ = type;
  pointer_ = pointer;
  used_ = false;
  nextControl_ = 0;
  matrix = GuiMatrix::identity();
  color = Color::white();
  enabled = true;
}

void GuiContext::EndPass() {
  // A press released outside every button clears the pressed control.
  if (type_ == EventType::MouseUp) hotControl_ = 0;
}

// Applies the matrix and colour as they stand now, so later changes affect only later commands. A
// font size of 20 under a y scale of 1.5 becomes 30 pixels.
void GuiContext::Record(DrawKind kind, const Rect& r, std::string_view text, const GuiStyle* style,
                        const Texture* texture, std::string_view name) {
  auto reused = [this](std::string_view value) {
    std::string out;
    if (!spareStrings_.empty()) {
      out = std::move(spareStrings_.back());
      spareStrings_.pop_back();
    }
    out.assign(value);
    return out;
  };
  DrawCommand cmd;
  cmd.kind = kind;
  cmd.name = reused(name);
  cmd.text = reused(text);
  cmd.rect = matrix.Apply(r);
  cmd.tint = color;
  cmd.texture = texture;
  if (style) {
    cmd.fontPixels = float(style->fontSize) * matrix.scale.y;
    cmd.alignment = style->alignment;
    cmd.fontStyle = style->fontStyle;
    cmd.wordWrap = style->wordWrap;
  }
  drawList_.push_back(std::move(cmd));
}

bool GuiContext::Button(const Rect& r, std::string_view text, const GuiStyle* style, const Texture* image) {
  const GuiStyle& s = style ? *style : DefaultButtonStyle();
  // Counted even when disabled or in a repaint, so a button keeps its number as long as the same
  // buttons are drawn before it.
  int id = ++nextControl_;
  Rect pixels = matrix.Apply(r);
  bool inside = pixels.Contains(pointer_);
  bool clicked = false;
  if (enabled && !used_) {
    if (type_ == EventType::MouseDown && inside) {
      hotControl_ = id;
      // The style is compared by address, so it must stay in place from press to release for the
      // click to count.
      hotStyle_ = &s;
      used_ = true;
    } else if (type_ == EventType::MouseUp && hotControl_ == id) {
      // The release is consumed even outside the rectangle, but only one inside it can click.
      hotControl_ = 0;
      used_ = true;
      // Controls are counted in drawing order: when the screen changed under the press, another
      // button may now hold its number, and that one was never pressed.
      clicked = inside && hotStyle_ == &s;
    }
  }
  if (type_ == EventType::Repaint) {
    bool pressed = hotControl_ == id && hotStyle_ == &s && inside;
    const GuiStyleState& state = pressed && s.active.background ? s.active : s.normal;
    const Texture* bg = state.background;
    Record(DrawKind::Button, r, text, &s, bg, s.name);
    // Set before the image is recorded, while the button's command is still the last in the list.
    drawList_.back().textColor = state.textColor;
    if (image) Record(DrawKind::Texture, r, {}, nullptr, image, image->name);
  }
  return clicked;
}

void GuiContext::Label(const Rect& r, std::string_view text, const GuiStyle* style) {
  if (type_ != EventType::Repaint) return;
  const GuiStyle& s = style ? *style : DefaultLabelStyle();
  Record(DrawKind::Label, r, text, &s, s.normal.background, s.name);
  drawList_.back().textColor = s.normal.textColor;
}

void GuiContext::Box(const Rect& r, std::string_view text, const GuiStyle* style) {
  if (type_ != EventType::Repaint) return;
  const GuiStyle& s = style ? *style : DefaultBoxStyle();
  Record(DrawKind::Box, r, text, &s, s.normal.background, s.name);
  drawList_.back().textColor = s.normal.textColor;
}

void GuiContext::DrawTexture(const Rect& r, const Texture* texture, float alpha) {
  if (type_ != EventType::Repaint || !texture) return;
  Record(DrawKind::Texture, r, {}, nullptr, texture, texture->name);
  // Record has already put the current colour in the tint, so alpha 0.5 at colour alpha 0.8 gives
  // 0.4.
  drawList_.back().tint.a *= alpha;
}

const GuiStyle& GuiContext::DefaultLabelStyle() {
  static const GuiStyle s = [] {
    GuiStyle g;
    g.name = "label";
    g.alignment = TextAnchor::UpperLeft;
    g.wordWrap = true;
    return g;
  }();
  return s;
}

const GuiStyle& GuiContext::DefaultBoxStyle() {
  static const GuiStyle s = [] {
    GuiStyle g;
    g.name = "box";
    g.alignment = TextAnchor::UpperCenter;
    return g;
  }();
  return s;
}

// One static object, so its address is the same in every pass, as the hotStyle_ comparison in
// Button needs.
const GuiStyle& GuiContext::DefaultButtonStyle() {
  static const GuiStyle s = [] {
    GuiStyle g;
    g.name = "button";
    return g;
  }();
  return s;
}

// ---------------------------------------------------------------- facade

namespace {
GuiContext& ctx() { return GuiSystem::current().context(); }
}  // namespace

bool GUI::Button(const Rect& r, const GuiStyle* style) { return ctx().Button(r, {}, style); }
bool GUI::Button(const Rect& r, std::string_view text, const GuiStyle* style) { return ctx().Button(r, text, style); }
bool GUI::Button(const Rect& r, const Texture* image, const GuiStyle* style) { return ctx().Button(r, {}, style, image); }
void GUI::Label(const Rect& r, std::string_view text, const GuiStyle* style) { ctx().Label(r, text, style); }
void GUI::Box(const Rect& r, std::string_view text, const GuiStyle* style) { ctx().Box(r, text, style); }
void GUI::DrawTexture(const Rect& r, const Texture* texture) { ctx().DrawTexture(r, texture); }
GuiMatrix GUI::matrix() { return ctx().matrix; }
// Applies to controls drawn after this call; the next BeginPass resets it to identity.
void GUI::setMatrix(const GuiMatrix& m) { ctx().matrix = m; }
Color GUI::color() { return ctx().color; }
void GUI::setColor(const Color& c) { ctx().color = c; }
bool GUI::enabled() { return ctx().enabled; }
void GUI::setEnabled(bool on) { ctx().enabled = on; }
EventType GUI::eventType() { return ctx().eventType(); }

}  // namespace engine
