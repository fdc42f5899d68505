/*
 * Connects the button on the same object to the Mobile Ads SDK's ad inspector, through a listener
 * added in Start.
 */
#include "debug_tools/panels/OpenAdInspectorButton.h"

#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "sdk/gma/MobileAds.h"

namespace debug_tools {

void OpenAdInspectorButton::Reflect(engine::ClassBuilder<OpenAdInspectorButton>& b) {
    b.Operation("OnClick", &OpenAdInspectorButton::OnClick);
}

void OpenAdInspectorButton::Start() {
    if (auto* button = GetComponent<engine::Button>()) {
        // The listener holds a handle instead of a bare this; when Get gives null, the
        // dynamic_cast gives null too and the click does nothing.
        engine::Handle<Component> self(this);
        button->onClick.AddListener([self] {
            if (auto* me = dynamic_cast<OpenAdInspectorButton*>(self.Get())) me->OnClick();
        });
    }
}

void OpenAdInspectorButton::OnClick() {
    // The completion may come on the SDK's thread; it touches nothing.
    sdk::gma::MobileAds::OpenAdInspector([](const std::optional<sdk::gma::AdInspectorError>&) {});
}

}  // namespace debug_tools
