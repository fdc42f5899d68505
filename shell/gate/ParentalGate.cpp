/*
 * Puts a long press in front of an action, with one shared gate for all requests. OpenLink and
 * Guard act at once when no gate is required; otherwise both go through Show, which reuses the
 * gate on screen or creates one, then overwrites its link, action and held time. Update times the
 * press each frame and calls Pass when it is long enough, which closes the gate and runs the
 * action. The close button calls Cancel, which drops the action.
 */
#include "shell/gate/ParentalGate.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/platform/Platform.h"
#include "engine/ui/RectTransform.h"
#include "shell/config/StoreRules.h"
#include "shell/gate/ModalCanvas.h"

namespace shell {
namespace {

std::optional<bool>& RequiredSetting() {
    static std::optional<bool> required;
    return required;
}

// A handle rather than a pointer, so a gate that went away with its world reads as null and the
// next request creates a new one.
engine::Handle<ParentalGate>& ShownGate() {
    static engine::Handle<ParentalGate> shown;
    return shown;
}

engine::UiImage* AddImage(engine::SceneObject& object, engine::Color color) {
    auto* image = object.AddComponent<engine::UiImage>();
    image->color = color;
    return image;
}

engine::Text* AddText(engine::World& world, engine::SceneObject* parent, const std::string& name,
                      const std::string& text, float size, engine::Color color) {
    engine::SceneObject* object = world.CreateObject(name, parent);
    engine::RectTransform::EnsureFilling(*object, {0, 0}, {1, 1});
    auto* label = object->AddComponent<engine::Text>();
    label->SetText(text);
    label->fontSize = size;
    label->alignment = engine::TextAnchor::MiddleCenter;
    label->color = color;
    label->raycastTarget = false;
    return label;
}

}  // namespace

void ParentalGate::Reflect(engine::ClassBuilder<ParentalGate>& b) {
    b.Field("holdButton", &ParentalGate::holdButton)
        .Field("holdFill", &ParentalGate::holdFill)
        .Field("closeButton", &ParentalGate::closeButton)
        .Field("prompt", &ParentalGate::prompt);
}

void ParentalGate::SetRequired(std::optional<bool> required) {
    RequiredSetting() = required;
}

bool ParentalGate::Required() {
    std::optional<bool>& required = RequiredSetting();
    if (!required) required = StoreRules::Current().ParentalGate_required;
    return *required;
}

ParentalGate* ParentalGate::Shown() {
    return ShownGate().Get();
}

void ParentalGate::OpenLink(const std::string& url) {
    if (!Required()) {
        engine::Platform::OpenURL(url);
        return;
    }
    // The link is captured by copy because it opens long after this call has returned. The
    // separate url argument only feeds PendingUrl and the error message.
    Show(url, [url] { engine::Platform::OpenURL(url); }, PROMPT);
}

void ParentalGate::Guard(std::function<void()> action, const std::string& prompt) {
    if (!Required()) {
        // An empty action is allowed: without a gate nothing happens, and behind one the finished
        // task just closes the gate.
        if (action) action();
        return;
    }
    Show({}, std::move(action), prompt);
}

void ParentalGate::Show(std::string url, std::function<void()> action, const std::string& prompt) {
    ParentalGate* gate = Shown();
    if (!gate) gate = Create(prompt);
    // Happens only when there is no current world. The action is then dropped, not run without the
    // gate.
    if (!gate) {
        engine::Log::Error("ParentalGate: no scene to show the gate in; " +
                           (url.empty() ? "'" + prompt + "' is not done" : url + " is not opened"));
        return;
    }
    // Needed for a reused gate, whose label still shows the earlier request's prompt.
    if (engine::Text* text = gate->prompt.Get()) text->SetText(prompt);
    gate->_url = std::move(url);
    gate->_action = std::move(action);
    // Time held for an earlier request must not count for this one: after 2 seconds on one link, a
    // new link still needs the full 3.
    gate->_held = 0;
}

ParentalGate* ParentalGate::Create(const std::string& prompt) {
    engine::World* world = engine::World::CurrentOrNull();
    if (!world) return nullptr;
    const engine::Color ink(0.25f, 0.2f, 0.35f);

    engine::SceneObject* root = ModalCanvas::Create(*world, "ParentalGate", SORTING_ORDER);

    engine::SceneObject* panel = world->CreateObject("Panel", root);
    // Anchors are fractions of the parent: the panel takes the middle 80% of the width and 40% of
    // the height.
    engine::RectTransform::EnsureFilling(*panel, {0.1f, 0.3f}, {0.9f, 0.7f});
    AddImage(*panel, engine::Color(1, 0.97f, 0.93f));

    engine::SceneObject* text = world->CreateObject("Prompt", panel);
    engine::RectTransform::EnsureFilling(*text, {0.08f, 0.55f}, {0.92f, 0.92f});
    engine::Text* promptText = AddText(*world, text, "Label", prompt, 52, ink);

    engine::SceneObject* hold = world->CreateObject("BtnHold", panel);
    engine::RectTransform::EnsureFilling(*hold, {0.2f, 0.14f}, {0.8f, 0.44f});
    AddImage(*hold, engine::Color(0.55f, 0.78f, 0.95f));
    auto* holdSelectable = hold->AddComponent<engine::Selectable>();
    engine::SceneObject* fillObject = world->CreateObject("Fill", hold);
    engine::RectTransform::EnsureFilling(*fillObject, {0, 0}, {1, 1});
    engine::UiImage* fill = AddImage(*fillObject, engine::Color(0.35f, 0.62f, 0.88f));
    fill->type = engine::ImageType::Filled;
    fill->fillMethod = engine::FillMethod::Horizontal;
    // The fill covers the whole hold button, so it must let presses through to it.
    fill->raycastTarget = false;
    fill->SetFillAmount(0);
    AddText(*world, hold, "Label", "Hold", 60, ink);

    engine::SceneObject* close = world->CreateObject("BtnClose", panel);
    // Both anchors sit on the panel's top right corner, so the size delta below is the button's
    // full size, 110 by 110, placed 16 units in from each edge.
    engine::RectTransform& closeRect = engine::RectTransform::EnsureFilling(*close, {1, 1}, {1, 1});
    closeRect.SetPivot({1, 1});
    closeRect.SetSizeDelta({110, 110});
    closeRect.SetAnchoredPosition({-16, -16});
    AddImage(*close, engine::Color(0.93f, 0.6f, 0.6f));
    auto* closeBtn = close->AddComponent<engine::Button>();
    AddText(*world, close, "Label", "X", 60, ink);

    auto* gate = root->AddComponent<ParentalGate>();
    gate->holdButton = holdSelectable;
    gate->holdFill = fill;
    gate->closeButton = closeBtn;
    gate->prompt = promptText;
    // The listener holds a handle, so a click that comes after the gate is gone does nothing.
    closeBtn->onClick.AddListener([handle = engine::Handle<ParentalGate>(gate)] {
        if (ParentalGate* g = handle.Get()) g->Cancel();
    });
    ShownGate() = gate;
    return gate;
}

// Adds the frame's real duration while the button is down. With frames of 0.5 seconds the fill
// shows one sixth after the first, and the sixth passes the gate. A missing button counts as not
// pressed.
void ParentalGate::Update() {
    const engine::Selectable* hold = holdButton.Get();
    // Letting go starts the task again.
    _held = hold && hold->IsPressed() ? _held + engine::Time::UnscaledDeltaTime() : 0;
    if (engine::UiImage* fill = holdFill.Get())
        fill->SetFillAmount(static_cast<float>(std::min(1.0, _held / HOLD_SECONDS)));
    // The small margin absorbs rounding in the summed frame times: 2.9999999999 already counts as
    // 3.
    if (_held + 1e-9 >= HOLD_SECONDS) Pass();
}

void ParentalGate::Pass() {
    // Moved to a local first, because Cancel destroys the object that owns it. The gate is closed
    // before the action runs, so an action that asks for another link or guard gets a new gate.
    std::function<void()> action = std::move(_action);
    Cancel();
    if (action) action();
}

void ParentalGate::Cancel() {
    // Cleared before the destruction so that Shown no longer returns this gate, and only if the
    // record is this one, so another gate's record stays.
    if (ShownGate().Get() == this) ShownGate() = {};
    // The component sits on the overlay's root, so the veil, panel and buttons go with it.
    GetSceneObject()->GetWorld().Destroy(GetSceneObject());
}

}  // namespace shell
