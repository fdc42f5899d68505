/*
 * Checks the bindings that produce scene components, either by copying a template or by adding a
 * component to a new object. Injection has to cover the whole copy, children and inactive parts
 * included, before any part wakes, and the probes show it by saving in Awake what they had
 * received by then. The fixture loads a JSON template into its world, and the tests build their
 * containers on that world. Copies are objects of the world, so those made for a binding disappear
 * at the next Step after their container is gone.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "DiProbes.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/SceneFile.h"
#include "engine/core/World.h"
#include "engine/di/DiContainer.h"
#include "engine/log/Log.h"

using namespace engine;
using namespace ditest;

namespace {

using Lines = std::vector<std::string>;

// The value 3 differs from the default 0 of ticks, so a copy that lost its field values would
// show. The two children cover an active part, which wakes with the copy, and an inactive one,
// which must be injected without waking.
const char* const TICKER_TEMPLATE = R"({"objects": [{"name": "TickerTemplate",
    "components": [{"type": "DiTicker", "fields": {"ticks": 3}}],
    "children": [{"name": "Label", "components": [{"type": "DiConsumer", "fields": {"label": "label"}}]},
                 {"name": "Hidden", "active": false,
                  "components": [{"type": "DiConsumer", "fields": {"label": "hidden"}}]}]}]})";

class DiTemplateTest : public ::testing::Test {
protected:
    // The classes are registered before loading because the JSON refers to them by name. The reset
    // comes last, since building the template constructs a DiTicker and would leave its count at
    // 1.
    void SetUp() override {
        ClassRegistry::Add<DiTicker>();
        ClassRegistry::Add<DiConsumer>();
        _template = LoadTemplate(TICKER_TEMPLATE);
        ResetCounters();
    }
    SceneObject* LoadTemplate(const char* text) {
        SceneLoadResult r = SceneFile::Build(world, text, "template.json", true);
        EXPECT_TRUE(r.ok) << r.error;
        EXPECT_EQ(r.roots.size(), 1u);
        // The ASSERT macros need a void function, so a failed load is only recorded above and the
        // function goes on; this keeps it from calling front() on an empty vector.
        return r.roots.empty() ? nullptr : r.roots.front();
    }
    // The path must lead to an existing child, because the result of Find is dereferenced at once.
    static DiConsumer* ConsumerIn(SceneObject& root, const char* path) {
        return root.GetTransform().Find(path)->GetSceneObject()->GetComponent<DiConsumer>();
    }
    World world;
    LogCapture log;
    SceneObject* _template = nullptr;
};

TEST_F(DiTemplateTest, ATemplateCopyBindingUsesTheCopysComponentInjectedBeforeTheCopyWakes) {
    for (bool nonLazy : {true, false}) {
        SCOPED_TRACE(nonLazy ? "eager" : "lazy");
        world.Step(0.016);  // the previous case's copy goes with its container
        ResetCounters();
        DiContainer c(world);
        c.BindInterfacesAndSelfTo<Greeter, IGreeter, INamed>();
        // The binder is kept so that NonLazy can still be added to the same binding before
        // completion.
        auto binder = c.BindInterfacesAndSelfTo<DiTicker, ITicker>().FromTemplateCopy(_template);
        if (nonLazy) binder.NonLazy();
        c.CompleteInstallation();
        EXPECT_EQ(c.HasInstance<DiTicker>(), nonLazy);
        EXPECT_EQ(world.Find("TickerTemplate(Clone)") != nullptr, nonLazy);

        DiTicker* ticker = c.Resolve<DiTicker>();
        ASSERT_NE(ticker, nullptr);
        EXPECT_EQ(c.Resolve<ITicker>(), static_cast<ITicker*>(ticker));
        SceneObject* copy = ticker->GetSceneObject();
        EXPECT_EQ(copy->Name(), "TickerTemplate(Clone)");
        EXPECT_FALSE(copy->IsTemplate());
        EXPECT_EQ(ticker->ticks, 3);
        // The value was saved in Awake, so it proves that injection came before waking.
        EXPECT_EQ(ticker->greeterAtAwake, c.Resolve<IGreeter>());
        EXPECT_EQ(ticker->container, &c);
        EXPECT_EQ(ConsumerIn(*copy, "Label")->greeterAtAwake, c.Resolve<IGreeter>());
        EXPECT_EQ(ConsumerIn(*copy, "Label")->constructCallsAtAwake, 1);
        DiConsumer* hidden = ConsumerIn(*copy, "Hidden");
        EXPECT_EQ(hidden->greeter, c.Resolve<IGreeter>());  // inactive parts are injected too
        EXPECT_FALSE(hidden->IsAwake());
        EXPECT_EQ(c.Resolve<DiTicker>(), ticker);
        // The template holds a DiTicker too, so a result of 1 means the search finds the copy and
        // passes over the template.
        EXPECT_EQ(world.FindObjectsOfType<DiTicker>().size(), 1u);

        // The template itself is left as it was.
        auto* original = _template->GetComponent<DiTicker>();
        EXPECT_EQ(original->greeter, nullptr);
        EXPECT_FALSE(original->IsAwake());
    }
}

TEST_F(DiTemplateTest, InstantiateTemplateInjectsTheWholeCopyBeforeAnyPartOfItWakes) {
    DiContainer c(world);
    c.BindInterfacesAndSelfTo<Greeter, IGreeter, INamed>();
    c.CompleteInstallation();
    SceneObject* parent = world.CreateObject("Panels");

    SceneObject* copy = c.InstantiateTemplate(*_template, parent);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Parent(), parent);
    // Injection of the root's greeter field makes the Greeter; the ticker's own Construct writes
    // no line. The wake lines come after both Construct lines, root first, and there is none for
    // the inactive child.
    EXPECT_EQ(Journal(), (Lines{"Greeter made", "label Construct", "hidden Construct", "DiTicker Awake",
                                "label Awake"}));
    EXPECT_EQ(copy->GetComponent<DiTicker>()->greeterAtAwake, c.Resolve<IGreeter>());
    EXPECT_EQ(ConsumerIn(*copy, "Label")->greeterAtAwake, c.Resolve<IGreeter>());

    // Copies of copies are injected as well.
    Journal().clear();
    SceneObject* second = c.InstantiateTemplate(*copy);
    // The first copy already had a count of 1, so a value carried over from it would give 2 here.
    EXPECT_EQ(ConsumerIn(*second, "Label")->constructCallsAtAwake, 1);
    EXPECT_EQ(Journal(), (Lines{"label Construct", "hidden Construct", "DiTicker Awake", "label Awake"}));
}

TEST_F(DiTemplateTest, TemplateProblemsFailTheInstallationAndLeaveNoCopyBehind) {
    SceneObject* withoutTicker =
        LoadTemplate(R"({"objects": [{"name": "Empty", "components": [{"type": "DiConsumer"}]}]})");
    struct Case {
        const char* name;
        std::function<void(DiContainer&)> steps;
        std::string message;
    };
    const Case cases[] = {
        {"no template", [](DiContainer& c) { c.Bind<DiTicker>().FromTemplateCopy(nullptr); },
         "Cannot bind DiTicker from a template copy: the template is missing"},
        {"no such component in it",
         [&](DiContainer& c) {
             c.Bind<DiTicker>().FromTemplateCopy(withoutTicker).NonLazy();
             c.CompleteInstallation();
         },
         "Cannot make DiTicker: template 'Empty' has no DiTicker component"},
        {"template destroyed before the copy",
         [&](DiContainer& c) {
             c.Bind<DiTicker>().FromTemplateCopy(_template).NonLazy();
             // This destroys the fixture's own template, so no row that needs it may follow.
             world.DestroyImmediate(_template);
             c.CompleteInstallation();
         },
         "Cannot make DiTicker: its template 'TickerTemplate' was destroyed"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        std::size_t objectsBefore = world.ObjectCount();
        std::size_t rootsBefore = world.RootObjects().size();
        DiContainer c(world);
        std::string message = "(nothing thrown)";
        try {
            k.steps(c);
        } catch (const DiError& e) {
            message = e.what();
        }
        EXPECT_EQ(message, k.message);
        // The container is still alive and the world has not stepped, so a leftover copy cannot
        // have been removed by teardown; it has to go when the failure happens.
        EXPECT_EQ(world.RootObjects().size(), rootsBefore);
        // Not an equality, because the last row also destroys the template and its children.
        EXPECT_LE(world.ObjectCount(), objectsBefore);
    }
}

TEST_F(DiTemplateTest, ANewComponentOnANewObjectIsNamedAfterItsClassAndInjectedBeforeItWakes) {
    DiContainer c(world);
    c.BindInterfacesAndSelfTo<Greeter, IGreeter, INamed>();
    c.Bind<ITicker>().To<DiTicker>().FromNewComponentOnNewObject();
    c.CompleteInstallation();
    // The binding is lazy, so completion makes neither the component nor its object.
    EXPECT_EQ(DiTicker::made, 0);
    EXPECT_EQ(world.Find("DiTicker"), nullptr);

    ITicker* ticker = c.Resolve<ITicker>();
    EXPECT_EQ(c.Resolve<ITicker>(), ticker);
    SceneObject* object = world.Find("DiTicker");
    ASSERT_NE(object, nullptr);
    auto* component = object->GetComponent<DiTicker>();
    EXPECT_EQ(static_cast<ITicker*>(component), ticker);
    EXPECT_EQ(object->Components().size(), 1u);
    EXPECT_EQ(component->greeterAtAwake, c.Resolve<IGreeter>());
    EXPECT_EQ(component->container, &c);
    EXPECT_EQ(DiTicker::made, 1);
    EXPECT_FALSE(c.IsBound<DiTicker>());  // bound through its interface only
}

TEST_F(DiTemplateTest, ServicesThatNeedEachOtherGetEachOther) {
    DiContainer c(world);
    // DiPing is made at completion and its field asks for DiPong, whose field asks for DiPing
    // again. That inner request must get the DiPing still being injected; otherwise the two would
    // make each other without end.
    c.Bind<DiPing>().FromNewComponentOnNewObject().NonLazy();
    c.Bind<DiPong>().FromNewComponentOnNewObject();
    c.CompleteInstallation();
    DiPing* ping = c.Resolve<DiPing>();
    DiPong* pong = c.Resolve<DiPong>();
    ASSERT_NE(ping, nullptr);
    ASSERT_NE(pong, nullptr);
    EXPECT_EQ(ping->pong, pong);
    EXPECT_EQ(pong->ping, ping);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace
