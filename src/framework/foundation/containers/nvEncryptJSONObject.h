#pragma once

#include <memory>

#include "engine/core/Json.h"
#include "framework/foundation/containers/nvEncryptContainer.h"

/// A JSON object in a cell. Edits of the object are not noticed: call `SetChanged` after them. An empty or damaged
/// text reads as an empty object.
class nvEncryptJSONObject : public nvEncryptContainer {
public:
    explicit nvEncryptJSONObject(nvEncrypt cell);

    Json& AsObject() { return jsonObject; }

    Json jsonObject;

private:
    void ReadText(std::string_view text) override;
    std::string WriteText() const override { return jsonObject.ToString(); }
};

using nvEncryptJSONObjectPtr = std::shared_ptr<nvEncryptJSONObject>;
