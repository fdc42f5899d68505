/*
 * Runs the revoke button component in a small world against a fake consent service and checks that
 * its object shows, hides, reacts to clicks and lets go of its subscription. The fixture binds the
 * fake in a container, and MakeButton builds an object, injects the component and steps one frame
 * so that it starts. Tests then drive the fake through SetNeed, which changes the answer and
 * raises the update event, and read the object's own active flag. The last test skips the
 * injection to see what the component does without a service.
 */
#include <gtest/gtest.h>

#include <functional>

#include "consent/ConsentRevokeButton.h"
#include "consent/IConsentService.h"
#include "engine/core/World.h"
#include "engine/di/DiContainer.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "shell/runtime/Event.h"

namespace {

// Subscriptions go to a real event, so tests can count the listeners as well as raise updates.
// Revoke just counts its calls.
class FakeConsentService final : public consent::IConsentService {
public:
    shell::ListenerId SubscribeOnUpdate(std::function<void()> callback) override {
        return onUpdate.AddListener(std::move(callback));
    }
    void UnsubscribeOnUpdate(shell::ListenerId id) override { onUpdate.RemoveListener(id); }
    bool IsNeedForThisStore() const override { return true; }
    bool IsNeedRevokeButton() const override { return needRevokeButton; }
    void Revoke() override { ++revokes; }

    void SetNeed(bool need) {
        // The flag changes before the event is raised, because a listener that asks
        // IsNeedRevokeButton during the callback must get the new answer.
        needRevokeButton = need;
        onUpdate.Invoke();
    }

    shell::Event<> onUpdate;
    bool needRevokeButton = false;
    int revokes = 0;
};

constexpr double FRAME = 1.0 / 60;

class ConsentRevokeButtonTest : public ::testing::Test {
protected:
    // The button object as a scene has it: the revoke component beside a toolkit button.
    engine::SceneObject* MakeButton(bool withToolkitButton) {
        engine::SceneObject* object = world.CreateObject("RevokeButton");
        // The object stays inactive until Inject has run, so the component already has its service
        // when it is activated and started.
        object->SetActive(false);
        if (withToolkitButton) button = object->AddComponent<engine::Button>();
        revoke = object->AddComponent<consent::ConsentRevokeButton>();
        container.Inject(*revoke);
        object->SetActive(true);
        world.Step(FRAME);  // Start
        return object;
    }

    FakeConsentService service;  // outlives the scene, as the container's services do
    engine::World world;
    // The container is built on the world, so it is declared after it and destroyed before it.
    engine::DiContainer container{world};
    engine::Button* button = nullptr;
    consent::ConsentRevokeButton* revoke = nullptr;

    void SetUp() override {
        container.Bind<consent::IConsentService>().FromInstance(&service);
        container.CompleteInstallation();
    }
};

TEST_F(ConsentRevokeButtonTest, FollowsTheNeedForARevokeButtonAndComesBackWhenHidden) {
    service.needRevokeButton = false;
    engine::SceneObject* object = MakeButton(true);
    EXPECT_FALSE(object->ActiveSelf()) << "no choice to change yet";

    service.SetNeed(true);
    EXPECT_TRUE(object->ActiveSelf()) << "a hidden button stays subscribed";
    service.SetNeed(false);
    EXPECT_FALSE(object->ActiveSelf());
    service.SetNeed(true);
    EXPECT_TRUE(object->ActiveSelf());
    // Two rounds of hiding and showing leave one listener: coming back does not subscribe a second
    // time.
    EXPECT_EQ(service.onUpdate.ListenerCount(), 1u);
}

TEST_F(ConsentRevokeButtonTest, AClickReopensTheFormOnce) {
    service.needRevokeButton = true;
    MakeButton(true);
    // The click is raised on the toolkit button, not on the revoke component, so this also proves
    // that the component listens to its neighbour.
    button->onClick.Invoke();
    EXPECT_EQ(service.revokes, 1);
}

TEST_F(ConsentRevokeButtonTest, WithoutAToolkitButtonItOnlyShowsAndHides) {
    service.needRevokeButton = true;
    engine::SceneObject* object = MakeButton(false);
    EXPECT_TRUE(object->ActiveSelf());
    service.SetNeed(false);
    EXPECT_FALSE(object->ActiveSelf());
    EXPECT_EQ(service.revokes, 0);
}

TEST_F(ConsentRevokeButtonTest, DestroyingTheButtonUnsubscribes) {
    service.needRevokeButton = true;
    engine::SceneObject* object = MakeButton(true);
    ASSERT_EQ(service.onUpdate.ListenerCount(), 1u);
    world.Destroy(object);
    // The step after Destroy gives the world a frame to finish the removal before the listeners
    // are counted.
    world.Step(FRAME);
    EXPECT_EQ(service.onUpdate.ListenerCount(), 0u);
    service.SetNeed(false);  // nothing left to call
}

TEST_F(ConsentRevokeButtonTest, AMissingServiceIsReportedAndLeavesTheButtonAlone) {
    engine::LogCapture log;
    // MakeButton is not used here because it would inject the service.
    engine::SceneObject* object = world.CreateObject("RevokeButton");
    object->AddComponent<consent::ConsentRevokeButton>();  // never injected
    world.Step(FRAME);
    EXPECT_TRUE(object->ActiveSelf());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "ConsentRevokeButton on 'RevokeButton' has no consent service; the button stays as it is"));
}

}  // namespace
