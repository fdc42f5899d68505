/*
 * Adds the interface component classes to ClassRegistry in one call.
 */
#include "engine/ui/UiClasses.h"

#include "engine/core/ClassRegistry.h"
#include "engine/ui/ScreenShapeLayout.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {

// Each class is named by its own Add line, so a new component needs a line here, and its header
// above, to be registered by this call. Selectable, the base of Slider, has no line of its own;
// the derived control is what gets registered.
void RegisterUiClasses() {
    ClassRegistry::Add<RectTransform>();
    ClassRegistry::Add<Canvas>();
    ClassRegistry::Add<CanvasScaler>();
    ClassRegistry::Add<UiImage>();
    ClassRegistry::Add<Text>();
    ClassRegistry::Add<Button>();
    ClassRegistry::Add<Slider>();
    ClassRegistry::Add<ScrollRect>();
    ClassRegistry::Add<RectMask2D>();
    ClassRegistry::Add<InputField>();
    ClassRegistry::Add<VerticalLayoutGroup>();
    ClassRegistry::Add<ContentSizeFitter>();
    ClassRegistry::Add<ScreenShapeLayout>();
    ClassRegistry::Add<LayoutElement>();
    ClassRegistry::Add<EventSystem>();
}

}  // namespace engine
