// The web build's Preferences: the page's localStorage, one item per key under a prefix, each
// change written at once (localStorage commits synchronously). Values are read into memory on
// first use. When the storage cannot be used (blocked, full), values live in memory for the run
// and one error says why.
#include <emscripten.h>

#include <cstdlib>
#include <mutex>
#include <unordered_map>

#include "engine/core/LogText.h"
#include "engine/log/Log.h"
#include "engine/prefs/Preferences.h"
#include "engine/prefs/StoredPreference.h"

// clang-format off
// Every item under the prefix as "key\0value\0..." in one allocation; null when unreadable.
EM_JS(char*, pv_storage_read_all, (const char* prefix, int* bytes), {
    try {
        var p = UTF8ToString(prefix);
        var parts = [];
        for (var i = 0; i < localStorage.length; ++i) {
            var k = localStorage.key(i);
            // Other items of the same origin share this storage, so only names starting with the
            // prefix count. A null value becomes empty text so that keys and values keep
            // alternating.
            if (k !== null && k.indexOf(p) === 0) parts.push(k.substring(p.length), localStorage.getItem(k) || "");
        }
        var nul = String.fromCharCode(0);
        // The last value needs its own terminator: key "vol" with value "x" gives vol\0x\0, 6
        // bytes. With no items the text is a single NUL, which the reader drops as a key without a
        // value.
        var text = parts.join(nul) + nul;
        var size = lengthBytesUTF8(text) + 1;
        var at = _malloc(size);
        stringToUTF8(text, at, size);
        // HEAP32 is indexed in 4-byte words, hence the shift. The count leaves out the final NUL
        // that stringToUTF8 adds, so 7 allocated bytes report 6.
        HEAP32[bytes >> 2] = size - 1;
        return at;
    } catch (e) {
        console.error("Preferences: the page storage cannot be read: " + e);
        return 0;
    }
});

// 0 on success; otherwise the storage refused.
EM_JS(int, pv_storage_write, (const char* prefix, const char* key, const char* value), {
    try {
        localStorage.setItem(UTF8ToString(prefix) + UTF8ToString(key), UTF8ToString(value));
        return 0;
    } catch (e) {
        console.error("Preferences: the page storage refused a write: " + e);
        return 1;
    }
});

EM_JS(int, pv_storage_remove, (const char* prefix, const char* key, int all), {
    try {
        var p = UTF8ToString(prefix);
        if (!all) { localStorage.removeItem(p + UTF8ToString(key)); return 0; }
        // Names are collected before any is removed, because removing while walking by index
        // shifts the later items and would skip some.
        var doomed = [];
        for (var i = 0; i < localStorage.length; ++i) {
            var k = localStorage.key(i);
            if (k !== null && k.indexOf(p) === 0) doomed.push(k);
        }
        doomed.forEach(function(k) { localStorage.removeItem(k); });
        return 0;
    } catch (e) {
        console.error("Preferences: the page storage refused a removal: " + e);
        return 1;
    }
});
// clang-format on

namespace engine {
namespace {

constexpr const char* DEFAULT_PREFIX = "pavlette.prefs/";

// The mutex guards every other field. Once loaded, `values` can hold more than the storage does:
// values it refused and values under unusable keys.
struct State {
    std::mutex mutex;
    std::string prefix = DEFAULT_PREFIX;
    bool loaded = false;
    std::unordered_map<std::string, StoredPreference> values;
};

State& S() {
    static State state;
    return state;
}

// Keys with a NUL could not be read back from the storage's list.
bool UsableKey(const std::string& key) {
    return key.find('\0') == std::string::npos;
}

// The caller holds the mutex. `loaded` is set before the read, so a failed read is not tried again
// until Close or SetDatabasePath resets it.
void LoadLocked(State& s) {
    if (s.loaded) return;
    s.loaded = true;
    int bytes = 0;
    char* all = pv_storage_read_all(s.prefix.c_str(), &bytes);
    if (!all) return;
    // The count is passed because the text contains NULs; built from the pointer alone it would
    // end after the first key.
    std::string text(all, static_cast<std::size_t>(bytes));
    std::free(all);
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t keyEnd = text.find('\0', at);
        if (keyEnd == std::string::npos) break;
        std::size_t valueEnd = text.find('\0', keyEnd + 1);
        if (valueEnd == std::string::npos) break;
        std::string key = text.substr(at, keyEnd - at);
        std::string stored = text.substr(keyEnd + 1, valueEnd - keyEnd - 1);
        // The position moves on before decoding, so an item that does not decode is skipped and
        // the rest still load.
        at = valueEnd + 1;
        if (auto value = StoredPreference::Decode(stored))
            s.values[key] = *value;
        else
            Log::Warning("Preferences: the stored value of '" + LogText::Quote(key) + "' is not one of ours; it is ignored");
    }
}

// Memory is updated first, so the value stays readable for this run when the storage refuses it. A
// key with a NUL lives in memory alone.
void Write(State& s, const std::string& key, const StoredPreference& value) {
    s.values[key] = value;
    if (!UsableKey(key)) return;
    std::string stored = value.isInt ? StoredPreference::Encode(value.number) : StoredPreference::Encode(value.text);
    pv_storage_write(s.prefix.c_str(), key.c_str(), stored.c_str());
}

}  // namespace

int Preferences::GetInt(const std::string& key, int defaultValue) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    LoadLocked(s);
    auto it = s.values.find(key);
    // A text stored under the key also gives the default here, although HasKey reports the key as
    // present.
    return it != s.values.end() && it->second.isInt ? it->second.number : defaultValue;
}

void Preferences::SetInt(const std::string& key, int value) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    // Loading must come before the write: if the storage refused the new value, a later first load
    // would put the old one back over it.
    LoadLocked(s);
    Write(s, key, StoredPreference{true, value, {}});
}

std::string Preferences::GetString(const std::string& key, const std::string& defaultValue) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    LoadLocked(s);
    auto it = s.values.find(key);
    return it != s.values.end() && !it->second.isInt ? it->second.text : defaultValue;
}

void Preferences::SetString(const std::string& key, const std::string& value) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    LoadLocked(s);
    Write(s, key, StoredPreference{false, 0, value});
}

bool Preferences::HasKey(const std::string& key) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    LoadLocked(s);
    return s.values.contains(key);
}

void Preferences::DeleteKey(const std::string& key) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    LoadLocked(s);
    s.values.erase(key);
    if (UsableKey(key)) pv_storage_remove(s.prefix.c_str(), key.c_str(), 0);
}

void Preferences::DeleteAll() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    // Loading before clearing sets `loaded`, so the next read does not bring items back when the
    // storage refuses the removal.
    LoadLocked(s);
    s.values.clear();
    pv_storage_remove(s.prefix.c_str(), "", 1);
}

// On the web build the "path" names the storage prefix.
void Preferences::SetDatabasePath(const std::filesystem::path& path) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    // The added slash keeps prefixes apart: "a/" does not match the items of "ab/".
    s.prefix = path.empty() ? std::string(DEFAULT_PREFIX) : path.string() + "/";
    s.loaded = false;
    s.values.clear();
}

std::filesystem::path Preferences::DatabasePath() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    return "localStorage:" + s.prefix;
}

void Preferences::Close() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    // The prefix is kept, so the next access reads the same items again; values that never reached
    // the storage are gone.
    s.loaded = false;
    s.values.clear();
}

}  // namespace engine
