#pragma once
// Owners of OpenGL objects: each deletes its object when it goes. They need the display's
// context to be current, at creation and at destruction.

#include <string>
#include <utility>

#include "platform/base/result.h"
#include "platform/render/gl.h"

namespace Platform {

// One GL name and the function that deletes it.
template <void (*Delete)(GLuint)>
class GlName {
 public:
  GlName() = default;
  explicit GlName(GLuint id) : id_(id) {}
  GlName(GlName&& other) noexcept : id_(std::exchange(other.id_, 0)) {}
  GlName& operator=(GlName&& other) noexcept {
    if (this != &other) {
      Reset();
      id_ = std::exchange(other.id_, 0);
    }
    return *this;
  }
  ~GlName() { Reset(); }
  GLuint id() const { return id_; }
  void Reset() {
    if (id_ != 0) Delete(std::exchange(id_, 0));
  }

 private:
  GLuint id_ = 0;
};

namespace detail {
void DeleteBuffer(GLuint id);
void DeleteVertexArray(GLuint id);
void DeleteTexture(GLuint id);
void DeleteFramebuffer(GLuint id);
void DeleteRenderbuffer(GLuint id);
void DeleteProgram(GLuint id);
}  // namespace detail

using GlBuffer = GlName<detail::DeleteBuffer>;
using GlVertexArray = GlName<detail::DeleteVertexArray>;
using GlTexture = GlName<detail::DeleteTexture>;
using GlFramebuffer = GlName<detail::DeleteFramebuffer>;
using GlRenderbuffer = GlName<detail::DeleteRenderbuffer>;
using GlProgram = GlName<detail::DeleteProgram>;

GlBuffer MakeBuffer();
GlVertexArray MakeVertexArray();
GlTexture MakeTexture();
GlFramebuffer MakeFramebuffer();
GlRenderbuffer MakeRenderbuffer();

// Compiles and links a program; the error carries the driver's log and which stage failed.
Result<GlProgram> LinkProgram(const char* vertexSource, const char* fragmentSource,
                              const std::string& name);

}  // namespace Platform
