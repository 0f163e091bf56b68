#pragma once

#include <string>

#include "engine/scene/Component.h"

class Image;

/// A ranking card drawn from a profile text: "nickname|level|||background|character|frame|emoji", where a single
/// blank emoji means none.
class uie_Profile : public Component {
public:
    static void Describe(Schema<uie_Profile>& schema);
    static constexpr const char* kDefaultProfile = "my|0|||brown|001|yellow| ";

    /// A text of fewer than eight fields leaves the card as it was.
    void Set(std::string profile);
    bool IsMe() const { return IsMyProfile; }
    void SetID(const std::string& id) {}

private:
    bool IsMyProfile = false;
    Ref<Image> AvataImage, FrameImage, EmojiImage;
    Ref<Node> BGList;
};
