#pragma once
// The system's locale and language, or the locale a test or setting puts in their place.
#include <optional>
#include <string>

namespace engine::internal {

class LocaleSettings {
public:
    std::string Locale() const;        // "pt_BR"
    std::string LanguageCode() const;  // "pt"
    std::string Language() const;      // "Portuguese"
    void SetOverride(std::optional<std::string> locale) { _override = std::move(locale); }

private:
    std::optional<std::string> _override;
};

}  // namespace engine::internal
