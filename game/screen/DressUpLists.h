#pragma once
// The two button lists of the dress-up screen, the group list and the item list: making,
// placing and painting their buttons, and the arrows beside them. The buttons stay the screen's
// fields; these take them as arguments.
//
// A group button's own image is its background and child 0 its icon; an item button's own image
// is its background, child 0 its icon and child 1 its lock badge.
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Sprite.h"
#include "engine/ui/ScrollRect.h"

namespace engine {
class World;
}

namespace game {

class Doll;
class EquippableItem;
class EquippableItemGroup;

class DressUpLists {
public:
    using ObjectHandle = engine::Handle<engine::SceneObject>;
    using ItemHandle = engine::Handle<EquippableItem>;

    static constexpr float SCROLL_ARROW_VELOCITY = 500;  // canvas units per second
    static constexpr float SCROLL_POS_MIN = 0.0001f;     // normalised list positions the
    static constexpr float SCROLL_POS_MAX = 0.9999f;     // arrows clamp to first

    // The item list's scroll view and panel, its first button and the step from it to the
    // second, local units.
    struct ItemStrip {
        engine::ScrollRect* list = nullptr;
        engine::SceneObject* panel = nullptr;
        engine::SceneObject* button0 = nullptr;
        engine::Vector3 item0LocalPos;
        engine::Vector3 step;
    };

    // Interface elements place themselves through their RectTransform; other objects through the transform.
    static engine::Vector3 LocalPos(const engine::SceneObject& o);
    static void SetLocalPos(engine::SceneObject& o, engine::Vector3 p);
    // Position of `o` in `list`, or −1.
    static int IndexOf(const std::vector<ObjectHandle>& list, const engine::SceneObject* o);
    // Back to the first entries, with no leftover fling carrying it off again.
    static void ScrollToStart(engine::ScrollRect* list);

    // One button per group, index = group index: the two templates first, copies named
    // "BtnItemGroup" + index for the rest; a template without a group is hidden.
    static std::vector<ObjectHandle> PopulateItemGroupsButtons(
        engine::World& world, const ObjectHandle& panel, const ObjectHandle& button0, const ObjectHandle& button1,
        const std::vector<engine::Handle<EquippableItemGroup>>& groups);
    static void PaintGroupBackgrounds(const std::vector<ObjectHandle>& buttons, int selected,
                                      const std::shared_ptr<engine::Sprite>& selectedBackground,
                                      const std::shared_ptr<engine::Sprite>& background);

    // Sizes the panel for `count` buttons, scrolls the list to its start and makes the missing
    // buttons ("BtnItem" + index, badge "Lock" + index); then shows, places and paints
    // (`paint(index)`) the first `count` and hides the rest. Buttons are never destroyed.
    static void PopulateItemsButtons(engine::World& world, const ItemStrip& strip, std::vector<ObjectHandle>& buttons,
                                     std::size_t count, const std::function<void(int index)>& paint);
    // Icon and lock badge of one item button; the badge stays hidden once the item's unlock key
    // for `lockGroup` is set.
    static void UpdateItemBtnImage(engine::SceneObject& button, EquippableItem* item, int lockGroup);
    // Worn items get the equipped background.
    static void RefreshEquipMarks(const std::vector<ObjectHandle>& buttons, const std::vector<ItemHandle>& items,
                                  const Doll* doll, const std::shared_ptr<engine::Sprite>& equipped,
                                  const std::shared_ptr<engine::Sprite>& notEquipped);

    // Clamps `list`'s normalised position along the item list's long side (the item list's shape
    // decides, also for the group list), then adds `velocity` to its fling.
    static void Nudge(engine::ScrollRect* list, engine::Vector2 velocity, const engine::ScrollRect* itemsList);
    static void CorrectScrollPosToWorkAroundOryxBugFor(engine::ScrollRect* list, const engine::ScrollRect* itemsList);
};

}  // namespace game
