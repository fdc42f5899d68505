/*
 * Checks that each account id gives a store search link for its display name, and that ids outside
 * the enumeration throw.
 */
#include "shell/config/AccountLinks.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "shell/config/BuildSettings.h"

using shell::AccountId;
using shell::AccountLinks;

TEST(AccountLinksTest, SearchesThePublisherWithPlusForSpaces) {
    EXPECT_EQ(AccountLinks::GetLinkOf(AccountId::QuillfableGames), "market://search?q=pub:Quillfable+Games");
    const std::string prefix = "market://search?q=pub:";
    // Values 0 to 4 are the whole enumeration; 5 is the first one outside it.
    for (int value = 0; value < 5; ++value) {
        SCOPED_TRACE(value);
        std::string link = AccountLinks::GetLinkOf(static_cast<AccountId>(value));
        ASSERT_EQ(link.rfind(prefix, 0), 0u);
        std::string name = link.substr(prefix.size());
        EXPECT_EQ(name.find(' '), std::string::npos);
        // Undoing the replacement must give back the display name, so nothing but the spaces may
        // have changed.
        for (char& c : name) c = (c == '+') ? ' ' : c;
        EXPECT_EQ(name, shell::BuildSettings::ACCOUNT_DISPLAY_NAMES[static_cast<std::size_t>(value)]);
    }
}

TEST(AccountLinksTest, ValueOutsideTheEnumerationThrows) {
    EXPECT_THROW(AccountLinks::GetLinkOf(static_cast<AccountId>(5)), std::out_of_range);
    EXPECT_THROW(AccountLinks::GetLinkOf(static_cast<AccountId>(-1)), std::out_of_range);
}
