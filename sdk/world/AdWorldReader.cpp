/*
 * Builds an ad world by laying the members of a JSON document over the default description. Name
 * lookup leads to reading a file, then its text, then the parsed document, and callers may enter
 * at any of these stages. Below that, small checkers test one value each and throw a ReadError
 * with the path walked so far, while the section readers write into the description they are
 * given. Read catches the throw and turns it into the error text and an empty result, so the first
 * problem found ends the reading.
 */
#include "sdk/world/AdWorldReader.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/log/Log.h"
#include "engine/resources/JsonNumber.h"
#include "engine/resources/JsonText.h"
#include "engine/resources/Resources.h"

namespace sdk::world {
namespace {

using nlohmann::json;

// Inclusive upper bound for times: 3600 passes, 3600.5 is an error.
constexpr double MAX_SECONDS = 3600;

// Thrown inside the reader only; carries the member path and the problem.
struct ReadError {
    // Empty when the problem is the document itself, in which case Read leaves the path out of the
    // message.
    std::string path;
    std::string problem;
};

// An empty parent gives the bare key, so top-level paths have no leading slash: "" and "admob"
// give "admob", and "admob" with "reward" gives "admob/reward".
std::string Join(const std::string& path, std::string_view key) {
    return path.empty() ? std::string(key) : path + "/" + std::string(key);
}

// Matches the exact spelling, case included. The index of the name is cast to the enumerator, so
// the name table must follow the enumerators' values, counted from 0.
template <class E>
std::optional<E> ParseName(std::string_view text) {
    const auto& names = engine::EnumNames<E>::names;
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == text) return static_cast<E>(i);
    return std::nullopt;
}

template <class E>
std::string NameList() {
    std::string out;
    // Quotes are added here, so two names come out as "main", "worker" with the comma only between
    // them.
    for (std::string_view n : engine::EnumNames<E>::names) out += (out.empty() ? "\"" : ", \"") + std::string(n) + "\"";
    return out;
}

// Runs before OnlyKnown in the section readers, because the iterator's key() throws for a JSON
// array or plain value, and that exception would not carry the member path.
void ExpectObject(const json& j, const std::string& path) {
    if (!j.is_object()) throw ReadError{path, "expected an object"};
}

// Rejects members outside `known`, so that a misspelt setting is not silently ignored.
void OnlyKnown(const json& j, const std::string& path, std::initializer_list<std::string_view> known) {
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool found = false;
        for (std::string_view k : known) found = found || it.key() == k;
        if (!found) throw ReadError{Join(path, it.key()), "unknown member"};
    }
}

double Number(const json& j, const std::string& path, double lo, double hi) {
    // An empty result means the value could not be taken as a double; the range is tested only
    // after that, with both ends allowed.
    std::optional<double> n = engine::JsonNumber::Get<double>(j);
    if (!n) throw ReadError{path, "expected a number"};
    double v = *n;
    if (v < lo || v > hi) {
        std::ostringstream s;
        s << "expected a number from " << lo << " to " << hi;
        throw ReadError{path, s.str()};
    }
    return v;
}

double Seconds(const json& j, const std::string& path) { return Number(j, path, 0, MAX_SECONDS); }
double Chance(const json& j, const std::string& path) { return Number(j, path, 0, 1); }

int Integer(const json& j, const std::string& path, long long lo, long long hi) {
    // Goes by how the JSON number is stored, so 50.0 is refused although its value is whole.
    if (!j.is_number_integer()) throw ReadError{path, "expected a whole number"};
    std::optional<std::int64_t> n = engine::JsonNumber::Get<std::int64_t>(j);
    // The range is tested on the 64-bit value before it is narrowed. The limits callers pass fit
    // an int, so the cast below loses nothing; a new caller must keep to that.
    if (!n || *n < lo || *n > hi)
        throw ReadError{path, "expected a whole number from " + std::to_string(lo) + " to " + std::to_string(hi)};
    return static_cast<int>(*n);
}

bool Bool(const json& j, const std::string& path) {
    if (!j.is_boolean()) throw ReadError{path, "expected true or false"};
    return j.get<bool>();
}

std::string Text(const json& j, const std::string& path) {
    if (!j.is_string()) throw ReadError{path, "expected a text"};
    return j.get<std::string>();
}

template <class E>
E Name(const json& j, const std::string& path) {
    // A value that is not a string ends in the same message as an unknown name, and
    // get<std::string>() is not reached for it.
    std::optional<E> v = j.is_string() ? ParseName<E>(j.get<std::string>()) : std::nullopt;
    if (!v) throw ReadError{path, "expected one of " + NameList<E>()};
    return *v;
}

// `value` is a copy of the error to start from, and members given in the JSON replace its parts.
// With {"code": 3} the code becomes 3 and the message stays as passed in.
SdkError Error(const json& j, const std::string& path, SdkError value) {
    ExpectObject(j, path);
    OnlyKnown(j, path, {"code", "message"});
    // Indexing a const json with a missing key is undefined behaviour, so here and in the section
    // readers contains() has to come first.
    if (j.contains("code")) value.code = Integer(j["code"], Join(path, "code"), -1000000, 1000000);
    if (j.contains("message")) value.message = Text(j["message"], Join(path, "message"));
    return value;
}

FillPlan Fill(const json& j, const std::string& path) {
    FillPlan plan;
    const char* expected = "expected \"always\", \"never\", a chance 0..1 or a list of outcomes";
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        // Returns the plan untouched, so this relies on a default FillPlan meaning "always".
        if (s == "always") return plan;
        if (s == "never") {
            plan.kind = FillPlan::Kind::Never;
            return plan;
        }
        throw ReadError{path, expected};
    }
    if (j.is_number()) {
        plan.kind = FillPlan::Kind::Chance;
        // A number outside 0..1 is reported by Chance with its range, not with the general text in
        // `expected`.
        plan.chance = Chance(j, path);
        return plan;
    }
    if (j.is_array()) {
        // An empty list is refused because a sequence needs at least one outcome to give.
        if (j.empty() || j.size() > 1000) throw ReadError{path, "expected 1 to 1000 outcomes"};
        plan.kind = FillPlan::Kind::Sequence;
        // The index becomes part of the path: a wrong second entry is reported at, say,
        // "admob/reward/fill/1".
        for (std::size_t i = 0; i < j.size(); ++i)
            plan.sequence.push_back(Name<LoadOutcome>(j[i], Join(path, std::to_string(i))));
        return plan;
    }
    throw ReadError{path, expected};
}

// Changes only the fields whose members are present, which lets ReadNetwork apply it twice to one
// format, first with "all" and then with the format's own object. After a throw `f` may be half
// changed; Read then drops the whole description.
void ReadFormat(const json& j, const std::string& path, FormatBehaviour& f) {
    ExpectObject(j, path);
    OnlyKnown(j, path,
              {"fill", "errorChance", "latency", "latencyJitter", "error", "noFillError", "openFailureChance",
               "openError", "duration", "reward", "thread", "closeAfter", "bannerHeight"});
    auto at = [&](std::string_view k) { return Join(path, k); };
    if (j.contains("fill")) f.fill = Fill(j["fill"], at("fill"));
    if (j.contains("errorChance")) f.errorChance = Chance(j["errorChance"], at("errorChance"));
    if (j.contains("latency")) f.latencySeconds = Seconds(j["latency"], at("latency"));
    if (j.contains("latencyJitter")) f.latencyJitterSeconds = Seconds(j["latencyJitter"], at("latencyJitter"));
    if (j.contains("error")) f.error = Error(j["error"], at("error"), f.error);
    if (j.contains("noFillError")) f.noFillError = Error(j["noFillError"], at("noFillError"), f.noFillError);
    if (j.contains("openFailureChance"))
        f.openFailureChance = Chance(j["openFailureChance"], at("openFailureChance"));
    if (j.contains("openError")) f.openError = Error(j["openError"], at("openError"), f.openError);
    if (j.contains("duration")) f.durationSeconds = Seconds(j["duration"], at("duration"));
    if (j.contains("reward")) {
        const json& r = j["reward"];
        // A number picks both the timing and the delay: 0.1 means AfterDelay with 0.1 seconds.
        // Other values must be a timing's name.
        if (r.is_number()) {
            f.reward = RewardTiming::AfterDelay;
            f.rewardDelaySeconds = Seconds(r, at("reward"));
        } else {
            RewardTiming t = Name<RewardTiming>(r, at("reward"));
            // The name alone would carry no delay, so this timing can be chosen only by giving a
            // number.
            if (t == RewardTiming::AfterDelay)
                throw ReadError{at("reward"), "give the delay as a number of seconds"};
            f.reward = t;
        }
    }
    if (j.contains("thread")) f.thread = Name<CallbackThread>(j["thread"], at("thread"));
    if (j.contains("closeAfter")) {
        // Null differs from a missing member: it clears the time, including one just set through
        // "all", while a missing member keeps it.
        if (j["closeAfter"].is_null())
            f.closeAfterSeconds.reset();
        else
            f.closeAfterSeconds = Seconds(j["closeAfter"], at("closeAfter"));
    }
    if (j.contains("bannerHeight")) f.bannerHeightDp = Integer(j["bannerHeight"], at("bannerHeight"), 1, 1000);
}

void ReadNetwork(const json& j, const std::string& path, NetworkBehaviour& n) {
    ExpectObject(j, path);
    OnlyKnown(j, path,
              {"initLatency", "initError", "initRecoversAfter", "thread", "placements", "all", "banner",
               "interstitial", "reward", "rewardedInterstitial", "appOpen"});
    auto at = [&](std::string_view k) { return Join(path, k); };
    if (j.contains("initLatency")) n.initLatencySeconds = Seconds(j["initLatency"], at("initLatency"));
    if (j.contains("initError")) {
        if (j["initError"].is_null())
            n.initError.reset();
        else
            n.initError = Error(j["initError"], at("initError"), SdkError{1, "Initialization failed."});
    }
    if (j.contains("initRecoversAfter"))
        n.initRecoversAfterSeconds = Seconds(j["initRecoversAfter"], at("initRecoversAfter"));
    if (j.contains("thread")) n.thread = Name<CallbackThread>(j["thread"], at("thread"));
    if (j.contains("placements")) {
        const json& p = j["placements"];
        ExpectObject(p, at("placements"));
        // Entries are added to the map already there; an id it already holds gets the new format.
        for (auto it = p.begin(); it != p.end(); ++it)
            n.placements[it.key()] = Name<AdFormat>(it.value(), Join(at("placements"), it.key()));
    }
    // Must stay ahead of the loop below, so that a format's own object wins wherever it stands in
    // the file. With latency 1 in "all" and 2 in "banner", the banner gets 2 and the other formats
    // 1.
    if (j.contains("all"))
        for (FormatBehaviour& f : n.formats) ReadFormat(j["all"], at("all"), f);
    for (int i = 0; i < AD_FORMAT_COUNT; ++i) {
        // One index serves the name table and `formats`, so both must keep the same order. A new
        // format's name also has to join the OnlyKnown list above, or it is rejected before this
        // loop.
        std::string_view key = engine::EnumNames<AdFormat>::names[i];
        if (j.contains(key)) ReadFormat(j[std::string(key)], at(key), n.formats[i]);
    }
}

void ReadConsent(const json& j, const std::string& path, ConsentBehaviour& c) {
    ExpectObject(j, path);
    OnlyKnown(j, path,
              {"required", "formAvailable", "updateFailures", "formLoadFailures", "updateError", "formLoadError",
               "latency", "answer", "answerAfter", "thread"});
    auto at = [&](std::string_view k) { return Join(path, k); };
    if (j.contains("required")) c.required = Bool(j["required"], at("required"));
    if (j.contains("formAvailable")) c.formAvailable = Bool(j["formAvailable"], at("formAvailable"));
    if (j.contains("updateFailures")) c.updateFailures = Integer(j["updateFailures"], at("updateFailures"), 0, 1000000);
    if (j.contains("formLoadFailures"))
        c.formLoadFailures = Integer(j["formLoadFailures"], at("formLoadFailures"), 0, 1000000);
    if (j.contains("updateError")) c.updateError = Error(j["updateError"], at("updateError"), c.updateError);
    if (j.contains("formLoadError")) c.formLoadError = Error(j["formLoadError"], at("formLoadError"), c.formLoadError);
    if (j.contains("latency")) c.latencySeconds = Seconds(j["latency"], at("latency"));
    if (j.contains("answer")) {
        // "player" is no ConsentAnswer; it is stored as an empty answer. The is_string test in the
        // next branch keeps get<std::string>() from throwing on other types, so those reach the
        // message with the path.
        if (j["answer"] == "player")
            c.answer.reset();
        else if (j["answer"].is_string() && ParseName<ConsentAnswer>(j["answer"].get<std::string>()))
            c.answer = ParseName<ConsentAnswer>(j["answer"].get<std::string>());
        else
            throw ReadError{at("answer"), "expected one of " + NameList<ConsentAnswer>() + ", \"player\""};
    }
    if (j.contains("answerAfter")) c.answerAfterSeconds = Seconds(j["answerAfter"], at("answerAfter"));
    if (j.contains("thread")) c.thread = Name<CallbackThread>(j["thread"], at("thread"));
}

}  // namespace

std::optional<AdWorldDescription> AdWorldReader::Read(const nlohmann::json& doc, std::string_view label,
                                                      std::string& error) {
    // Filled locally and returned only when everything was read, so a failure never hands out a
    // partly read world. `error` is written on failure only.
    AdWorldDescription d = AdWorldDescription::Default();
    try {
        ExpectObject(doc, "");
        OnlyKnown(doc, "", {"name", "seed", "admob", "kidoz", "oryxads", "consent"});
        if (doc.contains("name")) d.name = Text(doc["name"], "name");
        if (doc.contains("seed")) {
            // Read directly, not through Integer, because a seed may use all 64 unsigned bits and
            // Integer returns an int.
            std::optional<std::uint64_t> seed = engine::JsonNumber::Get<std::uint64_t>(doc["seed"]);
            if (!seed) throw ReadError{"seed", "expected a whole number 0 or more"};
            d.seed = *seed;
        }
        for (int i = 0; i < AD_NETWORK_COUNT; ++i) {
            std::string key(engine::EnumNames<AdNetwork>::names[i]);
            if (doc.contains(key)) ReadNetwork(doc[key], key, d.networks[i]);
        }
        if (doc.contains("consent")) ReadConsent(doc["consent"], "consent", d.consent);
    } catch (const ReadError& e) {
        error = std::string(label) + ": " + (e.path.empty() ? std::string() : e.path + ": ") + e.problem;
        return std::nullopt;
    } catch (const json::exception& e) {
        // The library's own exceptions know nothing of the member path, so only the label goes in
        // front.
        error = std::string(label) + ": " + e.what();
        return std::nullopt;
    }
    return d;
}

std::optional<AdWorldDescription> AdWorldReader::ReadText(std::string_view text, std::string_view label,
                                                          std::string& error) {
    engine::JsonError parseError;
    std::optional<nlohmann::json> doc = engine::JsonText::Parse(text, parseError);
    if (!doc) {
        error = std::string(label) + ": not valid JSON at " + parseError.position + ": " + parseError.reason;
        return std::nullopt;
    }
    return Read(*doc, label, error);
}

std::optional<AdWorldDescription> AdWorldReader::ReadFile(const std::filesystem::path& file, std::string& error) {
    // Binary mode keeps the platform from translating line ends, so the parser gets the bytes as
    // stored.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "Ad world file \"" + file.string() + "\" not found";
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // Only the file name serves as label, so messages begin with "flaky.json:" and not with the
    // whole path.
    return ReadText(text.str(), file.filename().string(), error);
}

std::optional<AdWorldDescription> AdWorldReader::ReadNamedOrFile(std::string_view nameOrFile, std::string& error) {
    std::string s(nameOrFile);
    // The length test keeps a bare ".json", exactly 5 characters, from counting as a file; it is
    // treated as a name instead.
    bool isFile = s.find('/') != std::string::npos || (s.size() > 5 && s.ends_with(".json"));
    if (isFile) return ReadFile(s, error);
    // The name is about to be joined to the shipped folder, so parts that could lead out of it are
    // refused first. A '/' cannot arrive here, as the test above has already sent it to ReadFile.
    if (s.empty() || s.find('\\') != std::string::npos || s.find("..") != std::string::npos) {
        error = "Unknown ad world '" + s + "'";
        return std::nullopt;
    }
    std::filesystem::path file = ShippedFolder() / (s + ".json");
    // Checked here so that the message can give the name asked for and the folder searched:
    // "flaky" is looked up as flaky.json.
    if (!std::filesystem::exists(file)) {
        error = "Unknown ad world '" + s + "' (no " + file.filename().string() + " in " + ShippedFolder().string() + ")";
        return std::nullopt;
    }
    return ReadFile(file, error);
}

std::filesystem::path AdWorldReader::ShippedFolder() { return engine::Resources::AssetsDir() / "AdWorld"; }

}  // namespace sdk::world
