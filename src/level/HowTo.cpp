#include "level/HowTo.h"

#include "level/AS_ActionCamera.h"
#include "platform/gui/Gui.h"
#include "platform/core/Input.h"

using namespace engine;

void HowTo::OnGUI() {
  if (!camera_) camera_ = AS_ActionCamera::Find();
  AS_ActionCamera* cam = camera_.get();
  if (!cam) return;
  // A key press belongs to one pass of the frame, the layout pass.
  if (GUI::eventType() != EventType::Layout || !Input::GetKeyDown(KeyCode::F)) return;
  cam->PresetIndex += 1;
  presetname = "Preset " + std::to_string(cam->PresetIndex);
  if (cam->PresetIndex >= int(cam->ActionPresets.size())) {
    cam->PresetIndex = -1;
    presetname = "Random Presets";
  }
}
