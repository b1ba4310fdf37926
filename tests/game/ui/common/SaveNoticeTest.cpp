/*
 * Follows a save that cannot be read from start-up to the notice about it. A bad player.dat is
 * written before the session is made; loading the level then shows a DialogBox under the level
 * manager that names the file kept in its place. While the box is open it holds back the start of
 * play and takes Escape first. A run without a save shows no box.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/GameManager.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "game/HeadlessSession.h"
#include "level/LevelManager.h"
#include "support/FixedDay.h"
#include "support/TempDir.h"
#include "ui/common/DialogBox.h"
#include "ui/common/SaveNotice.h"

namespace {

const std::string kContent = KESTRAVA_SOURCE_DIR "/content";

TEST(SaveNotice, AnUnreadableSaveIsToldOnceInABoxThatHoldsTheStartOfPlay) {
  TempDir dir;
  // Must be in place before the session exists, so that the first read of the save finds these
  // bytes.
  TempDir::write(dir.file("player.dat"), {'n', 'o', 't', ' ', 'a', ' ', 's', 'a', 'v', 'e'});
  HeadlessSession session(kContent, dir.path().string());
  fixTheDay(session.runtime());
  ASSERT_TRUE(session.loadScene("Scenes/Levels/L_1"));
  engine::Runtime& rt = session.runtime();
  LevelManager* manager = rt.findFirst<LevelManager>();
  ASSERT_NE(manager, nullptr);

  DialogBox* box = manager->gameObject().getComponentInChildren<DialogBox>();
  ASSERT_NE(box, nullptr);
  const std::string kept = std::filesystem::path(GameManager::unreadableSaveKeptAs()).filename().string();
  // rfind with position 0 matches only at the start, so this is a prefix test; the rest of the
  // name is left open.
  EXPECT_EQ(kept.rfind("player.dat.corrupt-", 0), 0u) << kept;
  EXPECT_TRUE(std::filesystem::exists(dir.file(kept)));
  EXPECT_EQ(box->textHeader->text, SaveNotice::kHeader);
  // The newlines on both sides require the file name to stand on a line of its own.
  EXPECT_NE(box->textArea->text.find("\n" + kept + "\n"), std::string::npos) << box->textArea->text;
  EXPECT_EQ(box->textAreaShadow->text, box->textArea->text);

  // The level is ready and fires, but its timer waits for the box.
  session.runUntil(0.5f, [] { return false; });
  manager->playerAttack();
  EXPECT_FALSE(manager->gameStarted);
  box->exit();
  // The closed box is gone only after a tick; the next attack then starts the game.
  session.tick();
  EXPECT_EQ(manager->gameObject().getComponentInChildren<DialogBox>(), nullptr);
  manager->playerAttack();
  EXPECT_TRUE(manager->gameStarted);

  // Told once: the next screen asks for nothing.
  EXPECT_EQ(SaveNotice::showIfPending(rt, nullptr), nullptr);
}

TEST(SaveNotice, EscapeClosesTheBoxBeforeItLeavesTheLevel) {
  TempDir dir;
  TempDir::write(dir.file("player.dat"), {'b', 'a', 'd'});
  HeadlessSession session(kContent, dir.path().string());
  fixTheDay(session.runtime());
  ASSERT_TRUE(session.loadScene("Scenes/Levels/L_1"));
  engine::Runtime& rt = session.runtime();
  session.runUntil(0.5f, [] { return false; });
  ASSERT_NE(rt.findFirst<DialogBox>(), nullptr);

  rt.system<engine::Input>().pressKey(engine::Key::Escape);
  // Two ticks leave room for a scene change, so a press that also reached the level would show in
  // the path checked next.
  session.tick();
  session.tick();
  EXPECT_EQ(rt.activeScenePath(), "Scenes/Levels/L_1") << "the level stays";
  EXPECT_EQ(rt.findFirst<DialogBox>(), nullptr) << "Escape is the box's OK";

  rt.system<engine::Input>().pressKey(engine::Key::Escape);
  session.tick();
  session.tick();
  EXPECT_EQ(rt.activeScenePath(), "Scenes/LevelSelect") << "then Escape is the level's close button again";
}

TEST(SaveNotice, AReadableSaveOrAFirstRunShowsNoBox) {
  TempDir dir;
  // The directory is still empty here, so this is the first run, with no player.dat at all.
  HeadlessSession session(kContent, dir.path().string());
  fixTheDay(session.runtime());
  ASSERT_TRUE(session.loadScene("Scenes/Levels/L_1"));
  EXPECT_EQ(session.runtime().findFirst<DialogBox>(true), nullptr);
}

}  // namespace
