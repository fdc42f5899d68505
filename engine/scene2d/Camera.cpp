/*
 * Converts points between world and screen for an orthographic camera and finds the main camera.
 * OnEnable and OnDisable keep a shared list of cameras, which Main searches when SetMain has left
 * no live choice. The conversions work on the offset from the camera's position, turned by its
 * rotation and scaled by UsableSize, which is half the view's height in world units. Overloads
 * without a screen size take it from ScreenSize, where an override goes before the platform's
 * values.
 */
#include "engine/scene2d/Camera.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/platform/Platform.h"

namespace engine {
namespace {

// Cameras that are enabled on an active object, in the order they became so.
std::vector<Camera*>& EnabledCameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}

Handle<Camera>& ChosenMain() {
    static Handle<Camera> chosen;
    return chosen;
}

void Forget(Camera* camera) {
    auto& list = EnabledCameras();
    list.erase(std::remove(list.begin(), list.end(), camera), list.end());
}

// Positive degrees turn counter-clockwise with y up: (1, 0) by 90 gives (0, 1). Zero returns `v`
// as it is, so an unrotated camera adds no rounding.
Vector2 Rotate(Vector2 v, float degrees) {
    if (degrees == 0) return v;
    double r = degrees * std::numbers::pi / 180.0;
    double c = std::cos(r), s = std::sin(r);
    return {static_cast<float>(v.x * c - v.y * s), static_cast<float>(v.x * s + v.y * c)};
}

}  // namespace

void Camera::Reflect(ClassBuilder<Camera>& b) {
    b.Field("orthographicSize", &Camera::orthographicSize).Field("backgroundColor", &Camera::backgroundColor);
}

Camera::~Camera() {
    // The list holds plain pointers, so a camera has to leave it before its memory goes.
    Forget(this);
}

void Camera::OnEnable() {
    // Removing first keeps a camera in the list only once, and puts one that is enabled again at
    // the end.
    Forget(this);
    EnabledCameras().push_back(this);
}

void Camera::OnDisable() {
    Forget(this);
}

Camera* Camera::Main() {
    // A chosen camera wins without the world, tag and pending destroy checks made below.
    if (Camera* chosen = ChosenMain().Get()) return chosen;
    World* world = World::CurrentOrNull();
    for (Camera* c : EnabledCameras()) {
        SceneObject* o = c->GetSceneObject();
        // The list is in enabling order, so among several tagged cameras the one enabled earliest
        // is returned. Without a current world nothing matches.
        if (&o->GetWorld() == world && o->CompareTag("MainCamera") && !c->IsPendingDestroy()) return c;
    }
    return nullptr;
}

void Camera::SetMain(Camera* camera) {
    ChosenMain() = camera;
}

Vector2 Camera::ScreenSize() const {
    if (_pixelSizeOverride) return *_pixelSizeOverride;
    // At least one pixel each way, so that Aspect and the conversions do not divide by zero.
    return {static_cast<float>(std::max(1, Platform::ScreenWidth())),
            static_cast<float>(std::max(1, Platform::ScreenHeight()))};
}

int Camera::PixelWidth() const {
    return static_cast<int>(ScreenSize().x);
}
int Camera::PixelHeight() const {
    return static_cast<int>(ScreenSize().y);
}

void Camera::SetPixelSizeOverride(int width, int height) {
    // A refused size leaves an earlier override in force.
    if (width < 1 || height < 1) {
        Log::Error("Camera on " + GetSceneObject()->DebugName() + ": a screen of " + std::to_string(width) +
                   " x " + std::to_string(height) + " pixels is refused");
        return;
    }
    _pixelSizeOverride = Vector2(static_cast<float>(width), static_cast<float>(height));
}

void Camera::ClearPixelSizeOverride() {
    _pixelSizeOverride.reset();
}

float Camera::Aspect() const {
    Vector2 s = ScreenSize();
    return s.x / s.y;
}

float Camera::UsableSize() const {
    // Zero, negative, infinite and NaN sizes all become 0, so callers have a single unusable value
    // to handle.
    return std::isfinite(orthographicSize) && orthographicSize > 0 ? orthographicSize : 0;
}

float Camera::HalfWidth(float aspect) const {
    return UsableSize() * aspect;
}

// A camera without a usable size sees everything at its centre.
Vector3 Camera::WorldToScreenPoint(Vector3 world, Vector2 screenSize) const {
    Transform& t = GetTransform();
    Vector3 eye = t.Position();
    float size = UsableSize();
    float halfWidth = size * screenSize.x / screenSize.y;
    // Turning by the opposite of the camera's rotation brings the offset into the camera's own
    // axes.
    Vector2 local = Rotate(world.XY() - eye.XY(), -t.Rotation());
    // Written as !(halfWidth > 0) so that NaN is caught as well, before the divisions below.
    if (size == 0 || !(halfWidth > 0)) return {screenSize.x / 2, screenSize.y / 2, world.z - eye.z};
    // With size 5 on a screen 600 pixels high, a point 2.5 above the centre gives (2.5 / 10 + 0.5)
    // * 600 = 450. The z returned is the distance from the camera along z, not a pixel value.
    return {(local.x / (2 * halfWidth) + 0.5f) * screenSize.x, (local.y / (2 * size) + 0.5f) * screenSize.y,
            world.z - eye.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen, Vector2 screenSize) const {
    Transform& t = GetTransform();
    Vector3 eye = t.Position();
    float size = UsableSize();
    // A screen without area has no position to convert, so the camera's own x and y are used and
    // only the depth is applied.
    if (!(screenSize.x > 0) || !(screenSize.y > 0)) return eye + Vector3(0, 0, screen.z);
    float halfWidth = size * screenSize.x / screenSize.y;
    // Undoes the steps of WorldToScreenPoint in reverse: y 450 of 600 at size 5 gives (0.75 - 0.5)
    // * 2 * 5 = 2.5, which is then rotated and moved to the camera.
    Vector2 local{(screen.x / screenSize.x - 0.5f) * 2 * halfWidth,
                  (screen.y / screenSize.y - 0.5f) * 2 * size};
    Vector2 world = Rotate(local, t.Rotation()) + eye.XY();
    return {world.x, world.y, eye.z + screen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return WorldToScreenPoint(world, ScreenSize());
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    Vector2 size = ScreenSize();
    Vector3 s = WorldToScreenPoint(world, size);
    return {s.x / size.x, s.y / size.y, s.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    Vector2 size = ScreenSize();
    return ScreenToWorldPoint({viewport.x * size.x, viewport.y * size.y, viewport.z}, size);
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return ScreenToWorldPoint(screen, ScreenSize());
}

Rect Camera::ViewRect(Vector2 screenSize) const {
    Transform& t = GetTransform();
    Vector2 eye = t.Position().XY();
    float size = UsableSize();
    float halfWidth = screenSize.y > 0 ? size * screenSize.x / screenSize.y : 0;
    Vector2 extent{halfWidth, size};
    if (float r = t.Rotation(); r != 0) {
        // Two corners are enough, since the other two are their negatives. The largest absolute
        // values give the upright box round the turned view: half extents 10 and 5 at 90 degrees
        // give corners near (-5, 10) and (5, 10), so the extent becomes 5 by 10.
        Vector2 a = Rotate({halfWidth, size}, r), b = Rotate({halfWidth, -size}, r);
        extent = {std::max(std::abs(a.x), std::abs(b.x)), std::max(std::abs(a.y), std::abs(b.y))};
    }
    return {eye.x - extent.x, eye.y - extent.y, 2 * extent.x, 2 * extent.y};
}

Rect Camera::ViewRect() const {
    return ViewRect(ScreenSize());
}

}  // namespace engine
