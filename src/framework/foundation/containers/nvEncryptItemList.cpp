#include "framework/foundation/containers/nvEncryptItemList.h"

#include <fmt/format.h>

#include "framework/foundation/codecs/SavedText.h"

namespace {

constexpr std::string_view kReserved = "=;";

}  // namespace

nvEncryptItemList::nvEncryptItemList(nvEncrypt cell) : nvEncryptContainer(std::move(cell)) {
    Reload();
}

void nvEncryptItemList::Push(nvEncryptItemPtr item, bool notify) {
    AddAt(end(), std::move(item), notify);
}
void nvEncryptItemList::Insert(nvEncryptItemPtr item, bool notify) {
    AddAt(begin(), std::move(item), notify);
}

void nvEncryptItemList::AddAt(const_iterator place, nvEncryptItemPtr item, bool notify) {
    insert(place, std::move(item));
    SetChanged();
    if (notify) Invoke();
}

nvEncryptItemPtr nvEncryptItemList::Remove(int index) {
    nvEncryptItemPtr item = at(index);
    erase(begin() + index);
    SetChanged();
    return item;
}

void nvEncryptItemList::ReadText(std::string_view text) {
    clear();
    for (const auto& [id, count] : SavedText::Entries(text, ';')) {
        push_back(nvEncryptItem::Make(SavedText::Unescape(id, kReserved), SavedText::IntParse(count)));
    }
}

std::string nvEncryptItemList::WriteText() const {
    std::string text;
    for (const nvEncryptItemPtr& item : *this) {
        text += fmt::format("{}={};", SavedText::Escape(item->xID.AsString(), kReserved), item->xNum.AsInt());
    }
    return text;
}
