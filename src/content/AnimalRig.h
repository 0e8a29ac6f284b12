// The skeleton of each animal: its proportions in metres and the rest pose of every joint. The
// model builder hangs meshes on these joints and the clips move them, so both read this one table.
//
// Four-legged animals (root = the animal's own object, on the ground between its feet, facing +Z):
//   Body                      torso, at shoulder-and-hip height
//     Neck                    runs along its local +Z from the top of the chest
//       Head                  skull, snout, eyes; the head collider sits here
//         Jaw                 lower jaw, opens by turning down
//         EarL, EarR          point along their local +Y
//     Tail                    hangs along its local -Y
//     LegFL, LegFR, LegBL, LegBR      upper legs, hanging along -Y from shoulder and hip
//       LowerFL ... LowerBR           lower legs with hooves or paws
// Birds (root = the bird's centre, in flight):
//   Body
//     Neck / Head             as above
//     WingL, WingR            inner wings along -X / +X
//       WingTipL, WingTipR    outer wings
//     Tail                    tail fan along -Z
//     LegL, LegR              legs and feet, tucked back in flight
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace content {

enum class Species { Stag, Rabbit, Wolf, Boar, Eagle, Duck, Bear, Lion };

std::span<const Species> AllSpecies();
// Lower-case English name ("stag").
std::string_view SpeciesName(Species species);
bool IsBird(Species species);

struct Joint {
  std::string path;  // below the animal's own object, "Body/Neck/Head"
  engine::Vector3 restPosition{};
  engine::Vector3 restEuler{};  // degrees
};

// One leg of the right side (the left mirrors it in x).
struct LegDims {
  engine::Vector3 hip;  // in Body space
  float upper = 0, lower = 0;         // segment lengths, solved so the foot stands on the ground
  float upperRatio = 0.5f;            // share of the reach given to the upper segment
  float rTop = 0, rKnee = 0, rAnkle = 0;
  float upperRestX = 0, lowerRestX = 0;  // degrees; positive swings the foot back
};

struct QuadrupedDims {
  float bodyHeight = 1;  // Body centre above the ground
  engine::Vector3 torso;                  // radii of the main torso
  engine::Vector3 chestAt, chestRadii;    // the front mass
  engine::Vector3 rumpAt, rumpRadii;      // the hind mass
  LegDims front, hind;
  float footHeight = 0.05f;
  float footRadius = 0.05f;
  bool hooves = true;
  engine::Vector3 neckBase;
  float neckLength = 0.3f, neckRadiusBase = 0.1f, neckRadiusTop = 0.08f;
  float neckPitch = 30;  // degrees above level
  float headPitch = 0;   // degrees the head points down from level
  engine::Vector3 skull;  // radii
  float snoutLength = 0.1f, snoutRadiusBase = 0.05f, snoutRadiusTip = 0.04f;
  float jawLength = 0.1f;
  engine::Vector3 earAt, earSize;  // right ear; size: width, height, thickness
  float earTiltOut = 15, earTiltBack = 10;
  engine::Vector3 tailBase;
  float tailLength = 0.2f, tailRadius = 0.03f, tailRestX = 30;
};

struct BirdDims {
  engine::Vector3 torso;  // radii
  engine::Vector3 neckBase;
  float neckLength = 0.1f, neckRadius = 0.04f, neckPitch = 20;
  engine::Vector3 head;  // radii
  float beakLength = 0.05f;
  engine::Vector3 shoulder;  // right wing root in Body space
  float innerSpan = 0.3f, outerSpan = 0.3f, chord = 0.2f;
  engine::Vector3 tailBase;
  float tailLength = 0.1f, tailRestX = -5;
  engine::Vector3 hip;  // right leg
  float legLength = 0.08f, legRestX = 70;
  float groundDrop = 0.15f;  // how far the body sinks from the root when lying on the ground
};

struct AnimalRig {
  Species species;
  std::vector<Joint> joints;  // parents before children
  std::optional<QuadrupedDims> quad;  // four-legged animals only
  std::optional<BirdDims> bird;       // birds only
  const Joint* Find(std::string_view path) const;
};

const AnimalRig& RigOf(Species species);

}  // namespace content
