#pragma once
// A banner size in density-independent pixels (dp); pixels = dp × dpi / 160.
namespace sdk::gma {

class AdSize {
public:
    static constexpr int FullWidth = -1;

    AdSize(int width, int height) : _width(width), _height(height) {}
    static AdSize Banner() { return AdSize(320, 50); }
    // The anchored adaptive banner for the current orientation: `width` dp wide (FullWidth: the
    // screen's width) and as high as the simulated world says for phones (90 dp on screens 600 dp
    // wide or more). Main thread (reads the screen).
    static AdSize GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(int width);

    int Width() const { return _width; }
    int Height() const { return _height; }

private:
    int _width;
    int _height;
};

}  // namespace sdk::gma
