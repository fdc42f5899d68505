#pragma once
// Fits the canvas's "SafeArea" child into the part of the screen clear of notches and bars, and
// tells listeners when the screen turns or changes size.
#include <vector>

#include "engine/core/ClassBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/platform/PlatformTypes.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "shell/runtime/Event.h"

namespace game {

class SafeArea : public engine::Component {
    ENGINE_CLASS(SafeArea, engine::Component)
public:
    // Every SafeArea awake, in the order they woke; the first one watches the screen.
    static inline std::vector<engine::Handle<SafeArea>> helpers;
    static inline shell::Event<> OnResolutionOrOrientationChanged;
    static inline bool screenChangeVarsInitialized = false;
    static inline engine::ScreenOrientation lastOrientation = engine::ScreenOrientation::Portrait;
    static inline engine::Vector2 lastResolution;  // pixels
    static inline engine::Rect lastSafeArea;       // pixels, origin bottom-left

    engine::Handle<engine::Canvas> canvas;
    engine::Handle<engine::RectTransform> rectTransform;
    engine::Handle<engine::RectTransform> safeAreaTransform;  // the direct child named "SafeArea"

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    static void Reflect(engine::ClassBuilder<SafeArea>& b);
    void ApplySafeArea();
    static engine::Vector2 Resolution();
};

}  // namespace game
