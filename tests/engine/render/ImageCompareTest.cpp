/*
 * Checks picture comparison in three layers: the figures Compare measures, the limits Within
 * applies to them, and the reference-file workflow of MatchReference. That workflow is steered by
 * environment variables, which EnvOverride changes for a scope and then puts back. The scopes in
 * the last test therefore decide which mode each MatchReference call runs in, and its steps must
 * stay in order because later ones read the file an earlier one wrote.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "TestPictures.h"
#include "engine/render/ImageCompare.h"

using engine::Image;
using engine::ImageCompare;

namespace {

// Sets an environment variable for one scope.
class EnvOverride {
public:
    // The old value is copied before the variable changes, because the pointer from getenv may not
    // survive setenv or unsetenv. A null value removes the variable for the scope.
    EnvOverride(const char* name, const char* value) : _name(name) {
        if (const char* old = std::getenv(name)) _old = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    // An empty _old means the variable did not exist before, so it is removed again instead of
    // being left behind as an empty string.
    ~EnvOverride() {
        if (_old)
            ::setenv(_name, _old->c_str(), 1);
        else
            ::unsetenv(_name);
    }

private:
    // Only the pointer is kept and it is used again in the destructor, so the name must outlive
    // the object. String literals do.
    const char* _name;
    std::optional<std::string> _old;
};

}  // namespace

TEST(ImageCompareTest, MeasuresMeanAndFractionOfDifferingPixels) {
    const Image base(10, 10, {100, 100, 100, 255});
    Image onePixel = base;
    onePixel.Set(3, 3, {200, 100, 100, 255});
    Image allSlightly(10, 10, {102, 99, 100, 255});
    Image alphaOnly(10, 10, {100, 100, 100, 0});

    struct Case {
        const char* what;
        const Image& actual;
        double meanR, meanG, meanA, fraction;
        int max;
    };
    // The pictures have 100 pixels. One pixel off by 100 in red gives a mean of 100 / 100 = 1.0
    // and a fraction of 1 / 100 = 0.01. Every pixel off by 2 gives a mean of 2.0 but a fraction of
    // 0, since 2 is not over the threshold of 10 passed below.
    const Case cases[] = {
        {"identical", base, 0, 0, 0, 0, 0},
        {"one pixel far off", onePixel, 1.0, 0, 0, 0.01, 100},
        {"every pixel a little off", allSlightly, 2.0, 1.0, 0, 0, 2},
        {"alpha counts too", alphaOnly, 0, 0, 255, 1.0, 255},
    };
    for (const auto& c : cases) {
        auto d = ImageCompare::Compare(c.actual, base, 10);
        EXPECT_TRUE(d.sameSize) << c.what;
        EXPECT_DOUBLE_EQ(d.meanAbsolute[0], c.meanR) << c.what;
        EXPECT_DOUBLE_EQ(d.meanAbsolute[1], c.meanG) << c.what;
        EXPECT_DOUBLE_EQ(d.meanAbsolute[3], c.meanA) << c.what;
        EXPECT_DOUBLE_EQ(d.fractionOver, c.fraction) << c.what;
        EXPECT_EQ(d.maxDifference, c.max) << c.what;
    }
    auto sized = ImageCompare::Compare(Image(10, 9), base, 10);
    EXPECT_FALSE(sized.sameSize);
    EXPECT_FALSE(ImageCompare::Within(sized, {}));
}

TEST(ImageCompareTest, ToleranceBoundsBothMeanAndFraction) {
    engine::ImageDifference d;
    d.sameSize = true;
    d.meanAbsolute = {0.5, 0.2, 0, 0};
    d.fractionOver = 0.001;
    engine::ImageTolerance t;
    t.maxMean = 1;
    t.maxFractionOver = 0.002;
    EXPECT_TRUE(ImageCompare::Within(d, t));
    // One channel's mean over maxMean is enough to fail, even though the other channels and the
    // fraction are still within bounds.
    d.meanAbsolute[2] = 1.5;
    EXPECT_FALSE(ImageCompare::Within(d, t));
    d.meanAbsolute[2] = 0;
    d.fractionOver = 0.01;
    EXPECT_FALSE(ImageCompare::Within(d, t));
}

TEST(ImageCompareTest, ReferenceIsWrittenOnRequestAndComparedOtherwise) {
    render_test::TempDir dir("reference");
    const auto reference = dir.Path() / "refs" / "Picture.png";
    const Image picture = render_test::Gradient(20, 20);
    // This folder is where the picture of a failed comparison is looked for at the end of the
    // test. setenv copies the string, so the c_str pointer only has to last for the constructor
    // call.
    EnvOverride outDir("PAVLETTE_TEST_BINARY_DIR", dir.Path().c_str());
    {
        EnvOverride update("PAVLETTE_UPDATE_REFERENCES", nullptr);
        auto missing = ImageCompare::MatchReference(picture, reference);
        EXPECT_FALSE(missing.passed);
        EXPECT_NE(missing.message.find("PAVLETTE_UPDATE_REFERENCES=1"), std::string::npos) << missing.message;
    }
    {
        EnvOverride update("PAVLETTE_UPDATE_REFERENCES", "1");
        auto written = ImageCompare::MatchReference(picture, reference);
        EXPECT_TRUE(written.passed && written.updated) << written.message;
    }
    EnvOverride update("PAVLETTE_UPDATE_REFERENCES", nullptr);
    auto same = ImageCompare::MatchReference(picture, reference);
    EXPECT_TRUE(same.passed) << same.message;
    EXPECT_FALSE(same.updated);

    Image changed = picture;
    // This turns 100 of the 400 pixels white, a quarter of the picture.
    changed.FillRect(0, 0, 10, 10, {255, 255, 255, 255});
    auto different = ImageCompare::MatchReference(changed, reference);
    EXPECT_FALSE(different.passed);
    EXPECT_NE(different.message.find("of pixels differ"), std::string::npos) << different.message;
    // The failing picture is kept for a look.
    auto actualCopy = Image::LoadPng(dir.Path() / "Picture.actual.png");
    ASSERT_TRUE(actualCopy.has_value());
    EXPECT_EQ(*actualCopy, changed);
}
