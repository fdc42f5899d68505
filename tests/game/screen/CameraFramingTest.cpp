// The camera glide to a group's framing, and the close-up toggle.
#include <gtest/gtest.h>

#include "DressUpScene.h"

namespace {

using dressup_test::DressUpFixture;
using dressup_test::DressUpOptions;
using dressup_test::Framing;
using engine::Vector3;

// The values are chosen so that halfway from the default framing is exact in float: (0, 0, -10) to
// (3, 2, -10) gives (1.5, 1, -10), and size 8 to 4 gives 6. This lets the tests compare positions
// for equality.
const Framing GROUP1{{3, 2, -10}, 4};

// Every test here acts on the camera only through button presses and frames, then reads its
// position and orthographic size. Only the tests that need a glide set a duration, since the
// fixture's default of 0 makes the camera jump.
class CameraFramingTest : public DressUpFixture {
protected:
    // Only group 1 gets a marker. Group 0 therefore stands for the fallback, the framing the
    // camera had when the screen woke.
    void BuildWithDuration(float seconds) {
        Build([seconds](DressUpOptions& o) {
            o.cameraTransitionDurationSec = seconds;
            o.markers = {{1, GROUP1}};
        });
    }
    // Runs frames of 0.25 game seconds until the game clock reads `time`.
    void StepUntil(double time) {
        while (engine::Time::GameTime() < time - 1e-9) Step(0.25);
        // Frames advance by 0.25, which is exact in binary, so the clock can be compared without
        // drift. A target that is not a multiple of 0.25 overshoots and fails here.
        ASSERT_DOUBLE_EQ(engine::Time::GameTime(), time);
    }
    Vector3 CameraPos() const { return cam->GetTransform().Position(); }
};

TEST_F(CameraFramingTest, AGlideIsLinearInGameTimeAndLandsExactlyOnTarget) {
    BuildWithDuration(0.5f);
    StepUntil(10.0);
    Press(GroupButton(1));
    EXPECT_EQ(CameraPos(), Vector3(0, 0, -10)) << "the first step runs at once, at t = 0";
    EXPECT_FLOAT_EQ(cam->orthographicSize, 8);

    Step(0.25);  // 10.25
    // The press came at 10, so at 10.25 the glide is at 0.25 / 0.5 = 0.5 of its way: x = 3 * 0.5,
    // y = 2 * 0.5, size = 8 + (4 - 8) * 0.5 = 6.
    EXPECT_EQ(CameraPos(), Vector3(1.5f, 1, -10));
    EXPECT_FLOAT_EQ(cam->orthographicSize, 6);

    Step(0.25);  // 10.5
    EXPECT_EQ(CameraPos(), GROUP1.position);
    EXPECT_EQ(cam->orthographicSize, GROUP1.size);
    // One frame past the end shows that the camera stays on the target and does not overshoot.
    Step(0.25);
    EXPECT_EQ(CameraPos(), GROUP1.position);

    // Back to a group without a marker: the camera's framing at wake-up.
    Press(GroupButton(0));
    // A single frame as long as the whole duration must also land exactly on the target.
    Step(0.5);
    EXPECT_EQ(CameraPos(), Vector3(0, 0, -10));
    EXPECT_EQ(cam->orthographicSize, 8);
}

TEST_F(CameraFramingTest, AGlideFollowsTheTimeScale) {
    BuildWithDuration(0.5f);
    StepUntil(10.0);
    Press(GroupButton(1));
    engine::Time::SetTimeScale(0);
    // This frame adds 0.25 * 0 = 0 to game time. The next one at scale 1 therefore brings the
    // glide to its midpoint, not to its end.
    Step(0.25);
    EXPECT_EQ(CameraPos(), Vector3(0, 0, -10)) << "game time stands still";
    engine::Time::SetTimeScale(1);
    Step(0.25);
    EXPECT_EQ(CameraPos(), Vector3(1.5f, 1, -10));
}

TEST_F(CameraFramingTest, AZeroDurationJumpsInTheSameFrame) {
    BuildWithDuration(0);
    Press(GroupButton(1));
    // No frame runs between the press and this check, so the jump has to happen inside the press
    // itself.
    EXPECT_EQ(CameraPos(), GROUP1.position);
    EXPECT_EQ(cam->orthographicSize, GROUP1.size);
}

TEST_F(CameraFramingTest, AnAlreadyFramedGroupStartsNoGlide) {
    struct Case {
        const char* what;
        float offset;  // of the camera from the default framing, along x
        bool glides;
    };
    // The offsets lie on both sides of the 1e-5 tolerance: 5e-6 still counts as framed, 2e-5 does
    // not.
    const Case cases[] = {
        {"exactly framed", 0, false},
        {"within 1e-5", 5e-6f, false},
        {"2e-5 away", 2e-5f, true},
    };
    for (const Case& c : cases) {
        Fresh();
        BuildWithDuration(0.5f);
        // The screen took its default framing while waking in Build, so moving the camera now
        // changes the distance to that framing and not the framing itself.
        cam->GetTransform().SetPosition({c.offset, 0, -10});
        Press(GroupButton(0));  // its framing is the default one
        // A glide would write the camera on every frame until its end.
        const Vector3 elsewhere(7, 7, -10);
        cam->GetTransform().SetPosition(elsewhere);
        // Half of the 0.5 second duration, so a glide that had started would still be running and
        // would overwrite the position set above.
        Step(0.25);
        EXPECT_EQ(CameraPos() == elsewhere, !c.glides) << c.what;
    }
}

TEST_F(CameraFramingTest, TheCameraEndsOnTheGroupSelectedLast) {
    const Framing group2{{-2, -5, -10}, 3};
    struct Case {
        const char* what;
        std::vector<int> presses;  // group buttons, in order
        // With 0 all presses fall into one frame. With 0.25 each new press finds the previous
        // glide halfway.
        double gapSeconds;         // game time between two presses
    };
    // Group 0 has no marker: its framing is the one the camera starts on.
    const Case cases[] = {
        {"the start framing chosen while a glide leaves it", {1, 0}, 0},
        {"the start framing chosen halfway through a glide", {1, 0}, 0.25},
        {"three groups in one frame, as the random outfit does", {2, 1, 0}, 0},
        {"back to a group whose glide is still running", {1, 2, 1}, 0.25},
        {"an earlier, longer-running glide does not win", {2, 1}, 0.25},
    };
    for (const Case& c : cases) {
        Fresh();
        Build([&](DressUpOptions& o) {
            o.itemsPerGroup = {1, 1, 1};
            o.cameraTransitionDurationSec = 0.5f;
            o.markers = {{1, GROUP1}, {2, group2}};
        });
        for (int group : c.presses) {
            Press(GroupButton(group));
            if (c.gapSeconds > 0) Step(c.gapSeconds);
        }
        // One second is twice the duration, so an older glide that was still alive would have had
        // time to pull the camera to its own target.
        for (int i = 0; i < 4; ++i) Step(0.25);
        const int last = c.presses.back();
        const Framing expected = last == 0 ? Framing{{0, 0, -10}, 8} : last == 1 ? GROUP1 : group2;
        EXPECT_EQ(CameraPos(), expected.position) << c.what;
        EXPECT_EQ(cam->orthographicSize, expected.size) << c.what;
    }
}

TEST_F(CameraFramingTest, TheCloseUpButtonTogglesTheZoomAndItsIcon) {
    Build();
    auto* zoom = cam->GetSceneObject()->GetComponent<engine::Animator>();
    auto* icon = camSize->icon.Get();
    ASSERT_FALSE(camSize->portret);
    // One call has to change three things together: the flag, the zoom parameter on the camera's
    // animator and the icon. im[0] belongs to the close-up, im[1] to the normal view.
    camSize->BtnPortret();
    EXPECT_TRUE(camSize->portret);
    EXPECT_TRUE(zoom->GetBool("camSize"));
    EXPECT_EQ(icon->sprite, camSize->im[0]);
    camSize->BtnPortret();
    EXPECT_FALSE(camSize->portret);
    EXPECT_FALSE(zoom->GetBool("camSize"));
    EXPECT_EQ(icon->sprite, camSize->im[1]);
}

TEST_F(CameraFramingTest, AGroupWithAnimForcesCloseUpAndOthersOnlyClearTheZoom) {
    Build([](DressUpOptions& o) { o.itemsPerGroup = {1, 1, 1}; });
    // Set after Build, which is early enough because group 1 has not been selected yet.
    screen->itemGroups[1]->anim = true;
    auto* zoom = cam->GetSceneObject()->GetComponent<engine::Animator>();
    auto* portretAnimator = screen->btn_portret->GetComponent<engine::Animator>();

    camSize->portret = true;  // already on: the group still forces it on
    Press(GroupButton(1));
    EXPECT_TRUE(camSize->portret);
    EXPECT_TRUE(zoom->GetBool("camSize"));
    EXPECT_TRUE(portretAnimator->GetBool("portret"));
    EXPECT_EQ(camSize->icon->sprite, camSize->im[0]);

    Press(GroupButton(2));
    EXPECT_FALSE(zoom->GetBool("camSize"));
    EXPECT_FALSE(portretAnimator->GetBool("portret"));
    EXPECT_TRUE(camSize->portret) << "left as it was";
    EXPECT_EQ(camSize->icon->sprite, camSize->im[0]);
}

}  // namespace
