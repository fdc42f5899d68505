/*
 * Checks that CurlLibrary loads libcurl at run time and fills its function pointers, and that a
 * failed load is reported rather than fatal. The first two tests open a library object directly;
 * the last one goes through WebRequest, which uses one library for the whole process.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/log/Log.h"
#include "engine/net/WebRequest.h"
#include "engine/net/internal/CurlLibrary.h"

using engine::WebRequest;
using engine::WebRequestResult;
using engine::internal::CurlLibrary;

TEST(CurlLibraryTest, OpensTheSystemsLibcurlWithEveryFunction) {
    CurlLibrary curl(CurlLibrary::LIBRARY_FILE);
    ASSERT_TRUE(curl.Loaded()) << curl.Error();
// The function list macro applies this check to each member and symbol pair, so a function added
// to the list is covered here without another edit.
#define PAVLETTE_CURL_CHECK(member, symbol) EXPECT_NE(curl.member, nullptr) << #symbol;
    PAVLETTE_CURL_FUNCTIONS(PAVLETTE_CURL_CHECK)
#undef PAVLETTE_CURL_CHECK
    EXPECT_STREQ(curl.easyStrerror(CURLE_OPERATION_TIMEDOUT), "Timeout was reached");
}

TEST(CurlLibraryTest, AMissingLibrarySaysWhichAndWhy) {
    CurlLibrary curl("libpavlette-no-such-curl.so.4");
    EXPECT_FALSE(curl.Loaded());
    EXPECT_EQ(curl.Error().rfind("cannot load libpavlette-no-such-curl.so.4: ", 0), 0u) << curl.Error();
    // After a failed load the pointers stay null, so Loaded must be checked before a call through
    // them.
    EXPECT_EQ(curl.easyInit, nullptr);
}

// A process whose libcurl cannot be loaded: its requests end as connection errors, with one error
// line for the process. Run in a child, since the process's library is loaded once.
TEST(CurlLibraryTest, RequestsWithoutLibcurlEndAsConnectionErrors) {
    // In this style the child starts the test program anew instead of just forking, so no earlier
    // test has loaded the library there.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            CurlLibrary::SetFileForProcess("libpavlette-no-such-curl.so.4");
            engine::LogCapture log;
            std::string problems;
            for (const char* url : {"http://127.0.0.1:9/", "not a url"}) {
                auto request = WebRequest::Get(url, 1.0);
                request->Send();
                // There is no waiting: the request must be done when Send returns. Even "not a
                // url" has to report the missing library, not a malformed URL.
                if (!request->IsDone() || request->Result() != WebRequestResult::ConnectionError ||
                    request->Error().find("cannot load libpavlette-no-such-curl.so.4") == std::string::npos)
                    problems += std::string(url) + " ended as: " + request->Error() + "\n";
            }
            const auto errors = log.Texts(engine::LogLevel::Error);
            if (errors.size() != 1 || errors[0].rfind("WebRequest: cannot load libpavlette-no-such-curl.so.4: ", 0) != 0)
                problems += "error lines: " + std::to_string(errors.size()) + "\n";
            std::fputs(problems.empty() ? "all ended as connection errors\n" : problems.c_str(), stderr);
            std::exit(problems.empty() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "all ended as connection errors");
}
