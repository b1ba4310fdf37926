#include "engine/content/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "ui/screens/Checkbox.h"
#include "ui/screens/HighscoresUserItem.h"
#include "ui/screens/LoadingScreen.h"
#include "ui/screens/SplashScreen.h"

using engine::field;

// Component types of the navigation and player screens that content files may name.
void registerScreensComponents(engine::ComponentRegistry& registry) {
  registry.add<LoadingScreen>("LoadingScreen", {
      field("loadingText", &LoadingScreen::loadingText),
      field("bgImage", &LoadingScreen::bgImage),
      field("closeBtn", &LoadingScreen::closeBtn),
      field("screenImages", &LoadingScreen::screenImages),
      field("hintTextArea", &LoadingScreen::hintTextArea),
  });
  registry.add<SplashScreen>("SplashScreen", {field("loadingScreen", &SplashScreen::loadingScreen)});
  registry.add<Checkbox>("Checkbox", {field("checkmark", &Checkbox::checkmark), field("isChecked", &Checkbox::isChecked)});
  registry.add<HighscoresUserItem>("HighscoresUserItem", {
      field("nameText", &HighscoresUserItem::nameText),
      field("resultText", &HighscoresUserItem::resultText),
      field("nameTextShadow", &HighscoresUserItem::nameTextShadow),
      field("resultTextShadow", &HighscoresUserItem::resultTextShadow),
  });
}
