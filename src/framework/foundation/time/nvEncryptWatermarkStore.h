#pragma once

#include "engine/core/Object.h"
#include "framework/foundation/time/nvTrustedTimeCore.h"

class nvEncryptDB;

/// Keeps the trusted clock's watermark in three cells of a store, which carries it over restarts with the rest of that
/// store's data. Nothing is written to disk here: the store's next save takes the cells along.
class nvEncryptWatermarkStore : public nvWatermarkStore {
public:
    static constexpr const char* kSecondKey = "WmUtcSec";
    static constexpr const char* kMonoKey = "WmMonoMs";
    static constexpr const char* kBootKey = "WmBootId";

    explicit nvEncryptWatermarkStore(nvEncryptDB& store);

    /// None once the store is gone.
    nvWatermark Load() override;
    void Save(nvWatermark wm) override;

private:
    Ref<nvEncryptDB> m_store;
};
