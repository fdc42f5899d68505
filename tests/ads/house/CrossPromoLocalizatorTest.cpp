/*
 * Checks how a text is chosen for the device language, first on the localizator alone and then on
 * the component that writes the chosen word into a label. The language is a static override on
 * engine::Platform, not a property of the object under test, so it has to be set before the call
 * that reads it. The first fixture clears it after each test. The second inherits that clearing
 * and adds the class registration and the world that a component needs.
 */
#include <gtest/gtest.h>

#include "ads/house/CrossPromoLocalizator.h"
#include "ads/house/IndependentTranslationForInstall.h"
#include "ads/house/RegisterHouseClasses.h"
#include "engine/EngineClasses.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Text.h"

using ads::CrossPromoLocalizator;
using Dictionary = CrossPromoLocalizator::Dictionary;

namespace {

class CrossPromoLocalizatorTest : public ::testing::Test {
protected:
    // The override outlives the fixture object, so a language left set would steer whichever test
    // runs next.
    void TearDown() override { engine::Platform::SetSystemLanguageOverride(std::nullopt); }

    // Folds the bool and the out text into one optional, so that a failed lookup differs from
    // every expected text, even an empty one. The override stays in force after the return.
    std::optional<std::string> LocalizeOnDevice(const std::vector<const Dictionary*>& dicts, const char* locale) {
        engine::Platform::SetSystemLanguageOverride(locale);
        std::string text;
        if (!localizator.Localize(dicts, text)) return std::nullopt;
        return text;
    }

    CrossPromoLocalizator localizator;
};

TEST_F(CrossPromoLocalizatorTest, DeviceLanguagesPickTheirInstallWord) {
    const Dictionary& install = ads::IndependentTranslationForInstall::InstallTable();
    struct Case {
        const char* locale;
        const char* expected;
    };
    const Case cases[] = {
        {"zh_TW", "安裝"},            // exact code
        {"pt_BR", "Instalar"},        // language part
        {"zh_CN_#Hans", "安裝"},      // first two parts: zh-CN
        {"zh_HK", "安裝"},
        {"iw_IL", "להתקין"},         // old Hebrew code through he/iw
        {"sw_KE", "Install"},         // not in the table: English
        {"en_GB", "Install"},
        {"nb_NO", "Installer"},
        {"no_NO", "Installer"},       // older Norwegian code through nb/no
        {"ru_RU", "Установить"},
        {"de_AT", "Installieren"},
        {"ja_JP", "インストール"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        EXPECT_EQ(LocalizeOnDevice({&install}, c.locale), std::optional<std::string>(c.expected));
    }
}

// Each dictionary holds one code of a pair while the device reports the other. The pair in/id is
// tried in both directions, and nb has to reach the entry under "no".
TEST_F(CrossPromoLocalizatorTest, AlternativeCodesWorkBothWays) {
    // Distinct texts, so that the group and not English is seen to answer.
    const Dictionary indonesian{{"en", "English"}, {"id", "Pasang"}};
    const Dictionary oldIndonesian{{"en", "English"}, {"in", "Pasang lama"}};
    const Dictionary norwegian{{"en", "English"}, {"no", "Installer"}};
    EXPECT_EQ(LocalizeOnDevice({&indonesian}, "in_ID"), "Pasang");
    EXPECT_EQ(LocalizeOnDevice({&oldIndonesian}, "id_ID"), "Pasang lama");
    EXPECT_EQ(LocalizeOnDevice({&norwegian}, "nb_NO"), "Installer");
}

// There is no Swahili and no plain "en", so "en-GB" answers. The French text must not stand in.
TEST_F(CrossPromoLocalizatorTest, EnglishFallsBackToAnyEnglishVariant) {
    const Dictionary britishOnly{{"en-GB", "Colour"}, {"fr", "Couleur"}};
    EXPECT_EQ(LocalizeOnDevice({&britishOnly}, "sw_KE"), "Colour");
}

// For German two dictionaries have a text and the earlier one wins. For French neither has one,
// and the search gets past the store dictionary, which lacks English too, to the English of the
// general one.
TEST_F(CrossPromoLocalizatorTest, DictionariesAreSearchedInOrderAndMissingOnesSkipped) {
    const Dictionary store{{"de", "Store-Name"}};
    const Dictionary general{{"de", "Name"}, {"en", "Name EN"}};
    EXPECT_EQ(LocalizeOnDevice({nullptr, &store, &general}, "de_DE"), "Store-Name");
    EXPECT_EQ(LocalizeOnDevice({nullptr, &store, &general}, "fr_FR"), "Name EN");
}

TEST_F(CrossPromoLocalizatorTest, NoUsableTextFails) {
    const Dictionary empty;
    const Dictionary french{{"fr", "Bonjour"}};
    std::string text = "left over";
    EXPECT_FALSE(localizator.Localize({}, "en", text));
    // A failed lookup empties the out text, so "left over" cannot pass for a result.
    EXPECT_TRUE(text.empty());
    EXPECT_FALSE(localizator.Localize({nullptr, &empty}, "de-DE", text));
    // French is the one language on offer, and it is no substitute for German or English.
    EXPECT_FALSE(localizator.Localize({&french}, "de-DE", text));
}

TEST_F(CrossPromoLocalizatorTest, CurrentLangCodeUsesDashes) {
    engine::Platform::SetSystemLanguageOverride("zh_CN_#Hans");
    EXPECT_EQ(localizator.CurrentLangCode(), "zh-CN-#Hans");
    // Here everything from the dot on is dropped, whereas the "#Hans" part above is kept.
    engine::Platform::SetSystemLanguageOverride("pt_BR.UTF-8");
    EXPECT_EQ(localizator.CurrentLangCode(), "pt-BR");
}

// The codes are in sorted order and the first match on the language part wins: "pt-AO" gets
// "pt-BR" before "pt-PT" is reached. The bool admits alternative codes: "iw" finds nothing with
// false, while "iw-IL" with true arrives at "he".
TEST_F(CrossPromoLocalizatorTest, SimilarCodeTakesTheFirstSortedMatch) {
    const std::vector<std::string> codes{"en-GB", "en-US", "he", "pt-BR", "pt-PT"};
    EXPECT_EQ(CrossPromoLocalizator::GetSimilarCode("pt-AO", false, codes), "pt-BR");
    EXPECT_EQ(CrossPromoLocalizator::GetSimilarCode("en", false, codes), "en-GB");
    EXPECT_EQ(CrossPromoLocalizator::GetSimilarCode("iw", false, codes), std::nullopt);
    EXPECT_EQ(CrossPromoLocalizator::GetSimilarCode("iw-IL", true, codes), "he");
    EXPECT_EQ(CrossPromoLocalizator::GetSimilarCode("sw", true, codes), std::nullopt);
}

class IndependentTranslationForInstallTest : public CrossPromoLocalizatorTest {
protected:
    void SetUp() override {
        engine::RegisterEngineClasses();
        ads::RegisterHouseClasses();
    }
    engine::World world;
};

TEST_F(IndependentTranslationForInstallTest, TheLabelFollowsTheDeviceLanguage) {
    engine::Platform::SetSystemLanguageOverride("fr_FR");
    engine::SceneObject* object = world.CreateObject("Install");
    // The label goes on first, because adding the translation component writes the text at once.
    auto* label = object->AddComponent<engine::Text>();
    auto* install = object->AddComponent<ads::IndependentTranslationForInstall>();
    EXPECT_EQ(label->GetText(), "Installer");

    engine::Platform::SetSystemLanguageOverride("pl_PL");
    install->OnLocalizedCallback();
    EXPECT_EQ(label->GetText(), "Zainstaluj");

    engine::Platform::SetSystemLanguageOverride("es_MX");
    // No callback is called here: switching the object off and on has to renew the text by itself.
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_EQ(label->GetText(), "Instalar");
}

TEST_F(IndependentTranslationForInstallTest, WithoutAnyTextTheLabelSaysSo) {
    engine::SceneObject* object = world.CreateObject("Install");
    auto* label = object->AddComponent<engine::Text>();
    // Inactive while the component is added, so that its dictionaries can be replaced before the
    // first text is written.
    object->SetActive(false);
    auto* install = object->AddComponent<ads::IndependentTranslationForInstall>();
    install->dicts = {Dictionary{{"fr", "Installer"}}};
    engine::Platform::SetSystemLanguageOverride("fr_CA");
    object->SetActive(true);
    EXPECT_EQ(label->GetText(), "Installer");
    // Neither the device language nor English: no other language stands in.
    engine::Platform::SetSystemLanguageOverride("de_DE");
    install->OnLocalizedCallback();
    EXPECT_EQ(label->GetText(), ads::IndependentTranslationForInstall::NOT_TRANSLATED);
    install->dicts.clear();
    // Emptied so that the text checked next cannot be the one left by the previous callback.
    label->SetText("");
    install->OnLocalizedCallback();
    EXPECT_EQ(label->GetText(), ads::IndependentTranslationForInstall::NOT_TRANSLATED);
}

}  // namespace
