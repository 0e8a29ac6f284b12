#include "app/GameLoop.h"

#include <signal.h>

#include <csignal>

#include "device/FramePacer.h"

namespace app {

namespace {
volatile std::sig_atomic_t g_interrupted = 0;

// The first Ctrl+C or SIGTERM asks the loop to stop at the next frame (the signal is kept for the
// exit status); a second one ends the process at once.
extern "C" void OnInterrupt(int sig) {
  if (g_interrupted) {
    signal(sig, SIG_DFL);
    raise(sig);
    return;
  }
  g_interrupted = sig;
}
}  // namespace

void InstallInterruptHandlers() {
  struct sigaction action {};
  action.sa_handler = OnInterrupt;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

bool InterruptRequested() { return g_interrupted != 0; }
int InterruptExitStatus() { return 128 + (g_interrupted ? int(g_interrupted) : SIGINT); }
void ClearInterrupt() { g_interrupted = 0; }

bool ShouldStop(const engine::Engine& engine) { return engine.quitRequested() || InterruptRequested(); }

long long RunHeadless(engine::Engine& engine, long long frames, Pacing pacing) {
  device::FramePacer pacer;
  pacer.setTargetFrameRate(pacing == Pacing::RealTime ? 60 : 0);
  long long ran = 0;
  while (ran < frames && !ShouldStop(engine)) {
    engine.Frame();
    ++ran;
    if (pacing == Pacing::RealTime) pacer.EndFrame();
  }
  return ran;
}

long long RunWindow(engine::Engine& engine, long long maxFrames) {
  long long ran = 0;
  while ((maxFrames < 0 || ran < maxFrames) && !ShouldStop(engine)) {
    engine.Frame();  // the window device pumps, draws, swaps and paces inside the frame
    ++ran;
  }
  return ran;
}

}  // namespace app
