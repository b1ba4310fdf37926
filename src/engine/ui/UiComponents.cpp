#include "engine/content/ComponentRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/Vec2ContentValue.h"

namespace engine {

// Component types of this subsystem that content files may name.
void registerUiComponents(ComponentRegistry& registry) {
  registry.add<Canvas>("Canvas", {field("referenceResolution", &Canvas::referenceResolution), field("scaleMode", &Canvas::scaleMode),
                                  field("sortingOrder", &Canvas::sortingOrder)});
  registry.add<RectTransform>("RectTransform",
                              {field("anchorMin", &RectTransform::anchorMin), field("anchorMax", &RectTransform::anchorMax),
                               field("pivot", &RectTransform::pivot), field("anchoredPosition", &RectTransform::anchoredPosition),
                               field("sizeDelta", &RectTransform::sizeDelta)});
  registry.add<CanvasGroup>("CanvasGroup", {field("alpha", &CanvasGroup::alpha), field("blocksRaycasts", &CanvasGroup::blocksRaycasts),
                                            field("interactable", &CanvasGroup::interactable)});
  // Content names the picture component "Image"; in code it is UiImage.
  registry.add<UiImage>("Image", {field("color", &UiImage::color), field("sprite", &UiImage::sprite),
                                  field("fillAmount", &UiImage::fillAmount), field("raycastTarget", &UiImage::raycastTarget)});
  registry.add<Text>("Text", {field("text", &Text::text), field("color", &Text::color), field("fontSize", &Text::fontSize),
                              field("alignment", &Text::alignment)});
  registry.add<ScrollRect>("ScrollRect", {field("content", &ScrollRect::content), field("decelerationRate", &ScrollRect::decelerationRate),
                                          field("wheelStep", &ScrollRect::wheelStep), field("dragThreshold", &ScrollRect::dragThreshold)});
  registry.add<InputField>("InputField", {field("textComponent", &InputField::textComponent), field("placeholder", &InputField::placeholder),
                                          field("characterLimit", &InputField::characterLimit),
                                          field("interactable", &InputField::interactable)});
}

}  // namespace engine
