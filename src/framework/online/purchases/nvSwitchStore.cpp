#include "framework/online/purchases/nvSwitchStore.h"

REGISTER_COMPONENT(nvSwitchStore, Component);

void nvStorePlatform::Describe(Schema<nvStorePlatform>& schema) {
    schema.Field("StoreName", &nvStorePlatform::StoreName)
        .Field("PackageName", &nvStorePlatform::PackageName)
        .Field("Version", &nvStorePlatform::Version)
        .Field("VerCode", &nvStorePlatform::VerCode)
        .Field("DefineSymbol", &nvStorePlatform::DefineSymbol);
}

void nvSwitchStore::Describe(Schema<nvSwitchStore>& schema) {
    schema.Field("StoreList", &nvSwitchStore::StoreList)
        .Field("RemoveFileList", &nvSwitchStore::RemoveFileList)
        .Field("BaseFolder", &nvSwitchStore::BaseFolder)
        .Field("StoreIdx", &nvSwitchStore::StoreIdx);
}
