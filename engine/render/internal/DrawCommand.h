#pragma once
// One draw of a frame as the device records it. A frame is kept as its list of draws: when the
// next frame's list is the same, its pixels are the same, and it is not drawn again.
#include <cstdint>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/render/SliceBorders.h"

namespace engine {
class Texture;
}

namespace engine::internal {

struct DrawCommand {
    enum class Kind : std::uint8_t { Texture, Sliced, FilledRect, Triangles, PushClip, PopClip };

    Kind kind = Kind::Texture;
    bool flipX = false, flipY = false;
    // Valid only during the frame that recorded it; frames are compared by the id, which is never
    // reused and names pixels that never change.
    const Texture* texture = nullptr;
    std::uint64_t textureId = 0;
    Rect source;       // texture pixels
    Rect destination;  // device pixels; the clip rect of a PushClip
    float angle = 0;   // degrees, clockwise
    Vector2 pivot;
    Color color;  // the tint, or the colour of a fill or of triangles
    SliceBorders borders;
    // Triangles: their vertices in the frame's vertex list.
    std::uint32_t firstVertex = 0, vertexCount = 0;

    bool IsDraw() const { return kind != Kind::PushClip && kind != Kind::PopClip; }

    // Every field but the texture's address.
    bool SameAs(const DrawCommand& o) const {
        return kind == o.kind && flipX == o.flipX && flipY == o.flipY && textureId == o.textureId &&
               source == o.source && destination == o.destination && angle == o.angle && pivot == o.pivot &&
               color == o.color && borders == o.borders && firstVertex == o.firstVertex &&
               vertexCount == o.vertexCount;
    }
};

}  // namespace engine::internal
