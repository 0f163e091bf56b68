#include "framework/foundation/cells/nvItem.h"

#include "engine/core/Strings.h"

nvItemPtr nvItem::Make(nvEncrypt id, nvEncrypt count, nvEncrypt rate, nvEncrypt attribute) {
    return std::make_shared<nvItem>(std::move(id), std::move(count), std::move(rate), std::move(attribute));
}

bool nvItem::EqualAttr(std::string_view upperCase) const {
    return !xAttr.IsNull() && Strings::ToUpper(xAttr.AsString()) == upperCase;
}

nvEncryptItemPtr nvEncryptItem::Make(nvEncrypt id, nvEncrypt count, nvEncrypt attribute) {
    return std::make_shared<nvEncryptItem>(std::move(id), std::move(count), std::move(attribute));
}
