#pragma once
// Sets the label on its scene object to the word "Install" in the device language, from its own
// table, whenever it is enabled or OnLocalizedCallback is called; "not translated" when no text
// fits.
#include <vector>

#include "ads/house/CrossPromoLocalizator.h"
#include "engine/core/ClassBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

namespace ads {

class IndependentTranslationForInstall : public engine::Component {
    ENGINE_CLASS(IndependentTranslationForInstall, engine::Component)
public:
    static constexpr const char* NOT_TRANSLATED = "not translated";

    engine::Handle<engine::Text> text;  // the label; the one on this object when left unset
    // One dictionary: the "Install" table.
    std::vector<CrossPromoLocalizator::Dictionary> dicts{InstallTable()};

    // The "Install" word per language code.
    static const CrossPromoLocalizator::Dictionary& InstallTable();

    void Awake() override;
    void OnEnable() override;
    void OnLocalizedCallback();

private:
    static void Reflect(engine::ClassBuilder<IndependentTranslationForInstall>& b);

    CrossPromoLocalizator _localizator;
};

}  // namespace ads
