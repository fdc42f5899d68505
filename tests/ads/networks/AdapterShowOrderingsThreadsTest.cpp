// The random show orderings with every SDK callback on either the main thread or the simulated
// world's worker thread, chosen per callback: the adapters hand each one to the main thread before
// it touches anything, so the caller still hears back once, on the main thread, with the reward
// the first close or failure decided. Run under ThreadSanitizer too.
#include <gtest/gtest.h>

#include "ads/networks/support/ShowOrderings.h"

namespace ads::testing {
namespace {

using sdk::world::CallbackThread;

class AdapterShowOrderingsThreadsTest : public ShowOrderingsFixture {
protected:
    void SetUp() override {
        ShowOrderingsFixture::SetUp();
        _workerCallsBefore = sdk::world::AdWorld::Instance().WorkerCallCount();
    }
    void TearDown() override {
        if (!HasFailure()) {
            EXPECT_GT(sdk::world::AdWorld::Instance().WorkerCallCount(), _workerCallsBefore + 100)
                << "the worker thread delivered too few of the callbacks to say anything";
        }
        ShowOrderingsFixture::TearDown();
    }

private:
    std::uint64_t _workerCallsBefore = 0;
};

TEST_F(AdapterShowOrderingsThreadsTest, KidozFromEitherThread) {
    PlaySession(NetworkUnderTest::Kidoz, CallbackThread::Any, 404, 120);
}

TEST_F(AdapterShowOrderingsThreadsTest, OryxAdsFromEitherThread) {
    PlaySession(NetworkUnderTest::OryxAds, CallbackThread::Any, 505, 120);
}

TEST_F(AdapterShowOrderingsThreadsTest, AdmobFromEitherThread) {
    PlaySession(NetworkUnderTest::Admob, CallbackThread::Any, 606, 120);
}

}  // namespace
}  // namespace ads::testing
