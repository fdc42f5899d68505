#include "ads/networks/NetworkAdScript.h"

#include <utility>

namespace ads {

NetworkAdScript::~NetworkAdScript() {
    DetachAll();
    if (_waitForStartLoadRoutine) StopRoutine(_waitForStartLoadRoutine);
}

void NetworkAdScript::PassToMainThread(std::function<void()> action) {
    std::weak_ptr<bool> alive = _alive;
    CallInMainThread([alive, action = std::move(action)] {
        if (alive.lock() && action) action();
    });
}

void NetworkAdScript::DetachAll() {
    auto detach = std::move(_detach);
    _detach.clear();
    for (auto& d : detach) d();
}

void NetworkAdScript::RequestNewAdAfter(int timeInSeconds) {
    DestroyAd();
    if (_waitForStartLoadRoutine) return;
    _waitForStartLoadRoutine = Wait(timeInSeconds, [this] {
        _waitForStartLoadRoutine = {};
        LoadAd();
    });
}

}  // namespace ads
