// The pictures of the menu screens after the main menu: hunting-ground backdrops, the animal
// stage's frame, arrow, level-tile and close buttons, the coin panel, cards and notices. They use
// the main menu's glossy buttons and the HUD's gold-framed green cards, so every screen matches.
// Sizes are pixels; each picture is laid out for the rectangle its screen draws it in.
#pragma once

#include <string>
#include <vector>

#include "content/ButtonArt.h"
#include "content/Painter.h"
#include "platform/render/Texture.h"

namespace content {

// The colours of a painted hunting ground: sky from top to horizon, far and near hills, trees.
struct GroundLook {
  Color skyTop, skyMid, skyHorizon;
  Color farHills, nearHills, trees;
  bool stars = false;
  bool snow = false;                  // white caps on the hills and trees
  Color glow{1.0f, 0.9f, 0.6f, 0.0f};  // a sun or moon low on the horizon, when alpha > 0
  std::uint32_t seed = 1;
};
// A full-frame landscape with room for the screen's buttons on it.
engine::Texture PaintHuntingGround(int width, int height, const GroundLook& look);

// The animal stage's frame: transparent in the middle (the 3D stage shows through), dark bands at
// the top with the title and at the bottom behind the buttons.
engine::Texture PaintStageFrame(int width, int height, const std::string& title);

// A glossy button with a chevron pointing left or right.
engine::Texture PaintArrowButton(int width, int height, bool right, Color main, ButtonState state);
// A level button: the number large, "LEVEL" above it; locked: a grey tile with a padlock.
engine::Texture PaintLevelTile(int width, int height, int number, Color main, ButtonState state);
engine::Texture PaintLockedTile(int width, int height);
// A round red button with a white cross.
engine::Texture PaintCloseButton(int width, int height, ButtonState state);
// A glossy button with a coin on the left and its caption on the right (the coin offers, buy).
engine::Texture PaintCoinButton(int width, int height, const std::string& caption, Color main, ButtonState state);
// A round button with a play sign, filling only the left `share` of its picture (the rest stays
// clear, for a neighbouring button drawn over it).
engine::Texture PaintVideoButton(int width, int height, float share, Color main, ButtonState state);
// A ribbon for a caption the screen draws, lying in the lower `share` of its picture.
engine::Texture PaintLowRibbon(int width, int height, float share, Color main);
// A glossy button with no caption, for styles whose text the screen draws (a price).
engine::Texture PaintPlainButton(int width, int height, Color main, ButtonState state);

// The coin balance's dark pill with a gold rim, and the coin drawn on it.
engine::Texture PaintCoinPanel(int width, int height);
engine::Texture PaintCoinIcon(int width, int height);

// A gold-framed green card, with a gold title across its top and lines of text under it when given.
engine::Texture PaintCard(int width, int height, const std::string& title = {}, const std::string& body = {});
// A full-frame veil over the screen below, with a card where `card` says and, right of it, a board
// with captions on the left of its rows (target, reward, time); pixels, each row's top given.
struct BoardRow {
  std::string caption;
  float y;
};
engine::Texture PaintDetailsPage(int width, int height, Rect card, Rect board, const std::vector<BoardRow>& rows);

}  // namespace content
