#pragma once
// Chooses a text for the device language from dictionaries keyed by language code ("en",
// "pt-BR", "zh-Hans"), without the game's localisation tables. Stateless: the device language
// is read at every use.
#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ads {

class CrossPromoLocalizator {
public:
    using Dictionary = std::map<std::string, std::string>;

    static constexpr std::string_view DEFAULT_LANG_CODE = "en";
    // Codes that name the same language, old and new.
    static constexpr std::array<std::array<std::string_view, 2>, 3> alternativeCodes{{
        {"nb", "no"},
        {"he", "iw"},
        {"id", "in"},
    }};

    // The device locale with "-" for "_" ("en_US" gives "en-US", "zh_CN_#Hans" "zh-CN-#Hans").
    // On desktop the locale is the platform layer's (LANG and friends, or its override); an
    // empty locale stays empty, a failing platform call gives nothing.
    std::optional<std::string> CurrentLangCode() const;

    // The text for the current language: the exact code, then its shorter forms, then a
    // similar code, then English. Null entries of `dicts` are skipped. False when no dictionary
    // has a usable text (`localized` is then left empty).
    bool Localize(const std::vector<const Dictionary*>& dicts, std::string& localized) const;
    // The same for a given code instead of the device's; an unknown (empty) code counts as "en".
    bool Localize(const std::vector<const Dictionary*>& dicts, std::string_view currentCode,
                  std::string& localized) const;

    // The first of `allLangCodes` (sorted) that begins with the part of `findCode` before its
    // first "-"; with `useAlternativeCodes`, then the same for the other codes of its group.
    static std::optional<std::string> GetSimilarCode(std::string_view findCode, bool useAlternativeCodes,
                                                     const std::vector<std::string>& allLangCodes);
};

}  // namespace ads
