// The priority publishing tool: which files it refuses, what it reports, and that a refusal
// leaves the published file as it was.
#include "build_tools/PriorityPublisher.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "support/TestFiles.h"
#include "shell/config/StoreId.h"

namespace build_tools {
namespace {

namespace fs = std::filesystem;
using shell::StoreId;

// The id that Request and Published fill in. A test that needs a bad one overwrites it in the
// request or passes its own on the command line.
const std::string APP = "com.quillfable.pavlette";
// Holds the same three ids that NetworkPriorityIds gives for Google Play, so it is a good file
// there. For a store without networks all three are unknown, which the "--store ios" command case
// relies on.
const std::string SHIPPED = R"({"ads_priority": ["admob", "kidoz_standalone", "oryxads_standalone"]})";

// {"ads_priority": [...]} holding `ids`.
std::string ListOf(const std::vector<std::string>& ids) {
    std::string text = R"({"ads_priority": [)";
    // The first id gets only its opening quote, later ones a comma before it: "a" and "b" become
    // ["a", "b"], and no ids become []. Ids are not escaped, so they must hold no quote or
    // backslash.
    for (std::size_t i = 0; i < ids.size(); ++i) text += (i ? ", \"" : "\"") + ids[i] + "\"";
    return text + "]}";
}

// "net0", "net1", ...
std::vector<std::string> Numbered(int count) {
    std::vector<std::string> ids;
    // The ids are distinct and none is a known one, so a list of them draws the refusal for
    // unknown ids without the one for repeated ids.
    for (int i = 0; i < count; ++i) ids.push_back("net" + std::to_string(i));
    return ids;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    // Each line ends in a newline, so a fragment that holds none can match only inside one
    // refusal, not across two.
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

// Gives each test an empty folder, with the tool's input at input.json and its output under
// publish. Only the outer folder is made beforehand: publish does not exist until a test or the
// tool creates it. The process id in the name keeps test processes that run side by side apart.
class PriorityPublisherTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("pavlette_publish_" + std::to_string(::getpid()));
        // The tests of one process share this name, and a run that ended before TearDown may have
        // left its files behind, so the folder is emptied before use.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        std::error_code ec;
        // The overload with an error code does not throw on a file system error, so a failed
        // clean-up cannot fail a test that passed.
        fs::remove_all(dir, ec);
    }
    // The request carries the path of the input, not its text, and each call overwrites the same
    // input.json. Publish a request before making the next one.
    PublishRequest Request(const std::string& text, StoreId store = StoreId::STORE_GOOGLEPLAY, bool allowEmpty = false) {
        ::testing::WriteText(dir / "input.json", text);
        return {store, APP, dir / "input.json", dir / "publish", allowEmpty};
    }
    // Asks the tool itself for the path, so the tests plant and read files exactly where Publish
    // puts them.
    fs::path Published(StoreId store = StoreId::STORE_GOOGLEPLAY) const {
        return PriorityPublisher::PublishedPath(dir / "publish", APP, store);
    }

    fs::path dir;
};

TEST_F(PriorityPublisherTest, TheStoresNetworkIdsComeFromTheAdaptersTheGameBuildsWithoutTheHouseAds) {
    // Whole vectors are compared, so the order of the ids counts too, and an additional id such as
    // the house adapter's 'backfill' would fail.
    EXPECT_EQ(PriorityPublisher::NetworkPriorityIds(StoreId::STORE_GOOGLEPLAY),
              (std::vector<std::string>{"admob", "kidoz_standalone", "oryxads_standalone"}));
    for (StoreId store : {StoreId::STORE_APPSTORE, StoreId::STORE_HUAWEI})
        EXPECT_TRUE(PriorityPublisher::NetworkPriorityIds(store).empty()) << shell::StoreIdName(store);
    for (StoreId store : {StoreId::STORE_YANDEX, StoreId::STORE_CRAZY, StoreId::STORE_PIX, StoreId::STORE_DISTRIBUTION})
        EXPECT_EQ(PriorityPublisher::NetworkPriorityIds(store), std::vector<std::string>{"portal"})
            << shell::StoreIdName(store);
}

// One input text with the store it is meant for. A case with refusals expects exactly that many,
// each holding its fragment, and expects the published file to stay as it was.
struct FileCase {
    std::string name;
    std::string text;
    StoreId store;
    bool allowEmpty;
    std::vector<std::string> refusals;  // fragments, one per expected refusal; none: published
};

TEST_F(PriorityPublisherTest, GoodFilesArePublishedAsWrittenAndBadOnesRefusedLeavingTheOldFile) {
    // Well-formed JSON with a known id, so nothing but its size can refuse it: the padding alone
    // is MAX_FILE_BYTES long, and the text around it takes the file over the bound.
    const std::string huge = R"({"ads_priority": ["admob"], "pad": ")" + std::string(PriorityPublisher::MAX_FILE_BYTES, 'x') + "\"}";
    // Rows on both sides of a bound belong together. 256 unknown ids are still checked one by one,
    // and the line names five and counts the other 251. With 257 ids only the length is reported,
    // although 'admob' is also repeated. An id that is both unknown and repeated, like 'x', is
    // reported as unknown only. In the row cut short the text has 25 characters, so column 26 is
    // the end of input.
    const std::vector<FileCase> cases = {
        {"the shipped order", SHIPPED, StoreId::STORE_GOOGLEPLAY, false, {}},
        {"reordered, other members kept", R"({"ads_priority": ["kidoz_standalone", "admob"], "note": "spring"})",
         StoreId::STORE_GOOGLEPLAY, false, {}},
        {"empty and meant", R"({"ads_priority": []})", StoreId::STORE_GOOGLEPLAY, true, {}},
        {"empty for a store without networks", R"({"ads_priority": []})", StoreId::STORE_APPSTORE, true, {}},
        {"empty by mistake", R"({"ads_priority": []})", StoreId::STORE_GOOGLEPLAY, false, {"the list is empty"}},
        {"a house adapter's id", R"({"ads_priority": ["backfill", "admob"]})", StoreId::STORE_GOOGLEPLAY, false,
         {"unknown adapter id 'backfill'"}},
        {"case matters", R"({"ads_priority": ["AdMob"]})", StoreId::STORE_GOOGLEPLAY, false, {"unknown adapter id 'AdMob'"}},
        {"another store's network", R"({"ads_priority": ["admob"]})", StoreId::STORE_APPSTORE, false,
         {"unknown adapter id 'admob'"}},
        {"control characters are not printed", "{\"ads_priority\": [\"ad\\u001b[2Jmob\"]}", StoreId::STORE_GOOGLEPLAY,
         false, {"unknown adapter id 'ad\\x1B[2Jmob'"}},
        {"listed twice, reported once", R"({"ads_priority": ["admob", "kidoz_standalone", "admob", "admob"]})",
         StoreId::STORE_GOOGLEPLAY, false, {"'admob' is listed more than once"}},
        {"every fault at once", R"({"ads_priority": ["admob", "x", "admob", "x"]})", StoreId::STORE_GOOGLEPLAY, false,
         {"'admob' is listed more than once", "unknown adapter id 'x'"}},
        {"at the bound, every id unknown: one line", ListOf(Numbered(256)), StoreId::STORE_GOOGLEPLAY, false,
         {"256 unknown adapter ids for this store (known: admob, kidoz_standalone, oryxads_standalone): 'net0', 'net1', "
          "'net2', 'net3', 'net4' and 251 more"}},
        {"over the bound", ListOf(std::vector<std::string>(257, "admob")), StoreId::STORE_GOOGLEPLAY, false,
         {"the list has 257 ids; the game reads none of a list longer than 256"}},
        {"several listed twice", R"({"ads_priority": ["kidoz_standalone", "admob", "kidoz_standalone", "admob"]})",
         StoreId::STORE_GOOGLEPLAY, false, {"2 adapter ids are listed more than once: 'kidoz_standalone', 'admob'"}},
        {"cut short", R"({"ads_priority": ["admob")", StoreId::STORE_GOOGLEPLAY, false, {"not JSON: syntax error while parsing array - unexpected end of input; expected ']' at line 1, column 26"}},
        {"no list", R"({"priority": ["admob"]})", StoreId::STORE_GOOGLEPLAY, false, {"the game does not read it"}},
        {"null", "null", StoreId::STORE_GOOGLEPLAY, true, {"the game does not read it"}},
        {"a number in the list", R"({"ads_priority": ["admob", 3]})", StoreId::STORE_GOOGLEPLAY, false,
         {"the game does not read it"}},
        {"too large to be read", huge, StoreId::STORE_GOOGLEPLAY, false, {"too large for a priority file"}},
    };
    // No good case publishes this text, so finding it afterwards proves that nothing was written,
    // and not finding it proves that the file was replaced.
    const std::string before = R"({"ads_priority": ["oryxads_standalone"]})";
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.name);
        ::testing::WriteText(Published(c.store), before);
        // The known ids come from the constructor and the path from the request's store, so both
        // must be given the same store.
        const PriorityPublisher publisher(PriorityPublisher::NetworkPriorityIds(c.store));
        const PublishResult result = publisher.Publish(Request(c.text, c.store, c.allowEmpty));
        if (c.refusals.empty()) {
            EXPECT_TRUE(result.published) << Joined(result.refusals);
            // Compared as text, not as parsed JSON: other members such as "note" and the layout
            // must come through unchanged.
            EXPECT_EQ(::testing::ReadText(Published(c.store)), c.text);
            struct stat info {};
            ASSERT_EQ(::stat(Published(c.store).c_str(), &info), 0);
            // The server's worker may run as another account.
            EXPECT_EQ(info.st_mode & 0777, 0644u);
            continue;
        }
        EXPECT_FALSE(result.published);
        // The count catches a refusal too many, which the search for fragments below would not
        // notice.
        EXPECT_EQ(result.refusals.size(), c.refusals.size()) << Joined(result.refusals);
        for (const std::string& fragment : c.refusals)
            EXPECT_NE(Joined(result.refusals).find(fragment), std::string::npos) << fragment << "\n" << Joined(result.refusals);
        EXPECT_EQ(::testing::ReadText(Published(c.store)), before);
    }
    // Nothing but the published files is left in the folder: no temporary file survives.
    for (const auto& entry : fs::recursive_directory_iterator(dir / "publish")) {
        // Folders are passed over: one named after the application id would have the extension
        // ".pavlette".
        if (entry.is_regular_file()) {
            EXPECT_EQ(entry.path().extension(), ".json") << entry.path();
        }
    }
}

TEST_F(PriorityPublisherTest, AnApplicationIdThatCouldLeaveThePublishFolderIsRefused) {
    struct IdCase {
        std::string id;
        bool valid;
    };
    // Lengths 128 and 129 stand on both sides of the upper bound, and the empty id below the lower
    // one. Dots are accepted inside an id but not at its start, which rules out ".." as well as
    // hidden names.
    const std::vector<IdCase> cases = {
        {"com.quillfable.pavlette", true}, {"Game_2-b", true},  {"", false},         {"..", false},
        {".hidden", false},                {"../etc", false},   {"a/b", false},      {"a b", false},
        {"a%2Fb", false},                  {std::string(129, 'a'), false},           {std::string(128, 'a'), true},
    };
    for (const IdCase& c : cases) EXPECT_EQ(PriorityPublisher::IsValidAppId(c.id), c.valid) << "'" << c.id << "'";
    const PriorityPublisher publisher(PriorityPublisher::NetworkPriorityIds(StoreId::STORE_GOOGLEPLAY));
    // All else in this request is good, so only the id can be the reason for the refusal.
    PublishRequest request = Request(SHIPPED);
    request.appId = "../outside";
    EXPECT_FALSE(publisher.Publish(request).published);
    // "../outside" seen from the publish folder is this path, so it is where a file written under
    // the bad id would show up.
    EXPECT_FALSE(fs::exists(dir / "outside"));
}

TEST_F(PriorityPublisherTest, TheReportSaysWhatChangedAgainstTheFilePublishedBefore) {
    struct ChangeCase {
        std::string name;
        // A missing file and an unreadable one are reported differently: "(nothing published
        // before)" against "(none)".
        std::optional<std::string> before;  // the published text; nothing: none published yet
        std::string after;
        std::vector<std::string> lines;
    };
    // The report compares the lists, not the texts, so a new layout alone is "no change". Going
    // from the shipped order to kidoz_standalone, admob gives the order line, nothing added and
    // oryxads_standalone removed. A broken old file counts as an empty list, so each new id is
    // added.
    const std::vector<ChangeCase> cases = {
        {"first publish", std::nullopt, R"({"ads_priority": ["admob"]})",
         {"order: (nothing published before) -> admob", "added: admob", "removed: (none)"}},
        {"reordered and one dropped", SHIPPED, R"({"ads_priority": ["kidoz_standalone", "admob"]})",
         {"order: admob, kidoz_standalone, oryxads_standalone -> kidoz_standalone, admob", "added: (none)",
          "removed: oryxads_standalone"}},
        {"one added", R"({"ads_priority": ["admob"]})", R"({"ads_priority": ["admob", "oryxads_standalone"]})",
         {"order: admob -> admob, oryxads_standalone", "added: oryxads_standalone", "removed: (none)"}},
        {"same list, other layout", SHIPPED, "{\n  \"ads_priority\": [\"admob\",\"kidoz_standalone\",\"oryxads_standalone\"]\n}",
         {"no change: admob, kidoz_standalone, oryxads_standalone"}},
        {"the old file was broken", "{\"ads_pri", R"({"ads_priority": ["admob"]})",
         {"order: (none) -> admob", "added: admob", "removed: (none)"}},
    };
    const PriorityPublisher publisher(PriorityPublisher::NetworkPriorityIds(StoreId::STORE_GOOGLEPLAY));
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the file published by the previous case would be what the next one is
        // compared with, and "first publish" depends on there being none.
        fs::remove_all(dir / "publish");
        if (c.before) ::testing::WriteText(Published(), *c.before);
        const PublishResult result = publisher.Publish(Request(c.after, StoreId::STORE_GOOGLEPLAY));
        ASSERT_TRUE(result.published) << Joined(result.refusals);
        EXPECT_EQ(result.changes, c.lines);
    }
}

TEST_F(PriorityPublisherTest, ANewTextOfTheSameSizeGetsALaterModificationTimeSoTheServersTagChanges) {
    // The publish folder does not exist yet, so the first ReplaceFile has to create it as well.
    const fs::path path = dir / "publish" / "same.json";
    std::string error;
    ASSERT_TRUE(PriorityPublisher::ReplaceFile(path, R"({"ads_priority": ["admob"]})", error)) << error;
    struct stat first {};
    ASSERT_EQ(::stat(path.c_str(), &first), 0);
    // Same length, other ids, written at once: within the same second on any machine.
    ASSERT_TRUE(PriorityPublisher::ReplaceFile(path, R"({"ads_priority": ["xdmob"]})", error)) << error;
    struct stat second {};
    ASSERT_EQ(::stat(path.c_str(), &second), 0);
    // Both texts have 27 characters, so the size cannot tell them apart and the modification time
    // has to.
    EXPECT_EQ(first.st_size, second.st_size);
    // Whole seconds are compared: a time later by a fraction of a second would not pass.
    EXPECT_GT(second.st_mtim.tv_sec, first.st_mtim.tv_sec);
    EXPECT_EQ(::testing::ReadText(path), R"({"ads_priority": ["xdmob"]})");
}

TEST_F(PriorityPublisherTest, AFolderThatCannotBeWrittenFailsCleanly) {
    ::testing::WriteText(dir / "publish", "a file where the folder should be");
    // A plain file where the folder should be makes the write fail for any account, while removed
    // permissions would not stop root.
    std::string error;
    EXPECT_FALSE(PriorityPublisher::ReplaceFile(dir / "publish" / "gp.json", SHIPPED, error));
    EXPECT_NE(error.find("publish"), std::string::npos) << error;
    EXPECT_EQ(::testing::ReadText(dir / "publish"), "a file where the folder should be");
}

// The command as ops run it: the exit code tells a script what happened.
TEST_F(PriorityPublisherTest, TheCommandExitsZeroWhenPublishedOneWhenRefusedTwoOnBadUsage) {
    // The test runner has to set this variable. It is checked first because a path must not be
    // built from a null pointer.
    const char* binaryDir = std::getenv("PAVLETTE_TEST_BINARY_DIR");
    ASSERT_NE(binaryDir, nullptr);
    const fs::path tool = fs::path(binaryDir) / ".." / "app" / "priority_publish";
    ASSERT_TRUE(fs::exists(tool)) << tool;
    ::testing::WriteText(dir / "good.json", SHIPPED);
    ::testing::WriteText(dir / "empty.json", R"({"ads_priority": []})");
    const std::string good = (dir / "good.json").string(), empty = (dir / "empty.json").string();
    const std::string publish = (dir / "publish").string();
    struct CommandCase {
        std::string args;
        int exitCode;
        std::string output;  // a fragment of what it prints
    };
    // The cases run in this order on one publish folder. The first publishes, so the second, with
    // the store's long name, finds no change; the fourth empties the list and so reports removed
    // ids. Exit code 1 stands for a file that was refused or is missing, 2 for a wrong store, id,
    // option or number of arguments.
    const std::vector<CommandCase> cases = {
        {"--store gp --app " + APP + " " + good + " " + publish, 0, "added: admob, kidoz_standalone, oryxads_standalone"},
        {"--store STORE_GOOGLEPLAY --app " + APP + " " + good + " " + publish, 0, "no change"},
        {"--store gp --app " + APP + " " + empty + " " + publish, 1, "the list is empty"},
        {"--store gp --app " + APP + " " + empty + " " + publish + " --allow-empty", 0, "removed: admob"},
        {"--store ios --app " + APP + " " + good + " " + publish, 1, "3 unknown adapter ids for this store (known: (none))"},
        {"--store gp --app " + APP + " " + (dir / "missing.json").string() + " " + publish, 1, "is not a file"},
        {"--store STORE_AMAZON --app " + APP + " " + good + " " + publish, 2, "no priority file for the store"},
        {"--store nowhere --app " + APP + " " + good + " " + publish, 2, "no priority file for the store"},
        {"--store gp --app ../up " + good + " " + publish, 2, "bad application id"},
        {"--store gp " + good + " " + publish, 2, "are required"},
        {"--store gp --app " + APP + " " + good, 2, "are required"},
        {"--store gp --app " + APP + " " + good + " " + publish + " --force", 2, "unknown option '--force'"},
    };
    for (const CommandCase& c : cases) {
        SCOPED_TRACE(c.args);
        const fs::path output = dir / "output.txt";
        // "2>&1" has to follow the redirection to the file; the other way round, error messages
        // would go to the test's own output and the fragments would not be found.
        const int status = std::system(("'" + tool.string() + "' " + c.args + " > '" + output.string() + "' 2>&1").c_str());
        // std::system returns a wait status, not the exit code, and WEXITSTATUS means something
        // only once WIFEXITED holds.
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), c.exitCode) << ::testing::ReadText(output);
        EXPECT_NE(::testing::ReadText(output).find(c.output), std::string::npos) << ::testing::ReadText(output);
    }
    // The fourth case was the last to publish, so the refused and misused commands after it must
    // have left its empty list in place.
    EXPECT_EQ(::testing::ReadText(Published()), R"({"ads_priority": []})");
}

}  // namespace
}  // namespace build_tools
