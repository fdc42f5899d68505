#pragma once
// A component that records every notification it receives, for lifecycle tests.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/ActionEvent.h"
#include "engine/core/ClassBuilder.h"
#include "engine/core/Component.h"

namespace test {

inline std::vector<std::string>& Events() {
    static std::vector<std::string> events;
    return events;
}

class Probe : public engine::Component {
    ENGINE_CLASS(Probe, engine::Component)
public:
    std::string label = "probe";
    engine::Handle<engine::SceneObject> other;
    engine::Handle<Probe> peer;
    std::vector<engine::Handle<Probe>> peers;
    int number = 0;
    std::function<void(Probe&)> onUpdate;  // run-time only

    void Awake() override { Record("Awake"); }
    void OnEnable() override { Record("OnEnable"); }
    void Start() override { Record("Start"); }
    void Update() override {
        Record("Update");
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override { Record("LateUpdate"); }
    void OnDisable() override { Record("OnDisable"); }
    void OnDestroy() override { Record("OnDestroy"); }
    void Ping() { Record("Ping"); }
    void SetNumber(int n) { number = n; }

private:
    void Record(const char* what) { Events().push_back(label + ":" + what); }
    static void Reflect(engine::ClassBuilder<Probe>& b) {
        b.Field("label", &Probe::label)
            .Field("other", &Probe::other)
            .Field("peer", &Probe::peer)
            .Field("peers", &Probe::peers)
            .Field("number", &Probe::number)
            .Operation("Ping", &Probe::Ping)
            .Operation("SetNumber", &Probe::SetNumber);
    }
};

// No per-frame work: must never be in the update lists.
class Quiet : public engine::Component {
    ENGINE_CLASS(Quiet, engine::Component)
public:
    engine::ActionEvent onClick;

private:
    static void Reflect(engine::ClassBuilder<Quiet>& b) { b.Field("onClick", &Quiet::onClick); }
};

inline Probe* AddProbe(engine::SceneObject* o, std::string label) {
    // Set the label before Awake: add to a dormant copy is overkill, so record from here on.
    auto* p = o->AddComponent<Probe>();
    p->label = std::move(label);
    return p;
}

}  // namespace test
