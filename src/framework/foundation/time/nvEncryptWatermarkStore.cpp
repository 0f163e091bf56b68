#include "framework/foundation/time/nvEncryptWatermarkStore.h"

#include "framework/foundation/stores/nvEncryptDB.h"

nvEncryptWatermarkStore::nvEncryptWatermarkStore(nvEncryptDB& store) : m_store(&store) {}

nvWatermark nvEncryptWatermarkStore::Load() {
    if (!m_store) return {};
    return {m_store->GetLong(kSecondKey), m_store->GetLong(kMonoKey), m_store->GetString(kBootKey)};
}

void nvEncryptWatermarkStore::Save(nvWatermark wm) {
    if (!m_store) return;
    m_store->SetLong(kSecondKey, wm.lastTrustedUtcSec);
    m_store->SetLong(kMonoKey, wm.monoMs);
    m_store->SetString(kBootKey, wm.bootId);
}
