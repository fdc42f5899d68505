/*
 * Shows the word for "Install" on a text label in the device language, taken from dictionaries
 * keyed by language code. The label comes from the scene or, failing that, from the same object in
 * Awake. Its text is set again at each enable and each time the bound operation is called.
 */
#include "ads/house/IndependentTranslationForInstall.h"

#include "engine/core/SceneObject.h"

namespace ads {

void IndependentTranslationForInstall::Reflect(engine::ClassBuilder<IndependentTranslationForInstall>& b) {
    b.Field("text", &IndependentTranslationForInstall::text, engine::CanBeNull)
        .Operation("OnLocalizedCallback", &IndependentTranslationForInstall::OnLocalizedCallback);
}

const CrossPromoLocalizator::Dictionary& IndependentTranslationForInstall::InstallTable() {
    // Built once, on the first call, and kept for the life of the program, so the returned
    // reference stays valid. Regional codes have entries beside the bare "zh": a device locale of
    // "zh_HK" is read as "zh-HK" and matches its own entry exactly.
    static const CrossPromoLocalizator::Dictionary table{
        {"en", "Install"},
        {"ar", "ثَبَّتَ"},
        {"hu", "Telepítés"},
        {"vi", "Cài đặt"},
        {"el", "Εγκατάσταση"},
        {"da", "Installer"},
        {"he", "להתקין"},
        {"id", "Install"},
        {"es", "Instalar"},
        {"it", "Installare"},
        {"ca", "Install"},
        {"zh", "安装"},
        {"zh-CN", "安裝"},
        {"zh-Hans", "安装"},
        {"zh-HK", "安裝"},
        {"zh-TW", "安裝"},
        {"zh-Hant", "安裝"},
        {"ko", "설치하다"},
        {"ms", "Pasang"},
        {"de", "Installieren"},
        {"nl", "Installeren"},
        {"nb", "Installer"},
        {"pl", "Zainstaluj"},
        {"pt", "Instalar"},
        {"ro", "Instalează"},
        {"ru", "Установить"},
        {"sk", "Inštalovať"},
        {"th", "ติดตั้ง"},
        {"tr", "Düzenlemek"},
        {"uk", "Установити"},
        {"fi", "Asenna"},
        {"fr", "Installer"},
        {"hi", "स्थापित करना"},
        {"hr", "Instaliraj"},
        {"cs", "Nainstalovat"},
        {"sv", "Installera"},
        {"ja", "インストール"},
    };
    return table;
}

void IndependentTranslationForInstall::Awake() {
    // The label on the same object, as the editor would have picked it up.
    if (!text) text = GetSceneObject()->GetComponent<engine::Text>();
}

// Refreshing here picks up a language change made while the object was inactive, since the
// localizer reads the device language at every use.
void IndependentTranslationForInstall::OnEnable() { OnLocalizedCallback(); }

void IndependentTranslationForInstall::OnLocalizedCallback() {
    engine::Text* label = text.Get();
    if (!label) return;
    std::vector<const CrossPromoLocalizator::Dictionary*> lists;
    // The pointers refer to the elements of dicts and last only for this call, so dicts may change
    // between calls.
    for (const auto& dict : dicts) lists.push_back(&dict);
    std::string localized;
    // When no dictionary has a usable text, the label shows NOT_TRANSLATED instead of keeping its
    // old text.
    label->SetText(_localizator.Localize(lists, localized) ? localized : std::string(NOT_TRANSLATED));
}

}  // namespace ads
