/*
 * Judges a rendered picture against a stored reference PNG. MatchReference either rewrites the
 * reference, when the environment asks for it, or loads it, has Compare measure the difference and
 * lets Within hold the numbers against the tolerance. On a mismatch it puts the figures in the
 * message and saves the actual picture for inspection.
 */
#include "engine/render/ImageCompare.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "engine/log/Log.h"

namespace engine {

// Takes the worst channel instead of an average over channels, so a shift in red alone is not
// diluted by three matching ones.
double ImageDifference::WorstMean() const {
    return *std::max_element(meanAbsolute.begin(), meanAbsolute.end());
}

ImageDifference ImageCompare::Compare(const Image& actual, const Image& expected, int pixelThreshold) {
    ImageDifference d;
    d.sameSize = actual.Width() == expected.Width() && actual.Height() == expected.Height();
    if (!d.sameSize) {
        // Pixels of different sizes cannot be paired, so the figures are set to their worst
        // values; Within refuses on sameSize whatever the tolerance.
        d.fractionOver = 1;
        d.maxDifference = 255;
        d.meanAbsolute.fill(255);
        return d;
    }
    const auto& a = actual.Pixels();
    const auto& b = expected.Pixels();
    const std::size_t pixels = a.size() / 4;
    // Two images of the same empty size have nothing to compare, and the means below would divide
    // by zero.
    if (pixels == 0) return d;
    std::array<std::uint64_t, 4> sums{};
    std::size_t over = 0;
    for (std::size_t i = 0; i < pixels; ++i) {
        int worst = 0;
        for (int c = 0; c < 4; ++c) {
            int diff = std::abs(int(a[i * 4 + c]) - int(b[i * 4 + c]));
            sums[c] += diff;
            worst = std::max(worst, diff);
        }
        d.maxDifference = std::max(d.maxDifference, worst);
        // A pixel counts once, by its worst channel, and must exceed the threshold: with a
        // threshold of 8, differences of 3, 9, 0 and 0 count it, while a worst of 8 does not.
        if (worst > pixelThreshold) ++over;
    }
    for (int c = 0; c < 4; ++c) d.meanAbsolute[c] = double(sums[c]) / pixels;
    d.fractionOver = double(over) / pixels;
    return d;
}

// Both limits are inclusive. maxDifference is not judged here; it serves the report.
bool ImageCompare::Within(const ImageDifference& d, const ImageTolerance& tolerance) {
    return d.sameSize && d.WorstMean() <= tolerance.maxMean && d.fractionOver <= tolerance.maxFractionOver;
}

bool ImageCompare::UpdateRequested() {
    const char* env = std::getenv("PAVLETTE_UPDATE_REFERENCES");
    return env != nullptr && std::string_view(env) == "1";
}

ReferenceResult ImageCompare::MatchReference(const Image& actual, const std::filesystem::path& reference,
                                             const ImageTolerance& tolerance) {
    ReferenceResult result;
    if (UpdateRequested()) {
        std::error_code ec;
        std::filesystem::create_directories(reference.parent_path(), ec);
        // In update mode nothing is compared: the result passes when the file was written.
        result.updated = result.passed = actual.SavePng(reference);
        result.message = result.passed ? "reference written: " + reference.string()
                                       : "cannot write reference: " + reference.string();
        return result;
    }
    std::error_code ec;
    // With the error code exists does not throw, so a path that cannot be examined is reported as
    // missing too.
    if (!std::filesystem::exists(reference, ec)) {
        result.message = "no reference picture " + reference.string() +
                         " (run the test once with PAVLETTE_UPDATE_REFERENCES=1 to make it)";
        return result;
    }
    auto expected = Image::LoadPng(reference);
    if (!expected) {
        result.message = "cannot read reference picture " + reference.string();
        return result;
    }
    result.difference = Compare(actual, *expected, tolerance.pixelThreshold);
    result.passed = Within(result.difference, tolerance);
    if (result.passed) return result;

    const ImageDifference& d = result.difference;
    if (!d.sameSize) {
        result.message = fmt::format("size {}x{} differs from the reference's {}x{}", actual.Width(),
                                     actual.Height(), expected->Width(), expected->Height());
    } else {
        result.message = fmt::format(
            "mean difference r {:.3f} g {:.3f} b {:.3f} a {:.3f} (allowed {:.3f}); "
            "{:.4f}% of pixels differ by more than {} (allowed {:.4f}%); largest difference {}",
            d.meanAbsolute[0], d.meanAbsolute[1], d.meanAbsolute[2], d.meanAbsolute[3], tolerance.maxMean,
            d.fractionOver * 100, tolerance.pixelThreshold, tolerance.maxFractionOver * 100, d.maxDifference);
    }
    const char* outDir = std::getenv("PAVLETTE_TEST_BINARY_DIR");
    std::filesystem::path out =
        outDir ? std::filesystem::path(outDir) : std::filesystem::temp_directory_path();
    // A reference walk.png gives walk.actual.png. If saving fails, the message just lacks the
    // path; the verdict stands.
    out /= reference.stem().string() + ".actual.png";
    if (actual.SavePng(out)) result.message += "; actual picture: " + out.string();
    return result;
}

}  // namespace engine
