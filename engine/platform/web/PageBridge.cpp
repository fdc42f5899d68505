/*
 * Joins the game to the browser page in both directions through JavaScript functions embedded with
 * EM_JS. Install sets the transport that runs page functions for HostPage calls, puts SendMessage
 * on Module, and gives Platform the page's language and online state as overrides. A call from the
 * page runs from SendMessage through pavlette_queue_page_call into HostPage::Post. Log lines take
 * a separate route, through a sink registered during static initialisation, before Install.
 */
#include "engine/platform/web/PageBridge.h"

#include <emscripten.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/core/LogText.h"
#include "engine/log/Log.h"
#include "engine/platform/HostPage.h"
#include "engine/platform/Platform.h"

// clang-format off
// Returns 0 when called, 1 when the page has no such function, 2 when it threw.
EM_JS(int, pv_call_page, (const char* name, const char* argument, int hasArgument), {
    var path = UTF8ToString(name).split(".");
    var owner = window;
    for (var i = 0; i + 1 < path.length && owner; ++i) owner = owner[path[i]];
    var fn = owner ? owner[path[path.length - 1]] : undefined;
    if (typeof fn !== "function") return 1;
    try {
        // The owner is passed as "this", so "shop.open" runs as a method of shop. hasArgument
        // tells a missing argument from an empty text, since the transport sends "" for both.
        if (hasArgument) fn.call(owner, UTF8ToString(argument)); else fn.call(owner);
        return 0;
    } catch (e) {
        // The exception ends here: its details go to the browser console, and the game sees only
        // the code 2.
        console.error(e);
        return 2;
    }
});

EM_JS(void, pv_console, (int level, const char* text), {
    var line = UTF8ToString(text);
    if (level === 2) console.error(line); else if (level === 1) console.warn(line); else console.log(line);
});

EM_JS(void, pv_install_send_message, (), {
    Module["SendMessage"] = function(objectName, operationName, argument) {
        // 0, false and "" still count as arguments; only undefined and null mean none.
        var hasArgument = argument !== undefined && argument !== null;
        var parts = [String(objectName), String(operationName), hasArgument ? String(argument) : ""];
        // With their lengths: a NUL inside a text must reach the game's reader, not end the text.
        var lengths = parts.map(function(p) { return lengthBytesUTF8(p); });
        var pointers = parts.map(function(p, i) {
            // One byte more than the text for the NUL that stringToUTF8 appends: "é" has length 2
            // and takes 3 bytes.
            var at = _malloc(lengths[i] + 1);
            stringToUTF8(p, at, lengths[i] + 1);
            return at;
        });
        try {
            // The buffers can be freed right after this call because pavlette_queue_page_call
            // copies each text into a std::string.
            _pavlette_queue_page_call(pointers[0], lengths[0], pointers[1], lengths[1], pointers[2], lengths[2],
                                      hasArgument ? 1 : 0);
        } finally {
            pointers.forEach(function(p) { _free(p); });
        }
    };
});

EM_JS(void, pv_game_ready, (), {
    if (typeof Module["onGameReady"] === "function") {
        // Caught here so that a failing page handler does not interrupt the game code that called
        // NotifyGameReady.
        try { Module["onGameReady"](); } catch (e) { console.error(e); }
    }
});

// The returned buffer comes from _malloc and belongs to the caller, which must free it.
EM_JS(char*, pv_page_language, (), {
    var lang = (navigator.languages && navigator.languages[0]) || navigator.language || "en";
    var size = lengthBytesUTF8(lang) + 1;
    var at = _malloc(size);
    stringToUTF8(lang, at, size);
    return at;
});

// Only an explicit false means offline; an undefined onLine counts as online.
EM_JS(int, pv_page_online, (), { return navigator.onLine === false ? 0 : 1; });
// clang-format on

extern "C" EMSCRIPTEN_KEEPALIVE void pavlette_queue_page_call(const char* objectName, int objectNameBytes,
                                                              const char* operationName,
                                                              int operationNameBytes, const char* argument,
                                                              int argumentBytes, int hasArgument) {
    // Built from pointer and length, so a NUL inside the text is kept; a negative length gives an
    // empty text.
    const auto text = [](const char* at, int bytes) { return std::string(at, static_cast<std::size_t>(bytes > 0 ? bytes : 0)); };
    engine::HostPage::Post(
        {text(objectName, objectNameBytes), text(operationName, operationNameBytes),
         hasArgument ? std::optional<std::string>(text(argument, argumentBytes)) : std::nullopt});
}

namespace engine {

// From the process's start, so that lines written before the frame loop starts (the ad world's)
// reach the console with their level too.
[[maybe_unused]] const bool g_consoleLog = [] {
    Log::SetConsoleEnabled(false);
    Log::AddSink([](const LogLine& line) {
        // These numbers must match the tests in pv_console; every level but Error and Warning
        // prints as a plain log line.
        int level = line.level == LogLevel::Error ? 2 : line.level == LogLevel::Warning ? 1 : 0;
        pv_console(level, line.text.c_str());
    });
    return true;
}();

void PageBridge::Install() {
    HostPage::SetTransport([](const HostPageCall& call) {
        int result = pv_call_page(call.name.c_str(), call.argument ? call.argument->c_str() : "",
                                  call.argument ? 1 : 0);
        if (result == 1) Log::Warning("HostPage: the page has no function '" + LogText::Quote(call.name) + "'");
        if (result == 2) Log::Warning("HostPage: the page's function '" + LogText::Quote(call.name) + "' failed");
    });
    pv_install_send_message();
    char* language = pv_page_language();
    std::string locale = language ? language : "en";
    std::free(language);
    // "pt-BR" as the platform spells locales, "pt_BR".
    for (char& c : locale)
        if (c == '-') c = '_';
    Platform::SetSystemLanguageOverride(locale);
    RefreshFacts();
}

void PageBridge::RefreshFacts() {
    // onLine does not tell the kind of connection, so being online is reported as a local network,
    // never as carrier data.
    Platform::SetReachabilityOverride(pv_page_online() ? NetworkReachability::ViaLocalAreaNetwork
                                                       : NetworkReachability::NotReachable);
}

void PageBridge::NotifyGameReady() {
    pv_game_ready();
}

}  // namespace engine
