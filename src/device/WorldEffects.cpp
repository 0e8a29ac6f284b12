/*
 * Draws a camera's picture into an offscreen framebuffer and then through a shader onto the
 * screen. Build links the programs and has to come first, since Begin refuses without the night
 * vision one. Begin binds the framebuffer, remaking its storage when the size changes; the
 * camera's drawing follows, and Apply samples the colour texture over the camera's rectangle.
 * Apply takes its size from what the last Begin stored, so the two calls go in pairs.
 */
#include "device/WorldEffects.h"

#include <epoxy/gl.h>

#include "device/ShaderProgram.h"
#include "device/WorldShaders.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace device {

// The names stay 0 until the first Resize, so an object that never drew an effect deletes nothing
// here. Otherwise the GL context has to be current still.
WorldEffects::~WorldEffects() {
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (colour_) glDeleteTextures(1, &colour_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
}

bool WorldEffects::Build() {
  nightVision_ = LinkProgram("night vision", shaders::kPostVertex, shaders::kNightVisionFragment);
  copy_ = LinkProgram("copy", shaders::kPostVertex, shaders::kCopyFragment);
  emptyVao_ = MakeVertexArray();
  return nightVision_ && copy_;
}

bool WorldEffects::Resize(int width, int height) {
  // An unchanged size returns the remembered result, so a framebuffer that could not be made is
  // neither retried nor logged again until the size changes.
  if (fbo_ && width == width_ && height == height_) return complete_;
  if (!fbo_) {
    glGenFramebuffers(1, &fbo_);
    glGenTextures(1, &colour_);
    glGenRenderbuffers(1, &depth_);
  }
  glBindTexture(GL_TEXTURE_2D, colour_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // The default minifying filter wants mipmaps, which this texture lacks, and it would then count
  // as incomplete when sampled.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
  complete_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  if (!complete_) LOG_ERROR("RENDER: the offscreen picture for image effects cannot be made; effects are skipped");
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  width_ = width;
  height_ = height;
  return complete_;
}

bool WorldEffects::Begin(int width, int height, bool copyScreen) {
  if (!nightVision_ || !Resize(width, height)) return false;
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  if (copyScreen) {
    // The scissor rectangle cuts blits too, so one left on would copy only part of the screen.
    glDisable(GL_SCISSOR_TEST);
    // Only the read side moves to the screen; the draw side stays on the offscreen picture.
    // Binding GL_FRAMEBUFFER afterwards sets both again.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  }
  return true;
}

void WorldEffects::Apply(const engine::ImageEffect& effect, float clock, const int viewport[4]) {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width_, height_);
  // Only the camera's own part of the screen goes through its effect.
  glEnable(GL_SCISSOR_TEST);
  glScissor(viewport[0], viewport[1], viewport[2], viewport[3]);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  GLuint program = copy_.get();
  if (effect.shaderName == kNightVisionShader) {
    program = nightVision_.get();
    glUseProgram(program);
    // "lum" is a four-component colour whose channels all hold the same weight; a plain number works too.
    auto lum = effect.colors.find("lum");
    const float weight = lum != effect.colors.end() ? lum->second.g : effect.GetFloat("lum", 1.0f);
    glUniform1f(glGetUniformLocation(program, "uLum"), weight);
    glUniform1f(glGetUniformLocation(program, "uNoise"), effect.GetFloat("noiseFactor", 0.005f));
    glUniform1f(glGetUniformLocation(program, "uTime"), effect.GetFloat("time", clock));
  } else {
    if (warned_.insert(effect.shaderName).second)
      LOG_WARN("RENDER: no image effect named '{}' on '{}'; drawn unchanged", effect.shaderName,
               effect.gameObject().name());
    glUseProgram(program);
  }
  glUniform1i(glGetUniformLocation(program, "uScene"), 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, colour_);
  // A core profile draws nothing without a bound vertex array, even when, as here, it holds no
  // attributes.
  glBindVertexArray(emptyVao_.get());
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  // glClear obeys both the depth mask and the scissor: writes must be on, and only this camera's
  // rectangle is cleared because the scissor is switched off afterwards.
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);
}

}  // namespace device
