#include "app/SeededMonkey.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <fstream>
#include <malloc.h>
#include <unistd.h>
#include <utility>

#include <fmt/format.h>

#if defined(__SANITIZE_ADDRESS__)
// The address sanitizer's own count of live heap bytes (its runtime defines it; GCC ships no header).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

#include "app/JsonText.h"
#include "platform/Engine.h"
#include "platform/ads/AdNetwork.h"
#include "platform/ads/AdOverlay.h"
#include "platform/core/Time.h"
#include "platform/render/DrawList.h"

namespace app {

SeededMonkey::SeededMonkey(engine::Engine& engine, std::mt19937& random, MonkeyHands hands)
    : engine_(engine), random_(random), hands_(std::move(hands)) {}

MonkeyTally SeededMonkey::Play(int events) {
  const float w = float(engine_.device().screenSize().width), h = float(engine_.device().screenSize().height);
  std::uniform_real_distribution<float> x(0, w - 1), y(0, h - 1), swing(-300, 300);
  MonkeyTally tally;
  for (int i = 0; i < events && !hands_.over(); ++i) {
    // Out of a thousand: mostly single fingers and short waits; one scene load (each is heavy).
    const unsigned roll = random_() % 1000;
    if (roll < 360) {
      hands_.tap(x(random_), y(random_));
      ++tally.taps;
    } else if (roll < 600) {
      const float fx = x(random_), fy = y(random_);
      hands_.drag(fx, fy, std::clamp(fx + swing(random_), 0.0f, w - 1) - fx,
                  std::clamp(fy + swing(random_), 0.0f, h - 1) - fy);
      ++tally.drags;
    } else if (roll < 660) {
      Pinch(w, h);
      ++tally.pinches;
    } else if (roll < 860) {
      hands_.frames(1 + int(random_() % 30));
      ++tally.pauses;
    } else if (roll < 960) {
      hands_.send("key back");
      hands_.frames(2);
      ++tally.backs;
    } else if (roll < 999) {
      AdEvent();
      ++tally.ads;
    } else if (LoadScene()) {
      ++tally.loads;
    } else {
      ++tally.pauses;
    }
  }
  LeaveDeadEnd(tally);
  // Nothing the monkey does may leave an object nowhere.
  tally.lost = ObjectNotAtNumber(engine_);
  for (const auto& obj : engine_.objects()) tally.objects += obj->destroyed() ? 0 : 1;
  tally.residentKiB = ResidentKiB();
  tally.heapKiB = HeapInUseKiB();
  return tally;
}

void SeededMonkey::Pinch(float w, float h) {
  // Two fingers down at once, sliding apart or together (a fire press while turning, a zoom).
  std::uniform_real_distribution<float> x(0, w - 1), y(0, h - 1), step(-25, 25);
  float ax = x(random_), ay = y(random_), bx = x(random_), by = y(random_);
  const float adx = step(random_), ady = step(random_), bdx = step(random_), bdy = step(random_);
  auto finger = [&](int id, std::string_view phase, float px, float py) {
    return hands_.send(fmt::format("touch {} {} {:.1f} {:.1f}", id, phase, std::clamp(px, 0.0f, w - 1), std::clamp(py, 0.0f, h - 1)));
  };
  finger(0, "began", ax, ay);
  finger(1, "began", bx, by);
  hands_.frames(1);
  const int moves = 1 + int(random_() % 8);
  for (int i = 0; i < moves; ++i) {
    ax += adx, ay += ady, bx += bdx, by += bdy;
    finger(0, "moved", ax, ay);
    finger(1, "moved", bx, by);
    hands_.frames(1);
  }
  // Now and then the system takes the touches away (a call, the notification shade).
  const bool canceled = random_() % 4 == 0;
  finger(1, canceled ? "canceled" : "ended", bx, by);
  finger(0, canceled ? "canceled" : "ended", ax, ay);
  hands_.frames(1);
}

void SeededMonkey::AdEvent() {
  // What the ad network may do at any moment: a shown ad closed or paid, a load that fails.
  switch (random_() % 3) {
    case 0: hands_.send("ad close"); break;
    case 1: hands_.send("ad reward"); break;
    default: hands_.send("ad fail \"no fill\""); break;
  }
  hands_.frames(1);
}

bool SeededMonkey::LoadScene() {
  // A hunt paused (or stopped by a bear's kill) is left only by its own buttons, which start the
  // clock again; a jump from there would put the menus in a stopped clock no player can reach.
  const auto& scenes = engine_.buildList();
  if (scenes.empty() || engine::Time::timeScale() <= 0) {
    hands_.frames(1);
    return false;
  }
  hands_.send("load " + scenes[random_() % scenes.size()].name);
  hands_.frames(2);
  return true;
}

void SeededMonkey::LeaveDeadEnd(MonkeyTally& tally) {
  auto anyButton = [&] {
    const auto& list = engine_.guiDrawList();
    return std::any_of(list.begin(), list.end(), [](const engine::DrawCommand& c) { return c.kind == engine::DrawKind::Button; });
  };
  if (hands_.over() || anyButton() || engine_.busy().active() || engine_.buildList().empty()) return;
  // Longer than a bullet's slow flight, while the hunt hides its buttons.
  hands_.send("key back");
  ++tally.backs;
  hands_.frames(5 * 60);
  if (hands_.over() || anyButton() || engine_.busy().active()) return;
  hands_.send("load " + engine_.buildList().front().name);
  hands_.frames(2);
  ++tally.loads;
}

std::string MonkeyTally::Json() const {
  app::Json j;
  j["events"] = events();
  j["taps"] = taps;
  j["drags"] = drags;
  j["pinches"] = pinches;
  j["pauses"] = pauses;
  j["backs"] = backs;
  j["loads"] = loads;
  j["ads"] = ads;
  j["object"] = lost;
  j["objects"] = objects;
  j["residentKiB"] = residentKiB;
  j["heapKiB"] = heapKiB;
  return j.dump();
}

std::optional<ShownAd> AdOnScreen(const engine::Engine& engine) {
  const auto ad = engine::AdNetwork::current().adOnScreen();
  if (!ad) return std::nullopt;
  const engine::Rect r = engine::AdCloseButtonRect(engine.screenSize());
  return ShownAd{ad->closeOffered, {r.x + r.width / 2, r.y + r.height / 2}};
}

std::string ObjectNotAtNumber(const engine::Engine& engine) {
  for (const auto& obj : engine.objects()) {
    if (obj->destroyed()) continue;
    const engine::Vector3 p = obj->transform().position();
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return obj->name();
  }
  return {};
}

long long ResidentKiB() {
  // The second figure of statm is the resident set, in pages.
  std::ifstream statm("/proc/self/statm");
  long long size = 0, resident = 0;
  if (!(statm >> size >> resident)) return -1;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

long long HeapInUseKiB() {
#if defined(__SANITIZE_ADDRESS__)
  return static_cast<long long>(__sanitizer_get_current_allocated_bytes() / 1024);
#else
  const struct mallinfo2 info = mallinfo2();
  return static_cast<long long>((info.uordblks + info.hblkhd) / 1024);
#endif
}

}  // namespace app
