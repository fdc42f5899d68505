// The priority step against a loopback ad-configuration server, with frames stepped by hand so
// that the soft time-out is reached on game time without waiting for it.
#include "ads/priority/RemotePriorityAndDisabling.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "support/TestFiles.h"
#include "ads/priority/RemotePriorityUriProvider.h"
#include "ads/support/FakeAdsImplementation.h"
#include "ads/support/PriorityServer.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/platform/Platform.h"
#include "engine/resources/Resources.h"
#include "shell/config/ServerUriProvider.h"
#include "shell/runtime/GlobalRoutinePlayer.h"

namespace ads {
namespace {

using engine::LogLevel;
using testing::FakeAdsImplementation;
using testing::PriorityServer;
namespace fs = std::filesystem;

// Tests of how a downloaded priority list orders and disables ad adapters, and of what replaces it
// when the download is slow, broken or impossible. The fixture's Start hands three fake adapters,
// two shared result lists and two counting callbacks to the priority step, and PumpUntilFinished
// then steps the world until the finish callback has run. The lists, counters and log belong to
// the fixture, so a test that loops over a table resets what it checks before each new start. Two
// plain tests at the end cover parsing and the per-store links and file names without a world or a
// server.
const std::string FILE_NAME = "remotePriority_gp";

// Keeps the list's order, so a comparison with expected names checks the priority order as well as
// which adapters are present.
std::vector<std::string> Ids(const ImplementationList& list) {
    std::vector<std::string> ids;
    for (const auto& impl : list) ids.push_back(impl->ImplId());
    return ids;
}

class RemotePriorityTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folders. The folder is emptied first because an aborted run with the same id may have
        // left a cache or a resource copy, which would change the fall-back result.
        root = fs::temp_directory_path() / ("pavlette_priority_" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "resources");
        engine::Resources::SetRoot(root / "resources");
        engine::Platform::SetPersistentDataPath(root / "data");
        // Makes the tests independent of the host's own network state; the test without a network
        // overrides this again after set-up.
        engine::Platform::SetReachabilityOverride(engine::NetworkReachability::ViaLocalAreaNetwork);
        shell::ServerUriProvider::SetAdConfigUriOverride(server.BaseUri());
        player = world.CreateObject("GlobalRoutinePlayer")->AddComponent<shell::GlobalRoutinePlayer>();
        // This is the build order: the result when no priority file can be used, and also the
        // order in which disabled adapters are expected in the removed list.
        all = {admob, kidoz, oryx};
    }
    // The overrides are static and outlive the fixture, so a later test in the same process would
    // inherit this server's address and this folder if they were not undone. Removing the folder
    // through an error code keeps a failed deletion from throwing out of the tear-down.
    void TearDown() override {
        shell::ServerUriProvider::SetAdConfigUriOverride(std::nullopt);
        engine::Platform::SetReachabilityOverride(std::nullopt);
        engine::Resources::SetRoot(engine::Resources::AssetsDir() / "Resources");
        std::error_code ec;
        fs::remove_all(root, ec);
    }

    // The path must match the one the step reads below the resources root,
    // RemotePriority/remotePriority_gp.json, or the copy would count as missing.
    void WriteResourceCopy(const std::string& text) { ::testing::WriteText(root / "resources" / "RemotePriority" / (FILE_NAME + ".json"), text); }
    void WriteCache(const std::string& text) { ::testing::WriteText(RemotePriorityAndDisabling::CacheFilePath(), text); }

    // Starts one run of the step with the fixture's lists and callbacks. It resets nothing: the
    // counters go on from their old values and the lists still hold the last result unless the
    // test clears them.
    void Start() {
        priority.Process(
            all, used, removed, player,
            [this] {
                ++timeOuts;
                // A snapshot is needed because the finished download later rewrites the same
                // shared list, and the interim order could no longer be checked.
                timeOutUsed = Ids(*used);
            },
            [this] { ++finishes; });
    }
    // Frames with no game time until the download ended (bounded real wait for the socket).
    bool PumpUntilFinished() {
        // Each turn sleeps a millisecond so that the socket work can move on, which bounds the
        // wait at a little over ten seconds. The loop ends at once if finishes is already above
        // zero, so a test that starts several runs must set it back to 0 before each one.
        for (int i = 0; i < 10000 && finishes == 0; ++i) {
            // The zero game time keeps the soft time-out from being reached here, however long the
            // real wait takes.
            world.Step(0.001, 0.0);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return finishes > 0;
    }

    fs::path root;
    PriorityServer server;
    RemotePriorityAndDisabling priority;  // outlives the world that runs its download
    engine::World world;
    engine::LogCapture log;
    shell::GlobalRoutinePlayer* player = nullptr;
    // The first text is the id that Ids returns and the log's USED and REMOVED lines show; the
    // second is the one a priority file must list. They differ on purpose in the expectations: a
    // file says admob, the result says Admob.
    std::shared_ptr<FakeAdsImplementation> admob = std::make_shared<FakeAdsImplementation>("Admob", "admob");
    std::shared_ptr<FakeAdsImplementation> kidoz = std::make_shared<FakeAdsImplementation>("Kidoz", "kidoz_standalone");
    std::shared_ptr<FakeAdsImplementation> oryx = std::make_shared<FakeAdsImplementation>("OryxAds", "oryxads_standalone");
    ImplementationList all;
    // Held by shared pointer because the step gets the same two lists and fills them over later
    // frames, after Start has returned.
    std::shared_ptr<ImplementationList> used = std::make_shared<ImplementationList>();
    std::shared_ptr<ImplementationList> removed = std::make_shared<ImplementationList>();
    int timeOuts = 0;
    int finishes = 0;
    std::vector<std::string> timeOutUsed;
};

// One downloaded body and its whole outcome. The used names follow the file's order and the
// removed ones the build order; errors is the complete list of error lines, so an empty one means
// that nothing was reported.
struct ApplyCase {
    std::string name;
    std::string body;
    std::vector<std::string> used;
    std::vector<std::string> removed;
    std::vector<std::string> errors;  // besides none
};

TEST_F(RemotePriorityTest, ADownloadedFileOrdersAndDisablesTheAdaptersAndIsCachedUnchanged) {
    // An empty list is a valid answer that disables every adapter; it does not lead to a
    // fall-back. An unknown id is reported and skipped while the rest still applies, and ids match
    // by exact case. For an id listed twice the first place counts: oryxads, admob, oryxads, kidoz
    // gives OryxAds, Admob, Kidoz.
    const std::vector<ApplyCase> cases = {
        {"only admob", R"({"ads_priority": ["admob"]})", {"Admob"}, {"Kidoz", "OryxAds"}, {}},
        {"kidoz first", R"({"ads_priority": ["kidoz_standalone", "admob"], "other": 3})", {"Kidoz", "Admob"}, {"OryxAds"}, {}},
        {"empty list", R"({"ads_priority": []})", {}, {"Admob", "Kidoz", "OryxAds"}, {}},
        {"house id", R"({"ads_priority": ["backfill", "oryxads_standalone"]})",
         {"OryxAds"},
         {"Admob", "Kidoz"},
         {"RemotePriority - RemotePriority ERROR: 'backfill' is not finded in implementations!"}},
        {"listed twice", R"({"ads_priority": ["oryxads_standalone", "admob", "oryxads_standalone", "kidoz_standalone"]})",
         {"OryxAds", "Admob", "Kidoz"}, {}, {}},
        {"case matters", R"({"ads_priority": ["AdMob", "kidoz_standalone"]})",
         {"Kidoz"},
         {"Admob", "OryxAds"},
         {"RemotePriority - RemotePriority ERROR: 'AdMob' is not finded in implementations!"}},
    };
    // A valid resource copy keeps the missing-copy error out of the log, which is compared as a
    // whole below. It lists all three adapters in build order, a result no case expects, so a
    // fall-back in place of the downloaded file would show.
    WriteResourceCopy(R"({"ads_priority": ["admob", "kidoz_standalone", "oryxads_standalone"]})");
    for (const ApplyCase& c : cases) {
        SCOPED_TRACE(c.name);
        used->clear();
        removed->clear();
        finishes = timeOuts = 0;
        log.Clear();
        server.Answer(200, c.body);
        Start();
        ASSERT_TRUE(PumpUntilFinished());
        EXPECT_EQ(finishes, 1);
        EXPECT_EQ(timeOuts, 0);
        EXPECT_EQ(Ids(*used), c.used);
        EXPECT_EQ(Ids(*removed), c.removed);
        EXPECT_EQ(log.Texts(LogLevel::Error), c.errors);
        // The cache holds the body byte for byte rather than a rewritten form, so the extra member
        // "other" of the second case must survive too.
        EXPECT_EQ(::testing::ReadText(RemotePriorityAndDisabling::CacheFilePath()), c.body);
    }
    EXPECT_EQ(server.LastQuery(), "id=com.quillfable.pavlette&store=gp");
}

TEST_F(RemotePriorityTest, TheLogListsWhatWasAppliedUsedAndRemoved) {
    server.Answer(200, R"({"ads_priority": ["admob"]})");
    Start();
    ASSERT_TRUE(PumpUntilFinished());
    // APPLY shows the ids as the file lists them, while USED and REMOVED show adapter names. The
    // number in brackets is the count, and a comma follows the last entry as well.
    EXPECT_TRUE(log.Contains(LogLevel::Info, "RemotePriority - APPLY: (1) [admob, ]"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "RemotePriority - USED: (1) [Admob, ]"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "RemotePriority - REMOVED: (2) [Kidoz, OryxAds, ]"));
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Info, "RemotePriority - downloading time="));
}

struct FailureCase {
    std::string name;
    int status;
    std::string body;
    std::string error;
};

TEST_F(RemotePriorityTest, AFailedOrUnreadableDownloadKeepsTheCacheAndFallsBackToIt) {
    // The cache names only Kidoz, while the server error's body is a well-formed list naming
    // admob. A step that ignored the status and used that body would therefore give a different
    // result.
    const std::string cache = R"({"ads_priority": ["kidoz_standalone"]})";
    const std::vector<FailureCase> cases = {
        {"not JSON", 200, "<html>busy</html>", "RemotePriority - Can't parse DOWNLOADED json file '<html>busy</html>'"},
        {"truncated", 200, R"({"ads_priority": ["admob", "kid)",
         R"(RemotePriority - Can't parse DOWNLOADED json file '{"ads_priority": ["admob", "kid')"},
        {"no list", 200, R"({"priority": ["admob"]})",
         R"(RemotePriority - Can't parse DOWNLOADED json file '{"priority": ["admob"]}')"},
        {"null", 200, "null", "RemotePriority - Can't parse DOWNLOADED json file 'null'"},
        {"list of numbers", 200, R"({"ads_priority": [1, 2]})",
         R"(RemotePriority - Can't parse DOWNLOADED json file '{"ads_priority": [1, 2]}')"},
        {"empty body", 200, "", "RemotePriority - Can't parse DOWNLOADED json file ''"},
        {"server error", 500, R"({"ads_priority": ["admob"]})", "RemotePriority - DOWNLOAD ERROR: request.result=ProtocolError"},
        {"not found", 404, "", "RemotePriority - DOWNLOAD ERROR: request.result=ProtocolError"},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Written again for every case, so a case that damaged the cache could not change the
        // outcome of the next one.
        WriteCache(cache);
        used->clear();
        removed->clear();
        finishes = 0;
        log.Clear();
        server.Answer(c.status, c.body);
        Start();
        ASSERT_TRUE(PumpUntilFinished());
        EXPECT_EQ(Ids(*used), std::vector<std::string>{"Kidoz"});
        // Looks for one line instead of comparing the whole log, because this test provides no
        // resource copy and that is reported as an error of its own.
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.error)) << ::testing::PrintToString(log.Texts(LogLevel::Error));
        EXPECT_EQ(::testing::ReadText(RemotePriorityAndDisabling::CacheFilePath()), cache);
    }
}

TEST_F(RemotePriorityTest, WithoutADownloadTheCacheComesFirstThenTheResourceCopyThenTheBuildOrder) {
    server.Answer(503, "");
    // A file without a value is absent from the disk, which is not the same as a broken one: a
    // broken file adds a parse error, an absent cache adds nothing.
    struct Case {
        std::string name;
        std::optional<std::string> cache, resource;
        bool resourceValid;
        std::vector<std::string> used;
        std::vector<std::string> errors;
    };
    const std::string resourceMissing =
        "RemotePriority - Be carefull! 'Resources/RemotePriority/remotePriority_gp.json' are not exist or not valid!";
    const std::string downloadError = "RemotePriority - DOWNLOAD ERROR: request.result=ProtocolError";
    // The errors are listed in the order they occur. The resource copy is checked before the
    // download ends and read again for the fall-back, so a broken copy is reported on both sides
    // of the download error. When it is absent there is nothing to parse, and just the
    // missing-copy line appears, once.
    const std::vector<Case> cases = {
        {"cache and resource", R"({"ads_priority": ["oryxads_standalone"]})", R"({"ads_priority": ["admob"]})", true,
         {"OryxAds"}, {downloadError}},
        {"resource only", std::nullopt, R"({"ads_priority": ["kidoz_standalone", "admob"]})", true, {"Kidoz", "Admob"},
         {downloadError}},
        {"broken cache", "{oops", R"({"ads_priority": ["admob"]})", true, {"Admob"},
         {downloadError, "RemotePriority - Can't parse SAVED json file '{oops'"}},
        {"broken resource", std::nullopt, "[1,", false, {"Admob", "Kidoz", "OryxAds"},
         {"RemotePriority - Can't parse RESOURCE's json file '[1,'", resourceMissing, downloadError,
          "RemotePriority - Can't parse RESOURCE's json file '[1,'"}},
        {"neither", std::nullopt, std::nullopt, false, {"Admob", "Kidoz", "OryxAds"}, {resourceMissing, downloadError}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Files left by the case before would otherwise stand in for the ones this case wants
        // absent. Removing a path that does not exist is no error.
        fs::remove(RemotePriorityAndDisabling::CacheFilePath());
        fs::remove_all(root / "resources" / "RemotePriority");
        if (c.cache) WriteCache(*c.cache);
        if (c.resource) WriteResourceCopy(*c.resource);
        used->clear();
        finishes = 0;
        log.Clear();
        Start();
        ASSERT_TRUE(PumpUntilFinished());
        EXPECT_EQ(Ids(*used), c.used);
        EXPECT_EQ(log.Texts(LogLevel::Error), c.errors);
        // Comes after the comparison of the log, so that lines written by this extra check cannot
        // count among the run's errors.
        EXPECT_EQ(priority.CheckResourceRemotePriorityFile(), c.resourceValid);
    }
}

TEST_F(RemotePriorityTest, AQuickDownloadCallsOnlyOnFinish) {
    WriteResourceCopy(R"({"ads_priority": ["oryxads_standalone"]})");
    // Held before the start, so the answer cannot arrive before the frames below have been
    // stepped.
    server.Hold();
    server.Answer(200, R"({"ads_priority": ["admob", "kidoz_standalone"]})");
    Start();
    world.Step(0.001, 0.0);  // the request goes out on the frame after the start
    // Makes sure the download is really under way; without this the frames could pass before the
    // request had reached the server.
    ASSERT_TRUE(server.WaitForRequests(1));
    for (int frame = 0; frame < 4; ++frame) world.Step(0.1, 0.1);  // 0.4 s of game time
    EXPECT_EQ(timeOuts, 0);
    EXPECT_EQ(finishes, 0);
    server.Release();
    ASSERT_TRUE(PumpUntilFinished());
    EXPECT_EQ(timeOuts, 0);
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(Ids(*used), (std::vector<std::string>{"Admob", "Kidoz"}));
    EXPECT_FALSE(log.ContainsSubstring(LogLevel::Error, "downloading is very long!"));
}

TEST_F(RemotePriorityTest, ASlowDownloadGivesTheInterimResultAfterOneSecondAndTheFinalOneAtItsEnd) {
    // The resource copy and the download share no adapter, so the interim and the final result
    // cannot be mistaken for each other. With no cache written, the interim one must come from
    // this copy.
    WriteResourceCopy(R"({"ads_priority": ["oryxads_standalone", "admob"]})");
    server.Hold();
    server.Answer(200, R"({"ads_priority": ["kidoz_standalone"]})");
    Start();
    world.Step(0.001, 0.0);  // the request goes out on the frame after the start
    ASSERT_TRUE(server.WaitForRequests(1));
    int timeOutFrame = -1;
    // Goes on well past the expected frame, so a time-out callback that came again would raise the
    // count above 1.
    for (int frame = 1; frame <= 30; ++frame) {  // 3 s of game time in tenths
        world.Step(0.1, 0.1);
        // Keeps the first frame on which the callback was seen; later frames leave the value
        // alone.
        if (timeOuts == 1 && timeOutFrame < 0) timeOutFrame = frame;
    }
    EXPECT_EQ(timeOuts, 1);
    // Counted from the frame after the send, the time passes 1 s on the 11th frame.
    EXPECT_GE(timeOutFrame, 10);
    // The window of 10 to 13 leaves room for the rounding of summed tenths and for the frame on
    // which the count begins.
    EXPECT_LE(timeOutFrame, 13);
    EXPECT_EQ(timeOutUsed, (std::vector<std::string>{"OryxAds", "Admob"}));
    EXPECT_EQ(finishes, 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "RemotePriority - downloading is very long! We must confirm init system! Downloading "
                             "will be continued and finished!"));
    server.Release();
    ASSERT_TRUE(PumpUntilFinished());
    EXPECT_EQ(timeOuts, 1);
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(Ids(*used), std::vector<std::string>{"Kidoz"});
    // The final file replaces the interim one's disabled list instead of adding to it.
    EXPECT_EQ(Ids(*removed), (std::vector<std::string>{"Admob", "OryxAds"}));
}

TEST_F(RemotePriorityTest, ASlowFailedDownloadKeepsTheInterimResult) {
    WriteCache(R"({"ads_priority": ["admob"]})");
    server.Hold();
    server.Answer(500, "");
    Start();
    world.Step(0.001, 0.0);  // the request goes out on the frame after the start
    ASSERT_TRUE(server.WaitForRequests(1));
    for (int frame = 0; frame < 20; ++frame) world.Step(0.1, 0.1);
    ASSERT_EQ(timeOuts, 1);
    fs::remove(RemotePriorityAndDisabling::CacheFilePath());  // a second fall-back would now differ
    server.Release();
    ASSERT_TRUE(PumpUntilFinished());
    // With the cache gone and no resource copy, a new fall-back would give all three adapters in
    // build order. A lone Admob shows that the interim result was kept.
    EXPECT_EQ(Ids(*used), std::vector<std::string>{"Admob"});
}

TEST_F(RemotePriorityTest, WithNoNetworkForTheWholeRunNeitherCallbackComes) {
    engine::Platform::SetReachabilityOverride(engine::NetworkReachability::NotReachable);
    WriteCache(R"({"ads_priority": ["admob"]})");
    Start();
    for (int frame = 0; frame < 300; ++frame) {
        // Thirty seconds is far beyond the one-second soft time-out, so the time without a network
        // does not count towards it. The cache is not applied either: used stays empty.
        world.Step(0.1, 0.1);  // 30 s
        if (frame % 50 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(timeOuts, 0);
    EXPECT_EQ(finishes, 0);
    EXPECT_TRUE(used->empty());
    EXPECT_FALSE(log.ContainsSubstring(LogLevel::Error, "downloading is very long!"));
}

TEST_F(RemotePriorityTest, AnUnreachableServerFallsBackLikeAServerError) {
    // Port 1 on the loopback address normally has no listener, so the connection is refused
    // quickly. That gives a ConnectionError, where an answer with an error status gives a
    // ProtocolError.
    shell::ServerUriProvider::SetAdConfigUriOverride("http://127.0.0.1:1/");
    WriteCache(R"({"ads_priority": ["oryxads_standalone", "kidoz_standalone"]})");
    Start();
    ASSERT_TRUE(PumpUntilFinished());
    EXPECT_EQ(Ids(*used), (std::vector<std::string>{"OryxAds", "Kidoz"}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "RemotePriority - DOWNLOAD ERROR: request.result=ConnectionError"));
}

TEST_F(RemotePriorityTest, ACacheThatCannotBeWrittenIsReportedAndTheFileStillApplies) {
    // The data folder is a plain file, so nothing can be created inside it.
    ::testing::WriteText(root / "blocked", "x");
    // Replaces the path from the set-up before the start, so the cache path now lies below a plain
    // file and saving must fail.
    engine::Platform::SetPersistentDataPath(root / "blocked");
    server.Answer(200, R"({"ads_priority": ["admob"]})");
    Start();
    ASSERT_TRUE(PumpUntilFinished());
    EXPECT_EQ(Ids(*used), std::vector<std::string>{"Admob"});
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "RemotePriority - Can't save the downloaded file to '"));
}

TEST_F(RemotePriorityTest, OutsideTextInTheLogIsEscapedAndCut) {
    struct Case {
        std::string name;
        std::string downloaded;  // answered by the server; the cache is used when it does not parse
        std::string cached;
        std::vector<std::string> errors;
    };
    // Six characters of tag plus 1048576 of filler make 1048582 bytes, the size the cut line must
    // name after the first 200 characters.
    const std::string bigBody = "<html>" + std::string(1 << 20, 'x');
    // The first line alone would parse. The text after it makes the whole body invalid, so the
    // body is quoted in the log, where a raw newline would begin what looks like a separate error
    // line.
    const std::string forged = "{\"ads_priority\": [\"admob\"]}\nError: RemotePriority - forged line";
    // Bodies hold raw control bytes, and the expected lines hold their escaped spelling. In the
    // last case the JSON escape becomes a real newline when parsed, so the id has to be escaped
    // again for the log.
    const std::vector<Case> cases = {
        {"a newline forges no line", forged, R"({"ads_priority": ["admob"]})",
         {"RemotePriority - Can't parse DOWNLOADED json file '{\"ads_priority\": [\"admob\"]}\\nError: RemotePriority - "
          "forged line'"}},
        {"terminal bytes in the cache", "\x1b]0;owned\x07", "\x1b[31m\x07{",
         {"RemotePriority - Can't parse DOWNLOADED json file '\\x1B]0;owned\\x07'",
          "RemotePriority - Can't parse SAVED json file '\\x1B[31m\\x07{'"}},
        {"a megabyte of body", bigBody, bigBody,
         {"RemotePriority - Can't parse DOWNLOADED json file '" + bigBody.substr(0, 200) + "... (1048582 bytes)'",
          "RemotePriority - Can't parse SAVED json file '" + bigBody.substr(0, 200) + "... (1048582 bytes)'"}},
        {"an id with a newline", R"({"ads_priority": ["admob", "gho\nst"]})", "",
         {"RemotePriority - RemotePriority ERROR: 'gho\\nst' is not finded in implementations!"}},
    };
    // Two cases break both the download and the cache. This valid copy ends their fall-back
    // without adding a further error line.
    WriteResourceCopy(R"({"ads_priority": ["admob"]})");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteCache(c.cached);
        finishes = 0;
        log.Clear();
        server.Answer(200, c.downloaded);
        Start();
        ASSERT_TRUE(PumpUntilFinished());
        EXPECT_EQ(log.Texts(LogLevel::Error), c.errors);
        // Covers lines of every level, since outside text could also reach the log in a line that
        // is not an error.
        for (const engine::LogLine& line : log.Lines()) {
            EXPECT_EQ(line.text.find_first_of("\n\r\x1b\x07"), std::string::npos) << line.text.substr(0, 80);
            EXPECT_LT(line.text.size(), 400u);
        }
    }
}

// {"ads_priority": [first, "id1", "id2", ...]} with `count` ids in all.
std::string ListOf(std::size_t count, const std::string& first = "admob") {
    std::string text = R"({"ads_priority": [")" + first + "\"";
    // Counts from 1 because the first id is already written: a count of 3 gives admob, id1, id2. A
    // count of 0 still gives one id.
    for (std::size_t i = 1; i < count; ++i) text += ", \"id" + std::to_string(i) + "\"";
    return text + "]}";
}

TEST_F(RemotePriorityTest, AListLongerThanAnyStoreCouldUseIsRefusedAndNeverCached) {
    const std::string cache = R"({"ads_priority": ["kidoz_standalone"]})";
    // One id above the limit, the smallest list that must be refused.
    const std::string tooLong = ListOf(RemotePriorityAndDisabling::MAX_PRIORITY_IDS + 1);
    struct Case {
        std::string name;
        bool fromCache;  // else downloaded
        std::vector<std::string> used;
        std::string error;
    };
    const std::vector<Case> cases = {
        {"downloaded", false, {"Kidoz"}, "RemotePriority - Can't parse DOWNLOADED json file '"},
        {"cached by an older build", true, {"OryxAds"}, "RemotePriority - Can't parse SAVED json file '"},
    };
    WriteResourceCopy(R"({"ads_priority": ["oryxads_standalone"]})");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteCache(c.fromCache ? tooLong : cache);
        used->clear();
        finishes = 0;
        log.Clear();
        // The case with the long cache needs a failed download, as otherwise the cache would not
        // be read. It then passes over the cache to the resource copy and gives OryxAds.
        server.Answer(c.fromCache ? 500 : 200, c.fromCache ? "" : tooLong);
        Start();
        ASSERT_TRUE(PumpUntilFinished());
        EXPECT_EQ(Ids(*used), c.used);
        EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, c.error)) << ::testing::PrintToString(log.Texts(LogLevel::Error));
        // The list is refused as a whole, not shortened. Had part of it been applied, its made-up
        // ids would have been looked up and reported here, and Admob would be in use.
        EXPECT_FALSE(log.ContainsSubstring(LogLevel::Error, "is not finded"));
        EXPECT_LE(log.Count(LogLevel::Error), 3);
        // The refused download must not replace the good cache, and a refused cache is left on the
        // disk as it was.
        EXPECT_EQ(::testing::ReadText(RemotePriorityAndDisabling::CacheFilePath()), c.fromCache ? tooLong : cache);
    }
}

TEST_F(RemotePriorityTest, UnknownIdsAreSummedUpInOneLine) {
    const std::size_t max = RemotePriorityAndDisabling::MAX_PRIORITY_IDS;
    struct Case {
        std::string name;
        std::string body;
        std::string error;
    };
    // One unknown id keeps the singular wording; several share a line in file order, with known
    // ids left out. In the longest list admob is known, so max - 1 ids are unknown; five are
    // quoted and max - 1 - 5 = max - 6 are just counted.
    const std::vector<Case> cases = {
        {"one", R"({"ads_priority": ["admob", "ghost"]})",
         "RemotePriority - RemotePriority ERROR: 'ghost' is not finded in implementations!"},
        {"three", R"({"ads_priority": ["a", "admob", "b", "c"]})",
         "RemotePriority - RemotePriority ERROR: 3 ids are not finded in implementations: 'a', 'b', 'c'"},
        {"the longest list", ListOf(max),
         "RemotePriority - RemotePriority ERROR: " + std::to_string(max - 1) +
             " ids are not finded in implementations: 'id1', 'id2', 'id3', 'id4', 'id5' and " + std::to_string(max - 6) +
             " more"},
    };
    WriteResourceCopy(R"({"ads_priority": ["admob"]})");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        used->clear();
        finishes = 0;
        log.Clear();
        server.Answer(200, c.body);
        Start();
        ASSERT_TRUE(PumpUntilFinished());
        EXPECT_EQ(Ids(*used), std::vector<std::string>{"Admob"});
        EXPECT_EQ(log.Texts(LogLevel::Error), std::vector<std::string>{c.error});
    }
}

TEST(RemotePriorityParseTest, OnlyAnObjectWithAListOfTextsParses) {
    struct Case {
        std::string text;
        std::optional<std::vector<std::string>> ids;
    };
    // An empty list is a valid file with no ids, which differs from no value at all. One entry
    // that is not a text refuses the whole file, and so does anything after the closing brace.
    std::vector<Case> cases = {
        {R"({"ads_priority": ["a", "b"]})", std::vector<std::string>{"a", "b"}},
        {R"({"ads_priority": []})", std::vector<std::string>{}},
        {R"({"ads_priority": null})", std::nullopt},
        {R"({"ads_priority": "admob"})", std::nullopt},
        {R"({"ads_priority": ["a", null]})", std::nullopt},
        {R"(["admob"])", std::nullopt},
        {"null", std::nullopt},
        {"", std::nullopt},
        {R"({"ads_priority": ["a"]} trailing)", std::nullopt},
        {"\xff\xfe", std::nullopt},
    };
    // Builds the same ids that ListOf writes, admob followed by id1, id2 and so on, to check both
    // sides of the limit: exactly the maximum parses, one more does not.
    std::vector<std::string> longest(RemotePriorityAndDisabling::MAX_PRIORITY_IDS, "admob");
    for (std::size_t i = 1; i < longest.size(); ++i) longest[i] = "id" + std::to_string(i);
    cases.push_back({ListOf(longest.size()), longest});
    cases.push_back({ListOf(longest.size() + 1), std::nullopt});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 80));
        std::optional<InfoFile> file = RemotePriorityAndDisabling::TryParse(c.text);
        // Must stop the test on a mismatch, because the comparison below reads the expected ids
        // without checking that there are any.
        ASSERT_EQ(file.has_value(), c.ids.has_value());
        if (file) {
            EXPECT_EQ(file->ads_priority, *c.ids);
        }
    }
}

TEST(RemotePriorityUriProviderTest, LinksAndFileNamesPerStore) {
    // There is no fixture here to undo this, so the test clears the override itself before its
    // last two checks.
    shell::ServerUriProvider::SetAdConfigUriOverride("https://ads.example.test/");
    struct Case {
        shell::StoreId store;
        std::string alias;
    };
    // Some aliases begin with an underscore of their own, so their file names have two in a row,
    // as in remotePriority__yandex.json.
    const std::vector<Case> cases = {
        {shell::StoreId::STORE_GOOGLEPLAY, "gp"},     {shell::StoreId::STORE_APPSTORE, "ios"},
        {shell::StoreId::STORE_HUAWEI, "huawei"},     {shell::StoreId::STORE_YANDEX, "_yandex"},
        {shell::StoreId::STORE_DISTRIBUTION, "_gd"}, {shell::StoreId::STORE_CRAZY, "_crazy"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alias);
        EXPECT_EQ(RemotePriorityUriProvider::GetLink(c.store),
                  "https://ads.example.test/ads/ads.php?id=com.quillfable.pavlette&store=" + c.alias);
        EXPECT_EQ(RemotePriorityUriProvider::GetFileNameWithoutXtFor(c.store), "remotePriority_" + c.alias);
        EXPECT_EQ(RemotePriorityUriProvider::GetFileNameFor(c.store), "remotePriority_" + c.alias + ".json");
    }
    // Stores without an alias must throw instead of giving a link or file name with an empty store
    // part.
    for (shell::StoreId store : {shell::StoreId::DEFAULT, shell::StoreId::STORE_AMAZON, shell::StoreId::STORE_PIX}) {
        EXPECT_THROW(RemotePriorityUriProvider::GetLink(store), std::out_of_range);
        EXPECT_THROW(RemotePriorityUriProvider::GetFileNameFor(store), std::out_of_range);
    }
    EXPECT_EQ(RemotePriorityUriProvider::GameTypeAlias(GameTypeId::DressUp), "dressup");
    EXPECT_EQ(RemotePriorityUriProvider::GameTypeAlias(GameTypeId::Quest), "other");
    shell::ServerUriProvider::SetAdConfigUriOverride(std::nullopt);
    EXPECT_EQ(shell::ServerUriProvider::AdConfigUri().rfind("https://", 0), 0u);
    // The path is appended directly to the base address, so without this slash the host name and
    // the path would run together.
    EXPECT_EQ(shell::ServerUriProvider::AdConfigUri().back(), '/');
}

}  // namespace
}  // namespace ads
