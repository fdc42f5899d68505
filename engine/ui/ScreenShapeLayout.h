#pragma once
// Switches its object between two layouts by the screen's aspect: the one designed in the scene,
// for portrait screens, and a landscape one (wider than high), given by the fields below. It
// switches when it wakes and again whenever the screen turns, so a resized window follows.
//
// What it switches is what the designer asks for; everything else keeps its designed value:
//   rect      the RectTransform's anchors, pivot, anchored position and size
//   scale     the local scale (0 hides an interface element and makes it unhittable)
//   position  the local position (world objects)
//   list      the children, laid out from the first child's place along a step, and the object's
//             size along the list (the portrait step is the designed one: child 1 minus child 0);
//             for lists whose entries code adds once, at wake-up
//   scaler    the CanvasScaler's reference resolution and match
//   landscapeOrthographicSize > 0   a Camera on the object
//   landscapeSprite                 the picture of the SpriteRenderer or UiImage on the object
//   landscapeScrollHorizontal/Vertical (with list)   the ScrollRect on the object's parent
#include "engine/core/ClassBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Sprite.h"

#include <memory>

namespace engine {

class ScreenShapeLayout : public Component {
    ENGINE_CLASS(ScreenShapeLayout, Component)
public:
    bool rect = false;
    Vector2 landscapeAnchorMin{0.5f, 0.5f};
    Vector2 landscapeAnchorMax{0.5f, 0.5f};
    Vector2 landscapePivot{0.5f, 0.5f};
    Vector2 landscapeAnchoredPosition;  // canvas units
    Vector2 landscapeSizeDelta;         // canvas units

    bool scale = false;
    Vector3 landscapeScale{1, 1, 1};

    bool position = false;
    Vector3 landscapePosition;  // world units, relative to the parent

    bool list = false;
    Vector2 landscapeChildAnchor{0.5f, 1};      // anchors (both) of every child
    Vector2 landscapeChildPivot{0.5f, 0.5f};
    Vector2 landscapeFirstChildPosition;        // anchored position of child 0, canvas units
    Vector2 landscapeStep;                      // from one child to the next, canvas units
    bool landscapeScrollHorizontal = false;
    bool landscapeScrollVertical = true;

    bool scaler = false;
    Vector2 landscapeReferenceResolution{1920, 1080};  // pixels
    float landscapeMatchWidthOrHeight = 1;

    float landscapeOrthographicSize = 0;  // world units; 0 keeps the camera's
    std::shared_ptr<Sprite> landscapeSprite;  // null keeps the picture

    // Class-wide, for the life of the process: raised after an ScreenShapeLayout switched its object,
    // once per switching component, so that code which placed things by the old layout (a camera
    // framing) can follow.
    static Event<>& OnLayoutSwitched();
    // A screen wider than high.
    static bool IsLandscapeScreen();

    void Awake() override;
    void LateUpdate() override;
    bool IsLandscape() const { return _landscape; }

private:
    static void Reflect(ClassBuilder<ScreenShapeLayout>& b);
    void Capture();
    void Apply(bool landscape);
    void PlaceChildren(bool landscape);
    int ActiveChildCount() const;

    // The designed (portrait) values, read when the component wakes.
    struct Designed {
        Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        Vector3 scale{1, 1, 1};
        Vector3 position;
        Vector2 childAnchorMin, childAnchorMax, childPivot, firstChildPosition, step;
        bool scrollHorizontal = true, scrollVertical = true;
        Vector2 referenceResolution;
        float matchWidthOrHeight = 0;
        float orthographicSize = 0;
        std::shared_ptr<Sprite> sprite;
    };
    Designed _designed;
    bool _captured = false;
    bool _applied = false;
    bool _landscape = false;
    int _placedChildren = -1;  // children counted at the last list layout
};

}  // namespace engine
