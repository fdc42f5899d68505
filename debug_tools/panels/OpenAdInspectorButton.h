#pragma once
// A button that opens the Mobile Ads SDK's ad inspector (loaded ads, last errors, consent).
#include "engine/core/ClassBuilder.h"
#include "engine/core/Component.h"

namespace debug_tools {

class OpenAdInspectorButton : public engine::Component {
    ENGINE_CLASS(OpenAdInspectorButton, engine::Component)
public:
    // Listens to the object's button, when it has one.
    void Start() override;
    // Opens the inspector; an error it reports (the SDK not started yet) is ignored.
    void OnClick();

private:
    static void Reflect(engine::ClassBuilder<OpenAdInspectorButton>& b);
};

}  // namespace debug_tools
