// The frame loops that drive the engine: headless (fixed 1/60 s frames, as fast as the machine
// goes, or held to real time when it stands in for a missing window) and in the window (the
// device pumps events, draws and paces each frame). Every loop ends early when the game quits
// or the process is interrupted (Ctrl+C, SIGTERM), so the store is always flushed on the way out.
#pragma once

#include "platform/Engine.h"

namespace app {

// SIGINT and SIGTERM end the running loop at the next frame boundary instead of killing the process.
void InstallInterruptHandlers();
bool InterruptRequested();
// The shell's status for the signal that interrupted the run: 130 for Ctrl+C, 143 for SIGTERM.
int InterruptExitStatus();
void ClearInterrupt();  // tests

enum class Pacing { AsFastAsPossible, RealTime };

// Runs up to `frames` frames; returns how many ran.
long long RunHeadless(engine::Engine& engine, long long frames, Pacing pacing = Pacing::AsFastAsPossible);

// Runs frames until the player closes the window or the game quits; `maxFrames` < 0 is no limit.
long long RunWindow(engine::Engine& engine, long long maxFrames = -1);

// True when the loop should stop before the next frame.
bool ShouldStop(const engine::Engine& engine);

}  // namespace app
