#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/platform/HostPage.h"
#include "support/FreshProcess.h"

using engine::HostPage;
using engine::HostPageCall;
using engine::LogCapture;
using engine::LogLevel;

class HostPageTest : public test::FreshProcess {};

TEST_F(HostPageTest, RecordsOutgoingCallsInOrderWithTheirArguments) {
    EXPECT_TRUE(HostPage::CallFunction("ShowAdsReward"));
    EXPECT_TRUE(HostPage::CallFunction("ysdk.feedback.requestReview", std::string("stars")));
    const std::vector<HostPageCall> expected = {{"ShowAdsReward", std::nullopt},
                                                {"ysdk.feedback.requestReview", std::string("stars")}};
    EXPECT_EQ(HostPage::OutgoingCalls(), expected);
    HostPage::ClearOutgoingCalls();
    EXPECT_TRUE(HostPage::OutgoingCalls().empty());
}

TEST_F(HostPageTest, CallTextQuotesTheArgumentAsScriptString) {
    EXPECT_EQ((HostPageCall{"GamePlayStart", std::nullopt}).Text(), "GamePlayStart()");
    EXPECT_EQ((HostPageCall{"Say", std::string()}).Text(), "Say(\"\")");
    EXPECT_EQ((HostPageCall{"Say", std::string("a\"b\\c\n');alert(1)//")}).Text(),
              "Say(\"a\\\"b\\\\c\\n');alert(1)//\")");
}

TEST_F(HostPageTest, NamesThatCouldBecomeCodeAreRefused) {
    for (const char* bad : {"", "1abc", "a b", "alert(1);x", "a..b", "a.", ".a", "a-b", "a()"}) {
        LogCapture log;
        EXPECT_FALSE(HostPage::CallFunction(bad)) << bad;
        EXPECT_TRUE(log.Contains(LogLevel::Warning,
                                 "HostPage: not a function name, call dropped: '" + std::string(bad) + "'"));
    }
    // A line break in the name stays inside its warning line.
    LogCapture log;
    EXPECT_FALSE(HostPage::CallFunction("a\nb"));
    EXPECT_EQ(log.Texts(LogLevel::Warning), std::vector<std::string>{"HostPage: not a function name, call dropped: 'a\\nb'"});
    EXPECT_TRUE(HostPage::OutgoingCalls().empty());
    for (const char* good : {"ShowAdsReward", "ysdk.adv.show", "_x$1", "$"}) {
        EXPECT_TRUE(HostPage::IsValidFunctionName(good)) << good;
    }
}

TEST_F(HostPageTest, TransportGetsEachCallAndMayAnswerAtOnce) {
    std::vector<std::string> answers;
    HostPage::RegisterReceiver("SetCurrentLanguage", [&](const std::string& arg) { answers.push_back(arg); });
    std::vector<std::string> forwarded;
    HostPage::SetTransport([&](const HostPageCall& call) {
        forwarded.push_back(call.Text());
        // The page answers during the call and drops its transport: both must be safe.
        HostPage::Receive("SetCurrentLanguage", "tr");
        HostPage::SetTransport(nullptr);
    });
    HostPage::CallFunction("GetCurrentLanguage");
    HostPage::CallFunction("GetCurrentLanguage");
    EXPECT_EQ(forwarded, std::vector<std::string>{"GetCurrentLanguage()"});
    EXPECT_EQ(answers, std::vector<std::string>{"tr"});
    EXPECT_EQ(HostPage::OutgoingCalls().size(), 2u);
}

TEST_F(HostPageTest, ReceiversGetTheirArgumentAndUnknownNamesWarn) {
    std::vector<std::string> got;
    HostPage::RegisterReceiver("SetDomain", [&](const std::string& arg) { got.push_back("first:" + arg); });
    EXPECT_TRUE(HostPage::Receive("SetDomain", "com.tr"));
    HostPage::RegisterReceiver("SetDomain", [&](const std::string& arg) { got.push_back("second:" + arg); });
    EXPECT_TRUE(HostPage::Receive("SetDomain"));
    EXPECT_EQ(got, (std::vector<std::string>{"first:com.tr", "second:"}));

    LogCapture log;
    EXPECT_FALSE(HostPage::Receive("NoSuchEntry", "x"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "HostPage: no receiver for 'NoSuchEntry'"));

    HostPage::UnregisterReceiver("SetDomain");
    EXPECT_FALSE(HostPage::HasReceiver("SetDomain"));
    HostPage::RegisterReceiver("Empty", nullptr);
    EXPECT_FALSE(HostPage::HasReceiver("Empty"));
    EXPECT_EQ(got.size(), 2u);
}

TEST_F(HostPageTest, ReceiverMayUnregisterItselfWhileRunning) {
    int calls = 0;
    HostPage::RegisterReceiver("Once", [&](const std::string& arg) {
        HostPage::UnregisterReceiver("Once");
        // The receiver's own state must still be alive here.
        calls += static_cast<int>(arg.size());
    });
    EXPECT_TRUE(HostPage::Receive("Once", "abc"));
    LogCapture log;
    EXPECT_FALSE(HostPage::Receive("Once", "abc"));
    EXPECT_EQ(calls, 3);
}

TEST_F(HostPageTest, RecordingKeepsOnlyTheMostRecentCalls) {
    const std::size_t total = HostPage::MAX_RECORDED_CALLS + 5;
    for (std::size_t i = 0; i < total; ++i) HostPage::CallFunction("F", std::to_string(i));
    const auto& calls = HostPage::OutgoingCalls();
    ASSERT_EQ(calls.size(), HostPage::MAX_RECORDED_CALLS);
    EXPECT_EQ(calls.front().argument, "5");
    EXPECT_EQ(calls.back().argument, std::to_string(total - 1));
}

TEST_F(HostPageTest, CallsBeforeAnyReceiverWaitAndArriveInOrderAheadOfLaterOnes) {
    EXPECT_TRUE(HostPage::Receive("Lang", "de"));
    EXPECT_TRUE(HostPage::Receive("Ready"));
    EXPECT_TRUE(HostPage::Receive("Unknown", "x"));
    EXPECT_EQ(HostPage::HeldCallCount(), 3u);
    HostPage::DeliverHeldCalls();  // nothing can answer yet
    EXPECT_EQ(HostPage::HeldCallCount(), 3u);

    std::vector<std::string> got;
    HostPage::RegisterReceiver("Lang", [&](const std::string& arg) { got.push_back("lang:" + arg); });
    HostPage::RegisterReceiver("Ready", [&](const std::string&) { got.push_back("ready"); });
    LogCapture log;
    // A later call does not overtake the waiting ones; a waiting name nobody answers warns as usual.
    EXPECT_TRUE(HostPage::Receive("Lang", "tr"));
    EXPECT_EQ(got, (std::vector<std::string>{"lang:de", "ready", "lang:tr"}));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "HostPage: no receiver for 'Unknown'"));
    EXPECT_EQ(HostPage::HeldCallCount(), 0u);

    // Once something has answered, a name without a receiver is refused at once, not held.
    HostPage::UnregisterReceiver("Lang");
    HostPage::UnregisterReceiver("Ready");
    EXPECT_FALSE(HostPage::Receive("Lang", "fr"));
    EXPECT_EQ(HostPage::HeldCallCount(), 0u);
}

TEST_F(HostPageTest, WaitingCallsAreBoundedAndTheOldestGoFirst) {
    LogCapture log;
    for (std::size_t i = 0; i < HostPage::MAX_HELD_CALLS + 2; ++i) HostPage::Receive("N", std::to_string(i));
    EXPECT_EQ(HostPage::HeldCallCount(), HostPage::MAX_HELD_CALLS);
    EXPECT_EQ(log.Texts(LogLevel::Warning),
              std::vector<std::string>{"HostPage: too many calls before the game could answer; dropped 'N'"});
    std::vector<std::string> got;
    HostPage::RegisterReceiver("N", [&](const std::string& arg) { got.push_back(arg); });
    HostPage::DeliverHeldCalls();
    ASSERT_EQ(got.size(), HostPage::MAX_HELD_CALLS);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "HostPage: too many calls before the game could answer; 1 more dropped"));
    EXPECT_EQ(got.front(), "2");
    EXPECT_EQ(got.back(), std::to_string(HostPage::MAX_HELD_CALLS + 1));
}

TEST_F(HostPageTest, AFloodOfWaitingCallsWarnsOnceAsItStartsAndOnceWithItsCountWhenDelivered) {
    struct Case {
        std::size_t dropped;
        std::vector<std::string> warnings;
    };
    const std::string first = "HostPage: too many calls before the game could answer; dropped 'Flood.Op'";
    const std::vector<Case> cases = {
        {0, {}},
        {1, {first}},
        {10000, {first, "HostPage: too many calls before the game could answer; 9999 more dropped"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dropped);
        RestartProcess();
        LogCapture log;
        for (std::size_t i = 0; i < HostPage::MAX_HELD_CALLS + c.dropped; ++i) HostPage::Receive("Flood.Op", "x");
        std::size_t got = 0;
        HostPage::RegisterReceiver("Flood.Op", [&](const std::string&) { ++got; });
        HostPage::DeliverHeldCalls();
        EXPECT_EQ(got, HostPage::MAX_HELD_CALLS);
        EXPECT_EQ(log.Texts(LogLevel::Warning), c.warnings);
        // Summed up once: a later delivery adds no line.
        HostPage::DeliverHeldCalls();
        EXPECT_EQ(log.Count(LogLevel::Warning), static_cast<int>(c.warnings.size()));
    }
}
