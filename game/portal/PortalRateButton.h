#pragma once
// On the rate button of a web-portal build: the button shows only while the page says the portal
// can take a rating, and follows every later answer of the page. Elsewhere it does nothing, and
// the button keeps its store link.
#include "engine/core/ClassBuilder.h"
#include "engine/core/Component.h"
#include "shell/external/PortalPageListener.h"

namespace game {

class PortalRateButton final : public engine::Component {
    ENGINE_CLASS(PortalRateButton, engine::Component)
public:
    shell::PortalPageListener* _portalPage = nullptr;  // injected

    void Start() override;

private:
    static void Reflect(engine::ClassBuilder<PortalRateButton>& b);
    bool _asked = false;
};

}  // namespace game
