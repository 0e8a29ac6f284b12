/*
 * Stretches GUI drawing by swapping the global GUI matrix; each Begin needs an End with the matrix
 * it returned, or the scaling stays in force.
 */
#include "frame/ScaledFrame.h"

#include "platform/core/Screen.h"

namespace frame {

engine::GuiMatrix BeginScaledFrame(float originalWidth, float originalHeight, engine::Vector3& scale) {
  engine::ScreenSize screen = engine::Screen::size();
  scale = engine::Vector3{float(screen.width) / originalWidth, float(screen.height) / originalHeight, 1.0f};
  engine::GuiMatrix saved = engine::GUI::matrix();
  // Replaces the matrix in force; an 800 wide frame on a 1600 wide screen scales x by 2.
  engine::GUI::setMatrix(engine::GuiMatrix::Scale(scale));
  return saved;
}

void EndScaledFrame(const engine::GuiMatrix& saved) { engine::GUI::setMatrix(saved); }

}  // namespace frame
