// The UMP back end against the simulated ad world, on the manual clock of the test world.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "consent/AdmobConsentImplementation.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "sdk/ump/ConsentInformation.h"
#include "sdk/world/AdWorld.h"
#include "shell/config/StoreRules.h"
#include "shell/gate/ParentalGate.h"
#include "engine/ui/PointerEventData.h"
#include "shell/runtime/GlobalRoutinePlayer.h"
#include "shell/runtime/MainThreadQueue.h"
#include "shell/runtime/OryxMainThreadDispatcher.h"
#include "support/CaseName.h"
#include "support/FreshProcess.h"

using consent::AdmobConsentImplementation;
using engine::LogLevel;
using sdk::ump::ConsentInformation;
using sdk::ump::ConsentStatus;
using sdk::world::AdWorld;
using sdk::world::AdWorldDescription;
using sdk::world::ConsentAnswer;

namespace {

// Twenty frames make a simulated second, so a wait of 15 seconds takes about 300 steps.
constexpr double FRAME = 0.05;  // exact enough: waits below are checked with a frame's slack
// Lines puts this in front of the text a test passes, so the tests name only what follows it.
const std::string PREFIX = "AdmobConsentManager - ";

// Start builds a back end under chosen rules and world, the step helpers move the clock, and
// Lines, FormLoaded and FormUp read the outcome from the log, the debug text and the ad world. The
// fixture keeps one World for the whole test, so a second Start plays the next run of the same
// player.
class AdmobConsentTest : public test::FreshProcess {
protected:
    void SetUp() override {
        ConsentInformation::Reset();  // no consent stored by an earlier test
        engine::SceneObject* services = world.CreateObject("Services");
        player = services->AddComponent<shell::GlobalRoutinePlayer>();
        services->AddComponent<shell::OryxMainThreadDispatcher>();
    }
    // The back end goes first, while the world and player it was given still exist. The rest is
    // static state that outlives the fixture's members, so each value is put back to its neutral
    // setting.
    void TearDown() override {
        engine::Time::SetTimeScale(1);
        backEnd.reset();
        shell::StoreRules::SetForTests(std::nullopt);
        shell::ParentalGate::SetRequired(std::nullopt);
        ConsentInformation::Reset();
    }

    // A world where the test answers the form itself.
    static AdWorldDescription World(bool required) {
        AdWorldDescription d = AdWorldDescription::Default();
        d.consent.required = required;
        // With no scripted answer the form stays up until the test calls AnswerConsentForm, which
        // gives StepUntil(FormUp) a state to catch.
        d.consent.answer.reset();
        return d;
    }
    // Untagged unless `underAgeTag`: the UMP flow of a store whose section leaves the tag off.
    void Start(const AdWorldDescription& description, bool underAgeTag = false) {
        shell::MobileStoreConfig rules;
        rules.Consent_tagForUnderAgeOfConsent = underAgeTag;
        // Rules and ad world are set before the back end is built, so it can't see those of an
        // earlier Start.
        shell::StoreRules::SetForTests(rules);
        AdWorld::Instance().SetDescription(description);
        backEnd = std::make_unique<AdmobConsentImplementation>();
        // Subscribed before Init, so an update announced from Init onwards is counted. A second
        // Start does not set updates back to zero.
        backEnd->SubscribeOnUpdateStatus([this] { ++updates; });
        backEnd->Init(&shell::MainThreadQueue::Instance(), player->GetHandle());
    }
    void StepFor(double seconds) {
        // Adding 0.05 over and over drifts slightly from the exact sum. The 1e-9 margin stops a
        // sum just short of the target from costing an extra frame: StepFor(3) means 60 frames,
        // not 61.
        for (double t = 0; t < seconds - 1e-9; t += FRAME) world.Step(FRAME);
    }
    // Steps until `done`; false when `maxSeconds` ran out first.
    bool StepUntil(const std::function<bool()>& done, double maxSeconds = 30) {
        // The condition is checked before each step, so one that already holds takes no simulated
        // time.
        for (double t = 0; t < maxSeconds; t += FRAME) {
            if (done()) return true;
            world.Step(FRAME);
        }
        // The last step may be the one that fulfils the condition, hence one more check after the
        // loop.
        return done();
    }
    int Lines(const std::string& text) const {
        int n = 0;
        // The whole line must match, and the comparison adds 0 or 1. Asking for "ShowConsentForm"
        // therefore does not count "ShowConsentForm - error: Is not loaded now!". The count runs
        // from the last log.Clear().
        for (const std::string& line : log.Texts(LogLevel::Info)) n += line == PREFIX + text;
        return n;
    }
    // Relies on the exact wording of the debug text, which
    // TheDebugStatusListsTheButtonTheStatusAndTheForm pins down.
    bool FormLoaded() const { return backEnd->DebugStatus().find("LOADED: True") != std::string::npos; }
    // The shown form was dismissed and a fresh one has loaded.
    bool FreshFormLoaded() const { return Lines("OnShowConsentFrom") >= 1 && FormLoaded(); }
    static bool FormUp() { return AdWorld::Instance().IsConsentFormUp(); }
    static bool Journaled(const std::string& prefix) {
        // rfind with position 0 can match only at the start of the entry, so this is a prefix test
        // and not a search.
        for (const std::string& entry : AdWorld::Instance().Journal())
            if (entry.rfind(prefix, 0) == 0) return true;
        return false;
    }

    engine::World world;
    shell::GlobalRoutinePlayer* player = nullptr;
    engine::LogCapture log;
    std::unique_ptr<AdmobConsentImplementation> backEnd;
    int updates = 0;
};

TEST_F(AdmobConsentTest, AFirstLaunchWhereConsentIsRequiredShowsTheFormOnceThenKeepsAFreshOne) {
    Start(World(true));
    ASSERT_TRUE(StepUntil(FormUp)) << "the form comes up after one update and one load";
    EXPECT_EQ(Lines("UpdateConsentInfo"), 1);
    EXPECT_EQ(Lines("OnConsentInfoUpdated - available: True, status: Required."), 1);
    EXPECT_EQ(Lines("ShowConsentForm"), 1);
    EXPECT_TRUE(backEnd->IsNeedRevokeButton()) << "Required already offers the button";
    // Taken before the answer, so the check below measures the dismissal alone, whatever was
    // announced on the way to the form.
    const int updatesBeforeAnswer = updates;

    AdWorld::Instance().AnswerConsentForm(ConsentAnswer::Consent);
    ASSERT_TRUE(StepUntil([&] { return Lines("OnShowConsentFrom") == 1; }));
    EXPECT_EQ(updates, updatesBeforeAnswer + 1) << "the dismissal announces the new state";
    EXPECT_EQ(ConsentInformation::ConsentStatus(), ConsentStatus::Obtained);
    EXPECT_TRUE(backEnd->IsNeedRevokeButton());

    ASSERT_TRUE(StepUntil([&] { return FormLoaded(); })) << "a fresh form for revoking";
    // A hundred frames with a loaded form at hand, in which a second automatic show would have
    // time to appear.
    StepFor(5);
    EXPECT_FALSE(FormUp());
    EXPECT_EQ(Lines("ShowConsentForm"), 1) << "shown automatically once per run";
    // One load for the form that was answered and one for the form kept for revoking.
    EXPECT_EQ(Lines("LoadConsentForm"), 2);
}

TEST_F(AdmobConsentTest, AReturningPlayerWithStoredConsentSeesNoFormUntilRevoking) {
    Start(World(true));
    ASSERT_TRUE(StepUntil(FormUp));
    AdWorld::Instance().AnswerConsentForm(ConsentAnswer::Consent);
    ASSERT_TRUE(StepUntil([&] { return FreshFormLoaded(); }));

    // The next run: the SDK remembers the answer.
    log.Clear();
    // ConsentInformation is not reset between the two runs, so the stored answer carries over
    // while the back end is new. The cleared log makes the counts below belong to this run.
    Start(World(true));
    // FreshFormLoaded would not do here: no form is dismissed in this run, so its log line does
    // not come.
    ASSERT_TRUE(StepUntil([&] { return FormLoaded(); }));
    StepFor(3);
    EXPECT_FALSE(FormUp());
    EXPECT_EQ(Lines("ShowConsentForm"), 0);
    EXPECT_EQ(Lines("OnConsentInfoUpdated - available: True, status: Obtained."), 1);
    EXPECT_TRUE(backEnd->IsNeedRevokeButton());

    backEnd->Revoke();
    ASSERT_TRUE(StepUntil(FormUp)) << "revoking shows the form again";
    // The count goes from 0 to 1, so this show comes from Revoke and not from the start.
    EXPECT_EQ(Lines("ShowConsentForm"), 1);
}

TEST_F(AdmobConsentTest, WhereConsentIsNotRequiredNothingIsShownButAFormIsKeptWhenAvailable) {
    AdWorldDescription d = World(false);
    // Availability is set apart from the requirement: a form can be loaded although the status
    // asks for none.
    d.consent.formAvailable = true;
    Start(d);
    ASSERT_TRUE(StepUntil([&] { return FormLoaded(); }));
    StepFor(3);
    EXPECT_FALSE(FormUp());
    EXPECT_EQ(ConsentInformation::ConsentStatus(), ConsentStatus::NotRequired);
    EXPECT_FALSE(backEnd->IsNeedRevokeButton());
    EXPECT_EQ(Lines("ShowConsentForm"), 0);
}

TEST_F(AdmobConsentTest, ADismissedStartFormIsNotShownAgainInThatRun) {
    Start(World(true));
    ASSERT_TRUE(StepUntil(FormUp));
    AdWorld::Instance().AnswerConsentForm(ConsentAnswer::Dismiss);
    ASSERT_TRUE(StepUntil([&] { return FreshFormLoaded(); })) << "the next pass loads a fresh form";
    StepFor(5);
    EXPECT_FALSE(FormUp());
    // A dismissal leaves the status at Required, so the status alone would still call for a form.
    // What holds it back is the rule of one automatic show per run.
    EXPECT_EQ(ConsentInformation::ConsentStatus(), ConsentStatus::Required);
    EXPECT_TRUE(backEnd->IsNeedRevokeButton());
    EXPECT_EQ(Lines("ShowConsentForm"), 1);
}

TEST_F(AdmobConsentTest, AFailedFirstUpdateIsRetriedAfterFifteenRealSecondsAtTimeScaleZero) {
    // The game clock stands still from here on, so a retry timed by game time would not come. The
    // last check of the test confirms that no game time passed.
    engine::Time::SetTimeScale(0);
    AdWorldDescription d = World(true);
    // The first update fails and the second one succeeds.
    d.consent.updateFailures = 1;
    Start(d);
    // Built from the error the simulated world is set to return, so the check follows the
    // description if its code or message changes.
    const std::string failure = "OnConsentInfoUpdated - error: '" + std::to_string(d.consent.updateError.code) +
                                " - " + d.consent.updateError.message + "'";
    ASSERT_TRUE(StepUntil([&] { return Lines(failure) == 1; }));
    const double failedAt = engine::Time::RealtimeSinceStartup();
    EXPECT_EQ(updates, 1) << "a failed update still announces itself";

    // The limit of 20 seconds leaves room for the 15 second pause but would not hide a much longer
    // one.
    ASSERT_TRUE(StepUntil([&] { return Lines("UpdateConsentInfo") == 2; }, 20));
    const double waited = engine::Time::RealtimeSinceStartup() - failedAt;
    // Both ends of the wait are noticed at frame boundaries, so 14.9 to 15.1 seconds is accepted.
    EXPECT_NEAR(waited, 15.0, 2 * FRAME);
    EXPECT_FALSE(FormUp()) << "nothing is shown before an update succeeded";
    EXPECT_EQ(Lines("LoadConsentForm"), 0);

    ASSERT_TRUE(StepUntil(FormUp));
    EXPECT_EQ(engine::Time::GameTime(), 0.0);
}

TEST_F(AdmobConsentTest, AFailedFormLoadIsRetriedAfterFifteenRealSeconds) {
    AdWorldDescription d = World(true);
    // The update succeeds at once here. Only the load is repeated, which is why updates stays at 1
    // below.
    d.consent.formLoadFailures = 1;
    Start(d);
    const std::string failure = "OnLoadConsentForm - error: '" + std::to_string(d.consent.formLoadError.code) +
                                " - " + d.consent.formLoadError.message + "'";
    ASSERT_TRUE(StepUntil([&] { return Lines(failure) == 1; }));
    const double failedAt = engine::Time::RealtimeSinceStartup();
    ASSERT_TRUE(StepUntil([&] { return Lines("LoadConsentForm") == 2; }, 20));
    EXPECT_NEAR(engine::Time::RealtimeSinceStartup() - failedAt, 15.0,
                2 * FRAME);
    EXPECT_EQ(updates, 1) << "a form load does not announce a new state";
    ASSERT_TRUE(StepUntil(FormUp));
}

TEST_F(AdmobConsentTest, RevokeWhileTheFormIsStillLoadingShowsNothing) {
    Start(World(true));
    ASSERT_TRUE(StepUntil([&] { return Lines("LoadConsentForm") == 1; }));
    // Guards the premise: the load has begun but its form is not there, and no step may come
    // between this and Revoke.
    ASSERT_FALSE(FormLoaded());
    backEnd->Revoke();
    // The refusal is logged at once, without a step. The request is not kept for later, since the
    // check at the end finds a single show, the one of the start.
    EXPECT_EQ(Lines("ShowConsentForm - error: Is not loaded now!"), 1);
    EXPECT_FALSE(FormUp());
    // The start show still comes once the form is there.
    ASSERT_TRUE(StepUntil(FormUp));
    EXPECT_EQ(Lines("ShowConsentForm"), 1);
}

TEST_F(AdmobConsentTest, DebugResetAnnouncesTheForgottenStatusBeforeTheNewUpdateAnswers) {
    Start(World(true));
    ASSERT_TRUE(StepUntil(FormUp));
    AdWorld::Instance().AnswerConsentForm(ConsentAnswer::Consent);
    ASSERT_TRUE(StepUntil([&] { return FreshFormLoaded(); }));
    ASSERT_EQ(ConsentInformation::ConsentStatus(), ConsentStatus::Obtained);

    std::vector<ConsentStatus> seen;
    // A second listener beside the counter of Start. It stores the status as it is at the moment
    // of each call, which a check after the fact could not show.
    backEnd->SubscribeOnUpdateStatus([&] { seen.push_back(ConsentInformation::ConsentStatus()); });
    backEnd->DebugReset();
    // No step lies between the reset and this check, so a notification put off to a later frame
    // would fail here.
    ASSERT_EQ(seen.size(), 1u) << "raised at once, on the caller's stack";
    EXPECT_EQ(seen[0], ConsentStatus::Unknown);
    ASSERT_TRUE(StepUntil([&] { return seen.size() == 2; }));
    EXPECT_EQ(seen[1], ConsentStatus::Required) << "the new update found no stored consent";
    // The status is Required again and three seconds pass, yet no form comes: the automatic show
    // of this back end is already spent.
    StepFor(3);
    EXPECT_FALSE(FormUp()) << "the start routine is not restarted";
}

TEST_F(AdmobConsentTest, TheDebugStatusListsTheButtonTheStatusAndTheForm) {
    Start(World(true));
    // Read before the first step, so it shows the state ahead of the first answer from UMP. The
    // whole text is compared, line breaks included.
    EXPECT_EQ(backEnd->DebugStatus(),
              "IsNeedRevokeButton: False\n\nConsentStatus: Unknown\nIsConsentFormAvailable: False, LOADED: False\n");
    ASSERT_TRUE(StepUntil([&] { return FormLoaded(); }));
    EXPECT_EQ(backEnd->DebugStatus(),
              "IsNeedRevokeButton: True\n\nConsentStatus: Required\nIsConsentFormAvailable: True, LOADED: True\n");
}

TEST_F(AdmobConsentTest, TheDebugOperationsRunOneStepEach) {
    Start(World(true));
    ASSERT_TRUE(StepUntil([&] { return FormLoaded(); }));
    ASSERT_TRUE(StepUntil(FormUp));
    // Answers the start form first, so that the operations below begin with a fresh form loaded
    // and none on screen.
    AdWorld::Instance().AnswerConsentForm(ConsentAnswer::Decline);
    ASSERT_TRUE(StepUntil([&] { return FreshFormLoaded(); }));
    log.Clear();

    // The three operations run without a step between them, and each must log its line before it
    // returns.
    backEnd->DebugUpdate();
    EXPECT_EQ(Lines("UpdateConsentInfo"), 1);
    backEnd->DebugLoadForm();
    EXPECT_EQ(Lines("LoadConsentForm"), 1);
    backEnd->DebugShowForm();
    EXPECT_EQ(Lines("ShowConsentForm"), 1);
    // The log line marks the request. The form itself may need some frames to come up.
    ASSERT_TRUE(StepUntil(FormUp));
}

// One run of the under-age test: what names it in the test list, gate says whether the store puts
// a parental gate before the choice.
struct GateCase {
    const char* what;
    bool gate;
};

const GateCase GATE_CASES[] = {{"no gate in this store", false}, {"behind the grown-up's gate", true}};

class AdmobConsentUnderAgeTest : public AdmobConsentTest, public ::testing::WithParamInterface<GateCase> {};

// A game for children tags its consent requests under the age of consent: UMP asks nothing, so no
// form is ever put to the child; the revoke button stays as the grown-up's way in, behind the gate,
// and then the information is asked again untagged and the form comes where consent is required.
TEST_P(AdmobConsentUnderAgeTest, TaggedUnderAgeNoFormComesUntilAGrownUpAsksBehindTheGate) {
    const GateCase& c = GetParam();
    shell::ParentalGate::SetRequired(c.gate);
    // Consent is required in this world, so the tag is what keeps the form away and turns the
    // status to NotRequired.
    Start(World(true), true);
    EXPECT_TRUE(backEnd->TagsUnderAgeOfConsent());
    // Ten seconds without a form, long enough for an untagged start to have put one up.
    StepFor(10);
    EXPECT_FALSE(FormUp()) << "no form for a child";
    EXPECT_EQ(ConsentInformation::ConsentStatus(), ConsentStatus::NotRequired);
    EXPECT_FALSE(FormLoaded()) << "tagged, UMP offers no form";
    EXPECT_TRUE(Journaled("ump.ConsentInformation.Update underAge=1"));
    EXPECT_TRUE(backEnd->IsNeedRevokeButton()) << "the grown-up's way to the choice";

    backEnd->Revoke();
    // Without a gate this block is skipped, so the tag must already be lifted when Revoke returns.
    if (c.gate) {
        shell::ParentalGate* gate = shell::ParentalGate::Shown();
        ASSERT_NE(gate, nullptr) << "the choice waits for the gate";
        EXPECT_EQ(gate->prompt->GetText(), AdmobConsentImplementation::GATE_PROMPT);
        // Opening the gate is not enough: as long as nobody passes it, the tag stays and no form
        // comes.
        StepFor(10);
        EXPECT_FALSE(FormUp());
        EXPECT_TRUE(backEnd->TagsUnderAgeOfConsent());
        // Passing the gate is the gate's own test; here the grown-up's task is done for it.
        engine::PointerEventData press;
        // The button is pressed and not released, so the hold runs on while StepUntil moves the
        // clock. The gate must close within five seconds.
        gate->holdButton->OnPointerDown(press);
        ASSERT_TRUE(StepUntil([] { return shell::ParentalGate::Shown() == nullptr; }, 5));
    }
    EXPECT_FALSE(backEnd->TagsUnderAgeOfConsent());
    ASSERT_TRUE(StepUntil(FormUp)) << "the form comes for the grown-up";
    // The journal shows that the information was asked again without the tag, after the tagged
    // request found above.
    EXPECT_TRUE(Journaled("ump.ConsentInformation.Update underAge=0"));
    AdWorld::Instance().AnswerConsentForm(ConsentAnswer::Consent);
    ASSERT_TRUE(StepUntil([&] { return !FormUp(); }));
}

// gtest accepts only letters, digits and underscores in the name of a case, and the descriptions
// hold spaces and an apostrophe, so they go through CaseName.
INSTANTIATE_TEST_SUITE_P(Stores, AdmobConsentUnderAgeTest, ::testing::ValuesIn(GATE_CASES),
                         [](const ::testing::TestParamInfo<GateCase>& info) { return test::CaseName(info.param.what); });

}  // namespace
