#pragma once
// The background blur toggle: swaps the background for its blurred picture and freezes the
// scene's animations and particles while the blur is on.
#include "engine/core/ClassBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace game {

class BtnBlur : public engine::Component {
    ENGINE_CLASS(BtnBlur, engine::Component)
public:
    // The last one to wake; null once it is gone.
    static inline engine::Handle<BtnBlur> Instance;

    bool blur = false;  // run-time: the blurred look is on

    void Awake() override;

    void Bluring();
    void BlurElements();
    void UnblurElements();

private:
    static void Reflect(engine::ClassBuilder<BtnBlur>& b);
    // Shows backs[0] (sharp) or backs[1] (blurred) and sets the background's sorting order.
    static void ShowBackground(bool blurred);
};

}  // namespace game
