#pragma once
// Persistent key-value preferences (integers and texts) in one SQLite file.
//
// Every change is committed when it is made: there is no save step, and a crash or kill at any
// moment leaves the last committed value. The file is opened lazily on first use, in WAL mode with
// synchronous=FULL, so a commit also survives a power cut once the call has returned.
//
// All values are read into memory when the file is opened; reads never touch the disk. The file is
// meant to be owned by one process at a time.
//
// A damaged file (not a database, failing its integrity check) is never changed or deleted: it is
// moved aside, with its write-ahead log, as "<name>.broken" (then ".broken-2" ...), a fresh file is
// started with every row that could still be read, and one warning names both files. A file that
// cannot be opened for another reason (a folder, no permission), or cannot be moved aside, is left
// alone: an error naming it is logged and the preferences are kept in memory for the rest of the
// run. Close() or SetDatabasePath() ends that run, and the next use tries the file again. A write
// that fails later is logged and its value is kept in memory.
//
// Meant for the main thread. Every call takes one lock, so calls from other threads are safe as
// well once SetDatabasePath() has named the file: finding the default file reads the platform's
// persistent data folder, which belongs to the main thread.
#include <filesystem>
#include <string>

namespace engine {

class Preferences {
public:
    // A key that is missing, or holds a text, gives the default. So does a row of a kind this class
    // never writes (a real, a blob, an integer beyond 32 bits), though HasKey sees it.
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    // A key that is missing, or holds an integer, gives the default.
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();

    // Closes the open file and uses `path` from the next call on; an empty path restores the
    // default, "prefs.sqlite3" in Platform::PersistentDataPath().
    static void SetDatabasePath(const std::filesystem::path& path);
    // The file in use, or the one the next call will open.
    static std::filesystem::path DatabasePath();
    // Closes the file (everything is already committed); the next call opens it again.
    static void Close();
};

}  // namespace engine
