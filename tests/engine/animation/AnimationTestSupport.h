#pragma once
// A component with one field of every animatable kind, and helpers to build clips in tests.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/core/ClassBuilder.h"
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace test {

class Tinted : public engine::Component {
    ENGINE_CLASS(Tinted, engine::Component)
public:
    float alpha = 1;
    double zoom = 8;
    bool shown = true;
    int count = 0;  // not animatable
    engine::Vector2 size{1, 1};
    engine::Vector3 offset;
    engine::Color tint = engine::Color::White();

private:
    static void Reflect(engine::ClassBuilder<Tinted>& b) {
        b.Field("alpha", &Tinted::alpha)
            .Field("zoom", &Tinted::zoom)
            .Field("shown", &Tinted::shown)
            .Field("count", &Tinted::count)
            .Field("size", &Tinted::size)
            .Field("offset", &Tinted::offset)
            .Field("tint", &Tinted::tint);
    }
};

// Found by its parent's class name too.
class TintedBadge : public Tinted {
    ENGINE_CLASS(TintedBadge, Tinted)
private:
    static void Reflect(engine::ClassBuilder<TintedBadge>&) {}
};

// A clip from JSON that must load without problems.
inline std::shared_ptr<engine::AnimationClip> Clip(const nlohmann::json& j) {
    std::vector<std::string> errors;
    auto clip = engine::AnimationClip::FromJson(j, "test", errors);
    for (const auto& e : errors) ADD_FAILURE() << e;
    return clip;
}

}  // namespace test
