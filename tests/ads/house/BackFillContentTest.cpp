// The shipped house-ad material: every promoted game has its configuration, its pictures, a name
// in every language the game ships and a page in every store.
#include <gtest/gtest.h>

#include <set>

#include "ads/house/CrossPromoAdsWindow.h"
#include "ads/house/CrossPromoGraphicsType.h"
#include "engine/render/Image.h"
#include "engine/resources/Resources.h"
#include "shell/config/AppConfigReader.h"

namespace {

// A missing text is thrown because gtest's ASSERT macros need a void function. The exception
// escapes the test body and gtest reports it as a failure.
shell::AppConfig Read(const std::string& path) {
    std::optional<std::string> text = engine::Resources::LoadText(path);
    if (!text) throw std::runtime_error(path + " missing");
    return shell::AppConfigReader::Parse(*text, path);
}

TEST(BackFillContentTest, EveryPromotedGameIsCompleteForEveryStoreAndLanguage) {
    const shell::AppConfig app = Read("AppConfig/com.quillfable.pavlette");
    // The set merges the lists of all stores, so a game promoted in several of them is checked
    // once.
    std::set<std::string> promoted;
    for (const auto& [store, ids] : app.CrossPromoConfig.AvailableCrossPromos) promoted.insert(ids.begin(), ids.end());
    ASSERT_FALSE(promoted.empty());
    for (const std::string& id : promoted) {
        SCOPED_TRACE(id);
        const shell::AppConfig backFill = Read("AppConfig/BackFill/" + id);
        EXPECT_EQ(backFill.AppId, id);
        EXPECT_NE(backFill.AppId, app.AppId) << "a house ad promotes another game";
        // The game's own name list sets the required languages, so adding a language there calls
        // for a name in each promoted game's configuration too.
        for (const auto& [language, name] : app.LocalizedAppName) {
            EXPECT_TRUE(backFill.LocalizedAppName.contains(language)) << "no name in " << language;
        }
        // A page is required for each known store, not just those whose list promotes the game.
        // The ASSERT guards the dereference of link below it.
        for (shell::StoreId store : shell::ALL_STORE_IDS) {
            auto link = backFill.Links.find(store);
            ASSERT_NE(link, backFill.Links.end()) << "no page in " << shell::StoreIdName(store);
            EXPECT_TRUE(link->second.starts_with("https://")) << link->second;
        }
        for (ads::CrossPromoGraphicsType kind :
             {ads::CrossPromoGraphicsType::Splash, ads::CrossPromoGraphicsType::Banner, ads::CrossPromoGraphicsType::Icon}) {
            // Resource paths carry no file extension; the picture is named after the game id and
            // the kind, joined by an underscore.
            const std::string path = "AppConfig/BackFill/" + id + "_" + ads::ToString(kind);
            std::optional<std::vector<std::uint8_t>> bytes = engine::Resources::LoadBytes(path);
            ASSERT_TRUE(bytes) << path;
            std::optional<engine::Image> image = engine::Image::Decode(*bytes, path);
            ASSERT_TRUE(image) << path;
            // Of the three kinds only the banner has a fixed pixel size here. Splash and icon just
            // have to decode.
            if (kind == ads::CrossPromoGraphicsType::Banner) {
                EXPECT_EQ(image->Width(), ads::CrossPromoAdsWindow::BANNER_W);
                EXPECT_EQ(image->Height(), ads::CrossPromoAdsWindow::BANNER_H);
            }
        }
    }
}

}  // namespace
