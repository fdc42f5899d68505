#pragma once
// A world with a fixed screen, in a fresh process, and helpers that build interface trees for the toolkit's tests.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiClasses.h"
#include "engine/ui/UiImage.h"
#include "support/FreshProcess.h"

namespace ui_test {

class UiFixture : public test::FreshProcess {
protected:
    void SetUp() override {
        engine::RegisterUiClasses();
        engine::Canvas::SetScreenSizeOverride(engine::Vector2(1000, 800));
    }
    void TearDown() override { engine::Canvas::SetScreenSizeOverride(std::nullopt); }

    engine::Canvas* MakeCanvas(const std::string& name, int sortingOrder = 0, float scale = 1) {
        engine::SceneObject* o = world.CreateObject(name);
        auto* c = o->AddComponent<engine::Canvas>();
        c->sortingOrder = sortingOrder;
        c->scaleFactor = scale;
        return c;
    }

    // An element with point anchors at the parent's bottom-left corner, pivot bottom-left, so
    // that `rect` reads as (x, y, width, height) in the parent's units.
    engine::RectTransform* MakeRect(const std::string& name, engine::SceneObject* parent, engine::Rect rect) {
        engine::SceneObject* o = world.CreateObject(name, parent);
        auto* rt = o->AddComponent<engine::RectTransform>();
        rt->SetAnchorMin({0, 0});
        rt->SetAnchorMax({0, 0});
        rt->SetPivot({0, 0});
        rt->SetAnchoredPosition({rect.x, rect.y});
        rt->SetSizeDelta({rect.width, rect.height});
        return rt;
    }

    engine::UiImage* MakeImage(const std::string& name, engine::SceneObject* parent, engine::Rect rect) {
        engine::RectTransform* rt = MakeRect(name, parent, rect);
        return rt->GetSceneObject()->AddComponent<engine::UiImage>();
    }

    engine::EventSystem* MakeEventSystem(int threshold = 10) {
        auto* es = world.CreateObject("EventSystem")->AddComponent<engine::EventSystem>();
        es->pixelDragThreshold = threshold;
        es->SetReadsInput(false);
        return es;
    }

    static engine::PointerSample Down(engine::Vector2 p) { return {0, p, true, false, false}; }
    static engine::PointerSample Move(engine::Vector2 p) { return {0, p, false, false, false}; }
    static engine::PointerSample Up(engine::Vector2 p) { return {0, p, false, true, false}; }

    engine::World world;
};

}  // namespace ui_test
