#include "engine/prefs/Preferences.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <cstdint>
#include <limits>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/log/Log.h"
#include "engine/platform/Platform.h"

namespace engine {
namespace {

constexpr const char* DEFAULT_FILE_NAME = "prefs.sqlite3";
// Only another process holding the file could make us wait; the main thread stalls this long at most.
constexpr int BUSY_TIMEOUT_MS = 1000;

enum class ValueKind { Int, Text, Other };

struct Value {
    ValueKind kind = ValueKind::Other;  // Other: a row we did not write (real, blob, integer out of range)
    int number = 0;
    std::string text;
    bool stored = true;  // false after a failed write, so setting the same value again retries it
};

// Log lines gathered under the lock and written after it is released (declare before the lock).
class DeferredErrors {
public:
    DeferredErrors() = default;
    DeferredErrors(const DeferredErrors&) = delete;
    DeferredErrors& operator=(const DeferredErrors&) = delete;
    ~DeferredErrors() {
        for (const auto& line : _lines) Log::Error(line);
        for (const auto& line : _warnings) Log::Warning(line);
    }
    void Error(std::string line) { _lines.push_back(std::move(line)); }
    void Warning(std::string line) { _warnings.push_back(std::move(line)); }

private:
    std::vector<std::string> _lines;
    std::vector<std::string> _warnings;
};

struct State {
    std::mutex mutex;
    std::filesystem::path explicitPath;  // empty: the default file in the persistent data folder
    std::filesystem::path openPath;      // the file of the current run
    bool opened = false;                 // an open was tried; with db null the run is in memory
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* removeAll = nullptr;
    std::unordered_map<std::string, Value> values;
};

State& TheState() {
    static State state;
    return state;
}

std::filesystem::path ResolvedPath(const State& s) {
    if (!s.explicitPath.empty()) return s.explicitPath;
    return Platform::PersistentDataPath() / DEFAULT_FILE_NAME;
}

std::string ErrorText(sqlite3* db, int rc) {
    return db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
}

// Runs a statement without parameters; gives the first column of its first row, or nullopt on error.
std::optional<std::string> QueryText(sqlite3* db, const char* sql, std::string& error, int* errorCode = nullptr) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (errorCode) *errorCode = rc;
    if (rc != SQLITE_OK) {
        error = ErrorText(db, rc);
        sqlite3_finalize(stmt);
        return std::nullopt;
    }
    std::optional<std::string> result;
    rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        result = text ? text : "";
    } else if (rc == SQLITE_DONE) {
        result = "";
    } else {
        error = ErrorText(db, rc);
        if (errorCode) *errorCode = rc;
    }
    sqlite3_finalize(stmt);
    return result;
}

bool Execute(sqlite3* db, const char* sql, std::string& error) {
    char* message = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        error = message ? message : sqlite3_errstr(rc);
    }
    sqlite3_free(message);
    return rc == SQLITE_OK;
}

// Reads every row into `values`; keeps the rows read before an error.
bool LoadRows(sqlite3* db, std::unordered_map<std::string, Value>& values, std::string& error) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT key, value FROM preferences", -1, &stmt, nullptr);
    if (rc != SQLITE_OK) {
        error = ErrorText(db, rc);
        sqlite3_finalize(stmt);
        return false;
    }
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const auto* keyData = static_cast<const char*>(sqlite3_column_blob(stmt, 0));
        std::string key(keyData ? keyData : "", static_cast<size_t>(sqlite3_column_bytes(stmt, 0)));
        Value value;
        switch (sqlite3_column_type(stmt, 1)) {
            case SQLITE_INTEGER: {
                sqlite3_int64 number = sqlite3_column_int64(stmt, 1);
                if (number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max()) {
                    value.kind = ValueKind::Int;
                    value.number = static_cast<int>(number);
                }
                break;
            }
            case SQLITE_TEXT: {
                const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
                value.kind = ValueKind::Text;
                value.text.assign(data ? data : "", static_cast<size_t>(sqlite3_column_bytes(stmt, 1)));
                break;
            }
            default:
                break;
        }
        values[std::move(key)] = std::move(value);
    }
    bool ok = rc == SQLITE_DONE;
    if (!ok) error = ErrorText(db, rc);
    sqlite3_finalize(stmt);
    return ok;
}

// A check report on one log line: its first `count` lines joined with "; ".
std::string FirstLines(const std::string& report, int count) {
    std::string out;
    size_t start = 0;
    for (int i = 0; i < count && start < report.size(); ++i) {
        size_t end = report.find('\n', start);
        if (!out.empty()) out += "; ";
        out += report.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (end == std::string::npos) return out;
        start = end + 1;
    }
    return start < report.size() ? out + "; ..." : out;
}

void CloseDatabase(State& s) {
    sqlite3_finalize(s.upsert);
    sqlite3_finalize(s.remove);
    sqlite3_finalize(s.removeAll);
    s.upsert = s.remove = s.removeAll = nullptr;
    if (s.db) sqlite3_close(s.db);
    s.db = nullptr;
}

std::string KeptInMemory(const std::filesystem::path& path, const std::string& reason) {
    return fmt::format(
        "Preferences: cannot use the file \"{}\" ({}); preferences are kept in memory for this run and "
        "the file is left as it is",
        path.string(), reason);
}

// Gives up on a file that cannot serve: nothing further is written to it, not even a checkpoint of
// its WAL on close, so the user's data stays exactly as found for a later repair or retry.
void FallBackToMemory(State& s, const std::string& reason, DeferredErrors& errors) {
    if (s.db) sqlite3_db_config(s.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    CloseDatabase(s);
    errors.Error(KeptInMemory(s.openPath, reason));
}

bool IsDamage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// A name beside `path` that nothing uses yet: "prefs.sqlite3.broken", then ".broken-2" and so on.
std::filesystem::path BrokenName(const std::filesystem::path& path) {
    for (int i = 1;; ++i) {
        std::filesystem::path candidate = path.string() + ".broken" + (i == 1 ? "" : "-" + std::to_string(i));
        std::error_code ec;
        if (!std::filesystem::exists(candidate, ec) && !std::filesystem::exists(candidate.string() + "-wal", ec))
            return candidate;
    }
}

// Moves a damaged file, with its write-ahead log, aside under a new name; its bytes stay as found
// for a later repair. Gives the new name, or an empty path (and `error`) when it cannot be moved.
std::filesystem::path MoveAside(const std::filesystem::path& path, std::string& error) {
    const std::filesystem::path broken = BrokenName(path);
    std::error_code ec;
    std::filesystem::rename(path, broken, ec);
    if (ec) {
        error = ec.message();
        return {};
    }
    // The log may hold committed pages and goes along; an empty one, and the shared-memory index,
    // are only what opening the file left behind.
    const std::filesystem::path wal = path.string() + "-wal";
    if (std::filesystem::exists(wal, ec)) {
        if (std::filesystem::file_size(wal, ec) > 0)
            std::filesystem::rename(wal, broken.string() + "-wal", ec);
        else
            std::filesystem::remove(wal, ec);
    }
    std::filesystem::remove(path.string() + "-shm", ec);
    return broken;
}

enum class OpenResult { Ok, Damaged, Failed };

// Opens the file of the run; on Damaged the file is closed untouched, with the rows that could
// still be read in `s.values` and the reason in `reason`.
OpenResult TryOpen(State& s, std::string& reason, DeferredErrors& errors) {
    int rc = sqlite3_open_v2(s.openPath.c_str(), &s.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        reason = ErrorText(s.db, rc);
        return IsDamage(rc) ? OpenResult::Damaged : OpenResult::Failed;
    }
    sqlite3_extended_result_codes(s.db, 1);
    sqlite3_busy_timeout(s.db, BUSY_TIMEOUT_MS);

    // Checked before anything is written: a damaged file must not be touched.
    std::string error;
    int checkCode = SQLITE_OK;
    std::optional<std::string> check = QueryText(s.db, "PRAGMA quick_check", error, &checkCode);
    if (!check) {
        reason = error;
        return IsDamage(checkCode) ? OpenResult::Damaged : OpenResult::Failed;
    }
    if (*check != "ok") {
        // Whatever rows can still be read keep the player's settings and unlocks.
        std::string ignored;
        LoadRows(s.db, s.values, ignored);
        reason = "integrity check: " + FirstLines(*check, 3);
        return OpenResult::Damaged;
    }

    // A kill can only lose a commit still in progress; synchronous=FULL adds power cuts to that.
    std::optional<std::string> mode = QueryText(s.db, "PRAGMA journal_mode=WAL", error);
    if (mode && *mode != "wal") {
        errors.Warning(
            fmt::format("Preferences: \"{}\" cannot use a write-ahead log; using a rollback journal",
                        s.openPath.string()));
    }
    if (!mode || !Execute(s.db, "PRAGMA synchronous=FULL", error) ||
        !Execute(s.db,
                 "CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) "
                 "WITHOUT ROWID",
                 error)) {
        reason = error;
        return OpenResult::Failed;
    }
    struct Prepared {
        sqlite3_stmt** target;
        const char* sql;
    };
    for (const Prepared& p :
         {Prepared{&s.upsert, "INSERT OR REPLACE INTO preferences (key, value) VALUES (?1, ?2)"},
          Prepared{&s.remove, "DELETE FROM preferences WHERE key = ?1"},
          Prepared{&s.removeAll, "DELETE FROM preferences"}}) {
        rc = sqlite3_prepare_v3(s.db, p.sql, -1, SQLITE_PREPARE_PERSISTENT, p.target, nullptr);
        if (rc != SQLITE_OK) {
            reason = ErrorText(s.db, rc);
            return OpenResult::Failed;
        }
    }
    std::string loadError;
    if (!LoadRows(s.db, s.values, loadError)) {
        reason = loadError;
        return OpenResult::Failed;
    }
    return OpenResult::Ok;
}

bool WriteValue(State& s, const std::string& key, const Value& value, DeferredErrors& errors);

void Open(State& s, DeferredErrors& errors) {
    s.opened = true;
    s.values.clear();
    s.openPath = ResolvedPath(s);
    std::error_code ec;
    if (s.openPath.has_parent_path()) std::filesystem::create_directories(s.openPath.parent_path(), ec);

    std::string reason;
    OpenResult result = TryOpen(s, reason, errors);
    if (result == OpenResult::Failed) {
        FallBackToMemory(s, reason, errors);
        return;
    }
    if (result == OpenResult::Ok) return;

    // A damaged file would otherwise cost the player every later run's settings and unlocks: it is
    // kept under a new name and a fresh file takes the rows that could still be read.
    std::unordered_map<std::string, Value> salvaged = std::move(s.values);
    s.values.clear();
    if (s.db) sqlite3_db_config(s.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    CloseDatabase(s);
    std::string moveError;
    const std::filesystem::path broken = MoveAside(s.openPath, moveError);
    if (broken.empty()) {
        s.values = std::move(salvaged);
        errors.Error(KeptInMemory(s.openPath, reason + "; it cannot be moved aside: " + moveError));
        return;
    }
    std::string freshReason;
    if (TryOpen(s, freshReason, errors) != OpenResult::Ok) {
        s.values = std::move(salvaged);
        FallBackToMemory(s, freshReason, errors);
        return;
    }
    int kept = 0;
    for (auto& [key, value] : salvaged) {
        if (value.kind == ValueKind::Other) continue;  // nothing we could write back as it was
        value.stored = WriteValue(s, key, value, errors);
        s.values[key] = value;
        ++kept;
    }
    errors.Warning(fmt::format(
        "Preferences: the file \"{}\" is damaged ({}); it is kept as \"{}\" and a fresh file is used, with "
        "the {} value(s) that could still be read",
        s.openPath.string(), reason, broken.string(), kept));
}

void EnsureOpen(State& s, DeferredErrors& errors) {
    if (!s.opened) Open(s, errors);
}

void BindKey(sqlite3_stmt* stmt, const std::string& key) {
    sqlite3_bind_text64(stmt, 1, key.data(), key.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

// Steps a prepared write and commits it (autocommit); logs a failure.
bool RunWrite(State& s, sqlite3_stmt* stmt, DeferredErrors& errors) {
    int rc = sqlite3_step(stmt);
    bool ok = rc == SQLITE_DONE;
    if (!ok) {
        errors.Error(
            fmt::format("Preferences: cannot write to \"{}\" ({}); the change is kept in memory for this run",
                        s.openPath.string(), ErrorText(s.db, rc)));
    }
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return ok;
}

bool WriteValue(State& s, const std::string& key, const Value& value, DeferredErrors& errors) {
    BindKey(s.upsert, key);
    if (value.kind == ValueKind::Int) {
        sqlite3_bind_int(s.upsert, 2, value.number);
    } else {
        sqlite3_bind_text64(s.upsert, 2, value.text.data(), value.text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    }
    return RunWrite(s, s.upsert, errors);
}

bool SameValue(const Value& a, const Value& b) {
    return a.kind == b.kind && a.number == b.number && a.text == b.text;
}

void Store(const std::string& key, Value value) {
    DeferredErrors errors;
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    EnsureOpen(s, errors);
    auto it = s.values.find(key);
    // Unchanged values cost no disk write, so callers may set a switch every frame.
    if (it != s.values.end() && it->second.stored && SameValue(it->second, value)) return;
    if (s.db) value.stored = WriteValue(s, key, value, errors);
    s.values[key] = std::move(value);
}

}  // namespace

int Preferences::GetInt(const std::string& key, int defaultValue) {
    DeferredErrors errors;
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    EnsureOpen(s, errors);
    auto it = s.values.find(key);
    return it != s.values.end() && it->second.kind == ValueKind::Int ? it->second.number : defaultValue;
}

void Preferences::SetInt(const std::string& key, int value) {
    Value v;
    v.kind = ValueKind::Int;
    v.number = value;
    Store(key, std::move(v));
}

std::string Preferences::GetString(const std::string& key, const std::string& defaultValue) {
    DeferredErrors errors;
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    EnsureOpen(s, errors);
    auto it = s.values.find(key);
    return it != s.values.end() && it->second.kind == ValueKind::Text ? it->second.text : defaultValue;
}

void Preferences::SetString(const std::string& key, const std::string& value) {
    Value v;
    v.kind = ValueKind::Text;
    v.text = value;
    Store(key, std::move(v));
}

bool Preferences::HasKey(const std::string& key) {
    DeferredErrors errors;
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    EnsureOpen(s, errors);
    return s.values.count(key) != 0;
}

void Preferences::DeleteKey(const std::string& key) {
    DeferredErrors errors;
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    EnsureOpen(s, errors);
    s.values.erase(key);
    if (s.db) {
        BindKey(s.remove, key);
        RunWrite(s, s.remove, errors);
    }
}

void Preferences::DeleteAll() {
    DeferredErrors errors;
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    EnsureOpen(s, errors);
    s.values.clear();
    if (s.db) RunWrite(s, s.removeAll, errors);
}

void Preferences::SetDatabasePath(const std::filesystem::path& path) {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    CloseDatabase(s);
    s.values.clear();
    s.opened = false;
    s.explicitPath = path;
}

std::filesystem::path Preferences::DatabasePath() {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    return s.opened ? s.openPath : ResolvedPath(s);
}

void Preferences::Close() {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    CloseDatabase(s);
    s.values.clear();
    s.opened = false;
}

}  // namespace engine
