#pragma once
#include <string>
#include <unordered_map>

namespace engine {

// A linked GLSL program. Needs a current GL context for its whole life.
class GlProgram {
 public:
  // Throws std::runtime_error with the driver's log when a shader does not compile or link.
  GlProgram(const char* vertexSource, const char* fragmentSource);
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  void use() const;
  // The location of a uniform (-1 when the program has none of that name), looked up once.
  int uniform(const std::string& name);

 private:
  unsigned program_ = 0;
  std::unordered_map<std::string, int> locations_;
};

}  // namespace engine
