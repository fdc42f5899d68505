#include "engine/audio/web/AudioBackendWebAudio.h"

#include <emscripten.h>

// clang-format off
EM_JS(int, pv_audio_available, (), {
    return (typeof AudioContext !== "undefined" || typeof webkitAudioContext !== "undefined") ? 1 : 0;
});

// The context and its voices live in Module.pvAudio; audio.js-like helpers are kept here.
// Making the context can take a good part of a start (Chromium opens the audio output with it),
// so it is made in the first task after the first animation frame, or when a sound starts sooner;
// buffers need no context.
EM_JS(void, pv_audio_open, (), {
    if (Module.pvAudio) return;
    var a = Module.pvAudio = {context: null, buffers: [null], voices: {}, nextVoice: 1, paused: false};
    a.open = function() {
        if (!a.context) {
            var Context = window.AudioContext || window.webkitAudioContext;
            a.context = new Context();
            if (a.paused) a.context.suspend();
        }
        return a.context;
    };
    var resume = function() {
        if (a.context && a.context.state === "suspended" && !a.paused) a.context.resume();
    };
    ["pointerdown", "touchstart", "keydown", "mousedown"].forEach(function(type) {
        window.addEventListener(type, resume, true);
    });
    requestAnimationFrame(function() { setTimeout(a.open, 0); });
});

EM_JS(int, pv_audio_start, (int buffer, int loop, float volume), {
    var a = Module.pvAudio;
    var data = a && a.buffers[buffer];
    if (!data) return -1;
    var context = a.open();
    var source = context.createBufferSource();
    source.buffer = data;
    source.loop = !!loop;
    var gain = context.createGain();
    gain.gain.value = volume;
    source.connect(gain);
    gain.connect(context.destination);
    var id = a.nextVoice++;
    var voice = a.voices[id] = {source: source, gain: gain, ended: false};
    source.onended = function() { voice.ended = true; };
    source.start();
    return id;
});

// Removing the voice makes a later pv_audio_ended answer 1 for it.
EM_JS(void, pv_audio_stop, (int id), {
    var a = Module.pvAudio;
    var v = a && a.voices[id];
    if (!v) return;
    try { v.source.stop(); } catch (e) {}
    v.source.disconnect();
    v.gain.disconnect();
    delete a.voices[id];
});

EM_JS(void, pv_audio_volume, (int id, float volume), {
    var v = Module.pvAudio && Module.pvAudio.voices[id];
    if (v) v.gain.gain.value = volume;
});

EM_JS(void, pv_audio_pause, (int paused), {
    var a = Module.pvAudio;
    if (!a) return;
    a.paused = !!paused;
    if (!a.context) return;
    if (paused) a.context.suspend(); else if (a.context.state === "suspended") a.context.resume();
});

// Asking also cleans up: the first 1 for a finished voice disconnects and deletes it, and later
// questions find no voice and give 1 again. Ids count upwards, so an old one does not meet a newer
// voice.
EM_JS(int, pv_audio_ended, (int id), {
    var v = Module.pvAudio && Module.pvAudio.voices[id];
    if (!v) return 1;
    if (!v.ended) return 0;
    v.source.disconnect();
    v.gain.disconnect();
    delete Module.pvAudio.voices[id];
    return 1;
});

EM_JS(void, pv_audio_close, (), {
    var a = Module.pvAudio;
    if (!a) return;
    Object.keys(a.voices).forEach(function(id) {
        try { a.voices[id].source.stop(); } catch (e) {}
    });
    a.voices = {};
});
// clang-format on

namespace engine {

bool AudioBackendWebAudio::Available() {
    return pv_audio_available() != 0;
}

AudioBackendWebAudio::AudioBackendWebAudio() {
    pv_audio_open();
}

AudioBackendWebAudio::~AudioBackendWebAudio() {
    pv_audio_close();
}

// A paused context (SetPaused) holds every voice, those started while paused too.
int AudioBackendWebAudio::Start(const AudioClip& clip, bool loop, float volume, bool /*paused*/) {
    return pv_audio_start(clip.BufferId(), loop ? 1 : 0, volume);
}

void AudioBackendWebAudio::Stop(int channel) {
    pv_audio_stop(channel);
}

void AudioBackendWebAudio::SetVolume(int channel, float volume) {
    pv_audio_volume(channel, volume);
}

void AudioBackendWebAudio::SetPaused(bool paused) {
    pv_audio_pause(paused ? 1 : 0);
}

bool AudioBackendWebAudio::HasEnded(int channel) const {
    return pv_audio_ended(channel) != 0;
}

}  // namespace engine
