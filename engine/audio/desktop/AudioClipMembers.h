// The body of class AudioClip that the desktop backend (SDL_mixer) adds: its own operations and state.
// Included inside the class by engine/audio/AudioClip.h, nowhere else.
    // Starts converting the samples if nobody has (a short clip at once, a long one on a worker);
    // true once they are converted, or once that failed (Chunk() is null then, and the failure
    // was logged).
    bool SamplesReady() const;
    // A worker is converting its samples (or about to).
    bool IsConverting() const;
    // Samples in the device's format, owned by the clip; null until SamplesReady().
    Mix_Chunk* Chunk() const { return _chunk; }
    // Ready samples to play (a failed conversion leaves none).
    bool Playable() const { return _chunk != nullptr; }

private:
    AudioClip(Mix_Chunk* chunk, double length, std::string name);
    AudioClip(std::shared_ptr<internal::ClipConversion> conversion, bool convertOnWorker, std::string name);

    mutable Mix_Chunk* _chunk = nullptr;
    mutable std::shared_ptr<internal::ClipConversion> _conversion;  // until its samples are taken
    bool _convertOnWorker = false;
