#pragma once
// One button of the ads panel: one ad format of one adapter, coloured by its state.
#include <functional>
#include <string>

#include "ads/contracts/AdsType.h"
#include "engine/core/ClassBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

namespace debug_tools {

class AdsBtn : public engine::Component, public engine::IPointerClickHandler {
    ENGINE_CLASS(AdsBtn, engine::Component)
public:
    using ClickCallback = std::function<void(ads::AdsType adsType, const std::string& implId)>;

    // Sets the label (the adapter's id), the format, the id and the callback.
    void Init(ads::AdsType adsType, std::string implId, ClickCallback onClick);
    void SetColor(engine::Color clr);

    const std::string& ImplId() const { return _implId; }
    ads::AdsType AdsType() const { return _adsType; }
    engine::Color CurrentColor() const;

    void OnPointerClick(engine::PointerEventData& event) override;

private:
    static void Reflect(engine::ClassBuilder<AdsBtn>& b);

    engine::Handle<engine::Text> _text;
    engine::Handle<engine::UiImage> _image;  // background; its colour shows the state
    ClickCallback _onClick;
    ads::AdsType _adsType = ads::AdsType::Unknown;
    std::string _implId;
};

}  // namespace debug_tools
