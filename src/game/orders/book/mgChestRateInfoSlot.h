#pragma once

#include <string>

#include "engine/scene/Component.h"

class Image;
class Label;

/// One thing that a chest may hold, and its odds.
class mgChestRateInfoSlot : public Component {
public:
    static void Describe(Schema<mgChestRateInfoSlot>& schema);

    /// Gives the same as one line of text.
    std::string Set(const std::string& id, const std::string& rate, int count);

private:
    void OnClickOpenCollection();

    Ref<Image> IconImage;
    Ref<Node> InfoImage, MaxImage, NumBox;
    Ref<Label> NameText, RateText, LvText, NumText;

    std::string m_sID;
};
