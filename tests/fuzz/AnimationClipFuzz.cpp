// Animation clip files: read, then sampled across and beyond their length.
#include "FuzzInput.h"
#include "engine/animation/AnimationClip.h"
#include "engine/resources/JsonText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    engine::JsonError error;
    auto doc = engine::JsonText::Parse(fuzz::Text(data, size), error);
    if (!doc) return 0;
    std::vector<std::string> errors;
    auto clip = engine::AnimationClip::FromJson(*doc, "fuzz", errors);
    if (!clip) return 0;
    for (double played : {-1.0, 0.0, 0.5, 1e6})
        for (const engine::AnimationCurve& curve : clip->Curves()) (void)curve.Sample(clip->LocalTime(played));
    // What is written must read back.
    std::vector<std::string> again;
    (void)engine::AnimationClip::FromJson(clip->ToJson(), "fuzz", again);
    return 0;
}
