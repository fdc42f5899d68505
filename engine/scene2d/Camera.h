#pragma once
// An orthographic camera looking down the z axis at the x-y plane. Its view is centred on the
// object's world position, turned by the object's world rotation (scale is ignored) and
// `orthographicSize` world units from the centre to the top edge; the width follows the aspect
// of the screen in pixels.
//
// Coordinates: world units (y up); screen pixels with the origin at the bottom-left corner and
// y up; viewport fractions, (0, 0) bottom-left, (1, 1) top-right. The z of a screen or viewport
// point is the distance from the camera plane along z (world z − camera z).
//
// A disabled camera, or one on an inactive object, still answers everything below; it is only
// never the main camera and never drawn from (a framing marker).
#include <optional>

#include "engine/core/ClassBuilder.h"
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"

namespace engine {

class Camera : public Component {
    ENGINE_CLASS(Camera, Component)
public:
    // Half the view height, in world units; must be above 0 (otherwise the view is a point).
    float orthographicSize = 5;
    // Fills the screen before sprites are drawn; drawn opaque.
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};

    ~Camera() override;

    // The camera set with SetMain while it exists, otherwise the first camera enabled (in the order
    // they were enabled) that is tagged "MainCamera", enabled on an active object of the current
    // world. Null when there is none.
    static Camera* Main();
    // Null goes back to the tagged camera.
    static void SetMain(Camera* camera);

    // Screen size in pixels: the override when set, otherwise Platform::ScreenWidth/Height.
    int PixelWidth() const;
    int PixelHeight() const;
    // For tests and off-screen rendering; sizes below 1 are refused (logged).
    void SetPixelSizeOverride(int width, int height);
    void ClearPixelSizeOverride();
    // Width / height of the screen.
    float Aspect() const;

    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    // The same for a screen of another size (what a render target of that size shows).
    Vector3 WorldToScreenPoint(Vector3 world, Vector2 screenSize) const;
    Vector3 ScreenToWorldPoint(Vector3 screen, Vector2 screenSize) const;

    // The part of the world in view, in world units: the view itself for an unturned camera,
    // the box around it for a turned one.
    Rect ViewRect() const;
    Rect ViewRect(Vector2 screenSize) const;
    // Half the view width, in world units.
    float HalfWidth() const { return HalfWidth(Aspect()); }

    void OnEnable() override;
    void OnDisable() override;

private:
    static void Reflect(ClassBuilder<Camera>& b);
    float HalfWidth(float aspect) const;
    // orthographicSize, or 0 when it is not a usable size.
    float UsableSize() const;
    Vector2 ScreenSize() const;

    std::optional<Vector2> _pixelSizeOverride;
};

}  // namespace engine
