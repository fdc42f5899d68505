#pragma once
// Before a build for one store: checks the store's content folder, empties the shared
// destination of every store's files and copies the chosen store's folder into it. A concrete
// updater names the destination, the root of the per-store folders and the file rules.
//
// Paths are project paths: "/" separators, beginning with "Assets". Every failure throws
// UpdaterError with its message and stops at once; nothing done before is rolled back. A symbolic
// link on the way to any path it would touch (a linked parent folder, a linked store folder or
// destination, a link inside them), or a path with a ".." part, is refused before anything
// changes, so the updater only ever touches the folders it is given.
#include <string>
#include <vector>

#include "build_tools/UpdaterFiles.h"
#include "shell/config/StoreId.h"

namespace build_tools {

class AMultiTargetDirectoryUpdater {
public:
    class CheckRule {
    public:
        shell::StoreId storeId = shell::StoreId::DEFAULT;
        std::vector<std::string> fileNames;  // relative to the store's folder
        bool stopIfNotExist = false;         // a missing file stops the build, or only warns

        // Moves back into the store folder each rule file that only the destination has.
        void CheckAndFill(UpdaterFiles& files, const std::string& dirSrcPath, const std::string& dirDstPath) const;
        // Throws for a missing required file; warns for a missing optional one.
        void CheckBeforeBuild(const UpdaterFiles& files, const std::string& dirSrcPath) const;
    };

    explicit AMultiTargetDirectoryUpdater(UpdaterFiles& files) : _files(files) {}
    virtual ~AMultiTargetDirectoryUpdater() = default;

    virtual std::string DirDst() const = 0;
    virtual std::string DirSrcPlatformRoot() const = 0;
    virtual std::vector<CheckRule> CheckRules() const = 0;

    // Fragments of file names that count as clutter.
    std::vector<std::string> garbadageFileNamesTemplates = {".DS_Store", ".meta"};

    void UpdateContentForTarget(shell::StoreId storeId);
    void CheckOnValid(shell::StoreId storeId);
    void ClearTargetFilesFromDestination();

    // Every StoreId name but "DEFAULT" and "none" (any case), in value order.
    static std::vector<std::string> PlatformNames();
    // Backslashes become "/"; everything before the first "/Assets/" goes with that "/".
    static std::string NormalizePath(std::string path);
    // Creates `path` with its missing parents; it must have two parts or more, the first "Assets".
    static void CreateDirWithParents(UpdaterFiles& files, const std::string& path);
    // Copies `source` into `destination` recursively; throws when a destination file exists.
    static void CopyRecursive(UpdaterFiles& files, const std::string& source, const std::string& destination);
    // Appends the files and the folders below `dir`, each folder before what it holds.
    static void ListRecursive(const UpdaterFiles& files, const std::string& dir, std::vector<std::string>* fileList,
                              std::vector<std::string>* dirList);

private:
    std::string StoreFolder(shell::StoreId storeId) const;
    // Throws for a symbolic link anywhere below a store folder.
    void RefuseLinks(const std::string& storeFolder) const;
    // Throws, before anything changes, for a symbolic link on the way to or at any path the update
    // may touch: the destination, the store folders and all below them, the rule files on either
    // side, and every destination path a store's file would be deleted from or copied to.
    void RefuseLinksOnTheWay(const std::string& chosenStoreFolder) const;

    UpdaterFiles& _files;
};

}  // namespace build_tools
