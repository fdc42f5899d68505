#pragma once
// The file operations of the content updater, on project paths ("Assets/..." with "/"), which
// resolve below one assets folder. In a dry run nothing is changed: each operation is printed as
// "would ..." and remembered, so that later checks see the folders as they would then be.
#include <filesystem>
#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace build_tools {

// A failure that stops the build step; nothing already done is rolled back.
class UpdaterError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class DirectoryNotFoundError : public UpdaterError {
public:
    using UpdaterError::UpdaterError;
};

class UpdaterFiles {
public:
    using Output = std::function<void(const std::string& line)>;

    // `assetsDir` is the folder the leading "Assets" part names. `output` receives the dry run's
    // lines (standard output when empty).
    explicit UpdaterFiles(std::filesystem::path assetsDir, bool dryRun = false, Output output = {});

    bool DryRun() const { return _dryRun; }
    // The file-system path of a project path; throws UpdaterError for one that does not begin
    // with "Assets" or that has a ".." part.
    std::filesystem::path Full(const std::string& projectPath) const;

    bool FileExists(const std::string& path) const;
    bool DirExists(const std::string& path) const;
    // A symbolic link (to anything, or dangling).
    bool IsLink(const std::string& path) const;
    // The first of the path's parts below "Assets", down to the whole path, that is a symbolic
    // link; empty when none is. A link on the way would take an operation outside the folders.
    std::string LinkOnTheWay(const std::string& path) const;
    // Throws UpdaterError naming the link when LinkOnTheWay finds one.
    void RefuseLinkOnTheWay(const std::string& path) const;
    // Direct entries, as project paths, sorted by name; symbolic links count as files and are
    // never entered.
    std::vector<std::string> Files(const std::string& dir) const;
    std::vector<std::string> Dirs(const std::string& dir) const;
    bool IsEmptyDir(const std::string& dir) const;

    // Each of these refuses a path with a symbolic link on its way (DeleteFile: above the file;
    // a link itself is deleted, never what it points at). A dry run fails where the real run
    // would for want of permission.
    void CreateDir(const std::string& dir);
    void MoveFile(const std::string& from, const std::string& to);
    // Copies a regular file; throws when `to` exists.
    void CopyFile(const std::string& from, const std::string& to);
    void DeleteFile(const std::string& path);
    void DeleteDir(const std::string& dir);

    // Project path text: "/" separators, without a trailing one.
    static std::string Combine(const std::string& a, const std::string& b);

private:
    void Print(const std::string& line) const;
    // Dry run: throws what the real run would when `path`'s folder (its nearest existing one) is
    // not writable.
    void RefuseUnwritable(const std::string& what, const std::string& path) const;
    std::vector<std::string> Entries(const std::string& dir, bool wantDirs) const;

    std::filesystem::path _assetsDir;
    bool _dryRun;
    Output _output;
    // Dry run: what would exist or be gone by now.
    std::set<std::string> _addedFiles, _addedDirs, _removed;
};

}  // namespace build_tools
