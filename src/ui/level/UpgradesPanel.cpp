/*
 * Sells levels of four upgrade lines, writing them straight into the save. setup wires the buttons
 * once; init draws the selected line and caches its price in itemCost and the balance in
 * drawnCoins_; buyUpgrade charges that cached price and calls init again. show and hide only set
 * flags and a timer, which update turns into a slide. The tutorial itself runs in the HUD found by
 * hud(), while openedInTutorial_ remembers here whether the panel was opened during it.
 * GameManager::playerData must exist before init or buyUpgrade runs.
 */
#include "ui/level/UpgradesPanel.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "core/GAMERULES.h"
#include "core/GameManager.h"
#include "core/SaturatingAdd.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "level/LevelManager.h"
#include "ui/common/TapSound.h"
#include "core/log.h"
#include "ui/level/CoinText.h"
#include "ui/level/UI_game.h"
#include "ui/level/UpgradeBtn.h"
#include "ui/level/UpgradesTab.h"

namespace {

void setActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (object) object->setActive(active);
}

void write(const engine::Ref<engine::Text>& label, const std::string& text) {
  if (label) label->setText(text);
}

// The height of the object's rectangle in reference units, as laid out on the current screen.
float referenceHeight(engine::Runtime& runtime, const engine::GameObject& object) {
  const auto& input = runtime.system<engine::Input>();
  const engine::UiLayout layout = engine::RectTransform::layoutOf(
      object, static_cast<float>(input.screenWidth()), static_cast<float>(input.screenHeight()));
  // Converts screen pixels to reference units: a laid-out height of 1600 at scale 2 gives 800. A
  // scale of zero yields 0 instead of a division by zero.
  return layout.scale > 0 ? layout.rect.height / layout.scale : 0;
}

}  // namespace

const char* UpgradesPanel::headerText(UpgradeTypes type) {
  switch (type) {
    case UpgradeTypes::UPGRADES_FIRE_RATE: return "Attack Rate";
    case UpgradeTypes::UPGRADES_ATK_DAMAGE: return "Attack damage";
    case UpgradeTypes::UPGRADES_TURRET: return "Turret";
    case UpgradeTypes::UPGRADES_COINS: return "Coin Rewards";
  }
  return "";
}

// Returns a pointer into the live save, so writing through it changes the player's level directly.
// It dereferences playerData unchecked; callers must make sure it is there.
int* UpgradesPanel::levelField(UpgradeTypes type) {
  CharacterUpgrades& upgrades = GameManager::playerData->characterUpgrades;
  switch (type) {
    case UpgradeTypes::UPGRADES_FIRE_RATE: return &upgrades.attackRate;
    case UpgradeTypes::UPGRADES_ATK_DAMAGE: return &upgrades.attackDamage;
    case UpgradeTypes::UPGRADES_TURRET: return &upgrades.turretLevel;
    case UpgradeTypes::UPGRADES_COINS: return &upgrades.coins;
  }
  return nullptr;
}

int UpgradesPanel::priceOf(UpgradeTypes type) {
  const int* field = levelField(type);
  const int level = field ? *field : 0;
  const int price = type == UpgradeTypes::UPGRADES_TURRET ? GAMERULES::getUpgradeCostTurret(level)
                                                          : GAMERULES::getUpgradeCost(level);
  // A price too large for an int comes back from the rules as the smallest int; it is shown and
  // charged as the largest instead, so it can never read as negative or pay the buyer.
  return price < 0 ? std::numeric_limits<int>::max() : price;
}

int UpgradesPanel::cheapestPrice() {
  int cheapest = std::numeric_limits<int>::max();
  for (UpgradeTypes type : {UpgradeTypes::UPGRADES_FIRE_RATE, UpgradeTypes::UPGRADES_ATK_DAMAGE,
                            UpgradeTypes::UPGRADES_TURRET, UpgradeTypes::UPGRADES_COINS})
    cheapest = std::min(cheapest, priceOf(type));
  return cheapest;
}

void UpgradesPanel::setup() {
  // The guard keeps later attempts from adding the click handlers again, which would make one tap
  // buy more than once. It also keeps startPos from being read again while the panel rests at its
  // hidden position.
  if (!isSetup) {
    const std::pair<engine::Ref<UpgradesTab>*, UpgradeTypes> tabs[] = {
        {&tabUpgFireRate, UpgradeTypes::UPGRADES_FIRE_RATE},
        {&tabUpgAtkDamage, UpgradeTypes::UPGRADES_ATK_DAMAGE},
        {&tabUpgTurret, UpgradeTypes::UPGRADES_TURRET},
        {&tabUpgCoins, UpgradeTypes::UPGRADES_COINS}};
    // The handler copies the line into its own capture, because the loop's binding is gone by the
    // time a tab is tapped.
    for (const auto& [tab, line] : tabs)
      if (*tab && (*tab)->button) (*tab)->button->onClick.add([this, line = line] { init(line); });
    if (upgradeBtn && upgradeBtn->button) upgradeBtn->button->onClick.add([this] { buyUpgrade(); });
    if (closeBtn) closeBtn->onClick.add([this] { close(); });
    for (auto& open : openButtons)
      if (open)
        open->onClick.add([this] {
          TapSound::play();
          show();
        });
    rectTransform = gameObject().getComponent<engine::RectTransform>();
    if (rectTransform) {
      startPos = rectTransform->anchoredPosition;
      // Only y differs from the open position: a panel 800 units high hides at y = -850, its
      // height plus a margin of 50.
      hiddenPos = {startPos.x, -(referenceHeight(runtime(), gameObject()) + 50)};
    }
  }
  // A new attempt ends a tutorial the player left without buying: for good once the player opened
  // the panel and saw the pulsing buy button, otherwise it comes back at the next level end.
  endRunningTutorial(openedInTutorial_);
  openedInTutorial_ = false;
  gameObject().setActive(false);
  setActive(overlay, false);
  isSetup = true;
}

void UpgradesPanel::init(UpgradeTypes upgradeType) {
  manager = runtime().findFirst<LevelManager>();
  // All tabs are deselected first and the line's own tab is selected further down; in the other
  // order this loop would clear the selection again.
  for (UpgradesTab* tab : gameObject().getComponentsInChildren<UpgradesTab>(true)) tab->init(false);
  itemType = upgradeType;

  const int* field = levelField(upgradeType);
  const int level = field ? *field : 0;
  std::string value;
  // A value outside the four lines has no save field: it is drawn with the price of level 0 and
  // empty texts, and buyUpgrade refuses it.
  itemCost = field ? priceOf(upgradeType) : GAMERULES::getUpgradeCost(0);
  engine::Ref<UpgradesTab> ownTab = tabUpgFireRate;
  switch (upgradeType) {
    case UpgradeTypes::UPGRADES_FIRE_RATE:
    case UpgradeTypes::UPGRADES_ATK_DAMAGE:
    case UpgradeTypes::UPGRADES_COINS:
      // Rounded before the cast because the product can fall just below a whole number: an effect
      // of 1.15 must read 115%, where cutting off the decimals could show 114%.
      value = std::to_string(static_cast<long long>(std::nearbyint(GAMERULES::getUpgradeEffect(level) * 100))) + "%";
      ownTab = upgradeType == UpgradeTypes::UPGRADES_FIRE_RATE    ? tabUpgFireRate
               : upgradeType == UpgradeTypes::UPGRADES_ATK_DAMAGE ? tabUpgAtkDamage
                                                                  : tabUpgCoins;
      break;
    case UpgradeTypes::UPGRADES_TURRET:
      value = "Level: " + std::to_string(level);
      ownTab = tabUpgTurret;
      break;
  }
  write(upgradeValueText, value);
  write(upgradeValueTextShadow, value);
  write(upgradeHeaderText, headerText(upgradeType));
  write(upgradeHeaderTextShadow, headerText(upgradeType));

  const int coins = GameManager::playerData->profileData.numCoins;
  // Coins equal to the price are enough, matching the test in buyUpgrade: 500 coins buy a level
  // costing 500 and leave 0.
  if (upgradeBtn) upgradeBtn->init(itemCost, coins >= itemCost);
  if (ownTab) ownTab->init(true);
  setActive(defaultUpgradesPanel, true);
  setActive(extraItemsPanel, false);
  write(coinText, std::to_string(coins));
  // update compares the save's balance with this value; if it were not refreshed here, update
  // would redraw the line every frame after a change.
  drawnCoins_ = coins;
  // The HUD's coin labels show the same balance as the shop.
  for (CoinText* label : runtime().findAll<CoinText>(true)) label->refresh();
}

void UpgradesPanel::showUpgradeAtkSpeed() { init(UpgradeTypes::UPGRADES_FIRE_RATE); }
void UpgradesPanel::showUpgradeAtkDamage() { init(UpgradeTypes::UPGRADES_ATK_DAMAGE); }
void UpgradesPanel::showUpgradeTurret() { init(UpgradeTypes::UPGRADES_TURRET); }
void UpgradesPanel::showUpgradeCoins() { init(UpgradeTypes::UPGRADES_COINS); }

void UpgradesPanel::buyUpgrade() {
  TapSound::play();
  endRunningTutorial(true);
  ProfileData& profile = GameManager::playerData->profileData;
  // Checks the current balance rather than the button's look, which may date from before the last
  // redraw.
  if (profile.numCoins < itemCost) return;
  int* field = levelField(itemType);
  if (!field) return;
  *field = addSaturating(*field, 1);
  if (itemType == UpgradeTypes::UPGRADES_COINS) log::a(*field);
  profile.numCoins -= itemCost;
  GameManager::Save();
  // Fetches the price of the level after the one just bought; without it the next tap would be
  // charged the old price.
  init(itemType);
}

// The panel keeps no reference to its HUD, so it looks for the UI_game whose upgradesPanel is this
// component. The result may be nullptr, which callers check.
UI_game* UpgradesPanel::hud() const {
  for (UI_game* candidate : runtime().findAll<UI_game>(true))
    if (candidate->upgradesPanel.get() == this) return candidate;
  return nullptr;
}

void UpgradesPanel::endRunningTutorial(bool seen) {
  if (UI_game* game = hud(); game && game->tutorialUpgradeActive) game->endUpgradeTutorial(seen);
}

engine::GameObject* UpgradesPanel::buyButtonObject() { return upgradeBtn ? &upgradeBtn->gameObject() : nullptr; }

bool UpgradesPanel::startTutorialIfDue() {
  UI_game* game = hud();
  if (!game || game->tutorialUpgradeActive || !GameManager::playerData) return false;
  if (GameManager::playerData->TutorialsData.upgradeTutorialCompleted) return false;
  // Comes after the playerData test above because cheapestPrice reads the save through levelField.
  if (GameManager::playerData->profileData.numCoins < cheapestPrice()) return false;
  // Forgets any earlier opening, so only one made during the new tutorial counts as seen when
  // setup next runs.
  openedInTutorial_ = false;
  game->startTutorialUpgrade();
  return true;
}

void UpgradesPanel::show() {
  if (UI_game* game = hud(); game && game->tutorialUpgradeActive) openedInTutorial_ = true;
  isHiding = false;
  init(UpgradeTypes::UPGRADES_FIRE_RATE);
  // Every opening starts from the hidden position, even if the panel was still sliding out. This
  // relies on setup having run, as it supplies both the rectangle and the position.
  if (rectTransform) rectTransform->anchoredPosition = hiddenPos;
  isShowing = true;
  animationTimer = 0;
  gameObject().setActive(true);
}

void UpgradesPanel::close() {
  TapSound::play();
  endRunningTutorial(true);
  hide();
}

// Leaves the object active, since update still has to move it; update deactivates it when the
// slide time is over. A running tutorial is not touched, unlike in close.
void UpgradesPanel::hide() {
  animationTimer = 0;
  isShowing = false;
  isHiding = true;
}

void UpgradesPanel::update() {
  // A balance changed while the panel is up (a level won under it) redraws the line: the coins
  // shown and whether the buy button takes a tap always follow the save.
  if (GameManager::playerData && GameManager::playerData->profileData.numCoins != drawnCoins_) init(itemType);
  if (!isShowing && !isHiding) return;
  const float dt = runtime().time().deltaTime;
  const engine::Vec2 target = isShowing ? startPos : hiddenPos;
  const float speed = isShowing ? kShowSpeed : kHideSpeed;
  // The step scales with frame time: 0.02 s moves the panel up to 20 units in or 40 units out.
  if (rectTransform) rectTransform->anchoredPosition = engine::moveTowards(rectTransform->anchoredPosition, target, speed * dt);
  animationTimer += dt;
  // Time, not distance, ends a slide. A travel of 850 units takes 0.85 s in and about 0.43 s out,
  // both within kSlideTime; a travel above 1000 units would stop short of the open position.
  if (animationTimer > kSlideTime) {
    if (isHiding) gameObject().setActive(false);
    isShowing = false;
    isHiding = false;
  }
}
