// A component that writes every engine hook it receives into a shared journal, "name:Hook".
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/gui/Gui.h"

namespace testsupport {

using Journal = std::vector<std::string>;

// Turns the order of engine callbacks into plain strings that a test can compare. Each hook passes
// through Note, which appends to a journal owned by the test, so several recorders sharing one
// journal show how their hooks interleave.
class Recorder : public engine::Component {
 public:
  Recorder(Journal& journal, std::string name) : journal_(journal), name_(std::move(name)) {}

  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnGUI() override {
    // OnGUI runs once per GUI event, so the entry carries the event's type. Types not listed leave
    // no entry.
    switch (engine::GUI::eventType()) {
      case engine::EventType::Layout: Note("OnGUI.Layout"); break;
      case engine::EventType::MouseDown: Note("OnGUI.MouseDown"); break;
      case engine::EventType::MouseUp: Note("OnGUI.MouseUp"); break;
      case engine::EventType::Repaint: Note("OnGUI.Repaint"); break;
    }
  }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnPointerEnter() override { Note("PointerEnter"); }
  void OnPointerExit() override { Note("PointerExit"); }
  void OnPointerDown() override { Note("PointerDown"); }

  void Note(const std::string& what) { journal_.push_back(name_ + ":" + what); }

 private:
  // A reference: the journal must outlive the component, whose OnDisable and OnDestroy may still
  // write during teardown.
  Journal& journal_;
  std::string name_;
};

// The entries of `journal` that start with `prefix`.
inline Journal Only(const Journal& journal, const std::string& prefix) {
  Journal out;
  // Searching back from position 0 can match only at the start. Include the colon: "a" also keeps
  // "ab:Start", "a:" does not.
  for (const auto& e : journal)
    if (e.rfind(prefix, 0) == 0) out.push_back(e);
  return out;
}

}  // namespace testsupport
