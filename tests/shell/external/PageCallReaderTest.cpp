#include <gtest/gtest.h>

#include "shell/external/PageCallReader.h"

using shell::PageCall;
using shell::PageCallReader;

namespace {

TEST(PageCallReaderTest, ReadsObjectOperationAndArgument) {
    struct Case {
        std::string name, argument;
        std::optional<PageCall> expected;
    };
    const std::string longName(PageCallReader::MAX_NAME_BYTES, 'a');
    const Case cases[] = {
        {"ExternalCmdsService.SetDomain", "example.org", PageCall{"ExternalCmdsService", "SetDomain", "example.org"}},
        {"Ads Root.Recieve", "", PageCall{"Ads Root", "Recieve", ""}},
        {"a.b.Op", "ünïcödé ✓", PageCall{"a.b", "Op", "ünïcödé ✓"}},
        {"Obj.Op1", std::string(PageCallReader::MAX_ARGUMENT_BYTES, 'x'),
         PageCall{"Obj", "Op1", std::string(PageCallReader::MAX_ARGUMENT_BYTES, 'x')}},
        {"NoOperation", "", std::nullopt},
        {".Op", "", std::nullopt},
        {"Obj.", "", std::nullopt},
        {"Obj.1Op", "", std::nullopt},
        {"Obj.Op()", "", std::nullopt},
        {"Obj\n.Op", "", std::nullopt},
        {longName + ".Op", "", std::nullopt},
        {"Obj.Op", std::string(PageCallReader::MAX_ARGUMENT_BYTES + 1, 'x'), std::nullopt},
        {"Obj.Op", std::string("\xC3\x28", 2), std::nullopt},          // broken sequence
        {"Obj.Op", std::string("\xE0\x80\xAF", 3), std::nullopt},      // overlong
        {"Obj.Op", std::string("\xED\xA0\x80", 3), std::nullopt},      // surrogate
        {"Obj.Op", std::string("\xF4\x90\x80\x80", 4), std::nullopt},  // past the last code point
        {"Obj.Op", std::string("\xF0\x9F\x98", 3), std::nullopt},      // truncated
        {"Obj.Op", std::string("Nul\0Tail", 8), std::nullopt},           // would be cut at the NUL
        {"Obj.Op", std::string("\0", 1), std::nullopt},
        {std::string("O\0bj.Op", 7), "", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.substr(0, 40));
        std::string error;
        EXPECT_EQ(PageCallReader::Read(c.name, c.argument, error), c.expected);
        EXPECT_EQ(error.empty(), c.expected.has_value()) << error;
    }
}

}  // namespace
