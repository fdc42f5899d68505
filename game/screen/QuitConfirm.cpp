/*
 * Builds the quit question out of plain objects and lets one such question stand at a time. Show
 * returns the registered question or creates the canvas, panel, label and two buttons, then
 * registers the result in a static handle that Shown reads. Both buttons lead through Stay, which
 * unregisters the question and destroys its whole canvas; Quit then goes on to the gate, whose
 * callback ends the program.
 */
#include "game/screen/QuitConfirm.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "shell/gate/ModalCanvas.h"
#include "shell/gate/ParentalGate.h"

namespace game {
namespace {

// Holds a handle, not a raw pointer, so a question destroyed along with its world reads as null
// and Show builds a new one.
engine::Handle<QuitConfirm>& ShownConfirm() {
    static engine::Handle<QuitConfirm> shown;
    return shown;
}

engine::Text* AddLabel(engine::World& world, engine::SceneObject* parent, const char* text, float size) {
    engine::SceneObject* object = world.CreateObject("Label", parent);
    engine::RectTransform::EnsureFilling(*object, {0, 0}, {1, 1});
    auto* label = object->AddComponent<engine::Text>();
    label->SetText(text);
    label->fontSize = size;
    label->alignment = engine::TextAnchor::MiddleCenter;
    label->color = engine::Color(0.25f, 0.2f, 0.35f);
    // The caption takes no part in hit tests, so a press on it lands on the button image beneath.
    label->raycastTarget = false;
    return label;
}

engine::Button* AddButton(engine::World& world, engine::SceneObject* parent, const char* name, const char* text,
                          engine::Vector2 anchorMin, engine::Vector2 anchorMax, engine::Color color, float textSize) {
    engine::SceneObject* object = world.CreateObject(name, parent);
    engine::RectTransform::EnsureFilling(*object, anchorMin, anchorMax);
    object->AddComponent<engine::UiImage>()->color = color;
    auto* button = object->AddComponent<engine::Button>();
    AddLabel(world, object, text, textSize);
    return button;
}

}  // namespace

void QuitConfirm::Reflect(engine::ClassBuilder<QuitConfirm>& b) {
    b.Field("playButton", &QuitConfirm::playButton).Field("quitButton", &QuitConfirm::quitButton);
}

QuitConfirm* QuitConfirm::Shown() {
    return ShownConfirm().Get();
}

QuitConfirm* QuitConfirm::Show() {
    if (QuitConfirm* shown = Shown()) return shown;
    engine::World* world = engine::World::CurrentOrNull();
    if (!world) return nullptr;

    engine::SceneObject* root = shell::ModalCanvas::Create(*world, "QuitConfirm", SORTING_ORDER);

    engine::SceneObject* panel = world->CreateObject("Panel", root);
    // Small and in the middle, where the doll stands and no control of the screen lies, so that
    // a second tap after "Play" meets none.
    engine::RectTransform::EnsureFilling(*panel, {0.3f, 0.4f}, {0.7f, 0.6f});
    panel->AddComponent<engine::UiImage>()->color = engine::Color(1, 0.97f, 0.93f);
    engine::SceneObject* question = world->CreateObject("Question", panel);
    engine::RectTransform::EnsureFilling(*question, {0.08f, 0.62f}, {0.92f, 0.92f});
    AddLabel(*world, question, QUESTION, 44);

    auto* confirm = root->AddComponent<QuitConfirm>();
    // The listeners capture this handle and look the component up at each press; once the question
    // is gone, a late press does nothing.
    engine::Handle<QuitConfirm> handle(confirm);
    // "Play" is the large one in the middle; "Quit" small in a corner, far from it.
    engine::Button* play = AddButton(*world, panel, "BtnPlay", "Play", {0.3f, 0.22f}, {0.95f, 0.58f},
                                     engine::Color(0.55f, 0.85f, 0.55f), 56);
    // Anchors are fractions of the panel, itself 0.4 of the root wide and 0.2 high. "Quit" is thus
    // 0.2 × 0.4 = 0.08 of the root wide, "Play" 0.65 × 0.4 = 0.26.
    engine::Button* quit = AddButton(*world, panel, "BtnQuit", "Quit", {0.05f, 0.06f}, {0.25f, 0.22f},
                                     engine::Color(0.93f, 0.6f, 0.6f), 30);
    play->onClick.AddListener([handle] {
        if (QuitConfirm* c = handle.Get()) c->Stay();
    });
    quit->onClick.AddListener([handle] {
        if (QuitConfirm* c = handle.Get()) c->Quit();
    });
    confirm->playButton = play;
    confirm->quitButton = quit;
    ShownConfirm() = confirm;
    return confirm;
}

void QuitConfirm::Stay() {
    // Unregistering comes before the destruction, so a Show right afterwards builds a new question
    // instead of returning this one. The comparison leaves a different registered question alone.
    if (ShownConfirm().Get() == this) ShownConfirm() = {};
    GetSceneObject()->GetWorld().Destroy(GetSceneObject());
}

void QuitConfirm::Quit() {
    Stay();
    // The callback captures nothing, because Stay has already given up this component by the time
    // the gate may call it.
    shell::ParentalGate::Guard([] { engine::Platform::Quit(); }, GATE_PROMPT);
}

}  // namespace game
