// The answer-once guard: whichever path answers first (a close, a failure, a safety tap), every
// later one of the same guard does nothing; a copy is the same question, a new guard another.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ads/contracts/AnswerOnce.h"

namespace {

using ads::AnswerOnce;

// One sequence of calls played against a single guard. `expected` lists only what the wrapped
// callbacks heard; a "try" answers the guard without calling anything, so it leaves no entry
// there.
struct Case {
    const char* what;
    std::vector<std::string> calls;  // "close:T", "close:F" (rewarded), "plain" (no flag), "try"
    std::vector<std::string> expected;
    bool startAnswered = false;
};

TEST(AnswerOnceTest, OnlyTheFirstAnswerOfAGuardGoesThrough) {
    const std::vector<Case> cases{
        {"a duplicate close", {"close:T", "close:F"}, {"close:T"}},
        {"a failure after the close", {"close:F", "close:T"}, {"close:F"}},
        {"the safety path after the close", {"plain", "try"}, {"plain"}},
        {"the close after the safety path", {"try", "plain", "close:T"}, {}},
        {"mixed paths of one guard", {"close:T", "plain", "try"}, {"close:T"}},
        {"nothing left to answer", {"close:T", "plain"}, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> heard;
        // Answered() gives a guard that is used up from the start, so even the first call of that
        // row must stay silent.
        AnswerOnce guard = c.startAnswered ? AnswerOnce::Answered() : AnswerOnce();
        ads::RewardCloseCallback rewarded =
            guard.Wrap(ads::RewardCloseCallback([&](bool r) { heard.push_back(r ? "close:T" : "close:F"); }));
        // Wrapped through a temporary copy that is gone after this statement. The callback must
        // still share its answer with `rewarded` and `guard`, so the state cannot live in the copy
        // itself.
        ads::CloseCallback plain = AnswerOnce(guard).Wrap(ads::CloseCallback([&] { heard.push_back("plain"); }));
        std::vector<bool> tries;
        for (const std::string& call : c.calls) {
            if (call == "close:T") rewarded(true);
            if (call == "close:F") rewarded(false);
            if (call == "plain") plain();
            if (call == "try") tries.push_back(guard.TryAnswer());
        }
        EXPECT_EQ(heard, c.expected);
        EXPECT_TRUE(guard.IsAnswered());
        // A try succeeds only as the first call on a fresh guard. In {"try", "plain", "close:T"}
        // it returns true; in {"plain", "try"} the close came first and it returns false.
        for (bool t : tries) EXPECT_EQ(t, c.calls.front() == "try" && !c.startAnswered);
    }
}

TEST(AnswerOnceTest, CopiesAreOneQuestionAndNewGuardsAnother) {
    AnswerOnce first;
    // Const on purpose: TryAnswer is called on it below and still answers for `first`, because the
    // answer is state shared by the copies and not a member value of each.
    const AnswerOnce copy = first;
    AnswerOnce second;
    EXPECT_TRUE(copy.IsSameAs(first));
    EXPECT_FALSE(second.IsSameAs(first));

    EXPECT_TRUE(copy.TryAnswer());
    EXPECT_TRUE(first.IsAnswered()) << "a copy answered for the original";
    EXPECT_FALSE(first.TryAnswer());
    EXPECT_FALSE(second.IsAnswered()) << "another guard was answered too";
    EXPECT_TRUE(second.TryAnswer());
}

// Wrapping an empty callback gives one that can be called: it calls nothing, yet uses up the
// answer, so a caller who passed no callback still blocks the later paths.
TEST(AnswerOnceTest, AnEmptyCallbackStillAnswers) {
    AnswerOnce guard;
    int later = 0;
    ads::CloseCallback empty = guard.Wrap(ads::CloseCallback());
    ads::CloseCallback other = guard.Wrap(ads::CloseCallback([&] { ++later; }));
    empty();
    other();
    EXPECT_EQ(later, 0);
    EXPECT_TRUE(guard.IsAnswered());
}

}  // namespace
