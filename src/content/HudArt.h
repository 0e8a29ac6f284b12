// The hunt HUD's pictures: the briefing card, the time-and-health and kills panels, the upgrade
// prompt, the full-frame veils of the pause overlay and the outcome screens, the outcome banners
// and the HUD's buttons. Sizes are in pixels; each picture is laid out for the rectangle the HUD
// draws it in, so proportions follow the virtual size.
#pragma once

#include <string>

#include "content/ButtonArt.h"
#include "content/TextRaster.h"
#include "platform/render/Texture.h"

namespace content {

// The HUD's gold and forest-green look, shared with the menu's panels.
Brush HudGoldBrush(float y0, float y1);
TextLook HudTitleLook(float pixelSize, float y0, float y1);
// A gold-framed dark green card: shadow, dark edge, gold rim, grained body. `u` is pixels per
// virtual unit. Returns the body rectangle.
Rect PaintHudCard(Painter& p, Rect frame, float radius, float u, float bodyAlpha = 1.0f);

// Left-edge briefing card (the card runs off the left edge of the frame).
engine::Texture PaintBriefingCard(int width, int height);
// Time left (stopwatch row) above the player's health (heart row).
engine::Texture PaintTimeHealthPanel(int width, int height);
// Kills against the target, with a reticle emblem on the left.
engine::Texture PaintKillsPanel(int width, int height);
// "Missed again?" card with a rifle and an upgrade arrow.
engine::Texture PaintUpgradePrompt(int width, int height);

// The outcome screens' veil: the hunt dimmed, a results board in the middle, a tray for buttons.
engine::Texture PaintOutcomeBackdrop(int width, int height);
// The pause overlay: the hunt dimmed, "PAUSED" with a pause emblem, a tray for buttons.
engine::Texture PaintPausedOverlay(int width, int height);
// A ribbon banner with folded tails and the caption in gold-edged white.
engine::Texture PaintOutcomeBanner(int width, int height, const std::string& caption, Color main);

enum class HudIcon { None, Pause, Play, Retry, Home, Next, Rifle };
// A glossy button with an icon left of the caption (the icon alone, centred, without caption).
engine::Texture PaintHudButton(int width, int height, HudIcon icon, const std::string& caption, Color main,
                               ButtonState state);
// The icon shapes in one brush, filling `box`.
void PaintHudIcon(Painter& p, HudIcon icon, Rect box, const Brush& b);

}  // namespace content
