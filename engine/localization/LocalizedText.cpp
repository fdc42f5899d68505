/*
 * Subscribes to language changes while enabled and rewrites the Text beside it at each one.
 */
#include "engine/localization/LocalizedText.h"

#include "engine/core/SceneObject.h"
#include "engine/localization/Localization.h"
#include "engine/ui/Text.h"

namespace engine {

void LocalizedText::Reflect(ClassBuilder<LocalizedText>& b) { b.Field("term", &LocalizedText::term, CanBeEmpty); }

void LocalizedText::OnEnable() {
    if (_languageListener == 0) {
        // The listener captures this, so OnDisable has to run before the component is destroyed.
        _languageListener = Localization::OnLanguageChanged().AddListener([this](const std::string&) { Refresh(); });
    }
    Refresh();
}

void LocalizedText::OnDisable() {
    Localization::OnLanguageChanged().RemoveListener(_languageListener);
    // Back to 0, the mark for no listener, so the next OnEnable subscribes again.
    _languageListener = 0;
}

void LocalizedText::Refresh() {
    if (term.empty()) return;
    if (Text* text = GetSceneObject()->GetComponent<Text>()) text->SetText(Localization::GetTermTranslation(term));
}

}  // namespace engine
