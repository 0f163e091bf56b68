#include "game/rewards/flight/AssetController.h"

#include "engine/core/Log.h"
#include "engine/scene/Schema.h"
#include "game/player/Player/Player.h"
#include "game/player/money/CounterCover.h"
#include "game/player/money/MoneyGold.h"
#include "game/player/money/MoneyStar.h"
#include "game/rewards/flight/UI_Asset_Panel.h"

REGISTER_COMPONENT(AssetController, Component);

namespace {

const AssetController::Types kEveryPart{AssetType::gold, AssetType::star, AssetType::item_Match};

bool IsStageItem(AssetType type) {
    return type >= AssetType::item_Match && type <= AssetType::item_AddTurn;
}

}  // namespace

void AssetController::Describe(Schema<AssetController>& schema) {
    schema.Field("trs_Panel_Root_Origin", &AssetController::trs_Panel_Root_Origin)
        .Field("trs_Panel_Root_Top", &AssetController::trs_Panel_Root_Top)
        .Field("assetPanel_Gold", &AssetController::assetPanel_Gold)
        .Field("assetPanel_Gold_Root", &AssetController::assetPanel_Gold_Root)
        .Field("assetPanel_Star", &AssetController::assetPanel_Star)
        .Field("assetPanel_Star_Root", &AssetController::assetPanel_Star_Root)
        .Optional("go_StartButton", &AssetController::go_StartButton)
        .Optional("startButton_Root", &AssetController::startButton_Root);
}

void AssetController::Awake() {
    if (!inst) inst = this;
}

// ---- The layers

std::vector<AssetController::Part> AssetController::PartsOf(const Types& types) const {
    std::vector<Part> parts;
    if (std::ranges::count(types, AssetType::gold))
        parts.push_back({assetPanel_Gold->GetNode(), assetPanel_Gold_Root, typeid(MoneyGold)});
    if (std::ranges::count(types, AssetType::star))
        parts.push_back({assetPanel_Star->GetNode(), assetPanel_Star_Root, typeid(MoneyStar)});
    if (go_StartButton && std::ranges::any_of(types, IsStageItem))
        parts.push_back({go_StartButton, startButton_Root, std::nullopt});
    return parts;
}

void AssetController::AssetPanel_ShowOnTop(const Types& types, float delay) {
    for (const Part& part : PartsOf(types)) {
        part.node->SetParent(trs_Panel_Root_Top, true);
        // Over the screens, the panel takes the place of the top bars' counters of its kind.
        if (part.counter) CounterCover::Cover(*part.node, {{*part.counter, part.node->CanvasBounds()}});
    }
    if (delay <= 0) return;
    crt_CRT_AutoRestoreAfterDelay.Stop();
    crt_CRT_AutoRestoreAfterDelay = StartRoutine(CRT_AutoRestoreAfterDelay(delay));
}

Routine AssetController::CRT_AutoRestoreAfterDelay(float delay) {
    co_await Seconds(delay);
    AssetPanel_ShowOnOriginalPos_All();
}

void AssetController::AssetPanel_Restore(const Types& types) {
    for (const Part& part : PartsOf(types)) {
        part.node->SetParent(part.home, true);
        CounterCover::Uncover(*part.node);
    }
}

void AssetController::AssetPanel_ShowOnOriginPos(const Types& types) {
    Invoke(2, [this, types] { AssetPanel_Restore(types); });
}

void AssetController::AssetPanel_ShowOnOriginalPos_All() {
    AssetPanel_Restore(kEveryPart);
}

void AssetController::SetShown(const Types& types, bool shown) {
    for (const Part& part : PartsOf(types)) part.node->SetActive(shown);
}

void AssetController::AssetPanel_Show_All() {
    trs_Panel_Root_Origin->SetActive(true);
    trs_Panel_Root_Top->SetActive(true);
    SetShown(kEveryPart, true);
}

void AssetController::AssetPanel_Hide_All() {
    SetShown(kEveryPart, false);
}

bool AssetController::IsStartButton_Interactable() const {
    if (go_StartButton && go_StartButton->Parent() == startButton_Root) return true;
    Log::Warning("[IsStartButton_Interactable] {}",
                 go_StartButton ? "StartButton is not in its place" : "go_StartButton is null");
    return false;
}

// ---- The balances

Ref<UI_Asset_Panel> AssetController::PanelOf(AssetType type) const {
    return type == AssetType::gold ? assetPanel_Gold : type == AssetType::star ? assetPanel_Star : nullptr;
}

void AssetController::RefreshAssetPanels() {
    for (const Ref<UI_Asset_Panel>& panel : GetAllAssetPanel()) panel->RefreshAssetText();
}

nvEncrypt AssetController::BalanceCell(AssetType type) {
    if (type == AssetType::gold) return Player::inst()->xGold;
    return type == AssetType::star ? Player::inst()->xStar : nvEncrypt();
}

bool AssetController::UseAsset(AssetType type, int64_t amount) {
    if (!PanelOf(type) || !HasEnoughAsset(type, amount)) return false;
    AddAsset(type, -amount);
    return true;
}

void AssetController::AddAsset(AssetType type, int64_t amount) {
    if (PanelOf(type)) BalanceCell(type).AddLong(amount);
    Player::inst()->Save(false);
    RefreshAssetPanels();
}
