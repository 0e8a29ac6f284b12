// The level selection scene shows the stored quarry's ladder and clears every selection key.
#include "menus/LevelsChoice.h"

#include <gtest/gtest.h>

#include <array>

#include "frame/Progress.h"
#include "menus/MenuFixture.h"
#include "platform/store/PrefsStore.h"

namespace {

using engine::GameObject;
using engine::PrefsStore;

class LevelsChoiceTest : public testsupport::MenuFixture {
 protected:
  // In the order of the stored quarry number, so that an index can be compared with Case::shown
  // directly.
  std::array<GameObject*, 6> screens{};
};

TEST_F(LevelsChoiceTest, ShowsTheStoredQuarrysScreenOnlyAndClearsAllFortyEightKeys) {
  struct Case {
    int selected;
    int shown;  // -1: every screen keeps the scene's state (here all active)
  };
  // The value 7 has no screen, so the component must switch nothing off and all six stay active.
  for (const Case c : {Case{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {7, -1}}) {
    SCOPED_TRACE(c.selected);
    Open(
        [this] {
          auto& choice = GameObject::Create("LevelsChoice").AddComponent<LevelsChoice>();
          const char* names[] = {"stag", "rabbit", "wolf", "boar", "eagle", "duck"};
          for (int i = 0; i < 6; ++i) screens[std::size_t(i)] = &GameObject::Create(names[i]);
          choice.staglevel = screens[0];
          choice.rabbitlevel = screens[1];
          choice.wolflevel = screens[2];
          choice.boarlevel = screens[3];
          choice.eaglelevel = screens[4];
          choice.ducklevel = screens[5];
        },
        [&] {
          PrefsStore::SetInt("SelectedAnimal", c.selected);
          // Set to 1 first, since keys missing from a fresh store would read 0 and pass without
          // being cleared.
          for (auto key : frame::AllAnimalSelectionKeys()) PrefsStore::SetInt(key, 1);
          // Differs from the selection key "Ducklevel1" only in its capital L, so clearing must
          // respect the case of the key.
          PrefsStore::SetInt("DuckLevel1", 1);  // a career key: not one of the 48
        });
    // For a selection of 2 only screen 2 may be active; a negative expectation demands all six.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(screens[std::size_t(i)]->activeSelf(), c.shown < 0 || i == c.shown) << i;
    for (auto key : frame::AllAnimalSelectionKeys()) EXPECT_EQ(PrefsStore::GetInt(key), 0) << key;
    EXPECT_EQ(PrefsStore::GetInt("DuckLevel1"), 1);
  }
}

}  // namespace
