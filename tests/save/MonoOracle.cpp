/*
 * Compiles a C# program with mono's compiler and runs it as a child process. instance() creates
 * the one oracle from the folder that build() returns, which either already holds the executable
 * or is filled by compiling. run() then starts that executable with quoted arguments and turns a
 * failure into an exception. Both steps go through shell(), so paths and arguments must pass
 * through quote() first.
 */
#include "MonoOracle.h"

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

// Single quotes keep the shell from interpreting anything inside. A quote in the text closes the
// string, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
std::string quote(const std::string& s) {
  std::string out = "'";
  for (const char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// Runs a shell command; returns its exit status and what it printed (standard error joined in
// only when `captureErrors`).
int shell(const std::string& command, std::string& output) {
  output.clear();
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return -1;
  std::array<char, 4096> buffer{};
  std::size_t n;
  while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) output.append(buffer.data(), n);
  const int status = ::pclose(pipe);
  // A shell that did not exit normally gives -1, as does a pipe that could not be opened, so
  // callers need only test for non-zero.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A file that cannot be opened reads as empty text, which build() treats as missing sources.
std::string readText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

MonoOracle& MonoOracle::instance() {
  // Initialised on the first call only. If build() throws, the static stays uninitialised and the
  // next call tries again.
  static MonoOracle oracle(build());
  return oracle;
}

std::string MonoOracle::build() {
  const fs::path sources = fs::path(KESTRAVA_SOURCE_DIR) / "tests/save/mono";
  const std::string library = readText(sources / "Kestrava.cs");
  const std::string program = readText(sources / "SaveOracle.cs");
  if (library.empty() || program.empty()) throw std::runtime_error("cannot read the C# sources in " + sources.string());
  // The zero byte marks where the first source ends, so text moved from one file to the other
  // still changes the hashed string.
  const std::size_t key = std::hash<std::string>{}(library + '\0' + program);
  const fs::path folder = fs::temp_directory_path() / ("kestrava-oracle-" + std::to_string(key));
  if (fs::exists(folder / "SaveOracle.exe")) return folder.string();

  std::string output;
  if (shell("command -v mcs && command -v mono", output) != 0) {
    throw std::runtime_error("mono's mcs and mono are needed for the conformance tests: run scripts/install-deps");
  }
  // Built in a private folder, then published with one rename: a concurrent build loses the race
  // harmlessly and uses the winner's.
  const fs::path staging = folder.string() + ".staging-" + std::to_string(::getpid());
  // Clears what an earlier process with the same id may have left behind.
  fs::remove_all(staging);
  fs::create_directories(staging);
  // The library comes first because the program links against it, and && stops at the first
  // failure. Compiler messages are joined into the output for the exception below.
  const std::string compile =
      "mcs -target:library -out:" + quote((staging / "Kestrava.dll").string()) + " " +
      quote((sources / "Kestrava.cs").string()) + " 2>&1 && mcs -r:" + quote((staging / "Kestrava.dll").string()) +
      " -out:" + quote((staging / "SaveOracle.exe").string()) + " " + quote((sources / "SaveOracle.cs").string()) + " 2>&1";
  if (shell(compile, output) != 0) {
    fs::remove_all(staging);
    throw std::runtime_error("compiling the C# oracle failed:\n" + output);
  }
  std::error_code error;
  // Renaming onto a filled folder fails, so the loser drops its staging copy. The check for the
  // executable afterwards decides success, not the rename's own error.
  fs::rename(staging, folder, error);
  if (error) fs::remove_all(staging);
  if (!fs::exists(folder / "SaveOracle.exe")) throw std::runtime_error("cannot publish the oracle in " + folder.string());
  return folder.string();
}

std::string MonoOracle::run(const std::vector<std::string>& arguments) const {
  // Named by process id, so parallel test processes keep apart. Calls within one process share the
  // name and must not overlap.
  const fs::path errors = fs::temp_directory_path() / ("kestrava-oracle-stderr-" + std::to_string(::getpid()));
  std::string command = "mono " + quote(folder_ + "/SaveOracle.exe");
  for (const std::string& argument : arguments) command += " " + quote(argument);
  command += " 2>" + quote(errors.string());
  std::string output;
  const int status = shell(command, output);
  const std::string stderrText = readText(errors);
  fs::remove(errors);
  if (status != 0) {
    throw std::runtime_error("the oracle failed (" + std::to_string(status) + "): " + stderrText);
  }
  return output;
}
