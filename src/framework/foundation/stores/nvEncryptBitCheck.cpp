#include "framework/foundation/stores/nvEncryptBitCheck.h"

#include <utility>

#include "framework/foundation/stores/nvEncryptDBMng.h"

namespace {

uint32_t Mask(int bit) {
    return uint32_t{1} << (bit & (nvEncryptBitCheck::nSplitNum - 1));
}

}  // namespace

nvEncryptBitCheck::nvEncryptBitCheck(nvEncryptDB* store, std::string name) : m_cDB(store), m_sName(std::move(name)) {}

nvEncryptBitCheck::nvEncryptBitCheck(std::string_view storeName) : m_cDB(nvEncryptDBMng::GetDB(storeName)) {}

void nvEncryptBitCheck::Set(int bit) {
    Write(bit, Val(bit) | Mask(bit));
}
void nvEncryptBitCheck::UnSet(int bit) {
    Write(bit, Val(bit) & ~Mask(bit));
}
bool nvEncryptBitCheck::IsSet(int bit) const {
    return (Val(bit) & Mask(bit)) != 0;
}

uint32_t nvEncryptBitCheck::Val(int bit) const {
    m_touchedGroups.insert(bit / nSplitNum);
    return static_cast<uint32_t>(m_cDB->GetInt(WordKey(bit / nSplitNum)));
}

void nvEncryptBitCheck::Clear(int highestBit) {
    for (const int group : m_touchedGroups) m_cDB->Remove(WordKey(group));
    for (int group = 0; int64_t{group} * nSplitNum < highestBit; ++group) m_cDB->Remove(WordKey(group));
    m_touchedGroups.clear();
}

void nvEncryptBitCheck::Save() {
    if (std::exchange(m_bChanged, false)) m_cDB->Save(false);
}

std::string nvEncryptBitCheck::WordKey(int group) const {
    return m_sName + std::to_string(group);
}

void nvEncryptBitCheck::Write(int bit, uint32_t word) {
    m_cDB->SetInt(WordKey(bit / nSplitNum), static_cast<int>(word));
    m_bChanged = true;
}

void nvEncryptBitCheckMng::Init(nvEncryptDB* store, std::string group) {
    m_cDB = store;
    m_sGroup = std::move(group);
    m_dicValue.Clear();
}

nvEncryptBitCheck& nvEncryptBitCheckMng::Named(std::string_view name) const {
    if (nvEncryptBitCheck* set = m_dicValue.Find(name)) return *set;
    return m_dicValue.Set(name, {m_cDB, m_sGroup + "/" + std::string(name)});
}
