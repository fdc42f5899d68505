/*
 * Checks the rules PageCallReader::Check applies to a call from the page before anything acts on
 * it. A call has an object name, an operation name and an optional argument; Check returns whether
 * it is acceptable and writes the reason for a refusal into its second parameter. The first test
 * covers the borders of each rule, the second the exact wording of the reasons.
 */
#include <gtest/gtest.h>

#include "shell/external/PageCallReader.h"

using engine::PageCall;
using shell::PageCallReader;

namespace {

TEST(PageCallReaderTest, AcceptsPlainCallsAndRefusesMalformedOnes) {
    struct Case {
        PageCall call;
        bool accepted;
    };
    // The limit covers the joined name, so 3 bytes are left for ".Op": 253 + 3 is exactly 256. One
    // more letter makes 257 and is refused.
    const std::string longObject(PageCallReader::MAX_NAME_BYTES - 3, 'a');
    const std::string longArgument(PageCallReader::MAX_ARGUMENT_BYTES, 'x');
    // An object name may hold spaces and dots, but an operation must be an identifier. A missing
    // argument and an empty one are both accepted.
    const Case cases[] = {
        {{"ExternalCmdsService", "SetDomain", "example.org"}, true},
        {{"Ads Root", "Recieve", ""}, true},
        {{"Ads Root", "Recieve", std::nullopt}, true},
        {{"a.b", "Op", "ünïcödé ✓"}, true},
        {{"Obj", "Op1", longArgument}, true},
        {{longObject, "Op"}, true},  // "<object>.Op" is exactly the longest name
        {{longObject + "a", "Op"}, false},
        {{"", "Op"}, false},
        {{"Obj", ""}, false},
        {{"Obj", "1Op"}, false},
        {{"Obj", "Op()"}, false},
        {{"Obj", "b.Op"}, false},
        {{"Obj\n", "Op"}, false},
        {{std::string("O\0bj", 4), "Op"}, false},
        {{std::string("\xC3\x28", 2), "Op"}, false},
        {{"Obj", "Op", longArgument + "x"}, false},
        {{"Obj", "Op", std::string("\xC3\x28", 2)}, false},          // broken sequence
        {{"Obj", "Op", std::string("\xE0\x80\xAF", 3)}, false},      // overlong
        {{"Obj", "Op", std::string("\xED\xA0\x80", 3)}, false},      // surrogate
        {{"Obj", "Op", std::string("\xF4\x90\x80\x80", 4)}, false},  // past the last code point
        {{"Obj", "Op", std::string("\xF0\x9F\x98", 3)}, false},      // truncated
        {{"Obj", "Op", std::string("Nul\0Tail", 8)}, false},         // would be cut at the NUL
        {{"Obj", "Op", std::string("\0", 1)}, false},
    };
    for (const Case& c : cases) {
        // The names and arguments are cut for the trace, as some of them run to thousands of
        // bytes.
        SCOPED_TRACE(c.call.Name().substr(0, 40) + "(" + c.call.argument.value_or("<none>").substr(0, 20) +
                     ")");
        std::string error;
        EXPECT_EQ(PageCallReader::Check(c.call, error), c.accepted);
        // A reason must be present exactly when the call is refused, so an accepted call leaves
        // error empty.
        EXPECT_EQ(error.empty(), c.accepted) << error;
    }
}

TEST(PageCallReaderTest, SaysWhyACallIsRefused) {
    struct Case {
        PageCall call;
        std::string error;
    };
    // The NUL text is valid UTF-8, so it needs a rule and a message of its own.
    const Case cases[] = {
        {{std::string(PageCallReader::MAX_NAME_BYTES, 'a'), "Op"}, "entry point name longer than 256 bytes"},
        {{"", "Op"}, "entry point name is not <object>.<operation>"},
        {{"Obj", "Op()"}, "operation name is not an identifier"},
        {{"Obj\x1b", "Op"}, "object name is not plain text"},
        {{"Obj", "Op", std::string(PageCallReader::MAX_ARGUMENT_BYTES + 1, 'x')},
         "argument longer than 65536 bytes"},
        {{"Obj", "Op", std::string("a\0b", 3)}, "argument holds a NUL character"},
        {{"Obj", "Op", "\xff"}, "argument is not UTF-8 text"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(PageCallReader::Check(c.call, error));
        EXPECT_EQ(error, c.error);
    }
}

}  // namespace
