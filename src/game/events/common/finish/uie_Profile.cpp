#include "game/events/common/finish/uie_Profile.h"

#include "engine/core/Strings.h"
#include "engine/ui/Image.h"
#include "framework/foundation/nvTransform.h"
#include "game/events/common/nvUIEventCenter.h"

REGISTER_COMPONENT(uie_Profile, Component);

namespace {
constexpr size_t kFields = 8;
enum Field { Background = 4, Character = 5, Frame = 6, Emoji = 7 };
}  // namespace

void uie_Profile::Describe(Schema<uie_Profile>& schema) {
    schema.Field("IsMyProfile", &uie_Profile::IsMyProfile)
        .Field("AvataImage", &uie_Profile::AvataImage)
        .Field("FrameImage", &uie_Profile::FrameImage)
        .Optional("EmojiImage", &uie_Profile::EmojiImage)
        .Field("BGList", &uie_Profile::BGList);
}

void uie_Profile::Set(std::string profile) {
    if (profile.empty()) profile = kDefaultProfile;
    const std::vector<std::string> fields = Strings::Split(profile, "|");
    if (fields.size() < kFields) return;
    nvTransform::AllHideChildsMatch(BGList, fields[Background]);
    const auto center = nvUIEventCenter::inst();
    const auto sprite = [&](const std::string& name) { return center ? center->GetProfileSprite(name) : nullptr; };
    AvataImage->SetSprite(sprite(fields[Character]));
    FrameImage->SetSprite(sprite("frame_" + fields[Frame]));
    if (!EmojiImage) return;
    // A card that had no emoji before must show the next one.
    const bool hasEmoji = !Strings::Trim(fields[Emoji]).empty();
    EmojiImage->SetActive(hasEmoji);
    if (hasEmoji) EmojiImage->SetSprite(sprite("emoji_" + fields[Emoji]));
}
