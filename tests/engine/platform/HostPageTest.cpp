/*
 * Checks the two-way bridge between the game and the page that hosts it. Outgoing calls go through
 * CallFunction, which checks the name, records the call and hands it to a transport if one is set.
 * Incoming calls arrive through Receive or Post and go to the receiver registered for their object
 * and operation. Post queues until DeliverQueuedCalls; Receive calls at once, but holds calls made
 * before any receiver exists. Both queues are bounded, and the tests pin which calls are lost and
 * how few log lines that costs.
 */
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/platform/HostPage.h"
#include "support/FreshProcess.h"

using engine::HostPage;
using engine::HostPageCall;
using engine::LogCapture;
using engine::LogLevel;
using engine::PageCall;

// The tests count on starting without receivers, transport, queued calls or recorded calls.
class HostPageTest : public test::FreshProcess {};

TEST_F(HostPageTest, RecordsOutgoingCallsInOrderWithTheirArguments) {
    // No transport is set here, so true means that the name was accepted and recorded, not that a
    // page heard the call.
    EXPECT_TRUE(HostPage::CallFunction("ShowAdsReward"));
    EXPECT_TRUE(HostPage::CallFunction("ysdk.feedback.requestReview", std::string("stars")));
    const std::vector<HostPageCall> expected = {{"ShowAdsReward", std::nullopt},
                                                {"ysdk.feedback.requestReview", std::string("stars")}};
    EXPECT_EQ(HostPage::OutgoingCalls(), expected);
    HostPage::ClearOutgoingCalls();
    EXPECT_TRUE(HostPage::OutgoingCalls().empty());
}

TEST_F(HostPageTest, CallTextQuotesTheArgumentAsScriptString) {
    // The extra parentheses keep the macro from splitting its argument at the comma inside the
    // braces.
    EXPECT_EQ((HostPageCall{"GamePlayStart", std::nullopt}).Text(), "GamePlayStart()");
    EXPECT_EQ((HostPageCall{"Say", std::string()}).Text(), "Say(\"\")");
    // The quote, the backslash and the line break are escaped, so the rest stays inside the string
    // literal. The single quote needs no escape because the literal is in double quotes.
    EXPECT_EQ((HostPageCall{"Say", std::string("a\"b\\c\n');alert(1)//")}).Text(),
              "Say(\"a\\\"b\\\\c\\n');alert(1)//\")");
}

TEST_F(HostPageTest, NamesThatCouldBecomeCodeAreRefused) {
    // A name is one or more parts joined by single dots. A part starts with a letter, "_" or "$"
    // and may go on with digits, so "1abc" fails on its first character and "a..b" on its empty
    // part.
    for (const char* bad : {"", "1abc", "a b", "alert(1);x", "a..b", "a.", ".a", "a-b", "a()"}) {
        LogCapture log;
        EXPECT_FALSE(HostPage::CallFunction(bad)) << bad;
        EXPECT_TRUE(log.Contains(LogLevel::Warning,
                                 "HostPage: not a function name, call dropped: '" + std::string(bad) + "'"));
    }
    // A line break in the name stays inside its warning line.
    LogCapture log;
    EXPECT_FALSE(HostPage::CallFunction("a\nb"));
    // The line break is logged as a backslash and an "n", so one refused call cannot look like two
    // log lines.
    EXPECT_EQ(log.Texts(LogLevel::Warning), std::vector<std::string>{"HostPage: not a function name, call dropped: 'a\\nb'"});
    // A refused call is not recorded either.
    EXPECT_TRUE(HostPage::OutgoingCalls().empty());
    for (const char* good : {"ShowAdsReward", "ysdk.adv.show", "_x$1", "$"}) {
        EXPECT_TRUE(HostPage::IsValidFunctionName(good)) << good;
    }
}

TEST_F(HostPageTest, TransportGetsEachCallAndMayAnswerAtOnce) {
    std::vector<std::string> answers;
    HostPage::RegisterReceiver("Cmds", "SetCurrentLanguage",
                               [&](const PageCall& call) { answers.push_back(*call.argument); });
    std::vector<std::string> forwarded;
    HostPage::SetTransport([&](const HostPageCall& call) {
        forwarded.push_back(call.Text());
        // The page answers during the call and drops its transport: both must be safe.
        HostPage::Receive({"Cmds", "SetCurrentLanguage", "tr"});
        // This replaces the transport while it is still running, so HostPage must keep the running
        // function alive until it returns. The second call then finds no transport: it is recorded
        // but not forwarded, hence one forwarded text and two recorded calls.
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
    HostPage::RegisterReceiver("Cmds", "SetDomain", [&](const PageCall& call) {
        got.push_back("first:" + call.argument.value_or("-"));
    });
    EXPECT_TRUE(HostPage::Receive({"Cmds", "SetDomain", "com.tr"}));
    // A second registration under the same names replaces the first one, so the next call is heard
    // once, as "second".
    HostPage::RegisterReceiver("Cmds", "SetDomain", [&](const PageCall& call) {
        got.push_back("second:" + call.argument.value_or("-"));
    });
    EXPECT_TRUE(HostPage::Receive({"Cmds", "SetDomain"}));
    EXPECT_EQ(got, (std::vector<std::string>{"first:com.tr", "second:-"}));

    LogCapture log;
    // A receiver has already answered in this test, so unknown names are refused at once instead
    // of being held for later.
    EXPECT_FALSE(HostPage::Receive({"NoSuch", "Entry", "x"}));
    EXPECT_FALSE(HostPage::Receive({"Cmds", "NoSuchEntry"}));
    EXPECT_EQ(log.Texts(LogLevel::Warning),
              (std::vector<std::string>{"HostPage: no receiver for 'NoSuch.Entry'",
                                        "HostPage: no receiver for 'Cmds.NoSuchEntry'"}));

    HostPage::UnregisterReceiver("Cmds", "SetDomain");
    EXPECT_FALSE(HostPage::HasReceiver("Cmds", "SetDomain"));
    // Registering an empty function must not count as a receiver, or a later call would invoke
    // nothing.
    HostPage::RegisterReceiver("Cmds", "Empty", nullptr);
    EXPECT_FALSE(HostPage::HasReceiver("Cmds", "Empty"));
    EXPECT_EQ(got.size(), 2u);
}

TEST_F(HostPageTest, ObjectAndOperationAreKeptApartAndNoArgumentIsNotAnEmptyText) {
    std::vector<PageCall> got;
    const auto record = [&](const PageCall& call) { got.push_back(call); };
    // Joined with a dot, both registrations would read "a.b.c". They stay apart only if the object
    // and the operation are compared separately.
    HostPage::RegisterReceiver("a.b", "c", record);
    HostPage::RegisterReceiver("a", "b.c", record);
    const std::vector<PageCall> calls = {
        {"a.b", "c", std::nullopt},
        {"a.b", "c", std::string()},
        {"a", "b.c", std::string("x")},
    };
    for (const PageCall& call : calls) EXPECT_TRUE(HostPage::Receive(call));
    // Held and posted calls keep their shape too, in a new start with no receiver yet.
    RestartProcess();
    // With no receiver after the restart, this call is held, and the next one is posted. Both must
    // come out in that order, the missing argument still missing and the empty one still empty.
    HostPage::Receive(calls[0]);
    HostPage::Post(calls[1]);
    HostPage::RegisterReceiver("a.b", "c", record);
    HostPage::DeliverQueuedCalls();
    const std::vector<PageCall> expected = {calls[0], calls[1], calls[2], calls[0], calls[1]};
    // `got` is a local of the test and survives the restart, so it holds the three direct calls
    // followed by the two queued ones.
    EXPECT_EQ(got, expected);
}

TEST_F(HostPageTest, ReceiverMayUnregisterItselfWhileRunning) {
    int calls = 0;
    HostPage::RegisterReceiver("Obj", "Once", [&](const PageCall& call) {
        // This removes the function that is now running. HostPage must keep it alive until it
        // returns, because the next statement still uses its captures.
        HostPage::UnregisterReceiver("Obj", "Once");
        // The receiver's own state must still be alive here.
        calls += static_cast<int>(call.argument->size());
    });
    EXPECT_TRUE(HostPage::Receive({"Obj", "Once", "abc"}));
    LogCapture log;
    EXPECT_FALSE(HostPage::Receive({"Obj", "Once", "abc"}));
    // 3 is the length of "abc", added once. The second call was refused and added nothing.
    EXPECT_EQ(calls, 3);
}

TEST_F(HostPageTest, RecordingKeepsOnlyTheMostRecentCalls) {
    const std::size_t total = HostPage::MAX_RECORDED_CALLS + 5;
    for (std::size_t i = 0; i < total; ++i) HostPage::CallFunction("F", std::to_string(i));
    const auto& calls = HostPage::OutgoingCalls();
    ASSERT_EQ(calls.size(), HostPage::MAX_RECORDED_CALLS);
    // Five calls more than the limit push out numbers 0 to 4, so the oldest one kept is "5".
    EXPECT_EQ(calls.front().argument, "5");
    EXPECT_EQ(calls.back().argument, std::to_string(total - 1));
}

TEST_F(HostPageTest, CallsBeforeAnyReceiverWaitAndArriveInOrderAheadOfLaterOnes) {
    // A held call counts as accepted, so Receive returns true although nobody has heard it yet.
    EXPECT_TRUE(HostPage::Receive({"Cmds", "Lang", "de"}));
    HostPage::Post({"Cmds", "Ready"});
    EXPECT_TRUE(HostPage::Receive({"Cmds", "Unknown", "x"}));
    EXPECT_EQ(HostPage::QueuedCallCount(), 3u);
    HostPage::DeliverQueuedCalls();  // nothing can answer yet
    EXPECT_EQ(HostPage::QueuedCallCount(), 3u);

    std::vector<std::string> got;
    // Registering alone is not what the order rests on: both receivers are in place before
    // anything more is delivered, so "ready" cannot be lost while "lang" is answered.
    HostPage::RegisterReceiver("Cmds", "Lang",
                               [&](const PageCall& call) { got.push_back("lang:" + *call.argument); });
    HostPage::RegisterReceiver("Cmds", "Ready", [&](const PageCall&) { got.push_back("ready"); });
    LogCapture log;
    // A later call does not overtake the waiting ones; a waiting name nobody answers warns as usual.
    EXPECT_TRUE(HostPage::Receive({"Cmds", "Lang", "tr"}));
    // There is no DeliverQueuedCalls after the registrations. Receive itself empties the queue in
    // order before it makes its own call, and "Unknown" leaves the queue with a warning instead of
    // blocking it.
    EXPECT_EQ(got, (std::vector<std::string>{"lang:de", "ready", "lang:tr"}));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "HostPage: no receiver for 'Cmds.Unknown'"));
    EXPECT_EQ(HostPage::QueuedCallCount(), 0u);

    // Once something has answered, a name without a receiver is refused at once, not held.
    HostPage::UnregisterReceiver("Cmds", "Lang");
    HostPage::UnregisterReceiver("Cmds", "Ready");
    EXPECT_FALSE(HostPage::Receive({"Cmds", "Lang", "fr"}));
    EXPECT_EQ(HostPage::QueuedCallCount(), 0u);
}

TEST_F(HostPageTest, PostedCallsWaitForTheNextDeliveryAndThoseMadeDuringItForTheOneAfter) {
    std::vector<std::string> got;
    HostPage::RegisterReceiver("Cmds", "Ping", [&](const PageCall& call) {
        got.push_back(*call.argument);
        // The page answering at once, as a page function called from the game may.
        if (*call.argument == "1") HostPage::Post({"Cmds", "Ping", "answer"});
    });
    HostPage::Post({"Cmds", "Ping", "1"});
    HostPage::Post({"Cmds", "Ping", "2"});
    EXPECT_TRUE(got.empty());
    HostPage::DeliverQueuedCalls();
    EXPECT_EQ(got, (std::vector<std::string>{"1", "2"}));
    // A delivery takes only the calls that were queued when it began. Without that limit, a
    // receiver that posts on every call would keep one delivery going forever.
    EXPECT_EQ(HostPage::QueuedCallCount(), 1u);
    HostPage::DeliverQueuedCalls();
    EXPECT_EQ(got, (std::vector<std::string>{"1", "2", "answer"}));
}

TEST_F(HostPageTest, PostedCallsBeyondAFramesWorthAreDroppedNewestFirstWithTwoLines) {
    struct Case {
        std::size_t extra;
        std::vector<std::string> warnings;
    };
    const std::string first = "SendMessage: too many calls queued; call dropped";
    // The first dropped call is logged at once and the others are only counted: 2500 dropped are 1
    // + 2499. With a single drop there is nothing left to sum up, so the second line is missing.
    const std::vector<Case> cases = {
        {0, {}},
        {1, {first}},
        {2500, {first, "SendMessage: too many calls queued; 2499 more dropped"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extra);
        LogCapture log;
        std::vector<std::string> got;
        // Registered again in each row because `got` belongs to the row. The receiver of the row
        // before refers to a vector that no longer exists.
        HostPage::RegisterReceiver("Cmds", "Op",
                                   [&](const PageCall& call) { got.push_back(*call.argument); });
        for (std::size_t i = 0; i < HostPage::MAX_QUEUED_CALLS + c.extra; ++i)
            HostPage::Post({"Cmds", "Op", std::to_string(i)});
        EXPECT_EQ(HostPage::QueuedCallCount(), HostPage::MAX_QUEUED_CALLS);
        HostPage::DeliverQueuedCalls();
        ASSERT_EQ(got.size(), HostPage::MAX_QUEUED_CALLS);
        // The calls posted last are the ones dropped, so the kept ones run from 0 to
        // MAX_QUEUED_CALLS - 1.
        EXPECT_EQ(got.back(), std::to_string(HostPage::MAX_QUEUED_CALLS - 1));
        EXPECT_EQ(log.Texts(LogLevel::Warning), c.warnings);
        // The next frame has room again.
        HostPage::Post({"Cmds", "Op", "next"});
        HostPage::DeliverQueuedCalls();
        EXPECT_EQ(got.back(), "next");
        // The summary must also reset the count, or this second delivery would report the same
        // drops again.
        EXPECT_EQ(log.Count(LogLevel::Warning), static_cast<int>(c.warnings.size()));
    }
}

TEST_F(HostPageTest, WaitingCallsAreBoundedAndTheOldestGoFirst) {
    LogCapture log;
    for (std::size_t i = 0; i < HostPage::MAX_HELD_CALLS + 2; ++i)
        HostPage::Receive({"Obj", "N", std::to_string(i)});
    // Held calls make room the other way round from posted ones: the oldest go and the newest
    // stay.
    EXPECT_EQ(HostPage::QueuedCallCount(), HostPage::MAX_HELD_CALLS);
    EXPECT_EQ(
        log.Texts(LogLevel::Warning),
        std::vector<std::string>{"HostPage: too many calls before the game could answer; dropped 'Obj.N'"});
    std::vector<std::string> got;
    HostPage::RegisterReceiver("Obj", "N", [&](const PageCall& call) { got.push_back(*call.argument); });
    HostPage::DeliverQueuedCalls();
    ASSERT_EQ(got.size(), HostPage::MAX_HELD_CALLS);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "HostPage: too many calls before the game could answer; 1 more dropped"));
    // Two calls too many push out "0" and "1". The first loss was logged by name as it happened,
    // the second is the "1 more" logged on delivery.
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
        // Without a restart the receiver of the row before would still be registered, and the
        // calls would be answered at once instead of held.
        RestartProcess();
        LogCapture log;
        for (std::size_t i = 0; i < HostPage::MAX_HELD_CALLS + c.dropped; ++i)
            HostPage::Receive({"Flood", "Op", "x"});
        std::size_t got = 0;
        HostPage::RegisterReceiver("Flood", "Op", [&](const PageCall&) { ++got; });
        HostPage::DeliverQueuedCalls();
        EXPECT_EQ(got, HostPage::MAX_HELD_CALLS);
        // 10000 lost calls still cost two lines: one for the first and one for the other 9999.
        EXPECT_EQ(log.Texts(LogLevel::Warning), c.warnings);
        // Summed up once: a later delivery adds no line.
        HostPage::DeliverQueuedCalls();
        EXPECT_EQ(log.Count(LogLevel::Warning), static_cast<int>(c.warnings.size()));
    }
}
