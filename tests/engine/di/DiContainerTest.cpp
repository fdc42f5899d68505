/*
 * Drives DiContainer through its life: binding, CompleteInstallation, resolving or injecting, the
 * initialise pass and teardown. The tests bind the probe services of DiProbes.h, which write to
 * one shared journal and count their constructions in statics, then compare those and the captured
 * log with exact expected values. Journal and counters are process-wide, so SetUp resets them, and
 * some tests reset them again midway. Mistakes in configuration are expected as a DiError, while
 * resolving a type nobody bound gives null and a logged error.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "DiProbes.h"
#include "engine/core/World.h"
#include "engine/di/DiContainer.h"
#include "engine/log/Log.h"

using namespace engine;
using namespace ditest;

namespace {

using Lines = std::vector<std::string>;

// The DiError message of `steps`, or "(nothing thrown)".
std::string ThrownBy(const std::function<void()>& steps) {
    // Only DiError is caught, so an exception of another type escapes and fails the test instead
    // of being compared as text.
    try {
        steps();
    } catch (const DiError& e) {
        return e.what();
    }
    return "(nothing thrown)";
}

// The containers are locals of the test bodies, so they are destroyed before the world they were
// built on. Teardown relies on that, because components a container made are handed to the world
// for destruction.
class DiContainerTest : public ::testing::Test {
protected:
    void SetUp() override { ResetCounters(); }
    World world;
    LogCapture log;
};

// Each row binds Greeter in one form, and its three flags say through which types it must then be
// reachable. The body is the same for all rows, so a new form of binding needs only a new row.
TEST_F(DiContainerTest, EveryContractOfABindingResolvesToItsOneInstanceCastToThatContract) {
    struct Case {
        const char* name;
        std::function<void(DiContainer&)> bind;
        bool self, greeter, named;  // which types resolve
    };
    const Case cases[] = {
        {"Bind<C>", [](DiContainer& c) { c.Bind<Greeter>(); }, true, false, false},
        {"Bind<C>().AsSelfAndInterfaces",
         [](DiContainer& c) { c.Bind<Greeter>().AsSelfAndInterfaces<IGreeter, INamed>(); }, true, true, true},
        {"BindInterfacesAndSelfTo",
         [](DiContainer& c) { c.BindInterfacesAndSelfTo<Greeter, IGreeter, INamed>(); }, true, true, true},
        {"BindInterfacesTo", [](DiContainer& c) { c.BindInterfacesTo<Greeter, INamed>(); }, false, false,
         true},
        {"Bind<I>().To<C>", [](DiContainer& c) { c.Bind<IGreeter>().To<Greeter>(); }, false, true, false},
        {"Bind<I>().To<C>().AsSelfAndInterfaces",
         [](DiContainer& c) { c.Bind<INamed>().To<Greeter>().AsSelfAndInterfaces<IGreeter>(); }, true, true,
         true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // The count is taken per row: however many contracts are resolved below, exactly one
        // Greeter may be made.
        Greeter::made = 0;
        DiContainer c(world);
        k.bind(c);
        c.CompleteInstallation();
        EXPECT_EQ(c.IsBound<Greeter>(), k.self);
        EXPECT_EQ(c.IsBound<IGreeter>(), k.greeter);
        EXPECT_EQ(c.IsBound<INamed>(), k.named);

        // Fetches the object through a contract the row does bind, trying the concrete type first,
        // and casts it down to Greeter as the reference for the comparisons. In the
        // BindInterfacesTo row self and greeter are false, so it comes from Resolve<INamed>.
        Greeter* instance = k.self      ? c.Resolve<Greeter>()
                            : k.greeter ? dynamic_cast<Greeter*>(c.Resolve<IGreeter>())
                                        : dynamic_cast<Greeter*>(c.Resolve<INamed>());
        ASSERT_NE(instance, nullptr);
        if (k.self) {
            EXPECT_EQ(c.Resolve<Greeter>(), instance);
        }
        if (k.greeter) {
            EXPECT_EQ(c.Resolve<IGreeter>(), static_cast<IGreeter*>(instance));
            EXPECT_EQ(c.Resolve<IGreeter>()->Greet(), "hello");
        }
        if (k.named) {
            // Asserted rather than expected, because the next line makes a virtual call through
            // this pointer, which would be undefined behaviour after a wrong cast.
            ASSERT_EQ(c.Resolve<INamed>(), static_cast<INamed*>(instance));
            EXPECT_EQ(c.Resolve<INamed>()->Name(), "greeter");
        }
        EXPECT_EQ(Greeter::made, 1);
        EXPECT_EQ(c.TryResolve<IGreeter>(), k.greeter ? static_cast<IGreeter*>(instance) : nullptr);
    }
    // The log is not cleared between rows, so this covers all of them. It also shows that
    // TryResolve stays silent in the two rows that leave IGreeter unbound.
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// Both rows bind the same three services, with the lazy Mailer between or beside the NonLazy ones,
// and swap the order of the other two. The expected lines must swap with them.
TEST_F(DiContainerTest, NonLazyBindingsAreMadeAtCompletionInBindingOrderAndLazyOnesOnFirstResolve) {
    struct Case {
        const char* name;
        std::function<void(DiContainer&)> bind;
        Lines madeAtCompletion;
    };
    const Case cases[] = {
        {"calendar first",
         [](DiContainer& c) {
             c.Bind<Calendar>().NonLazy();
             c.Bind<Mailer>();
             c.BindInterfacesAndSelfTo<Greeter, IGreeter, INamed>().NonLazy();
         },
         {"Calendar made", "Greeter made"}},
        {"greeter first",
         [](DiContainer& c) {
             // INamed stays unbound in this row, so the Mailer made later gets null for that
             // parameter and an error is logged. The test leaves the log unchecked for that
             // reason.
             c.Bind<IGreeter>().To<Greeter>().NonLazy();
             c.Bind<Mailer>();
             c.Bind<Calendar>().NonLazy();
         },
         {"Greeter made", "Calendar made"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // The previous row's container wrote its deletions to the journal when it went out of
        // scope, so the journal has to be emptied here along with the counters.
        ResetCounters();
        DiContainer c(world);
        k.bind(c);
        EXPECT_EQ(Journal(), Lines{});  // binding makes nothing
        c.CompleteInstallation();
        EXPECT_EQ(Journal(), k.madeAtCompletion);
        EXPECT_FALSE(c.HasInstance<Mailer>());
        // Making the Mailer asks for IGreeter and Calendar, which exist since completion. Both
        // counts must therefore still be 1 below.
        Mailer* first = c.Resolve<Mailer>();
        EXPECT_TRUE(c.HasInstance<Mailer>());
        EXPECT_EQ(c.Resolve<Mailer>(), first);
        EXPECT_EQ(Greeter::made, 1);
        EXPECT_EQ(Calendar::made, 1);
    }
}

TEST_F(DiContainerTest, LazyDependenciesAreMadeWhenAServiceThatNeedsThemIsMade) {
    DiContainer c(world);
    // The only NonLazy binding, and it comes before the services it needs. Nothing is resolved
    // until completion, so a binding may depend on later ones.
    c.Bind<Mailer>().NonLazy();
    c.Bind<Calendar>();
    c.BindInterfacesAndSelfTo<Greeter, IGreeter, INamed>();
    c.CompleteInstallation();
    // Mailer lists its greeter field before its calendar field, the reverse of the binding order
    // here, so the journal shows that requests decide. Mailer itself writes no line.
    EXPECT_EQ(Journal(), (Lines{"Greeter made", "Calendar made"}));  // in the order Mailer asks
    EXPECT_TRUE(c.HasInstance<Greeter>());
    EXPECT_TRUE(c.HasInstance<Calendar>());
}

TEST_F(DiContainerTest, PlainObjectsGetTheirFieldsThenTheirMethodWithEveryServiceOnce) {
    // Declared before both containers, so it outlives the one that is given its address.
    Mailer given;
    DiContainer c(world);
    c.BindInterfacesAndSelfTo<Greeter, IGreeter, INamed>();
    c.Bind<Calendar>();
    c.Bind<Mailer>();
    c.CompleteInstallation();

    Mailer* made = c.Resolve<Mailer>();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->greeter, c.Resolve<IGreeter>());
    EXPECT_EQ(made->calendar, c.Resolve<Calendar>());
    EXPECT_EQ(made->constructGreeter, c.Resolve<IGreeter>());
    EXPECT_EQ(made->constructNamed, c.Resolve<INamed>());
    // Mailer computes this flag inside Construct from its two fields, so it can be true only if
    // both were set before the method ran.
    EXPECT_TRUE(made->fieldsSetBeforeConstruct);
    c.Resolve<Mailer>();
    // Mailer has been resolved twice by now; a count of 2 would mean that injection is repeated on
    // each resolve.
    EXPECT_EQ(made->constructCalls, 1);

    // An instance handed in is injected too, once, on first resolve.
    DiContainer other(world);
    other.BindInterfacesAndSelfTo<Greeter, IGreeter, INamed>();
    other.Bind<Calendar>();
    other.Bind<Mailer>().FromInstance(&given);
    other.CompleteInstallation();
    // Completion alone does not touch a lazily bound instance, even though it already exists.
    EXPECT_EQ(given.constructCalls, 0);
    EXPECT_EQ(other.Resolve<Mailer>(), &given);
    other.Resolve<Mailer>();
    EXPECT_EQ(given.constructCalls, 1);
    EXPECT_EQ(given.greeter, other.Resolve<IGreeter>());
    EXPECT_NE(given.greeter, made->greeter);  // each container has its own instances
}

TEST_F(DiContainerTest, ComponentsGetAncestorPointsFirstAndEveryFieldBeforeAnyMethod) {
    DiContainer c(world);
    c.BindInterfacesAndSelfTo<Greeter, IGreeter, INamed>();
    c.Bind<Calendar>();
    c.CompleteInstallation();
    // The object is dormant so that adding the component does not wake it. That leaves room to
    // call Inject before Awake runs, which the last checks depend on.
    SceneObject* o = world.CreateDormantObject("screen", nullptr, false);
    auto* d = dynamic_cast<DiDerivedConsumer*>(o->AddComponent(DiDerivedConsumer::StaticClass()));
    ASSERT_NE(d, nullptr);
    d->label = "d";

    c.Inject(*d);
    EXPECT_EQ(d->greeter, c.Resolve<IGreeter>());
    EXPECT_EQ(d->calendar, c.Resolve<Calendar>());
    EXPECT_EQ(d->constructGreeter, c.Resolve<IGreeter>());
    EXPECT_EQ(d->constructNamed, c.Resolve<INamed>());
    EXPECT_EQ(d->constructConcrete, c.Resolve<Greeter>());
    // The base class's Construct calls the virtual FieldsSet, which the derived class extends with
    // calendar. The flag is true only if the derived field was set before the base method.
    // Comparing calendar above cannot show this, because ConstructDerived assigns that field as
    // well.
    EXPECT_TRUE(d->fieldsSetAtConstruct);
    // The services appear as the field pass reaches them, base field first, and the two methods
    // follow in the same order from base to derived.
    EXPECT_EQ(Journal(), (Lines{"Greeter made", "Calendar made", "d Construct", "d ConstructDerived"}));

    world.Wake(*o);
    // Awake copied these values when it ran, so they show what the component held at that moment
    // and not what it holds now.
    EXPECT_EQ(d->greeterAtAwake, c.Resolve<IGreeter>());
    EXPECT_EQ(d->constructCallsAtAwake, 1);
}

TEST_F(DiContainerTest, UnboundTypesResolveToNullWithAnErrorNamingTheTypeAndTheInjectionPoint) {
    DiContainer c(world);
    c.Bind<Mailer>();
    c.CompleteInstallation();

    EXPECT_EQ(c.Resolve<IGreeter>(), nullptr);
    // A direct Resolve has no injection point, so the message ends after the type name.
    EXPECT_EQ(log.Texts(LogLevel::Error), Lines{"Nothing is bound to ditest::IGreeter"});
    log.Clear();
    // Its silence is proved by the next log check, which finds only the message about
    // IInitializable.
    EXPECT_EQ(c.TryResolve<IGreeter>(), nullptr);
    // Many objects can be bound with this interface, so no single one could be the answer and it
    // is refused with its own message.
    EXPECT_EQ(c.Resolve<IInitializable>(), nullptr);
    EXPECT_EQ(log.Texts(LogLevel::Error), Lines{"engine::IInitializable cannot be resolved: the initialise "
                                                "pass calls every object bound with it"});
    log.Clear();

    SceneObject* o = world.CreateDormantObject("screen", nullptr, false);
    auto* consumer = o->AddComponent<DiConsumer>();
    c.Inject(*consumer);
    EXPECT_EQ(consumer->greeter, nullptr);
    EXPECT_EQ(consumer->constructCalls, 1);  // still called, with nulls
    // The class table resolves a component method's parameters in an order of its own.
    Lines errors = log.Texts(LogLevel::Error);
    // One field and three method parameters give four errors. The assertion guards the indexing
    // and the iterator arithmetic below.
    ASSERT_EQ(errors.size(), 4u);
    // Fields are injected before methods, so the field's error has a fixed place at the front.
    EXPECT_EQ(
        errors[0],
        "Nothing is bound to ditest::IGreeter (injecting field 'greeter' of DiConsumer on object 'screen')");
    EXPECT_THAT(Lines(errors.begin() + 1, errors.end()),
                ::testing::UnorderedElementsAre("Nothing is bound to ditest::IGreeter (injecting method "
                                                "'Construct' of DiConsumer on object 'screen')",
                                                "Nothing is bound to ditest::INamed (injecting method "
                                                "'Construct' of DiConsumer on object 'screen')",
                                                "Nothing is bound to ditest::Greeter (injecting method "
                                                "'Construct' of DiConsumer on object 'screen')"));
    log.Clear();

    // A service made during an injection reports its own points, and the outer point is named again after it.
    auto* user = o->AddComponent<DiMailUser>();
    c.Inject(*user);
    // Missing dependencies do not stop a service from being made: this Mailer exists with null
    // pointers.
    EXPECT_NE(user->mailer, nullptr);
    // The first field makes the Mailer, whose two fields and two parameters report four errors.
    // The fifth comes from the second field and must name DiMailUser again, not the Mailer that
    // was injected in between.
    EXPECT_EQ(log.Texts(LogLevel::Error),
              (Lines{"Nothing is bound to ditest::IGreeter (injecting field 'greeter' of ditest::Mailer)",
                     "Nothing is bound to ditest::Calendar (injecting field 'calendar' of ditest::Mailer)",
                     "Nothing is bound to ditest::IGreeter (injecting method 'Construct' of ditest::Mailer)",
                     "Nothing is bound to ditest::INamed (injecting method 'Construct' of ditest::Mailer)",
                     "Nothing is bound to ditest::INamed (injecting field 'named' of DiMailUser on object "
                     "'screen')"}));
    log.Clear();
    // Once the injection has ended its context must be gone, so the message is the bare one again.
    EXPECT_EQ(c.Resolve<IGreeter>(), nullptr);
    EXPECT_EQ(log.Texts(LogLevel::Error), Lines{"Nothing is bound to ditest::IGreeter"});
}

TEST_F(DiContainerTest, ConfigurationMistakesThrowWithAClearMessage) {
    struct Case {
        const char* name;
        std::function<void(DiContainer&)> steps;
        std::string message;
    };
    // Handed to one row by address; the container does not delete instances it was given, so a
    // local object is fine.
    Greeter spare;
    const Case cases[] = {
        {"a type bound twice",
         [](DiContainer& c) {
             c.Bind<Calendar>();
             c.Bind<Calendar>();
         },
         "ditest::Calendar is already bound (to ditest::Calendar)"},
        {"an interface in two bindings",
         [](DiContainer& c) {
             // The clash is on the interface, so the message names that contract and then the
             // concrete type already bound to it.
             c.BindInterfacesAndSelfTo<Greeter, IGreeter>();
             c.Bind<IGreeter>().To<Greeter>();
         },
         "ditest::IGreeter is already bound (to ditest::Greeter)"},
        {"the container's own type", [](DiContainer& c) { c.Bind<DiContainer>().FromInstance(&c); },
         "engine::DiContainer is already bound (to the container itself)"},
        {"an interface without an implementation",
         [](DiContainer& c) {
             // Bind alone cannot fail here, because To may still follow; the check has to wait for
             // completion. The component row below fails there for the same reason.
             c.Bind<IGreeter>();
             c.CompleteInstallation();
         },
         "ditest::IGreeter is abstract: bind it To<an implementation>"},
        {"a component without a way to make it",
         [](DiContainer& c) {
             c.Bind<ITicker>().To<DiTicker>();
             c.CompleteInstallation();
         },
         "DiTicker is a component: bind it FromInstance, FromTemplateCopy or FromNewComponentOnNewObject"},
        {"a null instance", [](DiContainer& c) { c.Bind<Calendar>().FromInstance(nullptr); },
         "Cannot bind ditest::Calendar to a null instance"},
        {"two creation choices",
         [](DiContainer& c) {
             // Choosing the same creation twice is refused as well, so the second call throws
             // before any completion.
             c.Bind<DiTicker>().FromNewComponentOnNewObject().FromNewComponentOnNewObject();
         },
         "DiTicker: its creation was already chosen"},
        {"To after the creation",
         [&](DiContainer& c) { c.Bind<IGreeter>().FromInstance(&spare).To<Greeter>(); },
         "ditest::IGreeter: To<ditest::Greeter> must come before the choice of creation"},
        {"a binding after the installation",
         [](DiContainer& c) {
             c.CompleteInstallation();
             c.Bind<Calendar>();
         },
         "ditest::Calendar: bindings cannot change after the installation is complete"},
        {"the initialise pass before the installation", [](DiContainer& c) { c.RunInitializePass(); },
         "The initialise pass runs after the installation is complete"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Each row gets its own container, because the throw leaves bindings behind. It must also
        // be destructible in that state, as it goes out of scope right after the check.
        DiContainer c(world);
        EXPECT_EQ(ThrownBy([&] { k.steps(c); }), k.message);
    }
}

TEST_F(DiContainerTest, InitialisePassCallsEveryInitializableOnceInBindingOrder) {
    Init<1> given;
    DiContainer c(world);
    c.BindInterfacesAndSelfTo<Init<2>, IInitializable>();  // lazy: the pass makes it
    c.Bind<Calendar>();
    c.BindInterfacesTo<Init<1>, IInitializable>().FromInstance(&given);
    // Made at completion, but its Initialize still has to wait for the pass.
    c.BindInterfacesTo<Init<3>, IInitializable>().NonLazy();
    c.CompleteInstallation();
    EXPECT_EQ(Init<2>::made, 0);
    // Init constructors write no line, so an empty journal means that no Initialize has run yet.
    EXPECT_EQ(Journal(), Lines{});
    EXPECT_FALSE(c.HasRunInitializePass());

    c.RunInitializePass();
    // The second call must do nothing, otherwise the journal would hold six lines instead of
    // three.
    c.RunInitializePass();
    EXPECT_TRUE(c.HasRunInitializePass());
    // The order 2, 1, 3 is that of the bindings and not of creation: the test constructed 1,
    // completion made 3, and the pass itself made 2.
    EXPECT_EQ(Journal(), (Lines{"Init2 Initialize", "Init1 Initialize", "Init3 Initialize"}));
    EXPECT_EQ(Init<2>::made, 1);
    EXPECT_EQ(Init<3>::made, 1);
    EXPECT_EQ(Calendar::made, 0);  // not initialisable, so not made
}

TEST_F(DiContainerTest, AFailingInitializeIsLoggedAndThePassGoesOn) {
    DiContainer c(world);
    // Bound first, so the line from Init<1> can appear only if the pass went on after the
    // exception.
    c.BindInterfacesTo<FailingInit, IInitializable>();
    c.BindInterfacesTo<Init<1>, IInitializable>();
    c.CompleteInstallation();
    c.RunInitializePass();
    EXPECT_EQ(log.Texts(LogLevel::Error), Lines{"Initialize of ditest::FailingInit failed: no network"});
    EXPECT_EQ(Journal(), Lines{"Init1 Initialize"});
}

TEST_F(DiContainerTest, ADestroyedComponentInstanceResolvesToNullWithAnError) {
    SceneObject* o = world.CreateObject("ticker");
    auto* ticker = o->AddComponent<DiTicker>();
    DiContainer c(world);
    c.BindInterfacesAndSelfTo<DiTicker, ITicker>().FromInstance(ticker);
    c.CompleteInstallation();
    // This resolve matters for what follows: once an instance has been handed out, its later
    // destruction gives null and a logged error.
    EXPECT_EQ(c.Resolve<ITicker>(), static_cast<ITicker*>(ticker));
    EXPECT_EQ(ticker->greeter, nullptr);  // an instance component is left to the scene's injection

    // Destroy only requests the destruction; the following Step carries it out.
    world.Destroy(o);
    world.Step(0.016);
    EXPECT_FALSE(c.HasInstance<ITicker>());
    EXPECT_EQ(c.Resolve<ITicker>(), nullptr);
    EXPECT_EQ(log.Texts(LogLevel::Error), Lines{"The DiTicker bound to ditest::ITicker was destroyed"});

    // Destroyed before anybody asked for it.
    SceneObject* late = world.CreateObject("late");
    Handle<DiTicker> lateTicker(late->AddComponent<DiTicker>());
    DiContainer other(world);
    other.Bind<DiTicker>().FromInstance(lateTicker.Get());
    other.CompleteInstallation();
    world.Destroy(late);
    world.Step(0.016);
    // Here the component died before its first resolve, so the binding could never be fulfilled
    // and a DiError is thrown instead of the null returned above.
    EXPECT_EQ(ThrownBy([&] { other.Resolve<DiTicker>(); }),
              "The DiTicker instance bound to the container was destroyed");
}

TEST_F(DiContainerTest, TeardownDeletesWhatTheContainerMadeLatestFirstAndLeavesInstancesAlone) {
    // Declared outside the inner scope so it can still be read after the container is gone.
    Mailer given;
    {
        DiContainer c(world);
        c.Bind<Calendar>().NonLazy();
        c.Bind<Mailer>().FromInstance(&given);
        c.BindInterfacesAndSelfTo<Greeter, IGreeter, INamed>().NonLazy();
        c.Bind<ITicker>().To<DiTicker>().FromNewComponentOnNewObject().NonLazy();
        c.CompleteInstallation();
        c.Resolve<Mailer>();
        ASSERT_NE(world.Find("DiTicker"), nullptr);
        // Drops the lines about making and waking, so that only those written by the container's
        // destructor remain.
        Journal().clear();
    }
    // Calendar was made first and so is deleted last. The ticker writes nothing when destroyed,
    // which is why the world is asked about it separately.
    EXPECT_EQ(Journal(), (Lines{"Greeter deleted", "Calendar deleted"}));
    EXPECT_NE(world.Find("DiTicker"), nullptr);  // deferred like any destruction
    world.Step(0.016);
    EXPECT_EQ(world.Find("DiTicker"), nullptr);
    EXPECT_EQ(given.constructCalls, 1);
}

TEST_F(DiContainerTest, BindingsDescribeTheirContractsCreationAndState) {
    DiContainer c(world);
    c.BindInterfacesAndSelfTo<Greeter, IGreeter, INamed>().NonLazy();
    c.BindInterfacesAndSelfTo<Init<2>, IInitializable>();
    c.Bind<ITicker>().To<DiTicker>().FromNewComponentOnNewObject();
    c.CompleteInstallation();
    std::vector<DiBindingInfo> bindings = c.Bindings();
    // The entries are read by index below in binding order, so a wrong size has to stop the test.
    ASSERT_EQ(bindings.size(), 3u);
    EXPECT_EQ(bindings[0].concrete, std::type_index(typeid(Greeter)));
    // The concrete type comes first, followed by the interfaces in the order of the template
    // arguments.
    EXPECT_EQ(bindings[0].contracts,
              (std::vector<std::type_index>{typeid(Greeter), typeid(IGreeter), typeid(INamed)}));
    EXPECT_FALSE(bindings[0].initializable);
    EXPECT_EQ(bindings[0].source, DiSource::New);
    EXPECT_TRUE(bindings[0].nonLazy);
    EXPECT_TRUE(bindings[0].created);
    EXPECT_EQ(bindings[1].contracts,
              std::vector<std::type_index>{typeid(Init<2>)});  // IInitializable is no slot
    // The flag records the interface instead of a contract. The object is not made yet, because
    // the binding is lazy and the initialise pass has not run.
    EXPECT_TRUE(bindings[1].initializable);
    EXPECT_FALSE(bindings[1].created);
    EXPECT_EQ(bindings[2].concrete, std::type_index(typeid(DiTicker)));
    // Bound through To without its own type, so the interface is the sole contract although
    // concrete names DiTicker.
    EXPECT_EQ(bindings[2].contracts, std::vector<std::type_index>{typeid(ITicker)});
    EXPECT_EQ(bindings[2].source, DiSource::NewComponentOnNewObject);
    EXPECT_FALSE(bindings[2].nonLazy);
    EXPECT_FALSE(bindings[2].created);
}

}  // namespace
