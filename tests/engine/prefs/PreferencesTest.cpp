/*
 * Drives the static Preferences store through its public calls and checks the outcome by reading
 * back in the same run, after Close, and through a separate SQLite connection to the same file.
 * Close stands for the end of a run, because the next call opens the file again. The store is
 * shared by the whole process, so the fixture points it at a new folder for each test and back to
 * the default path afterwards. Damage tests put bad bytes on disk before the first use of a path,
 * then compare files and captured log lines. The crash test kills a writing child repeatedly and
 * checks what the file holds after each kill.
 */
#include "engine/prefs/Preferences.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/log/Log.h"
#include "engine/platform/Platform.h"
#include "support/KillTestChild.h"

namespace fs = std::filesystem;
using engine::LogCapture;
using engine::LogLevel;
using engine::Preferences;

namespace {

// Reads in binary mode so that files can be compared byte for byte. A path that cannot be opened
// gives an empty string.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary, so it is flushed and closed before the function returns and the next
// reader sees all the bytes.
void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A second connection to the file, as another process (or the next run) sees it.
class RawDatabase {
public:
    explicit RawDatabase(const fs::path& path) {
        // Without SQLITE_OPEN_CREATE a missing file is a failure instead of a new empty database,
        // so a check cannot run against a file this class made itself.
        if (sqlite3_open_v2(path.c_str(), &_db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << "cannot open " << path << ": " << sqlite3_errmsg(_db);
        }
    }
    // Query finalizes its statement before returning, so none is left to keep the connection from
    // closing.
    ~RawDatabase() { sqlite3_close(_db); }
    // The handle has one owner; a copy would close it a second time.
    RawDatabase(const RawDatabase&) = delete;
    RawDatabase& operator=(const RawDatabase&) = delete;

    // First column of the first row as text; nullopt when there is no row.
    std::optional<std::string> Query(const std::string& sql) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(_db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << sql << ": " << sqlite3_errmsg(_db);
            return std::nullopt;
        }
        std::optional<std::string> result;
        if (sqlite3_step(stmt) == SQLITE_ROW) {
            // SQLite converts numbers to text here, so a stored integer 5 compares equal to "5".
            // An SQL NULL gives a null pointer and becomes "", which keeps it apart from the
            // nullopt for no row.
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            result = text ? text : "";
        }
        // The column text belongs to the statement, so it had to be copied into result first.
        // Finalizing also ends the read, which lets the next Query on this connection see newer
        // commits.
        sqlite3_finalize(stmt);
        return result;
    }
    void Exec(const std::string& sql) {
        char* message = nullptr;
        if (sqlite3_exec(_db, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
            ADD_FAILURE() << sql << ": " << (message ? message : "?");
        }
        // The message is allocated by SQLite and must go back through its own free, which accepts
        // null when there was no error.
        sqlite3_free(message);
    }

private:
    sqlite3* _db = nullptr;
};

class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id separates test binaries running side by side; the counter separates tests
        // inside one process.
        static int counter = 0;
        _dir = fs::temp_directory_path() /
               ("pavlette_prefs_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
        fs::create_directories(_dir);
        _path = _dir / "prefs.sqlite3";
        // Tests rely on the file not being opened until the first real use: one of them writes a
        // damaged file to _path after this call.
        Preferences::SetDatabasePath(_path);
    }
    void TearDown() override {
        // Letting go of the test database comes before deleting its folder, so no connection stays
        // open on a removed file.
        Preferences::SetDatabasePath({});
        std::error_code ec;
        // The error_code overload keeps a failed cleanup from throwing out of TearDown.
        fs::remove_all(_dir, ec);
    }

    fs::path _dir;
    fs::path _path;
};

TEST_F(PreferencesTest, MissingKeysGiveTheDefault) {
    EXPECT_EQ(Preferences::GetInt("missing"), 0);
    EXPECT_EQ(Preferences::GetInt("missing", -7), -7);
    EXPECT_EQ(Preferences::GetString("missing"), "");
    EXPECT_EQ(Preferences::GetString("missing", "fallback"), "fallback");
    EXPECT_FALSE(Preferences::HasKey("missing"));
}

TEST_F(PreferencesTest, IntegersOverwriteAndKeepTheirFullRange) {
    // The default 5 used below is not in this list, so a lost value cannot pass as a stored one;
    // in particular 0 must not read as missing. 42 comes last because it is the value expected
    // after reopening.
    for (int value : {1, 0, -1, INT_MAX, INT_MIN, 42}) {
        Preferences::SetInt("n", value);
        EXPECT_EQ(Preferences::GetInt("n", 5), value);
    }
    Preferences::Close();
    EXPECT_EQ(Preferences::GetInt("n"), 42);
}

TEST_F(PreferencesTest, AKeyHoldsOneKindAndTheOtherKindReadsAsDefault) {
    Preferences::SetInt("coins", 5);
    // The text "5" would convert cleanly to a number, so getting -1 below shows that kinds are not
    // converted.
    Preferences::SetString("name", "5");
    EXPECT_EQ(Preferences::GetString("coins", "none"), "none");
    EXPECT_EQ(Preferences::GetInt("name", -1), -1);
    EXPECT_TRUE(Preferences::HasKey("coins"));
    EXPECT_TRUE(Preferences::HasKey("name"));

    // Each key now changes kind. The new value must replace the old one, not sit beside it, and
    // that must still hold after the reopen.
    Preferences::SetString("coins", "many");
    Preferences::SetInt("name", 7);
    Preferences::Close();
    EXPECT_EQ(Preferences::GetInt("coins", -1), -1);
    EXPECT_EQ(Preferences::GetString("coins"), "many");
    EXPECT_EQ(Preferences::GetString("name", "none"), "none");
    EXPECT_EQ(Preferences::GetInt("name"), 7);
}

TEST_F(PreferencesTest, DeleteKeyRemovesOnlyThatKeyForGood) {
    Preferences::SetInt("group_index", 3);
    Preferences::SetString("FirstLaunch", "kept");
    Preferences::DeleteKey("group_index");
    // Deleting a key that was never set must do nothing and leave the others in place.
    Preferences::DeleteKey("never_set");
    EXPECT_FALSE(Preferences::HasKey("group_index"));
    EXPECT_EQ(Preferences::GetInt("group_index", -1), -1);

    Preferences::Close();
    EXPECT_FALSE(Preferences::HasKey("group_index"));
    EXPECT_EQ(Preferences::GetString("FirstLaunch"), "kept");
}

TEST_F(PreferencesTest, DeleteAllRemovesEveryKeyForGoodAndLaterSetsWork) {
    Preferences::SetInt("a", 1);
    Preferences::SetString("b", "2");
    Preferences::DeleteAll();
    EXPECT_FALSE(Preferences::HasKey("a"));
    EXPECT_FALSE(Preferences::HasKey("b"));
    // Set after DeleteAll and expected after the reopen, so the deletion must not reach the file
    // later than this write.
    Preferences::SetInt("c", 3);

    Preferences::Close();
    EXPECT_FALSE(Preferences::HasKey("a"));
    EXPECT_FALSE(Preferences::HasKey("b"));
    EXPECT_EQ(Preferences::GetInt("c"), 3);
}

TEST_F(PreferencesTest, NastyKeysAndValuesSurviveReopen) {
    std::string megabyte(1 << 20, '\0');
    for (size_t i = 0; i < megabyte.size(); ++i) megabyte[i] = static_cast<char>('a' + i % 26);
    struct Case {
        const char* name;
        std::string key;
        std::string value;
    };
    // The strings with NUL bytes are built with explicit lengths, 3 and 4; from a plain pointer
    // "a\0b" would shrink to "a".
    const std::vector<Case> cases = {
        {"empty key", "", "value of the empty key"},
        {"empty value", "empty", ""},
        {"unicode", "ключ_🔑_鍵", "Платье 👗 ドレス ✓"},
        {"SQL in key and value", "k'); DROP TABLE preferences; --", "'); DELETE FROM preferences; --\""},
        {"embedded NUL", std::string("a\0b", 3), std::string("x\0y\0", 4)},
        {"bytes that are not UTF-8", "raw", "\xff\xfe\x80"},
        {"long key", std::string(10000, 'k'), "short"},
        {"one-megabyte value", "big", megabyte},
    };
    // All cases are stored before any is read, so two keys that were wrongly treated as one would
    // show up as an overwritten value.
    for (const auto& c : cases) Preferences::SetString(c.key, c.value);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The "default" argument tells a stored empty value from a missing key, since only the
        // missing key may return it.
        EXPECT_EQ(Preferences::GetString(c.key, "default"), c.value);
    }
    Preferences::Close();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(Preferences::HasKey(c.key));
        EXPECT_EQ(Preferences::GetString(c.key, "default"), c.value);
    }
    // Keys that differ only after a NUL, or only by the SQL in them, stay distinct.
    EXPECT_FALSE(Preferences::HasKey("a"));
    EXPECT_FALSE(Preferences::HasKey("k"));
    EXPECT_EQ(RawDatabase(_path).Query("SELECT count(*) FROM preferences"), std::to_string(cases.size()));
}

TEST_F(PreferencesTest, EveryChangeIsOnDiskWhenTheCallReturns) {
    Preferences::SetInt("coins", 5);
    Preferences::SetString("name", "Lia");
    // Opened while Preferences is still in use and without a Close, so it can only see what was
    // already committed.
    RawDatabase other(_path);
    EXPECT_EQ(other.Query("SELECT value FROM preferences WHERE key = 'coins'"), "5");
    EXPECT_EQ(other.Query("SELECT value FROM preferences WHERE key = 'name'"), "Lia");

    Preferences::DeleteKey("coins");
    EXPECT_EQ(other.Query("SELECT count(*) FROM preferences WHERE key = 'coins'"), "0");
    Preferences::DeleteAll();
    EXPECT_EQ(other.Query("SELECT count(*) FROM preferences"), "0");
}

TEST_F(PreferencesTest, TheDefaultFileIsInThePersistentDataFolder) {
    Preferences::SetDatabasePath({});
    const fs::path expected = engine::Platform::PersistentDataPath() / "prefs.sqlite3";
    EXPECT_EQ(Preferences::DatabasePath(), expected);
    // 0 is also what GetInt gives for a missing key, so only the direct look at the row below
    // proves that it was written.
    Preferences::SetInt("muz", 0);
    EXPECT_EQ(RawDatabase(expected).Query("SELECT value FROM preferences WHERE key = 'muz'"), "0");
    // TearDown removes only _dir, so the row written to the default file has to be cleared here.
    Preferences::DeleteAll();
    Preferences::Close();
}

TEST_F(PreferencesTest, SetDatabasePathClosesTheOldFileAndOpensTheNew) {
    Preferences::SetInt("x", 1);
    const fs::path other = _dir / "other.sqlite3";
    Preferences::SetDatabasePath(other);
    EXPECT_EQ(Preferences::DatabasePath(), other);
    // The same key lives in both files with different values, 1 and 2, so anything carried over in
    // memory from one path to the other would show.
    EXPECT_FALSE(Preferences::HasKey("x"));
    Preferences::SetInt("x", 2);
    Preferences::SetDatabasePath(_path);
    EXPECT_EQ(Preferences::GetInt("x"), 1);
    Preferences::SetDatabasePath(other);
    EXPECT_EQ(Preferences::GetInt("x"), 2);
}

TEST_F(PreferencesTest, RowsOfKindsWeNeverWriteReadAsDefaultAndCanBeDeleted) {
    Preferences::SetInt("ok", 1);
    Preferences::Close();
    {
        RawDatabase raw(_path);
        // 1099511627776 is 2 to the power 40, too big for an int. Its low 32 bits are zero, so
        // cutting it down would give 0 and not the expected -3.
        raw.Exec("INSERT INTO preferences VALUES ('huge', 1099511627776), ('real', 1.5), ('blob', x'00ff')");
    }
    for (const char* key : {"huge", "real", "blob"}) {
        SCOPED_TRACE(key);
        // Such a row counts as present although neither getter returns its value.
        EXPECT_TRUE(Preferences::HasKey(key));
        EXPECT_EQ(Preferences::GetInt(key, -3), -3);
        EXPECT_EQ(Preferences::GetString(key, "d"), "d");
    }
    EXPECT_EQ(Preferences::GetInt("ok"), 1);
    Preferences::DeleteKey("huge");
    Preferences::Close();
    EXPECT_FALSE(Preferences::HasKey("huge"));
    EXPECT_TRUE(Preferences::HasKey("real"));
}

// Files that cannot serve: the run goes on in memory, an error names the file, the file is untouched.
TEST_F(PreferencesTest, ADamagedFileIsKeptAsideAndAFreshFileRemembersLaterRuns) {
    // A real database over several pages, written through the class itself.
    auto makeDatabase = [this](const fs::path& path) {
        Preferences::SetDatabasePath(path);
        for (int i = 0; i < 300; ++i)
            Preferences::SetString("item" + std::to_string(i), std::string(200, 'v'));
        // Closing comes before reading the bytes: in WAL mode the last connection to close
        // normally merges the log into the main file. The 300 values of 200 bytes take 60000
        // bytes, enough for the page offsets used below.
        Preferences::Close();
        return ReadBytes(path);
    };
    struct Case {
        const char* name;
        // Built inside the loop, one case at a time, because makeDatabase moves the shared
        // Preferences path.
        std::function<fs::path()> make;  // gives the path to open
    };
    const std::vector<Case> cases = {
        {"garbage",
         [&] {
             fs::path p = _dir / "text.sqlite3";
             std::string text;
             // 200 lines of 23 bytes make 4600 bytes, more than one 4096-byte page, with no SQLite
             // header at the start.
             for (int i = 0; i < 200; ++i) text += "this is not a database\n";
             WriteBytes(p, text);
             return p;
         }},
        {"damaged pages",
         [&] {
             fs::path p = _dir / "damaged.sqlite3";
             std::string bytes = makeDatabase(p);
             // With 4096-byte pages this hits bytes 4104 to 4495, inside the second page. The file
             // header in the first page stays whole, so the file still looks like a database when
             // opened.
             for (size_t i = 4096 + 8; i < 4096 + 400 && i < bytes.size(); ++i) bytes[i] = '\xa5';
             WriteBytes(p, bytes);
             return p;
         }},
        {"truncated",
         [&] {
             fs::path p = _dir / "truncated.sqlite3";
             std::string bytes = makeDatabase(p);
             // The extra 100 bytes put the cut inside a page: 16 pages are 65536 bytes, and 32868
             // are kept, which is 8 pages and 100 bytes.
             WriteBytes(p, bytes.substr(0, bytes.size() / 2 + 100));
             return p;
         }},
        {"damaged file with committed pages still in its log",
         [&] {
             fs::path p = _dir / "pending.sqlite3";
             makeDatabase(p);
             // A writer that died before its checkpoint: the log holds committed pages.
             sqlite3* db = nullptr;
             sqlite3_open(p.c_str(), &db);
             // Closing the last connection would normally merge the log and delete it; this
             // setting leaves the new table's pages in the -wal file.
             sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
             sqlite3_exec(db, "CREATE TABLE other (v)", nullptr, nullptr, nullptr);
             sqlite3_close(db);
             // Guards the setup: without a filled log this case would only repeat the damaged
             // pages one.
             EXPECT_GT(fs::file_size(p.string() + "-wal"), 0u);
             std::string bytes = ReadBytes(p);
             for (size_t i = 2 * 4096 + 8; i < 2 * 4096 + 400; ++i) bytes[i] = '\xa5';
             WriteBytes(p, bytes);
             return p;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path path = c.make();
        const fs::path walPath = path.string() + "-wal";
        const fs::path broken = path.string() + ".broken";
        // Both files are copied before Preferences opens the path, since opening may move or
        // change them.
        const std::string before = ReadBytes(path);
        const bool hadWal = fs::exists(walPath);
        const std::string walBefore = hadWal ? ReadBytes(walPath) : "";
        // Starts after make so that messages from building the file are not counted.
        LogCapture log;
        Preferences::SetDatabasePath(path);

        Preferences::SetInt("coins", 3);
        Preferences::SetString("name", "Lia");
        EXPECT_EQ(Preferences::GetInt("coins"), 3);
        // Damage is a warning and not an error, because values still reach a file on disk.
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
        const auto warnings = log.Texts(LogLevel::Warning);
        // ASSERT, because the next lines index the first warning.
        ASSERT_EQ(warnings.size(), 1u);
        // The quotes matter: the original path is a prefix of the .broken path, and the closing
        // quote stops the longer name from matching here.
        EXPECT_NE(warnings[0].find("\"" + path.string() + "\""), std::string::npos) << warnings[0];
        EXPECT_NE(warnings[0].find("\"" + broken.string() + "\""), std::string::npos) << warnings[0];

        // The broken file is kept byte for byte, with its log, for a later repair.
        EXPECT_EQ(ReadBytes(broken), before);
        // The log has to move together with its database: it may hold commits the main file lacks,
        // and its old name now belongs to the fresh file.
        EXPECT_EQ(fs::exists(broken.string() + "-wal"), hadWal);
        if (hadWal) {
            EXPECT_EQ(ReadBytes(broken.string() + "-wal"), walBefore);
        }

        // The next run finds what this one stored, and nothing more to warn about.
        Preferences::Close();
        EXPECT_EQ(Preferences::GetInt("coins"), 3);
        EXPECT_EQ(Preferences::GetString("name"), "Lia");
        // The capture spans both openings, so a count still at 1 means the second one found a
        // healthy file.
        EXPECT_EQ(log.Count(LogLevel::Warning), 1);
        Preferences::Close();
        EXPECT_EQ(RawDatabase(path).Query("PRAGMA integrity_check"), "ok");
    }
}

TEST_F(PreferencesTest, ASecondDamagedFileDoesNotReplaceTheFirstOneKept) {
    const fs::path broken = _path.string() + ".broken";
    // Takes the first name for a kept file, so the damaged one has to go to the next free name,
    // .broken-2.
    WriteBytes(broken, "kept from an earlier run");
    WriteBytes(_path, std::string(3000, 'x'));
    LogCapture log;
    // The first use since SetUp; this is what opens the damaged file and moves it aside.
    Preferences::SetInt("coins", 1);
    EXPECT_EQ(ReadBytes(broken), "kept from an earlier run");
    EXPECT_EQ(ReadBytes(_path.string() + ".broken-2"), std::string(3000, 'x'));
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Warning, ".broken-2\""));
}

TEST_F(PreferencesTest, AFileThatCannotBeOpenedIsLeftAloneAndTheRunGoesOnInMemory) {
    const fs::path path = _dir / "folder.sqlite3";
    // A folder in place of the file makes the open itself fail, which is a different path from a
    // file that opens but is damaged.
    fs::create_directories(path);
    LogCapture log;
    Preferences::SetDatabasePath(path);

    Preferences::SetInt("coins", 3);
    EXPECT_EQ(Preferences::GetInt("coins"), 3);
    Preferences::SetString("name", "Lia");
    Preferences::DeleteKey("name");
    EXPECT_FALSE(Preferences::HasKey("name"));
    const auto errors = log.Texts(LogLevel::Error);
    // Several calls were made but one error is expected: the failed open is reported once per run,
    // not once per call.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("\"" + path.string() + "\""), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("kept in memory for this run"), std::string::npos) << errors[0];

    Preferences::Close();
    EXPECT_TRUE(fs::is_directory(path));
    EXPECT_FALSE(fs::exists(path.string() + ".broken"));
    // Nothing of that run was written, and the next use tries the file again.
    EXPECT_FALSE(Preferences::HasKey("coins"));
    // The second error comes from the HasKey call above, which tried the path again after Close.
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

TEST_F(PreferencesTest, ADamagedFileGivesTheRowsThatCanBeReadToTheFreshFile) {
    Preferences::SetString("unlock_dress", "1");
    Preferences::SetInt("screenshotNumber", 4);
    Preferences::Close();
    {
        // Another table behind ours, whose last page is then damaged.
        RawDatabase raw(_path);
        raw.Exec("CREATE TABLE other (v TEXT)");
        // 100 rows of 500 characters add about 50000 bytes, so the end of the file belongs to this
        // table and not to the preferences rows.
        for (int i = 0; i < 100; ++i) raw.Exec("INSERT INTO other VALUES (printf('%.500c', 'x'))");
    }
    std::string bytes = ReadBytes(_path);
    ASSERT_GT(bytes.size(), 5u * 4096);
    // Overwrites the first 64 bytes of the last page, including its page header, and leaves the
    // earlier pages readable.
    for (size_t i = bytes.size() - 4096; i < bytes.size() - 4096 + 64; ++i) bytes[i] = '\x7f';
    WriteBytes(_path, bytes);

    LogCapture log;
    // This read opens the file, so the rescue of the old rows must be finished before it returns.
    EXPECT_EQ(Preferences::GetString("unlock_dress"), "1");
    EXPECT_EQ(Preferences::GetInt("screenshotNumber"), 4);
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Warning, "integrity check"));
    // The two values are unlock_dress and screenshotNumber; rows of the other table are not
    // counted.
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Warning, "the 2 value(s) that could still be read"));
    Preferences::SetInt("screenshotNumber", 5);
    Preferences::Close();
    // The kept file must equal the damaged bytes, so neither the rescue nor the later write of 5
    // may touch it.
    EXPECT_EQ(ReadBytes(_path.string() + ".broken"), bytes);
    EXPECT_EQ(Preferences::GetString("unlock_dress"), "1");
    EXPECT_EQ(Preferences::GetInt("screenshotNumber"), 5);
}

TEST_F(PreferencesTest, AFailedWriteIsLoggedKeptInMemoryAndRetried) {
    Preferences::SetInt("coins", 1);
    RawDatabase other(_path);
    other.Exec("BEGIN IMMEDIATE");  // holds the write lock, as a second process could
    {
        // The inner scope ends this capture, so the one after the rollback starts counting from
        // zero.
        LogCapture log;
        Preferences::SetInt("coins", 9);
        EXPECT_EQ(Preferences::GetInt("coins"), 9);
        EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "cannot write to \"" + _path.string() + "\""));
    }
    other.Exec("ROLLBACK");
    // The file still holds 1 after the lock is gone, so the value 9 read above came from memory.
    EXPECT_EQ(other.Query("SELECT value FROM preferences WHERE key = 'coins'"), "1");

    LogCapture log;
    // Memory already holds 9, so skipping writes of unchanged values would leave 1 in the file.
    Preferences::SetInt("coins", 9);  // the same value again: written this time
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(other.Query("SELECT value FROM preferences WHERE key = 'coins'"), "9");
}

// --- Crash safety: a child process writes in a loop and is killed at random moments. ---

constexpr const char* CRASH_CHILD_ENV = "PAVLETTE_PREFS_CRASH_CHILD";

// Text written together with counter i; lengths vary so that values move across overflow pages.
std::string Pattern(int i) {
    std::string text = std::to_string(i) + ":";
    // Total length including the prefix, from 100 to 60099: i = 1 gives 8019 and i = 8 gives 3452.
    // The cast makes the product a size_t, so a large i does not overflow an int.
    const size_t length = 100 + static_cast<size_t>(i) * 7919 % 60000;
    // The first letter also shifts with i, so i = 1 gives "1:bcd..." and neighbouring counters
    // differ in prefix and in body.
    for (size_t k = 0; text.size() < length; ++k) text += static_cast<char>('a' + (i + k) % 26);
    return text;
}

// The child: counter i, then its text, then reports i as committed; forever, until killed.
[[noreturn]] void RunWriterLoop(const char* dbPath) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    Preferences::SetDatabasePath(dbPath);
    // Continues from the value the last killed child left, so the counter grows across rounds.
    int i = Preferences::GetInt("counter");
    for (int n = 0; n < 10'000'000; ++n) {
        ++i;
        // The order is part of the test: the counter goes first, so a kill between the two writes
        // leaves counter i with the text of i - 1. The report follows only when both calls have
        // returned.
        Preferences::SetInt("counter", i);
        Preferences::SetString("text", Pattern(i));
        if (!::testing::ReportToParent(i)) break;
    }
    ::_exit(0);
}

TEST(PreferencesCrashTest, KillAtAnyMomentLeavesOnlyCommittedValues) {
    // With the variable set this process is the child. The check comes first because the child
    // must use the path it was given and must not create a folder or spawn children of its own.
    if (const char* childPath = std::getenv(CRASH_CHILD_ENV)) RunWriterLoop(childPath);

    const fs::path dir = fs::temp_directory_path() / ("pavlette_prefs_crash_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path dbPath = dir / "prefs.sqlite3";
    // Done in a destructor because a failed ASSERT returns early from the test. The database is
    // released before its folder is deleted.
    struct Cleanup {
        fs::path dir;
        ~Cleanup() {
            Preferences::SetDatabasePath({});
            std::error_code ec;
            fs::remove_all(dir, ec);
        }
    } cleanup{dir};
    Preferences::SetDatabasePath(dbPath);

    const unsigned seed = std::random_device{}();
    // Shown with any failure so the same delays can be drawn again; where in the loop the kill
    // lands still depends on scheduling.
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> delayMicros(0, 15000);

    constexpr int ROUNDS = 20;
    // Counter found in the file after the previous round, and so the starting point of the next
    // child.
    int lastCounter = 0;
    int writesSeen = 0;
    for (int round = 0; round < ROUNDS; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fd = -1;
        const pid_t pid = ::testing::SpawnTestChild(CRASH_CHILD_ENV, dbPath.string(), fd);
        ASSERT_GT(pid, 0);
        // Killed only once it writes, so every kill lands in the middle of the loop.
        std::optional<int> first = ::testing::ReadChildReport(fd, 30000);
        // Without a first report the old counter stands in, and the ASSERT below fails only after
        // the child is reaped and the pipe closed.
        int committed = first.value_or(lastCounter);
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(rng)));
        ::kill(pid, SIGKILL);
        // The child is reaped before the pipe is drained, so no new report can arrive and the last
        // one read is final. Reports written before the kill stay readable.
        int status = 0;
        ::waitpid(pid, &status, 0);
        while (std::optional<int> next = ::testing::ReadChildReport(fd, 1000)) committed = *next;
        ::close(fd);
        ASSERT_TRUE(first.has_value()) << "the writer reported nothing";
        // Confirms that the kill ended the child, not its own exit after a failed report.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer ended by itself";
        writesSeen += committed - lastCounter;

        {
            // Looks at the file before Preferences opens it, so the check sees what SQLite itself
            // recovers from the log and not a repair made by the class.
            RawDatabase raw(dbPath);
            EXPECT_EQ(raw.Query("PRAGMA integrity_check"), "ok");
            EXPECT_EQ(raw.Query("PRAGMA journal_mode"), "wal");
        }
        LogCapture log;
        // The -1 default fails the comparison with committed, so a lost counter cannot go
        // unnoticed.
        const int counter = Preferences::GetInt("counter", -1);
        const std::string text = Preferences::GetString("text");
        // Released before the next round, so the parent does not hold the file while the new child
        // writes.
        Preferences::Close();
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
        // Everything reported was committed; at most the next counter got in before the kill.
        EXPECT_GE(counter, committed);
        // With 40 reported last, the file may hold 40 with text 40, 41 with text 40 if the kill
        // fell between the two writes, or 41 with text 41 if it fell before the report.
        EXPECT_LE(counter, committed + 1);
        EXPECT_GE(counter, lastCounter);
        // Compared inside EXPECT_TRUE so that a failure prints the first 12 characters and not two
        // texts of up to 60099.
        EXPECT_TRUE(text == Pattern(counter) || text == Pattern(counter - 1))
            << "counter " << counter << ", text starts " << text.substr(0, 12);
        // Takes the counter from the file and not the last report, since the next child starts
        // from the stored value, which may be one higher.
        lastCounter = counter;
    }
    // Records how many iterations the kills interrupted, so a run that hardly wrote anything can
    // be recognized in the test report.
    RecordProperty("committedIterations", writesSeen);
}

}  // namespace
