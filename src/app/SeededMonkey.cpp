#include "app/SeededMonkey.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/Engine.h"

namespace app {

SeededMonkey::SeededMonkey(engine::Engine& engine, std::mt19937& random, MonkeyHands hands)
    : engine_(engine), random_(random), hands_(std::move(hands)) {}

MonkeyTally SeededMonkey::Play(int events) {
  const float w = float(engine_.device().screenSize().width), h = float(engine_.device().screenSize().height);
  std::uniform_real_distribution<float> x(0, w - 1), y(0, h - 1), swing(-300, 300);
  MonkeyTally tally;
  for (int i = 0; i < events && !hands_.over(); ++i) {
    switch (random_() % 8) {
      case 0: case 1: case 2:
        hands_.tap(x(random_), y(random_));
        ++tally.taps;
        break;
      case 3: case 4: {
        const float fx = x(random_), fy = y(random_);
        hands_.drag(fx, fy, std::clamp(fx + swing(random_), 0.0f, w - 1) - fx,
                    std::clamp(fy + swing(random_), 0.0f, h - 1) - fy);
        ++tally.drags;
        break;
      }
      case 5: case 6:
        hands_.frames(1 + int(random_() % 90));
        ++tally.pauses;
        break;
      default:
        hands_.send("key back");
        hands_.frames(2);
        ++tally.backs;
        break;
    }
  }
  // Nothing the monkey does may leave an object nowhere.
  tally.lost = ObjectNotAtNumber(engine_);
  return tally;
}

std::string ObjectNotAtNumber(const engine::Engine& engine) {
  for (const auto& obj : engine.objects()) {
    if (obj->destroyed()) continue;
    const engine::Vector3 p = obj->transform().position();
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return obj->name();
  }
  return {};
}

}  // namespace app
