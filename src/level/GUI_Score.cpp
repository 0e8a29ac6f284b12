/*
 * Keeps one shared score, back at zero whenever this component wakes up.
 */
#include "level/GUI_Score.h"

#include "platform/core/Statics.h"

int GUI_Score::score = 0;

void GUI_Score::ResetStatics() { score = 0; }

void GUI_Score::RegisterStatics() { engine::Statics::Bind("GUI_Score.score", score); }

void GUI_Score::Awake() { score = 0; }
