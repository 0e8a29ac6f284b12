// Where a moving animal will be: its path read from successive sightings (the pace, the climb and
// how fast its heading swings round, as a flying bird's does), carried forward on the same arc.
#pragma once

#include <deque>

#include "platform/core/Math.h"

namespace app {

class QuarryPath {
 public:
  // A sighting at `time` (seconds of game time). A sighting far off the path (the animal was
  // moved or is another one) starts the path afresh.
  void See(double time, engine::Vector3 position);
  void Clear() { seen_.clear(); }
  // Sightings enough to tell its pace and turn.
  bool Settled() const;
  // Where it will be `ahead` seconds after the last sighting. Only a flier keeps its climb: an
  // animal on the ground bobs as it runs or hops and stays at its height.
  engine::Vector3 Predict(float ahead, bool flies = true) const;
  engine::Vector3 Velocity() const;
  // Degrees per second its heading (measured from +z towards +x) swings round.
  float TurnRate() const;
  // How fast its velocity changes, metres per second each second: about nothing on a straight
  // line, pace squared over radius on a steady circle, and more as a bird swings into a new leg.
  engine::Vector3 Acceleration() const;

 private:
  struct Sighting {
    double time;
    engine::Vector3 position;
  };
  engine::Vector3 PaceBetween(std::size_t from, std::size_t to) const;
  std::deque<Sighting> seen_;
};

}  // namespace app
