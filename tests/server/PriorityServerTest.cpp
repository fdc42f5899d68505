// The game's priority download against the real server: nginx on loopback with the shipped
// configuration, files published with the publishing tool, and the game's own priority code.
#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "support/TestFiles.h"
#include "ads/priority/RemotePriorityAndDisabling.h"
#include "ads/support/FakeAdsImplementation.h"
#include "build_tools/PriorityPublisher.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/platform/Platform.h"
#include "engine/resources/Resources.h"
#include "server/NginxPriorityServer.h"
#include "shell/config/AppStatic.h"
#include "shell/config/ServerUriProvider.h"
#include "shell/config/StoreId.h"
#include "shell/runtime/GlobalRoutinePlayer.h"

namespace server {
namespace {

namespace fs = std::filesystem;
using ads::ImplementationList;
using ads::RemotePriorityAndDisabling;
using ads::testing::FakeAdsImplementation;
using build_tools::PriorityPublisher;
using shell::StoreId;

// Publishes priority files with the real tool, serves them through a real nginx, and looks at them
// from two sides. A plain HTTP client checks statuses, headers and tags, and RunStart lets the
// game's own priority step download, cache and apply the order. Everything a test writes lies
// under one temporary folder. SetUp points process-wide settings such as the resources root and
// the server address at it, so TearDown has to put them back.
const std::string APP(shell::AppStatic::UniqueAppId);
// The address of the file that Publish writes by default, asked for by app id and store.
const std::string PRIORITY_PATH = "/ads/ads.php?id=" + APP + "&store=gp";

std::string Dump(const engine::LogCapture& log) {
    std::string text;
    for (const engine::LogLine& line : log.Lines()) text += line.text + "\n";
    return text;
}

// Keeps the order of the list, so comparing the result checks the order as well as who is in it.
std::vector<std::string> Ids(const ImplementationList& list) {
    std::vector<std::string> ids;
    for (const auto& impl : list) ids.push_back(impl->ImplId());
    return ids;
}

// Each test has its own nginx, started in SetUp and stopped in TearDown. Where nginx is not
// installed the tests are skipped and do not fail.
class PriorityServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The skip leaves SetUp here, but TearDown still runs, so it has to cope with an empty
        // root, no client and a server that was not started.
        if (!testing::NginxPriorityServer::Installed())
            GTEST_SKIP() << "nginx is not installed (apt-get install nginx): the ad-configuration server is not tested";
        // The process id keeps test processes that run side by side apart; a folder left by an
        // earlier process with the same id is removed first.
        root = fs::temp_directory_path() / ("pavlette_server_" + std::to_string(::getpid()));
        fs::remove_all(root);
        // Readable by all: started by root, nginx serves from an unprivileged account.
        fs::create_directories(root / "publish");
        fs::permissions(root, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
        // Needs the folders made above: the server helper writes the script's output to a file in
        // root.
        ASSERT_TRUE(server.Start(root / "run", root / "publish")) << server.Failure();
        client = std::make_unique<httplib::Client>("127.0.0.1", server.Port());

        // The adapters say their ids from the shipped configuration, read before the resources move.
        gpIds = PriorityPublisher::NetworkPriorityIds(StoreId::STORE_GOOGLEPLAY);
        fs::create_directories(root / "resources");
        // The new resources folder is empty, so no shipped priority file there can stand in for
        // the downloaded one.
        engine::Resources::SetRoot(root / "resources");
        engine::Platform::SetPersistentDataPath(root / "data");
        // Fixes what the game hears about the network, so a machine that is offline still tries
        // the download; loopback needs no real network.
        engine::Platform::SetReachabilityOverride(engine::NetworkReachability::ViaLocalAreaNetwork);
        shell::ServerUriProvider::SetAdConfigUriOverride(server.BaseUri());
        player = world.CreateObject("GlobalRoutinePlayer")->AddComponent<shell::GlobalRoutinePlayer>();
    }
    void TearDown() override {
        shell::ServerUriProvider::SetAdConfigUriOverride(std::nullopt);
        engine::Platform::SetReachabilityOverride(std::nullopt);
        engine::Resources::SetRoot(engine::Resources::AssetsDir() / "Resources");
        // The client goes before the server it may still be connected to.
        client.reset();
        server.Stop();
        std::error_code ec;
        // Root is empty after a skip and there is nothing to remove. The error code keeps a failed
        // removal from throwing.
        if (!root.empty()) fs::remove_all(root, ec);
    }

    void Publish(const std::string& text, StoreId store = StoreId::STORE_GOOGLEPLAY) {
        ::testing::WriteText(root / "input.json", text);
        // The publisher is told the network ids it may accept. For any other store it gets none,
        // which is enough for the empty list published there.
        const PriorityPublisher publisher(store == StoreId::STORE_GOOGLEPLAY ? gpIds : std::vector<std::string>{});
        const build_tools::PublishResult result =
            publisher.Publish({store, APP, root / "input.json", root / "publish", /*allowEmpty=*/true});
        // Shows the tool's first reason when it refuses the text. The assertion ends only this
        // helper, not the test.
        ASSERT_TRUE(result.published) << (result.refusals.empty() ? "" : result.refusals.front());
    }
    fs::path Published() const { return PriorityPublisher::PublishedPath(root / "publish", APP, StoreId::STORE_GOOGLEPLAY); }

    // One start of the game's priority step: the download from the server, frames stepped
    // until it has ended (bounded by a real wait for the socket).
    struct Start {
        std::shared_ptr<ImplementationList> used = std::make_shared<ImplementationList>();
        std::shared_ptr<ImplementationList> removed = std::make_shared<ImplementationList>();
        // A count and not a flag, so a second finish would be noticed.
        int finishes = 0;
    };
    void RunStart(Start& start) {
        // The callback holds `start` by reference, so it must live until the step has finished.
        priority.Process(all, start.used, start.removed, player, {}, [&start] { ++start.finishes; });
        // Each round sleeps at least 1 ms, so the wait gives up after 10 seconds at the earliest.
        // Stepping alone would use up the rounds before the socket had answered.
        for (int i = 0; i < 10000 && start.finishes == 0; ++i) {
            world.Step(0.001, 0.0);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_EQ(start.finishes, 1);
    }

    fs::path root;
    std::vector<std::string> gpIds;
    testing::NginxPriorityServer server;
    std::unique_ptr<httplib::Client> client;
    RemotePriorityAndDisabling priority;  // outlives the world that runs its download
    engine::World world;
    engine::LogCapture log;
    // Owned by its object in `world`; valid as long as the world is.
    shell::GlobalRoutinePlayer* player = nullptr;
    // The first text is what Ids returns, the second is the id used in a published file:
    // "kidoz_standalone" in the JSON comes out as "Kidoz" here.
    ImplementationList all = {
        std::make_shared<FakeAdsImplementation>("Admob", "admob"),
        std::make_shared<FakeAdsImplementation>("Kidoz", "kidoz_standalone"),
        std::make_shared<FakeAdsImplementation>("OryxAds", "oryxads_standalone"),
    };
};

TEST_F(PriorityServerTest, OnlyPublishedFilesAreServedAndThoseWithTheConfiguredHeaders) {
    const std::string gp = R"({"ads_priority": ["kidoz_standalone", "admob"]})";
    Publish(gp);
    Publish(R"({"ads_priority": []})", StoreId::STORE_CRAZY);
    // Things beside the published files that must never be reachable.
    ::testing::WriteText(root / "publish" / "secret.txt", "not for players");
    ::testing::WriteText(root / "publish" / APP / ".gp.json.Ab12Cd", "{\"ads_priority\": [\"half");
    struct PathCase {
        std::string path;
        int status;
        std::string body;  // for 200
    };
    // The parameters may come in either order and extra ones are ignored, but both id and store
    // must be there and lead to a published file. Names with dots or encoded slashes, and the
    // file's own path in the publish folder, get a 404.
    const std::vector<PathCase> cases = {
        {PRIORITY_PATH, 200, gp},
        {"/ads/ads.php?store=gp&id=" + APP + "&extra=1", 200, gp},
        {"/ads/ads.php?id=" + APP + "&store=_crazy", 200, R"({"ads_priority": []})"},
        {"/ads/ads.php?id=" + APP + "&store=ios", 404, ""},
        {"/ads/ads.php?id=com.quillfable.other&store=gp", 404, ""},
        {"/ads/ads.php?id=" + APP, 404, ""},
        {"/ads/ads.php?store=gp", 404, ""},
        {"/ads/ads.php?id=..&store=secret.txt", 404, ""},
        {"/ads/ads.php?id=.&store=gp", 404, ""},
        {"/ads/ads.php?id=" + APP + "&store=..%2F..%2Fsecret", 404, ""},
        {"/ads/ads.php?id=" + APP + "%2F..&store=gp", 404, ""},
        {"/ads/ads.php?id=" + APP + "&store=.gp", 404, ""},
        {"/ads/ads.php?id=" + APP + "&store=gp.json", 404, ""},
        {"/ads/ads.php?id=" + APP + "&store=gp%00", 404, ""},
        {"/" + APP + "/gp.json", 404, ""},
        {"/secret.txt", 404, ""},
        {"/", 404, ""},
        {"/ads/", 404, ""},
        {"/ads/ads.php/x?id=" + APP + "&store=gp", 404, ""},
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.path);
        httplib::Result response = client->Get(c.path);
        // A false result means that no HTTP answer came at all, which is different from an error
        // status.
        ASSERT_TRUE(response) << httplib::to_string(response.error());
        EXPECT_EQ(response->status, c.status);
        if (c.status != 200) {
            // An error is never kept by a cache in front of the server.
            EXPECT_FALSE(response->has_header("Cache-Control"));
            EXPECT_EQ(response->body.find("not for players"), std::string::npos);
            continue;
        }
        EXPECT_EQ(response->body, c.body);
        EXPECT_EQ(response->get_header_value("Content-Type"), "application/json");
        EXPECT_EQ(response->get_header_value("Cache-Control"), "public, max-age=60");
        const std::string etag = response->get_header_value("ETag");
        // Two quotes and at least one character between them.
        EXPECT_GE(etag.size(), 3u);
        EXPECT_EQ(etag.front(), '"');
        // A cache in front revalidates with the tag.
        httplib::Result again = client->Get(c.path, {{"If-None-Match", etag}});
        ASSERT_TRUE(again);
        // The unchanged file is confirmed by its tag alone, so the cache in front can go on using
        // its copy.
        EXPECT_EQ(again->status, 304);
    }
}

TEST_F(PriorityServerTest, ANewTextOfTheSameSizePublishedAtOnceGetsANewTag) {
    Publish(R"({"ads_priority": ["admob", "kidoz_standalone"]})");
    httplib::Result first = client->Get(PRIORITY_PATH);
    ASSERT_TRUE(first);
    const std::string oldTag = first->get_header_value("ETag");
    // The same two ids the other way round, so the length is equal. A tag made only from the
    // length and a time in whole seconds could stay the same, and caches would then keep the old
    // order.
    const std::string next = R"({"ads_priority": ["kidoz_standalone", "admob"]})";
    Publish(next);
    // Sent with the old tag: a 304 here would tell a cache that the old text still holds.
    httplib::Result second = client->Get(PRIORITY_PATH, {{"If-None-Match", oldTag}});
    ASSERT_TRUE(second);
    EXPECT_EQ(second->status, 200);
    EXPECT_EQ(second->body, next);
    EXPECT_NE(second->get_header_value("ETag"), oldTag);
}

TEST_F(PriorityServerTest, TheGameDownloadsCachesAndAppliesThePublishedOrderAndSeesANewPublishAtTheNextStart) {
    const std::string first = R"({"ads_priority": ["kidoz_standalone", "admob"]})";
    Publish(first);
    Start running;
    RunStart(running);
    // The order comes from the file and not from `all`, where Admob is first. OryxAds is not
    // listed in the file, so it is removed.
    EXPECT_EQ(Ids(*running.used), (std::vector<std::string>{"Kidoz", "Admob"}));
    EXPECT_EQ(Ids(*running.removed), (std::vector<std::string>{"OryxAds"}));
    // The cache holds the downloaded text as it was served, not a rewritten form of it.
    EXPECT_EQ(::testing::ReadText(RemotePriorityAndDisabling::CacheFilePath()), first);
    EXPECT_TRUE(log.ContainsSubstring(engine::LogLevel::Info, "RemotePriority - downloading time=")) << Dump(log);
    EXPECT_FALSE(log.ContainsSubstring(engine::LogLevel::Error, "DOWNLOAD ERROR")) << Dump(log);

    // Published while that session runs: it keeps its order, the next start takes the new one.
    const std::string second = R"({"ads_priority": ["oryxads_standalone", "admob"], "note": "week 2"})";
    Publish(second);
    for (int i = 0; i < 10; ++i) world.Step(0.016, 0.016);
    EXPECT_EQ(Ids(*running.used), (std::vector<std::string>{"Kidoz", "Admob"}));

    Start next;
    // The same priority object runs a second time, with fresh lists to fill.
    RunStart(next);
    EXPECT_EQ(Ids(*next.used), (std::vector<std::string>{"OryxAds", "Admob"}));
    EXPECT_EQ(Ids(*next.removed), (std::vector<std::string>{"Kidoz"}));
    EXPECT_EQ(::testing::ReadText(RemotePriorityAndDisabling::CacheFilePath()), second);
}

TEST_F(PriorityServerTest, AMissingFileOrAServerErrorKeepsTheCachedOrder) {
    struct FaultCase {
        std::string name;
        std::function<void()> fault;
        std::function<void()> repair;
        int status;
    };
    // The first fault needs no repair, because the next Publish writes the file again. The
    // maintenance marker would stay and has to be removed.
    const std::vector<FaultCase> cases = {
        {"nothing published (404)", [this] { fs::remove(Published()); }, [] {}, 404},
        {"server in maintenance (503)", [this] { ::testing::WriteText(root / "publish" / ".maintenance", ""); },
         [this] { fs::remove(root / "publish" / ".maintenance"); }, 503},
    };
    const std::string cached = R"({"ads_priority": ["oryxads_standalone", "kidoz_standalone"]})";
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.name);
        Publish(cached);
        Start good;
        // A good start first, so that there is a cached order to fall back on.
        RunStart(good);
        ASSERT_EQ(::testing::ReadText(RemotePriorityAndDisabling::CacheFilePath()), cached);

        c.fault();
        // Asks the server directly, to be sure that the fault is in force before the game's step
        // is judged.
        httplib::Result response = client->Get(PRIORITY_PATH);
        ASSERT_TRUE(response);
        EXPECT_EQ(response->status, c.status);
        // Drops the lines of the good start, so the error found below belongs to the failed one.
        log.Clear();
        Start failed;
        RunStart(failed);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "RemotePriority - DOWNLOAD ERROR: request.result=ProtocolError")) << Dump(log);
        // The cached order is applied as if it had just been downloaded: OryxAds, then Kidoz.
        EXPECT_EQ(Ids(*failed.used), (std::vector<std::string>{"OryxAds", "Kidoz"}));
        // The body of an error answer must not replace the cached file, or the next failed start
        // would have no order left.
        EXPECT_EQ(::testing::ReadText(RemotePriorityAndDisabling::CacheFilePath()), cached);
        c.repair();
    }
}

}  // namespace
}  // namespace server
