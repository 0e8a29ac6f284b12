/*
 * Turns keys in the store into changes to the scene. PickRows takes at most one row from each
 * chain, and ApplyRows carries out each picked row completely before the next, so a later row
 * overrides an earlier one where they touch the same thing. Families and stands are looked up by
 * name, and a name that finds nothing is logged while the rest of the row goes on. The goggles
 * read the same keys again on each GUI pass, apart from the rows.
 */
#include "level/KeyedSetup.h"

#include <string>

#include "frame/ScaledFrame.h"
#include "level/GUI_Controller.h"
#include "platform/core/GameObject.h"
#include "platform/gui/Gui.h"
#include "platform/core/Log.h"
#include "platform/store/PrefsStore.h"
#include "platform/render/RenderSettings.h"

using namespace engine;

namespace level {

bool KeyHolds(std::string_view key) { return PrefsStore::GetInt(key) == 1; }

std::vector<const SetupRow*> PickRows(std::span<const SetupChain> chains) {
  std::vector<const SetupRow*> rows;
  for (const SetupChain& chain : chains)
    for (const SetupRow& row : chain)
      if (KeyHolds(row.key)) {
        // The result points into the caller's chains, which must outlive it.
        rows.push_back(&row);
        break;
      }
  return rows;
}

void ApplySkyAndAmbient(SetupLook look, const MaterialPtr& skyboxday, const MaterialPtr& skyboxnight,
                        std::string_view owner) {
  if (look == SetupLook::Untouched) return;
  RenderSettings& rs = RenderSettings::current();
  const bool day = look == SetupLook::Day;
  // Only the sky depends on the material; the ambient colour below is set even when the sky is
  // missing.
  if (const MaterialPtr& sky = day ? skyboxday : skyboxnight)
    rs.skybox = sky;
  else
    LOG_WARN("LEVEL: '{}' has no {} sky; the sky stays as it is", owner, day ? "skyboxday" : "skyboxnight");
  rs.ambientLight = day ? kDayAmbient : kNightAmbient;
}

void ApplyLook(SetupLook look, const SceneLook& scene, std::string_view owner) {
  if (look == SetupLook::Untouched) return;
  ApplySkyAndAmbient(look, scene.skyboxday, scene.skyboxnight, owner);
  const bool day = look == SetupLook::Day;
  if (scene.fog) RenderSettings::current().fog = day;
  if (day && scene.mainlight) SwitchObject(scene.mainlight, true, "mainlight", owner);
  if (!scene.dayName.empty()) SwitchObject(scene.dayScenery, day, scene.dayName, owner);
  if (!scene.nightName.empty()) SwitchObject(scene.nightScenery, !day, scene.nightName, owner);
}

namespace {

std::string ObjectName(const ObjectFamily* f, std::string_view family, int n) {
  std::string name(family);
  // A family that is not in the list still gets its number, so the log tells which object the row
  // asked for.
  if (!f || f->first != kLone) name += std::to_string(n);
  return name;
}

const ObjectFamily* FamilyOf(std::span<const ObjectFamily> families, std::string_view family) {
  for (const ObjectFamily& f : families)
    if (f.family == family) return &f;
  return nullptr;
}

Ref<GameObject> Resolve(const ObjectFamily* f, int n) {
  if (!f) return {};
  // Turns an object number into an array index: with first 1, number 4 is index 3; with first 0 it
  // is index 4. A lone object is index 0 whatever the number.
  const int index = f->first == kLone ? 0 : n - f->first;
  if (index < 0 || index >= int(f->objects.size())) return {};
  return f->objects[std::size_t(index)];
}

}  // namespace

void SwitchObject(const Ref<GameObject>& object, bool on, std::string_view name, std::string_view owner) {
  if (GameObject* obj = object.get()) {
    obj->SetActive(on);
    return;
  }
  LOG_WARN("LEVEL: '{}' has no object for '{}'; it is left as the scene built it", owner, name);
}

void SwitchObjects(std::span<const ObjectRun> runs, bool on, std::span<const ObjectFamily> families,
                   std::string_view owner) {
  for (const ObjectRun& run : runs)
    for (int n = run.from; n <= run.to; ++n) {
      const ObjectFamily* f = FamilyOf(families, run.family);
      SwitchObject(Resolve(f, n), on, ObjectName(f, run.family, n), owner);
    }
}

Transform* TransformOf(const Ref<GameObject>& object) {
  GameObject* obj = object.get();
  return obj ? &obj->transform() : nullptr;
}

void MovePlayer(Transform* player, Transform* stand, std::string_view standName, std::string_view owner) {
  if (!player || !stand) {
    LOG_WARN("LEVEL: '{}' cannot move the player to '{}' ({} is missing); he stays where he is", owner,
             standName, player ? "the stand" : "the player");
    return;
  }
  player->setPosition(stand->position());
  player->setRotation(stand->rotation());
}

void ApplyRows(std::span<const SetupChain> chains, const SetupScene& scene) {
  for (const SetupRow* row : PickRows(chains)) {
    if (scene.look) scene.look(row->look);
    if (!row->stand.empty()) {
      // Stays null when no stand has the row's name; MovePlayer then logs it and the player keeps
      // his place.
      Transform* stand = nullptr;
      for (const NamedStand& s : scene.stands)
        if (s.name == row->stand) stand = s.stand;
      MovePlayer(scene.player, stand, row->stand, scene.owner);
    }
    SwitchObjects(row->on, true, scene.families, scene.owner);
    // Runs after the switching on, so an object listed in both ends up off.
    SwitchObjects(row->off, false, scene.families, scene.owner);
  }
}

void DrawGoggles(std::span<const GoggleBlock> blocks, const Goggles& goggles) {
  for (const GoggleBlock& block : blocks) {
    const Rect* button = nullptr;
    // Static because `button` may still point to it after this block of code; it holds the default
    // rectangle of GoggleKey.
    static constexpr Rect kUsual = GoggleKey{}.button;
    if (block.keys.empty()) button = &kUsual;
    for (const GoggleKey& k : block.keys)
      if (KeyHolds(k.key)) {
        button = &k.button;
        break;
      }
    // A block with keys of which none holds draws nothing and takes no press.
    if (!button) continue;
    if (block.label && !*goggles.nightmode) GUI::Label(kGogglesLabelRect, kGogglesLabel, goggles.textstyle);
    if (GUI::Button(*button, goggles.nightstyle)) {
      // Both effects are set from the flag, not from their own state, so they end up alike. The
      // flag flips even when an effect is missing, and blocks drawn later in this pass already see
      // the new value.
      const bool on = !*goggles.nightmode;
      for (const Ref<NightVision>& effect : {goggles.nightvision, goggles.nightvision1})
        if (NightVision* nv = effect.get()) nv->setEnabled(on);
      *goggles.nightmode = on;
    }
  }
}

}  // namespace level

namespace level {

void GogglesPass(float originalWidth, float originalHeight, Vector3& scale, std::span<const GoggleBlock> blocks,
                 const Goggles& goggles) {
  // Leaves before the scaled frame begins, so there is no matrix to restore on this path.
  if (GUI_Controller::gameover) return;
  const GuiMatrix saved = frame::BeginScaledFrame(originalWidth, originalHeight, scale);
  DrawGoggles(blocks, goggles);
  frame::EndScaledFrame(saved);
}

}  // namespace level
