/*
 * Puts the quads of a batch on screen through one shared vertex buffer and one indexed draw call
 * per texture run. The constructor builds the program, the vertex array and a white texel once;
 * Draw then sets the GL state it needs, refills the vertices, makes sure there are enough indices
 * and walks the runs in batch order. The index pattern doesn't depend on the batch, so it stays on
 * the GPU between frames and is rebuilt just when a batch outgrows it.
 */
#include "device/Renderer2D.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "device/ShaderProgram.h"

namespace device {

namespace {

// Turns pixels into clip space with y flipped: on an 800 by 600 screen, (0, 0) becomes (-1, 1) and
// (800, 600) becomes (1, -1).
constexpr const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// Textures are stored premultiplied, so texel times tint stays premultiplied.
constexpr const char* kFragmentShader = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
  fragColor = texture(uTexture, vUv) * vColor;
}
)";

}  // namespace

Renderer2D::Renderer2D() {
  program_ = LinkProgram("screen quads", kVertexShader, kFragmentShader);
  if (!program_) return;
  screenUniform_ = glGetUniformLocation(program_.get(), "uScreen");
  // glUniform1i acts on the program in use, so this must come first. The sampler stays on unit 0,
  // the unit Draw makes active.
  glUseProgram(program_.get());
  glUniform1i(glGetUniformLocation(program_.get(), "uTexture"), 0);

  vao_ = MakeVertexArray();
  vertices_ = MakeBuffer();
  indices_ = MakeBuffer();
  glBindVertexArray(vao_.get());
  glBindBuffer(GL_ARRAY_BUFFER, vertices_.get());
  // The vertex array records this binding, so it has to be bound already. Draw and EnsureIndices
  // later reach the index buffer through the vertex array alone.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_.get());
  constexpr GLsizei stride = sizeof(QuadVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(QuadVertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(QuadVertex, u)));
  glEnableVertexAttribArray(2);
  // GL_TRUE scales the colour bytes from 0..255 to 0..1 for the shader.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(QuadVertex, r)));
  glBindVertexArray(0);

  white_ = MakeTexture();
  const std::uint8_t whitePixel[4] = {255, 255, 255, 255};
  glBindTexture(GL_TEXTURE_2D, white_.get());
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, whitePixel);
  // GL's default minifying filter wants mipmaps; with this single level the texture would be
  // incomplete without the change.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

// Fills the element buffer of whichever vertex array is bound, so Draw binds its own before the
// call. Capacity at least doubles: with 256 quads indexed, a batch of 300 gets room for 512.
void Renderer2D::EnsureIndices(int quads) {
  if (quads <= indexedQuads_) return;
  int capacity = std::max(quads, std::max(256, indexedQuads_ * 2));
  std::vector<std::uint32_t> indices;
  indices.reserve(std::size_t(capacity) * 6);
  for (std::uint32_t q = 0; q < std::uint32_t(capacity); ++q) {
    std::uint32_t v = q * 4;
    // Two triangles share the diagonal from corner 0 to corner 2: quad 1 gives 4, 5, 6 and 4, 6,
    // 7.
    for (std::uint32_t i : {v, v + 1, v + 2, v, v + 2, v + 3}) indices.push_back(i);
  }
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(std::uint32_t)), indices.data(),
               GL_STATIC_DRAW);
  indexedQuads_ = capacity;
}

void Renderer2D::Draw(const QuadBatch& batch, int framebufferWidth, int framebufferHeight) {
  // Reset ahead of the early return, so a skipped draw reports zero calls.
  drawCalls_ = 0;
  if (!ok() || batch.quadCount() == 0 || framebufferWidth <= 0 || framebufferHeight <= 0) return;
  glViewport(0, 0, framebufferWidth, framebufferHeight);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_BLEND);
  // The source colour has already been multiplied by its alpha, hence the factor of one.
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

  glUseProgram(program_.get());
  glUniform2f(screenUniform_, float(framebufferWidth), float(framebufferHeight));
  glBindVertexArray(vao_.get());
  glBindBuffer(GL_ARRAY_BUFFER, vertices_.get());
  const auto& verts = batch.vertices();
  // Orphan last frame's storage so the driver need not wait for it.
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(verts.size() * sizeof(QuadVertex)), verts.data(), GL_STREAM_DRAW);
  EnsureIndices(batch.quadCount());

  glActiveTexture(GL_TEXTURE0);
  for (const QuadRun& run : batch.runs()) {
    // Texture 0 marks a plain-coloured run: the white texel leaves the vertex colour as it is.
    glBindTexture(GL_TEXTURE_2D, run.texture != 0 ? run.texture : white_.get());
    // The last argument is a byte offset into the index buffer: a run starting at quad 10 begins
    // at 10 * 6 * 4 = 240.
    glDrawElements(GL_TRIANGLES, run.quadCount * 6, GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(std::size_t(run.firstQuad) * 6 * sizeof(std::uint32_t)));
    ++drawCalls_;
  }
  glBindVertexArray(0);
  glDisable(GL_BLEND);
}

}  // namespace device
