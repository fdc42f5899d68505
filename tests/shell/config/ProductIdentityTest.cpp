/*
 * Checks that ProductIdentity::Apply passes the product's name, company, identifier, version and
 * user agent on to the engine.
 */
#include "shell/config/ProductIdentity.h"

#include <gtest/gtest.h>

#include <regex>

#include "engine/net/WebRequest.h"
#include "engine/platform/Platform.h"

using engine::Platform;
using engine::WebRequest;

TEST(ProductIdentityTest, StartUpHandsTheEngineThisProductsFacts) {
    struct Restore {
        // These settings are static and outlive the test, so the destructor clears them even if
        // the test is left early.
        ~Restore() {
            Platform::SetProductInfo({});
            WebRequest::SetUserAgent("");
        }
    } restore;
    shell::ProductIdentity::Apply();

    EXPECT_EQ(Platform::ProductName(), "Pavlette");
    EXPECT_EQ(Platform::CompanyName(), "Quillfable");
    EXPECT_EQ(Platform::Identifier(), "com.quillfable.pavlette");
    EXPECT_TRUE(std::regex_match(Platform::Version(), std::regex(R"(\d+\.\d+\.\d+)"))) << Platform::Version();
    EXPECT_EQ(WebRequest::UserAgent(), "Pavlette/" + Platform::Version());
}
