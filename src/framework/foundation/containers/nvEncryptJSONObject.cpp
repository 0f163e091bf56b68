#include "framework/foundation/containers/nvEncryptJSONObject.h"

#include "framework/foundation/codecs/SavedText.h"

nvEncryptJSONObject::nvEncryptJSONObject(nvEncrypt cell) : nvEncryptContainer(std::move(cell)) {
    Reload();
}

void nvEncryptJSONObject::ReadText(std::string_view text) {
    jsonObject = SavedText::ReadJson(text, Json::Object(), "a saved object");
}
