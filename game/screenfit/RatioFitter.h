#pragma once
// Keeps an interface element at a fixed width : height inside its parent, centred: the largest
// such rectangle that fits (or, with `envelope`, the smallest that covers the parent). A picture
// and what is laid out over it then keep their places relative to each other on any screen. A
// landscape screen may ask for a shape of its own, for a picture drawn for it.
#include "engine/core/ClassBuilder.h"
#include "engine/core/Component.h"

namespace game {

class RatioFitter : public engine::Component {
    ENGINE_CLASS(RatioFitter, engine::Component)
public:
    float aspectRatio = 9.f / 16.f;  // width / height
    float landscapeAspectRatio = 0;  // used instead on a screen wider than high; 0: aspectRatio there too
    bool envelope = false;           // cover the parent instead of fitting inside it

    void Awake() override;
    void LateUpdate() override;
    // Sets the element's anchors for the parent's current size.
    void Apply();

private:
    static void Reflect(engine::ClassBuilder<RatioFitter>& b);
    bool _reportedBadRatio = false;
};

}  // namespace game
