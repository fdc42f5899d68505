/*
 * Handlers turn the pointer calls they receive into short text lines and append them to one list
 * shared by both component types, so a test can compare the order of events across several
 * objects. Recorder prefixes each line with its label, which tells instances apart, while
 * ClickOnly writes a fixed line.
 */
#pragma once
// A component that takes every pointer event and records it, for event-system tests.
#include <string>
#include <vector>

#include "engine/core/ClassBuilder.h"
#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"

namespace ui_test {

// The function-local static in an inline function is one list for the whole test program. Nothing
// here empties it, so entries carry over until a test clears it.
inline std::vector<std::string>& Recorded() {
    static std::vector<std::string> events;
    return events;
}

class Recorder : public engine::Component,
                 public engine::IPointerDownHandler,
                 public engine::IPointerUpHandler,
                 public engine::IPointerClickHandler,
                 public engine::IInitializePotentialDragHandler,
                 public engine::IBeginDragHandler,
                 public engine::IDragHandler,
                 public engine::IEndDragHandler {
    ENGINE_CLASS(Recorder, engine::Component)
public:
    std::string label = "r";
    bool dragWithoutThreshold = false;

    void OnPointerDown(engine::PointerEventData&) override { Record("down"); }
    void OnPointerUp(engine::PointerEventData&) override { Record("up"); }
    void OnPointerClick(engine::PointerEventData&) override { Record("click"); }
    void OnInitializePotentialDrag(engine::PointerEventData& e) override {
        Record("init");
        // Clearing the flag on the event data while the potential drag is set up lets a test ask
        // for a drag without the threshold.
        if (dragWithoutThreshold) e.useDragThreshold = false;
    }
    void OnBeginDrag(engine::PointerEventData&) override { Record("begin"); }
    void OnDrag(engine::PointerEventData& e) override {
        // The casts cut towards zero, so a delta of (12.7, -0.5) is recorded as "r:drag 12,0".
        Record("drag " + std::to_string(static_cast<int>(e.delta.x)) + "," +
               std::to_string(static_cast<int>(e.delta.y)));
    }
    void OnEndDrag(engine::PointerEventData&) override { Record("end"); }

private:
    void Record(const std::string& what) { Recorded().push_back(label + ":" + what); }
    static void Reflect(engine::ClassBuilder<Recorder>&) {}
};

// Only clicks.
class ClickOnly : public engine::Component, public engine::IPointerClickHandler {
    ENGINE_CLASS(ClickOnly, engine::Component)
public:
    void OnPointerClick(engine::PointerEventData&) override { Recorded().push_back("clickonly:click"); }

private:
    static void Reflect(engine::ClassBuilder<ClickOnly>&) {}
};

}  // namespace ui_test
