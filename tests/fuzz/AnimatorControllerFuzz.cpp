// Animator controller files (states, transitions, parameters).
#include "FuzzInput.h"
#include "engine/animation/AnimatorController.h"
#include "engine/resources/JsonText.h"

// Text that is not JSON ends early. The controller and its error list are both dropped, since the
// run only has to finish without crashing.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    engine::JsonError error;
    auto doc = engine::JsonText::Parse(fuzz::Text(data, size), error);
    if (!doc) return 0;
    std::vector<std::string> errors;
    (void)engine::AnimatorController::FromJson(*doc, errors);
    return 0;
}
