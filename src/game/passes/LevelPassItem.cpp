#include "game/passes/LevelPassItem.h"

#include <memory>

#include "engine/animation/Tween.h"
#include "engine/core/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "framework/foundation/nvTransform.h"
#include "framework/services/language/nvLangMng.h"
#include "framework/services/sound/GameSnd.h"
#include "framework/services/text/nvInteger.h"
#include "game/passes/PassSteps.h"
#include "game/passes/uiPass.h"
#include "game/player/Player/Player.h"
#include "game/shell/Main/Main.h"
#include "game/tables/events/PassTables.h"

REGISTER_COMPONENT(prefabBeginnerItem, Component);
REGISTER_COMPONENT(LevelPassItem, nvRecycleCell);

void prefabBeginnerItem::Describe(Schema<prefabBeginnerItem>& schema) {
    schema.Field("ItemImage", &prefabBeginnerItem::ItemImage)
        .Field("NumText", &prefabBeginnerItem::NumText)
        .Optional("DetailInfo", &prefabBeginnerItem::DetailInfo)
        .Handler("OnClickOpenCollection", &prefabBeginnerItem::OnClickOpenCollection);
}

void prefabBeginnerItem::Set(const nvItemPtr& item) {
    m_cItem = item;
    SetActive(true);
    ItemImage->SetSprite(Main::GetSprite(item->xID.AsString()));
    if (DetailInfo) DetailInfo->SetActive(Main::IsItemInfo(item->xID.AsString()));
    NumText->SetActive(item->xNum.AsInt() > 1);
    NumText->SetText(nvInteger::ToComma(item->xNum.AsInt()));
}

void prefabBeginnerItem::OnClickOpenCollection() {
    if (DetailInfo && DetailInfo->ActiveSelf() && m_cItem) Main::OpenCollection(m_cItem->xID.AsString(), true);
}

void LevelPassItem::Describe(Schema<LevelPassItem>& schema) {
    schema.Field("Pass", &LevelPassItem::Pass)
        .Field("DisableImage", &LevelPassItem::DisableImage)
        .Field("StepText", &LevelPassItem::StepText)
        .Field("EnableFree", &LevelPassItem::EnableFree)
        .Field("DisableFree", &LevelPassItem::DisableFree)
        .Field("DisableFreeCheck", &LevelPassItem::DisableFreeCheck)
        .Optional("EnableAd", &LevelPassItem::EnableAd)
        .Optional("EnableAdButton", &LevelPassItem::EnableAdButton)
        .Optional("DisableAd", &LevelPassItem::DisableAd)
        .Optional("DisableAdCheck", &LevelPassItem::DisableAdCheck)
        .Optional("EnableAdImage", &LevelPassItem::EnableAdImage)
        .Optional("RewardDisableImage", &LevelPassItem::RewardDisableImage)
        .Optional("RewardLoadingImage", &LevelPassItem::RewardLoadingImage)
        .Optional("NewImage", &LevelPassItem::NewImage)
        .Optional("NewADImage", &LevelPassItem::NewADImage)
        .Optional("PassLockImage", &LevelPassItem::PassLockImage)
        .Optional("ItemList", &LevelPassItem::ItemList)
        .Optional("RewardText", &LevelPassItem::RewardText)
        .Optional("RewardADText", &LevelPassItem::RewardADText)
        .Optional("RewardItemImage", &LevelPassItem::RewardItemImage)
        .Optional("RewardItemADImage", &LevelPassItem::RewardItemADImage)
        .Handler("OnClickFreeDiamond", &LevelPassItem::OnClickFreeDiamond)
        .Handler("OnClickAdDiamond", &LevelPassItem::OnClickAdDiamond);
}

uiPass* LevelPassItem::Owner() {
    if (!m_uiPass) m_uiPass = GetComponentInParent<uiPass>();
    return m_uiPass.Get();
}

CPassItem* LevelPassItem::Step() const {
    if (!m_uiPass || !CellData()) return nullptr;
    return m_uiPass->GetPassItem(std::any_cast<int>(CellData()->data));
}

bool LevelPassItem::IsRewardable() const {
    const CPassItem* step = Step();
    return step && step->IsRewardable();
}

void LevelPassItem::OnUpdate() {
    uiPass* owner = Owner();
    CPassItem* step = Step();
    if (!owner || !step || !step->PassItem) return;
    const std::string& code = owner->GetPassCode();
    GetNode()->SetName("step" + std::to_string(step->No));
    Player& player = *Player::inst();
    if (!step->IsLock) {
        step->IsFreeGet = !player.PassReward_IsSet(code, step->No);
        step->IsAdGet = !player.PassReward_IsSet(code + "_ad", step->No);
    }
    const CPassList& row = *step->PassItem;
    const bool advertBadge = !step->IsBuyPass && !step->IsPass;
    if (EnableAdImage) EnableAdImage->SetActive(advertBadge);
    if (RewardDisableImage) RewardDisableImage->SetActive(false);
    if (PassLockImage) PassLockImage->SetActive(step->IsPass && !step->IsBuyPass);

    const PassReward free = RewardOf(row, true), second = RewardOf(row, false);
    if (RewardText) {
        if (ItemList) {
            RewardText->SetTextKey("GET");
        } else {
            RewardText->SetText(free.Count > 1 ? std::to_string(free.Count) : "");
        }
    }
    if (RewardADText) RewardADText->SetText(second.Count > 1 ? std::to_string(second.Count) : "");
    if (RewardItemImage && !free.Item.empty()) RewardItemImage->SetSprite(Main::GetSprite(free.Item));
    if (RewardItemADImage && !second.Item.empty()) RewardItemADImage->SetSprite(Main::GetSprite(second.Item));
    if (owner->LvTextLang().size() <= 1) StepText->SetText(std::to_string(step->Stage));
    if (ItemList) {
        nvTransform::RecycleChilds<prefabBeginnerItem>(ItemList, row.xItems,
                                                       [&](prefabBeginnerItem& chip, const nvItemPtr& item) {
                                                           chip.Set(item);
                                                           chip.SetDim(!step->IsFreeGet);
                                                       });
    }
    if (NewImage) NewImage->SetActive(false);
    if (NewADImage) NewADImage->SetActive(false);
    SetLock(step->IsLock, step->IsBuyPass);
    SetFreeEnable(step->IsFreeGet);
    SetAdEnable(step->IsAdGet);
    SetRewardLoading(step->IsLoading);
    ChangeLanguage();
}

void LevelPassItem::SetLock(bool locked, bool bought) {
    DisableImage->SetActive(locked);
    if (locked) return;
    const CPassItem* step = Step();
    if (NewImage) NewImage->SetActive(step && step->IsFreeGet);
    if (NewADImage)
        NewADImage->SetActive(step && step->IsAdGet && (bought || (EnableAdImage && EnableAdImage->ActiveSelf())));
}

void LevelPassItem::SetFreeEnable(bool open) {
    EnableFree->SetActive(open);
    DisableFree->SetActive(!open);
}

void LevelPassItem::SetAdEnable(bool open) {
    if (!EnableAd) return;
    EnableAd->SetActive(open);
    if (DisableAd) DisableAd->SetActive(!open);
}

void LevelPassItem::SetRewardLoading(bool on) {
    const CPassItem* step = Step();
    if (!step || step->IsLock || !EnableAdImage || !EnableAdImage->ActiveSelf()) return;
    if (RewardLoadingImage) Tween::KillAll(RewardLoadingImage->GetNode());
    if (RewardDisableImage) RewardDisableImage->SetActive(on);
    if (EnableAdButton) EnableAdButton->SetInteractable(!on);
    if (on && RewardLoadingImage)
        Tween::Rotate(RewardLoadingImage->GetNode(), -360, 2, Turn::Full)
            .SetEase(Ease::Linear)
            .SetLoops(-1, LoopType::Incremental);
}

void LevelPassItem::ChangeLanguage() {
    const CPassItem* step = Step();
    if (!m_uiPass || !step || m_uiPass->LvTextLang().size() <= 1) return;
    StepText->SetText(Format(nvLangMng::GetText(m_uiPass->LvTextLang()), step->Stage));
}

void LevelPassItem::PopCheck(Node* check, std::function<void()> done) {
    if (!check) return done();
    Tween::KillAll(check);
    check->SetScale(3.f);
    Tween::Scale(check, 1.f, 0.25f).SetEase(Ease::OutBack).OnComplete(this, std::move(done));
}

void LevelPassItem::OnClickFreeDiamond() {
    CPassItem* step = Step();
    uiPass* owner = Owner();
    if (!step || !owner || step->IsLock || !step->IsFreeGet || !step->PassItem) return;
    GameSnd::Play("click");
    step->IsFreeGet = false;
    SetFreeEnable(false);
    const int no = step->No;
    const CPassList* row = step->PassItem;
    if (ItemList) {
        std::vector<Ref<prefabBeginnerItem>> chips;
        std::vector<nvItemPtr> items;
        for (const Ref<prefabBeginnerItem>& chip : ItemList->GetComponentsInChildren<prefabBeginnerItem>()) {
            chips.push_back(chip);
            items.push_back(chip->Item());
        }
        auto grant = std::make_shared<MoneyPanel::GrantResult>(owner->PreGrantBeginnerItems(no, items));
        return PopCheck(DisableFreeCheck.Get(), [this, chips, grant, no] {
            if (!m_uiPass) return;
            for (const Ref<prefabBeginnerItem>& chip : chips) {
                if (!chip) continue;
                m_uiPass->AddBeginnerItem(chip->Item(), chip->Position());
                chip->SetDim(true);
            }
            RewardHold::Release(grant->listHold);
            m_uiPass->AddBeginnerItemComplete(no);
        });
    }
    auto grant = std::make_shared<MoneyPanel::GrantResult>(owner->PreGrantReward(no, *row, true));
    PopCheck(DisableFreeCheck.Get(), [this, row, no, grant] {
        if (m_uiPass) m_uiPass->AddDiamond(no, *row, DisableFreeCheck->Position(), true, grant.get());
    });
}

void LevelPassItem::OnClickAdDiamond() {
    CPassItem* step = Step();
    if (!step || !Owner() || !step->IsAdGet) return;
    GameSnd::Play("click");
    m_uiPass->StartAdPassItem(*this);
}

void LevelPassItem::AdDiamondOk() {
    CPassItem* step = Step();
    if (!step || !m_uiPass || !step->IsAdGet || step->IsLock || !step->PassItem) return;
    step->IsAdGet = false;
    SetAdEnable(false);
    const int no = step->No;
    const CPassList* row = step->PassItem;
    auto grant = std::make_shared<MoneyPanel::GrantResult>(m_uiPass->PreGrantReward(no, *row, false));
    Node* check = DisableAdCheck ? DisableAdCheck.Get() : GetNode();
    PopCheck(check, [this, row, no, grant, check] {
        if (m_uiPass) m_uiPass->AddDiamond(no, *row, check->Position(), false, grant.get());
    });
}
