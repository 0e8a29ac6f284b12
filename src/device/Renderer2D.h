// Draws a QuadBatch over the whole framebuffer: one shader, one draw call per texture run,
// premultiplied alpha blending, pixel coordinates with the origin at the top left.
#pragma once

#include "device/GlObjects.h"
#include "device/QuadBatch.h"

namespace device {

class Renderer2D {
 public:
  // Needs a current GL 3.3 core context; ok() is false when the shader did not build.
  Renderer2D();
  bool ok() const { return bool(program_); }
  // A 1x1 opaque white texture for solid shapes.
  GLuint whiteTexture() const { return white_.get(); }
  void Draw(const QuadBatch& batch, int framebufferWidth, int framebufferHeight);
  int drawCallsLastFrame() const { return drawCalls_; }

 private:
  void EnsureIndices(int quads);
  GlProgram program_;
  GlVertexArray vao_;
  GlBuffer vertices_;
  GlBuffer indices_;
  GlTexture white_;
  GLint screenUniform_ = -1;
  int indexedQuads_ = 0;
  int drawCalls_ = 0;
};

}  // namespace device
