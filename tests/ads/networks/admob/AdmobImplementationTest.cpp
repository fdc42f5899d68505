// The AdMob adapter's start-up chain, its request settings and its queries, against the simulated
// ad world on the test world's clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/networks/admob/AdmobFixture.h"
#include "ads/networks/admob/AdmobRequestCreator.h"
#include "engine/core/Time.h"
#include "sdk/gma/MobileAds.h"
#include "sdk/ump/ConsentInformation.h"
#include "support/CaseName.h"

using ads::AdmobImplementation;
using ads::AdsType;
using engine::LogLevel;
using sdk::gma::MobileAds;
using sdk::world::AdWorld;
using sdk::world::AdWorldDescription;
using sdk::world::StoredConsent;

namespace admob_test {

// The stored consent is written in both cases, so passing false puts the world back to None
// instead of keeping what was there. Tests call this before starting the adapter, because Init
// already looks at the network and the consent.
void AdmobFixture::UseWorld(AdWorldDescription description, bool consentStored) {
    AdWorld::Instance().SetDescription(std::move(description));
    AdWorld::Instance().WriteStoredConsent(consentStored ? StoredConsent::Consented : StoredConsent::None);
}

namespace {

class AdmobImplementationTest : public AdmobFixture {};

// No frame is stepped between Init and the first expectations, so the first check has to happen
// inside Init itself. Init is called directly to leave RewardedInterstitial out of the list.
TEST_F(AdmobImplementationTest, WithNetworkAndConsentAtInitTheSdkStartsBeforeInitReturns) {
    UseWorld(AdWorldDescription::Default());
    MakeAdapter().Init({AdsType::AppOpen, AdsType::Banner, AdsType::Interstitial, AdsType::Reward});
    EXPECT_EQ(MobileAds::InitializeCallCount(), 1);
    EXPECT_EQ(AdmobImplementation::State(), AdmobImplementation::InitState::Started);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "AdmobImplementation Init"));

    ASSERT_TRUE(StepUntil([] { return AdmobImplementation::State() == AdmobImplementation::InitState::Finished; }));
    // The scripts in use, initialised in their fixed order; the rewarded interstitial was not asked for.
    std::vector<std::string> inits;
    // The suffix " - Init" is 7 characters long. The size check keeps the subtraction from
    // wrapping on shorter lines and also demands some text before the suffix. "AdmobImplementation
    // Init" has no dash and is skipped.
    for (const std::string& line : log.Texts(LogLevel::Info))
        if (line.size() > 7 && line.compare(line.size() - 7, 7, " - Init") == 0) inits.push_back(line);
    // The expected order differs from the order of the list given to Init, which began with
    // AppOpen and Banner, so the caller's order has no influence.
    EXPECT_EQ(inits, (std::vector<std::string>{"Admob - Interstitial - Init", "Admob - Reward - Init",
                                               "Admob - Banner - Init", "Admob - AppOpen - Init"}));

    // Waiting until a requested format has loaded gives the two negative checks below their
    // meaning: by then loading works, and the missing format is not merely late.
    ASSERT_TRUE(StepUntil([&] { return adapter->IsReadyForShow(AdsType::Reward); }));
    EXPECT_FALSE(adapter->IsReadyForShow(AdsType::RewardedInterstitial));
    EXPECT_FALSE(adapter->IsExecutionNow(AdsType::RewardedInterstitial));
    int calls = 0;
    // For a format that was not set up the callback is dropped, not answered with false. The
    // second of stepping would let a deferred call show itself.
    adapter->ShowRewardedInterstitial([&](bool) { ++calls; });
    StepFor(1);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(JournalCount("gma.rewardedInterstitial."), 0) << "nothing of that format ever reaches the SDK";
}

TEST_F(AdmobImplementationTest, ConsentArrivingLaterStartsTheSdkAtTheNextHalfSecondCheck) {
    UseWorld(AdWorldDescription::Default(), false);
    StartAll();
    StepFor(3);
    EXPECT_EQ(MobileAds::InitializeCallCount(), 0);
    EXPECT_FALSE(adapter->IsReadyForShow(AdsType::Interstitial));

    // Consent is written straight into the world and nothing tells the adapter, so it has to
    // notice the change through its own repeated check.
    AdWorld::Instance().WriteStoredConsent(StoredConsent::Consented);
    const double obtainedAt = engine::Time::RealtimeSinceStartup();
    ASSERT_TRUE(StepUntil([] { return MobileAds::InitializeCallCount() == 1; }, 2));
    const double waited = engine::Time::RealtimeSinceStartup() - obtainedAt;
    // Consent that lands just after a check waits almost the whole 0.5 s, and the test sees the
    // start at a frame boundary, hence the extra FRAME. Consent written 0.2 s before the next
    // check would give about 0.2. The limit of 2 above is loose so that a late start fails here,
    // with the measured time.
    EXPECT_LE(waited, 0.5 + FRAME);
    EXPECT_GT(waited, 0.0);
    ASSERT_TRUE(StepUntil([&] { return adapter->IsReadyForShow(AdsType::Interstitial); }));
}

TEST_F(AdmobImplementationTest, TheNetworkComesFirstAndIsWaitedForWithoutALine) {
    UseWorld(AdWorldDescription::Default());
    // This must come before StartAll, since a reachable network would let the SDK start within
    // that call. Consent is already stored, so the network is the one thing holding the start
    // back.
    engine::Platform::SetReachabilityOverride(engine::NetworkReachability::NotReachable);
    StartAll();
    // Counted after StartAll so that the lines Init writes are left out. At one check per half
    // second, the 10 s that follow cover about 20 checks.
    const int linesBefore = static_cast<int>(log.Lines().size());
    StepFor(10);
    EXPECT_EQ(MobileAds::InitializeCallCount(), 0);
    EXPECT_EQ(static_cast<int>(log.Lines().size()), linesBefore) << "waiting writes nothing";

    engine::Platform::SetReachabilityOverride(engine::NetworkReachability::ViaCarrierDataNetwork);
    // The limit is a single check period plus a frame. Consent is already there, so passing from
    // the network step to the consent step must not cost a second half second.
    ASSERT_TRUE(StepUntil([] { return MobileAds::InitializeCallCount() == 1; }, 0.5 + FRAME));
}

// UMP's gate: where consent was obtained or is not required the SDK starts; while the status is
// Unknown (not updated, nothing stored) or Required (not given yet) it waits and nothing loads.
struct ConsentGateCase {
    // Also used unchanged as the test's name suffix, so it may hold only letters, digits and
    // underscores.
    const char* what;
    bool required;  // the world requires consent
    bool stored;    // the player gave it in an earlier run
    bool updated;   // the consent information was updated
    // The status UMP must report once the case is set up; the test waits for it before judging the
    // start.
    sdk::ump::ConsentStatus status;
    bool starts;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ConsentGateCase. Without it a failure would print the raw bytes of the struct.
void PrintTo(const ConsentGateCase& c, std::ostream* os) { *os << c.what; }

class AdmobConsentGateTest : public AdmobFixture, public ::testing::WithParamInterface<ConsentGateCase> {};

TEST_P(AdmobConsentGateTest, StartsWhereAdsMayBeRequestedAndWaitsElsewhere) {
    const ConsentGateCase& c = GetParam();
    AdWorldDescription d = AdWorldDescription::Default();
    d.consent.required = c.required;
    UseWorld(d, c.stored);
    // Without the update the status stays Unknown even though the world requires consent; that is
    // the sole difference between the Unknown and Required rows.
    if (c.updated) sdk::ump::ConsentInformation::Update({}, {});
    StartAll();
    ASSERT_TRUE(StepUntil([&] { return sdk::ump::ConsentInformation::ConsentStatus() == c.status; }));
    // Three seconds span about six half-second checks, enough for a start that is going to happen.
    StepFor(3);
    EXPECT_EQ(MobileAds::InitializeCallCount(), c.starts ? 1 : 0);
    if (c.starts) {
        ASSERT_TRUE(StepUntil([&] { return adapter->IsReadyForShow(AdsType::Reward); }));
        return;
    }
    // The waiting cases run on to 23 s in all, so a start after some hidden time limit would be
    // caught as well.
    StepFor(20);
    EXPECT_EQ(MobileAds::InitializeCallCount(), 0);
    EXPECT_EQ(AdmobImplementation::State(), AdmobImplementation::InitState::NotStarted);
    for (AdsType t : {AdsType::Banner, AdsType::Interstitial, AdsType::Reward, AdsType::RewardedInterstitial,
                      AdsType::AppOpen}) {
        EXPECT_FALSE(adapter->IsReadyForShow(t)) << ads::ToString(t);
        EXPECT_FALSE(adapter->IsExecutionNow(t)) << ads::ToString(t);
    }
    EXPECT_EQ(JournalCount("gma."), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Statuses, AdmobConsentGateTest,
    ::testing::Values(ConsentGateCase{"NotRequired", false, false, true, sdk::ump::ConsentStatus::NotRequired, true},
                      ConsentGateCase{"Obtained", true, true, true, sdk::ump::ConsentStatus::Obtained, true},
                      ConsentGateCase{"Required", true, false, true, sdk::ump::ConsentStatus::Required, false},
                      ConsentGateCase{"Unknown", true, false, false, sdk::ump::ConsentStatus::Unknown, false}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(AdmobImplementationTest, ASecondAdapterInTheSameProcessFailsAtTheSdkStepAndNeverLoads) {
    UseWorld(AdWorldDescription::Default());
    StartAll();
    // The first adapter is brought all the way to a loaded ad, so the error below can come from
    // the second one alone.
    ASSERT_TRUE(StepUntil([&] { return adapter->IsReadyForShow(AdsType::Interstitial); }));

    AdmobImplementation second(container);
    second.Init({AdsType::Interstitial});
    // The start-up state is shared by all adapters, so the second one fails during Init, before a
    // frame passes. The error ends its routine and is logged; it does not reach the caller of
    // Init.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Routine ended by an error: AdMob init error!"));
    EXPECT_EQ(MobileAds::InitializeCallCount(), 1);
    StepFor(5);
    EXPECT_FALSE(second.IsReadyForShow(AdsType::Interstitial));
    // Still one error after 5 s, so the failed start is not retried.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST_F(AdmobImplementationTest, TheSdkInitialisationStatusIsNotExaminedAndAFailedStartStillLoads) {
    AdWorldDescription d = AdWorldDescription::Default();
    d.Network(sdk::world::AdNetwork::AdMob).initError = sdk::world::SdkError{1, "Start-up failed."};
    UseWorld(d);
    StartAll();
    ASSERT_TRUE(StepUntil([&] { return adapter->IsReadyForShow(AdsType::Interstitial); }));
}

struct FlagCase {
    const char* name;
    bool npa;
    bool ratingG;
    std::string extras;  // as the SDK's journal prints them
};

// The extras of a journal entry of a load ("... extras=npa=1 ...").
std::string ExtrasOf(const std::string& entry) {
    const auto at = entry.find("extras=");
    // The marker matches no row of the table, so a load entry that lacks the field fails the
    // comparison.
    if (at == std::string::npos) return "<none>";
    const auto end = entry.find(' ', at);
    // The 7 is the length of "extras=". With the field at 10 and the next space at 22, the value
    // starts at 17 and is 22 - 10 - 7 = 5 characters long, "npa=1". A field at the end of the
    // entry is taken whole.
    return entry.substr(at + 7, end == std::string::npos ? std::string::npos : end - at - 7);
}

const FlagCase FLAG_CASES[] = {{"neither", false, false, ""},
                               {"npa", true, false, "npa=1"},
                               {"rating G", false, true, "max_ad_content_rating=G"},
                               {"both", true, true, "max_ad_content_rating=G,npa=1"}};

// Each switch setting in a process of its own: the SDK starts once per process.
class AdmobRequestExtrasTest : public AdmobImplementationTest, public ::testing::WithParamInterface<FlagCase> {};

TEST_P(AdmobRequestExtrasTest, EveryAdRequestCarriesExactlyTheSwitchedOnExtras) {
    const FlagCase& c = GetParam();
    // The switches are set before StartAll because the first loads go out soon after it and must
    // already carry them.
    Store().Admob_useNpa = c.npa;
    Store().Admob_useMaxContentRatingG = c.ratingG;
    UseWorld(AdWorldDescription::Default());
    StartAll();
    StepFor(2);
    std::vector<std::string> loads;
    for (const std::string& entry : AdWorld::Instance().Journal())
        if (entry.rfind("gma.", 0) == 0 && entry.find("Load") != std::string::npos) loads.push_back(entry);
    // The exact count keeps the loop below from passing on an empty list, and a repeated load
    // within the 2 s would also fail here.
    ASSERT_EQ(loads.size(), 5u) << "one load per format";
    for (const std::string& entry : loads) EXPECT_EQ(ExtrasOf(entry), c.extras) << entry;
}

// Names such as "rating G" contain a space, which GoogleTest does not accept in a test name, so
// they go through CaseName.
INSTANTIATE_TEST_SUITE_P(Switches, AdmobRequestExtrasTest, ::testing::ValuesIn(FLAG_CASES),
                         [](const ::testing::TestParamInfo<FlagCase>& info) { return test::CaseName(info.param.name); });

TEST_F(AdmobImplementationTest, TheRequestConfigurationCarriesTheChildTagAndTheTestDevices) {
    shell::MobileStoreConfig config;
    auto& creator = ads::AdmobRequestCreator::Inst();
    EXPECT_EQ(&creator, &ads::AdmobRequestCreator::Inst());

    std::optional<sdk::gma::RequestConfiguration> plain = creator.CreateRequestConfiguration(config);
    ASSERT_TRUE(plain);
    // With the switch off the tag is left Unspecified, which is a different statement to the SDK
    // than an explicit False.
    EXPECT_EQ(plain->GetTagForChildDirectedTreatment(), sdk::gma::TagForChildDirectedTreatment::Unspecified);
    EXPECT_TRUE(plain->GetTestDeviceIds().empty());
    EXPECT_TRUE(log.Contains(LogLevel::Info, "AdMob: mobileStoreConfig.Admob_testDevicesCnt = 0"));

    // The info lines are compared as a complete list below, so the count line of the first call
    // has to go.
    log.Clear();
    config.Admob_useSetTagForChildDirectedTreatmentTrue = true;
    config.Admob_testDevices = {"333422B3F7088CEC57E7E9C24342C760", "B3EEABB8EE11C2BE770B684D95219ECB"};
    std::optional<sdk::gma::RequestConfiguration> tagged = creator.CreateRequestConfiguration(config);
    ASSERT_TRUE(tagged);
    EXPECT_EQ(tagged->GetTagForChildDirectedTreatment(), sdk::gma::TagForChildDirectedTreatment::True);
    EXPECT_EQ(tagged->GetTestDeviceIds(), config.Admob_testDevices);
    EXPECT_EQ(log.Texts(LogLevel::Info),
              (std::vector<std::string>{
                  "AdMob: mobileStoreConfig.Admob_testDevices = [\"333422B3F7088CEC57E7E9C24342C760\", "
                  "\"B3EEABB8EE11C2BE770B684D95219ECB\"]",
                  "AdMob: mobileStoreConfig.Admob_testDevicesCnt = 2"}));

    // The SDK gets it before it starts.
    Store() = config;
    UseWorld(AdWorldDescription::Default());
    StartAll();
    // Read without stepping a frame: the configuration must have been handed over within StartAll.
    EXPECT_EQ(MobileAds::GetRequestConfiguration().GetTestDeviceIds(), config.Admob_testDevices);
    EXPECT_EQ(MobileAds::GetRequestConfiguration().GetTagForChildDirectedTreatment(),
              sdk::gma::TagForChildDirectedTreatment::True);
}

TEST_F(AdmobImplementationTest, QueriesGoToTheScriptOfTheFormatAndDisposeReleasesThem) {
    UseWorld(AdWorldDescription::Default());
    StartAll();
    for (AdsType t : {AdsType::Banner, AdsType::Interstitial, AdsType::Reward, AdsType::RewardedInterstitial,
                      AdsType::AppOpen})
        ASSERT_TRUE(StepUntil([&] { return adapter->IsReadyForShow(t); })) << ads::ToString(t);
    // Asked while all five formats are ready, so the false comes from Unknown having no script,
    // not from loading.
    EXPECT_FALSE(adapter->IsReadyForShow(AdsType::Unknown));
    adapter->ShowBanner();
    EXPECT_TRUE(adapter->IsExecutionNow(AdsType::Banner));
    // Compared as a difference, so listeners that do not belong to the adapter do not matter.
    // Dispose must remove exactly one.
    const std::size_t listeners = sdk::gma::AppStateEventNotifier::AppStateChanged.ListenerCount();

    adapter->Dispose();
    EXPECT_FALSE(adapter->IsExecutionNow(AdsType::Banner)) << "the banner hides itself";
    EXPECT_EQ(sdk::gma::AppStateEventNotifier::AppStateChanged.ListenerCount(), listeners - 1);
    EXPECT_EQ(AdmobImplementation::State(), AdmobImplementation::InitState::Finished) << "the SDK is not shut down";
}

TEST_F(AdmobImplementationTest, AppOpenPausingIsTheScriptsAndARequestGoesThroughTheGate) {
    UseWorld(AdWorldDescription::Default());
    StartAll();
    adapter->SetAppOpen_IsPaused(true);
    EXPECT_TRUE(adapter->AppOpen_IsPaused());
    // Pausing is lifted before focus changes, so that the return to the app below may ask for an
    // ad.
    adapter->SetAppOpen_IsPaused(false);
    ASSERT_TRUE(StepUntil([&] { return adapter->IsReadyForShow(AdsType::AppOpen); }));
    engine::Platform::SetFocus(false);
    StepFor(0.2);
    engine::Platform::SetFocus(true);
    ASSERT_TRUE(StepUntil([&] { return !gate.dispatched.empty(); }, 2));
    // One entry, holding this adapter: a single return to focus makes a single request, and the
    // gate receives it in place of the ad being shown directly.
    EXPECT_EQ(gate.dispatched, (std::vector<ads::IAdsImplementation*>{adapter.get()}));
}

// The wait itself, on a condition the test controls.
class ControlledWait final : public AdmobImplementation::AWaitFor {
public:
    // The condition refers to the caller's variable and is read again at each check, so that
    // variable must outlive the wait. The 0.5f is the time between checks in seconds.
    explicit ControlledWait(const bool& needWait) : AWaitFor([&needWait] { return needWait; }, 0.5f) {}
};

TEST_F(AdmobImplementationTest, AWaitThatIsRunningDropsASecondCompletion) {
    bool needWait = true;
    ControlledWait wait(needWait);
    auto* player = container.Resolve<shell::GlobalRoutinePlayer>();
    int first = 0, second = 0;
    wait.Wait(player->GetHandle(), [&] { ++first; });
    // The second callback is neither queued nor put in place of the first; it is lost, and its
    // caller gets no sign of that.
    wait.Wait(player->GetHandle(), [&] { ++second; });
    StepFor(2);
    EXPECT_EQ(first + second, 0);
    needWait = false;
    StepFor(0.5 + FRAME);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_FALSE(wait.IsWaiting());

    // Finished, it can be used again; with the condition already false it completes at once.
    wait.Wait(player->GetHandle(), [&] { ++second; });
    // No frame has passed since Wait, so the condition is tested before the first delay. The same
    // behaviour lets Init start the SDK before it returns.
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(wait.IsWaiting());
}

}  // namespace
}  // namespace admob_test
