#include "game/account/Prefab_Avatar.h"

#include "engine/core/Strings.h"
#include "framework/foundation/nvTransform.h"
#include "game/player/Player/Player.h"
#include "game/shell/Main/Main.h"

REGISTER_COMPONENT(Prefab_Avatar, Component);

void Prefab_Avatar::Describe(Schema<Prefab_Avatar>& schema) {
    schema.Field("IsPreview", &Prefab_Avatar::IsPreview)
        .Field("IsOnChangeAvata", &Prefab_Avatar::IsOnChangeAvata)
        .Field("BGList", &Prefab_Avatar::BGList)
        .Field("CharList", &Prefab_Avatar::CharList)
        .Field("FrameList", &Prefab_Avatar::FrameList)
        .Field("EmotionList", &Prefab_Avatar::EmotionList)
        .Handler("OnClickEditProfile", &Prefab_Avatar::OnClickEditProfile);
}

std::string Prefab_Avatar::OrDefault(const std::string& avatar) {
    return Strings::Split(avatar, "|").size() < 4 ? kDefault : avatar;
}

void Prefab_Avatar::Set(const std::string& avatar) {
    const std::vector<std::string> parts = Strings::Split(avatar, "|");
    if (parts.size() < 4) return;
    nvTransform::AllHideChildsMatch(BGList, parts[0]);
    nvTransform::AllHideChildsMatch(CharList, parts[1]);
    nvTransform::AllHideChildsMatch(FrameList, parts[2]);
    nvTransform::AllHideChildsMatch(EmotionList, parts[3]);
}

void Prefab_Avatar::Start() {
    if (!IsOnChangeAvata) return;
    const Ref<Player> player = Player::inst();
    if (!player) return;
    Set(OrDefault(player->GetAvata()));
    player->OnChangeAvata.Subscribe(this, [this](bool confirmed, const std::string& avatar) {
        if (confirmed || IsPreview) Set(OrDefault(avatar));
    });
}

void Prefab_Avatar::OnClickEditProfile() {
    Main::OpenUI("RankingProfile");
}
