// The seeded monkey: bursts of random taps, drags, two-finger strokes, pauses, back-key presses,
// scene loads and ad events, played through the bot's own hands (the automation runner's input
// path, as a finger would), to shake every screen before the bot finds its way back. The same
// seed plays the same burst.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <random>
#include <string>

#include "platform/core/Math.h"

namespace engine {
class Engine;
}

namespace app {

// The bot's input, lent to the monkey. Each returns false once the run is over.
struct MonkeyHands {
  std::function<bool(float x, float y)> tap;
  std::function<bool(float fromX, float fromY, float dx, float dy)> drag;
  std::function<bool(int count)> frames;
  std::function<bool(const std::string& line)> send;  // one automation line ("key back")
  std::function<bool()> over;
};

// What one burst did, and how the game stood after it.
struct MonkeyTally {
  int taps = 0, drags = 0, pinches = 0, pauses = 0, backs = 0, loads = 0, ads = 0;
  std::string lost;       // the first object the burst left at a position that is not a number
  std::size_t objects = 0;      // live objects after the burst
  long long residentKiB = -1;   // the process's resident memory after the burst, -1 when unknown
  long long heapKiB = -1;       // memory the game holds allocated after the burst, -1 when unknown

  int events() const { return taps + drags + pinches + pauses + backs + loads + ads; }
  // The figures as one JSON object, for the bot's step line.
  std::string Json() const;
};

class SeededMonkey {
 public:
  // `random` is the bot's own generator, so one seed decides the whole run.
  SeededMonkey(engine::Engine& engine, std::mt19937& random, MonkeyHands hands);

  MonkeyTally Play(int events);

 private:
  void Pinch(float w, float h);
  void AdEvent();
  // False when no scene could be loaded now (a pause instead).
  bool LoadScene();
  // A scene the monkey loaded that offers a finger no way out (no button anywhere, the back key
  // does nothing): the game goes back to its first scene by the same road.
  void LeaveDeadEnd(MonkeyTally& tally);

  engine::Engine& engine_;
  std::mt19937& random_;
  MonkeyHands hands_;
};

// The name of the first live object whose position is NaN or infinite; empty when all are numbers.
std::string ObjectNotAtNumber(const engine::Engine& engine);

// A shown ad covers the game until its close button is touched: where that button is, or nothing
// while no ad is shown. `closeOffered` is false while a rewarded video counts down.
struct ShownAd {
  bool closeOffered = false;
  engine::Vector2 close;  // the middle of the close button, in pixels from the top left
};
std::optional<ShownAd> AdOnScreen(const engine::Engine& engine);

// This process's resident memory in KiB, -1 where the system does not say.
long long ResidentKiB();
// The heap memory this process holds allocated (not yet freed), in KiB. Unlike the resident set it
// leaves out what the allocator keeps after a free: the address sanitizer holds freed blocks back
// in quarantine, so under it the resident set climbs for hundreds of MiB with nothing held.
long long HeapInUseKiB();

}  // namespace app
