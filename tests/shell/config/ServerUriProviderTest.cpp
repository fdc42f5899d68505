/*
 * Checks the addresses and request headers that ServerUriProvider gives out for its two servers,
 * looking at the shape of each address and not at the full text.
 */
#include "shell/config/ServerUriProvider.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using shell::ServerUriProvider;
using ServerId = shell::ServerUriProvider::ServerId;

namespace {
bool EndsWith(const std::string& text, const std::string& end) {
    // The length is compared first because the subtraction is unsigned and would wrap around for a
    // text shorter than the ending.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}
}  // namespace

TEST(ServerUriProviderTest, ProductionIsSecureAndAlphaIsAHostWithoutScheme) {
    EXPECT_EQ(static_cast<int>(ServerId::Prod), 0);
    EXPECT_EQ(static_cast<int>(ServerId::Alpha), 1);
    const std::string prod = ServerUriProvider::Uri(ServerId::Prod);
    EXPECT_EQ(prod.rfind("https://", 0), 0u) << prod;
    EXPECT_TRUE(EndsWith(prod, "/config")) << prod;
    const std::string alpha = ServerUriProvider::Uri(ServerId::Alpha);
    // The alpha address has no scheme, so a caller has to add one before using it.
    EXPECT_EQ(alpha.find("://"), std::string::npos) << alpha;
    EXPECT_TRUE(EndsWith(alpha, "/AppConfigs")) << alpha;
    EXPECT_NE(alpha.front(), '/');
}

TEST(ServerUriProviderTest, UnknownServerThrows) {
    // 2 is the first number after Alpha, which is 1.
    EXPECT_THROW(ServerUriProvider::Uri(static_cast<ServerId>(2)), std::out_of_range);
}

TEST(ServerUriProviderTest, HeadersHoldOnlyTheUserAgent) {
    const auto& headers = ServerUriProvider::Headers();
    ASSERT_EQ(headers.size(), 1u);
    EXPECT_EQ(headers.at("User-Agent"),
              "Mozilla/5.0 (Windows NT 10.0; WOW64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/55.0.2883.87 "
              "Safari/537.36");
}
