#pragma once

#include <string>

#include "engine/scene/Component.h"

class Image;

/// A piece that makes, or is made by, the chain that is shown. A tap follows the link.
class mgAcquireSlot : public Component {
public:
    static void Describe(Schema<mgAcquireSlot>& schema);

    /// An "@" before the id marks a piece in the inventory.
    void Set(const std::string& id);

private:
    void OnClickOpenCollection();

    Ref<Image> IconImage;
    Ref<Node> BlankImage, InvenImage;

    bool m_bInven = false;
};
