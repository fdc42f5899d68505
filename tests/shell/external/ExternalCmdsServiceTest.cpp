/*
 * Drives ExternalCmdsService from both sides of its exchange with the host page. Outgoing commands
 * are read back from the calls HostPage recorded; incoming ones enter through HostPage::Receive,
 * addressed by object name and entry point, and come out as answers to stored callbacks, as events
 * to subscribers, or as log warnings. The fixture builds a world holding one service and records
 * each event in heard, which tests clear between cases. The last test uses a bare fixture instead,
 * since it needs calls to arrive before any service exists.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/EngineClasses.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/LogText.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/platform/HostPage.h"
#include "shell/external/ExternalCmdsService.h"
#include "support/FreshProcess.h"

using shell::ExternalCmdsService;
using shell::ExternalRecieveCmdId;
using shell::ExternalSendingCmdId;

namespace {

// One raised event as a subscriber saw it. The defaulted equality lets whole vectors be compared,
// so a missing, extra or misplaced event fails a test.
struct Heard {
    ExternalRecieveCmdId id;
    std::string argument;
    bool operator==(const Heard&) const = default;
};

class ExternalCmdsServiceTest : public test::FreshProcess {
protected:
    // The classes are registered before the component is created. The object's name matters: Page
    // addresses its calls to ExternalCmdsService, the name given here.
    void SetUp() override {
        engine::RegisterEngineClasses();
        engine::ClassRegistry::Add<ExternalCmdsService>();
        service = world.CreateObject("ExternalCmdsService")->AddComponent<ExternalCmdsService>();
        service->SubscribeOnExternalCmdRecieved(
            [this](ExternalRecieveCmdId id, const std::string& argument) { heard.push_back({id, argument}); });
    }

    // The page calling the game, by object name and entry point.
    bool Page(const std::string& entry, std::optional<std::string> argument = std::nullopt) {
        return engine::HostPage::Receive({"ExternalCmdsService", entry, std::move(argument)});
    }
    // Turns the recorded calls into text such as ShowAdsReward(), in the order they were sent.
    std::vector<std::string> SentTexts() const {
        std::vector<std::string> texts;
        for (const auto& call : engine::HostPage::OutgoingCalls()) texts.push_back(call.Text());
        return texts;
    }

    engine::World world;
    // Being a member, the capture exists before SetUp runs, so it also holds whatever is logged
    // while the service is created.
    engine::LogCapture log;
    // A plain pointer that the fixture never deletes. Tests that destroy the service's object do
    // not use it afterwards.
    ExternalCmdsService* service = nullptr;
    std::vector<Heard> heard;
};

TEST_F(ExternalCmdsServiceTest, SendCallsThePagesFunctionOfTheCommandsName) {
    service->Send(ExternalSendingCmdId::ShowAdsReward);
    service->Send(ExternalSendingCmdId::GamePlayStop);
    // The function called on the page is ShowRateNative, without the Dialog of the method's name,
    // so the two cannot be derived from each other.
    service->ShowRateNativeDialog();
    EXPECT_EQ(SentTexts(), (std::vector<std::string>{"ShowAdsReward()", "GamePlayStop()", "ShowRateNative()"}));
}

TEST_F(ExternalCmdsServiceTest, QuestionsSendTheirCommand) {
    // Empty callbacks are enough here, as only the sending is checked. Two names differ from their
    // methods: TryToLogin sends ShowAutentification, and GetCurrentLang sends GetCurrentLanguage.
    service->GetAutentificationState({});
    service->TryToLogin({});
    service->GetRateAvailiableState({});
    service->GetCurrentLang({});
    service->GetCurrentDomain({});
    EXPECT_EQ(SentTexts(), (std::vector<std::string>{"GetAutentificationState()", "ShowAutentification()",
                                                     "GetRateAvailiableState()", "GetCurrentLanguage()",
                                                     "GetCurrentDomain()"}));
}

TEST_F(ExternalCmdsServiceTest, EveryLanguageQuestionHearsEveryAnswer) {
    std::vector<std::string> first, second;
    // Language callbacks add up and stay registered after an answer. Both hear tr and then ru,
    // although nothing was asked between the two.
    service->GetCurrentLang([&](const std::string& lang) { first.push_back(lang); });
    service->GetCurrentLang([&](const std::string& lang) { second.push_back(lang); });
    ASSERT_TRUE(Page("SetCurrentLanguage", "tr"));
    ASSERT_TRUE(Page("SetCurrentLanguage", "ru"));  // nobody asked again
    EXPECT_EQ(first, (std::vector<std::string>{"tr", "ru"}));
    EXPECT_EQ(second, (std::vector<std::string>{"tr", "ru"}));
    // Each answer raises one event, however many callbacks heard it: two answers and two callbacks
    // give two events, not four.
    EXPECT_EQ(heard, (std::vector<Heard>{{ExternalRecieveCmdId::SetCurrentLanguage, "tr"},
                                         {ExternalRecieveCmdId::SetCurrentLanguage, "ru"}}));
}

TEST_F(ExternalCmdsServiceTest, OnlyTheExactTextTrueMeansTrue) {
    std::vector<bool> answers;
    // The question is asked once and its callback serves all eight answers: six texts, of which
    // only the first is true, then UserLogined for true and UserUnlogined for false.
    service->GetAutentificationState([&](bool state) { answers.push_back(state); });
    for (const char* text : {"true", "True", "TRUE", "1", "", "true "}) Page("SetUserAutentificatedState", text);
    Page("UserLogined");
    Page("UserUnlogined");
    EXPECT_EQ(answers, (std::vector<bool>{true, false, false, false, false, false, true, false}));
    EXPECT_TRUE(heard.empty()) << "answers raise no event";
}

TEST_F(ExternalCmdsServiceTest, AnswersReachTheLatestCallbackOfTheirQuestion) {
    std::vector<std::string> log_;
    service->TryToLogin([&](bool ok) { log_.push_back(std::string("first ") + (ok ? "in" : "out")); });
    // Here a second question replaces the callback of the first, unlike the language callbacks, so
    // closing the login window reports only "second in".
    service->TryToLogin([&](bool ok) { log_.push_back(std::string("second ") + (ok ? "in" : "out")); });
    Page("OnAutentificationClose", "true");
    service->GetRateAvailiableState([&](bool ok) { log_.push_back(std::string("rate ") + (ok ? "yes" : "no")); });
    // Three entry points feed the same rate callback: two with a fixed answer, and
    // SetRateAvailiableState with the answer in its argument.
    Page("RateAvailiable");
    Page("RateUnavailiable");
    Page("SetRateAvailiableState", "true");
    std::string domain;
    service->GetCurrentDomain([&](const std::string& d) { domain = d; });
    Page("SetDomain", "example.org");
    EXPECT_EQ(log_, (std::vector<std::string>{"second in", "rate yes", "rate no", "rate yes"}));
    EXPECT_EQ(domain, "example.org");
    // Of the answers above, only SetDomain also raises an event; the login and rate answers reach
    // their callbacks alone.
    EXPECT_EQ(heard, (std::vector<Heard>{{ExternalRecieveCmdId::SetDomain, "example.org"}}));
}

TEST_F(ExternalCmdsServiceTest, AnAnswerDuringTheSendFindsItsCallback) {
    // This transport answers from inside the send, before GetAutentificationState has returned.
    // The service therefore has to store the callback before it sends; the other way round, the
    // answer would find no callback and be lost.
    engine::HostPage::SetTransport([](const engine::HostPageCall& call) {
        if (call.name == "GetAutentificationState")
            engine::HostPage::Receive({"ExternalCmdsService", "UserLogined"});
    });
    std::vector<bool> answers;
    service->GetAutentificationState([&](bool state) { answers.push_back(state); });
    EXPECT_EQ(answers, std::vector<bool>{true});
}

TEST_F(ExternalCmdsServiceTest, AnswersNobodyWaitsForAreDroppedSilently) {
    for (const char* entry : {"SetUserAutentificatedState", "UserLogined", "OnAutentificationClose", "RateAvailiable",
                              "SetDomain", "SetCurrentLanguage"})
        EXPECT_TRUE(Page(entry, "true"));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning) + log.Count(engine::LogLevel::Error), 0);
}

TEST_F(ExternalCmdsServiceTest, EntryPointsRaiseTheirEvents) {
    struct Case {
        const char* entry;
        const char* argument;
        Heard expected;
    };
    // SdkInited and SdkIsNotInited share one id and differ only in the argument, so a listener for
    // Inited has to read it. Recieve takes a command by name or by number, where "4" is Focused
    // and "16" is UserLogined, and raises it with an empty argument.
    const Case cases[] = {
        {"SdkInited", "", {ExternalRecieveCmdId::Inited, "Inited"}},
        {"SdkIsNotInited", "", {ExternalRecieveCmdId::Inited, "NotInited"}},
        {"OnAdsInterstitialOpen", "", {ExternalRecieveCmdId::OnAdsInterstitialOpen, ""}},
        {"OnAdsInterstitialClose", "", {ExternalRecieveCmdId::OnAdsInterstitialClose, ""}},
        {"OnAdsInterstitialFailed", "", {ExternalRecieveCmdId::OnAdsInterstitialFailed, ""}},
        {"OnAdsRewardOpen", "", {ExternalRecieveCmdId::OnAdsRewardOpen, ""}},
        {"OnAdsRewardRecieved", "", {ExternalRecieveCmdId::OnAdsRewardRecieved, ""}},
        {"OnAdsRewardClose", "", {ExternalRecieveCmdId::OnAdsRewardClose, ""}},
        {"OnAdsRewardFailed", "no fill", {ExternalRecieveCmdId::OnAdsRewardFailed, "no fill"}},
        {"Recieve", "OnAdsRewardRecieved", {ExternalRecieveCmdId::OnAdsRewardRecieved, ""}},
        {"Recieve", "UnFocus", {ExternalRecieveCmdId::UnFocus, ""}},
        {"Recieve", "4", {ExternalRecieveCmdId::Focused, ""}},
        {"Recieve", "16", {ExternalRecieveCmdId::UserLogined, ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.entry) + "(" + c.argument + ")");
        heard.clear();
        ASSERT_TRUE(Page(c.entry, c.argument));
        EXPECT_EQ(heard, std::vector<Heard>{c.expected});
    }
    // The page may send commands as numbers, so the enum values are part of the agreement with it.
    // Inserting a value before this one would shift the number and change what the page's calls
    // mean.
    EXPECT_EQ(static_cast<int>(ExternalRecieveCmdId::OnAdsRewardRecieved), 13);
}

TEST_F(ExternalCmdsServiceTest, ACommandNameThatDoesNotParseIsLoggedAndIgnored) {
    // Names are case sensitive, and a number must be bare digits within the enum: 16 is accepted
    // above, 17 is not. A leading space or sign is refused, and so is a number too large for an
    // integer.
    for (const char* text : {"Dance", "focused", "17", "-1", " 4", "+4", "", "99999999999999999999"}) {
        SCOPED_TRACE(text);
        log.Clear();
        Page("Recieve", text);
        // The text follows cmd with no space between, so 17 is logged as "Cannot parse cmd17".
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, std::string("ExternalCmdsService: Cannot parse cmd") + text));
    }
    // Nothing clears heard inside the loop, so this one check covers all eight texts.
    EXPECT_TRUE(heard.empty());
}

// The page may leave the argument out; an entry point that takes a text then acts as on an empty one.
TEST_F(ExternalCmdsServiceTest, ATextEntryPointCalledWithoutArgumentActsAsOnAnEmptyText) {
    std::vector<std::string> languages, domains;
    std::vector<bool> states;
    service->GetCurrentLang([&](const std::string& lang) { languages.push_back(lang); });
    service->GetCurrentDomain([&](const std::string& domain) { domains.push_back(domain); });
    service->GetAutentificationState([&](bool state) { states.push_back(state); });
    // Makes one call from a clean state and returns all its visible effects: events, language,
    // domain and state answers, and warnings. make_tuple copies the vectors, so a later call that
    // clears them leaves an earlier result intact, and two outcomes can be compared in one
    // expression.
    const auto outcome = [&](const std::string& entry, std::optional<std::string> argument) {
        heard.clear();
        languages.clear();
        domains.clear();
        states.clear();
        log.Clear();
        EXPECT_TRUE(Page(entry, std::move(argument)));
        return std::make_tuple(heard, languages, domains, states, log.Texts(engine::LogLevel::Warning));
    };
    for (const char* entry :
         {"Recieve", "SetCurrentLanguage", "SetDomain", "SetUserAutentificatedState", "OnAdsRewardFailed"}) {
        SCOPED_TRACE(entry);
        EXPECT_EQ(outcome(entry, std::nullopt), outcome(entry, std::string()));
    }
    // Index 4 holds the warnings and index 0, used below, the events. These two checks show that
    // the equal outcomes above were not merely both empty.
    EXPECT_EQ(std::get<4>(outcome("Recieve", std::nullopt)),
              std::vector<std::string>{"ExternalCmdsService: Cannot parse cmd"});
    EXPECT_EQ(std::get<0>(outcome("OnAdsRewardFailed", std::nullopt)),
              (std::vector<Heard>{{ExternalRecieveCmdId::OnAdsRewardFailed, ""}}));
}

TEST_F(ExternalCmdsServiceTest, TheInProgramFormRaisesWithAnEmptyArgument) {
    // This overload takes the id directly, with no text to parse.
    service->Recieve(ExternalRecieveCmdId::OnRateState);
    EXPECT_EQ(heard, (std::vector<Heard>{{ExternalRecieveCmdId::OnRateState, ""}}));
}

TEST_F(ExternalCmdsServiceTest, UnsubscribedListenersHearNothing) {
    int other = 0;
    shell::ListenerId id = service->SubscribeOnExternalCmdRecieved([&](ExternalRecieveCmdId, const std::string&) { ++other; });
    Page("SdkInited");
    // The first SdkInited reaches both listeners, the second only the fixture's own, which gives 1
    // for other and 2 for heard.
    service->UnsubscribeOnExternalCmdRecieved(id);
    Page("SdkInited");
    EXPECT_EQ(other, 1);
    EXPECT_EQ(heard.size(), 2u);
    // Subscribing an empty function yields the id 0.
    EXPECT_EQ(service->SubscribeOnExternalCmdRecieved({}), 0);
}

TEST_F(ExternalCmdsServiceTest, BadPageCallsAreDroppedWithAWarning) {
    // 0xC3 opens a two-byte UTF-8 sequence, but 0x28 is not a continuation byte, so the text is
    // invalid.
    const std::string notUtf8("\xC3\x28", 2);
    Page("OnAdsRewardFailed", notUtf8);
    // 70 * 1024 is 71680 bytes, above the limit of 65536 for an argument.
    Page("OnAdsRewardFailed", std::string(70 * 1024, 'x'));
    EXPECT_FALSE(engine::HostPage::Receive({"ExternalCmdsService", "Nothing"}));  // never exposed
    EXPECT_TRUE(heard.empty());
    EXPECT_GE(log.Count(engine::LogLevel::Warning), 3);
}

TEST_F(ExternalCmdsServiceTest, ACallWhoseArgumentHoldsANulIsRefusedWhole) {
    struct Case {
        std::string entry;
        std::string argument;
    };
    // The lengths are given so that the strings keep their NUL: 7 + 1 + 4 is 12 for the first. Its
    // beginning, Focused, is a valid command, so a reader that stopped at the NUL would raise an
    // event; the call has to be dropped whole instead.
    const std::vector<Case> cases = {
        {"Recieve", std::string("Focused\0Tail", 12)},
        {"SetDomain", std::string("example.org\0.evil", 17)},
        {"OnAdsRewardFailed", std::string("\0", 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        heard.clear();
        log.Clear();
        Page(c.entry, c.argument);
        EXPECT_TRUE(heard.empty());
        // Comparing the full list also proves that there is exactly one warning, and that the
        // service itself added none.
        EXPECT_EQ(log.Texts(engine::LogLevel::Warning),
                  std::vector<std::string>{"PageEntryPoints: call dropped: argument holds a NUL character"});
    }
}

TEST_F(ExternalCmdsServiceTest, PageTextInTheLogIsEscapedAndCut) {
    struct Case {
        std::string entry;
        std::string argument;
        std::string warning;
    };
    // Control characters are written as visible escapes, so a line break in the page's text cannot
    // start a new log line. The long text has 60 * 1024 = 61440 bytes, which is under the argument
    // limit and so reaches the service; the log keeps the first DEFAULT_LIMIT characters and then
    // states the full size.
    const std::vector<Case> cases = {
        {"Recieve", "Dance\nExternalCmdsService: forged", "ExternalCmdsService: Cannot parse cmdDance\\nExternalCmdsService: forged"},
        {"Recieve", "\x1b[2J\x07", "ExternalCmdsService: Cannot parse cmd\\x1B[2J\\x07"},
        {"Recieve", std::string(60 * 1024, 'x'),
         "ExternalCmdsService: Cannot parse cmd" + std::string(engine::LogText::DEFAULT_LIMIT, 'x') + "... (61440 bytes)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.warning.substr(0, 60));
        log.Clear();
        Page(c.entry, c.argument);
        EXPECT_EQ(log.Texts(engine::LogLevel::Warning), std::vector<std::string>{c.warning});
    }
    log.Clear();
    // The object name comes from the page as well, so HostPage escapes it in its own warning.
    EXPECT_FALSE(engine::HostPage::Receive({"No\x1b[0mSuch", "Op"}));
    EXPECT_EQ(log.Texts(engine::LogLevel::Warning), std::vector<std::string>{"HostPage: no receiver for 'No\\x1B[0mSuch.Op'"});
}

TEST_F(ExternalCmdsServiceTest, TheEntryPointsGoWithTheObject) {
    EXPECT_TRUE(engine::HostPage::HasReceiver("ExternalCmdsService", "SetDomain"));
    world.Destroy(service->GetSceneObject());
    // The entry points are checked after one step of the world, not straight after Destroy.
    world.Step(0.02);
    EXPECT_FALSE(engine::HostPage::HasReceiver("ExternalCmdsService", "SetDomain"));
    EXPECT_FALSE(engine::HostPage::Receive({"ExternalCmdsService", "SetDomain", "x"}));
}

}  // namespace

namespace {

TEST_F(ExternalCmdsServiceTest, AnotherWorldsChannelKeepsTheEntryPointsWhenOneGoes) {
    engine::World other;
    // Both worlds now hold a service under the same object name, so they share the same entry
    // points. Removing the first must not take away the registration that the second still relies
    // on.
    auto* second = other.CreateObject("ExternalCmdsService")->AddComponent<ExternalCmdsService>();
    std::vector<Heard> secondHeard;
    second->SubscribeOnExternalCmdRecieved(
        [&](ExternalRecieveCmdId id, const std::string& argument) { secondHeard.push_back({id, argument}); });
    world.Destroy(service->GetSceneObject());
    world.Step(0.02);
    EXPECT_TRUE(engine::HostPage::HasReceiver("ExternalCmdsService", "SdkInited"));
    EXPECT_TRUE(Page("SdkInited"));  // delivered in the current world, the other one
    EXPECT_EQ(secondHeard, (std::vector<Heard>{{ExternalRecieveCmdId::Inited, "Inited"}}));
    EXPECT_TRUE(heard.empty());
}

}  // namespace

// The page may call as soon as the game shows its first frame, before the channel's scene exists.
class ExternalCmdsServiceStartTest : public test::FreshProcess {};

TEST_F(ExternalCmdsServiceStartTest, WhatThePageSendsBeforeTheChannelExistsReachesItInOrder) {
    engine::RegisterEngineClasses();
    engine::ClassRegistry::Add<ExternalCmdsService>();
    engine::LogCapture log;
    // No world exists yet, but true is returned: the call is kept for later and not refused.
    EXPECT_TRUE(engine::HostPage::Receive({"ExternalCmdsService", "SdkInited"}));
    EXPECT_TRUE(engine::HostPage::Receive({"ExternalCmdsService", "SetCurrentLanguage", "de"}));

    engine::World world;
    auto* service = world.CreateObject("ExternalCmdsService")->AddComponent<ExternalCmdsService>();
    std::vector<Heard> heard;
    // The listener has to be in place before the queued calls are delivered, because an event
    // reaches only those subscribed when it is raised.
    service->SubscribeOnExternalCmdRecieved(
        [&](ExternalRecieveCmdId id, const std::string& argument) { heard.push_back({id, argument}); });
    engine::HostPage::DeliverQueuedCalls();
    // Both calls arrive in the order the page made them, and each raises its event just as a
    // direct call would.
    EXPECT_EQ(heard, (std::vector<Heard>{{ExternalRecieveCmdId::Inited, "Inited"},
                                         {ExternalRecieveCmdId::SetCurrentLanguage, "de"}}));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
}
