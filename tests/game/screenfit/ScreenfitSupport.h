/*
 * Builds simulated screens for the screen-fit tests, makes one current for the whole process, and
 * reaches component fields through their class's reflection data, so a test can change either
 * before it wakes or steps a world.
 */
#pragma once
// Device profiles made to measure, and access to designer fields that the classes keep private.
#include <gtest/gtest.h>

#include <string_view>

#include "engine/core/ClassInfo.h"
#include "engine/core/Component.h"
#include "engine/platform/Platform.h"

namespace screenfit_test {

inline engine::DeviceProfile Screen(int width, int height, int top = 0, int bottom = 0, int left = 0,
                                    int right = 0) {
    engine::DeviceProfile p;
    p.name = "test-screen";
    p.screenWidth = width;
    p.screenHeight = height;
    p.insetTop = top;
    p.insetBottom = bottom;
    p.insetLeft = left;
    p.insetRight = right;
    // A square screen counts as portrait, since the width must exceed the height for landscape.
    p.orientation =
        width > height ? engine::ScreenOrientation::Landscape : engine::ScreenOrientation::Portrait;
    return p;
}

inline void UseScreen(const engine::DeviceProfile& p) {
    ASSERT_TRUE(engine::Platform::SetDeviceProfile(p));
}

// Writes a reflected field by name, as the scene loader would.
template <class V>
void SetField(engine::Component& c, std::string_view name, const V& value) {
    // The cast below is unchecked, so V must be the field's exact type: passing 1 for a float
    // field would store the bits of an int.
    for (const engine::FieldInfo* f : c.GetClass().AllFields()) {
        if (f->name == name) {
            *static_cast<V*>(f->address(&c)) = value;
            return;
        }
    }
    FAIL() << "no field " << name;
}

template <class V>
V GetField(engine::Component& c, std::string_view name) {
    for (const engine::FieldInfo* f : c.GetClass().AllFields())
        if (f->name == name) return *static_cast<V*>(f->address(&c));
    ADD_FAILURE() << "no field " << name;
    return V{};
}

}  // namespace screenfit_test
