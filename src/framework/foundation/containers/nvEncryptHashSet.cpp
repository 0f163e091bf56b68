#include "framework/foundation/containers/nvEncryptHashSet.h"

#include <algorithm>

#include "engine/core/Strings.h"
#include "framework/foundation/codecs/SavedText.h"

namespace {

constexpr std::string_view kSeparator = ",";

}  // namespace

nvEncryptHashSet::nvEncryptHashSet(nvEncrypt cell, bool parse) : nvEncryptContainer(std::move(cell)) {
    if (parse) Reload();
}

bool nvEncryptHashSet::Add(std::string_view member) {
    if (member.empty() || !m_hashData.TryAdd(member, {})) return false;
    SetChanged();
    return true;
}

bool nvEncryptHashSet::Remove(std::string_view member) {
    if (!m_hashData.Remove(member)) return false;
    SetChanged();
    return true;
}

void nvEncryptHashSet::Clear() {
    for (const std::string& member : GetAll()) Remove(member);
}

int nvEncryptHashSet::RemoveByPrefix(std::string_view prefix) {
    const int before = Count();
    for (const std::string& member : GetAll()) {
        if (!prefix.empty() && member.starts_with(prefix)) Remove(member);
    }
    return before - Count();
}

int nvEncryptHashSet::CountByPrefix(std::string_view prefix) const {
    return std::ranges::count_if(m_hashData, [&](const auto& entry) { return entry.first.starts_with(prefix); });
}

int nvEncryptHashSet::CountByContains(std::string_view keyword) const {
    return std::ranges::count_if(m_hashData,
                                 [&](const auto& entry) { return Strings::Contains(entry.first, keyword); });
}

void nvEncryptHashSet::ReadText(std::string_view text) {
    m_hashData.Clear();
    for (const std::string& piece : Strings::Split(text, kSeparator)) Add(SavedText::Unescape(piece, kSeparator));
}

std::string nvEncryptHashSet::WriteText() const {
    std::vector<std::string> members = GetAll();
    for (std::string& member : members) member = SavedText::Escape(member, kSeparator);
    return Strings::Join(kSeparator, members);
}
