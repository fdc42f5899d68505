#pragma once
// Picture comparison for tests: how far a rendered picture is from an expected one, and a check
// against a stored reference PNG (written instead when PAVLETTE_UPDATE_REFERENCES=1).
#include <array>
#include <filesystem>
#include <string>

#include "engine/render/Image.h"

namespace engine {

struct ImageDifference {
    bool sameSize = false;
    // Mean absolute difference per channel (r, g, b, a), 0..255.
    std::array<double, 4> meanAbsolute{};
    // Fraction of pixels, 0..1, where some channel differs by more than the threshold.
    double fractionOver = 0;
    // The largest difference of any channel, 0..255.
    int maxDifference = 0;

    double WorstMean() const;
};

struct ImageTolerance {
    // Highest allowed mean absolute difference of any channel, 0..255.
    double maxMean = 1.0;
    // A channel difference above this marks a pixel as differing, 0..255.
    int pixelThreshold = 24;
    // Highest allowed fraction of differing pixels, 0..1.
    double maxFractionOver = 0.002;
};

struct ReferenceResult {
    bool passed = false;
    // True when the reference was (re)written from `actual` instead of compared.
    bool updated = false;
    ImageDifference difference;
    // Why it failed, with the figures; where the actual picture was written for a look.
    std::string message;
};

class ImageCompare {
public:
    static ImageDifference Compare(const Image& actual, const Image& expected, int pixelThreshold);
    static bool Within(const ImageDifference& d, const ImageTolerance& tolerance);
    // On failure `actual` is saved beside the test binaries (or in the temp folder) as
    // <reference name>.actual.png.
    static ReferenceResult MatchReference(const Image& actual, const std::filesystem::path& reference,
                                          const ImageTolerance& tolerance = {});
    static bool UpdateRequested();
};

}  // namespace engine
