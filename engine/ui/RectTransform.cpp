/*
 * Computes where interface elements lie, from anchors, pivot, anchored position and size delta.
 * GetPlacement climbs to the root canvas or the screen, and PlaceIn then works back down, placing
 * each element inside its parent. The rectangle and coordinate queries all start from that
 * placement. Nothing is cached, so a changed anchor or scale shows in the next query, and every
 * query pays for the climb again.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

Rect RectPlacement::CanvasRect() const {
    // A negative scale swaps the corners: with scale -1, layout 10..30 maps to -10..-30, returned
    // as x -30, width 20.
    Vector2 a = ToCanvas(layoutRect.Min());
    Vector2 b = ToCanvas(layoutRect.Max());
    float x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x);
    float y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y);
    return {x0, y0, x1 - x0, y1 - y0};
}

bool RectPlacement::ToLayout(Vector2 canvasPoint, Vector2& layoutPoint) const {
    // A zero scale flattens the axis to one point, so there is no inverse; layoutPoint is then
    // left untouched.
    if (scale.x == 0 || scale.y == 0) return false;
    layoutPoint = {(canvasPoint.x - offset.x) / scale.x, (canvasPoint.y - offset.y) / scale.y};
    return true;
}

void RectTransform::Reflect(ClassBuilder<RectTransform>& b) {
    b.Field("anchorMin", &RectTransform::_anchorMin, CanBeZero)
        .Field("anchorMax", &RectTransform::_anchorMax, CanBeZero)
        .Field("pivot", &RectTransform::_pivot, CanBeZero)
        .Field("anchoredPosition", &RectTransform::_anchoredPosition, CanBeZero | CanBeNegative)
        .Field("sizeDelta", &RectTransform::_sizeDelta, CanBeZero | CanBeNegative);
}

Vector2 RectTransform::OffsetMin() const {
    return _anchoredPosition - Vector2::Scale(_sizeDelta, _pivot);
}

Vector2 RectTransform::OffsetMax() const {
    return _anchoredPosition + Vector2::Scale(_sizeDelta, Vector2(1, 1) - _pivot);
}

void RectTransform::SetOffsetMin(Vector2 v) {
    // Moves one corner and holds the other. With size 100, pivot 0.5 and position 0 the offsets
    // are -50 and 50; setting the lower to -30 gives size 80 and position 10, so the upper stays
    // 50.
    Vector2 change = v - OffsetMin();
    _sizeDelta -= change;
    _anchoredPosition += Vector2::Scale(change, Vector2(1, 1) - _pivot);
}

void RectTransform::SetOffsetMax(Vector2 v) {
    Vector2 change = v - OffsetMax();
    _sizeDelta += change;
    _anchoredPosition += Vector2::Scale(change, _pivot);
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
    RectPlacement parent = ParentRect() ? ParentRect()->GetPlacement() : ScreenPlacement(RootCanvas());
    // The size delta is what the anchor span does not supply: in a parent 800 wide with anchors 0
    // and 1, a size of 300 stores -500.
    Vector2 span = Vector2::Scale(parent.layoutRect.Size(), _anchorMax - _anchorMin);
    if (axis == RectAxis::Horizontal)
        _sizeDelta.x = size - span.x;
    else
        _sizeDelta.y = size - span.y;
}

RectTransform* RectTransform::ParentRect() const {
    const Transform* t = GetTransform().Parent();
    // Ancestors without a RectTransform are skipped, so plain grouping objects do not break the
    // layout chain.
    for (; t; t = t->Parent())
        if (auto* rt = t->GetSceneObject()->GetComponent<RectTransform>()) return rt;
    return nullptr;
}

Canvas* RectTransform::RootCanvas() const {
    Canvas* root = nullptr;
    // Starts at the own object and does not stop at the first hit: the last canvas found is the
    // outermost.
    for (const Transform* t = &GetTransform(); t; t = t->Parent())
        if (auto* c = t->GetSceneObject()->GetComponent<Canvas>()) root = c;
    return root;
}

RectPlacement RectTransform::ScreenPlacement(const Canvas* rootCanvas) {
    Vector2 screen = Canvas::ScreenSize();
    float s = rootCanvas ? rootCanvas->ScaleFactor() : 1.f;
    RectPlacement p;
    // Pixels become canvas units here: a 1920 x 1080 screen at scale factor 2 gives 960 x 540.
    p.layoutRect = {0, 0, screen.x / s, screen.y / s};
    p.pivotPoint = p.layoutRect.Center();
    p.canvasScaleFactor = s;
    return p;
}

RectPlacement RectTransform::PlaceIn(const RectPlacement& parent) const {
    const Rect& pr = parent.layoutRect;
    Vector2 anchorLo = pr.Min() + Vector2::Scale(pr.Size(), _anchorMin);
    Vector2 anchorHi = pr.Min() + Vector2::Scale(pr.Size(), _anchorMax);
    Vector2 size = anchorHi - anchorLo + _sizeDelta;
    // The pivot sits at the same fraction of the anchor span as of the element itself, then moves
    // by the anchored position.
    Vector2 pivotPoint = anchorLo + Vector2::Scale(anchorHi - anchorLo, _pivot) + _anchoredPosition;
    Vector2 lo = pivotPoint - Vector2::Scale(size, _pivot);

    Vector3 s3 = GetTransform().LocalScale();
    Vector2 s{s3.x, s3.y};
    RectPlacement p;
    p.layoutRect = {lo.x, lo.y, size.x, size.y};
    p.pivotPoint = pivotPoint;
    p.scale = Vector2::Scale(parent.scale, s);
    // Scaling about the pivot must leave the pivot in place, and the offset makes up for it. With
    // an unscaled parent, pivot 400 and scale 2 the offset is -400: layout 350..450 maps to
    // 300..500, still centred on 400.
    p.offset = Vector2::Scale(parent.scale, pivotPoint - Vector2::Scale(s, pivotPoint)) + parent.offset;
    p.canvasScaleFactor = parent.canvasScaleFactor;
    return p;
}

RectPlacement RectTransform::GetPlacement() const {
    Canvas* own = GetComponent<Canvas>();
    // A root canvas fills the screen whatever its own anchors and size say.
    if (own && own->IsRootCanvas()) return ScreenPlacement(own);
    if (RectTransform* parent = ParentRect()) return PlaceIn(parent->GetPlacement());
    return PlaceIn(ScreenPlacement(RootCanvas()));
}

Rect RectTransform::LocalRect() const {
    RectPlacement p = GetPlacement();
    Vector2 lo = p.layoutRect.Min() - p.pivotPoint;
    return {lo.x, lo.y, p.layoutRect.width, p.layoutRect.height};
}

Rect RectTransform::GetWorldRect() const {
    return GetPlacement().CanvasRect();
}

Rect RectTransform::GetScreenRect() const {
    RectPlacement p = GetPlacement();
    Rect r = p.CanvasRect();
    float s = p.canvasScaleFactor;
    return {r.x * s, r.y * s, r.width * s, r.height * s};
}

Vector2 RectTransform::LocalPosition() const {
    RectPlacement own = GetPlacement();
    Vector2 parentPivot =
        ParentRect() ? ParentRect()->GetPlacement().pivotPoint : ScreenPlacement(RootCanvas()).pivotPoint;
    return own.pivotPoint - parentPivot;
}

void RectTransform::SetLocalPosition(Vector2 position) {
    // PlaceIn adds the anchored position to the pivot unscaled, so the missing distance can be
    // added directly.
    _anchoredPosition += position - LocalPosition();
}

bool RectTransform::ScreenToLocal(Vector2 screenPoint, Vector2& localPoint) const {
    RectPlacement p = GetPlacement();
    // Written so that NaN fails as well as zero and negative factors.
    if (!(p.canvasScaleFactor > 0)) return false;
    Vector2 layout;
    if (!p.ToLayout(screenPoint / p.canvasScaleFactor, layout)) return false;
    localPoint = layout - p.pivotPoint;
    return true;
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
    Rect r = GetScreenRect();
    // An element scaled to zero has an empty rectangle and must not be hit, even at its edge.
    return r.width > 0 && r.height > 0 && r.Contains(screenPoint);
}

RectTransform& RectTransform::Ensure(SceneObject& object) {
    if (auto* rt = object.GetComponent<RectTransform>()) return *rt;
    return *object.AddComponent<RectTransform>();
}

RectTransform& RectTransform::EnsureFilling(SceneObject& object, Vector2 anchorMin, Vector2 anchorMax) {
    RectTransform& rect = Ensure(object);
    rect.SetAnchorMin(anchorMin);
    rect.SetAnchorMax(anchorMax);
    // Each setter holds the opposite corner, so the pair ends with size delta and anchored
    // position both zero, whatever they were before. The pivot is kept.
    rect.SetOffsetMin({0, 0});
    rect.SetOffsetMax({0, 0});
    return rect;
}

}  // namespace engine
