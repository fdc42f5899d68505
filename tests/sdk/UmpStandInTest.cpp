// The UMP stand-in: status by region and stored consent, updates and form loads that fail as the
// world says, the form's three answers, consent kept across runs, and reset.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "AdWorldFixture.h"
#include "engine/log/Log.h"
#include "sdk/ump/ConsentForm.h"
#include "sdk/ump/ConsentInformation.h"

namespace sdk::testing {
namespace {

using namespace sdk::ump;
using world::ConsentAnswer;

// Takes the consent flow through its steps in the order an app does: update, load, show, answer.
// Each step answers through a callback after some world time, and UpdateNow and LoadNow run the
// frames for it. The chosen consent is stored on disk and outlives Restart, while the rest of the
// SDK's state starts again. Tests that loop over cases call SetUp themselves, so each case begins
// with nothing stored.
class UmpStandInTest : public AdWorldFixture {
protected:
    std::optional<FormError> UpdateNow(ConsentRequestParameters p = {}) {
        // Starts as an error, because an empty result means success: a callback that does not come
        // within the 0.35 s is then seen as a failure.
        std::optional<FormError> result{FormError{-99, "no answer"}};
        // The callback writes to a local by reference, so its answer has to come during the Run
        // below.
        ConsentInformation::Update(p, [&](std::optional<FormError> e) { result = e; });
        Run(0.35);
        return result;
    }
    std::shared_ptr<ConsentForm> LoadNow() {
        std::shared_ptr<ConsentForm> form;
        ConsentForm::Load([&](std::shared_ptr<ConsentForm> f, std::optional<FormError> e) {
            // Reads the error without a check, so it relies on one being given whenever there is
            // no form.
            events.push_back(f ? "form" : "error " + e->Message);
            form = f;
        });
        Run(0.35);
        return form;
    }
    // A new run of the app: the SDK forgets everything but what it stored.
    void Restart() { Ads().SetDescription(Ads().Description()); }
};

TEST_F(UmpStandInTest, StatusFollowsTheRegionAndTheStoredChoice) {
    // `before` is the status at the start of a run, `after` the one once an update has succeeded.
    struct Case {
        bool required;
        DebugGeography geography;
        world::StoredConsent stored;
        ConsentStatus before, after;
        bool available;
    };
    // A stored choice, even a refusal, reads as Obtained before any update; without one the status
    // is Unknown until then. The debug geography wins over the world's region: EEA makes a free
    // region Required, and NotEEA makes a required one NotRequired.
    const Case cases[] = {
        {true, DebugGeography::Disabled, world::StoredConsent::None, ConsentStatus::Unknown, ConsentStatus::Required, true},
        {false, DebugGeography::Disabled, world::StoredConsent::None, ConsentStatus::Unknown, ConsentStatus::NotRequired, false},
        {true, DebugGeography::Disabled, world::StoredConsent::Consented, ConsentStatus::Obtained, ConsentStatus::Obtained, true},
        {true, DebugGeography::Disabled, world::StoredConsent::Declined, ConsentStatus::Obtained, ConsentStatus::Obtained, true},
        {false, DebugGeography::EEA, world::StoredConsent::None, ConsentStatus::Unknown, ConsentStatus::Required, true},
        {true, DebugGeography::NotEEA, world::StoredConsent::None, ConsentStatus::Unknown, ConsentStatus::NotRequired, false},
    };
    for (const Case& c : cases) {
        SetUp();
        auto d = world::AdWorldDescription::Default();
        d.consent.required = c.required;
        Use(d);
        Ads().WriteStoredConsent(c.stored);
        // The new run makes the SDK take the choice from the store and not from memory.
        Restart();
        EXPECT_EQ(ConsentInformation::ConsentStatus(), c.before);
        // No form is available before the update, even where the consent is already Obtained.
        EXPECT_FALSE(ConsentInformation::IsConsentFormAvailable());
        ConsentRequestParameters p;
        p.ConsentDebugSettings.DebugGeography = c.geography;
        EXPECT_EQ(UpdateNow(p), std::nullopt);
        EXPECT_EQ(ConsentInformation::ConsentStatus(), c.after) << c.required << " " << static_cast<int>(c.stored);
        // Availability follows the region and not the status: the rows with a stored choice are
        // Obtained and still have a form.
        EXPECT_EQ(ConsentInformation::IsConsentFormAvailable(), c.available);
    }
}

TEST_F(UmpStandInTest, TheFormsAnswerIsStoredAndSurvivesTheNextRun) {
    struct Case {
        ConsentAnswer answer;
        ConsentStatus after;
        ConsentStatus nextRun;
    };
    // A dismissed form stores nothing: this run stays Required, and the next one is Unknown until
    // it updates.
    const Case cases[] = {
        {ConsentAnswer::Consent, ConsentStatus::Obtained, ConsentStatus::Obtained},
        {ConsentAnswer::Decline, ConsentStatus::Obtained, ConsentStatus::Obtained},
        {ConsentAnswer::Dismiss, ConsentStatus::Required, ConsentStatus::Unknown},
    };
    for (const Case& c : cases) {
        SetUp();
        auto d = world::AdWorldDescription::Default();
        d.consent.answer.reset();  // a tap answers
        Use(d);
        // A form can only be loaded after an update.
        UpdateNow();
        auto form = LoadNow();
        ASSERT_TRUE(form);
        // The status is read inside the callback, so the answer must already count by the time the
        // app hears of it.
        form->Show([&](std::optional<FormError> e) {
            events.push_back(e ? "error" : "dismissed as " + std::string(world::NameOf(ConsentInformation::ConsentStatus())));
        });
        // Longer than a simulated player would take, to show that this form waits.
        Run(5);
        EXPECT_TRUE(Ads().IsConsentFormUp());
        Ads().AnswerConsentForm(c.answer);
        EXPECT_FALSE(Ads().IsConsentFormUp());
        // The form goes down at once with the answer; the app's callback needs some frames more.
        Run(0.35);
        EXPECT_EQ(events.back(), "dismissed as " + std::string(world::NameOf(c.after)));
        Restart();
        EXPECT_EQ(ConsentInformation::ConsentStatus(), c.nextRun);
    }
}

TEST_F(UmpStandInTest, TheSimulatedPlayerAnswersAfterReadingAndAFormShowsOnce) {
    UpdateNow();
    auto form = LoadNow();
    ASSERT_TRUE(form);
    form->Show([&](std::optional<FormError> e) { events.push_back(e ? e->Message : "dismissed"); });
    // The simulated answer falls between 1.9 s and 2.4 s after Show: the form is still up at the
    // first check and gone at the second.
    Run(1.9);
    EXPECT_TRUE(Ads().IsConsentFormUp());
    Run(0.5);
    EXPECT_FALSE(Ads().IsConsentFormUp());
    EXPECT_EQ(ConsentInformation::ConsentStatus(), ConsentStatus::Obtained);
    // The same form object again: it reports an error to the callback and the stored status is
    // left alone.
    form->Show([&](std::optional<FormError> e) { events.push_back(e ? e->Message : "dismissed"); });
    Run(0.1);
    EXPECT_EQ(events, (std::vector<std::string>{"form", "dismissed", "The form has already been presented."}));
}

// With a person at the screen (a window) no simulated answer may store a choice nobody made; the
// form waits for the person's own answer, in every world that has a simulated one.
TEST_F(UmpStandInTest, WithAPersonAtTheScreenOnlyTheirOwnAnswerCounts) {
    struct Case {
        const char* world;
        ConsentAnswer personAnswers;
        world::StoredConsent stored;
        ConsentStatus status;
    };
    const Case cases[] = {
        {"default", ConsentAnswer::Decline, world::StoredConsent::Declined, ConsentStatus::Obtained},
        {"default", ConsentAnswer::Dismiss, world::StoredConsent::None, ConsentStatus::Required},
        {"no-fill", ConsentAnswer::Consent, world::StoredConsent::Consented, ConsentStatus::Obtained},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.world) + " " + std::string(world::NameOf(c.personAnswers)));
        SetUp();
        ASSERT_TRUE(Ads().Use(c.world));
        // Without a simulated answer in the world, the long wait below would prove nothing.
        ASSERT_TRUE(Ads().Description().consent.answer) << "the world has a simulated answer";
        Ads().SetPersonAtScreen(true);
        ASSERT_FALSE(UpdateNow());
        std::shared_ptr<ConsentForm> form = LoadNow();
        ASSERT_TRUE(form);
        form->Show([&](std::optional<FormError> e) { events.push_back(e ? e->Message : "dismissed"); });
        // A simulated answer would come after about two seconds, so a minute leaves no doubt that
        // it is held back.
        Run(60);
        EXPECT_TRUE(Ads().IsConsentFormUp()) << "answered without the person";
        EXPECT_EQ(Ads().ReadStoredConsent(), world::StoredConsent::None);
        EXPECT_EQ(ConsentInformation::ConsentStatus(), ConsentStatus::Required);

        Ads().AnswerConsentForm(c.personAnswers);
        Run(1);
        EXPECT_FALSE(Ads().IsConsentFormUp());
        EXPECT_EQ(Ads().ReadStoredConsent(), c.stored);
        EXPECT_EQ(ConsentInformation::ConsentStatus(), c.status);
        EXPECT_EQ(events.back(), "dismissed");
        ump::ConsentInformation::Reset();
    }
    // A run nobody watches gets the world's answer again.
    SetUp();
    // The last case left a person at the screen, so it is SetUp that has to clear this.
    EXPECT_FALSE(Ads().IsPersonAtScreen()) << "tests start without a person";
}

TEST_F(UmpStandInTest, UpdatesAndLoadsFailAsTheWorldSaysThenSucceed) {
    auto d = world::AdWorldDescription::Default();
    // Each failure is used up by one attempt: two updates fail and the third succeeds, then one
    // form load fails and the next succeeds.
    d.consent.updateFailures = 2;
    d.consent.formLoadFailures = 1;
    Use(d);
    // This load fails for want of an update and does not use up the planned load failure, which
    // still comes at the first load after the good update.
    EXPECT_FALSE(LoadNow());  // before any update: nothing to load
    auto first = UpdateNow();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->ErrorCode, 2);
    EXPECT_EQ(first->Message, "Error making request: no network connection.");
    // A failed update leaves the status as it was.
    EXPECT_EQ(ConsentInformation::ConsentStatus(), ConsentStatus::Unknown);
    EXPECT_TRUE(UpdateNow());
    EXPECT_FALSE(UpdateNow());
    EXPECT_FALSE(LoadNow());
    EXPECT_TRUE(LoadNow());
    EXPECT_EQ(events, (std::vector<std::string>{"error No available form can be built.",
                                                "error Internal error: the form could not be loaded.", "form"}));
    // Failed updates are counted as well as the one that succeeded.
    EXPECT_EQ(ConsentInformation::UpdateCount(), 3);
}

TEST_F(UmpStandInTest, AStoreThatCannotBeWrittenHoldsForThisRunOnly) {
    auto folder = engine::Platform::PersistentDataPath();
    auto blocked = folder / "UmpConsent.json";
    std::filesystem::create_directories(blocked / "in-the-way");  // a folder where the file goes
    engine::LogCapture log;
    Ads().WriteStoredConsent(world::StoredConsent::Consented);
    EXPECT_TRUE(log.ContainsSubstring(engine::LogLevel::Error, "Consent could not be stored"));
    // The write failed, but the choice still holds in memory until the run ends.
    EXPECT_EQ(ConsentInformation::ConsentStatus(), ConsentStatus::Obtained);
    Restart();
    EXPECT_EQ(ConsentInformation::ConsentStatus(), ConsentStatus::Unknown);
    // The persistent data folder is shared with later tests, which need to write this file.
    std::filesystem::remove_all(blocked);
}

TEST_F(UmpStandInTest, ResetForgetsTheStoredConsentAndACorruptStoreAsksAgain) {
    Ads().WriteStoredConsent(world::StoredConsent::Consented);
    Restart();
    EXPECT_EQ(ConsentInformation::ConsentStatus(), ConsentStatus::Obtained);
    ConsentInformation::Reset();
    EXPECT_EQ(ConsentInformation::ConsentStatus(), ConsentStatus::Unknown);
    {
        // The status was already Unknown in the same run; the new run shows that the stored file
        // is gone too.
        Restart();
        engine::LogCapture log;
        EXPECT_EQ(ConsentInformation::ConsentStatus(), ConsentStatus::Unknown);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0) << "no stored file is nothing stored, not a fault";
    }

    {
        // The block closes the stream, so the text is on disk before the next run reads it.
        std::ofstream out(engine::Platform::PersistentDataPath() / "UmpConsent.json");
        // Broken in two ways: the closing brace is missing and the value is a number.
        out << "{\"consent\": 42";
    }
    Restart();
    // The capture can start after Restart because the store is read only when the status is first
    // asked for.
    engine::LogCapture log;
    EXPECT_EQ(ConsentInformation::ConsentStatus(), ConsentStatus::Unknown);
    EXPECT_TRUE(log.ContainsSubstring(engine::LogLevel::Warning, "not a stored consent"));
}

}  // namespace
}  // namespace sdk::testing
