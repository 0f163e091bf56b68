#include "game/rewards/RewardItems.h"

#include "engine/core/Strings.h"
#include "framework/services/sound/GameSnd.h"
#include "game/events/common/nvUIEventCenter.h"
#include "game/player/RewardHold.h"
#include "game/shell/Main/Main.h"

namespace RewardItems {

bool IsEventBox(std::string_view id) {
    return Strings::ToLower(id).starts_with("box_");
}

bool IsBox(std::string_view id) {
    return IsEventBox(id) || Strings::ToLower(id).starts_with("ui_giftbox_");
}

bool IsEventItem(const std::string& id) {
    const auto events = nvUIEventCenter::inst();
    return events && events->IsEventItem(id);
}

std::string EventOf(const std::string& id) {
    const auto events = nvUIEventCenter::inst();
    return events ? events->GetEventNameByItem(id) : std::string();
}

bool IsGameItem(const std::string& id) {
    const auto events = nvUIEventCenter::inst();
    return events ? events->IsGameItem(id) : Main::IsItem(id);
}

bool GoesToTopBar(const std::string& id) {
    if (IsGameItem(id)) return true;
    const std::string key = RewardHold::KeyOf(id);
    return !key.empty() && key != RewardHold::KEY_INVEN && !IsEventItem(id);
}

SpritePtr SpriteOf(const std::string& id) {
    const auto events = nvUIEventCenter::inst();
    return events ? events->GetSpriteOfRewardItem(id) : Main::GetSprite(id);
}

void PlaySound(const std::string& name) {
    const auto events = nvUIEventCenter::inst();
    events ? events->PlaySound(name) : GameSnd::Play(name);
}

}  // namespace RewardItems
