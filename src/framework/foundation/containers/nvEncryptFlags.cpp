#include "framework/foundation/containers/nvEncryptFlags.h"

#include <fmt/format.h>

#include "engine/core/Strings.h"
#include "framework/foundation/codecs/SavedText.h"
#include "framework/foundation/stores/nvEncryptDB.h"

namespace {

constexpr int kBitsPerSlot = 64;

}  // namespace

nvEncryptFlags::nvEncryptFlags(nvEncrypt cell, bool parse) : nvEncryptContainer(std::move(cell)) {
    if (parse) Reload();
}

void nvEncryptFlags::Set(int bit) {
    m_dicSlot[bit / kBitsPerSlot].Set(bit);
    SetChanged();
}

void nvEncryptFlags::UnSet(int bit) {
    if (nvEncryptBit* word = m_dicSlot.Find(bit / kBitsPerSlot)) {
        word->UnSet(bit);
        SetChanged();
    }
}

bool nvEncryptFlags::IsSet(int bit) const {
    const nvEncryptBit* word = m_dicSlot.Find(bit / kBitsPerSlot);
    return word && word->IsSet(bit);
}

uint64_t nvEncryptFlags::Val(int bit) const {
    const nvEncryptBit* word = m_dicSlot.Find(bit / kBitsPerSlot);
    return word ? word->Val() : 0;
}

void nvEncryptFlags::Clear() {
    if (!m_dicSlot.empty()) SetChanged();
    m_dicSlot.Clear();
}

void nvEncryptFlags::ReadText(std::string_view text) {
    m_dicSlot.Clear();
    for (const auto& [slotText, wordText] : SavedText::Entries(text, ';')) {
        const std::optional<int> slot = Strings::ParseInt(slotText);
        const uint64_t word = Strings::ParseULong(wordText.substr(0, wordText.find('='))).value_or(0);
        if (slot && word != 0) m_dicSlot.Set(*slot, nvEncryptBit(word));
    }
}

std::string nvEncryptFlags::WriteText() const {
    std::vector<std::string> entries;
    for (const auto& [slot, word] : m_dicSlot) {
        if (word.Val() != 0) entries.push_back(fmt::format("{}={}", slot, word.Val()));
    }
    return Strings::Join(";", entries);
}

void nvEncryptFlagsMng::Init(nvEncryptDB* store, std::string group) {
    m_cDB = store;
    m_sGroup = std::move(group);
}

nvEncryptFlags& nvEncryptFlagsMng::Named(std::string_view name) const {
    return *m_cDB->GetNewFlags(m_sGroup + "/" + std::string(name));
}
