#include "game/shops/roulette/uiRoulette.h"

#include "engine/core/Json.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "framework/foundation/random/nvRandom.h"
#include "framework/foundation/stores/nvEncryptDB.h"
#include "framework/foundation/time/nvDateTime.h"
#include "framework/online/ads/nvAdsMng.h"
#include "framework/online/server/nvRivetMng.h"
#include "framework/services/sound/GameSnd.h"
#include "framework/services/text/nvInteger.h"
#include "framework/ui/motion/zScalePumpLoop.h"
#include "game/events/common/nvUIEventCenter.h"
#include "game/player/Player/Player.h"
#include "game/rewards/RewardQueueManager.h"
#include "game/shell/Main/Main.h"
#include "game/shops/roulette/RouletteRules.h"
#include "game/town/uiLobby/uiLobby.h"

REGISTER_COMPONENT(RouletteItem, Component);
REGISTER_COMPONENT(uiRoulette, GamePopup);

namespace {

constexpr const char* kAdPlacement = "Basic";
constexpr const char* kCodes[] = {"free", "ad", "diamond"};
constexpr float kFadeTime = 0.85f, kBoardChangeSec = 2.5f, kCloseShowSec = 4, kSpinHoldExpire = 30;
constexpr const char* kCount = "Roul_Cnt";

Json RowOf(const char* code) {
    return nvRivetMng::inst()->GetObjectArray("roulette")[code];
}

}  // namespace

// ---- A slot

void RouletteItem::Describe(Schema<RouletteItem>& schema) {
    schema.Field("ItemImage", &RouletteItem::ItemImage)
        .Field("NumText", &RouletteItem::NumText)
        .Optional("SlotImage", &RouletteItem::SlotImage)
        .Optional("WinEffect", &RouletteItem::WinEffect)
        .Optional("Upright", &RouletteItem::Upright);
}

void RouletteItem::KeepUpright(float wheelAngle) {
    if (Upright) Upright->SetRotation(-(wheelAngle + GetNode()->Rotation()));
}

void RouletteItem::Set(SpritePtr sprite, int count, SpritePtr wedge) {
    ItemImage->SetSprite(std::move(sprite));
    NumText->SetActive(count > 1);
    NumText->SetText(nvInteger::ToComma(count));
    if (SlotImage && wedge) SlotImage->SetSprite(std::move(wedge));
}

void RouletteItem::Win() {
    if (WinEffect) WinEffect->SetActive(true);
    Tween::KillAll(ItemImage->GetNode());
    ItemImage->GetNode()->SetScale(1);
    Tween::Scale(ItemImage->GetNode(), 1.3f, 0.25f).SetLoops(4, LoopType::Yoyo);
}

void RouletteItem::ResetFx() {
    if (WinEffect) WinEffect->SetActive(false);
    Tween::KillAll(ItemImage->GetNode());
    ItemImage->GetNode()->SetScale(1);
}

// ---- The wheel

void uiRoulette::Describe(Schema<uiRoulette>& schema) {
    schema.Field("SpinButton", &uiRoulette::SpinButton)
        .Field("SpinAdDiamondButton", &uiRoulette::SpinAdDiamondButton)
        .Field("SpinAdButton", &uiRoulette::SpinAdButton)
        .Field("SpinDiamondButton", &uiRoulette::SpinDiamondButton)
        .Field("FreeBoard", &uiRoulette::FreeBoard)
        .Field("AdBoard", &uiRoulette::AdBoard)
        .Field("DiamondBoard", &uiRoulette::DiamondBoard)
        .Field("SlotPrefab", &uiRoulette::SlotPrefab)
        .Field("LightEffect", &uiRoulette::LightEffect)
        .Field("RewardGoldText", &uiRoulette::RewardGoldText)
        .Field("SpinAdDiamondText", &uiRoulette::SpinAdDiamondText)
        .Field("SpinDiamondText", &uiRoulette::SpinDiamondText)
        .Field("SpinAdButtonDisableImage", &uiRoulette::SpinAdButtonDisableImage)
        .Field("SpinAdButtonLoadingImage", &uiRoulette::SpinAdButtonLoadingImage)
        .Field("DiamondEffect", &uiRoulette::DiamondEffect)
        .Field("CloseXButton", &uiRoulette::CloseXButton)
        .Field("OddWedge", &uiRoulette::OddWedge)
        .Field("EvenWedge", &uiRoulette::EvenWedge)
        .Field("Money", &uiRoulette::Money)
        .Handler("PlayRoulette", &uiRoulette::PlayRoulette)
        .Handler("PlayAdRoulette", &uiRoulette::PlayAdRoulette)
        .Handler("OnClickAdDiamondRoulette", &uiRoulette::OnClickAdDiamondRoulette)
        .Handler("OnClickDiamondRoulette", &uiRoulette::OnClickDiamondRoulette);
}

void uiRoulette::onCreate() {
    const Ref<Node> roots[] = {FreeBoard, AdBoard, DiamondBoard};
    for (int i = 0; i < 3; ++i) CreateBoard(i, roots[i], kCodes[i]);
    SlotPrefab->SetActive(false);
}

void uiRoulette::CreateBoard(int index, Node* root, const char* code) {
    Board& board = m_boards[index];
    board.Root = root;
    for (int i = 0; i < RouletteRules::kSlots; ++i) {
        const Ref<Node> slot = SlotPrefab->Clone(root);
        slot->SetActive(true);
        slot->SetLocalPosition({0, 0});
        slot->SetRotation(-static_cast<float>(i) * RouletteRules::kAngleStep);
        board.slots[i] = slot->GetComponent<RouletteItem>();
    }
    TurnBoard(board, root->Rotation());
    const Json row = RowOf(code);
    board.spinTime = row["spinTime"].AsFloat() > 0 ? row["spinTime"].AsFloat() : 4;
    const RouletteRules::Turns turns = RouletteRules::ParseTurns(row["spinCount"].AsString());
    board.minTurns = turns.min;
    board.maxTurns = turns.max;
    board.items = nvRivetMng::JSONToItemArray(row["item"], true);
    board.filter.Set(board.items, [this, &board] { BindBoard(board); }, true, false);
}

void uiRoulette::BindBoard(Board& board) {
    const std::vector<nvItemPtr> slots =
        RouletteRules::FillSlots(board.filter.Count() > 0 ? board.filter.Items : board.items);
    const auto center = nvUIEventCenter::inst();
    for (int i = 0; i < RouletteRules::kSlots; ++i) {
        const std::string id = slots[i]->xID.AsString();
        board.slots[i]->Set(center ? center->GetSprite(id) : Main::GetSprite(id), slots[i]->xNum.AsInt(),
                            i % 2 == 1 ? EvenWedge : OddWedge);
    }
}

void uiRoulette::OnEnable() {
    for (Board& board : m_boards) board.filter.Refilter();
}

int uiRoulette::Count() const {
    return Player::DB2->GetInt(kCount);
}

void uiRoulette::SetCount(int count) const {
    Player::DB2->SetInt(kCount, count);
}

void uiRoulette::checkDateRoulette() const {
    if (nvDateTime::IsToday(Player::DB2->GetString("Roul_Date"))) return;
    SetCount(0);
    Player::DB2->SetInt("Roul_Day", Player::DB2->GetInt("Roul_Day") + Main::Num1());
    Player::DB2->SetString("Roul_Date", nvDateTime::Today());
}

void uiRoulette::Open() {
    if (isVisible() || !Main::CheckNetwork()) return;
    show();
    Breadcrumb("Open");
    m_nSpinAdDiamond = RouletteRules::AdDiamondPrice(RowOf("ad")["diamond"].AsInt());
    checkDateRoulette();
    checkButton();
    RewardGoldText->SetActive(false);
    LightEffect->SetActive(false);
    CloseXButton->SetActive(true);
    nvAdsMng::inst()->OnRewardAd.Unsubscribe(this);
    nvAdsMng::inst()->OnRewardAd.Subscribe(this, &uiRoulette::OnRewardAd);

    ShowBoard(RouletteRules::BoardOf(Count()), false);
    TurnBoard(m_boards[m_nShown], 0);
    m_bRoll = m_bSpined = false;
    for (const Ref<RouletteItem>& slot : m_boards[m_nShown].slots) slot->ResetFx();
}

void uiRoulette::checkButton() {
    const int count = Count();
    for (Node* button : {SpinButton.Get(), SpinAdDiamondButton.Get(), SpinDiamondButton.Get()}) button->SetScale(1);
    SpinButton->SetActive(count == 0);
    SpinAdDiamondButton->SetActive(count == 1);
    SpinAdButton->SetActive(count == 1);
    const bool diamonds = RouletteRules::IsDiamondStage(count);
    SpinDiamondButton->SetActive(diamonds);
    DiamondEffect->SetActive(diamonds);
    if (count == 1) {
        SpinAdDiamondText->SetText(nvInteger::ToComma(m_nSpinAdDiamond));
        setEnableOpenButton(nvAdsMng::inst()->IsRewardAdLoaded(kAdPlacement));
    }
    if (diamonds) {
        const Json row = RowOf("diamond");
        m_nSpinDiamond = RouletteRules::DiamondPrice(count, row["diamond"].AsInt(), row["stepDiamond"].AsInt());
        SpinDiamondText->SetText(nvInteger::ToComma(m_nSpinDiamond));
        // Right after the first two spins the button waits for the wheel to change.
        if (const auto pump = SpinDiamondButton->GetComponentInChildren<zScalePumpLoop>(Inactive::Include)) {
            pump->SetReadyDelayTime(m_bSpined ? 2 : 0.3f);
            pump->Play();
        }
    }
    if (count != 0) Invoke("board", kBoardChangeSec, [this] { changeItemRoulette(); });
}

void uiRoulette::setEnableOpenButton(bool enabled) {
    SpinAdButtonDisableImage->SetActive(!enabled);
    SpinAdButton->SetInteractable(enabled);
    SpinAdButtonLoadingImage->SetActive(!enabled);
}

void uiRoulette::OnRewardAd(nvAdAction action) {
    if (action == nvAdAction::Load && Count() == 1) setEnableOpenButton(true);
}

void uiRoulette::changeItemRoulette() {
    ShowBoard(RouletteRules::BoardOf(Count()), true);
    if (Count() <= 2) TurnBoard(m_boards[m_nShown], 0);
    for (const Ref<RouletteItem>& slot : m_boards[m_nShown].slots) slot->ResetFx();
}

void uiRoulette::TurnBoard(Board& board, float angle) {
    board.Root->SetRotation(angle);
    for (const Ref<RouletteItem>& slot : board.slots) slot->KeepUpright(angle);
}

void uiRoulette::ShowBoard(int index, bool fade) {
    for (int i = 0; i < 3; ++i) {
        Node* root = m_boards[i].Root;
        const auto group = root->GetComponent<CanvasGroup>();
        if (i == index) {
            if (root->ActiveSelf() && i == m_nShown) continue;
            root->SetActive(true);
            if (group && fade) {
                group->SetAlpha(0);
                Tween::Fade(group, 1, kFadeTime);
            } else if (group) {
                group->SetAlpha(1);
            }
        } else if (root->ActiveSelf()) {
            if (group && fade) {
                Tween::Fade(group, 0, kFadeTime).OnComplete(this, [root] { root->SetActive(false); });
            } else {
                root->SetActive(false);
            }
        }
    }
    m_nShown = index;
}

// ---- Paying for a spin

void uiRoulette::PlayRoulette() {
    if (m_bRoll || Count() != 0) return;
    Main::EventLog("Roulette");
    spin();
}

void uiRoulette::PlayAdRoulette() {
    if (m_bRoll || Count() != 1) return;
    setEnableOpenButton(false);
    if (!nvAdsMng::inst()->IsRewardAdLoaded(kAdPlacement)) return;
    Main::StartLoading();
    const auto onResult = Owned(this, [this](bool rewarded) { onRewardResult(rewarded); });
    if (!nvAdsMng::inst()->ShowRewardedAd(kAdPlacement, onResult)) onRewardResult(false);
}

void uiRoulette::onRewardResult(bool rewarded) {
    Main::StopLoading();
    if (rewarded && Count() == 1 && isVisible()) {
        Main::EventLog("Roulette_Ad");
        return spin();
    }
    if (Count() == 1) setEnableOpenButton(nvAdsMng::inst()->IsRewardAdLoaded(kAdPlacement));
}

void uiRoulette::OnClickAdDiamondRoulette() {
    if (!m_bRoll && Count() == 1) PayDiamonds(m_nSpinAdDiamond);
}

void uiRoulette::OnClickDiamondRoulette() {
    if (!m_bRoll && RouletteRules::IsDiamondStage(Count())) PayDiamonds(m_nSpinDiamond);
}

void uiRoulette::PayDiamonds(int price) {
    if (!Player::inst()->UseDiamond(price)) return;
    Main::BuyItemLog("roulette", price);
    spin();
}

void uiRoulette::spin() {
    m_nSpinStage = Count();
    SetCount(m_nSpinStage + 1);
    Main::StageLog("ig" + std::to_string(m_nSpinStage + 1));

    for (Node* button : {SpinButton.Get(), SpinAdDiamondButton.Get(), SpinDiamondButton.Get()})
        button->SetActive(false);
    SpinAdButton->SetActive(false);
    RewardGoldText->SetActive(false);
    LightEffect->SetActive(true);
    m_bRoll = true;
    m_bSpined = m_nSpinStage < 2;
    CancelInvoke("board");

    ShowBoard(RouletteRules::BoardOf(m_nSpinStage), false);
    m_nSpinning = m_nShown;
    Board& board = m_boards[m_nSpinning];
    for (const Ref<RouletteItem>& slot : board.slots) slot->ResetFx();

    const int slot = SpinBoard(board);
    const nvItemPtr prize = PrizeOf(board, slot);
    // Granted before the wheel turns, so that a player who quits meanwhile keeps it.
    m_cSpinGrant = MoneyPanel::Grant(prize, 1, true, kSpinHoldExpire);
    RewardQueueManager::RequestSave();
    CloseXButton->SetActive(false);
}

int uiRoulette::SpinBoard(Board& board) {
    const int slot = nvRandom::Rand(RouletteRules::kSlots);
    const int turns = nvRandom::Rand(board.minTurns, board.maxTurns);
    Node* root = board.Root;
    const float start = root->Rotation();
    const float end = RouletteRules::EndAngle(start, slot, turns);
    board.lastSlot = RouletteRules::SlotOfAngle(start);
    board.spinning = Tween::Value(root, start, end, board.spinTime,
                                  [&board](float angle) {
                                      TurnBoard(board, angle);
                                      const int under = RouletteRules::SlotOfAngle(angle);
                                      if (under != std::exchange(board.lastSlot, under)) GameSnd::Play("spin_single");
                                  })
                         .SetEase(Ease::OutQuint)
                         .OnComplete(this, [this, slot, &board] {
                             TurnBoard(board, static_cast<float>(slot) * RouletteRules::kAngleStep);
                             board.spinning = {};
                             onSpinComplete(slot);
                         });
    return slot;
}

nvItemPtr uiRoulette::PrizeOf(const Board& board, int slot) const {
    return RouletteRules::FillSlots(board.filter.Count() > 0 ? board.filter.Items : board.items)[slot];
}

void uiRoulette::onSpinComplete(int slot) {
    Breadcrumb("SpinOk");
    m_bRoll = false;
    Board& board = m_boards[m_nSpinning];
    const nvItemPtr prize = PrizeOf(board, slot);
    const int count = prize->xNum.AsInt();
    if (m_nSpinStage > 1)
        Player::inst()->Roulette_log(std::to_string(Count()), m_nSpinDiamond, prize->xID.AsString(), count);
    board.slots[slot]->Win();

    const Vec2 from = board.Root->Position() + Vec2{0, 0.35f};
    if (m_cSpinGrant) {
        Money->AddPaid(*std::exchange(m_cSpinGrant, std::nullopt), from);
    }
    RewardGoldText->SetActive(count > 1);
    RewardGoldText->SetText("+" + nvInteger::ToComma(count));
    checkButton();
    LightEffect->SetActive(false);
    Main::StageLog("ig13");
    GameSnd::Play("roulette_success");
    GameSnd::Play("new_item");
    Invoke("close", kCloseShowSec, [this] { ShowCloseXButton(); });
}

void uiRoulette::ShowCloseXButton() {
    CloseXButton->SetActive(true);
}

void uiRoulette::OnClose() {
    if (m_bRoll || !CloseXButton->ActiveSelf()) return;
    GamePopup::OnClose();
}

void uiRoulette::Close() {
    nvAdsMng::inst()->OnRewardAd.Unsubscribe(this);
    if (!isVisible()) return;
    CancelInvoke();
    // The prize was granted and saved as the wheel started; its counters catch up by themselves.
    for (Board& board : m_boards) {
        if (board.spinning.IsActive()) board.spinning.Kill();
    }
    m_cSpinGrant.reset();
    m_bRoll = false;
    GamePopup::Close();
    if (const auto lobby = Main::LobbyUI()) lobby->CheckRouletteNew();
}
