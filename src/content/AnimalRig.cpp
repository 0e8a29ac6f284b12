/*
 * Holds the proportions of eight animals and turns them into joint lists in the rest pose. RigOf
 * builds the whole table on its first call: MakeRig picks the four-legged or the bird branch,
 * stores that branch's dimensions in the rig and then lays out joints from them. Leg segment
 * lengths are not typed in but solved from body height, hip position and rest angles. Afterwards
 * the table is only read, so the references and pointers handed out stay valid for the rest of the
 * run.
 */
#include "content/AnimalRig.h"

#include <array>
#include <cmath>
#include <map>

namespace content {

using engine::Vector3;

namespace {

// Drives both AllSpecies and the table in RigOf. A species added to the enum but not here gets no
// rig, and RigOf throws for it.
constexpr std::array<Species, 8> kSpecies{Species::Stag,  Species::Rabbit, Species::Wolf, Species::Boar,
                                          Species::Eagle, Species::Duck,   Species::Bear, Species::Lion};

// Splits a leg's reach from hip to ankle into two segments at their rest angles.
void SolveLeg(LegDims& leg, float reach) {
  // The lower joint is a child of the upper one, so its rest angle is relative. Adding the two
  // gives the lower segment's angle from the vertical, which is what the cosine needs.
  float a1 = leg.upperRestX * engine::Mathf::Deg2Rad;
  float a2 = (leg.upperRestX + leg.lowerRestX) * engine::Mathf::Deg2Rad;
  // Each segment covers its length times the cosine of its angle in height, and k is the total
  // length whose covered height equals the reach. For the wolf's hind leg the reach is 0.66 - 0.06
  // - 0.04 = 0.56, the angles are -18 and 10 degrees, k comes to about 0.579 and each half to
  // about 0.289. The divisor must stay above zero, so the rest angles must not lay both segments
  // level.
  float k = reach / (leg.upperRatio * std::cos(a1) + (1 - leg.upperRatio) * std::cos(a2));
  leg.upper = k * leg.upperRatio;
  leg.lower = k * (1 - leg.upperRatio);
}

// Starts from the defaults in QuadrupedDims and overwrites them per species, then solves both leg
// pairs. Positions such as hips, neck base and tail base are relative to the Body joint, so a
// negative y lies below the body's centre. Leg fields left out of the braces keep their LegDims
// defaults, which is why front legs hang straight down.
QuadrupedDims Dims(Species s) {
  QuadrupedDims d;
  switch (s) {
    case Species::Stag:  // red deer: 1.2 m at the shoulder, long thin legs, neck held high
      d.bodyHeight = 1.0f;
      d.torso = {0.21f, 0.25f, 0.62f};
      d.chestAt = {0, -0.02f, 0.3f}, d.chestRadii = {0.22f, 0.28f, 0.3f};
      d.rumpAt = {0, 0.02f, -0.38f}, d.rumpRadii = {0.21f, 0.25f, 0.28f};
      d.front = {.hip = {0.11f, -0.12f, 0.42f}, .upperRatio = 0.45f, .rTop = 0.09f, .rKnee = 0.045f, .rAnkle = 0.032f};
      d.hind = {.hip = {0.11f, -0.05f, -0.45f}, .upperRatio = 0.5f, .rTop = 0.12f, .rKnee = 0.05f, .rAnkle = 0.03f, .upperRestX = -10, .lowerRestX = 22};
      d.footHeight = 0.06f, d.footRadius = 0.04f, d.hooves = true;
      d.neckBase = {0, 0.1f, 0.55f}, d.neckLength = 0.6f, d.neckRadiusBase = 0.13f, d.neckRadiusTop = 0.08f;
      // Neck pitch is measured upwards and head pitch downwards, both from level. QuadJoints
      // undoes the neck's angle at the head, so either one can be changed without tilting the
      // other.
      d.neckPitch = 55, d.headPitch = 15;
      d.skull = {0.085f, 0.095f, 0.12f};
      d.snoutLength = 0.2f, d.snoutRadiusBase = 0.06f, d.snoutRadiusTip = 0.04f, d.jawLength = 0.22f;
      d.earAt = {0.06f, 0.08f, 0.02f}, d.earSize = {0.05f, 0.14f, 0.015f}, d.earTiltOut = 50, d.earTiltBack = 10;
      d.tailBase = {0, 0.12f, -0.66f}, d.tailLength = 0.14f, d.tailRadius = 0.04f, d.tailRestX = 20;
      break;
    case Species::Rabbit:  // 0.4 m long, crouched, long hind feet and long ears
      d.bodyHeight = 0.14f;
      d.torso = {0.075f, 0.08f, 0.14f};
      d.chestAt = {0, -0.01f, 0.07f}, d.chestRadii = {0.07f, 0.075f, 0.08f};
      d.rumpAt = {0, 0.015f, -0.08f}, d.rumpRadii = {0.095f, 0.1f, 0.1f};
      d.front = {.hip = {0.04f, -0.05f, 0.09f}, .upperRatio = 0.5f, .rTop = 0.022f, .rKnee = 0.014f, .rAnkle = 0.012f};
      // The two angles add up to -87 degrees, so the lower segment lies almost flat and adds
      // hardly any height. The reach of 0.102 then needs a k of about 0.248, giving an upper
      // segment of 0.104 and a lower one of 0.144, longer than the reach itself. A few degrees
      // more here change both lengths strongly.
      d.hind = {.hip = {0.06f, -0.03f, -0.09f}, .upperRatio = 0.42f, .rTop = 0.06f, .rKnee = 0.025f, .rAnkle = 0.015f, .upperRestX = -25, .lowerRestX = -62};
      d.footHeight = 0.008f, d.footRadius = 0.015f, d.hooves = false;
      d.neckBase = {0, 0.05f, 0.11f}, d.neckLength = 0.04f, d.neckRadiusBase = 0.05f, d.neckRadiusTop = 0.045f;
      d.neckPitch = 40, d.headPitch = 5;
      d.skull = {0.045f, 0.05f, 0.055f};
      d.snoutLength = 0.035f, d.snoutRadiusBase = 0.035f, d.snoutRadiusTip = 0.025f, d.jawLength = 0.04f;
      d.earAt = {0.02f, 0.045f, -0.005f}, d.earSize = {0.034f, 0.11f, 0.018f}, d.earTiltOut = 10, d.earTiltBack = 20;
      d.tailBase = {0, 0.03f, -0.17f}, d.tailLength = 0.02f, d.tailRadius = 0.028f, d.tailRestX = 60;
      break;
    case Species::Wolf:  // grey wolf: 0.8 m at the shoulder, deep chest, bushy tail
      d.bodyHeight = 0.66f;
      d.torso = {0.14f, 0.17f, 0.5f};
      d.chestAt = {0, -0.03f, 0.25f}, d.chestRadii = {0.16f, 0.22f, 0.26f};
      d.rumpAt = {0, 0.02f, -0.3f}, d.rumpRadii = {0.14f, 0.16f, 0.22f};
      d.front = {.hip = {0.08f, -0.14f, 0.3f}, .upperRatio = 0.5f, .rTop = 0.07f, .rKnee = 0.04f, .rAnkle = 0.03f};
      d.hind = {.hip = {0.08f, -0.06f, -0.36f}, .upperRatio = 0.5f, .rTop = 0.09f, .rKnee = 0.045f, .rAnkle = 0.028f, .upperRestX = -18, .lowerRestX = 28};
      d.footHeight = 0.04f, d.footRadius = 0.045f, d.hooves = false;
      d.neckBase = {0, 0.08f, 0.42f}, d.neckLength = 0.3f, d.neckRadiusBase = 0.13f, d.neckRadiusTop = 0.1f;
      d.neckPitch = 35, d.headPitch = 10;
      d.skull = {0.1f, 0.095f, 0.11f};
      d.snoutLength = 0.17f, d.snoutRadiusBase = 0.055f, d.snoutRadiusTip = 0.032f, d.jawLength = 0.2f;
      d.earAt = {0.06f, 0.08f, 0.01f}, d.earSize = {0.065f, 0.11f, 0.02f}, d.earTiltOut = 15, d.earTiltBack = 10;
      d.tailBase = {0, 0.08f, -0.52f}, d.tailLength = 0.42f, d.tailRadius = 0.06f, d.tailRestX = 35;
      break;
    case Species::Boar:  // wild boar: heavy wedge-shaped front, short legs, long snout with tusks
      d.bodyHeight = 0.55f;
      d.torso = {0.2f, 0.24f, 0.52f};
      d.chestAt = {0, 0.05f, 0.22f}, d.chestRadii = {0.23f, 0.3f, 0.32f};
      d.rumpAt = {0, 0, -0.3f}, d.rumpRadii = {0.19f, 0.22f, 0.25f};
      d.front = {.hip = {0.1f, -0.15f, 0.32f}, .upperRatio = 0.5f, .rTop = 0.09f, .rKnee = 0.05f, .rAnkle = 0.035f};
      d.hind = {.hip = {0.1f, -0.1f, -0.36f}, .upperRatio = 0.5f, .rTop = 0.1f, .rKnee = 0.05f, .rAnkle = 0.03f, .upperRestX = -8, .lowerRestX = 12};
      d.footHeight = 0.05f, d.footRadius = 0.035f, d.hooves = true;
      d.neckBase = {0, 0.06f, 0.45f}, d.neckLength = 0.15f, d.neckRadiusBase = 0.22f, d.neckRadiusTop = 0.18f;
      // A level neck: the head joint sits straight in front of the neck base, and the whole
      // downward slope comes from the head's 25 degrees.
      d.neckPitch = 0, d.headPitch = 25;
      d.skull = {0.13f, 0.15f, 0.16f};
      d.snoutLength = 0.3f, d.snoutRadiusBase = 0.1f, d.snoutRadiusTip = 0.065f, d.jawLength = 0.26f;
      d.earAt = {0.08f, 0.12f, 0.02f}, d.earSize = {0.06f, 0.09f, 0.015f}, d.earTiltOut = 25, d.earTiltBack = 15;
      d.tailBase = {0, 0.04f, -0.53f}, d.tailLength = 0.2f, d.tailRadius = 0.015f, d.tailRestX = 15;
      break;
    case Species::Bear:  // brown bear: 1.1 m at the shoulder hump, massive, thick legs, big paws
      d.bodyHeight = 0.78f;
      d.torso = {0.33f, 0.36f, 0.72f};
      d.chestAt = {0, 0.08f, 0.3f}, d.chestRadii = {0.36f, 0.42f, 0.42f};
      d.rumpAt = {0, 0, -0.4f}, d.rumpRadii = {0.33f, 0.36f, 0.38f};
      // With both rest angles at zero the cosines are 1 and k is simply the reach: 0.78 - 0.18 -
      // 0.07 = 0.53, split by 0.52 into about 0.276 above and 0.254 below.
      d.front = {.hip = {0.18f, -0.18f, 0.45f}, .upperRatio = 0.52f, .rTop = 0.17f, .rKnee = 0.13f, .rAnkle = 0.11f};
      d.hind = {.hip = {0.18f, -0.12f, -0.5f}, .upperRatio = 0.5f, .rTop = 0.19f, .rKnee = 0.13f, .rAnkle = 0.11f, .upperRestX = -5, .lowerRestX = 5};
      d.footHeight = 0.07f, d.footRadius = 0.12f, d.hooves = false;
      d.neckBase = {0, 0.1f, 0.6f}, d.neckLength = 0.32f, d.neckRadiusBase = 0.27f, d.neckRadiusTop = 0.22f;
      d.neckPitch = 5, d.headPitch = 15;
      d.skull = {0.19f, 0.18f, 0.19f};
      d.snoutLength = 0.17f, d.snoutRadiusBase = 0.11f, d.snoutRadiusTip = 0.08f, d.jawLength = 0.2f;
      d.earAt = {0.12f, 0.15f, 0.0f}, d.earSize = {0.09f, 0.09f, 0.035f}, d.earTiltOut = 20, d.earTiltBack = 0;
      d.tailBase = {0, 0.1f, -0.76f}, d.tailLength = 0.08f, d.tailRadius = 0.05f, d.tailRestX = 50;
      break;
    case Species::Lion:  // male lion: tawny, slim waist, mane, long tail with a dark tuft
      d.bodyHeight = 0.8f;
      d.torso = {0.22f, 0.26f, 0.72f};
      d.chestAt = {0, 0, 0.32f}, d.chestRadii = {0.25f, 0.32f, 0.34f};
      d.rumpAt = {0, 0.01f, -0.4f}, d.rumpRadii = {0.22f, 0.26f, 0.3f};
      d.front = {.hip = {0.12f, -0.15f, 0.42f}, .upperRatio = 0.52f, .rTop = 0.12f, .rKnee = 0.075f, .rAnkle = 0.06f};
      d.hind = {.hip = {0.12f, -0.06f, -0.5f}, .upperRatio = 0.5f, .rTop = 0.14f, .rKnee = 0.07f, .rAnkle = 0.05f, .upperRestX = -15, .lowerRestX = 25};
      d.footHeight = 0.05f, d.footRadius = 0.075f, d.hooves = false;
      d.neckBase = {0, 0.1f, 0.6f}, d.neckLength = 0.35f, d.neckRadiusBase = 0.2f, d.neckRadiusTop = 0.17f;
      d.neckPitch = 25, d.headPitch = 10;
      d.skull = {0.15f, 0.15f, 0.16f};
      d.snoutLength = 0.12f, d.snoutRadiusBase = 0.1f, d.snoutRadiusTip = 0.08f, d.jawLength = 0.16f;
      d.earAt = {0.1f, 0.12f, 0.0f}, d.earSize = {0.06f, 0.06f, 0.02f}, d.earTiltOut = 20, d.earTiltBack = 0;
      d.tailBase = {0, 0.1f, -0.68f}, d.tailLength = 0.8f, d.tailRadius = 0.03f, d.tailRestX = 30;
      break;
    // Species without a case keep the struct defaults. MakeRig sends birds elsewhere, so the
    // species listed in kSpecies do not come through here.
    default:
      break;
  }
  // Must follow the switch, since it needs the final height, hip and foot values. The hip stands
  // at bodyHeight + hip.y above the ground and the ankle at footHeight, so their difference is the
  // reach. The stag's front leg gets 1.0 - 0.12 - 0.06 = 0.82.
  SolveLeg(d.front, d.bodyHeight + d.front.hip.y - d.footHeight);
  SolveLeg(d.hind, d.bodyHeight + d.hind.hip.y - d.footHeight);
  return d;
}

// Two outcomes only: the duck, or the eagle's figures for any other species passed in. A third
// bird therefore needs its own branch as well as an entry in IsBird.
BirdDims Bird(Species s) {
  BirdDims b;
  if (s == Species::Duck) {  // mallard drake: 0.55 m long, 0.9 m wingspan
    b.torso = {0.12f, 0.1f, 0.22f};
    b.neckBase = {0, 0.04f, 0.17f}, b.neckLength = 0.11f, b.neckRadius = 0.04f, b.neckPitch = 25;
    b.head = {0.045f, 0.05f, 0.06f}, b.beakLength = 0.06f;
    b.shoulder = {0.07f, 0.05f, 0.06f}, b.innerSpan = 0.2f, b.outerSpan = 0.22f, b.chord = 0.15f;
    b.tailBase = {0, 0.02f, -0.2f}, b.tailLength = 0.08f, b.tailRestX = -5;
    b.hip = {0.04f, -0.07f, -0.04f}, b.legLength = 0.06f, b.legRestX = 75;
    b.groundDrop = 0.17f;
  } else {  // eagle: 0.85 m long, 2 m wingspan, white head and tail
    b.torso = {0.15f, 0.14f, 0.3f};
    b.neckBase = {0, 0.05f, 0.24f}, b.neckLength = 0.1f, b.neckRadius = 0.07f, b.neckPitch = 15;
    b.head = {0.07f, 0.075f, 0.09f}, b.beakLength = 0.07f;
    // At rest the outer wing joint lies 0.1 + 0.42 = 0.52 m to the side of the body's centre.
    b.shoulder = {0.1f, 0.06f, 0.08f}, b.innerSpan = 0.42f, b.outerSpan = 0.5f, b.chord = 0.34f;
    b.tailBase = {0, 0.02f, -0.28f}, b.tailLength = 0.26f, b.tailRestX = -5;
    b.hip = {0.06f, -0.1f, -0.05f}, b.legLength = 0.12f, b.legRestX = 80;
    b.groundDrop = 0.2f;
  }
  return b;
}

// Needs rig.quad filled beforehand, as value() throws on an empty optional. Each path extends one
// pushed earlier, which keeps parents ahead of their children. A joint's position and angles are
// relative to its parent.
void QuadJoints(AnimalRig& rig) {
  const QuadrupedDims& d = rig.quad.value();
  auto& j = rig.joints;
  j.push_back({.path = "Body", .restPosition = {0, d.bodyHeight, 0}});
  // A negative turn about x raises the local +Z axis, hence the sign flip on a pitch given as
  // degrees above level.
  j.push_back({.path = "Body/Neck", .restPosition = d.neckBase, .restEuler = {-d.neckPitch, 0, 0}});
  // Adding neckPitch cancels the neck's own turn, leaving only headPitch against the body. For the
  // stag, -55 at the neck and 55 + 15 = 70 here leave the head 15 degrees below level.
  j.push_back({.path = "Body/Neck/Head", .restPosition = {0, 0, d.neckLength}, .restEuler = {d.neckPitch + d.headPitch, 0, 0}});
  // Placed from the skull's radii, so the jaw follows a change of head size. The stag's lands
  // about 0.043 m below and 0.066 m in front of the head joint.
  j.push_back({.path = "Body/Neck/Head/Jaw", .restPosition = {0, -d.skull.y * 0.45f, d.skull.z * 0.55f}});
  // Mirroring across the x axis flips the sideways position and the turn about z, while the
  // backward tilt about x stays the same on both sides.
  j.push_back({.path = "Body/Neck/Head/EarL", .restPosition = {-d.earAt.x, d.earAt.y, d.earAt.z}, .restEuler = {-d.earTiltBack, 0, d.earTiltOut}});
  j.push_back({.path = "Body/Neck/Head/EarR", .restPosition = d.earAt, .restEuler = {-d.earTiltBack, 0, -d.earTiltOut}});
  j.push_back({.path = "Body/Tail", .restPosition = d.tailBase, .restEuler = {d.tailRestX, 0, 0}});
  struct LegName {
    const char* upper;
    const char* lower;
    bool front;
    float side;
  };
  // Side -1 is left and 1 is right. It multiplies only hip.x, because the leg angles turn about x
  // and are the same on both sides.
  for (const LegName& leg : {LegName{.upper = "LegFL", .lower = "LowerFL", .front = true, .side = -1},
                             LegName{.upper = "LegFR", .lower = "LowerFR", .front = true, .side = 1},
                             LegName{.upper = "LegBL", .lower = "LowerBL", .front = false, .side = -1},
                             LegName{.upper = "LegBR", .lower = "LowerBR", .front = false, .side = 1}}) {
    const LegDims& l = leg.front ? d.front : d.hind;
    std::string upper = std::string("Body/") + leg.upper;
    j.push_back({.path = upper, .restPosition = {l.hip.x * leg.side, l.hip.y, l.hip.z}, .restEuler = {l.upperRestX, 0, 0}});
    // The knee sits at the end of the upper segment, so it uses the length found by SolveLeg.
    // Building joints from unsolved dimensions would put every knee on its hip.
    j.push_back({.path = upper + "/" + leg.lower, .restPosition = {0, -l.upper, 0}, .restEuler = {l.lowerRestX, 0, 0}});
  }
}

// The bird counterpart of QuadJoints, needing rig.bird filled. Body sits on the root itself with
// no height added, because a bird's root is its centre and not a point on the ground.
void BirdJoints(AnimalRig& rig) {
  const BirdDims& b = rig.bird.value();
  auto& j = rig.joints;
  j.push_back({.path = "Body", .restPosition = {}});
  j.push_back({.path = "Body/Neck", .restPosition = b.neckBase, .restEuler = {-b.neckPitch, 0, 0}});
  // Cancels the neck's pitch completely, so the head rests level whatever angle the neck has.
  j.push_back({.path = "Body/Neck/Head", .restPosition = {0, 0, b.neckLength}, .restEuler = {b.neckPitch, 0, 0}});
  j.push_back({.path = "Body/WingL", .restPosition = {-b.shoulder.x, b.shoulder.y, b.shoulder.z}});
  j.push_back({.path = "Body/WingL/WingTipL", .restPosition = {-b.innerSpan, 0, 0}});
  j.push_back({.path = "Body/WingR", .restPosition = b.shoulder});
  j.push_back({.path = "Body/WingR/WingTipR", .restPosition = {b.innerSpan, 0, 0}});
  j.push_back({.path = "Body/Tail", .restPosition = b.tailBase, .restEuler = {b.tailRestX, 0, 0}});
  // A rest angle near 90 degrees swings the leg from hanging down to pointing backwards. The
  // eagle's 80 leaves it 10 degrees short of level.
  j.push_back({.path = "Body/LegL", .restPosition = {-b.hip.x, b.hip.y, b.hip.z}, .restEuler = {b.legRestX, 0, 0}});
  j.push_back({.path = "Body/LegR", .restPosition = b.hip, .restEuler = {b.legRestX, 0, 0}});
}

// The dimensions go in before the joints, since the joint builders read them back from the rig.
// Exactly one of quad and bird ends up set, so IsBird tells which one may be read.
AnimalRig MakeRig(Species s) {
  AnimalRig rig;
  rig.species = s;
  if (IsBird(s)) {
    rig.bird = Bird(s);
    BirdJoints(rig);
  } else {
    rig.quad = Dims(s);
    QuadJoints(rig);
  }
  return rig;
}

}  // namespace

// The span looks into a constant with static storage, so callers may keep it.
std::span<const Species> AllSpecies() { return kSpecies; }

std::string_view SpeciesName(Species s) {
  switch (s) {
    case Species::Stag: return "stag";
    case Species::Rabbit: return "rabbit";
    case Species::Wolf: return "wolf";
    case Species::Boar: return "boar";
    case Species::Eagle: return "eagle";
    case Species::Duck: return "duck";
    case Species::Bear: return "bear";
    case Species::Lion: return "lion";
  }
  // Reached only by a value outside the enum, such as one cast from a bad number.
  return "animal";
}

bool IsBird(Species s) { return s == Species::Eagle || s == Species::Duck; }

// Compares whole paths one by one, so "Neck" does not find "Body/Neck". Returns null when nothing
// matches. The pointer leads into the joints vector and lasts only as long as that vector is
// unchanged.
const Joint* AnimalRig::Find(std::string_view path) const {
  for (const Joint& j : joints)
    if (j.path == path) return &j;
  return nullptr;
}

const AnimalRig& RigOf(Species s) {
  // Built once; the table never changes while the game runs.
  static const std::map<Species, AnimalRig> rigs = [] {
    std::map<Species, AnimalRig> m;
    for (Species sp : kSpecies) m.emplace(sp, MakeRig(sp));
    return m;
  }();
  // at() throws std::out_of_range for a species the table lacks and does not add an empty rig.
  return rigs.at(s);
}

}  // namespace content
