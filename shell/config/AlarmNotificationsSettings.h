#pragma once

namespace shell {

struct AlarmNotificationsSettings {
    // Whether alarm notifications are off on Android 13 (API 33) and later; nothing reads it.
    static constexpr bool DisableForAndroid33 = false;
};

}  // namespace shell
