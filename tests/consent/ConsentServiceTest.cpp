/*
 * Checks how the consent service picks a back end and passes calls on to it. Constuct chooses the
 * editor dummy or the UMP back end from a settings object, and Initialize, Revoke and the listener
 * calls then go to that choice. The tests cover the dummy, a service that was never injected, and
 * a second injection. Log capture shows what is reported where a call has no other visible result.
 */
#include <gtest/gtest.h>

#include "consent/AdmobConsentImplementation.h"
#include "consent/ConsentImplementation.h"
#include "consent/ConsentService.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "shell/runtime/GlobalRoutinePlayer.h"
#include "shell/runtime/OryxMainThreadDispatcher.h"
#include "shell/runtime/StringXts.h"

using consent::ConsentImplementation;
using consent::ConsentService;
using engine::LogLevel;

namespace {

class ConsentServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SceneObject* services = world.CreateObject("Services");
        player = services->AddComponent<shell::GlobalRoutinePlayer>();
        dispatcher = services->AddComponent<shell::OryxMainThreadDispatcher>();
    }

    engine::World world;
    shell::GlobalRoutinePlayer* player = nullptr;
    shell::OryxMainThreadDispatcher* dispatcher = nullptr;
    engine::LogCapture log;
};

TEST_F(ConsentServiceTest, TheEditorDummyAnnouncesItselfOnceAndAlwaysOffersRevoking) {
    ConsentImplementation editorDummy;
    editorDummy.SetUseEditorDummy(true);
    ConsentService service;
    service.Constuct(dispatcher, player, &editorDummy);
    ASSERT_NE(dynamic_cast<ConsentService::EditorDummyImplementation*>(service.Implementation()), nullptr);

    int updates = 0;
    // Subscribed after the injection, because a service without a back end answers with the id 0.
    shell::ListenerId id = service.SubscribeOnUpdate([&] { ++updates; });
    EXPECT_NE(id, 0);
    service.Initialize();
    // No frame has passed yet, so the dummy announces itself from within Initialize.
    EXPECT_EQ(updates, 1);
    world.Step(1.0 / 60);
    EXPECT_EQ(updates, 1) << "nothing more happens later";

    EXPECT_TRUE(service.IsNeedForThisStore());
    EXPECT_TRUE(service.IsNeedRevokeButton());
    EXPECT_EQ(service.Implementation()->DebugStatus(), "Editor dummy!");
    service.Revoke();
    EXPECT_TRUE(log.Contains(LogLevel::Trace, shell::StringXts::Color("Revoke consent was called!", {1, 0, 1, 1})));

    service.UnsubscribeOnUpdate(id);
    // Goes past the service to the back end itself, to give a listener that was still held another
    // chance to be called.
    service.Implementation()->Init(dispatcher, player->GetHandle());
    EXPECT_EQ(updates, 1) << "an unsubscribed listener is not called";
}

TEST_F(ConsentServiceTest, WithoutABackEndReadsAreFalseAndCallsOnlyReportTheMissingBackEnd) {
    ConsentService service;  // never injected
    const std::string error = shell::StringXts::Color(ConsentService::NO_IMPLEMENTATION_ERROR, {1, 0, 0, 1});
    EXPECT_EQ(service.Implementation(), nullptr);
    EXPECT_EQ(service.SubscribeOnUpdate([] {}), 0);
    // This id was not handed out here, and the call must pass without a trace line.
    service.UnsubscribeOnUpdate(1);
    EXPECT_FALSE(service.IsNeedRevokeButton());
    // The exception among the reads: it is true even with no back end.
    EXPECT_TRUE(service.IsNeedForThisStore());

    service.Initialize();
    service.Revoke();
    // Exactly two lines, one from Initialize and one from Revoke. The subscription calls and the
    // reads above add none.
    EXPECT_EQ(log.Texts(LogLevel::Trace), (std::vector<std::string>{error, error}));
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << "only the development trace reports it";
}

TEST_F(ConsentServiceTest, InjectionMakesTheUmpBackEndOnceByDefault) {
    ConsentImplementation byDefault;
    ConsentService service;
    service.Constuct(dispatcher, player, &byDefault);
    consent::IConsentImplementation* first = service.Implementation();
    EXPECT_NE(dynamic_cast<consent::AdmobConsentImplementation*>(first), nullptr);
    // The same settings are injected again, and the pointer must stay the same, so listeners and
    // state held by the first back end are not lost.
    service.Constuct(dispatcher, player, &byDefault);
    EXPECT_EQ(service.Implementation(), first) << "the back end is never replaced";
}

}  // namespace
