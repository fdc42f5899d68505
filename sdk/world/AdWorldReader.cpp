/*
 * Turns a JSON document into an AdWorldDescription by starting from the default world and
 * overwriting only what the document gives. The entry points form a chain, from name to file to
 * text to Read, which walks the document. The helpers throw ReadError at the first problem, and
 * Read turns it into the error text and an empty result. Each section reader writes straight into
 * the description it is given, which is local to Read, so a half-filled one never reaches the
 * caller.
 */
#include "sdk/world/AdWorldReader.h"

#include <cmath>
#include <limits>
#include <sstream>

#include "engine/log/Log.h"
#include "engine/resources/JsonMembers.h"
#include "engine/resources/JsonNumber.h"
#include "engine/resources/JsonText.h"
#include "engine/resources/Resources.h"

namespace sdk::world {
namespace {

using nlohmann::json;

constexpr double MAX_SECONDS = 3600;

// Thrown inside the reader only; carries the member path and the problem.
struct ReadError {
    // Empty for the document itself; Read then leaves the path out of the message.
    std::string path;
    std::string problem;
};

constexpr auto SLASHED = engine::JsonMembers::PathStyle::Slashed;

// The index of the matching name is cast to the enum, so the names must stand in the order of the
// enumerators, counted from 0 without gaps. The match is exact, including case.
template <class E>
std::optional<E> ParseName(std::string_view text) {
    const auto& names = engine::EnumNames<E>::names;
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == text) return static_cast<E>(i);
    return std::nullopt;
}

// Quotes and joins the names for an error text: the names a and b come out as "a", "b".
template <class E>
std::string NameList() {
    std::string out;
    for (std::string_view n : engine::EnumNames<E>::names) out += (out.empty() ? "\"" : ", \"") + std::string(n) + "\"";
    return out;
}

void ExpectObject(const json& j, const std::string& path) {
    if (!j.is_object()) throw ReadError{path, "expected an object"};
}

// The members of an object that holds only `known` ones, so that a misspelt setting is not
// silently ignored.
engine::JsonMembers Members(const json& j, const std::string& path, std::initializer_list<std::string_view> known) {
    ExpectObject(j, path);
    engine::JsonMembers members(j, path, SLASHED);
    members.Allow(known);
    // Only the first unknown key is reported, since the throw ends the whole read.
    if (std::vector<std::string> unknown = members.UnknownKeys(); !unknown.empty())
        throw ReadError{members.PathOf(unknown.front()), "unknown member"};
    return members;
}

// Both bounds are allowed values: with 0 to 1, a 0 and a 1 pass and 1.5 is refused.
double Number(const json& j, const std::string& path, double lo, double hi) {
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
    // The test is on the JSON type, not the value: 5.0 is stored as a floating-point number and is
    // refused although it is whole.
    if (!j.is_number_integer()) throw ReadError{path, "expected a whole number"};
    std::optional<std::int64_t> n = engine::JsonNumber::Get<std::int64_t>(j);
    if (!n || *n < lo || *n > hi)
        throw ReadError{path, "expected a whole number from " + std::to_string(lo) + " to " + std::to_string(hi)};
    // Loses nothing because every caller passes bounds that fit an int; a new caller with wider
    // bounds would get a cut value.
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
    // A value that is not a string takes the same way out as an unknown name, so both get the list
    // of valid names.
    std::optional<E> v = j.is_string() ? ParseName<E>(j.get<std::string>()) : std::nullopt;
    if (!v) throw ReadError{path, "expected one of " + NameList<E>()};
    return *v;
}

// `value` comes in as the fallback and is changed member by member: {"code": 3} replaces the code
// and keeps the message that was there.
SdkError Error(const json& j, const std::string& path, SdkError value) {
    engine::JsonMembers m = Members(j, path, {"code", "message"});
    if (const json* v = m.Find("code")) value.code = Integer(*v, m.PathOf("code"), -1000000, 1000000);
    if (const json* v = m.Find("message")) value.message = Text(*v, m.PathOf("message"));
    return value;
}

// Builds a fresh plan instead of changing an existing one, so a format's own "fill" replaces the
// one from "all" as a whole and two outcome lists are never joined.
FillPlan Fill(const json& j, const std::string& path) {
    FillPlan plan;
    const char* expected = "expected \"always\", \"never\", a chance 0..1 or a list of outcomes";
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        // Relies on a default-constructed FillPlan meaning "always"; a different default there
        // would change what this word does.
        if (s == "always") return plan;
        if (s == "never") {
            plan.kind = FillPlan::Kind::Never;
            return plan;
        }
        throw ReadError{path, expected};
    }
    if (j.is_number()) {
        plan.kind = FillPlan::Kind::Chance;
        // A number outside 0..1, such as 7, is reported by Chance with the range, not with the
        // general text above.
        plan.chance = Chance(j, path);
        return plan;
    }
    if (j.is_array()) {
        // An empty list would make a Sequence plan that has no outcome to give.
        if (j.empty() || j.size() > 1000) throw ReadError{path, "expected 1 to 1000 outcomes"};
        plan.kind = FillPlan::Kind::Sequence;
        for (std::size_t i = 0; i < j.size(); ++i)
            plan.sequence.push_back(Name<LoadOutcome>(j[i], engine::JsonMembers::Element(path, i, SLASHED)));
        return plan;
    }
    throw ReadError{path, expected};
}

// Writes only the members present in `j`, which lets ReadNetwork run it twice on the same format,
// first with "all" and then with the format's own object.
void ReadFormat(const json& j, const std::string& path, FormatBehaviour& f) {
    engine::JsonMembers m = Members(j, path,
              {"fill", "errorChance", "latency", "latencyJitter", "error", "noFillError", "openFailureChance",
               "openError", "duration", "reward", "thread", "closeAfter", "bannerHeight"});
    if (const json* v = m.Find("fill")) f.fill = Fill(*v, m.PathOf("fill"));
    if (const json* v = m.Find("errorChance")) f.errorChance = Chance(*v, m.PathOf("errorChance"));
    if (const json* v = m.Find("latency")) f.latencySeconds = Seconds(*v, m.PathOf("latency"));
    if (const json* v = m.Find("latencyJitter")) f.latencyJitterSeconds = Seconds(*v, m.PathOf("latencyJitter"));
    if (const json* v = m.Find("error")) f.error = Error(*v, m.PathOf("error"), f.error);
    if (const json* v = m.Find("noFillError")) f.noFillError = Error(*v, m.PathOf("noFillError"), f.noFillError);
    if (const json* v = m.Find("openFailureChance"))
        f.openFailureChance = Chance(*v, m.PathOf("openFailureChance"));
    if (const json* v = m.Find("openError")) f.openError = Error(*v, m.PathOf("openError"), f.openError);
    if (const json* v = m.Find("duration")) f.durationSeconds = Seconds(*v, m.PathOf("duration"));
    // One member feeds two fields: 0.1 sets AfterDelay with a delay of 0.1 seconds, while a name
    // sets the timing alone.
    if (const json* r = m.Find("reward")) {
        if (r->is_number()) {
            f.reward = RewardTiming::AfterDelay;
            f.rewardDelaySeconds = Seconds(*r, m.PathOf("reward"));
        } else {
            RewardTiming t = Name<RewardTiming>(*r, m.PathOf("reward"));
            // The name of AfterDelay parses like the others but brings no delay; accepting it
            // would silently use whatever delay the format already had.
            if (t == RewardTiming::AfterDelay)
                throw ReadError{m.PathOf("reward"), "give the delay as a number of seconds"};
            f.reward = t;
        }
    }
    // While this is unset, the scheduler's ChooseWorkerFor falls back to the thread of the
    // network.
    if (const json* v = m.Find("thread")) f.thread = Name<CallbackThread>(*v, m.PathOf("thread"));
    if (const json* v = m.Find("closeAfter")) {
        // Null and a missing member differ: null clears the value, a missing one keeps it. With 6
        // in "all" and null in "banner", the banner ends up with no closing time and the other
        // formats keep 6.
        if (v->is_null())
            f.closeAfterSeconds.reset();
        else
            f.closeAfterSeconds = Seconds(*v, m.PathOf("closeAfter"));
    }
    if (const json* v = m.Find("bannerHeight")) f.bannerHeightDp = Integer(*v, m.PathOf("bannerHeight"), 1, 1000);
}

// Order matters only for the formats: "all" has to be applied before the single ones, or it would
// overwrite them.
void ReadNetwork(const json& j, const std::string& path, NetworkBehaviour& n) {
    engine::JsonMembers m = Members(j, path,
              {"initLatency", "initError", "initRecoversAfter", "thread", "placements", "all", "banner",
               "interstitial", "reward", "rewardedInterstitial", "appOpen"});
    if (const json* v = m.Find("initLatency")) n.initLatencySeconds = Seconds(*v, m.PathOf("initLatency"));
    if (const json* v = m.Find("initError")) {
        // Null removes an init error that the defaults may hold; leaving the member out keeps it.
        if (v->is_null())
            n.initError.reset();
        else
            n.initError = Error(*v, m.PathOf("initError"), SdkError{1, "Initialization failed."});
    }
    if (const json* v = m.Find("initRecoversAfter"))
        n.initRecoversAfterSeconds = Seconds(*v, m.PathOf("initRecoversAfter"));
    if (const json* v = m.Find("thread")) n.thread = Name<CallbackThread>(*v, m.PathOf("thread"));
    if (const json* p = m.Find("placements")) {
        const std::string placements = m.PathOf("placements");
        // The keys are free placement ids, so there is no list of known members to check them
        // against; only the values are checked, as format names.
        ExpectObject(*p, placements);
        for (auto it = p->begin(); it != p->end(); ++it)
            n.placements[it.key()] = Name<AdFormat>(it.value(), engine::JsonMembers::Join(placements, it.key(), SLASHED));
    }
    // With latency 2 in "all" and latency 1 in "reward", every format first gets 2 and then reward
    // alone gets 1.
    if (const json* all = m.Find("all"))
        for (FormatBehaviour& f : n.formats) ReadFormat(*all, m.PathOf("all"), f);
    for (int i = 0; i < AD_FORMAT_COUNT; ++i) {
        // The enum names serve as member keys and their index as the place in `formats`. A new
        // format also needs its name in the list given to Members above, or its object is refused
        // as unknown.
        std::string_view key = engine::EnumNames<AdFormat>::names[i];
        if (const json* v = m.Find(key)) ReadFormat(*v, m.PathOf(key), n.formats[i]);
    }
}

void ReadConsent(const json& j, const std::string& path, ConsentBehaviour& c) {
    engine::JsonMembers m = Members(j, path,
              {"required", "formAvailable", "updateFailures", "formLoadFailures", "updateError", "formLoadError",
               "latency", "answer", "answerAfter", "thread"});
    if (const json* v = m.Find("required")) c.required = Bool(*v, m.PathOf("required"));
    if (const json* v = m.Find("formAvailable")) c.formAvailable = Bool(*v, m.PathOf("formAvailable"));
    if (const json* v = m.Find("updateFailures")) c.updateFailures = Integer(*v, m.PathOf("updateFailures"), 0, 1000000);
    if (const json* v = m.Find("formLoadFailures"))
        c.formLoadFailures = Integer(*v, m.PathOf("formLoadFailures"), 0, 1000000);
    if (const json* v = m.Find("updateError")) c.updateError = Error(*v, m.PathOf("updateError"), c.updateError);
    if (const json* v = m.Find("formLoadError")) c.formLoadError = Error(*v, m.PathOf("formLoadError"), c.formLoadError);
    if (const json* v = m.Find("latency")) c.latencySeconds = Seconds(*v, m.PathOf("latency"));
    if (const json* v = m.Find("answer")) {
        // "player" is no ConsentAnswer; it is kept as an empty answer. The comparison is simply
        // false for a value that is not a string, and the is_string test below keeps get from
        // throwing on one.
        if (*v == "player")
            c.answer.reset();
        else if (v->is_string() && ParseName<ConsentAnswer>(v->get<std::string>()))
            c.answer = ParseName<ConsentAnswer>(v->get<std::string>());
        else
            throw ReadError{m.PathOf("answer"), "expected one of " + NameList<ConsentAnswer>() + ", \"player\""};
    }
    if (const json* v = m.Find("answerAfter")) c.answerAfterSeconds = Seconds(*v, m.PathOf("answerAfter"));
    if (const json* v = m.Find("thread")) c.thread = Name<CallbackThread>(*v, m.PathOf("thread"));
}

}  // namespace

std::optional<AdWorldDescription> AdWorldReader::Read(const nlohmann::json& doc, std::string_view label,
                                                      std::string& error) {
    AdWorldDescription d = AdWorldDescription::Default();
    try {
        engine::JsonMembers m = Members(doc, "", {"name", "seed", "admob", "kidoz", "oryxads", "consent"});
        if (const json* v = m.Find("name")) d.name = Text(*v, "name");
        if (const json* v = m.Find("seed")) {
            // Read as 64 bits unsigned, because Integer returns an int and would not hold the
            // larger seeds.
            std::optional<std::uint64_t> seed = engine::JsonNumber::Get<std::uint64_t>(*v);
            if (!seed) throw ReadError{"seed", "expected a whole number 0 or more"};
            d.seed = *seed;
        }
        for (int i = 0; i < AD_NETWORK_COUNT; ++i) {
            // As with the formats, a new network's name must also be added to the list given to
            // Members above.
            std::string key(engine::EnumNames<AdNetwork>::names[i]);
            if (const json* v = m.Find(key)) ReadNetwork(*v, key, d.networks[i]);
        }
        if (const json* v = m.Find("consent")) ReadConsent(*v, "consent", d.consent);
    } catch (const ReadError& e) {
        error = std::string(label) + ": " + (e.path.empty() ? std::string() : e.path + ": ") + e.problem;
        return std::nullopt;
    } catch (const json::exception& e) {
        // An exception of the JSON library carries no member path, so only the label goes before
        // its text.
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

// The full path appears only when the file cannot be read; later errors are labelled with the bare
// file name.
std::optional<AdWorldDescription> AdWorldReader::ReadFile(const std::filesystem::path& file, std::string& error) {
    std::optional<std::string> text = engine::Resources::ReadFile(file);
    if (!text) {
        error = "Ad world file \"" + file.string() + "\" not found";
        return std::nullopt;
    }
    return ReadText(*text, file.filename().string(), error);
}

std::optional<AdWorldDescription> AdWorldReader::ReadNamedOrFile(std::string_view nameOrFile, std::string& error) {
    std::string s(nameOrFile);
    // "flaky" is a name, while "flaky.json" and "./flaky" are files. The size test keeps a bare
    // ".json" from counting as a file by its ending.
    bool isFile = s.find('/') != std::string::npos || (s.size() > 5 && s.ends_with(".json"));
    if (isFile) return ReadFile(s, error);
    // The name is joined to the shipped folder below, and a backslash or ".." could lead out of
    // it. A '/' needs no test here, since such text was already taken as a file.
    if (s.empty() || s.find('\\') != std::string::npos || s.find("..") != std::string::npos) {
        error = "Unknown ad world '" + s + "'";
        return std::nullopt;
    }
    std::filesystem::path file = ShippedFolder() / (s + ".json");
    // Tested before ReadFile so that a mistyped name is reported as an unknown world together with
    // the folder searched.
    if (!std::filesystem::exists(file)) {
        error = "Unknown ad world '" + s + "' (no " + file.filename().string() + " in " + ShippedFolder().string() + ")";
        return std::nullopt;
    }
    return ReadFile(file, error);
}

std::filesystem::path AdWorldReader::ShippedFolder() { return engine::Resources::AssetsDir() / "AdWorld"; }

}  // namespace sdk::world
