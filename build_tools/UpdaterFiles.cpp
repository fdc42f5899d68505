/*
 * Turns project paths into file-system paths below the assets folder and carries out a small set
 * of changes there, for real or as a rehearsal. Each change first checks for symbolic links; a
 * real run then calls std::filesystem and turns an error code into UpdaterError, while a dry run
 * checks folder permissions, prints a line and updates its sets. The queries look in those sets
 * before the disk, so planned changes build on one another. The sets compare path text, so callers
 * need one spelling per path, the one Combine gives.
 */
#include "build_tools/UpdaterFiles.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/core/LogText.h"

namespace fs = std::filesystem;

namespace build_tools {

namespace {

std::string ParentOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// Keeps empty parts and never returns an empty list, so callers may read front() unchecked:
// "Assets//a/" gives "Assets", "", "a", "", and an empty path gives one empty part.
std::vector<std::string> Parts(const std::string& path) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const auto slash = path.find('/', start);
        parts.push_back(path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
        if (slash == std::string::npos) return parts;
        start = slash + 1;
    }
}

// A path as an error or a dry-run line shows it: a file name may hold anything but "/" and NUL.
std::string Shown(const std::string& path) {
    return engine::LogText::Quote(path, 1024);
}

}  // namespace

UpdaterFiles::UpdaterFiles(fs::path assetsDir, bool dryRun, Output output)
    : _assetsDir(std::move(assetsDir)), _dryRun(dryRun), _output(std::move(output)) {}

// Joins with a slash and drops trailing ones: "Assets/" and "/Plugins/" give "Assets/Plugins".
// With one side empty the other comes back untouched, even with a trailing slash.
std::string UpdaterFiles::Combine(const std::string& a, const std::string& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    std::string out = a;
    if (out.back() != '/') out += '/';
    out += b.front() == '/' ? b.substr(1) : b;
    while (out.size() > 1 && out.back() == '/') out.pop_back();
    return out;
}

fs::path UpdaterFiles::Full(const std::string& projectPath) const {
    const std::vector<std::string> parts = Parts(projectPath);
    // An absolute path is refused here too: "/tmp" splits into "" and "tmp", and the empty first
    // part is not "Assets".
    if (parts.front() != "Assets") throw UpdaterError("Refused '" + Shown(projectPath) + "': project paths begin with 'Assets'");
    fs::path full = _assetsDir;
    for (std::size_t i = 1; i < parts.size(); ++i) {
        if (parts[i] == "..")
            throw UpdaterError("Refused '" + Shown(projectPath) + "': a '..' part would lead outside the project folders");
        if (!parts[i].empty() && parts[i] != ".") full /= parts[i];
    }
    return full;
}

bool UpdaterFiles::IsLink(const std::string& path) const {
    std::error_code ec;
    return fs::is_symlink(fs::symlink_status(Full(path), ec));
}

std::string UpdaterFiles::LinkOnTheWay(const std::string& path) const {
    const std::vector<std::string> parts = Parts(path);
    if (parts.front() != "Assets") Full(path);  // refuses what is not a project path
    std::string prefix = parts.front();
    // Starts after "Assets", so the assets folder itself may be a link. A part that does not exist
    // yet counts as no link, which lets this run on paths about to be created.
    for (std::size_t i = 1; i < parts.size(); ++i) {
        if (parts[i].empty() || parts[i] == ".") continue;
        prefix = Combine(prefix, parts[i]);
        if (IsLink(prefix)) return prefix;
    }
    return {};
}

void UpdaterFiles::RefuseLinkOnTheWay(const std::string& path) const {
    const std::string link = LinkOnTheWay(path);
    if (!link.empty()) throw UpdaterError("Refused '" + Shown(path) + "': '" + Shown(link) + "' is a symbolic link");
}

void UpdaterFiles::RefuseUnwritable(const std::string& what, const std::string& path) const {
    // Creating, renaming or deleting an entry needs write and search permission on the folder that
    // holds it, not on the entry, so the check begins at the parent. A folder known only to the
    // dry run's sets is missing on disk, hence the climb to the nearest one that is there.
    fs::path folder = Full(path).parent_path();
    std::error_code ec;
    while (!folder.empty() && !fs::exists(folder, ec) && folder != folder.parent_path()) folder = folder.parent_path();
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
        throw UpdaterError("Cannot " + what + ": " + std::strerror(errno));
}

bool UpdaterFiles::FileExists(const std::string& path) const {
    if (_addedFiles.count(path)) return true;
    if (_removed.count(path)) return false;
    std::error_code ec;
    const fs::file_status s = fs::symlink_status(Full(path), ec);
    // The status is the link's own, so a link to a folder, or a dangling one, still counts as a
    // file.
    return fs::exists(s) && !fs::is_directory(s);
}

bool UpdaterFiles::DirExists(const std::string& path) const {
    if (_addedDirs.count(path)) return true;
    if (_removed.count(path)) return false;
    std::error_code ec;
    return fs::is_directory(fs::symlink_status(Full(path), ec));
}

std::vector<std::string> UpdaterFiles::Entries(const std::string& dir, bool wantDirs) const {
    std::vector<std::string> out;
    if (!DirExists(dir)) return out;
    std::error_code ec;
    // For a folder only the dry run has created, opening it fails into ec and the loop has no
    // turns; its entries then come from the added set below.
    for (const auto& entry : fs::directory_iterator(Full(dir), ec)) {
        const bool isDir = fs::is_directory(entry.symlink_status());
        if (isDir != wantDirs) continue;
        std::string path = Combine(dir, entry.path().filename().string());
        if (!_removed.count(path)) out.push_back(std::move(path));
    }
    // A dry-run move onto an existing file leaves that path both on disk and in the added set; the
    // search keeps it from being listed twice.
    for (const std::string& added : wantDirs ? _addedDirs : _addedFiles)
        if (ParentOf(added) == dir && std::find(out.begin(), out.end(), added) == out.end()) out.push_back(added);
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<std::string> UpdaterFiles::Files(const std::string& dir) const {
    return Entries(dir, false);
}

std::vector<std::string> UpdaterFiles::Dirs(const std::string& dir) const {
    return Entries(dir, true);
}

bool UpdaterFiles::IsEmptyDir(const std::string& dir) const {
    return Files(dir).empty() && Dirs(dir).empty();
}

void UpdaterFiles::Print(const std::string& line) const {
    if (_output)
        _output(line);
    else
        std::printf("%s\n", line.c_str());
}

void UpdaterFiles::CreateDir(const std::string& dir) {
    RefuseLinkOnTheWay(dir);
    if (DirExists(dir)) return;
    if (_dryRun) {
        RefuseUnwritable("create folder '" + Shown(dir) + "'", dir);
        Print("would create folder " + Shown(dir));
        _removed.erase(dir);
        _addedDirs.insert(dir);
        return;
    }
    std::error_code ec;
    fs::create_directory(Full(dir), ec);
    if (ec) throw UpdaterError("Cannot create folder '" + Shown(dir) + "': " + ec.message());
}

void UpdaterFiles::MoveFile(const std::string& from, const std::string& to) {
    RefuseLinkOnTheWay(from);
    RefuseLinkOnTheWay(to);
    if (_dryRun) {
        RefuseUnwritable("move '" + Shown(from) + "' to '" + Shown(to) + "'", from);
        RefuseUnwritable("move '" + Shown(from) + "' to '" + Shown(to) + "'", to);
        Print("would move " + Shown(from) + " to " + Shown(to));
        // The source may itself be the result of an earlier planned step, so it leaves the added
        // set too; the target may have been deleted before, so it leaves the removed set.
        _addedFiles.erase(from);
        _removed.insert(from);
        _removed.erase(to);
        _addedFiles.insert(to);
        return;
    }
    std::error_code ec;
    // On POSIX a file already at the target is replaced without an error, unlike in CopyFile.
    fs::rename(Full(from), Full(to), ec);
    if (ec) throw UpdaterError("Cannot move '" + Shown(from) + "' to '" + Shown(to) + "': " + ec.message());
}

void UpdaterFiles::CopyFile(const std::string& from, const std::string& to) {
    RefuseLinkOnTheWay(from);
    RefuseLinkOnTheWay(to);
    // Asked through the dry run's view, so a destination deleted earlier in the same rehearsal is
    // free again and one added earlier is taken.
    if (FileExists(to) || DirExists(to))
        throw UpdaterError("Cannot copy '" + Shown(from) + "' to '" + Shown(to) + "': the destination file already exists");
    if (_dryRun) {
        RefuseUnwritable("copy '" + Shown(from) + "' to '" + Shown(to) + "'", to);
        Print("would copy " + Shown(from) + " to " + Shown(to));
        _removed.erase(to);
        _addedFiles.insert(to);
        return;
    }
    std::error_code ec;
    fs::copy_file(Full(from), Full(to), fs::copy_options::none, ec);
    if (ec) throw UpdaterError("Cannot copy '" + Shown(from) + "' to '" + Shown(to) + "': " + ec.message());
}

void UpdaterFiles::DeleteFile(const std::string& path) {
    RefuseLinkOnTheWay(ParentOf(path));
    if (_dryRun) {
        RefuseUnwritable("delete '" + Shown(path) + "'", path);
        Print("would delete " + Shown(path));
        _addedFiles.erase(path);
        _removed.insert(path);
        return;
    }
    std::error_code ec;
    // For fs::remove a file that is not there is no error, so deleting it twice passes.
    fs::remove(Full(path), ec);  // a link goes, never what it points at
    if (ec) throw UpdaterError("Cannot delete '" + Shown(path) + "': " + ec.message());
}

void UpdaterFiles::DeleteDir(const std::string& dir) {
    RefuseLinkOnTheWay(dir);
    if (_dryRun) {
        RefuseUnwritable("delete folder '" + Shown(dir) + "'", dir);
        Print("would delete folder " + Shown(dir));
        _addedDirs.erase(dir);
        _removed.insert(dir);
        return;
    }
    std::error_code ec;
    fs::remove(Full(dir), ec);  // only an empty folder
    if (ec) throw UpdaterError("Cannot delete folder '" + Shown(dir) + "': " + ec.message());
}

}  // namespace build_tools
