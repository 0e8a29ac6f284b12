// Icons and emblems painted as shapes: play triangle, rifle, star, gear, app grid, coins, a scope
// reticle. Icons fill the given box in one colour, to be stamped with an outline.
#pragma once

#include "content/Painter.h"

namespace content {

void PaintPlayIcon(Painter& p, Rect box, const Brush& b);
void PaintRifleIcon(Painter& p, Rect box, const Brush& b);
void PaintStarIcon(Painter& p, Rect box, const Brush& b);
void PaintGearIcon(Painter& p, Rect box, const Brush& b);
void PaintGridIcon(Painter& p, Rect box, const Brush& b);

// Five-pointed star outline centred on c, first point up.
std::vector<Vector2> StarPoints(Vector2 c, float outer, float inner);

// A gold coin seen slightly from above: rim thickness below the face.
void PaintCoin(Painter& p, Vector2 centre, float rx, float ry, float thickness);
// A rifle scope's reticle: ring, crosshair with a centre gap, range ticks and (optionally) a red dot.
void PaintReticle(Painter& p, Vector2 centre, float radius, Color ink, bool redDot = true);

// Paints an icon with `paint` into a scratch layer and stamps it onto p's target with outline
// and shadow, so icons match the captions.
template <class PaintIcon>
void StampIcon(Painter& p, const StampLook& look, PaintIcon&& paint) {
  engine::Texture layer("icon", p.target().width, p.target().height);
  Painter lp(layer);
  paint(lp);
  p.Stamp(AlphaMask(layer), 0, 0, look);
}

}  // namespace content
