/*
 * Fits the child object named "SafeArea" to the part of the screen the platform reports as usable,
 * and raises an event when the screen's size or orientation changes. Awake enters each component
 * in a static list, and OnDestroy takes it out. The first entry alone polls the screen in Update,
 * on behalf of the whole list, against last-seen values that are static too.
 */
#include "game/screenfit/SafeArea.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/LogText.h"
#include "engine/core/ProcessContext.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/platform/Platform.h"

namespace game {

namespace {

// A fresh process has no SafeArea awake, no listener and has not yet seen the screen.
const bool SAFE_AREA_REGISTERED = engine::ProcessContext::RegisterLayerState("game::SafeArea", [] {
    SafeArea::helpers.clear();
    SafeArea::OnResolutionOrOrientationChanged.Clear();
    // With the flag down, the next Awake reads the real screen, so the values set below are
    // overwritten before Update compares against them.
    SafeArea::screenChangeVarsInitialized = false;
    SafeArea::lastOrientation = engine::ScreenOrientation::Portrait;
    SafeArea::lastResolution = {};
    SafeArea::lastSafeArea = {};
});

std::string RectText(const engine::Rect& r) {
    // Longer text is cut to the buffer, never written past it.
    char text[128];
    std::snprintf(text, sizeof text, "(x:%.2f, y:%.2f, width:%.2f, height:%.2f)", r.x, r.y, r.width,
                  r.height);
    return text;
}

}  // namespace

void SafeArea::Reflect(engine::ClassBuilder<SafeArea>& b) {
    // Awake finds these links anew each time, so they are neither saved nor shown to the designer.
    constexpr auto runTime = engine::NonSerialized | engine::HideInInspector;
    b.Requires<engine::Canvas>()
        .Field("canvas", &SafeArea::canvas, runTime)
        .Field("rectTransform", &SafeArea::rectTransform, runTime)
        .Field("safeAreaTransform", &SafeArea::safeAreaTransform, runTime);
}

engine::Vector2 SafeArea::Resolution() {
    return {static_cast<float>(engine::Platform::ScreenWidth()),
            static_cast<float>(engine::Platform::ScreenHeight())};
}

void SafeArea::Awake() {
    // Entries of components destroyed with a world that went away are dropped on the way.
    std::erase_if(helpers, [](const engine::Handle<SafeArea>& h) { return !h; });
    // The search keeps a component from being listed twice.
    if (std::find(helpers.begin(), helpers.end(), engine::Handle<SafeArea>(this)) == helpers.end())
        helpers.emplace_back(this);
    canvas = GetComponent<engine::Canvas>();
    if (!canvas)
        engine::Log::Error("SafeArea on " + engine::LogText::Quote(GetSceneObject()->Name()) + " needs a Canvas on its object");
    rectTransform = &engine::RectTransform::Ensure(*GetSceneObject());
    safeAreaTransform = nullptr;
    // Looks at direct children only and takes the first with that name.
    for (engine::Transform* child : GetTransform().Children()) {
        if (child->GetSceneObject()->Name() == "SafeArea") {
            safeAreaTransform = &engine::RectTransform::Ensure(*child->GetSceneObject());
            break;
        }
    }
    if (!safeAreaTransform) engine::Log::Error("SafeArea missing");
    // Only the first component to wake records the screen. One that wakes later must not overwrite
    // the values, or a change not yet polled would go unnoticed by the others.
    if (!screenChangeVarsInitialized) {
        lastOrientation = engine::Platform::Orientation();
        lastResolution = Resolution();
        lastSafeArea = engine::Platform::SafeArea();
        screenChangeVarsInitialized = true;
    }
    ApplySafeArea();
}

void SafeArea::ApplySafeArea() {
    engine::RectTransform* target = safeAreaTransform.Get();
    if (!target) return;
    engine::Rect area = engine::Platform::SafeArea();
    engine::Log::Info(RectText(area));
    engine::Rect pixels = canvas ? canvas->PixelRect() : engine::Rect(0, 0, Resolution().x, Resolution().y);
    // An empty canvas would mean dividing by zero; the anchors stay as they were.
    if (pixels.width <= 0 || pixels.height <= 0) return;
    engine::Vector2 size(pixels.width, pixels.height);
    // Pixels become fractions of the canvas: on 1000 × 2000, an area at y 100 with height 1800
    // gives anchors from 0.05 to 0.95 vertically.
    target->SetAnchorMin({area.x / size.x, area.y / size.y});
    target->SetAnchorMax({(area.x + area.width) / size.x, (area.y + area.height) / size.y});
}

void SafeArea::Update() {
    // If every component polled, the first would store the new values and raise the event, so the
    // check must belong to one.
    if (helpers.empty() || helpers.front().Get() != this) return;
    if (engine::Platform::IsMobilePlatform() && engine::Platform::Orientation() != lastOrientation) {
        lastOrientation = engine::Platform::Orientation();
        // Stored here as well, so that a rotation that has already swapped width and height does
        // not raise the event again in the size check below.
        lastResolution = Resolution();
        OnResolutionOrOrientationChanged.Invoke();
    }
    if (engine::Platform::SafeArea() != lastSafeArea) {
        lastSafeArea = engine::Platform::SafeArea();
        // A copy: applying may not change the list, but a listener elsewhere might.
        auto all = helpers;
        for (const auto& helper : all)
            if (SafeArea* s = helper.Get()) s->ApplySafeArea();
    }
    if (Resolution() != lastResolution) {
        lastResolution = Resolution();
        OnResolutionOrOrientationChanged.Invoke();
    }
}

void SafeArea::OnDestroy() {
    // When the first entry leaves, the next one moves to the front and takes over the polling.
    std::erase_if(helpers, [this](const engine::Handle<SafeArea>& h) { return !h || h.Get() == this; });
}

}  // namespace game
