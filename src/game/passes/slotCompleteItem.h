#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Schema.h"

class Image;
class Label;

/// A tile that shows one reward of something completed, with its count if that is above 1.
class slotCompleteItem : public Component {
public:
    static void Describe(Schema<slotCompleteItem>& schema);

    void SetItem(const std::string& id, int count);
    void Hide() { SetActive(false); }
    bool IsActive() const { return ActiveSelf(); }
    const std::string& GetItemID() const { return m_sID; }
    int GetItemNum() const { return m_nNum; }

private:
    Ref<Image> ItemImage;
    Ref<Label> NumText;

    std::string m_sID;
    int m_nNum = 0;
};
