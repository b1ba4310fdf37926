/*
 * Checks how reminders are scheduled and cancelled, using a temporary directory and a session that
 * records commands instead of running them. Scheduling writes a pending file and, when a session
 * can start a timer, names the timer's unit in it; cancelling stops that timer and removes the
 * file. The tests read the pending file, or write it themselves, to check both sides.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/DesktopNotifications.h"
#include "support/TempDir.h"

namespace {

using engine::DesktopNotifications;

// A file that cannot be opened gives an empty string, which would satisfy a check that some text
// is absent. The tests therefore also look for a line that must be present.
std::string readText(const std::string& file) {
  std::ifstream in(file);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

engine::LocalNotification reminder(double delay) {
  engine::LocalNotification n;
  n.title = "Kestrava";
  n.text = "Beat more levels today?";
  n.delaySeconds = delay;
  return n;
}

// A session whose programs are only written down.
struct FakeSession {
  std::vector<std::vector<std::string>> launched;
  // Read at each launch, so a test can make later starts fail after the session has been handed
  // over.
  bool starts = true;
  // The callback captures this, so the FakeSession must outlive the notifications object; the
  // tests declare it first for that reason.
  DesktopNotifications::Session session() {
    return {"/usr/bin/systemd-run", "/usr/bin/systemctl", "/usr/bin/notify-send",
            [this](const std::vector<std::string>& argv) {
              launched.push_back(argv);
              return starts;
            }};
  }
};

TEST(DesktopNotifications, WithoutASessionTheReminderIsRecordedAndCancellingRemovesIt) {
  TempDir dir;
  DesktopNotifications notifications(dir.path().string());
  notifications.schedule(reminder(21 * 3600));
  const std::string text = readText(notifications.pendingFile());
  EXPECT_NE(text.find("title: Kestrava\n"), std::string::npos) << text;
  EXPECT_NE(text.find("text: Beat more levels today?\n"), std::string::npos);
  // 21 hours are 21 * 3600 = 75600 seconds.
  EXPECT_NE(text.find("delay: 75600\n"), std::string::npos);
  EXPECT_NE(text.find("due: "), std::string::npos);
  EXPECT_EQ(text.find("unit: "), std::string::npos);
  notifications.cancelAll();
  EXPECT_FALSE(std::filesystem::exists(notifications.pendingFile()));
  notifications.cancelAll();  // nothing pending: nothing to do
}

TEST(DesktopNotifications, TheSessionGetsATimerWithFixedArgumentsAndCancelStopsIt) {
  TempDir dir;
  FakeSession fake;
  DesktopNotifications notifications(dir.path().string(), fake.session(), "game-reminder-");
  notifications.schedule(reminder(86400));
  ASSERT_EQ(fake.launched.size(), 1u);
  const std::vector<std::string>& run = fake.launched[0];
  // Stops the test before the fixed indexes below could run past the end.
  ASSERT_GE(run.size(), 10u);
  EXPECT_EQ(run[0], "/usr/bin/systemd-run");
  EXPECT_EQ(run[1], "--user");
  const std::string unitArg = run[4];
  ASSERT_EQ(unitArg.rfind("--unit=game-reminder-", 0), 0u) << unitArg;
  EXPECT_EQ(run[5], "--on-active=86400s");
  EXPECT_EQ(run[7], "/usr/bin/notify-send");
  // Title and text travel as arguments of their own, whatever they hold.
  EXPECT_EQ(run[run.size() - 2], "Kestrava");
  EXPECT_EQ(run.back(), "Beat more levels today?");
  // Drops the 7 characters of "--unit=" and keeps the unit name with its prefix.
  const std::string unit = unitArg.substr(7);
  EXPECT_NE(readText(notifications.pendingFile()).find("unit: " + unit + "\n"), std::string::npos);

  notifications.cancelAll();
  ASSERT_EQ(fake.launched.size(), 2u);
  EXPECT_EQ(fake.launched[1],
            (std::vector<std::string>{"/usr/bin/systemctl", "--user", "--quiet", "stop", unit + ".timer"}));
  EXPECT_FALSE(std::filesystem::exists(notifications.pendingFile()));
}

TEST(DesktopNotifications, OnlyItsOwnTimersAreStoppedAndAFailedStartIsRecordedWithoutOne) {
  TempDir dir;
  FakeSession fake;
  DesktopNotifications notifications(dir.path().string(), fake.session(), "game-reminder-");
  // A pending file edited by hand names another unit, or one of another prefix: it is removed,
  // the unit left alone.
  for (const char* unit : {"default.target; rm -rf ~", "other-reminder-1-2-3"}) {
    {
      // The inner block closes the stream, so the line is on disk before cancelAll runs.
      std::ofstream out(notifications.pendingFile());
      out << "unit: " << unit << "\n";
    }
    notifications.cancelAll();
    EXPECT_TRUE(fake.launched.empty()) << unit;
    EXPECT_FALSE(std::filesystem::exists(notifications.pendingFile())) << unit;
  }

  // A refused start still leaves the reminder on record, but with no unit line, since there is no
  // timer to stop later.
  fake.starts = false;
  notifications.schedule(reminder(3600));
  const std::string text = readText(notifications.pendingFile());
  EXPECT_NE(text.find("delay: 3600\n"), std::string::npos);
  EXPECT_EQ(text.find("unit: "), std::string::npos);
}

}  // namespace
