#pragma once
// Music and sound switches, loaded from preferences on first use and stored when changed.
namespace game {

class MyAudioSettings {
public:
    static bool IsMusicOn();
    static void SetIsMusicOn(bool on);
    static bool IsSoundOn();
    static void SetIsSoundOn(bool on);
    // Forgets the loaded values (tests, and after preferences were deleted).
    static void Reload();

    static inline bool areSettingsLoaded = false;
    static inline bool isMusicOn = true;
    static inline bool isSoundOn = true;

private:
    static void LoadIfNeeded();
};

}  // namespace game
