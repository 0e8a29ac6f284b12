/*
 * Builds the animation clips of each animal in code, as functions of time rather than from loaded
 * data. ClipsFor makes a species' set on first request and caches it, and MakeClips picks the
 * builders and their numbers. Each builder hands ClipMaker small functions that give an offset
 * from the rest pose at time t, and nothing is evaluated until Build samples them into keys. The
 * offsets are degrees or positions relative to the rig's rest pose, so one builder serves several
 * species. Looping clips depend on their offsets having the same value at time 0 and at the clip's
 * length.
 */
#include "content/AnimalClips.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <mutex>
#include <string>

namespace content {

using engine::AnimationClip;
using engine::Quaternion;
using engine::Vector3;
using engine::WrapMode;
using engine::Mathf::PI;

namespace {

// ---------------------------------------------------------------- time shapes

float Ease(float t, float t0, float t1) {
  // An empty or reversed interval becomes a step at t1, which also avoids dividing by zero.
  if (t1 <= t0) return t >= t1 ? 1.0f : 0.0f;
  float u = std::clamp((t - t0) / (t1 - t0), 0.0f, 1.0f);
  // Smoothstep: the slope is zero at both ends, so motions start and stop without a jerk. A
  // quarter of the way through (u = 0.25) gives 0.156, halfway gives 0.5.
  return u * u * (3 - 2 * u);
}
// 0 before t0, up to 1 by t1, held, back to 0 from t2 to t3.
float Hold(float t, float t0, float t1, float t2, float t3) { return Ease(t, t0, t1) * (1 - Ease(t, t2, t3)); }
// The phase is in whole cycles, not radians: 0.25 starts at the crest. A looping clip joins up if
// its length is a whole number of periods, or if the wave is multiplied by an envelope that is
// zero at both ends.
float Wave(float t, float period, float phase = 0) { return std::sin(2 * PI * (t / period + phase)); }
// A quick rise and fall peaking at `at`.
float Pulse(float t, float at, float width) {
  // The width is measured from the peak to either end, so the pulse lasts twice that: at 0.35 with
  // width 0.3 it is non-zero between 0.05 and 0.65. It must not be zero.
  float u = (t - at) / width;
  return std::fabs(u) >= 1 ? 0.0f : 0.5f * (1 + std::cos(PI * u));
}

// ---------------------------------------------------------------- clip maker

// Keys a clip from offsets to the rest pose, sampled 30 times a second. A Body turned about a
// pivot (a hind hip when rearing) is moved so that the pivot stays where it was.
class ClipMaker {
 public:
  using Angles = std::function<Vector3(float)>;
  // The rig is held by reference and read again in Build, so it has to outlive the maker.
  ClipMaker(const AnimalRig& rig, std::string name, float length, WrapMode wrap)
      : rig_(rig), clip_(std::make_shared<AnimationClip>(std::move(name), length, wrap)) {}

  // Offsets add up: a second Turn for the same part is summed with the first instead of replacing
  // it. Angles are Euler degrees on top of the rest rotation.
  ClipMaker& Turn(const std::string& part, Angles euler) {
    Add(turns_, part, std::move(euler));
    return *this;
  }
  // Works like Turn but adds to the joint's rest position. A part that is never moved gets no
  // position track, except Body.
  ClipMaker& Move(const std::string& part, Angles offset) {
    Add(moves_, part, std::move(offset));
    return *this;
  }
  // The point is given in Body's own space and affects only Body. It is read in Build, so it may
  // be set before or after the turns, and the last call wins.
  ClipMaker& Pivot(Vector3 bodyPoint) {
    pivot_ = bodyPoint;
    return *this;
  }

  // Samples the collected offsets joint by joint. It fills the one clip made in the constructor,
  // so call it once per maker: a second call would key the same clip again, not a new one.
  std::shared_ptr<const AnimationClip> Build() {
    const float length = clip_->length;
    // Rounding up keeps the spacing at 1/30 s or finer: a 0.26 s wing beat gives 7.8, so 8 steps
    // and 9 keys. Two steps is the floor for very short clips.
    const int steps = std::max(2, int(std::ceil(length * 30.0f)));
    for (const Joint& j : rig_.joints) {
      const Quaternion rest = Quaternion::Euler(j.restEuler);
      auto turn = Sum(turns_, j.path);
      auto move = Sum(moves_, j.path);
      // Only a turning Body needs its position corrected for the pivot; a still one keeps its
      // pivot in place anyway.
      const bool pivots = j.path == "Body" && turn;
      if (!turn) {
        // A joint without offsets still gets one key at its rest rotation, so each joint of the
        // rig has a rotation track in the clip.
        clip_->Rotation(j.path, {{0, rest}});
      } else {
        std::vector<engine::RotationKey> keys;
        for (int i = 0; i <= steps; ++i) {
          float t = length * float(i) / float(steps);
          // The offset stands on the right of the rest rotation, so it turns the joint about its
          // own rest axes, not its parent's.
          keys.push_back({t, rest * Quaternion::Euler(turn(t))});
        }
        clip_->Rotation(j.path, std::move(keys));
      }
      // Body always gets a position track, even when nothing moves it; the other joints only when
      // Move named them.
      if (j.path == "Body" || move) {
        std::vector<engine::VectorKey> keys;
        // With neither a move nor a turn the loop runs once and leaves a single key at the rest
        // position.
        for (int i = 0; i <= (move || pivots ? steps : 0); ++i) {
          float t = length * float(i) / float(steps);
          Vector3 p = j.restPosition + (move ? move(t) : Vector3{});
          // Turning by R carries the pivot point to R * pivot, so adding the difference puts it
          // back. This uses the offset turn alone and is therefore exact when Body's rest rotation
          // is identity. A zero pivot gives no shift.
          if (pivots) p += pivot_ - Quaternion::Euler(turn(t)) * pivot_;
          keys.push_back({t, p});
        }
        clip_->Position(j.path, std::move(keys));
      }
    }
    return clip_;
  }

 private:
  using Table = std::map<std::string, std::vector<Angles>>;
  // Stores the function under the joint's full path, so a bare name and a full path for the same
  // joint share one entry. The first match in rig order wins. A part the rig does not have is
  // skipped silently, which lets shared builders name parts that some rigs lack, but also hides a
  // misspelt name.
  void Add(Table& table, const std::string& part, Angles f) {
    // A bare part name is found anywhere in the skeleton ("LegFL" is "Body/LegFL").
    for (const Joint& j : rig_.joints) {
      auto slash = j.path.rfind('/');
      std::string leaf = slash == std::string::npos ? j.path : j.path.substr(slash + 1);
      if (leaf == part || j.path == part) {
        // Moving from f inside the loop is fine only because the function returns straight after.
        table[j.path].push_back(std::move(f));
        return;
      }
    }
  }
  // Gives an empty function when the part has no offsets, and Build tests for that to choose
  // between one rest key and full sampling. The list is copied into the result, so it does not
  // depend on the table.
  static Angles Sum(const Table& table, const std::string& path) {
    auto it = table.find(path);
    if (it == table.end()) return nullptr;
    std::vector<Angles> fs = it->second;
    return [fs](float t) {
      Vector3 v;
      for (const auto& f : fs) v += f(t);
      return v;
    };
  }

  const AnimalRig& rig_;
  std::shared_ptr<AnimationClip> clip_;
  Table turns_, moves_;
  Vector3 pivot_;
};

// ---------------------------------------------------------------- four-legged motion

struct Gait {
  // Seconds for one full cycle of all four legs, and also the length of the clip.
  float period;
  // How far ahead in its cycle each leg is at time 0. A foot lands when time share plus phase
  // reaches a whole number, so a phase of 0.25 lands at 0.75 of the cycle.
  std::array<float, 4> phase;  // FL, FR, BL, BR
  // Must lie strictly between 0 and 1, since the leg curves divide by both this and its remainder.
  float stance;                // share of the cycle a foot is planted
  float frontSwing, hindSwing; // degrees either side of rest
  float kneeFlex;              // degrees the lower leg folds while the foot is carried
  float bob;                   // metres the body rises and falls
  // Read only when gallop is set; the other branch rolls the body by a fixed amount instead.
  float pitch;                 // degrees the body rocks (gallops)
  float nod;                   // degrees the neck nods
  // Selects one bob and one pitch per cycle; otherwise the body bobs twice per cycle and sways
  // from side to side.
  bool gallop;
};

// The order must match Gait::phase, and the front pair must come first: GaitClip takes index 0 and
// 1 as front legs, 2 and 3 as hind legs.
const std::array<const char*, 4> kUpper{"LegFL", "LegFR", "LegBL", "LegBR"};
const std::array<const char*, 4> kLower{"LowerFL", "LowerFR", "LowerBL", "LowerBR"};

// The planted foot travels back steadily; the carried foot swings forward quickly.
float LegAngle(float p, float amplitude, float stance) {
  // Keeps only the fraction, so any time plus phase falls in [0, 1). With amplitude 20 and stance
  // 0.6 the angle is -20 (foot ahead) at p = 0, 0 at 0.3, 20 at 0.6, 0 again at 0.8, and nears -20
  // as p nears 1, so the cycle closes without a jump.
  p -= std::floor(p);
  if (p < stance) return -amplitude + 2 * amplitude * (p / stance);
  float u = (p - stance) / (1 - stance);
  return amplitude - 2 * amplitude * (u * u * (3 - 2 * u));
}
// The half sine is zero at lift-off and at landing, so the fold meets the straight planted leg
// smoothly. It peaks midway through the carry: at p = 0.8 for a stance of 0.6.
float KneeAngle(float p, float flex, float stance) {
  p -= std::floor(p);
  if (p < stance) return 0;
  return flex * std::sin(PI * (p - stance) / (1 - stance));
}

// A planted foot swings from `swing` degrees ahead of its hip to as far behind while the foot is
// down: twice the reach times the sine of the swing, in the planted share of the cycle.
float GaitGroundSpeed(const QuadrupedDims& d, const Gait& g) {
  // The hip height is relative to the body's centre, so adding it to the body height gives hip to
  // ground. A reach of 0.6, a swing of 20 degrees, a stance of 0.6 and a period of 1 s give 2 *
  // 0.6 * 0.342 / 0.6 = 0.68 per second.
  auto legSpeed = [&](const LegDims& leg, float swing) {
    float reach = d.bodyHeight + leg.hip.y;
    return 2 * reach * std::sin(swing * PI / 180) / (g.stance * g.period);
  };
  // Front and hind legs may imply different speeds while the clip can carry just one, so the two
  // are averaged.
  return 0.5f * (legSpeed(d.front, g.frontSwing) + legSpeed(d.hind, g.hindSwing));
}

// Drives all four legs from the same two curves, shifted by each leg's phase, then adds body,
// neck, tail and ears. The waves used here have the period or half of it, so the clip loops
// cleanly. The rig must have quad dimensions.
ClipPtr GaitClip(const AnimalRig& rig, const std::string& name, const Gait& g, float tailLift = 0, float earsBack = 0) {
  ClipMaker m(rig, name, g.period, WrapMode::Loop);
  for (int leg = 0; leg < 4; ++leg) {
    float amp = leg < 2 ? g.frontSwing : g.hindSwing;
    float ph = g.phase[std::size_t(leg)];
    m.Turn(kUpper[std::size_t(leg)], [=](float t) { return Vector3{LegAngle(t / g.period + ph, amp, g.stance), 0, 0}; });
    // A hare's long hind foot lies forward along the ground: folding it lifts the toes instead.
    float flex = leg >= 2 && rig.species == Species::Rabbit ? -g.kneeFlex : g.kneeFlex;
    m.Turn(kLower[std::size_t(leg)], [=](float t) { return Vector3{KneeAngle(t / g.period + ph, flex, g.stance), 0, 0}; });
  }
  if (g.gallop) {
    m.Move("Body", [=](float t) { return Vector3{0, g.bob * Wave(t, g.period, 0.1f), 0}; });
    m.Turn("Body", [=](float t) { return Vector3{g.pitch * Wave(t, g.period, 0.35f), 0, 0}; });
    // The neck turns back 0.7 of the body's pitch, which keeps the head steadier than the body
    // while it rocks.
    m.Turn("Neck", [=](float t) { return Vector3{-0.7f * g.pitch * Wave(t, g.period, 0.35f) + g.nod * Wave(t, g.period), 0, 0}; });
  } else {
    // Two bobs per cycle, lowest at time 0 and at half the period. With the walking phases of 0
    // and 0.5 those are the moments when the hind feet land.
    m.Move("Body", [=](float t) { return Vector3{0, -g.bob * std::cos(4 * PI * t / g.period), 0}; });
    m.Turn("Body", [=](float t) { return Vector3{0, 0, 1.5f * Wave(t, g.period)}; });
    m.Turn("Neck", [=](float t) { return Vector3{g.nod * Wave(t, g.period * 0.5f, 0.2f), 1.5f * Wave(t, g.period), 0}; });
  }
  // At a walk this has the same period and phase as the neck's nod with the opposite sign, so it
  // takes back half of it.
  m.Turn("Head", [=](float t) { return Vector3{-0.5f * g.nod * Wave(t, g.period * 0.5f, 0.2f), 0, 0}; });
  m.Turn("Tail", [=](float t) { return Vector3{tailLift, 0, 10 * Wave(t, g.period)}; });
  m.Turn("EarL", [=](float) { return Vector3{-earsBack, 0, 0}; });
  m.Turn("EarR", [=](float) { return Vector3{-earsBack, 0, 0}; });
  // Build returns a pointer to const, but the clip itself was created non-const, so casting that
  // away to set the speed is well defined.
  auto clip = std::const_pointer_cast<AnimationClip>(m.Build());
  // The speed comes from the same Gait as the leg angles, so a change to swing, stance or period
  // carries through to it. Moving the animal at another speed for the same playback rate would
  // make the planted feet slide.
  clip->groundSpeed = GaitGroundSpeed(rig.quad.value(), g);
  return clip;
}

// Standing still: breathing, a slow look about, ears and tail alive.
ClipPtr StandClip(const AnimalRig& rig, const std::string& name, float length, float tailWag, float lookDegrees) {
  ClipMaker m(rig, name, length, WrapMode::Loop);
  const float breath = rig.quad.value().torso.y * 0.03f;
  m.Move("Body", [=](float t) { return Vector3{0, breath * Wave(t, length / 2), 0}; });
  m.Turn("Body", [=](float t) { return Vector3{0.6f * Wave(t, length / 2), 0, 0}; });
  m.Turn("Neck", [=](float t) { return Vector3{3 * Wave(t, length, 0.25f), lookDegrees * Wave(t, length), 0}; });
  m.Turn("Head", [=](float t) { return Vector3{-2 * Wave(t, length, 0.25f), 0.4f * lookDegrees * Wave(t, length), 0}; });
  // The ears flick at different times, 0.3 and 0.7 of the clip, so they don't twitch as a pair.
  m.Turn("EarL", [=](float t) { return Vector3{-12 * Pulse(t, length * 0.3f, 0.15f), 0, 0}; });
  m.Turn("EarR", [=](float t) { return Vector3{-12 * Pulse(t, length * 0.7f, 0.15f), 0, 0}; });
  m.Turn("Tail", [=](float t) { return Vector3{0, 0, tailWag * Wave(t, length / 3)}; });
  return m.Build();
}

// Neck and head turned to point down by these angles (from level), eased in and out.
struct Reach {
  // Both are measured downwards from level, not from the rest pose: 90 points straight down.
  float neckDown, headDown;
};
// Turns those absolute angles into offsets. The head inherits the neck's turn, so that is taken
// off again. With a neck resting 40 up, a head resting 20 down and a reach of {70, 95}, the neck
// offset is 110 and the head offset 95 - 70 - 40 - 20 = -35; the head ends at 20 + 110 - 35 = 95.
// Any pitch of the body comes on top.
Vector3 ReachOffsets(const QuadrupedDims& d, Reach r, bool head) {
  float neckGlobal = r.neckDown;
  if (!head) return {neckGlobal + d.neckPitch, 0, 0};
  return {r.headDown - neckGlobal - d.neckPitch - d.headPitch, 0, 0};
}

// Head down to the ground and back, chewing or rooting in between.
ClipPtr GrazeClip(const AnimalRig& rig, const std::string& name, float length, Reach reach, float bodyPitch,
                  float chew, float rootShake) {
  const QuadrupedDims& d = rig.quad.value();
  ClipMaker m(rig, name, length, WrapMode::Loop);
  // The envelope is zero at both ends, so the chewing and rooting waves multiplied by it may have
  // periods that do not divide the length. For a 3 s clip the head goes down from 0.3 to 0.9 s and
  // comes up from 2.34 to 2.91 s.
  auto down = [=](float t) { return Hold(t, 0.1f * length, 0.3f * length, 0.78f * length, 0.97f * length); };
  const Vector3 neck = ReachOffsets(d, reach, false), head = ReachOffsets(d, reach, true);
  // Pivoting at the hind hips lets the front of the body sink while the rear stays in place.
  m.Pivot({0, d.hind.hip.y, d.hind.hip.z});
  m.Turn("Body", [=](float t) { return Vector3{bodyPitch * down(t), 0, 0}; });
  // Each leg turns back by the body's pitch, so the legs keep their angle to the ground.
  m.Turn("LegFL", [=](float t) { return Vector3{-bodyPitch * down(t), 0, 0}; });
  m.Turn("LegFR", [=](float t) { return Vector3{-bodyPitch * down(t), 0, 0}; });
  m.Turn("LegBL", [=](float t) { return Vector3{-bodyPitch * down(t), 0, 0}; });
  m.Turn("LegBR", [=](float t) { return Vector3{-bodyPitch * down(t), 0, 0}; });
  m.Turn("Neck", [=](float t) {
    return neck * down(t) + Vector3{1.5f * Wave(t, 0.9f), rootShake * Wave(t, 0.35f), 0} * down(t);
  });
  m.Turn("Head", [=](float t) { return head * down(t) + Vector3{0, 0, 0.5f * rootShake * Wave(t, 0.35f, 0.3f)} * down(t); });
  // The wave is remapped to 0..1, so chew is the widest opening and the jaw never turns past
  // closed.
  m.Turn("Jaw", [=](float t) { return Vector3{chew * 0.5f * (1 + Wave(t, 0.33f)) * down(t), 0, 0}; });
  m.Turn("Tail", [=](float t) { return Vector3{0, 0, 8 * Wave(t, length / 2)}; });
  m.Turn("EarL", [=](float t) { return Vector3{-10 * Pulse(t, 0.5f * length, 0.1f * length), 0, 10 * down(t)}; });
  m.Turn("EarR", [=](float t) { return Vector3{0, 0, -10 * down(t)}; });
  return m.Build();
}

// Head high, looking one way and the other.
ClipPtr AlertClip(const AnimalRig& rig, const std::string& name, float length, float turn) {
  const QuadrupedDims& d = rig.quad.value();
  ClipMaker m(rig, name, length, WrapMode::Loop);
  auto up = [=](float t) { return Hold(t, 0, 0.15f * length, 0.85f * length, length); };
  // The three eases sum to 0, 1, -1 and 0 in turn: look to one side, swing across to the other,
  // return to the middle. Neck and head share it 60 to 40, so 35 degrees become 21 and 14.
  auto look = [=](float t) {
    return turn * (Ease(t, 0.2f * length, 0.35f * length) - 2 * Ease(t, 0.5f * length, 0.65f * length) +
                   Ease(t, 0.8f * length, 0.95f * length));
  };
  // Raises the neck by up to 20 degrees but not beyond 80 above level: a neck resting at 70 gets
  // only 10. The head takes half of it back so that it doesn't tip up as far.
  const float lift = -std::min(20.0f, 80.0f - d.neckPitch);
  m.Turn("Neck", [=](float t) { return Vector3{lift * up(t), look(t) * 0.6f, 0}; });
  m.Turn("Head", [=](float t) { return Vector3{-0.5f * lift * up(t), look(t) * 0.4f, 0}; });
  m.Turn("EarL", [=](float t) { return Vector3{8 * up(t), -0.5f * look(t), 0}; });
  m.Turn("EarR", [=](float t) { return Vector3{8 * up(t), -0.5f * look(t), 0}; });
  m.Turn("Tail", [=](float t) { return Vector3{-15 * Pulse(t, 0.45f * length, 0.06f * length), 0, 0}; });
  m.Move("Body", [=](float t) { return Vector3{0, d.torso.y * 0.02f * Wave(t, length / 2), 0}; });
  return m.Build();
}

// Sinks, rolls onto one side about the feet of that side, and stays there lying on its flank.
ClipPtr DeathClip(const AnimalRig& rig, const std::string& name, float side) {
  const QuadrupedDims& d = rig.quad.value();
  const float length = 1.6f;
  // ClampForever keeps the last pose, so the offsets at 1.6 s are the ones the body lies in.
  // Motions meant to be temporary have to be back at zero by then.
  ClipMaker m(rig, name, length, WrapMode::ClampForever);
  auto buckle = [=](float t) { return Hold(t, 0, 0.35f, 0.6f, 1.0f); };
  auto fall = [=](float t) {
    float u = std::clamp((t - 0.3f) / 0.65f, 0.0f, 1.0f);
    return u * u;  // gravity: slow to start, fast at the end
  };
  // Peaks at 0.04 just after the fall ends at 0.95 s. Scaled by 60 in the body's roll, it rocks
  // the body back by 2.4 degrees and lets it drop again.
  auto settle = [=](float t) { return 0.04f * Pulse(t, 1.05f, 0.12f); };
  // The feet on the falling side stay put while the body tips over them.
  const Vector3 feet{side * d.front.hip.x, -d.bodyHeight, 0};
  m.Pivot(feet);
  // The same shift that Build will add for the pivot at the full 88 degree roll, worked out here
  // so that lift can allow for it. The angle must match the one in the Body turn below.
  const Vector3 rolled = feet - Quaternion::Euler(0, 0, -side * 88) * feet;
  // With the body resting at bodyHeight, this makes its centre end at 1.05 times torso.x above the
  // ground. The pitch from buckle is gone by 1.0 s, so it does not disturb that height.
  const float lift = d.torso.x * 1.05f - (d.bodyHeight + rolled.y);  // up onto the flank at the end
  m.Move("Body", [=](float t) { return Vector3{0, -0.05f * d.bodyHeight * buckle(t) * (1 - fall(t)) + lift * fall(t), 0}; });
  m.Turn("Body", [=](float t) { return Vector3{5 * buckle(t), 0, -side * (88 * fall(t) - 60 * settle(t))}; });
  m.Turn("LegFL", [=](float t) { return Vector3{-25 * Ease(t, 0.4f, 1.2f), 0, 0}; });
  m.Turn("LegFR", [=](float t) { return Vector3{-10 * Ease(t, 0.4f, 1.2f), 0, 0}; });
  m.Turn("LegBL", [=](float t) { return Vector3{20 * Ease(t, 0.4f, 1.2f), 0, 0}; });
  m.Turn("LegBR", [=](float t) { return Vector3{35 * Ease(t, 0.4f, 1.2f), 0, 0}; });
  // The front knees fold during the buckle, before the roll is far along, so the animal goes down
  // front first. The hind legs bend only at the end.
  for (const char* lower : {"LowerFL", "LowerFR"})
    m.Turn(lower, [=](float t) { return Vector3{70 * buckle(t) + 20 * Ease(t, 0.8f, 1.4f), 0, 0}; });
  for (const char* lower : {"LowerBL", "LowerBR"})
    m.Turn(lower, [=](float t) { return Vector3{15 * Ease(t, 0.8f, 1.4f), 0, 0}; });
  // Antlers would dig in: a stag's head stays more upright.
  const float headRoll = rig.species == Species::Stag ? 50.0f : 25.0f;
  // Brings the neck to 5 degrees above level from whatever its rest pitch is. The roll has the
  // opposite sign to the body's, so the head lies less far over than the flank.
  m.Turn("Neck", [=](float t) { return Vector3{(d.neckPitch - 5) * Ease(t, 0.5f, 1.3f), 0, side * headRoll * Ease(t, 0.8f, 1.5f)}; });
  m.Turn("Head", [=](float t) { return Vector3{10 * Ease(t, 0.6f, 1.4f), 0, 0}; });
  m.Turn("Jaw", [=](float t) { return Vector3{12 * Ease(t, 1.0f, 1.5f), 0, 0}; });
  m.Turn("EarL", [=](float t) { return Vector3{-30 * Ease(t, 0.2f, 1.0f), 0, 0}; });
  m.Turn("EarR", [=](float t) { return Vector3{-30 * Ease(t, 0.2f, 1.0f), 0, 0}; });
  m.Turn("Tail", [=](float t) { return Vector3{-10 * Ease(t, 0.5f, 1.5f), 0, 0}; });
  return m.Build();
}

// A lunging bite on four legs.
ClipPtr StandBiteClip(const AnimalRig& rig, const std::string& name) {
  const QuadrupedDims& d = rig.quad.value();
  const float length = 0.9f;
  ClipMaker m(rig, name, length, WrapMode::Loop);
  // Zero before 0.05 s and after 0.65 s, so the clip loops from a neutral stance.
  auto lunge = [=](float t) { return Pulse(t, 0.35f, 0.3f); };
  m.Move("Body", [=](float t) { return Vector3{0, -0.04f * d.bodyHeight * lunge(t), 0.12f * d.torso.z * lunge(t)}; });
  m.Turn("Body", [=](float t) { return Vector3{5 * lunge(t), 0, 0}; });
  m.Turn("LegFL", [=](float t) { return Vector3{-12 * lunge(t), 0, 0}; });
  m.Turn("LegFR", [=](float t) { return Vector3{-12 * lunge(t), 0, 0}; });
  m.Turn("LegBL", [=](float t) { return Vector3{10 * lunge(t), 0, 0}; });
  m.Turn("LegBR", [=](float t) { return Vector3{10 * lunge(t), 0, 0}; });
  m.Turn("Neck", [=](float t) { return Vector3{0.5f * d.neckPitch * lunge(t), 4 * Wave(t, length), 0}; });
  m.Turn("Head", [=](float t) { return Vector3{-8 * lunge(t), 0, 6 * Wave(t, length * 0.5f)}; });
  // Two snaps, the second opening to 21 degrees instead of 35. The first closes at 0.37 s, just
  // after the lunge is at its furthest.
  m.Turn("Jaw", [=](float t) { return Vector3{35 * (Pulse(t, 0.25f, 0.12f) + 0.6f * Pulse(t, 0.65f, 0.1f)), 0, 0}; });
  // Ears and tail hold a constant offset with no easing, so the clip starts and ends with them
  // already in that pose.
  m.Turn("EarL", [](float) { return Vector3{-35, 0, 0}; });
  m.Turn("EarR", [](float) { return Vector3{-35, 0, 0}; });
  m.Turn("Tail", [=](float t) { return Vector3{25, 0, 5 * Wave(t, length)}; });
  return m.Build();
}

// Rears up on the hind legs, paws and jaws working, then drops back down.
ClipPtr RearAttackClip(const AnimalRig& rig, const std::string& name, float length, float rear, float swipe,
                       float jawOpen) {
  const QuadrupedDims& d = rig.quad.value();
  ClipMaker m(rig, name, length, WrapMode::Loop);
  auto up = [=](float t) { return Hold(t, 0.05f * length, 0.3f * length, 0.75f * length, 0.95f * length); };
  m.Pivot({0, d.hind.hip.y, d.hind.hip.z});
  // Body roll is multiplied by the envelope too, so it sways only while reared up.
  m.Turn("Body", [=](float t) { return Vector3{-rear * up(t), 0, 3 * Wave(t, length / 2) * up(t)}; });
  // Hind legs stay under the animal while the body tips up.
  m.Turn("LegBL", [=](float t) { return Vector3{(rear - 10) * up(t), 0, 0}; });
  m.Turn("LegBR", [=](float t) { return Vector3{(rear - 10) * up(t), 0, 0}; });
  // Completes the balance of the hind leg. With rear at 62 the body turns -62, the upper leg 52
  // and the lower leg 10, which sum to zero, so the lower leg keeps its rest angle to the ground.
  m.Turn("LowerBL", [=](float t) { return Vector3{10 * up(t), 0, 0}; });
  m.Turn("LowerBR", [=](float t) { return Vector3{10 * up(t), 0, 0}; });
  auto strike = [=](float t, float at) { return Pulse(t, at * length, 0.14f * length); };
  // The left paw strikes at 0.35 and 0.62 of the clip and the right at 0.48, so they alternate.
  // With swipe at 45 the left leg goes from -30 to -75 at the height of a blow.
  m.Turn("LegFL", [=](float t) {
    float s = strike(t, 0.35f) + strike(t, 0.62f);
    return Vector3{(-30 - swipe * s) * up(t), 0, 15 * s * up(t)};
  });
  m.Turn("LegFR", [=](float t) {
    float s = strike(t, 0.48f);
    return Vector3{(-25 - swipe * s) * up(t), 0, -15 * s * up(t)};
  });
  // The lower leg straightens from 40 to 10 degrees on the first left strike only; the second is
  // made with the leg still folded.
  m.Turn("LowerFL", [=](float t) { return Vector3{(40 - 30 * strike(t, 0.35f)) * up(t), 0, 0}; });
  m.Turn("LowerFR", [=](float t) { return Vector3{(40 - 30 * strike(t, 0.48f)) * up(t), 0, 0}; });
  // Turns the neck back down by 0.6 of the rear angle so that the head faces forward rather than
  // up.
  m.Turn("Neck", [=](float t) { return Vector3{(0.6f * rear) * up(t), 5 * Wave(t, length / 3), 0}; });
  m.Turn("Head", [=](float t) { return Vector3{(10 + 15 * strike(t, 0.55f)) * up(t), 0, 0}; });
  m.Turn("Jaw", [=](float t) { return Vector3{jawOpen * (0.5f + 0.5f * Wave(t, length / 3)) * up(t), 0, 0}; });
  m.Turn("EarL", [](float) { return Vector3{-30, 0, 0}; });
  m.Turn("EarR", [](float) { return Vector3{-30, 0, 0}; });
  m.Turn("Tail", [=](float t) { return Vector3{0.8f * rear * up(t), 0, 25 * Wave(t, length / 2)}; });
  return m.Build();
}

// Head thrown back, jaw open, a long call.
ClipPtr HowlClip(const AnimalRig& rig, const std::string& name) {
  const QuadrupedDims& d = rig.quad.value();
  const float length = 3.5f;
  ClipMaker m(rig, name, length, WrapMode::Loop);
  auto up = [=](float t) { return Hold(t, 0.1f, 0.7f, 2.8f, 3.4f); };
  m.Pivot({0, d.hind.hip.y, d.hind.hip.z});
  m.Turn("Body", [=](float t) { return Vector3{-10 * up(t), 0, 0}; });
  m.Turn("LegFL", [=](float t) { return Vector3{10 * up(t), 0, 0}; });
  m.Turn("LegFR", [=](float t) { return Vector3{10 * up(t), 0, 0}; });
  m.Turn("LegBL", [=](float t) { return Vector3{-5 * up(t), 0, 0}; });
  m.Turn("LegBR", [=](float t) { return Vector3{-5 * up(t), 0, 0}; });
  m.Turn("LowerBL", [=](float t) { return Vector3{20 * up(t), 0, 0}; });
  m.Turn("LowerBR", [=](float t) { return Vector3{20 * up(t), 0, 0}; });
  // Brings the neck to 80 degrees above level relative to the body, whatever its rest pitch; the
  // body's own 10 degrees add to that.
  m.Turn("Neck", [=](float t) { return Vector3{-(80 - d.neckPitch) * up(t), 0, 0}; });
  m.Turn("Head", [=](float t) { return Vector3{(-25 - d.headPitch) * up(t) + 2 * Wave(t, 0.7f) * up(t), 0, 0}; });
  // The jaw's window lies inside the head's: it opens from 0.6 s, as the head arrives, and is shut
  // by 2.9 s, soon after the head starts down at 2.8 s.
  m.Turn("Jaw", [=](float t) { return Vector3{(22 + 4 * Wave(t, 0.9f)) * Hold(t, 0.6f, 0.9f, 2.6f, 2.9f), 0, 0}; });
  m.Turn("EarL", [=](float t) { return Vector3{-20 * up(t), 0, 0}; });
  m.Turn("EarR", [=](float t) { return Vector3{-20 * up(t), 0, 0}; });
  m.Turn("Tail", [=](float t) { return Vector3{-15 * up(t), 0, 0}; });
  return m.Build();
}

// Sits up on the haunches, looks about.
ClipPtr SitUpClip(const AnimalRig& rig, const std::string& name, float length) {
  const QuadrupedDims& d = rig.quad.value();
  ClipMaker m(rig, name, length, WrapMode::Loop);
  auto up = [=](float t) { return Hold(t, 0.05f * length, 0.25f * length, 0.75f * length, 0.95f * length); };
  m.Pivot({0, d.hind.hip.y, d.hind.hip.z});
  m.Turn("Body", [=](float t) { return Vector3{-40 * up(t), 0, 0}; });
  // Cancels the body's 40 degree tilt, so the hind legs keep their angle to the ground while the
  // trunk rises about the hind hips.
  m.Turn("LegBL", [=](float t) { return Vector3{40 * up(t), 0, 0}; });
  m.Turn("LegBR", [=](float t) { return Vector3{40 * up(t), 0, 0}; });
  m.Turn("LegFL", [=](float t) { return Vector3{25 * up(t), 0, 0}; });
  m.Turn("LegFR", [=](float t) { return Vector3{25 * up(t), 0, 0}; });
  m.Turn("LowerFL", [=](float t) { return Vector3{50 * up(t), 0, 0}; });
  m.Turn("LowerFR", [=](float t) { return Vector3{50 * up(t), 0, 0}; });
  m.Turn("Neck", [=](float t) { return Vector3{30 * up(t), 30 * Wave(t, length) * up(t), 0}; });
  m.Turn("Head", [=](float t) { return Vector3{10 * up(t) + 4 * Wave(t, 0.25f) * up(t), 0, 0}; });
  m.Turn("EarL", [=](float t) { return Vector3{10 * up(t), 0, -5 * up(t)}; });
  m.Turn("EarR", [=](float t) { return Vector3{10 * up(t), 0, 5 * up(t)}; });
  return m.Build();
}

// Values follow the field order of Gait. The walking phases land the feet a quarter cycle apart:
// BL, FR, BR, FL. With a stance of 0.6 or more at least two feet are down at any time. The rabbit
// hops even here: its hind feet land nearly together, its front feet about half a cycle later,
// with gallop set.
Gait Walk(Species s) {
  switch (s) {
    case Species::Rabbit: return {0.6f, {0.5f, 0.55f, 0, 0.03f}, 0.5f, 18, 12, 20, 0.01f, 4, 3, true};
    case Species::Bear: return {1.3f, {0.25f, 0.75f, 0, 0.5f}, 0.62f, 18, 16, 30, 0.02f, 0, 4, false};
    case Species::Boar: return {0.8f, {0.25f, 0.75f, 0, 0.5f}, 0.6f, 20, 18, 40, 0.012f, 0, 3, false};
    case Species::Wolf: return {0.9f, {0.25f, 0.75f, 0, 0.5f}, 0.6f, 22, 20, 45, 0.015f, 0, 4, false};
    case Species::Lion: return {1.1f, {0.25f, 0.75f, 0, 0.5f}, 0.62f, 20, 18, 45, 0.015f, 0, 3, false};
    default: return {1.0f, {0.25f, 0.75f, 0, 0.5f}, 0.62f, 20, 18, 45, 0.018f, 0, 5, false};
  }
}

// All of these gallop, with a stance of 0.4 or less. At 0.38 the hind pair has left the ground at
// 0.38 of the cycle and the first front foot lands at 0.40, which leaves a brief moment with no
// foot down.
Gait Run(Species s) {
  switch (s) {
    case Species::Rabbit: return {0.4f, {0.45f, 0.5f, 0, 0.03f}, 0.35f, 25, 18, 30, 0.025f, 7, 4, true};
    case Species::Bear: return {0.7f, {0.5f, 0.6f, 0, 0.1f}, 0.4f, 28, 28, 55, 0.05f, 5, 5, true};
    case Species::Boar: return {0.45f, {0.5f, 0.6f, 0, 0.1f}, 0.4f, 30, 28, 60, 0.035f, 5, 3, true};
    case Species::Wolf: return {0.5f, {0.5f, 0.6f, 0, 0.1f}, 0.38f, 35, 35, 70, 0.04f, 6, 4, true};
    case Species::Lion: return {0.55f, {0.5f, 0.6f, 0, 0.1f}, 0.38f, 35, 35, 70, 0.05f, 6, 4, true};
    default: return {0.6f, {0.5f, 0.6f, 0, 0.1f}, 0.38f, 35, 32, 65, 0.05f, 7, 5, true};
  }
}

// ---------------------------------------------------------------- birds

// Wing beats: a = inner wing angle (up positive), the tip lags behind and folds on the upstroke.
void Flap(ClipMaker& m, float length, const std::function<float(float)>& inner, const std::function<float(float)>& tip) {
  m.Turn("WingR", [=](float t) { return Vector3{0, 0, inner(t)}; });
  m.Turn("WingL", [=](float t) { return Vector3{0, 0, -inner(t)}; });
  m.Turn("WingTipR", [=](float t) { return Vector3{0, 0, tip(t)}; });
  m.Turn("WingTipL", [=](float t) { return Vector3{0, 0, -tip(t)}; });
  (void)length;
}

// Here beat is seconds per wing beat, and glide is in seconds. The wave keeps running under the
// glide and is back at full strength at the end, so the glide should last a whole number of beats:
// 2 beats of 0.6 s plus 1.2 s make 2.4 s, exactly 4 periods.
ClipPtr FlapClip(const AnimalRig& rig, const std::string& name, float beat, int beats, float glide, float amplitude) {
  const float flapping = beat * float(beats);
  const float length = flapping + glide;
  ClipMaker m(rig, name, length, WrapMode::Loop);
  // Beating for `flapping` seconds, then a glide with the wings held a little raised.
  auto strength = [=](float t) {
    // Without a glide the fade must be skipped, or it would weaken the last half beat of each
    // loop.
    if (glide <= 0) return 1.0f;
    return 1 - Hold(t, flapping - beat * 0.5f, flapping, length - beat * 0.5f, length);
  };
  auto inner = [=](float t) { return 8 + amplitude * strength(t) * Wave(t, beat); };
  // The tip runs 0.12 of a beat behind the inner wing. The last term droops it by 6 degrees as the
  // flapping fades out.
  auto tip = [=](float t) { return 0.5f * amplitude * strength(t) * Wave(t, beat, -0.12f) - 6 * (1 - strength(t)); };
  Flap(m, length, inner, tip);
  // Opposite in sign to the wings: the body is lowest when they are highest.
  m.Move("Body", [=](float t) { return Vector3{0, -0.02f * strength(t) * Wave(t, beat), 0}; });
  m.Turn("Body", [=](float t) { return Vector3{2 * strength(t) * Wave(t, beat, 0.25f), 0, 3 * Wave(t, length)}; });
  m.Turn("Neck", [=](float t) { return Vector3{-2 * strength(t) * Wave(t, beat, 0.25f), 0, 0}; });
  m.Turn("Head", [=](float t) { return Vector3{0, 10 * Wave(t, length), 0}; });
  m.Turn("Tail", [=](float t) { return Vector3{4 * Wave(t, beat, 0.5f), 0, 0}; });
  return m.Build();
}

// A tumble with a fast flutter of four wing beats per 0.8 s loop. All periods divide the length,
// so it can repeat for as long as the fall lasts.
ClipPtr FallingClip(const AnimalRig& rig, const std::string& name) {
  const float length = 0.8f;
  ClipMaker m(rig, name, length, WrapMode::Loop);
  m.Turn("Body", [=](float t) { return Vector3{35 + 10 * Wave(t, length), 0, 25 * Wave(t, length, 0.25f)}; });
  Flap(m, length, [=](float t) { return 55 + 25 * Wave(t, length / 4); }, [=](float t) { return -30 + 30 * Wave(t, length / 4, 0.3f); });
  m.Turn("Neck", [=](float t) { return Vector3{30 + 10 * Wave(t, length / 2), 0, 0}; });
  m.Turn("Head", [=](float t) { return Vector3{15, 15 * Wave(t, length / 2), 0}; });
  m.Turn("LegL", [=](float t) { return Vector3{-60 + 10 * Wave(t, length / 2), 0, 0}; });
  m.Turn("LegR", [=](float t) { return Vector3{-60 + 10 * Wave(t, length / 2, 0.5f), 0, 0}; });
  m.Turn("Tail", [=](float t) { return Vector3{-15 * Wave(t, length / 4), 0, 0}; });
  return m.Build();
}

ClipPtr LandedClip(const AnimalRig& rig, const std::string& name) {
  const BirdDims& b = rig.bird.value();
  const float length = 1.0f;
  ClipMaker m(rig, name, length, WrapMode::ClampForever);
  auto down = [=](float t) { return Ease(t, 0, 0.25f); };
  // Starts at 0.24 s, just as the drop by groundDrop finishes at 0.25 s, and is over by 0.40 s, so
  // the final height is unaffected.
  auto bounce = [=](float t) { return 0.03f * Pulse(t, 0.32f, 0.08f); };
  m.Move("Body", [=](float t) { return Vector3{0, -b.groundDrop * down(t) + bounce(t), 0}; });
  m.Turn("Body", [=](float t) { return Vector3{5 * down(t), 0, -70 * Ease(t, 0.1f, 0.55f)}; });
  // The lower wing lies spread on the ground, the upper one falls across the body.
  m.Turn("WingR", [=](float t) { return Vector3{0, 0, 62 * Ease(t, 0.2f, 0.6f)}; });
  // The body rolls by -70 and the inner wing gives back 62, which leaves -8; these 8 degrees bring
  // the tip level with the ground.
  m.Turn("WingTipR", [=](float t) { return Vector3{0, 0, 8 * Ease(t, 0.2f, 0.6f)}; });
  m.Turn("WingL", [=](float t) { return Vector3{0, -20 * Ease(t, 0.3f, 0.8f), 60 * Ease(t, 0.3f, 0.8f)}; });
  m.Turn("WingTipL", [=](float t) { return Vector3{0, 0, 30 * Ease(t, 0.3f, 0.8f)}; });
  m.Turn("Neck", [=](float t) { return Vector3{35 * Ease(t, 0.2f, 0.9f), -20 * Ease(t, 0.4f, 1.0f), 0}; });
  m.Turn("Head", [=](float t) { return Vector3{20 * Ease(t, 0.3f, 1.0f), 0, 0}; });
  m.Turn("LegL", [=](float t) { return Vector3{-75 * Ease(t, 0.1f, 0.5f), 0, 0}; });
  m.Turn("LegR", [=](float t) { return Vector3{-60 * Ease(t, 0.1f, 0.5f), 0, 0}; });
  m.Turn("Tail", [=](float t) { return Vector3{10 * Ease(t, 0.2f, 0.6f), 0, 0}; });
  return m.Build();
}

// ---------------------------------------------------------------- per species

std::vector<ClipPtr> MakeClips(Species s) {
  // The rig reference is passed to makers that keep it, but only until each builder returns; the
  // finished clips hold keys and no link to it.
  const AnimalRig& rig = RigOf(s);
  std::vector<ClipPtr> c;
  // Birds return early because the rest reads quad, which their builders do not use.
  if (IsBird(s)) {
    bool eagle = s == Species::Eagle;
    float beat = eagle ? 0.7f : 0.26f;
    float amplitude = eagle ? 38.0f : 48.0f;
    c.push_back(FlapClip(rig, "fly", beat, 1, 0, amplitude));
    c.push_back(eagle ? FlapClip(rig, "flyNormal", 0.6f, 2, 1.2f, 36) : FlapClip(rig, "flyNormal", beat, 1, 0, amplitude));
    c.push_back(FallingClip(rig, "falling"));
    // The same motion is stored under two names, since the duck and the eagle each require a
    // different one.
    c.push_back(LandedClip(rig, "FallingToHitTheFloor"));
    c.push_back(LandedClip(rig, "hitTheGround"));
    return c;
  }
  const QuadrupedDims& d = rig.quad.value();
  c.push_back(GaitClip(rig, "walk", Walk(s)));
  float tailLift = s == Species::Stag ? -40.0f : (s == Species::Wolf || s == Species::Lion ? 25.0f : 0.0f);
  c.push_back(GaitClip(rig, "run", Run(s), tailLift, 25));
  c.push_back(StandClip(rig, "idle", 4.0f, s == Species::Lion ? 20.0f : 6.0f, 8));
  c.push_back(DeathClip(rig, "death", 1));
  switch (s) {
    case Species::Stag:
      c.push_back(GrazeClip(rig, "idle1", 3.0f, {70, 95}, 3, 8, 0));
      c.push_back(AlertClip(rig, "idle2", 3.0f, 35));
      break;
    case Species::Rabbit:
      c.push_back(GrazeClip(rig, "idle1", 2.0f, {45, 70}, 8, 10, 0));
      c.push_back(SitUpClip(rig, "idle2", 2.5f));
      break;
    case Species::Boar:
      c.push_back(GrazeClip(rig, "idle1", 3.0f, {30, 75}, 3, 4, 8));
      c.push_back(AlertClip(rig, "idle2", 3.0f, 30));
      break;
    case Species::Wolf:
      c.push_back(StandClip(rig, "idleNormal", 3.0f, 12, 6));
      c.push_back(AlertClip(rig, "idleLookAround", 3.0f, 45));
      c.push_back(HowlClip(rig, "howl"));
      c.push_back(StandBiteClip(rig, "standBite"));
      break;
    case Species::Bear:
      // Names are case-sensitive, so the bear has both "run" and "Run". They differ only in the
      // ears, laid back 25 and 20 degrees.
      c.push_back(GaitClip(rig, "Run", Run(s), 0, 20));
      c.push_back(StandClip(rig, "idle4Legs", 4.0f, 4, 15));
      c.push_back(RearAttackClip(rig, "2LegsBiteAttack", 2.0f, 62, 45, 40));
      c.push_back(DeathClip(rig, "4LegsDeath", 1));
      // The side is -1 here, so this death falls the opposite way to the two above.
      c.push_back(DeathClip(rig, "die", -1));
      break;
    case Species::Lion:
      c.push_back(RearAttackClip(rig, "clawsAttackCombo", 1.4f, 28, 70, 35));
      break;
    default:
      break;
  }
  (void)d;
  return c;
}

}  // namespace

// Each name listed here is made by MakeClips for that species, so a clip renamed in one place must
// be renamed in the other. The arrays are static, so the returned span stays valid.
std::span<const std::string_view> RequiredClipNames(Species s) {
  static constexpr std::string_view stag[] = {"walk", "run", "idle1", "idle2", "death"};
  static constexpr std::string_view rabbit[] = {"run", "idle1", "idle2", "death"};
  static constexpr std::string_view wolf[] = {"walk", "run", "idleLookAround", "idleNormal", "howl", "standBite", "death"};
  static constexpr std::string_view boar[] = {"walk", "idle1", "idle2", "death"};
  static constexpr std::string_view bear[] = {"walk", "run", "Run", "idle4Legs", "2LegsBiteAttack", "4LegsDeath", "die"};
  static constexpr std::string_view lion[] = {"walk", "run", "idle", "clawsAttackCombo", "death"};
  static constexpr std::string_view duck[] = {"fly", "falling", "FallingToHitTheFloor"};
  static constexpr std::string_view eagle[] = {"flyNormal", "falling", "hitTheGround"};
  switch (s) {
    case Species::Stag: return stag;
    case Species::Rabbit: return rabbit;
    case Species::Wolf: return wolf;
    case Species::Boar: return boar;
    case Species::Bear: return bear;
    case Species::Lion: return lion;
    case Species::Duck: return duck;
    case Species::Eagle: return eagle;
  }
  // Reached only by a value outside the enumerators above, which gets an empty list.
  return {};
}

// The lock is held while the clips are built, so each species is built once even if several
// threads ask together. MakeClips must not call back into this function, as the mutex is not
// recursive. The reference stays usable after unlocking: a std::map does not move its entries on
// insertion, and no entry is changed or removed here.
const std::vector<ClipPtr>& ClipsFor(Species s) {
  static std::mutex mutex;
  static std::map<Species, std::vector<ClipPtr>> clips;
  std::lock_guard lock(mutex);
  auto it = clips.find(s);
  if (it == clips.end()) it = clips.emplace(s, MakeClips(s)).first;
  return it->second;
}

// The names must match those in MakeClips exactly, because a miss is not reported.
ClipPtr DefaultClip(Species s) {
  std::string_view name;
  switch (s) {
    case Species::Stag: name = "idle1"; break;
    case Species::Rabbit: name = "idle1"; break;
    case Species::Wolf: name = "idleNormal"; break;
    case Species::Boar: name = "idle1"; break;
    case Species::Bear: name = "idle4Legs"; break;
    case Species::Lion: name = "idle"; break;
    case Species::Duck: name = "fly"; break;
    case Species::Eagle: name = "flyNormal"; break;
  }
  for (const ClipPtr& clip : ClipsFor(s))
    if (clip->name == name) return clip;
  // If no name matches, this falls back to the first clip made: "fly" for birds, "walk" for the
  // others. The list is never empty, as MakeClips adds clips on both of its paths.
  return ClipsFor(s).front();
}

}  // namespace content
