#pragma once
// The lock dialog and the unlock bookkeeping of locked items.
//
// Unlock keys (preferences, 1 when set): the badge's name alone ("Lock3") hides the objects of
// `unlock` named like it at start; badge name + "Group" + group index ("Lock3Group5") hides that
// badge while that group is shown. An unlock is thus remembered per group and button position.
#include <string>
#include <vector>

#include "ads/contracts/IAdsService.h"
#include "engine/core/ClassBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace game {

class Locking : public engine::Component {
    ENGINE_CLASS(Locking, engine::Component)
public:
    // Game seconds the badge's unlock animation runs before the badge goes.
    static constexpr double UNLOCK_FINISH_SECONDS = 2;

    // The one lock controller, set when it wakes; null once it is gone.
    static inline engine::Handle<Locking> Instance;

    std::vector<engine::Handle<engine::SceneObject>> unlock;  // hidden at start once the key of their name is set
    engine::Handle<engine::SceneObject> lockDialog;           // buttons: watch the ad, close
    engine::Handle<engine::SceneObject> curentLockBadge;      // the badge whose dialog is open
    int index_group = 0;                                      // the selected item group; written by the screen
    engine::RoutineHandle cor;                                // the pending unlock-finish routine, if any
    ads::IAdsService* _adsService = nullptr;                  // injected

    // "Lock3" and 5 → "Lock3Group5".
    static std::string GroupKey(const std::string& badgeName, int groupIndex);
    static bool IsKeySet(const std::string& key);

    void Awake() override;
    void Start() override;
    void Update() override;

    void BtnLock(engine::SceneObject* g_o);
    void BtnReward();
    void BtnCloseLockDialog();
    // The reward was earned: animates the badge away, stores the keys, unlocks the item.
    void UnLockObject();
    void DisableLock();
    // Stops a pending unlock-finish routine (the badge now belongs to another item).
    void StopUnlockFinish();

private:
    static void Reflect(engine::ClassBuilder<Locking>& b);
    engine::Routine FFF(engine::Handle<engine::SceneObject> badge);
};

}  // namespace game
