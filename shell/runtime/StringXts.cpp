/*
 * Builds colour-tagged text and writes trace lines that a release build drops.
 */
#include "shell/runtime/StringXts.h"

#include <cmath>
#include <cstdio>

#include "engine/log/Log.h"

namespace shell {
namespace {

// Half-way values go to the even neighbour, as game engines convert colours to bytes.
unsigned ChannelByte(float channel) {
    // NaN fails both comparisons below and would reach the integer cast, which is undefined for
    // it.
    if (std::isnan(channel)) return 0;
    float clamped = channel < 0 ? 0.0f : (channel > 1 ? 1.0f : channel);
    // For example, 0.5 gives 127.5, which goes to the even 128 and prints as 80.
    return static_cast<unsigned>(std::nearbyint(clamped * 255.0f));
}

}  // namespace

void StringXts::LogEditor(std::string_view value) {
#ifndef PAVLETTE_RELEASE
    engine::Log::Trace(value);
#else
    (void)value;
#endif
}

void StringXts::LogEditor(std::string_view value, engine::Color color) {
#ifndef PAVLETTE_RELEASE
    engine::Log::Trace(Color(value, color));
#else
    (void)value;
    (void)color;
#endif
}

std::string StringXts::Color(std::string_view value, engine::Color color) {
    // Six digits and the terminator; ChannelByte never exceeds 255, so two digits per channel
    // suffice.
    char hex[7];
    std::snprintf(hex, sizeof hex, "%02X%02X%02X", ChannelByte(color.r), ChannelByte(color.g),
                  ChannelByte(color.b));
    std::string text = "<color=#";
    text += hex;
    text += '>';
    text += value;
    text += "</color>";
    return text;
}

}  // namespace shell
