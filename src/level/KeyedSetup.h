// What the scene-keyed set-ups and herd placements share: rows of a level's arrangement picked by
// the selection keys, chains of rows, and the night-vision goggles' blocks. The components keep
// their scene references in fields of their own and hand them to this code by family name.
#pragma once

#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/gui/GuiStyle.h"
#include "level/NightVision.h"
#include "platform/render/Material.h"
#include "platform/core/Math.h"

namespace level {

// Numbered objects of one family: {"boar", 1, 6} is boar1 to boar6. A lone object ("rocks") is
// named by its family alone.
struct ObjectRun {
  std::string_view family;
  int from = 0, to = 0;
};

// The light a row sets: none, or the day or night look of its scene.
enum class SetupLook { Untouched, Day, Night };

struct SetupRow {
  std::string_view key;
  SetupLook look = SetupLook::Untouched;
  std::string_view stand;  // empty: the player stays where he is
  std::vector<ObjectRun> on, off;
};

// A chain tests its keys in order and applies the row of the first that holds. A component that
// applies every row whose key holds has one chain per row.
using SetupChain = std::vector<SetupRow>;

// A key holds when the store reads exactly 1 for it.
bool KeyHolds(std::string_view key);

// The rows the chains pick, in the order they are applied (later rows win).
std::vector<const SetupRow*> PickRows(std::span<const SetupChain> chains);

// The two ambient colours of the set-ups' rows.
inline constexpr engine::Color kDayAmbient{0.64f, 0.665f, 0.687f, 1};
inline constexpr engine::Color kNightAmbient{0.074f, 0.073f, 0.073f, 1};

// Sets the sky material and the ambient colour of a day or night row; a missing sky is logged and
// the sky stays as it is. Fog and lights are left to the component.
void ApplySkyAndAmbient(SetupLook look, const engine::MaterialPtr& skyboxday, const engine::MaterialPtr& skyboxnight,
                        std::string_view owner);

// How a scene's rows light it beyond the sky and ambient: the fog on by day and off by night, the
// main light switched on by a day row, and a scenery variant for each.
struct SceneLook {
  engine::MaterialPtr skyboxday, skyboxnight;
  bool fog = false;
  engine::Ref<engine::GameObject> mainlight;  // switched on by a day row when set; a night row leaves it
  engine::Ref<engine::GameObject> dayScenery, nightScenery;
  std::string_view dayName, nightName;  // their names, for the log
};
void ApplyLook(SetupLook look, const SceneLook& scene, std::string_view owner);

// The scene references of one set-up component, by family: objects[0] is the family's number
// `first` ("boar" from boar1, "Rabbit" from Rabbit0). A lone object has no number.
inline constexpr int kLone = -1;
struct ObjectFamily {
  std::string_view family;
  std::span<engine::Ref<engine::GameObject>> objects;
  int first = 1;
};

// Switches one object; an empty reference is logged by name and skipped.
void SwitchObject(const engine::Ref<engine::GameObject>& object, bool on, std::string_view name,
                  std::string_view owner);
// Switches every object the runs name; a reference the scene left empty is logged once by name and
// skipped.
void SwitchObjects(std::span<const ObjectRun> runs, bool on, std::span<const ObjectFamily> families,
                   std::string_view owner);

// The transform of a referenced scene object, null when the reference is empty.
engine::Transform* TransformOf(const engine::Ref<engine::GameObject>& object);

// Sets the position and then the rotation of `player` to those of `stand`; logs and leaves the
// player where he is when either is missing.
void MovePlayer(engine::Transform* player, engine::Transform* stand, std::string_view standName,
                std::string_view owner);

// A stand of the scene by the name the rows use.
struct NamedStand {
  std::string_view name;
  engine::Transform* stand;
};

// What applying a row works on.
struct SetupScene {
  std::string_view owner;  // the component's object, for the log
  std::span<const ObjectFamily> families;
  std::span<const NamedStand> stands;
  engine::Transform* player = nullptr;
  std::function<void(SetupLook)> look;  // the row's sky, fog and lights; empty for none
};

// Applies the rows the chains pick, in order: the look, the player's stand, then the objects
// switched on and those switched off. When no key holds nothing changes.
void ApplyRows(std::span<const SetupChain> chains, const SetupScene& scene);

// One goggles block: drawn when the first of its keys that holds is found (or always, with no
// keys); its button takes that key's rectangle.
struct GoggleKey {
  std::string_view key;
  engine::Rect button{1024 - 150, 240, 112, 112};
};
struct GoggleBlock {
  std::vector<GoggleKey> keys;  // empty: the block always holds
  bool label = true;            // the "equip nightvision goggles" label while the goggles are off
};

// The goggles of a night level, drawn on every GUI pass of its set-up while the hunt is live.
struct Goggles {
  const engine::GuiStyle* nightstyle = nullptr;
  const engine::GuiStyle* textstyle = nullptr;
  engine::Ref<NightVision> nightvision;
  engine::Ref<NightVision> nightvision1;
  bool* nightmode = nullptr;
};
void DrawGoggles(std::span<const GoggleBlock> blocks, const Goggles& goggles);
// A set-up's whole GUI pass: nothing while the hunt is not live (briefing, pause, outcome),
// otherwise the goggles in the set-up's scaled frame.
void GogglesPass(float originalWidth, float originalHeight, engine::Vector3& scale,
                 std::span<const GoggleBlock> blocks, const Goggles& goggles);

// The goggles' label and its place, in the 1024 x 768 frame.
inline constexpr std::string_view kGogglesLabel = "equip nightvision goggles";
inline constexpr engine::Rect kGogglesLabelRect{1024 - 160, 300, 150, 100};

}  // namespace level
