// Owning handles for the few kinds of OpenGL object the renderer keeps; each deletes its object once.
#pragma once

#include <epoxy/gl.h>

#include <utility>

namespace device {

// The delete function is part of the type, so a buffer handle cannot be assigned to a texture
// handle. Destroying a non-empty handle calls OpenGL, so the context must still be current.
template <void (*Delete)(GLuint)>
class GlHandle {
 public:
  GlHandle() = default;
  // Takes ownership: the caller must not delete the id itself.
  explicit GlHandle(GLuint id) : id_(id) {}
  GlHandle(GlHandle&& o) noexcept : id_(std::exchange(o.id_, 0)) {}
  GlHandle& operator=(GlHandle&& o) noexcept {
    // Without this test, moving a handle onto itself would delete the object it holds.
    if (this != &o) {
      reset();
      id_ = std::exchange(o.id_, 0);
    }
    return *this;
  }
  GlHandle(const GlHandle&) = delete;
  GlHandle& operator=(const GlHandle&) = delete;
  ~GlHandle() { reset(); }

  GLuint get() const { return id_; }
  explicit operator bool() const { return id_ != 0; }
  void reset() {
    if (id_ != 0) Delete(id_);
    // Zero marks the handle empty, so a second reset or the destructor deletes nothing.
    id_ = 0;
  }

 private:
  GLuint id_ = 0;
};

namespace gl_delete {
// Wrapped because a template argument must be a fixed function, while epoxy's GL names are
// pointers filled in at run time.
inline void Buffer(GLuint id) { glDeleteBuffers(1, &id); }
inline void VertexArray(GLuint id) { glDeleteVertexArrays(1, &id); }
inline void Texture(GLuint id) { glDeleteTextures(1, &id); }
inline void Program(GLuint id) { glDeleteProgram(id); }
inline void Shader(GLuint id) { glDeleteShader(id); }
}  // namespace gl_delete

using GlBuffer = GlHandle<gl_delete::Buffer>;
using GlVertexArray = GlHandle<gl_delete::VertexArray>;
using GlTexture = GlHandle<gl_delete::Texture>;
using GlProgram = GlHandle<gl_delete::Program>;
using GlShader = GlHandle<gl_delete::Shader>;

inline GlBuffer MakeBuffer() {
  GLuint id = 0;
  glGenBuffers(1, &id);
  return GlBuffer(id);
}
inline GlVertexArray MakeVertexArray() {
  GLuint id = 0;
  glGenVertexArrays(1, &id);
  return GlVertexArray(id);
}
inline GlTexture MakeTexture() {
  GLuint id = 0;
  glGenTextures(1, &id);
  return GlTexture(id);
}

}  // namespace device
