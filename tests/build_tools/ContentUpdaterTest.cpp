/*
 * Runs the updater that fills one plugin folder with the chosen store's service files, on a real
 * folder tree in the temporary directory. A test lays out store folders and a destination with
 * Put, runs an update, and compares a Snapshot of the result with a literal tree of paths and
 * contents. An update rescues dropped rule files, checks the chosen store's needed files, clears
 * the destination of store files and clutter, and then copies. Refusals are tested by their exact
 * message or type, mostly together with proof that files stayed as they were. The later tests add
 * dry runs, symbolic links on the way and a destination without write permission.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "build_tools/AMultiTargetDirectoryUpdater.h"
#include "build_tools/StoreServiceFilesUpdater.h"
#include "engine/log/Log.h"

namespace fs = std::filesystem;
using build_tools::AMultiTargetDirectoryUpdater;
using build_tools::StoreServiceFilesUpdater;
using build_tools::UpdaterError;
using build_tools::UpdaterFiles;
using shell::StoreId;

namespace {

using Tree = std::map<std::string, std::string>;

// Both paths are relative to the assets folder and end in "/", so a file name can be appended
// directly. The updater's own messages put "Assets/" before them.
const std::string SRC = "StoreServiceFiles/";
const std::string DST = "Plugins/StoreServices/";

// An assets folder in a temporary directory, with a file and folder snapshot to compare.
class ContentUpdaterTest : public ::testing::Test {
protected:
    // The process id in the folder name keeps test processes that run side by side apart, and
    // remove_all clears what an earlier run with the same id left. "outside" lies next to Assets,
    // so its keep.txt shows whether an update ever reached beyond the project.
    void SetUp() override {
        base = fs::temp_directory_path() / ("pavlette_updater_" + std::to_string(::getpid()));
        fs::remove_all(base);
        assets = base / "Assets";
        fs::create_directories(assets);
        fs::create_directories(base / "outside");
        Write(base / "outside" / "keep.txt", "mine");
    }
    // remove_all deletes a symbolic link itself and does not follow it, so the links made by the
    // tests need no clean-up of their own.
    void TearDown() override { fs::remove_all(base); }

    static void Write(const fs::path& file, const std::string& text) {
        // An output stream does not create missing folders, so they are made first. The stream is
        // a temporary that closes at the end of its statement, so the text is on disk when Write
        // returns.
        fs::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    void Put(const std::string& relative, const std::string& text = "x") { Write(assets / relative, text); }
    static std::string Read(const fs::path& file) {
        // A file that cannot be opened reads as an empty string, so comparing with a text that is
        // not empty also proves that the file exists.
        std::ifstream in(file);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Every file and folder below `dir` (relative, folders with a trailing "/"), with file contents.
    std::map<std::string, std::string> Snapshot(const fs::path& dir) const {
        std::map<std::string, std::string> out;
        // A missing folder gives the same empty map as an empty one.
        if (!fs::exists(dir)) return out;
        // By default the iterator does not go into linked folders, so a link to a parent folder
        // cannot make it run in circles.
        for (auto it = fs::recursive_directory_iterator(dir); it != fs::recursive_directory_iterator(); ++it) {
            const std::string rel = fs::relative(it->path(), dir).generic_string();
            // The link test has to come first: is_directory follows links and would record a link
            // to a folder as a real folder.
            if (it->is_symlink())
                out[rel] = "-> link";
            else if (it->is_directory())
                out[rel + "/"] = "";
            else
                out[rel] = Read(it->path());
        }
        return out;
    }
    std::map<std::string, std::string> Destination() const { return Snapshot(assets / DST); }
    void Update(StoreId store) {
        // Each call builds a new UpdaterFiles and a new updater, so two updates in one test share
        // only what is on disk and in the log.
        UpdaterFiles files(assets);
        StoreServiceFilesUpdater updater(files);
        updater.UpdateContentForTarget(store);
    }
    void ExpectFailure(StoreId store, const std::string& message) {
        try {
            Update(store);
            ADD_FAILURE() << "no failure; expected: " << message;
        } catch (const UpdaterError& e) {
            // The whole text is compared, so a failure for some other reason does not pass for the
            // expected one. An exception of another type is not caught here and fails the test.
            EXPECT_EQ(std::string(e.what()), message);
        }
    }

    fs::path base;
    fs::path assets;
    // Google Test builds a new fixture for each test, so the capture holds the messages of one
    // test, but of all the updates in it.
    engine::LogCapture log;
};

TEST(ContentUpdaterRulesTest, PlatformNamesLeaveOutDefaultAndPathsAreNormalised) {
    // The vectors are compared in order, so a store that moves within the list fails this too.
    EXPECT_EQ(AMultiTargetDirectoryUpdater::PlatformNames(),
              (std::vector<std::string>{"STORE_GOOGLEPLAY", "STORE_APPSTORE", "STORE_AMAZON", "STORE_HUAWEI",
                                        "STORE_YANDEX", "STORE_CRAZY", "STORE_PIX", "STORE_DISTRIBUTION"}));
    struct Case {
        const char* in;
        const char* out;
    };
    // In the first case the backslashes become "/" and everything before "Assets" is cut off. In
    // the third, cutting at the last occurrence would give "Assets/y" instead of
    // "Assets/x/Assets/y".
    for (Case c : {Case{"C:\\Project\\Assets\\Store\\a.json", "Assets/Store/a.json"},
                   Case{"/home/me/game/Assets/Store/a.json", "Assets/Store/a.json"},
                   Case{"/p/Assets/x/Assets/y", "Assets/x/Assets/y"},  // the first occurrence
                   Case{"Assets/Store/a.json", "Assets/Store/a.json"},  // no leading "/": whole
                   Case{"relative/file.txt", "relative/file.txt"}})
        EXPECT_EQ(AMultiTargetDirectoryUpdater::NormalizePath(c.in), c.out) << c.in;
}

TEST_F(ContentUpdaterTest, ACleanUpdateClearsEveryStoresFilesAndClutterThenCopiesTheChosenStore) {
    Put(SRC + "STORE_GOOGLEPLAY/google-services.json", "gp");
    Put(SRC + "STORE_GOOGLEPLAY/res/values.xml", "gp values");
    Put(SRC + "STORE_HUAWEI/agconnect-services.json", "hw");
    Put(SRC + "STORE_HUAWEI/res/hw.xml", "hw values");
    // Left from a Huawei build, with clutter and a file of nobody's.
    Put(DST + "agconnect-services.json", "hw");
    // This goes because Huawei's store folder holds the same relative path, res/hw.xml, although
    // Huawei is not the chosen store. notes.txt is in no store folder and stays.
    Put(DST + "res/hw.xml", "hw values");
    Put(DST + "res/hw.xml.meta", "clutter");
    // The folder holds nothing but clutter, and the expected tree has no "old/": a folder emptied
    // by the clean-up goes too.
    Put(DST + "old/.DS_Store", "clutter");
    Put(DST + "notes.txt", "someone's");
    const Tree huaweiBefore = Snapshot(assets / (SRC + "STORE_HUAWEI"));

    Update(StoreId::STORE_GOOGLEPLAY);

    EXPECT_EQ(Destination(), (Tree{{"google-services.json", "gp"},
                                   {"notes.txt", "someone's"},
                                   {"res/", ""},
                                   {"res/values.xml", "gp values"}}));
    // The clean-up uses the store folders as lists of what to delete from the destination, and the
    // files in them must survive that.
    EXPECT_EQ(Snapshot(assets / (SRC + "STORE_HUAWEI")), huaweiBefore);
    // Only two store folders were laid out above, so the update itself must have made the other
    // six.
    for (const std::string& store : AMultiTargetDirectoryUpdater::PlatformNames())
        EXPECT_TRUE(fs::is_directory(assets / (SRC + store))) << store;
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
}

TEST_F(ContentUpdaterTest, ARuleFileDroppedIntoTheDestinationIsRescuedIntoItsStoreFolder) {
    // Google Play's folder exists but lacks google-services.json, so the dropped file is the only
    // copy. Clearing the destination before the rescue would lose it.
    Put(SRC + "STORE_GOOGLEPLAY/readme.txt", "gp");
    Put(DST + "google-services.json", "dropped gp");
    Put(DST + "agconnect-services.json", "dropped hw");

    Update(StoreId::STORE_GOOGLEPLAY);

    EXPECT_EQ(Read(assets / (SRC + "STORE_GOOGLEPLAY/google-services.json")), "dropped gp");
    EXPECT_EQ(Read(assets / (SRC + "STORE_HUAWEI/agconnect-services.json")), "dropped hw");
    // The chosen store's file comes back with the copy; Huawei's stays in its folder.
    EXPECT_EQ(Destination(), (Tree{{"google-services.json", "dropped gp"}, {"readme.txt", "gp"}}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "file 'google-services.json' was moved into 'STORE_GOOGLEPLAY' folder."));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "file 'agconnect-services.json' was moved into 'STORE_HUAWEI' folder."));
}

TEST_F(ContentUpdaterTest, AMissingRequiredFileStopsBeforeAnythingIsDeletedAndAMissingOptionalOneWarns) {
    // The folder exists and holds a file, so the failure comes from the missing required file and
    // not from a missing folder.
    Put(SRC + "STORE_HUAWEI/other.txt", "hw");
    Put(DST + "old.txt", "old");
    Put(SRC + "STORE_AMAZON/old.txt", "amazon");  // so the clean-up would delete it
    Put(DST + "x.meta", "clutter");
    const Tree before = Destination();
    ExpectFailure(StoreId::STORE_HUAWEI, "You miss 'agconnect-services.json' it necceserily!");
    // Both old.txt and x.meta would fall to the clean-up. That they are still there shows that the
    // check for required files runs before the first deletion.
    EXPECT_EQ(Destination(), before);

    // Amazon's required file is not looked for in a Google Play update; Google Play's is optional.
    fs::remove(assets / (SRC + "STORE_AMAZON/old.txt"));
    Put(SRC + "STORE_GOOGLEPLAY/a.txt", "gp");
    Update(StoreId::STORE_GOOGLEPLAY);
    // The list must match exactly, so this is the only warning of both updates, and nothing is
    // said about Amazon's file.
    EXPECT_EQ(log.Texts(engine::LogLevel::Warning),
              std::vector<std::string>{"Are you miss 'google-services.json'? Please put it into "
                                       "'Assets/StoreServiceFiles/STORE_GOOGLEPLAY'"});
}

TEST_F(ContentUpdaterTest, ASecondStoreReplacesTheFirst) {
    Put(SRC + "STORE_GOOGLEPLAY/google-services.json", "gp");
    Put(SRC + "STORE_GOOGLEPLAY/gp/only.txt", "gp");
    Put(SRC + "STORE_AMAZON/api_key.txt", "amazon");
    Update(StoreId::STORE_GOOGLEPLAY);
    // Snapshot counts folders too: google-services.json, gp/ and gp/only.txt make three.
    ASSERT_EQ(Destination().size(), 3u);
    Update(StoreId::STORE_AMAZON);
    EXPECT_EQ(Destination(), (Tree{{"api_key.txt", "amazon"}}));
    Update(StoreId::STORE_GOOGLEPLAY);  // and back, with nothing left of Amazon
    EXPECT_EQ(Destination(), (Tree{{"google-services.json", "gp"}, {"gp/", ""}, {"gp/only.txt", "gp"}}));
}

TEST_F(ContentUpdaterTest, TheDefaultStoreHasNoFolderUnlessOneIsMadeByHand) {
    Put(DST + "keep.txt", "k");
    // DEFAULT is not among the platform names, so the update does not make its folder as it does
    // for the other stores.
    ExpectFailure(StoreId::DEFAULT, "You are not have a dir 'Assets/StoreServiceFiles/DEFAULT'! Please create it and "
                                    "put service files if it needs!");
    EXPECT_EQ(Destination(), (Tree{{"keep.txt", "k"}}));
    Put(SRC + "DEFAULT/d.txt", "d");
    Update(StoreId::DEFAULT);
    // keep.txt is in no store folder, so the clean-up passes over it here as well.
    EXPECT_EQ(Destination(), (Tree{{"d.txt", "d"}, {"keep.txt", "k"}}));
}

TEST_F(ContentUpdaterTest, SymbolicLinksInStoreFoldersAreRefusedAndNothingIsDeleted) {
    Put(SRC + "STORE_GOOGLEPLAY/google-services.json", "gp");
    Put(DST + "google-services.json", "old");
    Put(DST + "a.meta", "clutter");
    const Tree before = Destination();
    struct Case {
        const char* what;
        std::string link;  // below the assets folder
        fs::path target;
    };
    // None of the links is in the chosen store's folder. They are refused all the same, because
    // the clean-up reads the folders of all stores, not just Google Play's.
    const Case cases[] = {
        {"a file link", SRC + "STORE_HUAWEI/keep.txt", base / "outside" / "keep.txt"},
        {"a folder link", SRC + "STORE_AMAZON/sub", base / "outside"},
        {"a link to a parent", SRC + "STORE_PIX/up", assets},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::create_directories((assets / c.link).parent_path());
        // Some systems distinguish links to folders from links to files, so the call is chosen by
        // what the target is.
        if (fs::is_directory(c.target))
            fs::create_directory_symlink(c.target, assets / c.link);
        else
            fs::create_symlink(c.target, assets / c.link);
        ExpectFailure(StoreId::STORE_GOOGLEPLAY, "Refused '" + ("Assets/" + c.link) +
                                                     "': symbolic links in store folders could lead outside the destination");
        // The old google-services.json and the clutter are both still there, so neither the
        // clean-up nor the copy had begun.
        EXPECT_EQ(Destination(), before);
        EXPECT_EQ(Read(base / "outside" / "keep.txt"), "mine");
        // This removes the link and not its target, so the next row meets only its own link.
        fs::remove(assets / c.link);
    }
}

TEST_F(ContentUpdaterTest, ALinkedFolderInsideTheDestinationIsNotFollowed) {
    // The path matches keep.txt behind the link made below, so an update that followed the link
    // would delete or overwrite the file outside.
    Put(SRC + "STORE_GOOGLEPLAY/sub/keep.txt", "gp");
    fs::create_directories(assets / DST);
    fs::create_directory_symlink(base / "outside", assets / (DST + "sub"));
    ExpectFailure(StoreId::STORE_GOOGLEPLAY,
                  "Refused 'Assets/Plugins/StoreServices/sub/keep.txt': 'Assets/Plugins/StoreServices/sub' is a symbolic link");
    EXPECT_EQ(Read(base / "outside" / "keep.txt"), "mine");
}

// An updater whose destination or rules are wrong, to see what is refused before anything is touched.
class OddUpdater final : public AMultiTargetDirectoryUpdater {
public:
    OddUpdater(UpdaterFiles& files, std::string dst, std::vector<CheckRule> rules)
        : AMultiTargetDirectoryUpdater(files), _dst(std::move(dst)), _rules(std::move(rules)) {}
    std::string DirDst() const override { return _dst; }
    // The source root is the same in all cases, so only the destination and the rules decide what
    // is refused.
    std::string DirSrcPlatformRoot() const override { return "Assets/Stores"; }
    std::vector<CheckRule> CheckRules() const override { return _rules; }

private:
    std::string _dst;
    std::vector<CheckRule> _rules;
};

TEST_F(ContentUpdaterTest, StrangeDestinationsAndClimbingFileNamesFailBeforeAnythingIsTouched) {
    struct Case {
        std::string dst;
        std::vector<AMultiTargetDirectoryUpdater::CheckRule> rules;
        std::string message;
    };
    // The first two destinations break the rule on shape: one has no subfolder, the other does not
    // begin with "Assets". The third has the right shape but climbs, and its message stops at the
    // first ".." part. In the last, "../../outside/keep.txt" taken from Assets/Out climbs over Out
    // and Assets and lands on the keep.txt next to the project.
    const Case cases[] = {
        {"Assets", {}, "Yu try to create dir with strange path 'Assets'! Must have one sub dir and begins from 'Assets'!"},
        {"Project/Out", {}, "Yu try to create dir with strange path 'Project/Out'! Must have one sub dir and begins from 'Assets'!"},
        {"Assets/../../outside", {}, "Refused 'Assets/..': a '..' part would lead outside the project folders"},
        {"Assets/Out", {{StoreId::STORE_GOOGLEPLAY, {"../../outside/keep.txt"}, true}},
         "Refused file name '../../outside/keep.txt': it would lead outside the store folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dst);
        // The snapshot is taken of `base`, not of Assets, so a file made or changed next to the
        // project would show too.
        const Tree before = Snapshot(base);
        UpdaterFiles files(assets);
        OddUpdater updater(files, c.dst, c.rules);
        if (c.dst == "Assets/Out") {
            EXPECT_THROW(updater.UpdateContentForTarget(StoreId::STORE_GOOGLEPLAY), UpdaterError);
            EXPECT_EQ(Read(base / "outside" / "keep.txt"), "mine");
            continue;
        }
        try {
            updater.UpdateContentForTarget(StoreId::STORE_GOOGLEPLAY);
            ADD_FAILURE() << "no failure";
        } catch (const UpdaterError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
        EXPECT_EQ(Snapshot(base), before);
    }
}

TEST_F(ContentUpdaterTest, ADryRunPrintsWhatItWouldDoAndChangesNothing) {
    Put(SRC + "STORE_GOOGLEPLAY/res/values.xml", "gp");
    Put(SRC + "STORE_HUAWEI/agconnect-services.json", "hw");
    Put(DST + "agconnect-services.json", "hw");
    Put(DST + "google-services.json", "dropped");
    Put(DST + "x.meta", "clutter");
    const Tree before = Snapshot(base);
    std::vector<std::string> lines;
    // The second argument turns on the dry run, and the third receives one line of text for each
    // step that would be taken.
    UpdaterFiles files(assets, true, [&](const std::string& line) { lines.push_back(line); });
    StoreServiceFilesUpdater updater(files);
    updater.UpdateContentForTarget(StoreId::STORE_GOOGLEPLAY);

    EXPECT_EQ(Snapshot(base), before);
    // Looks for the exact line anywhere in the output, so the order of the steps is not checked
    // here.
    auto has = [&](const std::string& line) { return std::find(lines.begin(), lines.end(), line) != lines.end(); };
    const std::string src = "Assets/StoreServiceFiles/";
    const std::string dst = "Assets/Plugins/StoreServices/";
    // Only the Google Play and Huawei folders were laid out, so Amazon's would have to be made.
    EXPECT_TRUE(has("would create folder " + src + "STORE_AMAZON"));
    // This file is moved because its store folder has no copy. agconnect-services.json is already
    // in Huawei's folder, so it is simply deleted from the destination.
    EXPECT_TRUE(has("would move " + dst + "google-services.json to " + src + "STORE_GOOGLEPLAY/google-services.json"));
    EXPECT_TRUE(has("would delete " + dst + "agconnect-services.json"));
    EXPECT_TRUE(has("would delete " + dst + "x.meta"));
    // The rescued file is copied back, as the real run would do.
    EXPECT_TRUE(has("would copy " + src + "STORE_GOOGLEPLAY/google-services.json to " + dst + "google-services.json"));
    EXPECT_TRUE(has("would create folder " + dst + "res"));
    EXPECT_TRUE(has("would copy " + src + "STORE_GOOGLEPLAY/res/values.xml to " + dst + "res/values.xml"));
}

TEST_F(ContentUpdaterTest, CopyingFailsForAMissingSourceAndForAFileAlreadyThere) {
    UpdaterFiles files(assets);
    try {
        AMultiTargetDirectoryUpdater::CopyRecursive(files, "Assets/Nowhere", "Assets/Out");
        ADD_FAILURE() << "no failure";
    } catch (const build_tools::DirectoryNotFoundError& e) {
        // This message gives the full path on disk, not the "Assets/..." form that most other
        // messages use.
        EXPECT_EQ(std::string(e.what()), "Source directory not found: " + (assets / "Nowhere").string());
    }
    Put("From/a.txt", "new");
    Put("Out/a.txt", "old");
    // The copy does not overwrite, so an update has to clear old store files from the destination
    // before it copies the new ones.
    EXPECT_THROW(AMultiTargetDirectoryUpdater::CopyRecursive(files, "Assets/From", "Assets/Out"), UpdaterError);
    EXPECT_EQ(Read(assets / "Out/a.txt"), "old");
}

// A link in place of a folder the updater works in: nothing outside the project changes, in the
// real run or the dry run, and the refusal names the link.
TEST_F(ContentUpdaterTest, ALinkInPlaceOfAnyFolderOnTheWayIsRefusedBeforeAnythingChanges) {
    struct Case {
        std::string name;
        std::string link;    // below the assets folder, made a link to base/outside/<name>
        Tree outside;        // what the link's target holds
        std::string message;
    };
    // The names are ones that an update following the link would act on: a file to delete, a rule
    // file and a piece of clutter.
    const Tree plugins = {{"StoreServices/agconnect-services.json", "theirs"},
                          {"StoreServices/google-services.json", "theirs"},
                          {"StoreServices/x.meta", "theirs"}};
    // The destination's link path is cut by one character to drop the final "/". With it,
    // parent_path() would return the folder itself, which would then be created where the link has
    // to go.
    const std::vector<Case> cases = {
        {"plugins", "Plugins", plugins,
         "Refused 'Assets/Plugins/StoreServices': 'Assets/Plugins' is a symbolic link"},
        {"store-root", "StoreServiceFiles", {{"STORE_GOOGLEPLAY/google-services.json", "theirs"}},
         "Refused 'Assets/StoreServiceFiles': 'Assets/StoreServiceFiles' is a symbolic link"},
        {"store-folder", SRC + "STORE_HUAWEI", {{"other.txt", "theirs"}},
         "Refused 'Assets/StoreServiceFiles/STORE_HUAWEI': a store folder must not be a symbolic link"},
        {"destination", DST.substr(0, DST.size() - 1), {{"google-services.json", "theirs"}, {"api_key.txt", "theirs"}},
         "Refused 'Assets/Plugins/StoreServices': the destination must not be a symbolic link"},
    };
    for (const bool dryRun : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name + (dryRun ? " (dry run)" : ""));
            // Each round starts from nothing, so the link and the files of the round before cannot
            // affect it.
            fs::remove_all(assets);
            fs::remove_all(base / "outside");
            // Store folders and a destination as a Huawei build leaves them, with a dropped rule file.
            for (const std::string& store : AMultiTargetDirectoryUpdater::PlatformNames())
                fs::create_directories(assets / (SRC + store));
            Put(SRC + "STORE_GOOGLEPLAY/google-services.json", "gp");
            Put(SRC + "STORE_AMAZON/api_key.txt", "amazon");
            Put(SRC + "STORE_HUAWEI/agconnect-services.json", "hw");
            Put(DST + "agconnect-services.json", "hw");
            Put(DST + "api_key.txt", "dropped amazon");
            Put(DST + "y.meta", "clutter");
            const fs::path target = base / "outside" / c.name;
            fs::create_directories(target);
            for (const auto& [path, text] : c.outside) Write(target / path, text);
            // The real folder has to go before a link can take its name. In the "plugins" row this
            // also removes the destination files put there just above, and the link's target
            // supplies others.
            fs::remove_all(assets / c.link);
            fs::create_directories((assets / c.link).parent_path());
            fs::create_directory_symlink(target, assets / c.link);
            // Both snapshots are taken with the link already in place, so they differ later only
            // if the update changed something.
            const Tree outsideBefore = Snapshot(base / "outside");
            const Tree assetsBefore = Snapshot(assets);

            std::vector<std::string> lines;
            UpdaterFiles files(assets, dryRun, [&](const std::string& line) { lines.push_back(line); });
            StoreServiceFilesUpdater updater(files);
            try {
                updater.UpdateContentForTarget(StoreId::STORE_GOOGLEPLAY);
                ADD_FAILURE() << "no failure; expected: " << c.message;
            } catch (const UpdaterError& e) {
                EXPECT_EQ(std::string(e.what()), c.message);
            }
            EXPECT_EQ(Snapshot(base / "outside"), outsideBefore);
            EXPECT_EQ(Snapshot(assets), assetsBefore);
            // No step is announced in either mode, so the refusal comes even before the creation
            // of missing store folders.
            EXPECT_EQ(lines, std::vector<std::string>{});
        }
    }
}

TEST_F(ContentUpdaterTest, LinksOnTheWayAreFoundInEveryPartOfAPath) {
    fs::create_directories(assets / "A/B");
    fs::create_directory_symlink(base / "outside", assets / "A/B/L");
    UpdaterFiles files(assets);
    // `link` is the part of the path that is the link, or empty if no part is one.
    struct Case {
        std::string path;
        std::string link;
    };
    // The answer is the link and not the whole path, even when the parts after it do not exist. A
    // "." part is dropped: "Assets/A/./B/L/x" gives "Assets/A/B/L".
    const std::vector<Case> cases = {
        {"Assets", ""},
        {"Assets/A/B", ""},
        {"Assets/A/B/L", "Assets/A/B/L"},
        {"Assets/A/B/L/keep.txt", "Assets/A/B/L"},
        {"Assets/A/B/L/new/deeper.txt", "Assets/A/B/L"},
        {"Assets/A/./B/L/x", "Assets/A/B/L"},
    };
    for (const Case& c : cases) EXPECT_EQ(files.LinkOnTheWay(c.path), c.link) << c.path;
    // Every changing operation refuses such a path, whatever a caller checked before.
    Put("in.txt", "in");
    EXPECT_THROW(files.CreateDir("Assets/A/B/L/new"), UpdaterError);
    // Copying and moving are tried with the link on the target's side and on the source's side,
    // since each end can lead outside.
    EXPECT_THROW(files.CopyFile("Assets/in.txt", "Assets/A/B/L/in.txt"), UpdaterError);
    EXPECT_THROW(files.CopyFile("Assets/A/B/L/keep.txt", "Assets/copy.txt"), UpdaterError);
    EXPECT_THROW(files.MoveFile("Assets/A/B/L/keep.txt", "Assets/moved.txt"), UpdaterError);
    EXPECT_THROW(files.MoveFile("Assets/in.txt", "Assets/A/B/L/in.txt"), UpdaterError);
    EXPECT_THROW(files.DeleteFile("Assets/A/B/L/keep.txt"), UpdaterError);
    EXPECT_EQ(Snapshot(base / "outside"), (Tree{{"keep.txt", "mine"}}));
    // The refused move must not have taken its source away.
    EXPECT_TRUE(fs::exists(assets / "in.txt"));
    // The link itself may go: that never touches what it points at.
    files.DeleteFile("Assets/A/B/L");
    // symlink_status looks at the link itself, so a link left behind would be seen whether or not
    // its target exists.
    EXPECT_FALSE(fs::exists(fs::symlink_status(assets / "A/B/L")));
    EXPECT_EQ(Read(base / "outside" / "keep.txt"), "mine");
}

// Root writes into any folder, so the run that must be refused goes as nobody.
std::string AsUnprivileged(const std::function<std::string()>& run) {
    // An ordinary user is already bound by folder permissions, so the run needs no child process.
    if (::geteuid() != 0) return run();
    int fds[2];
    if (::pipe(fds) != 0) return "no pipe";
    // A process that has given up root cannot take it back, so a child does it and the test
    // process keeps its rights. The child has its own copy of memory, fixture included, and leaves
    // by _exit, so it runs no destructors or TearDown that would delete the shared folders.
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        std::string result = "could not drop privileges";
        // The group goes first, because after setuid the process no longer has the right to change
        // it. If either call fails, `run` is not called and the text set above is returned.
        if (::setgid(65534) == 0 && ::setuid(65534) == 0) result = run();
        (void)!::write(fds[1], result.data(), result.size());
        ::_exit(0);
    }
    ::close(fds[1]);
    std::string result;
    char buffer[512];
    // The read returns 0 only when all writing ends are closed, so the parent has to close its own
    // copy first or it would wait forever.
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) result.append(buffer, static_cast<std::size_t>(n));
    ::close(fds[0]);
    // The child is waited for so that it does not stay behind as a zombie. The result is the text
    // from the pipe, not this status.
    int status = 0;
    ::waitpid(pid, &status, 0);
    return result;
}

TEST_F(ContentUpdaterTest, TheDryRunOnAReadOnlyDestinationFailsAsTheRealRunDoes) {
    // With all store folders in place there is nothing to create, so the first change the update
    // tries is the deletion in the destination.
    for (const std::string& store : AMultiTargetDirectoryUpdater::PlatformNames())
        fs::create_directories(assets / (SRC + store));
    Put(SRC + "STORE_GOOGLEPLAY/google-services.json", "gp");
    Put(SRC + "STORE_HUAWEI/agconnect-services.json", "hw");
    Put(DST + "agconnect-services.json", "hw");
    if (::geteuid() == 0) {
        // As root, the files made so far belong to root. They are handed to the user the child
        // becomes, so that only the folder's missing write permission stands in its way.
        for (const auto& entry : fs::recursive_directory_iterator(base)) {
            ASSERT_EQ(::chown(entry.path().c_str(), 65534, 65534), 0) << entry.path();
        }
    }
    // The iterator above does not return `base` itself. Without root this call sets the owner and
    // group to the process's own ids.
    ASSERT_EQ(::chown(base.c_str(), ::geteuid() == 0 ? 65534 : ::geteuid(), ::geteuid() == 0 ? 65534 : ::getegid()), 0);
    // Deleting a file needs write permission on its folder, not on the file. Read and execute
    // stay, so the update can still list and read the destination.
    fs::permissions(assets / DST, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                      fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    const Tree before = Snapshot(base);
    auto run = [this](bool dryRun) {
        // Only text comes back through the pipe, so the exception is caught inside the run and its
        // message returned. "no failure" cannot match the expected message.
        return AsUnprivileged([this, dryRun] {
            UpdaterFiles files(assets, dryRun, [](const std::string&) {});
            StoreServiceFilesUpdater updater(files);
            try {
                updater.UpdateContentForTarget(StoreId::STORE_GOOGLEPLAY);
                return std::string("no failure");
            } catch (const UpdaterError& e) {
                return std::string(e.what());
            }
        });
    };
    const std::string expected = "Cannot delete 'Assets/Plugins/StoreServices/agconnect-services.json': Permission denied";
    // The real run can go first because it fails at its first deletion and leaves the tree as it
    // was for the dry run.
    EXPECT_EQ(run(false), expected);
    EXPECT_EQ(run(true), expected);
    EXPECT_EQ(Snapshot(base), before);
    // TearDown could not empty a folder without write permission as an ordinary user, so the
    // permission is given back. The checks above are EXPECTs, so this line is reached even when
    // they fail.
    fs::permissions(assets / DST, fs::perms::owner_all);
}

}  // namespace
