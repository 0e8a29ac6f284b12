// A player bot for `hunter --autoplay`: it walks the menus to each level of its list, starts the
// hunt, looks around for the quarry, zooms, aims by dragging and fires until the level is won or
// lost. It acts only through the automation runner's touches (the input path a finger uses) and
// reads only what a tester sees: the draw list, the scene, object positions and the camera.
// Every step is one JSON line: {"step", "screen", "action", "outcome", ...}.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "app/AutoplayList.h"
#include "app/AutomationRunner.h"
#include "platform/Engine.h"

namespace app {

// How one level went.
struct AutoplayResult {
  AutoplayLevel level;
  bool won = false;
  std::string outcome;  // "won", "lost", "no quarry" (none in the scene), "no bullets" (shots leave nothing), "locked", "cannot pay", "stuck"
  int shots = 0;
  int hits = 0;
  int timeLeft = -1;  // seconds on the HUD's clock at the end, -1 when no hunt ran
  int total = 0;      // the success screen's "Total:"
};

class Autopilot {
 public:
  // With `monkeyEvents` > 0 the seeded monkey (random taps, drags, pauses and back-key presses)
  // plays that many events before each level; the bot then finds its way back from wherever it is.
  Autopilot(engine::Engine& engine, std::ostream& out, std::uint32_t seed, int monkeyEvents = 0);
  ~Autopilot();
  Autopilot(const Autopilot&) = delete;
  Autopilot& operator=(const Autopilot&) = delete;

  // Plays the levels in order and prints a closing summary line. Returns the exit status: 0 when
  // every level was won, 1 otherwise, 2 when the bot's own input was refused, 3 when the monkey
  // left an object at a position that is not a number.
  int Play(std::span<const AutoplayLevel> levels);
  // Each hunt's outcome screen is pictured as FOLDER/LADDER-LEVEL-OUTCOME.png ("Stag-1-won.png"),
  // once any ad over it is closed. Window only.
  void PictureOutcomes(std::string folder) { pictures_ = std::move(folder); }
  AutoplayResult PlayLevel(const AutoplayLevel& level);

 private:
  struct Aim;

  // Input, as script lines through the runner. False once the run is over.
  bool Send(const std::string& line);
  bool Frames(int count);
  bool TapAt(float x, float y);
  bool Drag(float fromX, float fromY, float dx, float dy);
  // Taps the middle of the element the last repaint drew under `name`; false when none is drawn.
  bool Press(std::string_view name);
  bool Drawn(std::string_view name) const;
  // Frames until the active scene is `scene` (or any other than `from` when `scene` is empty).
  bool WaitForScene(std::string_view scene, std::string_view from, int maxFrames);
  bool WaitForDrawn(std::string_view name, int maxFrames);

  // Closes a shown ad (or waits a moment while its close button is not offered yet); false when
  // none is shown.
  bool CloseAd();
  // Every ad shown in turn (a few at most), so the screen under them takes the next touch.
  void CloseAds();
  // The ladder's level page (or the career's map); kMainMenu: the main menu.
  bool OpenLadder(int quarry);
  static constexpr int kMainMenu = -2;
  // The gun shop: the best rifle the coins pay for (or one owned) bought and equipped.
  bool Shop();
  // The hunt from the briefing to the outcome screen.
  void Hunt(AutoplayResult& result);
  // A probe touch: how far the view turns per pixel and how many frames the turn takes to show.
  bool LearnTurn(Aim& aim);
  // One frame of the look finger: down at the look area's middle when it is up, else a touch
  // asking to turn (dx, dy) pixels (lifted there when `lift`, or when it would leave the area).
  // The view's turn then seen keeps the degrees per pixel up to date.
  bool LookStep(Aim& aim, float dx, float dy, bool lift);
  // Lifts the look finger where it turns the view no further.
  bool LiftLook(Aim& aim);
  // The monkey's burst; false when an object's position went NaN or infinite.
  bool Monkey(int events);
  // From the career's details page into the hunt, buying the mission when it has a price.
  bool PlayCareerMission(AutoplayResult& result);
  std::string HudText(std::string_view name, std::size_t index) const;

  void Step(std::string_view action, std::string_view outcome, const std::string& extra = {});

  engine::Engine& engine_;
  std::ostream& out_;
  std::unique_ptr<std::ostream> sink_;
  std::unique_ptr<AutomationRunner> runner_;
  std::mt19937 random_;
  std::string species_;  // the briefing's quarry, shot before any other animal
  // Metres per second of game time the rifle's bullets fly, measured on every shot; a guess until
  // the first, and again once another rifle is taken.
  float bulletSpeed_ = 150;
  // Metres short of the quarry a bullet strikes it (its ray reaches ahead), learnt from hits.
  float strikeReach_ = 0;
  int rifle_ = 1;             // the rifle equipped, as the shop showed it
  int balance_ = 0;           // coins, as a screen last showed them
  int cheapestUpgrade_ = 0;   // the price of the next rifle up, -1 when none is left (0: not yet seen)
  std::string pictures_;  // where outcome screens are pictured; none when empty
  int monkeyEvents_ = 0;
  int monkeyFaults_ = 0;
  int step_ = 0;
  int line_ = 0;
  bool refused_ = false;
};

}  // namespace app
