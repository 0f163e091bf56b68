#include "game/board/mgSlot/mgSlot.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "framework/online/games/PlayGamesStats.h"
#include "framework/services/sound/GameSnd.h"
#include "game/board/MergeBoard.h"
#include "game/board/mgItem/mgItem.h"
#include "game/player/Player/Player.h"
#include "game/shell/Main/Main.h"
#include "game/tables/Table.h"
#include "game/tables/items/RewardTables.h"

void mgSlot::MergeOK(mgSlot* target, bool bBoost) {
    constexpr float kGlideSeconds = 0.1f;
    Vibrate("merge");
    target->m_mgItem->FinishSwallowing();
    Tween::Move(m_mgItem->GetNode(), target->Position(), kGlideSeconds).SetEase(Ease::OutQuart);

    // Timed apart from the piece's own tweens, which others may kill. An order or a timer can take either piece away
    // during the glide.
    const auto unchanged = [](const mgSlot* cell) {
        return [cell, piece = cell->Held(), life = cell->Held()->Life(), id = cell->m_sID, bubble = cell->IsBubble()] {
            return cell->Held() == piece && piece->Life() == life && cell->m_sID == id && cell->IsBubble() == bubble;
        };
    };
    m_mergeGlide = Tween::DelayedCall(this, kGlideSeconds,
                                      [=, this, sourceStays = unchanged(this), targetStays = unchanged(target)] {
                                          if (!sourceStays()) return;
                                          if (targetStays()) return ResolveMerge(target, bBoost);
                                          MoveItem();
                                      });
}

void mgSlot::ResolveMerge(mgSlot* target, bool bBoost) {
    m_uiMerge->CheckTutorial(TutorialType::Merge);
    const std::string id = m_sID, chain = GetName();
    const int charges = m_mgItem->GetMakeExtendHP(), power = m_mgItem->GetPowerMerge();
    const bool raises = !bBoost || chain == "joker" || chain == "mjoker";

    LeaveCount();
    if (raises) target->LeaveCount();
    if (target->IsFixed()) m_uiMerge->UnSealEWSN(target->m_nNo);
    CreditMergeTokens(target);
    Lift()->Remove();
    if (target->IsFixed()) {
        target->m_mgItem->SetFixed(false);
        m_uiMerge->Effect("UnFixed", target->Position());
    }

    if (bBoost && chain == "joker") {
        target->CheckCEvtItem(1);
        target->CheckCEvt2Item(1);
        m_uiMerge->Effect("Joker", target->Position());
        Player::inst()->Joker_log(id, target->m_sID);
        Main::EventLog("item_joker_use");
    }
    if (raises) {
        target->RaiseLevel(charges);
        target->ReportMerge(chain != "joker" && chain != "mjoker", power);
    } else {
        target->ApplyBooster(id);
    }

    m_uiMerge->InitAutoHint();
    m_uiMerge->OnChangeBoardSlot(false);
    m_uiMerge->OnAddSortMerge();
}

void mgSlot::CreditMergeTokens(mgSlot* target) {
    const auto multiplier = [](int carriers, const nvEncrypt& one, const nvEncrypt& both) {
        return static_cast<float>(carriers == 0 ? 0 : carriers == 1 ? one.AsInt() : both.AsInt());
    };
    MergeBoard& board = *m_uiMerge;
    mgItem* other = target->m_mgItem;
    if (board.IsCEvt()) {
        const float times =
            multiplier(m_mgItem->IsCEvtItem() + other->IsCEvtItem(), board.CEvt_merge1, board.CEvt_merge2);
        if (times >= 1) board.AddCollect(target->Position(), GetName(), GetLevel(), times);
        other->RemoveCEvtItem();
    }
    if (board.IsCEvt2()) {
        const float times =
            multiplier(m_mgItem->IsCEvt2Item() + other->IsCEvt2Item(), board.CEvt2_merge1, board.CEvt2_merge2);
        if (times >= 1) board.AddCollect2(target->Position(), GetName(), GetLevel(), times);
        other->RemoveCEvt2Item();
    }
}

void mgSlot::RaiseLevel(int carriedCharges) {
    const int charges = carriedCharges + m_mgItem->GetMakeExtendHP();
    m_mgItem->SetMakeReset();
    LevelUp(1, true);
    if (charges >= 1 && Held()) m_mgItem->SetMakeAddHP(charges);
}

void mgSlot::ReportMerge(bool plain, int sourcePower) {
    // A reward piece may have paid out and left already.
    if (!Held()) return;
    if (plain && m_uiMerge->IsMainBoard()) {
        try {
            PlayGamesStats::OnMerged(GetLevel(), GetName(), IsMaxLevel());
        } catch (const std::exception& fault) {
            Log::Warning("PlayGamesStats.OnMerged failed: {}", fault.what());
        }
    }
    if (!m_mgItem->IsMergeEventItem()) return;

    m_uiMerge->EventMerge_Check(Position(), m_mgItem->GetPowerMerge() + sourcePower);
    if (m_uiMerge->IsCEvt()) CreateCEvtItem();
    if (m_uiMerge->IsCEvt2()) CreateCEvt2Item();
    if (m_uiMerge->IsDanceTime()) m_uiMerge->AddDanceTime(this);
    EarnEventItems(Format("merge_{0}", GetLevel()));
}

// ---- Boosters, acting on this cell

void mgSlot::ApplyBooster(const std::string& boosterId) {
    Player& player = *Player::inst();
    const auto countUse = [&player](const std::string& event) {
        player.DailyQuest("ubooster", Main::xNum1());
        Main::EventLog(event);
    };
    player.BoostItem_log(boosterId, m_sID);

    const std::string booster = ChainOf(boosterId);
    if (booster == "copy" || booster == "split") {
        CheckCEvtItem(1);
        CheckCEvt2Item(1);
    }
    if (booster == "dart") {
        BubblePang(true);
        GameSnd::Play("dart");
        Main::EventLog("item_dart_use");
    } else if (booster == "goldenkey") {
        m_uiMerge->UnLockChestBox(this);
        player.GoldenKey_log(boosterId, m_sID);
    } else if (booster == "copy") {
        if (PlaceCopy(m_mgItem->GetPowerMerge())) m_uiMerge->Effect("Copy", Position());
        countUse("item_mirror_use");
    } else if (booster == "split") {
        Split();
        countUse("item_hammer_use");
    } else if (booster == "time") {
        AddCharges(boosterId);
        countUse("item_time_use");
    }

    EarnEventItems(Format("booster_{0}", LevelOf(boosterId)));
    m_uiMerge->UnJoinHitEffect();
    unSelectItem();
}

bool mgSlot::PlaceCopy(int power) {
    mgSlot* free = m_uiMerge->GetVoidSlot(Position());
    if (!free) return false;
    free->MakeItem(m_sID, Position());
    free->m_mgItem->SetPowerMerge(power);
    return true;
}

void mgSlot::Split() {
    LeaveCount();
    LevelUp(-1, false);
    for (int copy = 0; copy < 2; ++copy) {
        if (!PlaceCopy(m_mgItem->GetPowerMerge())) m_uiMerge->AddItemEffect(m_sID, Position(), 0.1f);
    }
    m_uiMerge->Effect("Split", Position());
}

void mgSlot::AddCharges(const std::string& boosterId) {
    m_uiMerge->Effect("Time", Position());
    const CBookItemReward* reward = m_uiMerge->GetItemReward(boosterId);
    if (!reward) return;
    const int charges = reward->xPoint.AsInt();
    m_mgItem->SetMakeAddHP(charges);
    m_uiMerge->EffectText(Format("#make_hp:+{0}", charges), Position());
}
