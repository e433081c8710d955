/*
 * Creates and deletes OpenGL objects for the GlName owners and builds shader programs from source.
 * The Make functions wrap a fresh name in its owner, whose destructor comes back to the matching
 * function in detail. LinkProgram compiles both stages, links them and returns either the program
 * or an error with the driver's log; local owners release the shaders and a failed program on each
 * way out.
 */
#include "platform/render/gl_objects.h"

#include <vector>

namespace Platform {

namespace detail {
// glDeleteBuffers takes a count and an array, while GlName needs a function of one id, hence this
// adapter and its siblings. GlName calls them only with a non-zero id.
void DeleteBuffer(GLuint id) {
  glDeleteBuffers(1, &id);
}
void DeleteVertexArray(GLuint id) {
  glDeleteVertexArrays(1, &id);
}
void DeleteTexture(GLuint id) {
  glDeleteTextures(1, &id);
}
void DeleteFramebuffer(GLuint id) {
  glDeleteFramebuffers(1, &id);
}
void DeleteRenderbuffer(GLuint id) {
  glDeleteRenderbuffers(1, &id);
}
void DeleteProgram(GLuint id) {
  glDeleteProgram(id);
}
}  // namespace detail

// glGenBuffers only reserves a name; the buffer itself comes into being when the name is first
// bound.
GlBuffer MakeBuffer() {
  GLuint id = 0;
  glGenBuffers(1, &id);
  return GlBuffer(id);
}

GlVertexArray MakeVertexArray() {
  GLuint id = 0;
  glGenVertexArrays(1, &id);
  return GlVertexArray(id);
}

GlTexture MakeTexture() {
  GLuint id = 0;
  glGenTextures(1, &id);
  return GlTexture(id);
}

GlFramebuffer MakeFramebuffer() {
  GLuint id = 0;
  glGenFramebuffers(1, &id);
  return GlFramebuffer(id);
}

GlRenderbuffer MakeRenderbuffer() {
  GLuint id = 0;
  glGenRenderbuffers(1, &id);
  return GlRenderbuffer(id);
}

namespace {

// A shader object lives only until the program is linked.
class Shader {
 public:
  explicit Shader(GLenum stage) : id_(glCreateShader(stage)) {}
  ~Shader() { glDeleteShader(id_); }
  // A copy would hold the same id and delete the shader twice.
  Shader(const Shader&) = delete;
  Shader& operator=(const Shader&) = delete;
  GLuint id() const { return id_; }

 private:
  GLuint id_;
};

std::string ShaderLog(GLuint shader) {
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  // The reported length includes the closing zero and is 0 when there is no log. At least one
  // zeroed char is kept, so the result is then an empty string.
  std::vector<char> text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
  glGetShaderInfoLog(shader, static_cast<GLsizei>(text.size()), nullptr, text.data());
  return text.data();
}

std::string ProgramLog(GLuint program) {
  GLint length = 0;
  glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
  std::vector<char> text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
  glGetProgramInfoLog(program, static_cast<GLsizei>(text.size()), nullptr, text.data());
  return text.data();
}

bool Compile(const Shader& shader, const char* source) {
  // The null length array tells GL that the source ends at its zero terminator.
  glShaderSource(shader.id(), 1, &source, nullptr);
  glCompileShader(shader.id());
  GLint ok = GL_FALSE;
  glGetShaderiv(shader.id(), GL_COMPILE_STATUS, &ok);
  return ok == GL_TRUE;
}

}  // namespace

Result<GlProgram> LinkProgram(const char* vertexSource, const char* fragmentSource,
                              const std::string& name) {
  Shader vertex(GL_VERTEX_SHADER);
  if (!Compile(vertex, vertexSource)) {
    return Error{"The " + name + " vertex shader does not compile: " + ShaderLog(vertex.id())};
  }
  Shader fragment(GL_FRAGMENT_SHADER);
  if (!Compile(fragment, fragmentSource)) {
    return Error{"The " + name + " fragment shader does not compile: " + ShaderLog(fragment.id())};
  }
  GlProgram program(glCreateProgram());
  glAttachShader(program.id(), vertex.id());
  glAttachShader(program.id(), fragment.id());
  glLinkProgram(program.id());
  // A shader that is still attached is only marked for deletion. Detaching lets the Shader
  // destructors free both at once, and the linked program does not need them any more.
  glDetachShader(program.id(), vertex.id());
  glDetachShader(program.id(), fragment.id());
  GLint ok = GL_FALSE;
  glGetProgramiv(program.id(), GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    // The log is copied into the error before `program` goes out of scope and deletes the GL
    // program.
    return Error{"The " + name + " shaders do not link: " + ProgramLog(program.id())};
  }
  return program;
}

}  // namespace Platform
