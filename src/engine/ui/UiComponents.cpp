/*
 * Tells a ComponentRegistry which canvas components content can name and which of their fields it
 * can fill. Each entry pairs a content name with a pointer to the C++ member, and the two may
 * differ: imageType fills UiImage::type. Renaming a member is therefore harmless to content, while
 * changing a string breaks the content that uses it. Button and Toggle both start from the list
 * built by selectableFields.
 */
#include "engine/content/ComponentRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/Vec2ContentValue.h"

namespace engine {
namespace {
// The fields every control shares, read into the control type T.
template <class T>
std::vector<ContentField> selectableFields() {
  // A pointer to an inherited member has the type of the base class, here bool Selectable::*. The
  // casts turn it into a member of T, so these entries can share one list with T's own fields.
  return {field("interactable", static_cast<bool T::*>(&Selectable::interactable)),
          field("targetGraphic", static_cast<Ref<UiImage> T::*>(&Selectable::targetGraphic)),
          field("normalColor", static_cast<Color T::*>(&Selectable::normalColor)),
          field("pressedColor", static_cast<Color T::*>(&Selectable::pressedColor)),
          field("disabledColor", static_cast<Color T::*>(&Selectable::disabledColor))};
}
}  // namespace

// Component types of this subsystem that content files may name.
void registerUiComponents(ComponentRegistry& registry) {
  registry.add<Canvas>("Canvas", {field("referenceResolution", &Canvas::referenceResolution), field("scaleMode", &Canvas::scaleMode),
                                  field("sortingOrder", &Canvas::sortingOrder)});
  registry.add<RectTransform>("RectTransform",
                              {field("anchorMin", &RectTransform::anchorMin), field("anchorMax", &RectTransform::anchorMax),
                               field("pivot", &RectTransform::pivot), field("anchoredPosition", &RectTransform::anchoredPosition),
                               field("sizeDelta", &RectTransform::sizeDelta)});
  // PointerRouter skips the images of objects for which blocksRaycasts is off, while interactable
  // is what Selectable::isInteractable asks of the groups above a control.
  registry.add<CanvasGroup>("CanvasGroup", {field("alpha", &CanvasGroup::alpha), field("blocksRaycasts", &CanvasGroup::blocksRaycasts),
                                            field("interactable", &CanvasGroup::interactable)});
  // Content names the picture component "Image"; in code it is UiImage.
  registry.add<UiImage>("Image", {field("color", &UiImage::color), field("sprite", &UiImage::sprite),
                                  field("imageType", &UiImage::type), field("sliceBorder", &UiImage::sliceBorder),
                                  field("sliceScale", &UiImage::sliceScale), field("fillMethod", &UiImage::fillMethod),
                                  field("fillOrigin", &UiImage::fillOrigin), field("fillClockwise", &UiImage::fillClockwise),
                                  field("fillAmount", &UiImage::fillAmount), field("fit", &UiImage::fit),
                                  field("cropAnchor", &UiImage::cropAnchor),
                                  field("raycastTarget", &UiImage::raycastTarget)});
  registry.add<Button>("Button", selectableFields<Button>());
  // The list has to be complete before it is handed to add below, so a new Toggle field belongs
  // among these push_back calls.
  auto toggleFields = selectableFields<Toggle>();
  // Bound to the member and not to setIsOn, so a value from content runs no onValueChanged;
  // Toggle::awake and start bring the graphic in line afterwards.
  toggleFields.push_back(field("isOn", &Toggle::isOn));
  toggleFields.push_back(field("graphic", &Toggle::graphic));
  // If two toggles of one group are both on in content, the one that joins second turns itself off
  // without notifying.
  toggleFields.push_back(field("group", &Toggle::group));
  registry.add<Toggle>("Toggle", toggleFields);
  // The member list is no field: toggles register themselves through their own group field when
  // enabled.
  registry.add<ToggleGroup>("ToggleGroup", {field("allowSwitchOff", &ToggleGroup::allowSwitchOff)});
  // Filling text directly bypasses Text::setText, so a "Shadow" twin does not receive it and needs
  // the same text in its own content.
  registry.add<Text>("Text", {field("text", &Text::text), field("color", &Text::color), field("fontSize", &Text::fontSize),
                              field("alignment", &Text::alignment)});
  // dragThreshold is in screen pixels but wheelStep in reference units: at a canvas scale of 2, a
  // threshold of 12 is a movement of 6 units.
  registry.add<ScrollRect>("ScrollRect", {field("content", &ScrollRect::content), field("decelerationRate", &ScrollRect::decelerationRate),
                                          field("wheelStep", &ScrollRect::wheelStep), field("dragThreshold", &ScrollRect::dragThreshold)});
  registry.add<InputField>("InputField", {field("textComponent", &InputField::textComponent), field("placeholder", &InputField::placeholder),
                                          field("characterLimit", &InputField::characterLimit),
                                          field("interactable", &InputField::interactable)});
}

}  // namespace engine
