#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "framework/foundation/cells/nvItem.h"

class Image;
class Label;

/// One item that is handed over: a purchase delivered late, or what a code gave.
class prefabRepairItem : public Component {
public:
    static void Describe(Schema<prefabRepairItem>& schema);

    void Set(const nvItemPtr& item);
    /// The id that is shown; "energy2" shows as "energy1".
    const std::string& GetItemID() const { return m_sID; }
    Vec2 GetPosition() const;
    void SetCheck(bool check);

private:
    Ref<Image> ItemImage;
    Ref<Label> NumText;
    Ref<Node> CheckImage;
    std::string m_sID;
};
