/*
 * Runs a house-ad window around one back-fill application, from its configuration to the callbacks
 * that end the show. Init loads that configuration once, stores the callbacks, picks the link for
 * the target store and fills the picture slots that are still empty. The scene's controls then
 * drive closing, skipping and link clicks. Init has to come before them, because the link and both
 * callbacks are empty until then.
 */
#include "ads/house/CrossPromoAdsWindow.h"

#include <fmt/format.h>

#include <memory>
#include <stdexcept>

#include "ads/house/StoreLinkOpener.h"
#include "engine/core/LogText.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/ui/UiImage.h"
#include "shell/config/AppConfigReader.h"
#include "shell/config/BuildSettings.h"
#include "shell/config/TargetStore.h"

namespace ads {

namespace {
const std::string BACK_FILL_FOLDER = "AppConfig/BackFill/";
}

void CrossPromoAdsWindow::Reflect(engine::ClassBuilder<CrossPromoAdsWindow>& b) {
    b.Inject("appConfigProvider", &CrossPromoAdsWindow::appConfigProvider)
        .Field("_graphicsImageTypes", &CrossPromoAdsWindow::_graphicsImageTypes, engine::Private | engine::CanBeEmpty)
        .Field("_adsType", &CrossPromoAdsWindow::_adsType, engine::Private)
        .Field("_linkButton", &CrossPromoAdsWindow::_linkButton, engine::Private | engine::CanBeNull)
        .Operation("Show", &CrossPromoAdsWindow::Show)
        .Operation("Close", &CrossPromoAdsWindow::Close)
        .Operation("Skip", &CrossPromoAdsWindow::Skip)
        .Operation("OnLinkClick", &CrossPromoAdsWindow::OnLinkClick);
}

// Also called by the full-screen window when it is enabled, so whichever call comes first does the
// loading and later ones return at once. _backFillCfg is set last: if any step throws it stays
// empty, and the next call tries again.
void CrossPromoAdsWindow::EnsureBackFillLoaded() {
    if (_backFillCfg) return;
    if (!appConfigProvider) throw std::runtime_error("CrossPromoAdsWindow: no configuration provider injected");
    const std::optional<std::string> appId = appConfigProvider->AppConfig().CrossPromoConfig.BackFillAppId();
    if (!appId)
        throw std::runtime_error("CrossPromoAdsWindow: no back-fill application configured for " +
                                 std::string(shell::StoreIdName(shell::TargetStore::StoreId())));
    const std::string path = BACK_FILL_FOLDER + *appId;
    const std::optional<std::string> text = engine::Resources::LoadText(path);
    if (!text) throw std::runtime_error("CrossPromoAdsWindow: back-fill configuration '" + path + "' not found");
    shell::AppConfig config = shell::AppConfigReader::Parse(*text, path);
    // Copied first because the next line moves from config.
    crossPromoAppConfig = config;
    _backFillCfg = std::move(config);
}

void CrossPromoAdsWindow::Init(CloseCallback onLinkClick, RewardCloseCallback onClose) {
    // Loading comes first, so a throw leaves the earlier callbacks and link untouched;
    // LoadPictures also needs the configuration it sets.
    EnsureBackFillLoaded();
    _onLinkClick = std::move(onLinkClick);
    _onClose = std::move(onClose);
    const auto& links = _backFillCfg->Links;
    auto link = links.find(shell::TargetStore::StoreId());
    // A store without a link of its own falls back to the maker's web address, so _linkUri is set
    // either way.
    _linkUri = link != links.end() ? link->second : std::string(shell::BuildSettings::MAKER_WEB_ADDRESS);
    LoadPictures();
}

void CrossPromoAdsWindow::LoadPictures() {
    for (const GraphicsImageType& slot : _graphicsImageTypes) {
        engine::UiImage* image = slot.Image();
        // A slot that already has a sprite is kept, so a second Init only fills the gaps.
        if (!image || image->sprite) continue;
        // With AppId "abc" the banner slot reads "AppConfig/BackFill/abc_Banner".
        const std::string path = BACK_FILL_FOLDER + crossPromoAppConfig->AppId + "_" + ToString(slot.GraphicsType());
        const std::optional<std::vector<std::uint8_t>> bytes = engine::Resources::LoadBytes(path);
        // The pictures come as a set; once one is missing the rest are not looked for.
        if (!bytes) return;
        std::optional<engine::Image> decoded = engine::Image::Decode(*bytes, path);
        if (!decoded) continue;  // logged by the decoder; the slot stays empty
        // A wrong size is only reported: a 1024x100 banner logs the error and is still shown, with
        // its aspect preserved.
        if (slot.GraphicsType() == CrossPromoGraphicsType::Banner &&
            (decoded->Width() != BANNER_W || decoded->Height() != BANNER_H))
            engine::Log::Error(fmt::format("BackFill Banner loaded with wrong size({0}x{1}) use ({2}x{3})!",
                                           decoded->Width(), decoded->Height(), BANNER_W, BANNER_H));
        engine::SpriteDef def;
        def.pivot = {0.5f, 0.5f};
        image->sprite = engine::Sprite::FromImage(std::make_shared<const engine::Image>(std::move(*decoded)), def);
        image->type = engine::ImageType::Simple;
        image->preserveAspect = true;
    }
}

// Tints the image on the link button's own object; without a button or an image there it does
// nothing.
void CrossPromoAdsWindow::SetBtnColor(engine::Color color) {
    engine::Button* button = _linkButton.Get();
    if (!button) return;
    if (auto* image = button->GetSceneObject()->GetComponent<engine::UiImage>()) image->color = color;
}

void CrossPromoAdsWindow::Show() { GetSceneObject()->SetActive(true); }

void CrossPromoAdsWindow::Close() {
    // Hidden before the callback runs, so a callback that shows the window again is not undone
    // afterwards.
    GetSceneObject()->SetActive(false);
    InvokeIfSet(_onClose, true);
}

void CrossPromoAdsWindow::Skip() {
    GetSceneObject()->SetActive(false);
    InvokeIfSet(_onClose, false);
}

// The window stays active after a click; only Close and Skip hide it.
void CrossPromoAdsWindow::OnLinkClick() {
    engine::Log::Info(engine::LogText::Quote(_linkUri));
    StoreLinkOpener::Open(_linkUri);
    InvokeIfSet(_onLinkClick);
}

}  // namespace ads
