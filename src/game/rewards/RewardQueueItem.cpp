#include "game/rewards/RewardQueueItem.h"

namespace {

std::string AsText(const Json& value) {
    return value.IsArray() || value.IsObject() ? value.ToString() : value.AsString();
}

Json SaveExtraData(const Json& extra) {
    if (!extra.IsObject()) return {};
    Json saved = Json::Object();
    for (const auto& [key, value] : extra.Members()) {
        if (!value.IsNull()) saved.Set(key, value.IsNumber() || value.IsBool() ? value : Json(AsText(value)));
    }
    return saved;
}

Json LoadExtraData(const Json& saved) {
    Json extra;
    for (const auto& [key, value] : saved.Members()) extra.Set(key, AsText(value));
    return extra;
}

}  // namespace

RewardOptionsPtr RewardCeremonyOptions::Default() {
    return std::make_shared<RewardCeremonyOptions>();
}

RewardOptionsPtr RewardCeremonyOptions::AutoPass() {
    const RewardOptionsPtr options = Default();
    options->skipTouchToCollect = true;
    options->autoPassTypes = {RecieveRewardType::Item, RecieveRewardType::EventItem, RecieveRewardType::GameItem};
    return options;
}

float RewardCeremonyOptions::GetDropRatio(RewardDisplayPosition position) {
    if (position == RewardDisplayPosition::LowerThird) return 1.f / 3;
    return position == RewardDisplayPosition::LowerHalf ? 0.5f : 0;
}

RewardOptionsPtr RewardCeremonyOptions::WithPosition(Vec2 position) const {
    const auto copy = std::make_shared<RewardCeremonyOptions>(*this);
    copy->startPosition = position;
    copy->deferDisplay = false;
    copy->deferredItem.reset();
    return copy;
}

Json RewardQueueItem::ToJson() const {
    return Json::Object({{"rewards", Reward_SQ::ToJsonArray(rewards)},
                         {"type", static_cast<int>(type)},
                         {"aniType", static_cast<int>(aniType)},
                         {"extraData", SaveExtraData(extraData)}});
}

RewardQueueItemPtr RewardQueueItem::FromJson(const Json& saved) {
    const auto batch = std::make_shared<RewardQueueItem>();
    batch->rewards = Reward_SQ::FromJsonArray(saved["rewards"]);
    batch->type = static_cast<RewardQueueType>(saved["type"].AsInt());
    batch->aniType = static_cast<RecieveRewardAniType>(saved["aniType"].AsInt());
    batch->extraData = LoadExtraData(saved["extraData"]);
    return batch;
}
