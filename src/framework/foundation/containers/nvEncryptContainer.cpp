#include "framework/foundation/containers/nvEncryptContainer.h"

#include "framework/foundation/stores/nvEncryptDB.h"

nvEncryptContainer::nvEncryptContainer(nvEncrypt cell) : x_sData(std::move(cell)) {
    if (nvEncryptDB* store = x_sData.GetDB()) store->m_onCellsReplaced.Subscribe(this, &nvEncryptContainer::Reload);
}

void nvEncryptContainer::Parse(std::string_view text) {
    ReadText(text);
    m_bChanged = false;
}

bool nvEncryptContainer::Save() {
    OnSave.Raise();
    if (!m_bChanged) return false;
    x_sData.SetString(WriteText());
    m_bChanged = false;
    return true;
}
