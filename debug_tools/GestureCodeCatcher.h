#pragma once
// Watches every press of the screen and toggles the debug tool bar when the last ten recognised
// gestures are the secret sequence: in a development build on any device, otherwise only on a
// tester's device (TrustedDevicesData). Works while the tool bar is off, so it sits outside its
// canvas.
#include <cstdint>
#include <optional>
#include <vector>

#include "debug_tools/SwypeType.h"
#include "engine/core/ClassBuilder.h"
#include "engine/core/Component.h"
#include "engine/math/Vector2.h"

namespace debug_tools {

class CheatService;

class GestureCodeCatcher : public engine::Component {
    ENGINE_CLASS(GestureCodeCatcher, engine::Component)
public:
    // Length of the secret sequence and of the window of recent gestures.
    static constexpr std::size_t CODE_LENGTH = 10;

    GestureCodeCatcher();

    void Start() override;
    void Update() override;

    // The gesture from `from` to `to` (screen pixels, y up) for a threshold of `minDistance`
    // pixels; nothing for a long diagonal move.
    static std::optional<SwypeType> Classify(engine::Vector2 from, engine::Vector2 to, std::int32_t minDistance);

    const std::vector<SwypeType>& Swypes() const { return _swypes; }
    std::int32_t MinSwypeDistance() const { return _minSwypeDistance; }

private:
    static void Reflect(engine::ClassBuilder<GestureCodeCatcher>& b);
    void OnRelease(engine::Vector2 position);

    std::vector<SwypeType> _gestureCodeSwypes;  // from the build settings
    std::vector<SwypeType> _swypes;             // the most recent gestures, at most CODE_LENGTH
    bool _lastPressedState = false;
    engine::Vector2 _lastMousePosition;  // screen pixels where the current press began
    std::int32_t _minSwypeDistance = 0;  // pixels
    CheatService* _cheatService = nullptr;  // injected
};

}  // namespace debug_tools
