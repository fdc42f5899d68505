/*
 * Answers which canvases are drawn, in what order and at what scale, and starts their layout.
 * Nesting is not stored: each question walks up the parent transforms, so moving an object takes
 * effect at once. Sizes come from the platform's screen unless an override, shared by all
 * canvases, is set. ForceUpdateCanvases rebuilds from the visible roots only.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/LogText.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/platform/Platform.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"

namespace engine {
namespace {
std::optional<Vector2>& ScreenOverride() {
    static std::optional<Vector2> size;
    return size;
}
}  // namespace

void Canvas::Reflect(ClassBuilder<Canvas>& b) {
    b.Field("sortingOrder", &Canvas::sortingOrder, CanBeZero | CanBeNegative)
        .Field("scaleFactor", &Canvas::scaleFactor);
}

void Canvas::Awake() {
    RectTransform::Ensure(*GetSceneObject());
}

float Canvas::ScaleFactor() const {
    float s = scaleFactor;
    const char* source = "scaleFactor";
    // An enabled scaler replaces the canvas's own factor; a disabled one leaves it in force.
    if (auto* scaler = GetComponent<CanvasScaler>(); scaler && scaler->Enabled()) {
        s = scaler->ScaleFactorFor(ScreenSize());
        source = "its CanvasScaler";
    }
    // Zero, negative, infinite and NaN factors are refused, so callers can divide by the result.
    // The flag keeps repeated calls from filling the log.
    if (std::isfinite(s) && s > 0) return s;
    if (!_reportedBadScale) {
        _reportedBadScale = true;
        Log::Error("Canvas on object '" + LogText::Quote(GetSceneObject()->Name()) + "': " + source + " gives scale factor " +
                   std::to_string(s) + "; using 1");
    }
    return 1;
}

// The walk starts at the parent, so the canvas itself does not count; a disabled canvas above
// still does.
bool Canvas::IsRootCanvas() const {
    for (const Transform* t = GetTransform().Parent(); t; t = t->Parent())
        if (t->GetSceneObject()->GetComponent<Canvas>()) return false;
    return true;
}

Canvas* Canvas::RootCanvas() {
    Canvas* root = this;
    // No early exit, so the topmost canvas wins: with A above B above C, C returns A.
    for (const Transform* t = GetTransform().Parent(); t; t = t->Parent())
        if (auto* c = t->GetSceneObject()->GetComponent<Canvas>()) root = c;
    return root;
}

Rect Canvas::PixelRect() const {
    Vector2 s = ScreenSize();
    return {0, 0, s.x, s.y};
}

bool Canvas::IsVisible() const {
    if (!IsActiveAndEnabled()) return false;
    // One disabled canvas anywhere above hides this one too.
    for (const Transform* t = GetTransform().Parent(); t; t = t->Parent())
        if (auto* c = t->GetSceneObject()->GetComponent<Canvas>(); c && !c->Enabled()) return false;
    return true;
}

Vector2 Canvas::ScreenSize() {
    if (ScreenOverride()) return *ScreenOverride();
    return {static_cast<float>(Platform::ScreenWidth()), static_cast<float>(Platform::ScreenHeight())};
}

void Canvas::SetScreenSizeOverride(std::optional<Vector2> pixels) {
    ScreenOverride() = pixels;
}

std::vector<Canvas*> Canvas::RootCanvasesInDrawOrder(const World& world) {
    std::vector<Canvas*> roots;
    for (Canvas* c : world.FindObjectsOfType<Canvas>())
        if (c->IsRootCanvas() && c->IsVisible()) roots.push_back(c);
    // Lower orders come first and are drawn beneath. Equal orders keep the sequence in which they
    // were found, so they don't swap places through sorting.
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return roots;
}

void Canvas::ForceUpdateCanvases(const World& world) {
    for (Canvas* c : RootCanvasesInDrawOrder(world)) UiLayout::Rebuild(*c->GetSceneObject());
}

void Canvas::ForceUpdateCanvases() {
    if (World* world = World::CurrentOrNull()) ForceUpdateCanvases(*world);
}

}  // namespace engine
