// The body of class AudioClip that the web backend (WebAudio) adds: its own operations and state.
// Included inside the class by engine/audio/AudioClip.h, nowhere else.
    // The page's decoded samples (a WebAudio buffer); owned by the clip. engine/audio/web.
    int BufferId() const { return _bufferId; }
    // Web clips decode as they load.
    bool SamplesReady() const { return true; }
    bool Playable() const { return true; }

private:
    AudioClip(int bufferId, double length, std::string name);

    int _bufferId = 0;
