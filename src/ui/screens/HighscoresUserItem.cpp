/*
 * Draws one leaderboard entry as two labels with shadows. init writes the main labels first and
 * then copies their text to the shadows, so the pairs match.
 */
#include "ui/screens/HighscoresUserItem.h"

#include <cmath>
#include <cstdio>

#include "core/GAMERULES.h"
#include "core/StringUtil.h"
#include "engine/ui/Text.h"

namespace {
void write(const engine::Ref<engine::Text>& label, const std::string& text) {
  if (label) label->setText(text);
}
std::string textOf(const engine::Ref<engine::Text>& label) { return label ? label->text : std::string(); }
}  // namespace

void HighscoresUserItem::awake() {
  for (const auto* label : {&nameText, &resultText, &nameTextShadow, &resultTextShadow}) write(*label, "");
}

void HighscoresUserItem::init(const HighscoresUser& entry) {
  userItem = entry;
  const engine::Color colour = entry.isPlayer() ? GAMERULES::COLOR_HIGHSCORES_PLAYER : GAMERULES::COLOR_HIGHSCORES_DEFAULT;
  if (nameText) nameText->color = colour;
  if (resultText) resultText->color = colour;
  write(resultText, formatResult(entry.playerResult));
  // Position 3 with the name "player" reads "3.PLAYER"; a missing name leaves just "3.".
  write(nameText, std::to_string(entry.playerPosition) + "." + StringUtil::toUpper(entry.playerName.value_or("")));
  write(nameTextShadow, textOf(nameText));
  write(resultTextShadow, textOf(resultText));
}

void HighscoresUserItem::reset() {
  // Leaves the main labels alone, so the caller has to empty them first for a blank row.
  write(nameTextShadow, "");
  write(resultTextShadow, textOf(resultText));
}

// Up to 7 significant digits with no trailing zeros, and the exponent form ("1E+07") for very large
// or small values, as the general format writes a float.
std::string HighscoresUserItem::formatResult(float result) {
  // Handled apart because the format below would print "NAN" and "INF".
  if (std::isnan(result)) return "NaN";
  if (std::isinf(result)) return result > 0 ? "Infinity" : "-Infinity";
  char buffer[32];
  // Seven digits hide float noise: 0.1f prints as "0.1". The longest results, such as
  // "-1.234567E-38", fit the buffer easily.
  std::snprintf(buffer, sizeof buffer, "%.7G", static_cast<double>(result));
  return buffer;
}
