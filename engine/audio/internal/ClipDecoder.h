#pragma once
// The device's sample format for clips, and the mixer as a decoder for OGG clips. Desktop only.
#include <SDL.h>

#include <string>

namespace engine::internal {

// Clips are decoded once into this format, so they stay valid across a close and a reopen; SDL
// converts for the hardware.
inline constexpr int CLIP_FREQUENCY = 44100;
inline constexpr Uint16 CLIP_FORMAT = AUDIO_S16SYS;
inline constexpr int CLIP_CHANNELS = 2;

// Makes sure the mixer is open, as the device's or on SDL's dummy driver beside a silent device,
// to decode an OGG clip; false with the reason in `error`. AudioDevice opens it and closes it
// with the device. Main thread.
bool OpenClipDecoder(std::string& error);

}  // namespace engine::internal
