#pragma once

#include <string>
#include <vector>

#include "framework/foundation/nvSingleton.h"

/// One store's build of the app.
struct nvStorePlatform {
    static void Describe(Schema<nvStorePlatform>& schema);

    std::string StoreName;
    std::string PackageName = "org.example.app";
    std::string Version = "1.0";
    int VerCode = 1;
    std::string DefineSymbol;
};

/// Says which store's build to produce. It is for packaging tools; the running game does not read it.
class nvSwitchStore : public nvSingleton<nvSwitchStore> {
public:
    static void Describe(Schema<nvSwitchStore>& schema);

    std::vector<nvStorePlatform> StoreList;
    std::string RemoveFileList = "OneStoreCorpPlugins";
    std::string BaseFolder = "nvSwitchStore";
    int StoreIdx = 0;
};
