#include "app/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <ostream>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include "animals/AnimalMotion.h"
#include "animals/Hit_Body.h"
#include "animals/Hit_Head.h"
#include "app/JsonText.h"
#include "app/QuarryPath.h"
#include "app/Reports.h"
#include "app/SeededMonkey.h"
#include "platform/core/Log.h"
#include "platform/core/Statics.h"
#include "platform/core/Time.h"
#include "level/AS_Bullet.h"
#include "level/ViewTurn.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"

namespace app {

using engine::GameObject;
using engine::Vector3;

namespace {

constexpr int kSecond = 60;  // frames
// The hunt's left half turns the view; the bot's strokes start in its middle.
constexpr float kLookX = 256, kLookY = 384;
constexpr float kDeg = 57.29578f;
constexpr float kCloseIn = 25;  // metres
// Of the error left, the share one frame's touch turns off: short of all of it, as the turn a
// pixel makes can change from frame to frame (a window's frame time, the scope going up).
constexpr float kTrackGain = 0.8f;
constexpr float kMostTouch = 150;
// How far the next frame's time (and so a touch's turn) may stray from the last one's.
constexpr float kFrameDoubt = 0.3f;  // pixels one frame's touch asks at most

float StaticFloat(std::string_view name) {
  const engine::StaticEntry* e = engine::Statics::Find(name);
  if (!e) return 0;
  const engine::StaticValue v = e->get();
  if (const float* f = std::get_if<float>(&v)) return *f;
  if (const int* i = std::get_if<int>(&v)) return float(*i);
  return 0;
}

int StaticInt(std::string_view name) {
  const engine::StaticEntry* e = engine::Statics::Find(name);
  if (!e) return 0;
  const engine::StaticValue v = e->get();
  if (const int* i = std::get_if<int>(&v)) return *i;
  if (const bool* b = std::get_if<bool>(&v)) return *b ? 1 : 0;
  return 0;
}

// Kills towards the level's target: stags count by their head and body shots, the rest as plain
// kills.
int KillsCounted() {
  return std::max(StaticInt("DragonCounter.killedanimals"),
                  StaticInt("DragonCounter.headshoots") + StaticInt("DragonCounter.bodyshoots"));
}

// The number in a label such as " $4000" or "12385"; -1 when it has none.
int NumberIn(std::string_view text) {
  int n = -1;
  for (char c : text)
    if (c >= '0' && c <= '9') n = (n < 0 ? 0 : n * 10) + (c - '0');
  return n;
}

// The view's heading and pitch in degrees.
struct Heading {
  float yaw = 0, pitch = 0;
};

Heading HeadingOf(Vector3 forward) {
  return {std::atan2(forward.x, forward.z) * kDeg,
          std::atan2(forward.y, std::sqrt(forward.x * forward.x + forward.z * forward.z)) * kDeg};
}

std::string Lower(std::string s) {
  for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

float WrapDegrees(float d) {
  d = std::fmod(d + 180.0f, 360.0f);
  if (d < 0) d += 360.0f;
  return d - 180.0f;
}

// An animal as the bot sees it: the top object on the animals' layer and the receivers under it.
struct Quarry {
  GameObject* root = nullptr;
  Vector3 aimPoint;       // the middle of its body collider
  float radius = 0.3f;    // about half the body's smallest side
  bool struck = false;    // a receiver of it has been hit
};

// Birds: they climb and dive, and they never come for the hunter.
bool Flies(const Quarry& q) {
  const std::string kind = Lower(q.root->name());
  return kind.find("eagle") != std::string::npos || kind.find("duck") != std::string::npos;
}

GameObject* AnimalRoot(GameObject& obj) {
  GameObject* root = &obj;
  while (engine::Transform* p = root->transform().parent()) {
    if (p->gameObject().layer() != animals::kAnimalLayer) break;
    root = &p->gameObject();
  }
  return root;
}

std::vector<Quarry> VisibleQuarry(const engine::Engine& engine) {
  std::vector<Quarry> found;
  for (const auto& obj : engine.objects()) {
    if (obj->destroyed() || !obj->activeInHierarchy() || obj->layer() != animals::kAnimalLayer) continue;
    auto* body = obj->GetComponent<Hit_Body>();
    auto* head = obj->GetComponent<Hit_Head>();
    if (!body && !head) continue;
    GameObject* root = AnimalRoot(*obj);
    auto it = std::find_if(found.begin(), found.end(), [&](const Quarry& q) { return q.root == root; });
    if (it == found.end()) {
      found.push_back({root, root->transform().position(), 0.3f, false});
      it = std::prev(found.end());
    }
    it->struck = it->struck || (body && body->bodyshoot) || (head && head->headshoot);
    // The body (on the root) is the bigger mark; a head only stands in until the body is seen.
    if (body && obj.get() == root)
      if (auto* c = obj->GetComponent<engine::Collider>()) {
        const engine::Bounds b = c->bounds();
        it->aimPoint = b.center;
        it->radius = std::max(0.1f, std::min({b.extents.x, b.extents.y, b.extents.z}));
      }
  }
  return found;
}

// A bullet in flight that was not among `before`: the one this shot fired (an earlier one
// may still be flying). Told by id: a pooled bullet comes back as the same object with a new id.
GameObject* NewBullet(const engine::Engine& engine, const std::vector<std::uint64_t>& before) {
  for (const auto& obj : engine.objects())
    if (!obj->destroyed() && obj->CompareTag("Bullet") && std::find(before.begin(), before.end(), obj->id()) == before.end())
      return obj.get();
  return nullptr;
}

// Whether a bullet from `eye` towards `root`'s mark meets the animal first, not a crest of
// land, a tree or the grass in front of it.
bool ClearShot(Vector3 eye, Vector3 mark, const GameObject* root) {
  const Vector3 to = mark - eye;
  const float length = to.magnitude();
  if (length < 1e-3f) return true;
  const engine::RaycastHit* first = nullptr;
  const auto hits = engine::Physics::RaycastAll(eye, to / length, length + 1, AS_Bullet::kRayMask);
  for (const engine::RaycastHit& hit : hits) {
    if (!hit.collider || hit.collider->isTrigger()) continue;
    const GameObject& struck = hit.collider->gameObject();
    if (struck.CompareTag("Player") || struck.CompareTag("Bullet")) continue;
    if (!first || hit.distance < first->distance) first = &hit;
  }
  return !first || AnimalRoot(first->collider->gameObject()) == root;
}

std::vector<std::uint64_t> BulletsInFlight(const engine::Engine& engine) {
  std::vector<std::uint64_t> found;
  for (const auto& obj : engine.objects())
    if (!obj->destroyed() && obj->CompareTag("Bullet")) found.push_back(obj->id());
  return found;
}

}  // namespace

// The finger on the look area and what the bot has learnt of the look. Each frame the drag
// turns the view by the finger's distance from the drag's reference, which then closes half
// of that distance; the turn shows `delay` frames after the touch is sent. A frame's drag
// counts for the view's look frame (the same at any frame rate), so the figures are per
// look second.
struct Autopilot::Aim {
  float yawRate = 0;  // degrees per pixel of drag per look second, measured each frame
  float pitchRate = 0;
  static float Frame() { return std::max(ViewTurn::LookFrameSeconds(), 1e-4f); }
  float YawPerPixel() const { return yawRate * Frame(); }
  float PitchPerPixel() const { return pitchRate * Frame(); }
  int delay = 1;
  bool down = false;
  float x = 0, y = 0;        // the finger
  float refX = 0, refY = 0;  // the drag's reference
  // The pixels each frame's touch asked whose turn has not shown yet, oldest first.
  std::deque<std::pair<float, float>> unseen;
  // Degrees a frame the view turns by itself (the scope's sway, a recoil easing off).
  float driftYaw = 0, driftPitch = 0;
  // How far one frame's time strays from the last one's, as a share: none headless, much in a
  // window drawn in software; a turn still to show is known only that well.
  float frameDoubt = 0;
  float lastFrame = 0;
  // The turn still to show, in degrees.
  float PendingYaw() const {
    float sum = 0;
    for (const auto& u : unseen) sum += u.first;
    return sum * YawPerPixel();
  }
  float PendingPitch() const {
    float sum = 0;
    for (const auto& u : unseen) sum += u.second;
    return sum * PitchPerPixel();
  }
};

Autopilot::Autopilot(engine::Engine& engine, std::ostream& out, std::uint32_t seed, int monkeyEvents)
    : engine_(engine),
      out_(out),
      sink_(std::make_unique<std::ostream>(nullptr)),
      runner_(std::make_unique<AutomationRunner>(engine, *sink_, "autoplay")),
      random_(seed),
      monkeyEvents_(monkeyEvents) {}

bool Autopilot::Monkey(int events) {
  SeededMonkey monkey(engine_, random_,
                      {[this](float x, float y) { return TapAt(x, y); },
                       [this](float fx, float fy, float dx, float dy) { return Drag(fx, fy, dx, dy); },
                       [this](int count) { return Frames(count); },
                       [this](const std::string& line) { return Send(line); },
                       [this] { return runner_->over(); }});
  const MonkeyTally t = monkey.Play(events);
  Step("monkey", t.lost.empty() ? "done" : "object not at a number", t.Json());
  return t.lost.empty();
}

Autopilot::~Autopilot() = default;

bool Autopilot::Send(const std::string& line) {
  if (refused_ || runner_->over()) return false;
  runner_->RunLine(line, ++line_);
  if (runner_->scriptError()) {
    refused_ = true;
    LOG_ERROR("AUTOPLAY: the runner refused '{}'", engine::Escaped(line));
    Step(line, "refused");
  }
  return !runner_->over();
}

bool Autopilot::Frames(int count) { return count <= 0 || Send("frames " + std::to_string(count)); }

bool Autopilot::TapAt(float x, float y) { return Send(fmt::format("tap {:.1f} {:.1f}", x, y)) && Frames(2); }

bool Autopilot::Drag(float fromX, float fromY, float dx, float dy) {
  // A finger moves some 30 pixels a frame, as a thumb sweeping does.
  const int moves = std::max(1, int(std::ceil(std::max(std::fabs(dx), std::fabs(dy)) / 30.0f)));
  if (!Send(fmt::format("touch 0 began {:.1f} {:.1f}", fromX, fromY)) || !Frames(1)) return false;
  for (int i = 1; i <= moves; ++i) {
    const float t = float(i) / float(moves);
    if (!Send(fmt::format("touch 0 moved {:.1f} {:.1f}", fromX + dx * t, fromY + dy * t)) || !Frames(1)) return false;
  }
  return Send(fmt::format("touch 0 ended {:.1f} {:.1f}", fromX + dx, fromY + dy)) && Frames(1);
}

bool Autopilot::Drawn(std::string_view name) const { return !DrawnRects(engine_, name).empty(); }

bool Autopilot::Press(std::string_view name) {
  const auto rects = DrawnRects(engine_, name);
  if (rects.empty()) return false;
  const engine::Rect& r = rects.front();
  return TapAt(r.x + r.width / 2, r.y + r.height / 2);
}

bool Autopilot::WaitForScene(std::string_view scene, std::string_view from, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    const std::string& now = engine_.activeSceneName();
    const bool arrived = scene.empty() ? now != from : now == scene;
    if (arrived && !engine_.busy().active()) return Frames(3);
    if (!Frames(1)) return false;
  }
  return false;
}

bool Autopilot::WaitForDrawn(std::string_view name, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (Drawn(name)) return true;
    if (!Frames(1)) return false;
  }
  return false;
}

std::string Autopilot::HudText(std::string_view name, std::size_t index) const {
  std::ostringstream texts;
  WriteTexts(engine_, texts);
  std::size_t seen = 0;
  std::istringstream lines(texts.str());
  for (std::string line; std::getline(lines, line);) {
    const Json j = Json::parse(line, nullptr, false);
    if (j.is_discarded() || j.value("name", "") != name) continue;
    if (seen++ == index) return j.value("text", "");
  }
  return {};
}

void Autopilot::Step(std::string_view action, std::string_view outcome, const std::string& extra) {
  Json j;
  j["step"] = ++step_;
  j["frame"] = engine_.frameCount();
  j["screen"] = engine_.activeSceneName();
  j["action"] = action;
  j["outcome"] = outcome;
  if (!extra.empty()) {
    const Json more = Json::parse(extra, nullptr, false);
    if (more.is_object())
      for (auto it = more.begin(); it != more.end(); ++it) j[it.key()] = it.value();
  }
  out_ << JsonLine(j) << std::endl;
}

bool Autopilot::CloseAd() {
  const auto ad = AdOnScreen(engine_);
  if (!ad || runner_->over()) return false;
  // A shown ad covers the game (and holds a reload) until its close button is touched; headless
  // the page takes no touches and the runner's "ad close" stands for the finger.
  if (!ad->closeOffered) return Frames(kSecond);
  if (engine_.headless() ? Send("ad close") && Frames(3) : TapAt(ad->close.x, ad->close.y))
    Step("close the ad", AdOnScreen(engine_) ? "still shown" : "closed");
  return !runner_->over();
}

void Autopilot::CloseAds() {
  for (int ads = 0; ads < 10 && CloseAd(); ++ads) {
  }
}

bool Autopilot::OpenLadder(int quarry) {
  const bool career = quarry == kCareerLadder, home = quarry == kMainMenu;
  const std::string title = "labelBG_" + std::string(AutoplayLadderName(quarry));
  for (int hops = 0; hops < 12; ++hops) {
    // A load under way (a tile the monkey pressed last): the screen is read once it has arrived.
    for (int i = 0; i < 10 * kSecond && engine_.busy().active(); ++i)
      if (!Frames(1)) return false;
    const std::string scene = engine_.activeSceneName();
    if (home ? scene == "Newmenu"
             : career ? scene == "CareerSelection" && !Drawn("playstyle") && !Drawn("buytyle")
                      : scene == "LevelSelection" && Drawn(title))
      return true;
    if (CloseAd()) continue;
    // The exit question has no way back into the game: its "no" ends it.
    if (Drawn("nostyle")) {
      Step("press nostyle", "the game ends");
      Press("nostyle");
      return false;
    }
    // The career's details page closes with its menu button without leaving the scene.
    const bool details = scene == "CareerSelection" && (Drawn("playstyle") || Drawn("buytyle"));
    std::string pressed;
    if (scene == "LevelSelection" || scene == "CareerSelection") {
      pressed = "menustyle";
    } else if (scene == "Newmenu" || scene == "Menu") {
      pressed = career ? "careerbutton_normal" : "playbutton_normal";
    } else if (scene == "AnimalSelection" && (career || home)) {
      pressed = "backbutton";
    } else if (scene == "AnimalSelection") {
      // Back to the first quarry, then right as many times as the quarry's place.
      for (int i = 0; i < 6 && Drawn("LeftArrowStyle"); ++i)
        if (!Press("LeftArrowStyle") || !Frames(2)) return false;
      for (int i = 0; i < quarry; ++i)
        if (!Press("RightArrowStyle") || !Frames(2)) return false;
      pressed = "huntbtn";
    } else if (Drawn("homestyle")) {
      pressed = "homestyle";
    } else if (Drawn("pausebtn")) {
      if (!Press("pausebtn") || !WaitForDrawn("homestyle", kSecond)) return false;
      pressed = "homestyle";
    } else if (Drawn("startstyle")) {
      // A hunt's briefing: the way home is behind the pause button of the hunt itself.
      Press("startstyle");
      Frames(kSecond / 2);
      continue;
    } else if (Drawn("closestyle")) {
      // A notice over the screen (the shop's or the career's): closed first.
      Press("closestyle");
      Frames(3);
      continue;
    } else if (Drawn("backbutton") || Drawn("backbtn") || Drawn("menustyle")) {
      // The way back of the screen the bot found itself on (the animal selection, the gun shop).
      pressed = Drawn("backbutton") ? "backbutton" : Drawn("backbtn") ? "backbtn" : "menustyle";
    } else {
      if (!Frames(kSecond)) return false;
      continue;
    }
    if (!WaitForDrawn(pressed, 3 * kSecond) || !Press(pressed)) {
      Step("press " + pressed, "not drawn");
      return false;
    }
    if (details) {
      Frames(3);
      continue;
    }
    const bool moved = WaitForScene({}, scene, 10 * kSecond);
    Step("press " + pressed, moved ? "opened " + engine_.activeSceneName() : "stayed");
    if (!moved) return false;
  }
  return false;
}

namespace {

// One frame's turn against the pixels that asked for it; a frame whose touch asked little, or
// whose turn went the other way (a recoil's kick, the scope's sway), teaches nothing.
void LearnGain(float& perPixel, float turned, float asked) {
  if (std::fabs(asked) < 2) return;
  float seen = turned / asked;
  if (seen * perPixel <= 0) return;
  seen = std::clamp(std::fabs(seen), std::fabs(perPixel) / 4, std::fabs(perPixel) * 4) * (perPixel > 0 ? 1.0f : -1.0f);
  perPixel = 0.5f * perPixel + 0.5f * seen;
}

}  // namespace

bool Autopilot::LookStep(Aim& aim, float dx, float dy, bool lift) {
  const engine::Camera* cam = engine::Camera::main();
  const Heading before = cam ? HeadingOf(cam->transform().forward()) : Heading{};
  const auto size = engine_.device().screenSize();
  // The left half, clear of its edges and of the zoom button below.
  const float left = 20, right = float(size.width) / 2 - 20, top = 20, bottom = float(size.height) * 0.7f;
  std::pair<float, float> asked{0, 0};
  if (!aim.down) {
    aim.x = aim.refX = float(size.width) / 4;
    aim.y = aim.refY = float(size.height) / 2;
    if (!Send(fmt::format("touch 0 began {:.2f} {:.2f}", aim.x, aim.y))) return false;
    aim.down = true;
  } else {
    const float wantX = aim.refX + std::clamp(dx, -kMostTouch, kMostTouch);
    const float wantY = aim.refY + std::clamp(dy, -kMostTouch, kMostTouch);
    aim.x = std::clamp(wantX, left, right);
    aim.y = std::clamp(wantY, top, bottom);
    asked = {aim.x - aim.refX, aim.y - aim.refY};
    aim.refX += asked.first / 2;
    aim.refY += asked.second / 2;
    const bool out = aim.x != wantX || aim.y != wantY;
    if (out || lift) aim.down = false;
    if (!Send(fmt::format("touch 0 {} {:.2f} {:.2f}", aim.down ? "moved" : "ended", aim.x, aim.y))) return false;
  }
  aim.unseen.push_back(asked);
  if (!Frames(1)) return false;
  if (aim.lastFrame > 0)
    aim.frameDoubt = 0.8f * aim.frameDoubt + 0.2f * std::fabs(Aim::Frame() - aim.lastFrame) / aim.lastFrame;
  aim.lastFrame = Aim::Frame();
  const engine::Camera* now = engine::Camera::main();
  if (aim.unseen.size() > std::size_t(aim.delay)) {
    const auto shown = aim.unseen.front();
    aim.unseen.pop_front();
    if (cam && now == cam) {
      const Heading after = HeadingOf(now->transform().forward());
      const float yaw = WrapDegrees(after.yaw - before.yaw), pitch = after.pitch - before.pitch;
      const float frame = Aim::Frame();
      LearnGain(aim.yawRate, yaw / frame, shown.first);
      LearnGain(aim.pitchRate, pitch / frame, shown.second);
      // The view's own drift shows in the frames that asked next to nothing of it: so little
      // that the frame's time, known only so well, could not have made a turn of that size.
      // (Else the drift learnt is the touch's own error, and the next touch doubles it.)
      constexpr float kMostDrift = 0.03f;
      auto quiet = [&](float turn) { return std::fabs(turn) < 0.5f && aim.frameDoubt * std::fabs(turn) < kMostDrift / 10; };
      if (quiet(shown.first * aim.YawPerPixel()))
        aim.driftYaw = std::clamp(0.7f * aim.driftYaw + 0.3f * (yaw - aim.YawPerPixel() * shown.first), -kMostDrift, kMostDrift);
      if (quiet(shown.second * aim.PitchPerPixel()))
        aim.driftPitch = std::clamp(0.7f * aim.driftPitch + 0.3f * (pitch - aim.PitchPerPixel() * shown.second), -kMostDrift, kMostDrift);
    }
  }
  return true;
}

bool Autopilot::LiftLook(Aim& aim) {
  if (aim.down && !LookStep(aim, 0, 0, true)) return false;
  // What is still to show shows before other touches.
  if (!aim.unseen.empty() && !Frames(aim.delay)) return false;
  aim.unseen.clear();
  return true;
}

bool Autopilot::LearnTurn(Aim& aim) {
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return false;
  if (aim.down && !LiftLook(aim)) return false;
  // A finger down, one frame's touch of 20 pixels on both axes, watched until its turn shows.
  const auto size = engine_.device().screenSize();
  const float x = float(size.width) / 4, y = float(size.height) / 2, probe = 20;
  if (!Send(fmt::format("touch 0 began {:.2f} {:.2f}", x, y)) || !Frames(1)) return false;
  if (!Send(fmt::format("touch 0 moved {:.2f} {:.2f}", x + probe, y + probe))) return false;
  // The touch's turn shows in one frame, then halves each frame: the biggest turn is its own.
  // (The scope's sway turns the view a little every frame.)
  Heading last = HeadingOf(cam->transform().forward());
  int delay = -1;
  float biggest = 0;
  for (int i = 0; i < 5; ++i) {
    if (!Frames(1)) return false;
    const Heading now = HeadingOf(cam->transform().forward());
    const float yaw = WrapDegrees(now.yaw - last.yaw), pitch = now.pitch - last.pitch;
    if (std::fabs(yaw) + std::fabs(pitch) > biggest) {
      biggest = std::fabs(yaw) + std::fabs(pitch);
      delay = i;
      aim.yawRate = yaw / probe / Aim::Frame();
      aim.pitchRate = pitch / probe / Aim::Frame();
    }
    last = now;
  }
  if (std::fabs(aim.YawPerPixel()) < 1e-3f || std::fabs(aim.PitchPerPixel()) < 1e-3f) delay = -1;
  if (!Send(fmt::format("touch 0 ended {:.2f} {:.2f}", x + probe, y + probe)) || !Frames(4)) return false;
  aim.down = false;
  aim.unseen.clear();
  aim.driftYaw = aim.driftPitch = 0;
  aim.delay = std::max(delay, 0);
  const bool turns = delay >= 0;
  Step("learn the look", turns ? "turns" : "still",
       fmt::format(R"({{"yawPerPixel":{:.4f},"pitchPerPixel":{:.4f},"frameTime":{:.4f},"delay":{}}})", aim.YawPerPixel(),
                   aim.PitchPerPixel(), Aim::Frame(), aim.delay));
  return turns;
}

void Autopilot::Hunt(AutoplayResult& result) {
  const std::string scene = engine_.activeSceneName();
  auto over = [&] { return engine_.activeSceneName() != scene || Drawn("nextstyle") || Drawn("upgradebtn"); };
  if (!WaitForDrawn("startstyle", 5 * kSecond)) {
    Step("read the briefing", "no briefing");
    result.outcome = "stuck";
    return;
  }
  // "Hunt Two Wolf's by sniper gun.": the quarry is the word after the count.
  {
    std::istringstream words(HudText("textstyle", 0));
    std::string hunt, count, animal;
    words >> hunt >> count >> animal;
    animal = Lower(animal);
    if (animal.ends_with("'s")) animal.resize(animal.size() - 2);
    species_ = animal;
  }
  if (!Press("startstyle")) {
    Step("press startstyle", "no briefing");
    result.outcome = "stuck";
    return;
  }
  Frames(kSecond / 2);
  Step("press startstyle", "hunt started",
       fmt::format(R"({{"target":{},"timeLimit":{}}})", StaticInt("DragonCounter.totalanimals"),
                   StaticInt("GUI_Controller.time_Limit")));
  Aim aim;
  if (!LearnTurn(aim)) {
    result.outcome = "stuck";
    return;
  }

  std::set<GameObject*> given;  // shot at often without effect: out of sight or out of reach
  std::map<GameObject*, int> misses;
  // How fast each animal comes nearer the hunter, metres per second.
  struct Approach {
    float distance;
    double time;
    float closing;
  };
  std::map<GameObject*, Approach> approach;
  std::set<GameObject*> threats;
  QuarryPath path;
  float& bulletSpeed = bulletSpeed_;
  int fireFrames = 3;       // from the fire press to the bullet leaving, measured from the first shot on
  GameObject* target = nullptr;
  int tracking = 0;  // frames spent on this target
  // How fast the mark to aim at swings across the view, degrees per second: a crossing quarry's
  // mark moves on every frame, and a touch that only closed the error left would trail it.
  struct MarkSwing {
    Heading last;
    double at = -1;
    float yaw = 0, pitch = 0;
  } swing;
  int lookArounds = 0;
  bool sawQuarry = false;
  int bulletsSeen = 0;
  const int wanted = StaticInt("DragonCounter.totalanimals");
  while (!over() && !runner_->over()) {
    // The target reached: the outcome screen is on its way; the finger stays off the screen.
    if (wanted > 0 && KillsCounted() >= wanted) {
      if (aim.down && Send("touch 0 moved 1 1") && Frames(1) && Send("touch 0 ended 1 1")) Frames(1);
      aim.down = false;
      aim.unseen.clear();
      for (int i = 0; i < 5 * kSecond && !over(); ++i) Frames(1);
      break;
    }
    engine::Camera* cam = engine::Camera::main();
    // The view camera is away while the camera that follows a bullet shows the kill.
    if (!cam) {
      if (!LiftLook(aim) || !Frames(10)) break;
      continue;
    }
    const engine::Transform& eye = cam->transform();
    std::vector<Quarry> quarry = VisibleQuarry(engine_);
    sawQuarry = sawQuarry || !quarry.empty();
    // A struck animal is down or fleeing wounded; the level's own quarry comes before the rest.
    std::erase_if(quarry, [&](const Quarry& q) { return q.struck || given.count(q.root) > 0; });
    // A predator coming for the hunter (a charging bear, a stalking lion or wolf), of whatever
    // kind, is shot before anything else: the nearest of those close or closing in.
    const double sightedAt = engine::Time::timeAsDouble();
    const Quarry* threat = nullptr;
    for (const Quarry& q : quarry) {
      const float d = (q.aimPoint - eye.position()).magnitude();
      auto [it, fresh] = approach.try_emplace(q.root, Approach{d, sightedAt, 0});
      if (!fresh && sightedAt - it->second.time > 0.05) {
        const float closing = (it->second.distance - d) / float(sightedAt - it->second.time);
        it->second = {d, sightedAt, 0.7f * it->second.closing + 0.3f * closing};
      }
      // Once judged to be coming, it stays a threat while it keeps closing at all: a pace that
      // wavers about the mark would swap the bot's aim between it and the quarry every frame.
      const bool wasComing = threats.count(q.root) > 0;
      const bool coming =
          !Flies(q) && (d < kCloseIn || (d < 3 * kCloseIn && it->second.closing > (wasComing ? 0.3f : 1.5f)));
      if (coming) threats.insert(q.root);
      else threats.erase(q.root);
      if (coming && (!threat || d < (threat->aimPoint - eye.position()).magnitude())) threat = &q;
    }
    if (threat) {
      const Quarry keep = *threat;
      quarry.assign(1, keep);
    }
    auto ofSpecies = [&](const Quarry& q) {
      const std::string name = Lower(q.root->name());
      std::string single = species_;
      if (single.size() > 3 && single.ends_with('s')) single.pop_back();
      return !species_.empty() && (name.find(species_) != std::string::npos || name.find(single) != std::string::npos);
    };
    if (std::any_of(quarry.begin(), quarry.end(), ofSpecies))
      std::erase_if(quarry, [&](const Quarry& q) { return !ofSpecies(q); });
    // Those a bullet can reach come first; a hidden one may walk out into the open.
    if (std::any_of(quarry.begin(), quarry.end(), [&](const Quarry& q) { return ClearShot(eye.position(), q.aimPoint, q.root); }))
      std::erase_if(quarry, [&](const Quarry& q) { return !ClearShot(eye.position(), q.aimPoint, q.root); });
    if (quarry.empty() && !given.empty()) {
      given.clear();
      continue;
    }
    if (quarry.empty()) {
      // Nothing to shoot at: look around, a quarter turn at a time, in case one walks in.
      if (++lookArounds > 40) break;
      if (lookArounds == 1) Step("look around", sawQuarry ? "no quarry left" : "no quarry in the scene");
      if (!LiftLook(aim)) break;
      const float quarterTurn = std::min(180.0f, 45.0f / std::fabs(aim.YawPerPixel()));
      if (!Drag(kLookX, kLookY, quarterTurn, 0) || !Frames(kSecond)) break;
      continue;
    }
    // The one nearest the crosshair, keeping to the one already aimed at.
    auto angleTo = [&](const Quarry& q) { return Vector3::Angle(eye.forward(), q.aimPoint - eye.position()); };
    auto pick = std::find_if(quarry.begin(), quarry.end(), [&](const Quarry& q) { return q.root == target; });
    if (pick == quarry.end())
      pick = std::min_element(quarry.begin(), quarry.end(),
                              [&](const Quarry& a, const Quarry& b) { return angleTo(a) < angleTo(b); });
    if (pick->root != target) {
      target = pick->root;
      path.Clear();
      swing = {};
      tracking = 0;
      lookArounds = 0;
      const Vector3 screen = cam->WorldToScreenPoint(pick->aimPoint);
      const bool inView = screen.z > 0 && screen.x >= 0 && screen.y >= 0 && screen.x < engine_.device().screenSize().width &&
                          screen.y < engine_.device().screenSize().height;
      Step("pick quarry", inView ? "in view" : "out of view",
           fmt::format(R"({{"quarry":"{}","distance":{:.1f},"angle":{:.1f}}})", target->name(),
                       (pick->aimPoint - eye.position()).magnitude(), angleTo(*pick)));
    }
    ++tracking;

    // Where it will be when a bullet fired once this frame's touch has shown gets there: its
    // path read from the sightings, the bullet's flight time found by a few rounds.
    const double now = engine::Time::timeAsDouble();
    path.See(now, pick->aimPoint);
    const float frame = std::max(engine::Time::deltaTime(), 1e-3f);
    const float launch = float(aim.delay + 1 + fireFrames) * frame;
    Vector3 ahead = pick->aimPoint;
    const bool flies = Flies(*pick);
    float flight = launch;
    for (int round = 0; round < 3; ++round) {
      flight = launch + std::max(0.0f, (ahead - eye.position()).magnitude() - strikeReach_) / bulletSpeed;
      ahead = path.Predict(flight, flies);
    }
    const Vector3 to = ahead - eye.position();
    const Heading want = HeadingOf(to);
    const Heading have = HeadingOf(eye.forward());
    if (swing.at >= 0 && now - swing.at > 1e-4) {
      const float dt = float(now - swing.at);
      swing.yaw = 0.5f * swing.yaw + 0.5f * WrapDegrees(want.yaw - swing.last.yaw) / dt;
      swing.pitch = 0.5f * swing.pitch + 0.5f * (want.pitch - swing.last.pitch) / dt;
    }
    swing.last = want;
    swing.at = now;
    // What is left once the turn already asked for has shown, and the view's own drift until
    // the bullet leaves (no touch corrects it after the finger lifts).
    const float drifting = float(aim.delay + fireFrames);
    const float yawErr = WrapDegrees(want.yaw - have.yaw) - aim.PendingYaw() - aim.driftYaw * drifting;
    const float pitchErr = want.pitch - have.pitch - aim.PendingPitch() - aim.driftPitch * drifting;
    const float mark = std::atan2(pick->radius, to.magnitude()) * kDeg;
    // Half the body's width; a little wider the longer the aim has not settled.
    const float tolerance = std::max(0.03f, 0.5f * mark * (1.0f + float(tracking) / (4.0f * kSecond)));
    // The turn still to show is known only as well as the next frame's time: it counts against the mark.
    const bool onMark = std::fabs(yawErr) + aim.frameDoubt * std::fabs(aim.PendingYaw()) < tolerance &&
                        std::fabs(pitchErr) + aim.frameDoubt * std::fabs(aim.PendingPitch()) < tolerance;
    const bool zoomed = Drawn("CrosshairZoom");
    const bool settled = path.Settled() && tracking > 2 * (aim.delay + 1);
    if (!zoomed && Drawn("zoomButton") && std::fabs(yawErr) < 3 && std::fabs(pitchErr) < 3 && settled) {
      // The scope up; far quarry gets the deeper steps: each press toggles it and steps it once.
      if (!LiftLook(aim)) break;
      const int presses = to.magnitude() > 70 ? 3 : 1;
      for (int i = 0; i < presses; ++i) {
        Press("zoomButton");
        Frames(4);
      }
      Step("zoom", Drawn("CrosshairZoom") ? "scope up" : "no scope",
           fmt::format(R"({{"presses":{},"distance":{:.1f}}})", presses, to.magnitude()));
      // The scope turns the view slower: learnt again.
      if (!LearnTurn(aim)) break;
      swing = {};
      tracking = 1;
      continue;
    }
    // When a strike lands varies with how far ahead the bullet's ray reaches (some 20 m): an
    // animal on the ground crossing the line of fire is shot once it stands or turns to or from
    // the hunter, unless it keeps crossing for three seconds; one closing in is shot at once. A
    // bird never stands: it is shot on the lead.
    const Vector3 pace = path.Velocity(), sight = to / std::max(to.magnitude(), 1e-3f);
    const Vector3 crossing = pace - sight * Vector3::Dot(pace, sight);
    const float doubt = 20.0f / std::max(bulletSpeed, 1.0f);
    const bool waitsForStop = !flies && to.magnitude() > kCloseIn && crossing.magnitude() * doubt > pick->radius &&
                              tracking < 3 * kSecond;
    // A bird swinging round into its next leg eases out of the turn: no path read from its last
    // sightings holds until the bullet gets there. It is followed until it flies straight again
    // (three seconds at most), when it bends off its line by less than half its body.
    const float bend = 0.5f * path.Acceleration().magnitude() * flight * flight;
    const bool bending = flies && bend > 0.5f * pick->radius && tracking < 3 * kSecond;
    // Hidden behind land or cover: followed until it comes into the open.
    const bool hidden = !ClearShot(eye.position(), pick->aimPoint, pick->root);
    if (hidden && tracking > 3 * kSecond) {
      // Another one meanwhile; this one is tried again once no other is left.
      given.insert(target);
      target = nullptr;
      continue;
    }
    if (!onMark || !settled || waitsForStop || bending || hidden) {
      // The error left, and the mark's own swing over the next frame.
      const float yawAsk = kTrackGain * yawErr + swing.yaw * frame;
      const float pitchAsk = kTrackGain * pitchErr + swing.pitch * frame;
      if (!LookStep(aim, yawAsk / aim.YawPerPixel(), pitchAsk / aim.PitchPerPixel(), false)) break;
      continue;
    }

    // On the mark: the finger lifts with the last correction, the fire button is pressed, then
    // the bot waits for the bullet (and the camera that may ride with it).
    if (aim.down && !LookStep(aim, yawErr / aim.YawPerPixel(), pitchErr / aim.PitchPerPixel(), true)) break;
    aim.unseen.clear();
    const int killsBefore = KillsCounted();
    const float aimedYaw = yawErr, aimedPitch = pitchErr, aimedAt = to.magnitude();
    // Frames run until the shot's outcome: the quarry (and the whole scene) may be gone by then.
    const std::string quarryName = target ? target->name() : "";
    const Vector3 aimedAlong = eye.forward();
    const bool struckBefore = pick->struck;
    const bool clear = ClearShot(eye.position(), pick->aimPoint, pick->root);
    // The outcome screen may have come up during the last stroke: its home button sits where the
    // fire button was.
    if (over()) break;
    const auto fire = DrawnRects(engine_, "shootstyle");
    if (fire.empty()) {
      Frames(kSecond / 4);
      continue;
    }
    const float fx = fire.front().x + fire.front().width / 2, fy = fire.front().y + fire.front().height / 2;
    const long long pressedAt = engine_.frameCount();
    const std::vector<std::uint64_t> earlier = BulletsInFlight(engine_);
    // Held by reference: given back to its pool, the bullet reads as gone even when the same
    // object flies again for a later shot.
    engine::Ref<GameObject> bullet;
    if (!Send(fmt::format("touch 0 began {:.1f} {:.1f}", fx, fy))) break;
    // A press of two frames, as a tap; the frame the bullet shows up tells the rifle's delay.
    long long leftAt = -1;
    bool released = false;
    for (int i = 0; i < 8 && (leftAt < 0 || !released); ++i) {
      if (!Frames(1)) break;
      if (leftAt < 0 && (bullet = NewBullet(engine_, earlier)).get()) leftAt = engine_.frameCount();
      if (i == 1) released = Send(fmt::format("touch 0 ended {:.1f} {:.1f}", fx, fy));
    }
    if (runner_->over()) break;
    const bool flying = leftAt >= 0;
    if (!flying && bulletsSeen > 0) {
      // The rifle was still working its bolt: the press fired nothing; again in a moment.
      Frames(6);
      continue;
    }
    ++result.shots;
    if (flying) fireFrames = int(leftAt - pressedAt);
    bulletsSeen += flying ? 1 : 0;
    // How fast bullets fly in the game's time (the camera that rides along slows it), for the lead.
    std::optional<std::pair<Vector3, double>> firstSeen;
    // Where it was last seen, to tell how far short of the quarry a strike comes.
    std::optional<Vector3> lastAt;
    float lastStep = 0;
    float shortBy = -1;
    for (int i = 0; i < 6 * kSecond; ++i) {
      // Gone once it has struck or its time is up.
      if (!bullet) {
        if (lastAt && firstSeen)
          for (const Quarry& q : VisibleQuarry(engine_))
            if (q.root == target && q.struck && !struckBefore) {
              const Vector3 line = (*lastAt - firstSeen->first);
              const Vector3 dir = line.magnitude() > 1e-3f ? line / line.magnitude() : aimedAlong;
              shortBy = std::max(0.0f, Vector3::Dot(q.aimPoint - *lastAt, dir) - lastStep);
            }
        break;
      }
      const Vector3 at = bullet->transform().position();
      if (lastAt) lastStep = (at - *lastAt).magnitude();
      lastAt = at;
      const double seenAt = engine::Time::timeAsDouble();
      // Well past the mark, it has missed: the rest of its flight is no use to wait for.
      if (firstSeen && (at - firstSeen->first).magnitude() > aimedAt + kCloseIn) break;
      if (!firstSeen) firstSeen.emplace(at, seenAt);
      else if (seenAt - firstSeen->second > 0.05)
        bulletSpeed = float((at - firstSeen->first).magnitude() / (seenAt - firstSeen->second));
      Frames(1);
    }
    // A bullet strikes what its ray reaches ahead of it: the flight to the mark is that much shorter.
    if (shortBy >= 0) strikeReach_ = 0.6f * strikeReach_ + 0.4f * std::min(shortBy, 40.0f);
    // A moment for the bolt to go home; a press before it is home fires nothing and is made again.
    Frames(kSecond / 3 + int(random_() % 10));
    bool struckNow = false;
    for (const Quarry& q : VisibleQuarry(engine_))
      if (q.root == target) struckNow = q.struck;
    const bool killed = KillsCounted() > killsBefore;
    const bool hit = killed || (struckNow && !struckBefore);
    if (hit) ++result.hits;
    Step("fire", killed ? "kill" : hit ? "hit" : flying ? "miss" : "no bullet",
         fmt::format(R"({{"quarry":"{}","distance":{:.1f},"off":[{:.3f},{:.3f}],"tolerance":{:.3f},"frames":{},"clear":{},"shortBy":{:.1f},"kills":{},"shots":{}}})",
                     quarryName, aimedAt, aimedYaw, aimedPitch, tolerance, tracking, clear, shortBy,
                     KillsCounted(), result.shots));
    if (!hit && ++misses[target] >= 3) {
      given.insert(target);
      target = nullptr;
    }
    if (killed || hit) target = nullptr;
    path.Clear();
    swing = {};
    tracking = 0;
  }
  // The outcome screen may have come up under the finger: it slides off to the corner first, so
  // its lifting presses none of the screen's buttons.
  if (aim.down && Send("touch 0 moved 1 1") && Frames(1) && Send("touch 0 ended 1 1")) Frames(1);
  aim.down = false;

  for (int i = 0; i < 3 * kSecond && !over(); ++i) Frames(1);
  const std::string clock = HudText("Timerstyle", 0);
  result.timeLeft = clock.empty() ? -1 : std::atoi(clock.c_str());
  int earned = -1;
  for (std::size_t i = 0; i < 8; ++i) {
    const std::string t = HudText("rewardstyle", i);
    if (t.rfind("Total: ", 0) == 0) result.total = std::atoi(t.c_str() + 7);
    if (t.rfind("Earned: ", 0) == 0) earned = std::atoi(t.c_str() + 8);
  }
  if (earned >= 0) balance_ = earned;
  if (Drawn("nextstyle")) {
    result.won = true;
    result.outcome = "won";
  } else if (!sawQuarry) {
    // Nothing to hunt anywhere in the scene: the level cannot be won as built.
    result.outcome = "no quarry";
  } else if (result.shots > 0 && result.hits == 0 && bulletsSeen == 0) {
    // The rifle fired and nothing left its muzzle: no shot of this hunt could strike.
    result.outcome = "no bullets";
  } else {
    result.outcome = Drawn("upgradebtn") ? "lost" : "stuck";
  }
  if (!pictures_.empty() && (result.won || result.outcome == "lost")) {
    CloseAds();
    Frames(kSecond / 2);
    const std::string picture = fmt::format("{}/{}-{}-{}.png", pictures_, AutoplayLadderName(result.level.quarry),
                                            result.level.number, result.outcome);
    if (Send("screenshot " + picture)) Step("picture", "taken", fmt::format(R"({{"file":{}}})", Json(picture).dump()));
  }
  Step("hunt over", result.outcome,
       fmt::format(R"({{"ladder":"{}","level":{},"scene":"{}","buildIndex":{},"shots":{},"hits":{},"timeLeft":{},"total":{},"earned":{},"rifle":{},"health":{:.0f},"kills":{}}})",
                   AutoplayLadderName(result.level.quarry), result.level.number, scene, engine_.SceneIndex(scene), result.shots, result.hits, result.timeLeft, result.total, earned, rifle_,
                   StaticFloat("PlayerHealth.playerhealth"), KillsCounted()));
}


bool Autopilot::Shop() {
  if (!OpenLadder(kMainMenu)) return false;
  if (!WaitForDrawn("weaponbutton_normal", 3 * kSecond) || !Press("weaponbutton_normal") ||
      !WaitForScene("GunSelection", "Newmenu", 10 * kSecond)) {
    Step("press weaponbutton_normal", "stayed");
    return false;
  }
  // From the last rifle down, the first one owned or affordable is the best to take.
  int rifle = 1;
  for (int i = 0; i < 8 && Drawn("nextbtn"); ++i)
    if (!Press("nextbtn") || !Frames(3)) return false;
  rifle = 7;
  std::string outcome = "kept";
  for (; rifle >= 1; --rifle) {
    const std::string name = HudText("lblstyle", 0);
    if (Drawn("equipedStyle")) break;
    if (Drawn("equipStyle")) {
      Press("equipStyle");
      Frames(3);
      outcome = Drawn("equipedStyle") ? "equipped" : "not equipped";
      break;
    }
    const int price = NumberIn(HudText("priceStyle", 0)), cash = NumberIn(HudText("cashstyle", 0));
    if (Drawn("buyStyle1") && price >= 0 && cash >= price) {
      Press("buyStyle1");
      Frames(3);
      const int after = NumberIn(HudText("cashstyle", 0));
      Step("press buyStyle1", Drawn("equipStyle") ? "bought" : "not bought",
           fmt::format(R"({{"rifle":{},"name":{},"price":{},"coins":{},"coinsAfter":{}}})", rifle, Json(name).dump(), price, cash, after));
      if (!Drawn("equipStyle")) break;
      Press("equipStyle");
      Frames(3);
      outcome = Drawn("equipedStyle") ? "equipped" : "not equipped";
      break;
    }
    if (!Drawn("previousbtn")) break;
    if (!Press("previousbtn") || !Frames(3)) return false;
  }
  if (outcome == "equipped" && rifle != rifle_) {
    rifle_ = rifle;
    // Another rifle's bullets fly at their own speed: measured again from its first shot.
    bulletSpeed_ = 150;
  }
  cheapestUpgrade_ = -1;
  // What the next rifle up costs, so the bot comes back once it can pay for it.
  if (rifle_ < 7) {
    for (int i = 0; i < 8 && Drawn("nextbtn") && !Drawn("buyStyle1"); ++i) Press("nextbtn") && Frames(3);
    if (Drawn("buyStyle1")) cheapestUpgrade_ = NumberIn(HudText("priceStyle", 0));
  }
  balance_ = NumberIn(HudText("cashstyle", 0));
  Step("gun shop", outcome,
       fmt::format(R"({{"rifle":{},"coins":{},"nextPrice":{}}})", rifle_, balance_, cheapestUpgrade_));
  return Press("backbtn") && WaitForScene("Newmenu", "GunSelection", 10 * kSecond);
}

AutoplayResult Autopilot::PlayLevel(const AutoplayLevel& level) {
  AutoplayResult result;
  result.level = level;
  const std::string ladder(AutoplayLadderName(level.quarry));
  if (!OpenLadder(level.quarry)) {
    result.outcome = "stuck";
    Step("open the " + ladder + " ladder", "stuck");
    return result;
  }
  const std::string tile = "levelstyle" + std::to_string(level.number);
  const std::string menu = engine_.activeSceneName();
  if (!Press(tile)) {
    result.outcome = "locked";
    Step("press " + tile, "locked", fmt::format(R"({{"ladder":"{}","level":{}}})", ladder, level.number));
    return result;
  }
  if (level.quarry == kCareerLadder && !PlayCareerMission(result)) return result;
  if (!WaitForScene({}, menu, 10 * kSecond)) {
    result.outcome = "stuck";
    Step("press " + tile, "stayed");
    return result;
  }
  Step("press " + tile, "opened " + engine_.activeSceneName(),
       fmt::format(R"({{"ladder":"{}","level":{}}})", ladder, level.number));
  Hunt(result);
  // "Next" takes the ladder's page back; an ad the success screen asked for covers it (in the
  // window the ad's page takes the touch) and is closed first.
  for (int tries = 0; result.won && tries < 3 && engine_.activeSceneName() != "LevelSelection"; ++tries) {
    CloseAds();
    if (!Press("nextstyle")) {
      if (!Frames(kSecond / 2)) break;
      continue;
    }
    const bool opened = WaitForScene("LevelSelection", {}, 10 * kSecond);
    Step("press nextstyle", opened ? "opened LevelSelection" : "stayed");
  }
  return result;
}

bool Autopilot::PlayCareerMission(AutoplayResult& result) {
  // The details page: Play when the mission is open, else its price first.
  if (!WaitForDrawn("playstyle", kSecond / 2) && Drawn("buytyle")) {
    const std::string balance = HudText("coinstyle", 0);
    Press("buytyle");
    Frames(6);
    if (Drawn("closestyle")) {
      Step("press buytyle", "not enough coins",
           fmt::format(R"({{"ladder":"Career","level":{},"coins":"{}"}})", result.level.number, balance));
      balance_ = NumberIn(balance);
      Press("closestyle");
      result.outcome = "cannot pay";
      return false;
    }
    Step("press buytyle", "bought",
         fmt::format(R"({{"ladder":"Career","level":{},"coins":"{}","coinsAfter":"{}"}})", result.level.number, balance,
                     HudText("coinstyle", 0)));
    balance_ = NumberIn(HudText("coinstyle", 0));
    for (int i = 0; i < 3 * kSecond && !Drawn("playstyle") && engine_.activeSceneName() == "CareerSelection"; ++i)
      Frames(1);
  }
  if (engine_.activeSceneName() != "CareerSelection") return true;
  if (!Press("playstyle")) {
    Step("press playstyle", "not drawn");
    result.outcome = "stuck";
    return false;
  }
  return true;
}

int Autopilot::Play(std::span<const AutoplayLevel> levels) {
  WaitForScene("Newmenu", {}, 2 * kSecond);
  int won = 0, played = 0, shots = 0, hits = 0;
  Json failed = Json::array();
  int bestMission = 0;  // the career mission won with the highest number: it pays the most
  for (const AutoplayLevel& level : levels) {
    if (refused_ || runner_->over()) break;
    if (monkeyEvents_ > 0 && !Monkey(monkeyEvents_)) ++monkeyFaults_;
    // A better rifle as soon as the coins pay for it.
    if (cheapestUpgrade_ == 0 || (cheapestUpgrade_ > 0 && balance_ >= cheapestUpgrade_)) Shop();
    AutoplayResult r = PlayLevel(level);
    // A mission the coins do not pay for yet: the best mission won pays again, as often as needed.
    for (int again = 0; r.outcome == "cannot pay" && bestMission > 0 && again < 60 && !refused_ && !runner_->over(); ++again) {
      Step("earn coins", "replay", fmt::format(R"({{"mission":{},"for":{}}})", bestMission, level.number));
      PlayLevel({kCareerLadder, bestMission});
      r = PlayLevel(level);
    }
    if (r.won && level.quarry == kCareerLadder) bestMission = std::max(bestMission, level.number);
    ++played;
    won += r.won ? 1 : 0;
    shots += r.shots;
    hits += r.hits;
    if (!r.won) failed.push_back(std::string(AutoplayLadderName(level.quarry)) + ":" + std::to_string(level.number) + " " + r.outcome);
  }
  runner_->Finish();
  Json summary;
  summary["summary"] = {{"levels", levels.size()}, {"played", played}, {"monkeyFaults", monkeyFaults_}, {"won", won}, {"shots", shots}, {"hits", hits},
                        {"notWon", failed}};
  out_ << JsonLine(summary) << std::endl;
  if (refused_) return 2;
  if (monkeyFaults_ > 0) return 3;
  return won == int(levels.size()) ? 0 : 1;
}

}  // namespace app
