#include "app/QuarryPath.h"

#include <cmath>

namespace app {

using engine::Vector3;

namespace {
// A quarter of a second of sightings: long enough to see a turn, short enough to follow a new one.
constexpr double kSpan = 0.25;
constexpr std::size_t kFewest = 6;
// Faster than any animal runs or flies: a jump of the path, not a pace.
constexpr float kFastest = 60;
constexpr float kRad = 3.14159265f / 180.0f;
}  // namespace

void QuarryPath::See(double time, Vector3 position) {
  if (!seen_.empty()) {
    const Sighting& last = seen_.back();
    const double dt = time - last.time;
    if (dt <= 1e-6) return;
    if ((position - last.position).magnitude() > kFastest * float(dt) + 0.5f) seen_.clear();
  }
  seen_.push_back({time, position});
  while (seen_.size() > kFewest && seen_.back().time - seen_.front().time > kSpan) seen_.pop_front();
}

bool QuarryPath::Settled() const { return seen_.size() >= kFewest; }

Vector3 QuarryPath::PaceBetween(std::size_t from, std::size_t to) const {
  const double dt = seen_[to].time - seen_[from].time;
  if (dt <= 1e-6) return {};
  return (seen_[to].position - seen_[from].position) / float(dt);
}

Vector3 QuarryPath::Velocity() const {
  if (seen_.size() < 2) return {};
  // The pace over the later half, carried on by the turn to the last sighting's moment.
  const std::size_t n = seen_.size(), mid = n / 2;
  const Vector3 pace = PaceBetween(mid, n - 1);
  const float back = float(seen_[n - 1].time - (seen_[mid].time + seen_[n - 1].time) / 2);
  const float a = TurnRate() * kRad * back;
  return {pace.x * std::cos(a) + pace.z * std::sin(a), pace.y, -pace.x * std::sin(a) + pace.z * std::cos(a)};
}

float QuarryPath::TurnRate() const {
  if (seen_.size() < 4) return 0;
  const std::size_t n = seen_.size(), mid = n / 2;
  const Vector3 early = PaceBetween(0, mid), late = PaceBetween(mid, n - 1);
  if (std::hypot(early.x, early.z) < 0.2f || std::hypot(late.x, late.z) < 0.2f) return 0;
  // The middles of the two halves are this far apart in time.
  const double gap = (seen_[mid].time + seen_[n - 1].time) / 2 - (seen_[0].time + seen_[mid].time) / 2;
  if (gap <= 1e-6) return 0;
  float swing = std::atan2(late.x, late.z) - std::atan2(early.x, early.z);
  while (swing > 3.14159265f) swing -= 2 * 3.14159265f;
  while (swing < -3.14159265f) swing += 2 * 3.14159265f;
  return swing / kRad / float(gap);
}

Vector3 QuarryPath::Acceleration() const {
  if (seen_.size() < 4) return {};
  const std::size_t n = seen_.size(), mid = n / 2;
  const double gap = (seen_[mid].time + seen_[n - 1].time) / 2 - (seen_[0].time + seen_[mid].time) / 2;
  if (gap <= 1e-6) return {};
  return (PaceBetween(mid, n - 1) - PaceBetween(0, mid)) / float(gap);
}

Vector3 QuarryPath::Predict(float ahead, bool flies) const {
  if (seen_.empty()) return {};
  Vector3 at = seen_.back().position;
  Vector3 v = Velocity();
  if (!flies) v.y = 0;
  const float turn = TurnRate() * kRad;
  // Along the arc in small steps; the climb keeps its pace.
  constexpr int kSteps = 16;
  const float dt = ahead / kSteps;
  for (int i = 0; i < kSteps; ++i) {
    const float a = turn * dt * 0.5f;
    const Vector3 mid{v.x * std::cos(a) + v.z * std::sin(a), v.y, -v.x * std::sin(a) + v.z * std::cos(a)};
    at += mid * dt;
    const float b = turn * dt;
    v = {v.x * std::cos(b) + v.z * std::sin(b), v.y, -v.x * std::sin(b) + v.z * std::cos(b)};
  }
  return at;
}

}  // namespace app
