#include "game/board/areas/mgSealArea.h"

#include "engine/animation/Tween.h"
#include "engine/core/Json.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "framework/services/sound/GameSnd.h"
#include "game/board/uiMerge/uiMerge.h"
#include "game/shell/Main/Main.h"
#include "game/tables/GameDataManager.h"
#include "game/tables/items/RewardTables.h"

REGISTER_COMPONENT(mgSealArea, Component);

void mgSealArea::Describe(Schema<mgSealArea>& schema) {
    schema.Field("Cover", &mgSealArea::Cover)
        .Field("UnLockLvText", &mgSealArea::UnLockLvText)
        .Field("UnSealButton", &mgSealArea::UnSealButton)
        .Field("LockImage", &mgSealArea::LockImage)
        .Optional("UnSealRewardGroup", &mgSealArea::UnSealRewardGroup)
        .Optional("UnSealRewardImage", &mgSealArea::UnSealRewardImage)
        .Optional("UnSearRewardNumText", &mgSealArea::UnSearRewardNumText)
        .Handler("OnClickUnSealArea", &mgSealArea::OnClickUnSealArea)
        .Handler("OnClickSealArea", &mgSealArea::OnClickSealArea);
}

void mgSealArea::Set(const std::string& name, const Json& row) {
    const Vec2 corner{row["column"].AsFloat(), row["row"].AsFloat()};
    const Vec2 cells{row["columns"].AsFloat(), row["rows"].AsFloat()};
    Node& node = *GetNode();
    node.SetName(name);
    node.SetSize(cells * BoardGrid::Pitch);
    node.SetAnchoredPosition((corner + cells / 2) * Vec2{BoardGrid::Pitch, -BoardGrid::Pitch});

    m_nLv = row["lv"].AsInt();
    UnLockLvText->SetText(std::to_string(m_nLv));
    UnSealButton->SetActive(false);
    Cover->SetActive(m_nLv != kNever);
    SetActive(true);
    RefreshReward();
}

void mgSealArea::CheckUnSealButton(int playerLevel) {
    if (m_nLv == kNever) return UnSealButton->SetActive(false);
    const bool reached = playerLevel >= m_nLv;
    UnSealButton->SetActive(reached);
    LockImage->SetActive(!reached);
    UnLockLvText->SetActive(!reached);
    RefreshReward();
}

void mgSealArea::RefreshReward() {
    if (!UnSealRewardGroup) return;
    const auto rewards = GameDataManager::inst()->UnSealRewardManager->GetReward(GetNode()->Name());
    UnSealRewardGroup->SetActive(!rewards.empty());
    if (rewards.empty()) return;
    UnSealRewardImage->SetSprite(Main::GetSprite(rewards.front()->xID.AsString()));
    UnSearRewardNumText->SetText(rewards.front()->xNum.AsString());
}

int mgSealArea::HitTestLv(Vec2 position) const {
    return GetNode()->LocalRect().Contains(GetNode()->WorldToLocal(position)) ? m_nLv : 0;
}

void mgSealArea::OnClickUnSealArea() {
    GameSnd::Play("click");
    Main::MergeUI()->UnSealArea(GetNode()->Name(), true);
    HideArea();
}

void mgSealArea::OnClickSealArea() {
    if (UnSealButton->ActiveSelf()) return;
    GameSnd::Play("pingpong", 0.2f);
    Tween::KillAll(Cover);
    Cover->SetAnchoredPosition({});
    Tween::ShakePosition(Cover, {3.6f, 3.6f}, 0.5f, 20, 0);

    Tween::KillAll(LockImage);
    LockImage->SetScale(1);
    Tween::Scale(LockImage, 1.2f, 0.3f).SetEase(Ease::OutBack).SetLoops(2, LoopType::Yoyo);
    Main::MergeUI()->EffectText("#lock_level", Position());
}
