/*
 * Turns a pair of GLSL 3.30 sources into one linked program, passing each through GlPlatform for
 * the context's dialect first; a failed compile or link deletes the GL objects made so far and
 * throws with the driver's log.
 */
#include "engine/render/gl/GlProgram.h"

#include <epoxy/gl.h>

#include <stdexcept>
#include <string>

#include "engine/render/gl/GlPlatform.h"

namespace engine {
namespace {
unsigned compile(GLenum kind, const char* glsl330) {
  const std::string text = GlPlatform::shaderSource(glsl330);
  // Points into `text`, which must therefore live until glShaderSource has copied the characters.
  const char* source = text.c_str();
  unsigned shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    glDeleteShader(shader);
    throw std::runtime_error(std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                             " shader does not compile: " + log);
  }
  return shader;
}
}  // namespace

GlProgram::GlProgram(const char* vertexSource, const char* fragmentSource) {
  unsigned vs = compile(GL_VERTEX_SHADER, vertexSource);
  unsigned fs = 0;
  try {
    fs = compile(GL_FRAGMENT_SHADER, fragmentSource);
  } catch (...) {
    // A throwing constructor never reaches the destructor, so the vertex shader has to be deleted
    // here.
    glDeleteShader(vs);
    throw;
  }
  program_ = glCreateProgram();
  glAttachShader(program_, vs);
  glAttachShader(program_, fs);
  glLinkProgram(program_);
  // Still attached, the shaders are only flagged now; GL frees them along with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetProgramInfoLog(program_, sizeof log, nullptr, log);
    glDeleteProgram(program_);
    throw std::runtime_error(std::string("shader program does not link: ") + log);
  }
}

GlProgram::~GlProgram() { glDeleteProgram(program_); }

void GlProgram::use() const { glUseProgram(program_); }

int GlProgram::uniform(const std::string& name) {
  auto it = locations_.find(name);
  if (it != locations_.end()) return it->second;
  int location = glGetUniformLocation(program_, name.c_str());
  // Caches -1 too, so an absent name is not queried again; locations stay fixed because the
  // program is linked only once.
  locations_[name] = location;
  return location;
}

}  // namespace engine
