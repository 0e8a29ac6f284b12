// The activity spinner's state: its style, whether it turns, and how often it was started.
#pragma once

namespace engine {

enum class BusyStyle { Small, Large };

class BusyIndicator {
 public:
  void SetStyle(BusyStyle s) { style_ = s; }
  void Start() { active_ = true; ++starts_; }
  void Stop() { active_ = false; }
  bool active() const { return active_; }
  BusyStyle style() const { return style_; }
  int starts() const { return starts_; }

 private:
  BusyStyle style_ = BusyStyle::Small;
  bool active_ = false;
  int starts_ = 0;
};

}  // namespace engine
