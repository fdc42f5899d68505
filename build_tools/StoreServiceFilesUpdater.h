#pragma once
// The store service files (the SDK configuration each store's build needs): one folder per store
// below "Assets/StoreServiceFiles", copied into "Assets/Plugins/StoreServices" before a build.
#include "build_tools/AMultiTargetDirectoryUpdater.h"

namespace build_tools {

class StoreServiceFilesUpdater final : public AMultiTargetDirectoryUpdater {
public:
    using AMultiTargetDirectoryUpdater::AMultiTargetDirectoryUpdater;

    std::string DirDst() const override { return "Assets/Plugins/StoreServices"; }
    std::string DirSrcPlatformRoot() const override { return "Assets/StoreServiceFiles"; }
    // Huawei's and Amazon's SDKs do not start without their files; Google Play's is optional.
    std::vector<CheckRule> CheckRules() const override {
        return {
            {shell::StoreId::STORE_GOOGLEPLAY, {"google-services.json"}, false},
            {shell::StoreId::STORE_HUAWEI, {"agconnect-services.json"}, true},
            {shell::StoreId::STORE_AMAZON, {"api_key.txt"}, true},
        };
    }
};

}  // namespace build_tools
