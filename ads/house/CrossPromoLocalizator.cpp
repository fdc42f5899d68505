/*
 * Finds a text for a language by trying looser and looser codes: the full code, its shortened
 * forms, a similar code, then the default language in the same way. Each step searches all
 * dictionaries in their order before the next step begins, so an exact match in a later dictionary
 * beats a looser one in an earlier dictionary.
 */
#include "ads/house/CrossPromoLocalizator.h"

#include <algorithm>
#include <exception>
#include <set>

#include "engine/platform/Platform.h"

namespace ads {
namespace {

using Dictionary = CrossPromoLocalizator::Dictionary;

// Null dictionaries are skipped. The result points into a dictionary, so it is valid only while
// that one stays unchanged.
const std::string* Lookup(const std::vector<const Dictionary*>& dicts, std::string_view code) {
    for (const Dictionary* dict : dicts) {
        if (!dict) continue;
        if (auto it = dict->find(std::string(code)); it != dict->end()) return &it->second;
    }
    return nullptr;
}

// "zh-Hant-TW" gives three parts and "fr" gives one; a trailing dash adds an empty last part.
std::vector<std::string> SplitAtDash(std::string_view code) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        std::size_t dash = code.find('-', start);
        parts.emplace_back(code.substr(start, dash == std::string_view::npos ? std::string_view::npos : dash - start));
        if (dash == std::string_view::npos) return parts;
        start = dash + 1;
    }
}

bool Found(const std::string* text, std::string& localized) {
    if (!text) return false;
    localized = *text;
    return true;
}

}  // namespace

std::optional<std::string> CrossPromoLocalizator::CurrentLangCode() const {
    try {
        std::string code = engine::Platform::SystemLocale();
        // The lookup splits at dashes, so "en_US" becomes "en-US".
        std::replace(code.begin(), code.end(), '_', '-');
        return code;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

bool CrossPromoLocalizator::Localize(const std::vector<const Dictionary*>& dicts, std::string& localized) const {
    // Without a device language the matcher falls through to English.
    return Localize(dicts, CurrentLangCode().value_or(std::string(DEFAULT_LANG_CODE)), localized);
}

bool CrossPromoLocalizator::Localize(const std::vector<const Dictionary*>& dicts, std::string_view currentCode,
                                     std::string& localized) const {
    // Cleared first, so a false result leaves an empty text, not the caller's old one.
    localized.clear();
    if (currentCode.empty()) currentCode = DEFAULT_LANG_CODE;
    if (Found(Lookup(dicts, currentCode), localized)) return true;

    const std::vector<std::string> parts = SplitAtDash(currentCode);
    // "zh-Hant-TW" tries "zh-Hant" and then "zh", while "pt-BR" tries only "pt". A code with four
    // parts also goes straight to its first two.
    if (parts.size() >= 3) {
        if (Found(Lookup(dicts, parts[0] + "-" + parts[1]), localized)) return true;
        if (Found(Lookup(dicts, parts[0]), localized)) return true;
    } else if (parts.size() == 2) {
        if (Found(Lookup(dicts, parts[0]), localized)) return true;
    }

    // The set merges the codes of all dictionaries without duplicates and in sorted order, so the
    // similar code found does not depend on dictionary order: "pt-BR" comes before "pt-PT".
    std::set<std::string> keys;
    for (const Dictionary* dict : dicts)
        if (dict)
            for (const auto& entry : *dict) keys.insert(entry.first);
    const std::vector<std::string> allLangCodes(keys.begin(), keys.end());

    if (auto similar = GetSimilarCode(currentCode, true, allLangCodes))
        if (Found(Lookup(dicts, *similar), localized)) return true;
    if (Found(Lookup(dicts, DEFAULT_LANG_CODE), localized)) return true;
    if (auto similar = GetSimilarCode(DEFAULT_LANG_CODE, true, allLangCodes))
        if (Found(Lookup(dicts, *similar), localized)) return true;
    return false;
}

std::optional<std::string> CrossPromoLocalizator::GetSimilarCode(std::string_view findCode, bool useAlternativeCodes,
                                                                 const std::vector<std::string>& allLangCodes) {
    // Only the language part is compared, so "fr-CA" can be served by "fr-FR".
    if (auto dash = findCode.find('-'); dash != std::string_view::npos) findCode = findCode.substr(0, dash);
    for (const std::string& code : allLangCodes)
        if (code.starts_with(findCode)) return code;
    if (!useAlternativeCodes) return std::nullopt;
    for (const auto& group : alternativeCodes) {
        if (std::find(group.begin(), group.end(), findCode) == group.end()) continue;
        for (std::string_view other : group) {
            if (other == findCode) continue;
            // Passing false keeps the inner call out of the groups. Otherwise two members of one
            // group with no matching code would keep asking for each other without end.
            if (auto similar = GetSimilarCode(other, false, allLangCodes)) return similar;
        }
    }
    return std::nullopt;
}

}  // namespace ads
