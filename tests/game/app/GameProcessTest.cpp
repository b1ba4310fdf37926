/*
 * Runs the built game as a child process and judges it by its exit status, its printed text and
 * the files it leaves. The tests call runGame, which hands a command line to the shell and waits
 * for the end, so runs never overlap. A refused command line ends with 2, a missing data folder or
 * failed write with 1, a locked data directory with 3.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "support/GameProcess.h"
#include "support/TempDir.h"

namespace {

struct ProcessRun {
  // Stays -1 when no pipe could be opened; exit statuses are never negative, so no test takes it
  // for a result.
  int status = -1;
  std::string output;  // standard output and error together
};

// `environment` goes before the command ("NAME=value ...").
ProcessRun runGame(const std::string& arguments, const std::string& environment = "") {
  ProcessRun run;
  // The shell splits the arguments, so a path with a space would need its own quotes. popen
  // captures standard output only, hence 2>&1.
  const std::string command = environment + " " + gameExecutable() + " " + arguments + " 2>&1";
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return run;
  std::array<char, 4096> buffer{};
  std::size_t n;
  while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) run.output.append(buffer.data(), n);
  // Reading to the end comes first, as a child facing a full pipe would never finish. pclose
  // returns a wait status, not the exit code: on Linux exit 2 arrives as 512, and WEXITSTATUS
  // makes it 2 again.
  const int status = ::pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

TEST(GameProcess, RunLengthsBeyondWhatCanBePlayedAreRefused) {
  if (gameExecutable().empty()) GTEST_SKIP() << "the kestrava executable is not built";
  TempDir dir;
  // The first two fit a float, whose largest value is about 3.4e38, but no 64-bit integer. 100000
  // seconds is nearly 28 hours and is refused as well.
  for (const char* seconds : {"1e30", "3e38", "100000"}) {
    const ProcessRun run = runGame("--headless --scene Scenes/Levels/L_1 --data-dir " + dir.path().string() + " --seconds " +
                            seconds);
    EXPECT_EQ(run.status, 2) << seconds;
    EXPECT_NE(run.output.find("--seconds"), std::string::npos) << run.output;
  }
}

TEST(GameProcess, CommandLinesNamingNoUsableScriptFolderOrPictureSizeAreRefused) {
  if (gameExecutable().empty()) GTEST_SKIP() << "the kestrava executable is not built";
  TempDir dir;
  const std::string d = dir.path().string();
  // A game that went ahead would make its files under this home, never the user's.
  const std::string home = "env -u XDG_DATA_HOME HOME=" + d;
  // The shell turns '' into an empty argument; without the quotes --data-dir would have no value
  // at all. The second d is an existing folder where a script file belongs, and 8192 is twice the
  // allowed side.
  const struct {
    std::string arguments;
    const char* message;
  } cases[] = {
      {"--headless --seconds 1 --scene Scenes/Levels/L_1 --data-dir " + d + " --input " + d, "is a folder, not a script file"},
      {"--headless --seconds 1 --scene Scenes/Levels/L_1 --data-dir ''", "--data-dir needs a folder"},
      {"--screenshot " + dir.file("big.png") + " --at 0 --window 8192x8192 --data-dir " + d, "at most 4096x4096 pixels"},
  };
  for (const auto& c : cases) {
    const ProcessRun run = runGame(c.arguments, home);
    EXPECT_EQ(run.status, 2) << c.arguments << "\n" << run.output;
    EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
  }
  EXPECT_FALSE(std::filesystem::exists(dir.file("big.png")));
  EXPECT_FALSE(std::filesystem::exists(dir.file(".local"))) << "no run went ahead on the default folder";
}

TEST(GameProcess, AnEmptyHomeNamesNoDataFolderAndAnEmptyXdgDataHomeMeansTheDefault) {
  if (gameExecutable().empty()) GTEST_SKIP() << "the kestrava executable is not built";
  TempDir dir;
  const std::string run = "--headless --scene Scenes/Levels/L_1 --seconds 0.1";
  // HOME is present but empty here, and the message must still count it as not set.
  const ProcessRun homeless = runGame(run, "env -u XDG_DATA_HOME HOME=");
  EXPECT_EQ(homeless.status, 1) << homeless.output;
  EXPECT_NE(homeless.output.find("neither XDG_DATA_HOME nor HOME is set"), std::string::npos) << homeless.output;
  EXPECT_NE(homeless.output.find("--data-dir"), std::string::npos) << homeless.output;

  const ProcessRun defaulted = runGame(run, "env XDG_DATA_HOME= HOME=" + dir.path().string());
  EXPECT_EQ(defaulted.status, 0) << defaulted.output;
  EXPECT_TRUE(std::filesystem::exists(dir.file(".local/share/Kestrava/player.dat"))) << defaulted.output;
}

TEST(GameProcess, AScreenshotOntoAFullDiskFails) {
  if (gameExecutable().empty()) GTEST_SKIP() << "the kestrava executable is not built";
  TempDir dir;
  const std::string common = " --scene Scenes/Levels/L_1 --at 0 --window 54x96 --data-dir " + dir.path().string();
  // Mesa keeps allocations past exit, which a sanitizer build's leak checker would count as a failure.
  const std::string noLeakCheck = "ASAN_OPTIONS=detect_leaks=0";
  // On Linux /dev/full opens normally but fails writes with ENOSPC, so no real disk has to be
  // filled.
  const ProcessRun full = runGame("--screenshot /dev/full" + common, noLeakCheck);
  EXPECT_EQ(full.status, 1) << full.output;
  EXPECT_NE(full.output.find("cannot write /dev/full: No space left on device"), std::string::npos) << full.output;
  // The same picture onto a disk with room.
  const ProcessRun written = runGame("--screenshot " + dir.file("shot.png") + common, noLeakCheck);
  EXPECT_EQ(written.status, 0) << written.output;
  const auto png = TempDir::read(dir.file("shot.png"));
  // Stops the test on a short file, before the iterators below could pass its end. The letters
  // follow the first byte of the eight-byte PNG signature.
  ASSERT_GT(png.size(), 8u);
  EXPECT_EQ(std::string(png.begin() + 1, png.begin() + 4), "PNG");
}

TEST(GameProcess, ASecondGameOnTheSameDataDirectoryStopsAndLeavesTheSaveAlone) {
  if (gameExecutable().empty()) GTEST_SKIP() << "the kestrava executable is not built";
  TempDir dir;
  const std::vector<std::uint8_t> save{'m', 'i', 'n', 'e'};
  TempDir::write(dir.file("player.dat"), save);
  // The first game, as far as the lock goes: this process holds it.
  const int held = ::open(dir.path().c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
  const ProcessRun second = runGame("--headless --scene Scenes/Levels/L_1 --seconds 1 --data-dir " + dir.path().string());
  EXPECT_EQ(second.status, 3);
  EXPECT_NE(second.output.find("already runs on the data directory " + dir.path().string()), std::string::npos)
      << second.output;
  EXPECT_EQ(TempDir::read(dir.file("player.dat")), save);
  ::close(held);
  // Once the first game is gone the folder is free again.
  EXPECT_EQ(runGame("--headless --scene Scenes/Levels/L_1 --seconds 0.1 --data-dir " + dir.path().string()).status, 0);
}

}  // namespace
