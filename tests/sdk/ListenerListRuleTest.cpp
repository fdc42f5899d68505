// The ad world's lists of listeners and the stand-ins' events follow the one rule of every
// listener list: a listener removed by an earlier one during a call is skipped, one added during
// a call is first heard on the next call.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "AdWorldFixture.h"
#include "sdk/kidoz/Kidoz.h"
#include "sdk/world/AdWorld.h"
#include "support/ListenerListRule.h"

namespace sdk::testing {
namespace {

using test::ListenerList;
using world::AdWorld;

class ListenerListRuleTest : public AdWorldFixture {};

TEST_F(ListenerListRuleTest, TheAdWorldsListsAndTheStandInsEventsFollowTheRule) {
    const std::vector<ListenerList> users = {
        {"AdWorld frame", [](auto f) { return AdWorld::Instance().AddFrameListener(f); },
         [](int id) { AdWorld::Instance().RemoveFrameListener(id); }, [] { AdWorld::Instance().Update(1.0); }},
        {"AdWorld run reset", [](auto f) { return AdWorld::Instance().AddRunResetListener(f); },
         [](int id) { AdWorld::Instance().RemoveRunResetListener(id); },
         [] { AdWorld::Instance().SetDescription(world::AdWorldDescription::Default()); }},
        // A stand-in's event (engine::LockedEvent), raised here as the stand-in raises it.
        {"Kidoz initSuccess",
         [](auto f) { return kidoz::Kidoz::initSuccess.AddListener([f](const std::string&) { f(); }); },
         [](int id) { kidoz::Kidoz::initSuccess.RemoveListener(id); },
         [] { kidoz::Kidoz::initSuccess.Invoke(std::string(kidoz::Kidoz::SDK_VERSION)); }},
    };
    for (const ListenerList& list : users) test::ExpectListenerListRule(list);
}

}  // namespace
}  // namespace sdk::testing
