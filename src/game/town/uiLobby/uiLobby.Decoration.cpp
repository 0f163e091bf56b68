#include <algorithm>
#include <ranges>

#include "engine/animation/Tween.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "framework/online/games/PlayGamesAchievements.h"
#include "framework/online/games/PlayGamesStats.h"
#include "framework/online/nvNetwork.h"
#include "framework/services/sound/GameSnd.h"
#include "game/passes/adFlyingDiamond.h"
#include "game/passes/slotCompleteItem.h"
#include "game/player/Player/Player.h"
#include "game/shell/Main/Main.h"
#include "game/tables/town/TownTables.h"
#include "game/town/Floors.h"
#include "game/town/floors/TimedRewardBubbles.h"
#include "game/town/floors/btnMake.h"
#include "game/town/floors/uiCompleteFloor.h"
#include "game/town/managers/btnShopManager.h"
#include "game/town/managers/uiManagerEmploy.h"
#include "game/town/uiLobby/uiLobby.h"

namespace {

/// The floor whose rise asks the player for a review.
constexpr int kReviewFloor = 3;
/// How often the grand opening looks whether the story over it has ended, in seconds.
constexpr float kStoryPoll = 0.3f;

/// A story that the same purchase starts would cover the popup: it opens when the story has been read.
Routine OpenAfterStories(Ref<uiCompleteFloor> popup) {
    co_await NextFrame();
    while (Main::IsUIVisible("StoryDialogue") || Main::IsUIVisible("Story")) co_await Seconds(kStoryPoll);
    if (popup) popup->Open();
}

std::vector<Ref<btnMake>> DecorationsOf(const Node* floor) {
    return floor ? floor->GetComponentsInChildren<btnMake>(Inactive::Include) : std::vector<Ref<btnMake>>{};
}

void LogStep(int floor, int step) {
    Main::StageLog(floor, Format("lb{0}", step + 75), 1);
}

/// Saves of floor 23 can be past its first step without one of that step's decorations.
bool LacksOnlySkippedDecoration(int floor, int experience, std::string_view bought) {
    return floor == 23 && experience == Floors::kDecorations - 1 && !Floors::IsListed(bought, "pm_treeR@1");
}

void ReportPlacement(int floor) {
    try {
        PlayGamesStats::OnDecoPlaced(floor);
        PlayGamesAchievements::OnDecoPlaced();
    } catch (const std::exception& fault) {
        Log::Warning("PlayGames decoration report failed: {}", fault.what());
    }
}

}  // namespace

// ---- Putting decorations on sale

void uiLobby::CheckReadyBuy() {
    const Ref<Node> floor = GetShopNo(m_sFloor);
    if (!floor) return;
    StartDecoStories();
    // The spare floor must stay on its first step until it is given decorations.
    if (DecorationsOf(floor).empty()) return;
    if (!ArmDecorations(*floor) && CheckNextLevel()) CheckReadyBuy();
}

bool uiLobby::OnCallBackGoldBonus() {
    CheckReadyBuy();
    return true;
}

void uiLobby::StartDecoStories() {
    Main::StartStory(Format("deco_start{0}-{1}", m_nFloor, m_nExp));

    const std::string code = Format("deco_ok{0}-{1}", m_nFloor, m_nExp);
    if (!Main::IsPlayableStory(code)) return;
    MoveToManager(m_sFloor, [this, code] {
        Main::StartStory(code, Owned(this, [this](const std::string& closed) { onCloseDialogueShopStart(closed); }));
    });
}

void uiLobby::onCloseDialogueShopStart(const std::string& code) {
    if (code == "deco_ok1-13" || code == "deco_ok2-12" || Floors::HasManager(m_sFloor)) return;
    if (!FindOnFloor<btnShopManager>(m_sFloor)) return;
    MoveToManager(m_sFloor, [floor = m_sFloor] { Main::GetUI<uiManagerEmploy>("ManagerEmploy")->Open(floor); });
}

bool uiLobby::ArmDecorations(const Node& floor) {
    const CShop* shop = Floors::Shop(m_sFloor);
    m_listMake.clear();
    for (const Ref<btnMake>& decoration : DecorationsOf(&floor))
        if (!decoration->SetReadyBuy(m_nStep, m_sBuyDeco, shop ? shop->xDecoPrice : nullptr))
            m_listMake.push_back(decoration);
    btnMake::PlaceTogether(floor, m_listMake);
    return !m_listMake.empty();
}

void uiLobby::OnComplete(const std::string& floor, bool bought) {
    for (const Ref<btnMake>& decoration : DecorationsOf(GetShopNo(floor))) decoration->SetBuy(bought);
    if (const auto energy = FindOnFloor<ShopEnergyReward>(floor); energy && bought) energy->SetEnergyReward(floor);
}

// ---- A purchase

// All of it is stored in the frame in which the gold is spent, so any save holds both or neither.
void uiLobby::BuyDeco(const std::string& name, btnMake* button) {
    const Ref<Player> player = Player::inst();
    Main::LockScreen();
    RestoreDeco(button);
    ShowMenu(false, false);
    ShowTopMenu(false, 0.3f);
    Main::EventLog("deco_complete", Format("f{0}-{1}", player->GetFloor(), player->GetExp() + 1));

    m_sBuyDeco += name + ",";
    player->xShopLv_deco.SetString(m_sBuyDeco);
    ++m_nExp;
    player->xShopLv_exp.AddInt(1);
    if (m_nExp < Floors::kDecorations && m_nExp % Floors::kDecorationsPerStep == 0)
        player->xShopLv_step.SetInt(m_nExp / Floors::kDecorationsPerStep + 1);
    Main::HideTutorial();
}

void uiLobby::RestoreDeco(btnMake* button) {
    std::erase_if(m_listMake, [button](const Ref<btnMake>& listed) { return listed.Get() == button; });
}

void uiLobby::BuyDecoComplete() {
    CheckNextStep();
    // The first manager can be hired only late on the first floor.
    if (m_nFloor == 1) CheckManagerEmployLevel();
    ReportPlacement(Player::inst()->GetFloor());
    ShowMenu(true, false);
    ShowFastTopMenu();
    Main::UnLockScreen();
    if (FlyingDiamond) FlyingDiamond->Check();
    Main::StartStory(Format("level{0}", Player::inst()->GetLevel()));
}

void uiLobby::CeremonyManager(std::string_view floor) {
    if (const auto manager = FindOnFloor<btnShopManager>(floor)) manager->Ceremony(true);
}

void uiLobby::CheckNextStep() {
    const bool stepIsDone = std::ranges::none_of(DecorationsOf(GetShopNo(m_sFloor)), [this](const auto& decoration) {
        return decoration->GetStep() == m_nStep && !decoration->IsBuyItem();
    });
    if (stepIsDone) CheckNextLevel();
    CheckReadyBuy();
}

bool uiLobby::CheckNextLevel() {
    const Ref<Player> player = Player::inst();
    if (LacksOnlySkippedDecoration(m_nFloor, m_nExp, m_sBuyDeco)) m_nExp = Floors::kDecorations;
    if (m_nExp >= Floors::kDecorations) {
        // On the root: the town's own routines end with some of its moves.
        Main::inst()->StartRoutine(OpenAfterStories(CompleteFloorUI));
        player->Save(true);
        return false;
    }
    player->xShopLv_step.SetInt(++m_nStep);
    LogStep(m_nFloor, m_nStep);
    return m_nStep == 1;
}

// ---- The next floor

void uiLobby::CompleteFloorRewardBonus(Node* slots, bool reverse) {
    Main::LockScreen();
    RewardItemGroup->SetActive(true);
    auto shown = slots->GetComponentsInChildren<slotCompleteItem>(Inactive::Include);
    std::erase_if(shown, [](const auto& slot) { return !slot->IsActive(); });

    m_nRefRewardItem = std::min(static_cast<int>(shown.size()), RewardItemGroup->ChildCount());
    for (int i = 0; i < RewardItemGroup->ChildCount(); ++i) {
        const Ref<Node> icon = RewardItemGroup->Child(i);
        icon->SetActive(i < m_nRefRewardItem);
        if (!icon->ActiveSelf()) continue;
        icon->GetComponent<Image>()->SetSprite(Main::GetSprite(shown[i]->GetItemID()));
        icon->SetPosition(shown[i]->Position());
        FlyRewardIcon(icon, static_cast<float>(reverse ? m_nRefRewardItem - 1 - i : i) * 0.4f + 0.1f);
    }
    AdvanceFloor();
    if (m_nRefRewardItem == 0) OnCompleteRewardItem();
}

void uiLobby::FlyRewardIcon(Node* icon, float delay) {
    const Vec2 target = MergeButton->Position();
    icon->SetScale(0.8f);
    Tween::Sequence(icon)
        .AppendInterval(delay)
        .Append(Tween::Scale(icon, 1, 0.5f).SetEase(Ease::OutBack))
        .Append(Tween::MoveX(icon, target.x, 0.7f).SetEase(Ease::OutSine))
        .Join(Tween::MoveY(icon, target.y, 0.7f).SetEase(Ease::InSine))
        .Join(Tween::Scale(icon, 0.7f, 0.7f))
        .AppendCallback(this,
                        [this] {
                            GameSnd::Play("reward_item");
                            Tween::Sequence(MergeButton)
                                .Append(Tween::Scale(MergeButton, 1.15f, 0.15f).SetEase(Ease::OutBack))
                                .Append(Tween::Scale(MergeButton, 1, 0.15f));
                        })
        .Append(Tween::Scale(icon, 0, 0.3f))
        .OnComplete(this, [this] { OnCompleteRewardItem(); });
}

void uiLobby::AdvanceFloor() {
    const Ref<Player> player = Player::inst();
    m_sFloor = Floors::Id(++m_nFloor);
    m_nStep = 1;
    m_nExp = 0;
    m_sBuyDeco.clear();
    player->xShopLv_floor.SetInt(m_nFloor);
    player->xShopLv_step.SetInt(m_nStep);
    player->xShopLv_exp.SetInt(m_nExp);
    player->xShopLv_deco.SetString(m_sBuyDeco);
    LogStep(m_nFloor, m_nStep);
    player->Save();
    Main::EventLog("shop_open", Format("{0}f", m_nFloor));

    // Culling may show the new floor before its time has come.
    if (const Ref<Node> floor = GetShopNo(m_sFloor)) floor->SetScale({1, 0});
}

void uiLobby::OnCompleteRewardItem() {
    if (--m_nRefRewardItem > 0) return;
    RewardItemGroup->SetActive(false);
    Main::UnLockScreen();
    showFloor(m_nFloor, true);
    CheckManagerEmployLevel();
}

void uiLobby::showFloor(int number, bool show) {
    const Ref<Node> floor = GetShopNo(Floors::Id(number));
    if (!floor) return;
    floor->SetActive(show);
    if (!show) return;

    Main::LockScreen();
    FitTower();
    MoveToManager(floor->Name(), [this, floor, number] {
        GameSnd::Play("award_up");
        Tween::ScaleY(floor, 1, 0.85f)
            .SetEase(Ease::OutBack, 3)
            .OnUpdate(this, [this, floor] { PlaceRoof(*floor); })
            .OnComplete(this, [this, number] { OnFloorRisen(number); });
    });
}

void uiLobby::OnFloorRisen(int floor) {
    Main::UnLockScreen();
    // The review screen puts the decorations on sale when it closes.
    if (floor == kReviewFloor && nvNetwork::IsAvailable())
        Main::OpenUI("Review");
    else
        CheckReadyBuy();
}
