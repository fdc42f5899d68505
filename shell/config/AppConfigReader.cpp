/*
 * Turns JSON text into an AppConfig by descending through overloaded ReadValue functions, chosen
 * by the type of the member to fill. Parse obtains the document tree, ReadAppConfig asks an
 * ObjectReader for each member by key, and nested sections open further ObjectReaders of their
 * own. Each step hands down the path of its value, so a mismatch at any depth can name the place.
 * A mismatch travels up as a FieldError that Parse turns into a std::runtime_error, so a caller
 * gets either a complete configuration or an exception.
 */
#include "shell/config/AppConfigReader.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/LogText.h"
#include "engine/log/Log.h"
#include "engine/resources/JsonMembers.h"
#include "engine/resources/JsonText.h"

namespace shell {
namespace {

using nlohmann::json;

// A member holds the wrong thing; Parse puts the source in front of the message.
struct FieldError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Handed by reference through the whole descent. It only views the name given to Parse, so it must
// not outlive that text. Only the unknown-key warnings read it; errors get the source added in
// Parse.
struct Context {
    std::string_view source;
};

// Scalars are quoted in the message; containers only by kind, since dumping a deeply nested
// value would recurse without bound.
std::string Describe(const json& value) {
    if (value.is_structured()) return value.type_name();
    std::string text = value.dump();
    constexpr std::size_t maxShown = 40;
    // The limit counts bytes of the dumped text, opening quote included: a text of 60 plain
    // letters dumps to 62 bytes and is shown as the quote, 39 letters and "...".
    if (text.size() > maxShown) text = text.substr(0, maxShown) + "...";
    return std::string(value.type_name()) + " " + text;
}

// An empty path stands for the root value. Being [[noreturn]], it lets callers use the checked
// value right after the call without an else branch.
[[noreturn]] void Fail(const std::string& path, std::string_view expected, const json& got) {
    throw FieldError((path.empty() ? std::string("top level") : path) + ": expected " + std::string(expected) +
                     ", got " + Describe(got));
}

std::optional<std::int64_t> ParseWhole(std::string_view text) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character that does not fit, so the end must be compared too:
    // "1" gives 1, while "1x" stops early and is refused. A leading space or "+" is refused as
    // well.
    if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
    return value;
}

// The JSON library keeps non-negative integers as unsigned, negative ones as signed and anything
// written with a fraction or exponent as floating point, so 30 passes and 30.0 gives nothing.
std::optional<std::int64_t> WholeNumber(const json& value) {
    if (value.is_number_unsigned()) {
        auto v = value.get<std::uint64_t>();
        // The unsigned case has to be tested first, because is_number_integer is true for it as
        // well. Without this bound 9223372036854775808 would come out as a negative number.
        if (v > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
        return static_cast<std::int64_t>(v);
    }
    if (value.is_number_integer()) return value.get<std::int64_t>();
    return std::nullopt;
}

// `out` is a non-const reference, so no conversion can lead to a neighbouring overload: a double
// or std::int64_t member does not compile until it gets an overload of its own.
void ReadValue(const json& value, const std::string& path, std::int32_t& out, Context&);
void ReadValue(const json& value, const std::string& path, bool& out, Context&);
void ReadValue(const json& value, const std::string& path, float& out, Context&);
void ReadValue(const json& value, const std::string& path, std::string& out, Context&);
void ReadValue(const json& value, const std::string& path, std::vector<std::string>& out, Context&);
void ReadValue(const json& value, const std::string& path, ScreenOrientation& out, Context&);
void ReadValue(const json& value, const std::string& path, AccountId& out, Context&);
void ReadValue(const json& value, const std::string& path, std::map<std::string, std::string>& out, Context&);
void ReadValue(const json& value, const std::string& path, MobileStoreConfig& out, Context&);
void ReadValue(const json& value, const std::string& path, CrossPromoConfig& out, Context&);
template <class T>
void ReadValue(const json& value, const std::string& path, std::map<StoreId, T>& out, Context& context);

// Fills members of one record by key; keys it never asked for are warned about.
class ObjectReader {
public:
    ObjectReader(const json& object, std::string path, Context& context)
        : _members(object, std::move(path)), _context(context) {
        // `path` has already been moved from here, so the message has to take it from _members.
        if (!object.is_object()) Fail(_members.Path(), "an object", object);
    }

    template <class T>
    void Field(std::string_view key, T& member) {
        const json* value = _members.Find(key);
        // Null is dropped here, before any overload sees it. That holds for members of a record
        // only: a null inside a list or a map reaches ReadValue and is an error.
        if (!value || value->is_null()) return;
        ReadValue(*value, _members.PathOf(key), member, _context);
    }

    // Call it after the last Field, since a key counts as known only once it has been asked for.
    // It covers the keys of this object alone; nested records warn about theirs when they are
    // read.
    void WarnAboutUnknownKeys() const {
        for (const std::string& key : _members.UnknownKeys(true))
            engine::Log::Warning(std::string(_context.source) + ": unknown key " + engine::LogText::Quote(_members.PathOf(key)) + " ignored");
    }

private:
    engine::JsonMembers _members;
    Context& _context;
};

void ReadValue(const json& value, const std::string& path, std::int32_t& out, Context&) {
    auto whole = WholeNumber(value);
    // The comparison is made in 64 bits, before narrowing: 2147483647 passes and 2147483648 fails
    // instead of wrapping to a negative number.
    if (!whole || *whole < std::numeric_limits<std::int32_t>::min() || *whole > std::numeric_limits<std::int32_t>::max())
        Fail(path, "a 32-bit integer", value);
    out = static_cast<std::int32_t>(*whole);
}

void ReadValue(const json& value, const std::string& path, bool& out, Context&) {
    if (!value.is_boolean()) Fail(path, "true or false", value);
    out = value.get<bool>();
}

void ReadValue(const json& value, const std::string& path, float& out, Context&) {
    // Whole numbers are welcome here, so 4 is read as 4.0, although the integer overload does not
    // take 4.0 for 4.
    if (!value.is_number()) Fail(path, "a number", value);
    double number = value.get<double>();
    // Checked as a double because converting a value beyond the float range is undefined: 1e39
    // lies above the maximum of about 3.4e38 and is refused.
    if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max())
        Fail(path, "a number in the range of a float", value);
    out = static_cast<float>(number);
}

void ReadValue(const json& value, const std::string& path, std::string& out, Context&) {
    if (!value.is_string()) Fail(path, "a text", value);
    out = value.get<std::string>();
}

void ReadValue(const json& value, const std::string& path, std::vector<std::string>& out, Context& context) {
    if (!value.is_array()) Fail(path, "a list of texts", value);
    // Filled aside and moved at the end, so the list replaces the member's default instead of
    // adding to it, and a bad element leaves `out` untouched.
    std::vector<std::string> items;
    items.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        ReadValue(value[i], engine::JsonMembers::Element(path, i), items.emplace_back(), context);
    }
    out = std::move(items);
}

// Enumerations are written by name; their numbers are accepted too.
template <class Enum, class FromName, class FromValue>
void ReadEnum(const json& value, const std::string& path, Enum& out, std::string_view expected, FromName fromName,
              FromValue fromValue) {
    // Stays empty for an unknown name, an unknown number and any other kind of value, so one check
    // below covers them all. For an orientation the number 1 means Portrait, 1.0 is refused, and
    // the text "1" is looked up as a name, not as a number.
    std::optional<Enum> parsed;
    if (value.is_string()) {
        parsed = fromName(value.get_ref<const std::string&>());
    } else if (auto whole = WholeNumber(value)) {
        parsed = fromValue(*whole);
    }
    if (!parsed) Fail(path, expected, value);
    out = *parsed;
}

void ReadValue(const json& value, const std::string& path, ScreenOrientation& out, Context&) {
    ReadEnum(value, path, out, "an orientation name (Portrait, PortraitUpsideDown, LandscapeLeft, "
                               "LandscapeRight, AutoRotation, Unknown) or its number",
             ScreenOrientationFromName, ScreenOrientationFromValue);
}

void ReadValue(const json& value, const std::string& path, AccountId& out, Context&) {
    ReadEnum(value, path, out, "an AccountId name or its number", AccountIdFromName, AccountIdFromValue);
}

void ReadValue(const json& value, const std::string& path, std::map<std::string, std::string>& out,
               Context& context) {
    if (!value.is_object()) Fail(path, "an object of texts", value);
    std::map<std::string, std::string> items;
    // Keys are free text here: none is reported as unknown, and a leading "_" has no special
    // meaning.
    for (const auto& [key, item] : value.items()) ReadValue(item, engine::JsonMembers::Join(path, key), items[key], context);
    out = std::move(items);
}

// JSON keys are always texts, so a store's number has to be parsed out of the key. The name is
// tried first; StoreIdFromValue decides which numbers are stores.
std::optional<StoreId> StoreKey(const std::string& key) {
    if (auto byName = StoreIdFromName(key)) return byName;
    if (auto number = ParseWhole(key)) return StoreIdFromValue(*number);
    return std::nullopt;
}

template <class T>
void ReadValue(const json& value, const std::string& path, std::map<StoreId, T>& out, Context& context) {
    if (!value.is_object()) Fail(path, "an object keyed by store", value);
    std::map<StoreId, T> items;
    for (const auto& [key, item] : value.items()) {
        auto store = StoreKey(key);
        // Unlike an unknown key of a record, a key that names no store stops the reading.
        if (!store) throw FieldError(engine::JsonMembers::Join(path, key) +
                                     ": \"" + key + "\" is not a store name (STORE_GOOGLEPLAY, ...)");
        // Built from the store's name even when the key was a number, so errors below "1" and
        // below "STORE_GOOGLEPLAY" show the same path.
        std::string itemPath = engine::JsonMembers::Join(path, StoreIdName(*store));
        // "STORE_GOOGLEPLAY" and "1" are different JSON keys but one StoreId. The test must come
        // before items[*store], which creates the entry and would let the later section overwrite
        // the earlier one.
        if (items.count(*store)) throw FieldError(itemPath + ": store given twice (by name and by number)");
        ReadValue(item, itemPath, items[*store], context);
    }
    out = std::move(items);
}

void ReadValue(const json& value, const std::string& path, MobileStoreConfig& out, Context& context) {
    // Starts from the member defaults, not from what `out` held. A member added to the record
    // needs a Field line below as well, or its key is only warned about and its value ignored.
    MobileStoreConfig c;
    ObjectReader r(value, path, context);
    r.Field("BannerCheckDelaySeconds", c.BannerCheckDelaySeconds);
    r.Field("InterstitialColdownSeconds", c.InterstitialColdownSeconds);
    r.Field("Account", c.Account);
    r.Field("Admob_appIdKey", c.Admob_appIdKey);
    r.Field("Admob_idInterstitial", c.Admob_idInterstitial);
    r.Field("Admob_idReward", c.Admob_idReward);
    r.Field("Admob_idRewardInterstitial", c.Admob_idRewardInterstitial);
    r.Field("Admob_idBanner", c.Admob_idBanner);
    r.Field("Admob_idAppopen", c.Admob_idAppopen);
    r.Field("Admob_useAppOpen", c.Admob_useAppOpen);
    r.Field("Admob_useSetTagForChildDirectedTreatmentTrue", c.Admob_useSetTagForChildDirectedTreatmentTrue);
    r.Field("Admob_useNpa", c.Admob_useNpa);
    r.Field("Admob_useMaxContentRatingG", c.Admob_useMaxContentRatingG);
    r.Field("Admob_waitLoadAfterNormalSeconds", c.Admob_waitLoadAfterNormalSeconds);
    r.Field("Admob_waitLoadAfterErrorSeconds", c.Admob_waitLoadAfterErrorSeconds);
    r.Field("Admob_appOpenOrientation", c.Admob_appOpenOrientation);
    r.Field("Admob_testDevices", c.Admob_testDevices);
    r.Field("OryxAds_gameId", c.OryxAds_gameId);
    r.Field("OryxAds_idInterstitial", c.OryxAds_idInterstitial);
    r.Field("OryxAds_idReward", c.OryxAds_idReward);
    r.Field("OryxAds_idBanner", c.OryxAds_idBanner);
    r.Field("OryxAds_useTestMode", c.OryxAds_useTestMode);
    r.Field("OryxAds_waitLoadAfterNormalSeconds", c.OryxAds_waitLoadAfterNormalSeconds);
    r.Field("OryxAds_waitLoadAfterErrorSeconds", c.OryxAds_waitLoadAfterErrorSeconds);
    r.Field("Kidoz_publisherId", c.Kidoz_publisherId);
    r.Field("Kidoz_securityToken", c.Kidoz_securityToken);
    r.Field("Kidoz_waitLoadAfterNormalSeconds", c.Kidoz_waitLoadAfterNormalSeconds);
    r.Field("Kidoz_waitLoadAfterErrorSeconds", c.Kidoz_waitLoadAfterErrorSeconds);
    r.Field("Huawei_idInterstitial", c.Huawei_idInterstitial);
    r.Field("Huawei_idReward", c.Huawei_idReward);
    r.Field("Huawei_idBanner", c.Huawei_idBanner);
    r.Field("Huawei_idSplash", c.Huawei_idSplash);
    // A plain text in the record, so unlike Admob_appOpenOrientation it is not checked against the
    // orientation names, and a number is an error.
    r.Field("Huawei_splashOrientation", c.Huawei_splashOrientation);
    r.Field("Huawei_splashTitle", c.Huawei_splashTitle);
    r.Field("Huawei_splashSubText", c.Huawei_splashSubText);
    r.Field("Huawei_useTestMode", c.Huawei_useTestMode);
    r.Field("Huawei_waitLoadAfterNormalSeconds", c.Huawei_waitLoadAfterNormalSeconds);
    r.Field("Huawei_waitLoadAfterErrorSeconds", c.Huawei_waitLoadAfterErrorSeconds);
    r.Field("Yandex_idInterstitial", c.Yandex_idInterstitial);
    r.Field("Yandex_idReward", c.Yandex_idReward);
    r.Field("Yandex_idBanner", c.Yandex_idBanner);
    r.Field("Yandex_idAppOpen", c.Yandex_idAppOpen);
    r.Field("Yandex_waitLoadAfterNormalSeconds", c.Yandex_waitLoadAfterNormalSeconds);
    r.Field("Yandex_waitLoadAfterErrorSeconds", c.Yandex_waitLoadAfterErrorSeconds);
    r.Field("BackFill_skippableReward", c.BackFill_skippableReward);
    r.Field("ParentalGate_required", c.ParentalGate_required);
    r.Field("Store_thirdPartyAdsAllowed", c.Store_thirdPartyAdsAllowed);
    r.Field("Store_houseAdLast", c.Store_houseAdLast);
    r.Field("Store_houseBannerAllowed", c.Store_houseBannerAllowed);
    r.Field("Store_interstitialAtStart", c.Store_interstitialAtStart);
    r.Field("Store_hasQuitButton", c.Store_hasQuitButton);
    r.Field("Consent_tagForUnderAgeOfConsent", c.Consent_tagForUnderAgeOfConsent);
    r.Field("DISTRIBUTIONAppId", c.DISTRIBUTIONAppId);
    r.WarnAboutUnknownKeys();
    out = std::move(c);
}

void ReadValue(const json& value, const std::string& path, CrossPromoConfig& out, Context& context) {
    CrossPromoConfig c;
    ObjectReader r(value, path, context);
    // An empty list is kept as an entry, which CrossPromoConfig treats differently from a store
    // that has no entry.
    r.Field("AvailableCrossPromos", c.AvailableCrossPromos);
    r.WarnAboutUnknownKeys();
    out = std::move(c);
}

AppConfig ReadAppConfig(const json& value, Context& context) {
    AppConfig c;
    // The empty path marks the root, which Fail words as "top level". An empty object is valid and
    // yields a configuration made of defaults.
    ObjectReader r(value, "", context);
    r.Field("AppId", c.AppId);
    r.Field("MobileStoreConfigs", c.MobileStoreConfigs);
    r.Field("CrossPromoConfig", c.CrossPromoConfig);
    r.Field("LocalizedAppName", c.LocalizedAppName);
    r.Field("LocalizedAppNameStores", c.LocalizedAppNameStores);
    r.Field("Links", c.Links);
    r.Field("OverrideAppID", c.OverrideAppID);
    r.Field("Rating", c.Rating);
    r.Field("VotesCount", c.VotesCount);
    r.WarnAboutUnknownKeys();
    return c;
}

}  // namespace

AppConfig AppConfigReader::Parse(std::string_view text, std::string_view source) {
    engine::JsonError error;
    std::optional<json> parsed = engine::JsonText::Parse(text, error);
    if (!parsed) {
        // Thrown outside the try block below, with the source already in the message.
        throw std::runtime_error(std::string(source) + ": malformed JSON at " + error.position + " (byte " +
                                 std::to_string(error.byte) + "): " + error.reason);
    }
    const json& root = *parsed;
    try {
        Context context{source};
        return ReadAppConfig(root, context);
    } catch (const FieldError& e) {
        // Adds the source once, at the outermost level, giving for example: app.json: Rating:
        // expected a number, got string "high". Exceptions of other types pass through unchanged.
        throw std::runtime_error(std::string(source) + ": " + e.what());
    }
}

}  // namespace shell
