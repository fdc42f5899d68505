/*
 * Turns command-line arguments into an options structure, working from left to right and stopping
 * at the first error. Options read before the error stay set, so the caller has to check the error
 * text before using them. Each argument must be a known option or the value of one, so the program
 * name must not be in the list.
 */
#include "engine/app/AppOptions.h"

#include <charconv>
#include <cmath>

namespace engine {
namespace {

// The whole text must be used: "1.5s" stops after 3 of 4 characters and is refused. std::stod
// throws on text without a number or out of range, which the catch turns into false, and the
// finite test refuses "inf" and "nan".
bool ParseDouble(const std::string& s, double& out) {
    try {
        std::size_t used = 0;
        out = std::stod(s, &used);
        return used == s.size() && std::isfinite(out);
    } catch (...) {
        return false;
    }
}

// Unlike the function above this accepts no leading space, and no plus sign either. Empty text and
// overflow come back as an error code, and trailing characters show up as `ptr` stopping early.
bool ParseLong(const std::string& s, long& out) {
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && ptr == s.data() + s.size();
}

}  // namespace

// As large as a picture may be (Image::MAX_SIDE).
constexpr long MAX_SCREEN_SIDE = 8192;

AppOptionsResult ParseAppOptions(const std::vector<std::string>& args) {
    AppOptionsResult r;
    AppOptions& o = r.options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as it stands, even one that starts with dashes, and moves `i`
        // past it so that the loop continues with the following option. On failure it has already
        // set the error, so callers just break.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                r.error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--draw-all") {
            o.drawAll = true;
        } else if (a == "--help" || a == "-h") {
            // Parsing goes on after this, so a later bad argument still sets an error.
            o.help = true;
        } else if (a == "--frames") {
            long n = 0;
            if (!value(v)) break;
            if (!ParseLong(v, n) || n < 1) {
                r.error = "--frames takes a whole number of 1 or more, not '" + v + "'";
                break;
            }
            o.frames = n;
        } else if (a == "--seconds") {
            double s = 0;
            if (!value(v)) break;
            if (!ParseDouble(v, s) || s <= 0) {
                r.error = "--seconds takes a number above 0, not '" + v + "'";
                break;
            }
            o.seconds = s;
        } else if (a == "--screenshot-every") {
            double s = 0;
            if (!value(v)) break;
            if (!ParseDouble(v, s) || s <= 0) {
                r.error = "--screenshot-every takes a number of seconds above 0, not '" + v + "'";
                break;
            }
            o.screenshotEvery = s;
        } else if (a == "--input") {
            // Text options are stored as given; whether the file, device or scene exists is not
            // checked here.
            if (!value(o.inputScript)) break;
        } else if (a == "--screenshot") {
            if (!value(o.screenshotPath)) break;
        } else if (a == "--device") {
            if (!value(o.device)) break;
        } else if (a == "--screen") {
            if (!value(v)) break;
            // Splits at the first 'x': "1920x1080" gives 1920 and 1080, while "1920x1080x2" leaves
            // "1080x2", which ParseLong refuses. The missing-'x' test must come first, before the
            // position is used to cut the text.
            const std::size_t x = v.find('x');
            long w = 0, h = 0;
            if (x == std::string::npos || !ParseLong(v.substr(0, x), w) || !ParseLong(v.substr(x + 1), h) || w < 1 ||
                h < 1 || w > MAX_SCREEN_SIDE || h > MAX_SCREEN_SIDE) {
                r.error = "--screen takes WIDTHxHEIGHT in pixels (1 to " + std::to_string(MAX_SCREEN_SIDE) +
                          " each), such as 1920x1080, not '" + v + "'";
                break;
            }
            // The range check above makes the narrowing to int lossless.
            o.screenWidth = static_cast<int>(w);
            o.screenHeight = static_cast<int>(h);
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) break;
        } else if (a == "--scene") {
            if (!value(o.scene)) break;
        } else if (a == "--ad-world") {
            if (!value(o.adWorld)) break;
        } else {
            r.error = "unknown option '" + a + "'";
            break;
        }
    }
    return r;
}

// This text is separate from the parser's chain of comparisons, so a change to an option has to be
// made in both places.
std::string AppOptionsHelp(const std::string& program) {
    return "Usage: " + program +
           " [options]\n"
           "  --headless              no window: software rendering at a fixed 60 frames per second\n"
           "  --frames N              stop after N frames\n"
           "  --draw-all              headless: draw every frame, as a window does (by default only\n"
           "                          frames that are captured are drawn)\n"
           "  --seconds S             stop after S seconds\n"
           "  --input FILE            play a scripted input file (JSON taps, drags, keys)\n"
           "  --screenshot PATH       write rendered frames as PNG (PATH_0001.png ...; the last frame when\n"
           "                          --screenshot-every is not given)\n"
           "  --screenshot-every S    one screenshot every S seconds\n"
           "  --device NAME           device profile: phone, phone-notch, tablet, desktop\n"
           "  --screen WxH            the profile's screen at W x H pixels (a window of that shape)\n"
           "  --data-dir DIR          folder for preferences and caches\n"
           "  --scene NAME            start scene\n"
           "  --ad-world NAME|FILE    simulated ad world: default, no-fill, flaky, slow, not-required, or a\n"
           "                          JSON file\n";
}

}  // namespace engine
