#pragma once
// Shared set-up for the 2D scene tests: a current world with the 2D classes registered, solid
// sprites, and class-wide state put back afterwards.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/World.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/scene2d/Camera.h"
#include "engine/scene2d/Scene2dClasses.h"
#include "engine/scene2d/SortingLayers.h"
#include "support/FreshProcess.h"

namespace scene2d_test {

class Scene2dTest : public test::FreshProcess {
protected:
    void SetUp() override { engine::RegisterScene2dClasses(); }
    void TearDown() override {
        engine::Camera::SetMain(nullptr);
    }

    engine::SceneObject* Object(const char* name, engine::Vector3 position = {}, float rotation = 0,
                                engine::Vector3 scale = engine::Vector3::One(),
                                engine::SceneObject* parent = nullptr) {
        engine::SceneObject* o = world.CreateObject(name, parent);
        o->GetTransform().SetLocalPosition(position);
        o->GetTransform().SetLocalRotation(rotation);
        o->GetTransform().SetLocalScale(scale);
        return o;
    }

    engine::World world;
};

// A sprite of one colour, `w` × `h` pixels.
inline std::shared_ptr<engine::Sprite> SolidSprite(int w, int h, engine::Color32 colour,
                                                   engine::Vector2 pivot = {0.5f, 0.5f},
                                                   float pixelsPerUnit = 100) {
    engine::SpriteDef def;
    def.pivot = pivot;
    def.pixelsPerUnit = pixelsPerUnit;
    return engine::Sprite::FromImage(std::make_shared<engine::Image>(w, h, colour), def);
}

}  // namespace scene2d_test
