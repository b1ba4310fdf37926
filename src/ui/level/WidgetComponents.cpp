/*
 * Ties text names to C++ classes and their members, so that content can describe level widgets
 * without code for each one. Each add() call pairs a type name with a list of fields, and each
 * field pairs a key with a pointer to a member. The compiler checks the pointers but not the
 * strings: after a member is renamed the old key can stay, while a changed key no longer matches
 * content written with the old one. Nothing here creates a widget.
 */
#include "ui/level/LevelUiComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "ui/level/CrateSpawningBar.h"
#include "ui/level/DifficultyPanel.h"
#include "ui/level/PowerButton.h"
#include "ui/level/ProgressBar.h"
#include "ui/level/UpgradeBtn.h"
#include "ui/level/UpgradesPanel.h"
#include "ui/level/UpgradesTab.h"

using engine::field;

// The upgrades panel, the power button and the progress widgets, for content files.
void registerLevelWidgetComponents(engine::ComponentRegistry& registry) {
  // The header and value labels have their shadows under separate keys, so a label and its shadow
  // are linked one by one; coinText has no shadow key. The members must be public, because this
  // free function takes their addresses.
  registry.add<UpgradesPanel>("UpgradesPanel", {
      field("upgradeHeaderText", &UpgradesPanel::upgradeHeaderText),
      field("upgradeHeaderTextShadow", &UpgradesPanel::upgradeHeaderTextShadow),
      field("upgradeValueText", &UpgradesPanel::upgradeValueText),
      field("upgradeValueTextShadow", &UpgradesPanel::upgradeValueTextShadow),
      field("coinText", &UpgradesPanel::coinText),
      field("upgradeBtn", &UpgradesPanel::upgradeBtn),
      field("tabUpgFireRate", &UpgradesPanel::tabUpgFireRate),
      field("tabUpgAtkDamage", &UpgradesPanel::tabUpgAtkDamage),
      field("tabUpgTurret", &UpgradesPanel::tabUpgTurret),
      field("tabUpgCoins", &UpgradesPanel::tabUpgCoins),
      field("defaultUpgradesPanel", &UpgradesPanel::defaultUpgradesPanel),
      field("extraItemsPanel", &UpgradesPanel::extraItemsPanel),
      field("overlay", &UpgradesPanel::overlay),
      field("closeBtn", &UpgradesPanel::closeBtn),
      field("openButtons", &UpgradesPanel::openButtons),
  });
  // The fire, damage, turret and coins entries come in pairs, one Active and one Default, and so
  // do the objects and icon images. A further kind of tab needs both halves to follow this
  // pattern.
  registry.add<UpgradesTab>("UpgradesTab", {
      field("itemType", &UpgradesTab::itemType),
      field("button", &UpgradesTab::button),
      field("fireActive", &UpgradesTab::fireActive),
      field("fireDefault", &UpgradesTab::fireDefault),
      field("damageActive", &UpgradesTab::damageActive),
      field("damageDefault", &UpgradesTab::damageDefault),
      field("turretActive", &UpgradesTab::turretActive),
      field("turretDefault", &UpgradesTab::turretDefault),
      field("coinsActive", &UpgradesTab::coinsActive),
      field("coinsDefault", &UpgradesTab::coinsDefault),
      field("gameObjectActive", &UpgradesTab::gameObjectActive),
      field("gameObjectDefault", &UpgradesTab::gameObjectDefault),
      field("iconImageDefault", &UpgradesTab::iconImageDefault),
      field("iconImageActive", &UpgradesTab::iconImageActive),
  });
  // The type name differs from the panel's "upgradeBtn" key only in its first letter; one names a
  // class, the other a field.
  registry.add<UpgradeBtn>("UpgradeBtn", {
      field("costText", &UpgradeBtn::costText),
      field("button", &UpgradeBtn::button),
      field("bgImage", &UpgradeBtn::bgImage),
      field("colorEnabled", &UpgradeBtn::colorEnabled),
      field("colorDisabled", &UpgradeBtn::colorDisabled),
  });
  // icon_boost and icon_boost2 are separate entries, not two names for one member. isButtonEnabled
  // is listed among the links and sprites, so content can supply its starting value as well.
  registry.add<PowerButton>("PowerButton", {
      field("hitArea", &PowerButton::hitArea),
      field("buttonObject", &PowerButton::buttonObject),
      field("imageObject", &PowerButton::imageObject),
      field("icon_crosshair", &PowerButton::icon_crosshair),
      field("icon_boost", &PowerButton::icon_boost),
      field("icon_grenade", &PowerButton::icon_grenade),
      field("icon_enter", &PowerButton::icon_enter),
      field("icon_exit", &PowerButton::icon_exit),
      field("icon_boost2", &PowerButton::icon_boost2),
      field("icon_sniper", &PowerButton::icon_sniper),
      field("icon_nuke", &PowerButton::icon_nuke),
      field("icon_frost", &PowerButton::icon_frost),
      field("cg", &PowerButton::cg),
      field("overlay", &PowerButton::overlay),
      field("defaultSprite", &PowerButton::defaultSprite),
      field("disabledSprite", &PowerButton::disabledSprite),
      field("isButtonEnabled", &PowerButton::isButtonEnabled),
      field("extraText", &PowerButton::extraText),
      field("extraTextShadow", &PowerButton::extraTextShadow),
      field("buttonBgImage", &PowerButton::buttonBgImage),
      field("images", &PowerButton::images),
  });
  // DifficultyPanel uses the key "progressImage" too. The two do not clash, since each list
  // belongs to its own type and each pointer to its own class.
  registry.add<CrateSpawningBar>("CrateSpawningBar", {
      field("textBox", &CrateSpawningBar::textBox),
      field("progressText", &CrateSpawningBar::progressText),
      field("progressImage", &CrateSpawningBar::progressImage),
  });
  registry.add<DifficultyPanel>("DifficultyPanel", {field("progressImage", &DifficultyPanel::progressImage)});
  registry.add<ProgressBar>("ProgressBar", {
      field("remainingPanel", &ProgressBar::remainingPanel),
      field("bgPanel", &ProgressBar::bgPanel),
      field("color", &ProgressBar::color),
  });
}
