/*
 * Checks that SharedLibrary binds symbols by name and gathers what went wrong in Error, for a
 * library that loads and for one that does not.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>

#include "engine/platform/SharedLibrary.h"

using engine::SharedLibrary;

namespace {

// The name of the GNU C library on Linux, which such a process has loaded already.
constexpr const char* LIBC = "libc.so.6";

using Length = std::size_t (*)(const char*);

// Something other than null, to see Bind overwrite it.
std::size_t NotBound(const char*) { return 0; }

TEST(SharedLibraryTest, BindsWhatTheLibraryHasAndNamesEveryMissingSymbol) {
    SharedLibrary libc(LIBC);
    ASSERT_EQ(libc.Error(), "");
    Length length = nullptr;
    libc.Bind(length, "strlen");
    ASSERT_NE(length, nullptr);
    EXPECT_EQ(length("seven c"), 7u);
    EXPECT_EQ(libc.Error(), "");

    // Starts out non-null, so a null afterwards proves that a failed Bind overwrites the pointer
    // instead of leaving the old one.
    Length missing = &NotBound;
    libc.Bind(missing, "pavlette_no_such_function");
    EXPECT_EQ(missing, nullptr);
    libc.Bind(missing, "pavlette_nor_this");
    // Each failed lookup adds its name to one message, so a caller can bind everything first and
    // check Error once.
    EXPECT_EQ(libc.Error(), std::string(LIBC) + " lacks pavlette_no_such_function, pavlette_nor_this");
}

TEST(SharedLibraryTest, AMissingFileSaysWhichAndWhyAndBindsNothing) {
    SharedLibrary none("libpavlette-no-such-library.so.1");
    EXPECT_EQ(none.Error().rfind("cannot load libpavlette-no-such-library.so.1: ", 0), 0u) << none.Error();
    EXPECT_GT(none.Error().size(), std::strlen("cannot load libpavlette-no-such-library.so.1: "));
    Length length = &NotBound;
    // Must clear the pointer and leave the error as it was, although no library is there to
    // search.
    none.Bind(length, "strlen");
    EXPECT_EQ(length, nullptr);
    EXPECT_EQ(none.Error().rfind("cannot load ", 0), 0u) << "a symbol lookup must not hide why the file failed";
}

}  // namespace
