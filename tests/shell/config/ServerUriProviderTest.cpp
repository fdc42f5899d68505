/*
 * Pins down what ServerUriProvider gives its callers: an address for each server id, a fixed
 * header map, and the parsing of a base address supplied as text. The tests call its static
 * functions directly and share no fixture or state, so they can run in any order. The two server
 * addresses are compared by their beginnings and endings, the parsed ones in full.
 */
#include "shell/config/ServerUriProvider.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

using shell::ServerUriProvider;
using ServerId = shell::ServerUriProvider::ServerId;

namespace {
// The size test has to come first: with a text shorter than the ending, the unsigned subtraction
// would wrap and compare would throw std::out_of_range.
bool EndsWith(const std::string& text, const std::string& end) {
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
    EXPECT_EQ(alpha.find("://"), std::string::npos) << alpha;
    EXPECT_TRUE(EndsWith(alpha, "/AppConfigs")) << alpha;
    EXPECT_NE(alpha.front(), '/');
}

TEST(ServerUriProviderTest, UnknownServerThrows) {
    EXPECT_THROW(ServerUriProvider::Uri(static_cast<ServerId>(2)), std::out_of_range);
}

TEST(ServerUriProviderTest, HeadersHoldOnlyTheUserAgent) {
    const auto& headers = ServerUriProvider::Headers();
    ASSERT_EQ(headers.size(), 1u);
    EXPECT_EQ(headers.at("User-Agent"),
              "Mozilla/5.0 (Windows NT 10.0; WOW64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/55.0.2883.87 "
              "Safari/537.36");
}

TEST(ServerUriProviderTest, ABaseAddressFromOutsideIsAnHttpAddressEndingInASlashOrRefused) {
    struct AddressCase {
        std::string text;
        std::optional<std::string> uri;
    };
    // A missing final slash is added, and nullopt stands for a refusal. The length limit applies
    // before that slash is added: 9 characters plus 2039 make 2048, accepted although the result
    // has 2049, while 9 plus 2040 make 2049 and are refused. The NUL case states its length, 14,
    // because a plain literal would end at the NUL.
    const std::vector<AddressCase> cases = {
        {"http://127.0.0.1:8080/", "http://127.0.0.1:8080/"},
        {"http://127.0.0.1:8080", "http://127.0.0.1:8080/"},
        {"https://ads.example.test/config", "https://ads.example.test/config/"},
        {"http://[::1]:9/", "http://[::1]:9/"},
        {"", std::nullopt},
        {"127.0.0.1:8080/", std::nullopt},
        {"ftp://ads.example.test/", std::nullopt},
        {"file:///etc/passwd", std::nullopt},
        {"http://", std::nullopt},
        {"http:///path", std::nullopt},
        {"HTTP://upper.test/", std::nullopt},
        {"http://a b/", std::nullopt},
        {"http://host/\n", std::nullopt},
        {std::string("http://host/\0x", 14), std::nullopt},
        {"http://host/?id=1", std::nullopt},
        {"http://host/#top", std::nullopt},
        {"http://host\\evil/", std::nullopt},
        {"http://h/" + std::string(2039, 'a'), "http://h/" + std::string(2039, 'a') + "/"},
        {"http://h/" + std::string(2040, 'a'), std::nullopt},
    };
    for (const AddressCase& c : cases)
        EXPECT_EQ(ServerUriProvider::ParseBaseAddress(c.text), c.uri) << "'" << c.text << "'";
}
