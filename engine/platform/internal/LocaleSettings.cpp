/*
 * Each answer builds on the one before: an override of "de_AT.UTF-8" gives the locale "de_AT", the
 * code "de" and the language "German".
 */
#include "engine/platform/internal/LocaleSettings.h"

#include "engine/platform/internal/SystemFacts.h"

namespace engine::internal {

std::string LocaleSettings::Locale() const {
    return _override ? SystemFacts::NormalizeLocale(*_override) : SystemFacts::LocaleFromEnvironment();
}

std::string LocaleSettings::LanguageCode() const {
    return SystemFacts::LanguageCode(Locale());
}

std::string LocaleSettings::Language() const {
    return SystemFacts::LanguageName(LanguageCode());
}

}  // namespace engine::internal
