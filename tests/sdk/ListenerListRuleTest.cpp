// The ad world's lists of listeners and the stand-ins' events follow the one rule of every
// listener list: a listener removed by an earlier one during a call is skipped, one added during
// a call is first heard on the next call.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "AdWorldFixture.h"
#include "sdk/world/AdWorld.h"
#include "sdk/world/SdkEvent.h"
#include "support/ListenerListRule.h"

namespace sdk::testing {
namespace {

using test::ListenerList;
using world::AdWorld;

class ListenerListRuleTest : public AdWorldFixture {};

TEST_F(ListenerListRuleTest, TheAdWorldsListsAndTheStandInsEventsFollowTheRule) {
    world::SdkEvent<> sdkEvent;
    const std::vector<ListenerList> users = {
        {"AdWorld frame", [](auto f) { return AdWorld::Instance().AddFrameListener(f); },
         [](int id) { AdWorld::Instance().RemoveFrameListener(id); }, [] { AdWorld::Instance().Update(1.0); }},
        {"AdWorld run reset", [](auto f) { return AdWorld::Instance().AddRunResetListener(f); },
         [](int id) { AdWorld::Instance().RemoveRunResetListener(id); },
         [] { AdWorld::Instance().SetDescription(world::AdWorldDescription::Default()); }},
        {"SdkEvent", [&sdkEvent](auto f) { return sdkEvent.AddListener(f); },
         [&sdkEvent](int id) { sdkEvent.RemoveListener(id); }, [&sdkEvent] { sdkEvent.Invoke(); }},
    };
    for (const ListenerList& list : users) test::ExpectListenerListRule(list);
}

}  // namespace
}  // namespace sdk::testing
