// The picture and font libraries the render code opens on first use: every function it calls is
// found in the installed file, and a missing file says which one.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/internal/FontLibrary.h"
#include "engine/render/internal/PictureLibrary.h"

using engine::internal::FontLibrary;
using engine::internal::PictureLibrary;

namespace {

template <class Library>
void ExpectAllFunctionsOrNone(const char* file, bool present) {
    SCOPED_TRACE(file);
    Library library(file);
    EXPECT_EQ(library.Loaded(), present) << library.Error();
    const std::string prefix = std::string("cannot load ") + file;
    if (present)
        EXPECT_EQ(library.Error(), "");
    else
        EXPECT_EQ(library.Error().rfind(prefix, 0), 0u) << library.Error();
}

TEST(RunTimeLibrariesTest, TheInstalledFilesHaveEveryFunctionUsedAndAMissingOneIsNamed) {
    ExpectAllFunctionsOrNone<FontLibrary>(FontLibrary::LIBRARY_FILE, true);
    ExpectAllFunctionsOrNone<PictureLibrary>(PictureLibrary::LIBRARY_FILE, true);
    ExpectAllFunctionsOrNone<FontLibrary>("libpavlette-no-such-ttf.so.0", false);
    ExpectAllFunctionsOrNone<PictureLibrary>("libpavlette-no-such-image.so.0", false);
}

TEST(RunTimeLibrariesTest, TheProcessTablesAreBound) {
    const FontLibrary& ttf = FontLibrary::Process();
    ASSERT_TRUE(ttf.Loaded()) << ttf.Error();
    EXPECT_NE(ttf.renderUtf8Blended, nullptr);
    const PictureLibrary& img = PictureLibrary::Process();
    ASSERT_TRUE(img.Loaded()) << img.Error();
    EXPECT_NE(img.loadPngRw, nullptr);
}

}  // namespace
