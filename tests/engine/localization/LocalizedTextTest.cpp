/*
 * Checks that labels show the text of the current language and follow a live switch. The fixture
 * writes a small JSON table into its own temporary folder, points Localization at it and starts in
 * English. Label then builds an object with a Text and a LocalizedText on it. The tests switch the
 * language, hide, show or destroy labels, and read the Text back, or listen to the change event
 * themselves.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/EngineClasses.h"
#include "engine/core/World.h"
#include "engine/localization/Localization.h"
#include "engine/localization/LocalizedText.h"
#include "engine/log/Log.h"
#include "engine/ui/Text.h"
#include "support/FreshProcess.h"

namespace fs = std::filesystem;
using engine::Localization;
using engine::LocalizedText;

namespace {

class LocalizedTextTest : public test::FreshProcess {
protected:
    void SetUp() override {
        engine::RegisterEngineClasses();
        // The process id keeps two runs at the same time from sharing, and deleting, one folder.
        _dir = fs::temp_directory_path() / ("pavlette_loctext_" + std::to_string(::getpid()));
        fs::create_directories(_dir);
        // The unnamed stream is closed at the end of this statement, so the table is complete on
        // disk before Localization is pointed at the folder. "Question" has no "pt-br" entry,
        // which gives the tests a term that must fall back to English.
        std::ofstream(_dir / "Screen.json") << R"({
          "Title": { "en": "Choose your friend!", "de": "Wähle deine Freundin!", "pt-br": "Escolha sua amiga!" },
          "Question": { "en": "Take it off?", "de": "Ausziehen?" }
        })";
        Localization::SetTablesDir(_dir);
        Localization::SetLanguage("en");
    }
    void TearDown() override {
        fs::remove_all(_dir);
    }

    // A label on its own object, written by the designer as `designed`.
    engine::Text* Label(const std::string& term, const std::string& designed = "designed") {
        // The object belongs to the world and the returned Text to the object, so the pointer is
        // good only until the object is destroyed.
        engine::SceneObject* object = world.CreateObject("Label");
        engine::Text* text = object->AddComponent<engine::Text>();
        text->SetText(designed);
        LocalizedText* localized = object->AddComponent<LocalizedText>();
        localized->term = term;
        // The term is set after the component was added, so nothing done while adding it could
        // know the term. Refresh puts the translation in place without waiting for a language
        // switch.
        localized->Refresh();
        return text;
    }

    engine::World world;
    engine::LogCapture log;
    fs::path _dir;
};

TEST_F(LocalizedTextTest, EveryShownLabelFollowsALiveLanguageSwitch) {
    engine::Text* title = Label("Title");
    engine::Text* question = Label("Question");
    ASSERT_EQ(title->GetText(), "Choose your friend!");

    struct Case {
        const char* language;
        const char* title;
        const char* question;
    };
    // A region falls back to its base language, an unknown language to English, as lookups do.
    const std::vector<Case> cases = {
        {"de", "Wähle deine Freundin!", "Ausziehen?"},
        {"pt-BR", "Escolha sua amiga!", "Take it off?"},
        {"de_AT", "Wähle deine Freundin!", "Ausziehen?"},
        {"xx", "Choose your friend!", "Take it off?"},
        {"de", "Wähle deine Freundin!", "Ausziehen?"},
    };
    // The rows run in order on the same two labels, so each starts from the text the row before
    // left. "pt-BR" finds the table's "pt-br", so case does not matter, and "de_AT" reaches "de"
    // across an underscore. The last row shows that a label can leave the English fallback again.
    for (const Case& c : cases) {
        Localization::SetLanguage(c.language);
        EXPECT_EQ(title->GetText(), c.title) << c.language;
        EXPECT_EQ(question->GetText(), c.question) << c.language;
    }
}

TEST_F(LocalizedTextTest, AHiddenLabelCatchesUpWhenShownAndADestroyedOneIsNotTouched) {
    engine::Text* title = Label("Title");
    engine::SceneObject* object = title->GetSceneObject();
    object->SetActive(false);
    Localization::SetLanguage("de");
    EXPECT_EQ(title->GetText(), "Choose your friend!");
    object->SetActive(true);
    EXPECT_EQ(title->GetText(), "Wähle deine Freundin!");

    // The count is taken while the label is shown, and only the difference is checked, so other
    // listeners do not disturb the result.
    const std::size_t listeners = Localization::OnLanguageChanged().ListenerCount();
    // Both `title` and `object` dangle from here on and must not be used again.
    world.DestroyImmediate(object);
    EXPECT_EQ(Localization::OnLanguageChanged().ListenerCount(), listeners - 1);
    Localization::SetLanguage("en");  // must not reach the destroyed label (ASan would say so)
}

TEST_F(LocalizedTextTest, OnlyAChangedLanguageIsAnnouncedAndAnEmptyTermKeepsTheDesignersText) {
    std::vector<std::string> heard;
    const engine::ListenerId id =
        Localization::OnLanguageChanged().AddListener([&](const std::string& code) { heard.push_back(code); });
    Localization::SetLanguage("de");
    Localization::SetLanguage("DE");
    Localization::SetLanguage("");  // refused with an error, keeps "de"
    Localization::SetLanguage("fr");
    Localization::OnLanguageChanged().RemoveListener(id);
    // From "en", "de" is a change, "DE" is the same language in other letters, and "fr" is
    // announced although the table has no French text.
    EXPECT_EQ(heard, (std::vector<std::string>{"de", "fr"}));

    engine::Text* plain = Label("", "as designed");
    Localization::SetLanguage("de");
    EXPECT_EQ(plain->GetText(), "as designed");
}

}  // namespace
