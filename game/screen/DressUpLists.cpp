/*
 * Builds, places and repaints the buttons of the two strips while keeping no state of its own:
 * callers own the handle vectors, and a shared index ties each button to its group or item.
 * Positions come from a start point plus index times the step between two template buttons. Group
 * buttons are made in one call, while item buttons form a pool that grows for a longer group and
 * hides its surplus for a shorter one. PopulateItemsButtons has to run before RefreshEquipMarks,
 * otherwise buttons it would add get no equip background.
 */
#include "game/screen/DressUpLists.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "game/locks/LockItemScript.h"
#include "game/locks/Locking.h"
#include "game/wardrobe/Doll.h"
#include "game/wardrobe/EquippableItem.h"
#include "game/wardrobe/EquippableItemGroup.h"

namespace game {
namespace {

using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;

// The panel's extent is the step times the count, made positive because a list running downwards
// has a negative step: step (0, -120) with 5 buttons gives width 0 and height 600.
void SetPanelSize(SceneObject* panel, Vector3 step, std::size_t count) {
    if (!panel) return;
    auto* rt = panel->GetComponent<engine::RectTransform>();
    if (!rt) return;
    const float n = static_cast<float>(count);
    rt->SetSizeWithCurrentAnchors(engine::RectAxis::Horizontal, std::fabs(step.x * n));
    rt->SetSizeWithCurrentAnchors(engine::RectAxis::Vertical, std::fabs(step.y * n));
}

// Null when there is no such child, so callers can chain it into ImageOf. The index must not be
// negative; callers here pass 0 or 1.
SceneObject* ChildObject(SceneObject* o, int index) {
    if (!o || index >= o->GetTransform().ChildCount()) return nullptr;
    return o->GetTransform().GetChild(index)->GetSceneObject();
}

engine::UiImage* ImageOf(SceneObject* o) { return o ? o->GetComponent<engine::UiImage>() : nullptr; }

// The list draws item pictures small: a copy at the size the button shows it keeps the list from
// holding every picture at full size (the doll's own renderer still draws the full one).
std::shared_ptr<engine::Sprite> ListPicture(const engine::UiImage& icon, const std::shared_ptr<engine::Sprite>& sprite) {
    const engine::Rect onScreen = icon.GetRectTransform().GetScreenRect();
    // The longer side, rounded up so the copy is not smaller than the button shows it: 95.2 by 80
    // asks for 96.
    const float side = std::ceil(std::max(onScreen.width, onScreen.height));
    // The range check comes before the cast because converting NaN or a float beyond int's range
    // is undefined. Outside the range the full sprite is used.
    if (!sprite || !std::isfinite(side) || side < 1 || side > 1e6f) return sprite;  // not laid out yet
    return engine::Sprite::Thumbnail(sprite, static_cast<int>(side));
}

void SetObjectActive(const engine::Handle<SceneObject>& o, bool active) {
    if (SceneObject* object = o.Get()) object->SetActive(active);
}

}  // namespace

Vector3 DressUpLists::LocalPos(const SceneObject& o) {
    if (auto* rt = o.GetComponent<engine::RectTransform>()) return Vector3(rt->LocalPosition(), 0);
    return o.GetTransform().LocalPosition();
}

// An interface element takes x and y only; the z of `p` is dropped, matching the 0 that LocalPos
// reports for it.
void DressUpLists::SetLocalPos(SceneObject& o, Vector3 p) {
    if (auto* rt = o.GetComponent<engine::RectTransform>())
        rt->SetLocalPosition(p.XY());
    else
        o.GetTransform().SetLocalPosition(p);
}

int DressUpLists::IndexOf(const std::vector<ObjectHandle>& list, const SceneObject* o) {
    // Without this a null `o` would match the first handle whose object is gone.
    if (!o) return -1;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].Get() == o) return static_cast<int>(i);
    return -1;
}

void DressUpLists::ScrollToStart(engine::ScrollRect* list) {
    if (!list) return;
    list->StopMovement();
    // The two axes count from opposite ends: the start is 0 horizontally but 1 vertically.
    list->SetHorizontalNormalizedPosition(0);
    list->SetVerticalNormalizedPosition(1);
}

// --- Group list --------------------------------------------------------------------------------

std::vector<DressUpLists::ObjectHandle> DressUpLists::PopulateItemGroupsButtons(
    engine::World& world, const ObjectHandle& panel, const ObjectHandle& button0, const ObjectHandle& button1,
    const std::vector<engine::Handle<EquippableItemGroup>>& groups) {
    const std::size_t n = groups.size();
    SceneObject* group0 = button0.Get();
    SceneObject* group1 = button1.Get();
    const Vector3 step = group0 && group1 ? LocalPos(*group1) - LocalPos(*group0) : Vector3();
    SetPanelSize(panel.Get(), step, n);

    std::vector<ObjectHandle> buttons(n, ObjectHandle());
    // The templates serve as buttons 0 and 1. One group hides button1, no groups hides both, and a
    // hidden template does not enter the result.
    if (n < 2) {
        SetObjectActive(button1, false);
    } else {
        buttons[1] = button1;
    }
    if (n > 0)
        buttons[0] = button0;
    else
        SetObjectActive(button0, false);

    // Copies start at index 2, after the templates. With button 0 at y 0 and a step of -100, copy
    // 3 lands at y -300.
    for (std::size_t i = 2; i < n && group0; ++i) {
        SceneObject* copy = world.Instantiate(*group0, panel.Get());
        copy->SetName("BtnItemGroup" + std::to_string(i));
        SetLocalPos(*copy, LocalPos(*group0) + step * static_cast<float>(i));
        buttons[i] = copy;
    }

    // A group that is gone keeps its button with an empty icon, so button and group indices stay
    // aligned.
    for (std::size_t i = 0; i < n; ++i) {
        EquippableItemGroup* group = groups[i].Get();
        if (engine::UiImage* icon = ImageOf(ChildObject(buttons[i].Get(), 0)))
            icon->sprite = group ? group->icon : nullptr;
    }
    return buttons;
}

// Repaints the whole strip, which also clears the previous highlight; a `selected` of -1
// highlights nothing.
void DressUpLists::PaintGroupBackgrounds(const std::vector<ObjectHandle>& buttons, int selected,
                                         const std::shared_ptr<engine::Sprite>& selectedBackground,
                                         const std::shared_ptr<engine::Sprite>& background) {
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (engine::UiImage* image = ImageOf(buttons[i].Get()))
            image->sprite = static_cast<int>(i) == selected ? selectedBackground : background;
}

// --- Item list ---------------------------------------------------------------------------------

void DressUpLists::PopulateItemsButtons(engine::World& world, const ItemStrip& strip,
                                        std::vector<ObjectHandle>& buttons, std::size_t count,
                                        const std::function<void(int index)>& paint) {
    SetPanelSize(strip.panel, strip.step, count);
    ScrollToStart(strip.list);
    // Creates just the shortfall. Starting from the two templates, a count of 5 makes buttons 2, 3
    // and 4; a later count of 3 hides the last two, and the next 5 reuses them.
    for (std::size_t i = buttons.size(); i < count; ++i) {
        SceneObject* original = strip.button0;
        if (!original) break;
        SceneObject* copy = world.Instantiate(*original, strip.panel);
        copy->SetName("BtnItem" + std::to_string(i));
        // UpdateItemBtnImage builds the unlock key from the badge's name, so copies keeping the
        // template's badge name would all share one key.
        if (SceneObject* badge = ChildObject(copy, 1)) badge->SetName("Lock" + std::to_string(i));
        buttons.emplace_back(copy);
        SetLocalPos(*copy, strip.item0LocalPos + strip.step * static_cast<float>(i));
    }

    for (std::size_t i = 0; i < buttons.size(); ++i) {
        SceneObject* button = buttons[i].Get();
        if (!button) continue;
        if (i < count) {
            button->SetActive(true);
            SetLocalPos(*button, strip.item0LocalPos + strip.step * static_cast<float>(i));
            paint(static_cast<int>(i));
        } else {
            button->SetActive(false);
        }
    }
}

// Buttons are reused between groups, so every visible part is written again here, including an
// empty white icon for a null item.
void DressUpLists::UpdateItemBtnImage(SceneObject& button, EquippableItem* item, int lockGroup) {
    std::shared_ptr<engine::Sprite> sprite;
    engine::Color color = engine::Color::White();
    if (item) item->GetIcon(sprite, color);
    if (engine::UiImage* icon = ImageOf(ChildObject(&button, 0))) {
        icon->sprite = ListPicture(*icon, sprite);
        icon->color = color;
    }

    SceneObject* badge = ChildObject(&button, 1);
    if (!badge) return;
    if (Locking::IsKeySet(Locking::GroupKey(badge->Name(), lockGroup))) {
        badge->SetActive(false);
        return;
    }
    // From here on the badge is put back to its starting state, because its earlier use for
    // another item may have left it scaled, mid-animation or with its button disabled.
    badge->SetActive(item && item->locking);
    badge->GetTransform().SetLocalScale(Vector3::One());
    if (auto* animator = badge->GetComponentInChildren<engine::Animator>(true)) animator->SetBool("StarExit", false);
    if (auto* badgeButton = badge->GetComponent<engine::Button>()) badgeButton->SetEnabled(true);
    if (auto* script = badge->GetComponent<LockItemScript>()) script->DefaultSettings();
}

void DressUpLists::RefreshEquipMarks(const std::vector<ObjectHandle>& buttons, const std::vector<ItemHandle>& items,
                                     const Doll* doll, const std::shared_ptr<engine::Sprite>& equipped,
                                     const std::shared_ptr<engine::Sprite>& notEquipped) {
    // The pool can hold more buttons than the group has items; the surplus is hidden and needs no
    // mark.
    const std::size_t m = std::min(items.size(), buttons.size());
    for (std::size_t i = 0; i < m; ++i) {
        const EquippableItem* item = items[i].Get();
        if (engine::UiImage* background = ImageOf(buttons[i].Get()))
            background->sprite = doll && item && doll->HasItemEquipped(item) ? equipped : notEquipped;
    }
}

// --- List arrows -------------------------------------------------------------------------------

void DressUpLists::CorrectScrollPosToWorkAroundOryxBugFor(engine::ScrollRect* list,
                                                          const engine::ScrollRect* itemsList) {
    if (!list || !itemsList) return;
    const auto* itemsRect = itemsList->GetComponent<engine::RectTransform>();
    if (!itemsRect) return;
    const Vector2 size = itemsRect->Size();
    // A view 800 by 200 clamps the horizontal position, so 1 becomes 0.9999; a square one counts
    // as vertical.
    if (size.x > size.y)
        list->SetHorizontalNormalizedPosition(
            std::clamp(list->HorizontalNormalizedPosition(), SCROLL_POS_MIN, SCROLL_POS_MAX));
    else
        list->SetVerticalNormalizedPosition(
            std::clamp(list->VerticalNormalizedPosition(), SCROLL_POS_MIN, SCROLL_POS_MAX));
}

// The clamp comes before the push, so the fling starts just inside the ends. Velocities add up: a
// second press during a fling still at 500 makes it 1000.
void DressUpLists::Nudge(engine::ScrollRect* list, Vector2 velocity, const engine::ScrollRect* itemsList) {
    if (!list) return;
    CorrectScrollPosToWorkAroundOryxBugFor(list, itemsList);
    list->SetVelocity(list->Velocity() + velocity);
}

}  // namespace game
