#pragma once
// Services and components for the container tests. Every made, woken, started, initialised or
// deleted object writes one line to Journal(), so tests can check what happened and in what order.
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/ClassBuilder.h"
#include "engine/core/Component.h"
#include "engine/di/DiContainer.h"
#include "engine/di/IInitializable.h"
#include "engine/di/InjectionBuilder.h"
#include "engine/di/SceneInstaller.h"

namespace ditest {

inline std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}
inline void Note(std::string line) {
    Journal().push_back(std::move(line));
}

class IGreeter {
public:
    virtual ~IGreeter() = default;
    virtual std::string Greet() const = 0;
};

class INamed {
public:
    virtual ~INamed() = default;
    virtual std::string Name() const = 0;
};

// Two polymorphic bases: the INamed part sits at another address than the object, so a wrong
// cast in the container shows as a wrong pointer (and a crash under the sanitizers).
class Greeter final : public IGreeter, public INamed {
public:
    static inline int made = 0;
    Greeter() {
        ++made;
        Note("Greeter made");
    }
    ~Greeter() override { Note("Greeter deleted"); }
    std::string Greet() const override { return "hello"; }
    std::string Name() const override { return "greeter"; }
};

// A second plain service, for counting lazy creation apart from the first.
class Calendar {
public:
    static inline int made = 0;
    Calendar() {
        ++made;
        Note("Calendar made");
    }
    ~Calendar() { Note("Calendar deleted"); }
};

// A plain service with injection points; records what it saw when its method ran.
class Mailer {
public:
    IGreeter* greeter = nullptr;
    Calendar* calendar = nullptr;
    IGreeter* constructGreeter = nullptr;
    INamed* constructNamed = nullptr;
    bool fieldsSetBeforeConstruct = false;
    int constructCalls = 0;

private:
    friend class engine::InjectionBuilder<Mailer>;
    static void ReflectInjection(engine::InjectionBuilder<Mailer>& b) {
        b.Inject("greeter", &Mailer::greeter)
            .Inject("calendar", &Mailer::calendar)
            .InjectMethod("Construct", &Mailer::Construct);
    }
    void Construct(IGreeter* g, INamed* n) {
        ++constructCalls;
        fieldsSetBeforeConstruct = greeter != nullptr && calendar != nullptr;
        constructGreeter = g;
        constructNamed = n;
    }
};

// A scene component with an injected field and an injected method; records what it had on waking.
class DiConsumer : public engine::Component {
    ENGINE_CLASS(DiConsumer, engine::Component)
public:
    std::string label = "consumer";
    IGreeter* greeter = nullptr;
    IGreeter* greeterAtAwake = nullptr;
    int constructCallsAtAwake = -1;
    int constructCalls = 0;
    IGreeter* constructGreeter = nullptr;
    INamed* constructNamed = nullptr;
    Greeter* constructConcrete = nullptr;
    bool fieldsSetAtConstruct = false;  // every injected field of the whole class chain

    void Awake() override {
        greeterAtAwake = greeter;
        constructCallsAtAwake = constructCalls;
        Note(label + " Awake");
    }
    void Start() override { Note(label + " Start"); }
    void Update() override { Note(label + " Update"); }

protected:
    virtual bool FieldsSet() const { return greeter != nullptr; }

private:
    void Construct(IGreeter* g, INamed* n, Greeter* c) {
        ++constructCalls;
        fieldsSetAtConstruct = FieldsSet();
        constructGreeter = g;
        constructNamed = n;
        constructConcrete = c;
        Note(label + " Construct");
    }
    static void Reflect(engine::ClassBuilder<DiConsumer>& b) {
        b.Field("label", &DiConsumer::label)
            .Inject("greeter", &DiConsumer::greeter)
            .InjectMethod("Construct", &DiConsumer::Construct);
    }
};

// Injection points on two levels of a class chain.
class DiDerivedConsumer final : public DiConsumer {
    ENGINE_CLASS(DiDerivedConsumer, DiConsumer)
public:
    Calendar* calendar = nullptr;

protected:
    bool FieldsSet() const override { return DiConsumer::FieldsSet() && calendar != nullptr; }

private:
    void ConstructDerived(Calendar* c) {
        Note(label + " ConstructDerived");
        calendar = c;
    }
    static void Reflect(engine::ClassBuilder<DiDerivedConsumer>& b) {
        b.Inject("calendar", &DiDerivedConsumer::calendar)
            .InjectMethod("ConstructDerived", &DiDerivedConsumer::ConstructDerived);
    }
};

// Its first field makes a service whose own injection reports problems of its own.
class DiMailUser final : public engine::Component {
    ENGINE_CLASS(DiMailUser, engine::Component)
public:
    Mailer* mailer = nullptr;
    INamed* named = nullptr;

private:
    static void Reflect(engine::ClassBuilder<DiMailUser>& b) {
        b.Inject("mailer", &DiMailUser::mailer).Inject("named", &DiMailUser::named);
    }
};

class ITicker {
public:
    virtual ~ITicker() = default;
    virtual int Ticks() const = 0;
};

// A component service: made from a template copy or on a new object.
class DiTicker : public engine::Component, public ITicker {
    ENGINE_CLASS(DiTicker, engine::Component)
public:
    static inline int made = 0;
    IGreeter* greeter = nullptr;
    IGreeter* greeterAtAwake = nullptr;
    engine::DiContainer* container = nullptr;
    int ticks = 0;

    DiTicker() { ++made; }
    int Ticks() const override { return ticks; }
    void Awake() override {
        greeterAtAwake = greeter;
        Note("DiTicker Awake");
    }

private:
    void Construct(engine::DiContainer* c) { container = c; }
    static void Reflect(engine::ClassBuilder<DiTicker>& b) {
        b.Field("ticks", &DiTicker::ticks)
            .Inject("greeter", &DiTicker::greeter)
            .InjectMethod("Construct", &DiTicker::Construct);
    }
};

// Two component services that need each other.
class DiPing;
class DiPong : public engine::Component {
    ENGINE_CLASS(DiPong, engine::Component)
public:
    DiPing* ping = nullptr;

private:
    static void Reflect(engine::ClassBuilder<DiPong>& b);
};
class DiPing : public engine::Component {
    ENGINE_CLASS(DiPing, engine::Component)
public:
    DiPong* pong = nullptr;

private:
    static void Reflect(engine::ClassBuilder<DiPing>& b) { b.Inject("pong", &DiPing::pong); }
};
inline void DiPong::Reflect(engine::ClassBuilder<DiPong>& b) {
    b.Inject("ping", &DiPong::ping);
}

// Initialisable plain services: each call is journaled under the service's name.
template <int N>
class Init final : public engine::IInitializable {
public:
    static inline int made = 0;
    Init() { ++made; }
    void Initialize() override { Note("Init" + std::to_string(N) + " Initialize"); }
};

class FailingInit final : public engine::IInitializable {
public:
    void Initialize() override { throw std::runtime_error("no network"); }
};

// An installer whose bindings a test supplies; the label shows the installer order.
class DiTestInstaller final : public engine::SceneInstaller {
    ENGINE_CLASS(DiTestInstaller, engine::SceneInstaller)
public:
    static inline std::function<void(engine::DiContainer&, const std::string& label)> bindings;
    std::string label = "installer";

    void InstallBindings(engine::DiContainer& container) override {
        Note("install " + label);
        if (bindings) bindings(container, label);
    }

private:
    static void Reflect(engine::ClassBuilder<DiTestInstaller>& b) {
        b.Field("label", &DiTestInstaller::label);
    }
};

// Talks to its service while it is being destroyed, as unsubscribing components do.
class DiFarewell final : public engine::Component {
    ENGINE_CLASS(DiFarewell, engine::Component)
public:
    IGreeter* greeter = nullptr;
    void OnDestroy() override { Note("farewell " + (greeter ? greeter->Greet() : std::string("(none)"))); }

private:
    static void Reflect(engine::ClassBuilder<DiFarewell>& b) { b.Inject("greeter", &DiFarewell::greeter); }
};

inline void ResetCounters() {
    Journal().clear();
    Greeter::made = 0;
    Calendar::made = 0;
    DiTicker::made = 0;
    Init<1>::made = 0;
    Init<2>::made = 0;
    Init<3>::made = 0;
    DiTestInstaller::bindings = nullptr;
}

}  // namespace ditest
