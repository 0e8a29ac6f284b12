/*
 * Turns what the engine holds into JSON, one object to a line, and also hands out drawn rectangles
 * and texts as plain values. The writers fill an ordered Json, so keys appear in the order they
 * are assigned, and JsonLine makes the text. Rectangles take another path: WriteCommand adds them
 * as text made by FormatPixels.
 */
#include "app/Reports.h"

#include <cmath>
#include <cstdio>

#include "animals/AnimalMotion.h"
#include "app/JsonText.h"
#include "platform/animation/Animation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Statics.h"

namespace app {

namespace {

// Texture and ScreenTexture share a name, so the kind alone does not tell them apart in the
// output. The return after the switch serves values outside the listed cases.
std::string_view KindName(engine::DrawKind kind) {
  switch (kind) {
    case engine::DrawKind::Texture:
    case engine::DrawKind::ScreenTexture: return "texture";
    case engine::DrawKind::Button: return "button";
    case engine::DrawKind::Label: return "label";
    case engine::DrawKind::Box: return "box";
  }
  return "texture";
}

std::string_view OpName(engine::AudioOp op) {
  switch (op) {
    case engine::AudioOp::Play: return "play";
    case engine::AudioOp::PlayOneShot: return "oneshot";
    case engine::AudioOp::Stop: return "stop";
    case engine::AudioOp::Pause: return "pause";
    case engine::AudioOp::SetParams: return "params";
    case engine::AudioOp::Release: return "release";
  }
  return "play";
}

void WriteCommand(const engine::DrawCommand& cmd, std::ostream& out) {
  Json j;
  j["kind"] = KindName(cmd.kind);
  j["name"] = cmd.name;
  j["text"] = cmd.text;
  // The rectangle goes in by hand: two decimals are part of the format, which JSON numbers lose.
  std::string line = JsonLine(j);
  // Drops the closing brace so that rect can follow as one more member; the text added next closes
  // the object again.
  line.pop_back();
  line += ",\"rect\":[" + FormatPixels(cmd.rect.x) + "," + FormatPixels(cmd.rect.y) + "," +
          FormatPixels(cmd.rect.width) + "," + FormatPixels(cmd.rect.height) + "]}";
  out << line << '\n';
}

// A coordinate that is not finite becomes null, so the array keeps its three places.
Json Vector(engine::Vector3 v) { return Json::array({JsonFloat(v.x), JsonFloat(v.y), JsonFloat(v.z)}); }

}  // namespace

std::string FormatPixels(float value) {
  // JSON has no NaN or infinity, and WriteCommand puts this text into its line as it stands.
  if (!std::isfinite(value)) return "null";
  // No "-0.00" for a figure that rounds to zero.
  if (std::fabs(value) < 0.005f) value = 0;
  // The largest float has 39 digits before the point; with sign, point, two decimals and
  // terminator that makes 44 bytes.
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.2f", double(value));
  return buf;
}

void WriteTexts(const engine::Engine& engine, std::ostream& out) {
  for (const auto& cmd : engine.screenDrawList()) WriteCommand(cmd, out);
  for (const auto& cmd : engine.guiDrawList()) WriteCommand(cmd, out);
}

// Walks the lists in the order WriteTexts prints them, so the second rectangle returned belongs to
// the second printed line of that name.
std::vector<engine::Rect> DrawnRects(const engine::Engine& engine, std::string_view name) {
  std::vector<engine::Rect> rects;
  for (const auto* list : {&engine.screenDrawList(), &engine.guiDrawList()})
    for (const auto& cmd : *list)
      if (cmd.name == name) rects.push_back(cmd.rect);
  return rects;
}

// Reads the GUI list alone, unlike DrawnRects, and keeps repeats: a caption drawn twice is
// returned twice.
std::vector<std::string> DrawnTexts(const engine::Engine& engine) {
  std::vector<std::string> texts;
  for (const auto& cmd : engine.guiDrawList())
    if (!cmd.text.empty() && (cmd.kind == engine::DrawKind::Button || cmd.kind == engine::DrawKind::Label ||
                              cmd.kind == engine::DrawKind::Box))
      texts.push_back(cmd.text);
  return texts;
}

void WriteState(const engine::Engine& engine, std::ostream& out) {
  Json j;
  j["scene"] = engine.activeSceneName();
  j["index"] = engine.activeSceneIndex();
  j["frame"] = engine.frameCount();
  j["time"] = engine.time();
  j["timeScale"] = JsonFloat(engine.timeScale());
  // Assigning to a key already present would overwrite it; names of the form "Class.field" stay
  // clear of the fixed keys above.
  for (const auto& entry : engine::Statics::all()) j[entry.name] = JsonStatic(entry.get());
  out << JsonLine(j) << '\n';
}

std::string ObjectClip(const engine::GameObject& obj) {
  const auto* animation = obj.GetComponent<engine::Animation>();
  return animation ? std::string(animals::CurrentClip(*animation)) : std::string();
}

void WriteObjects(const engine::Engine& engine, std::ostream& out) {
  for (const auto& obj : engine.objects()) {
    if (obj->destroyed() || !obj->activeInHierarchy()) continue;
    Json j;
    j["name"] = obj->name();
    j["tag"] = obj->tag();
    j["layer"] = obj->layer();
    j["position"] = Vector(obj->transform().position());
    // The key is left out for an object without an Animation, which sets it apart from an animated
    // one whose clip name is empty.
    if (obj->GetComponent<engine::Animation>()) j["clip"] = ObjectClip(*obj);
    out << JsonLine(j) << '\n';
  }
}

void WriteBusy(engine::Engine& engine, std::ostream& out) {
  const engine::BusyIndicator& busy = engine.busy();
  Json j;
  j["busy"] = {{"active", busy.active()},
               {"style", busy.style() == engine::BusyStyle::Large ? "large" : "small"},
               {"starts", busy.starts()}};
  out << JsonLine(j) << '\n';
}

void WriteSounds(engine::Engine& engine, std::ostream& out) {
  for (const auto& c : engine.audio().history()) {
    Json j;
    j["op"] = OpName(c.op);
    // A request without a clip keeps the key with null, so each line has the same five keys.
    j["clip"] = c.clip ? Json(c.clip->name) : Json(nullptr);
    j["volume"] = JsonFloat(c.volume);
    j["pitch"] = JsonFloat(c.pitch);
    j["loop"] = c.loop;
    out << JsonLine(j) << '\n';
  }
}

}  // namespace app
