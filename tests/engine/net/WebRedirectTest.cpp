/*
 * Pins the protocols a redirect may lead to: a URL with the https scheme, in capitals or not,
 * allows https alone, while the others, even an empty one, allow both.
 */
#include <gtest/gtest.h>

#include "engine/net/internal/WebTransfer.h"

namespace {

using engine::internal::RedirectProtocols;

TEST(WebRedirectTest, AnHttpsRequestIsRedirectedOnlyToHttps) {
    struct Case {
        const char* url;
        const char* protocols;
    };
    const Case cases[] = {
        {"https://example.com/a", "https"},
        {"HTTPS://example.com/a", "https"},
        {"http://example.com/a", "http,https"},
        {"https:", "https"},
        {"http", "http,https"},
        {"", "http,https"},
    };
    for (const Case& c : cases) EXPECT_STREQ(RedirectProtocols(c.url), c.protocols) << c.url;
}

}  // namespace
