#pragma once
// The "answer once" guard of the ad layer: a show or a request is answered at most once, whatever
// an SDK or the safety path reports afterwards (a second close, a failure after the close, a late
// opening, a tap after the close). Copies share one state, so a guard captured by several
// callbacks lets exactly one of them through, and a copy also says which show it belongs to.
// Main thread only.
#include <memory>
#include <utility>

#include "ads/contracts/AdCallbacks.h"

namespace ads {

class AnswerOnce {
public:
    // A question not answered yet.
    AnswerOnce() : _answered(std::make_shared<bool>(false)) {}
    // A guard with nothing left to answer (for example: no show yet).
    static AnswerOnce Answered() {
        AnswerOnce guard;
        *guard._answered = true;
        return guard;
    }

    // True for the first call on this guard or any copy of it, false for every later one.
    bool TryAnswer() const {
        if (*_answered) return false;
        *_answered = true;
        return true;
    }
    bool IsAnswered() const { return *_answered; }
    // This guard or a copy of it: the same show or request.
    bool IsSameAs(const AnswerOnce& other) const { return _answered == other._answered; }

    // `callback` behind this guard: the first call of it (or of TryAnswer) answers; later calls
    // do nothing. An empty callback still answers.
    CloseCallback Wrap(CloseCallback callback) const {
        return [guard = *this, callback = std::move(callback)] {
            if (guard.TryAnswer()) InvokeIfSet(callback);
        };
    }
    RewardCloseCallback Wrap(RewardCloseCallback callback) const {
        return [guard = *this, callback = std::move(callback)](bool rewardEarned) {
            if (guard.TryAnswer()) InvokeIfSet(callback, rewardEarned);
        };
    }

private:
    std::shared_ptr<bool> _answered;
};

}  // namespace ads
