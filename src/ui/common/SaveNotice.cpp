/*
 * Builds the notice about an unreadable save and shows it in a dialog box while GameManager's flag
 * marks it as untold.
 */
#include "ui/common/SaveNotice.h"

#include <filesystem>

#include "core/GameManager.h"
#include "engine/core/Runtime.h"
#include "ui/common/DialogBox.h"

std::string SaveNotice::message() {
  if (GameManager::saveBlocked())
    return "Your saved game could not be read,\nand it could not be moved aside.\n"
           "The game starts afresh, and nothing\nwill be saved until it is restarted.";
  // Keeps just the last path component, so "saves/old.dat" would be shown as "old.dat" and the
  // line stays short.
  const std::string kept = std::filesystem::path(GameManager::unreadableSaveKeptAs()).filename().string();
  return "Your saved game could not be read,\nso the game starts afresh.\nThe old file was kept as\n" + kept +
         "\nbeside the new save.";
}

DialogBox* SaveNotice::showIfPending(engine::Runtime& runtime, engine::GameObject* parent) {
  if (!GameManager::unreadableSaveUntold) return nullptr;
  engine::GameObject* box = runtime.instantiate(DialogBox::kTemplate, parent);
  DialogBox* dialog = box ? box->getComponent<DialogBox>() : nullptr;
  if (!dialog) return nullptr;
  // Cleared only once a dialog exists, so a call that fails to create one leaves the news pending
  // for the next.
  GameManager::unreadableSaveUntold = false;
  // The null target means that closing the box has no hidden interface to bring back.
  dialog->init(kHeader, message(), nullptr);
  return dialog;
}
