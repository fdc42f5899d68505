/*
 * A clickable label that hands its ad format and adapter id back to whoever called Init; it knows
 * nothing of the ads themselves.
 */
#include "debug_tools/panels/AdsBtn.h"

namespace debug_tools {

void AdsBtn::Reflect(engine::ClassBuilder<AdsBtn>& b) {
    b.Field("_text", &AdsBtn::_text, engine::Private).Field("_image", &AdsBtn::_image, engine::Private);
}

void AdsBtn::Init(ads::AdsType adsType, std::string implId, ClickCallback onClick) {
    _adsType = adsType;
    _implId = std::move(implId);
    _onClick = std::move(onClick);
    if (_text) _text->SetText(_implId);
}

void AdsBtn::SetColor(engine::Color clr) {
    if (_image) _image->color = clr;
}

engine::Color AdsBtn::CurrentColor() const {
    return _image ? _image->color : engine::Color{};
}

void AdsBtn::OnPointerClick(engine::PointerEventData&) {
    // Calls a copy, so the callable stays alive while it runs even if it replaces _onClick. Before
    // Init the callback is empty and a click does nothing.
    if (ClickCallback callback = _onClick) callback(_adsType, _implId);
}

}  // namespace debug_tools
