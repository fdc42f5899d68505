#pragma once
// Keeps the Text on its object showing a term in the current language, from when it is enabled,
// and again whenever the language changes while it is enabled. Main thread only.
#include <string>

#include "engine/core/ClassBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {

class LocalizedText final : public Component {
    ENGINE_CLASS(LocalizedText, Component)
public:
    std::string term;  // the localisation term; empty leaves the text as the designer wrote it

    void OnEnable() override;
    void OnDisable() override;
    // Writes the term's text into the object's Text; nothing without a Text or a term.
    void Refresh();

private:
    static void Reflect(ClassBuilder<LocalizedText>& b);

    ListenerId _languageListener = 0;
};

}  // namespace engine
