/*
 * Builds an overlay's root in the given world, with canvas, scaler and veil on one object, so that
 * the caller's controls can hang below it.
 */
#include "shell/gate/ModalCanvas.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UiImage.h"

namespace shell {

engine::SceneObject* ModalCanvas::Create(engine::World& world, const std::string& name, int sortingOrder) {
    engine::SceneObject* root = world.CreateObject(name);
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->sortingOrder = sortingOrder;
    auto* scaler = root->AddComponent<engine::CanvasScaler>();
    scaler->uiScaleMode = engine::CanvasScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1080, 1920};
    scaler->matchWidthOrHeight = 0.5f;
    // Unlike the gate's labels, the veil does not switch raycastTarget off, because it has to
    // catch stray presses.
    root->AddComponent<engine::UiImage>()->color = engine::Color(0.1f, 0.08f, 0.15f, 0.75f);
    return root;
}

}  // namespace shell
