// The seeded monkey: bursts of random taps, drags, pauses and back-key presses, played through the
// bot's own hands (the automation runner's input path, as a finger would), to shake every screen
// before the bot finds its way back. The same seed plays the same burst.
#pragma once

#include <functional>
#include <random>
#include <string>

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

// What one burst did.
struct MonkeyTally {
  int taps = 0, drags = 0, pauses = 0, backs = 0;
  std::string lost;  // the first object the burst left at a position that is not a number
};

class SeededMonkey {
 public:
  // `random` is the bot's own generator, so one seed decides the whole run.
  SeededMonkey(engine::Engine& engine, std::mt19937& random, MonkeyHands hands);

  MonkeyTally Play(int events);

 private:
  engine::Engine& engine_;
  std::mt19937& random_;
  MonkeyHands hands_;
};

// The name of the first live object whose position is NaN or infinite; empty when all are numbers.
std::string ObjectNotAtNumber(const engine::Engine& engine);

}  // namespace app
