#include "game/board/mgSlot/mgSlot.h"
#include "engine/core/Format.h"
#include "engine/core/Strings.h"
#include "framework/foundation/random/nvProbability.h"
#include "framework/services/sound/GameSnd.h"
#include "game/board/MergeBoard.h"
#include "game/board/mgItem/mgItem.h"
#include "game/player/ItemEnergy.h"
#include "game/player/Player/Player.h"
#include "game/shell/Main/Main.h"
#include "game/tables/Table.h"

namespace {
/// How many levels higher a producer draws in power mode.
constexpr int kPowerModeLevels = 10;
}  // namespace

bool mgSlot::MakeItem() {
    if (!IsCounted() || !IsActiveMake() || m_mgItem->IsMakeCauldron()) return false;
    mgSlot* place = GetVoidSlot(true);
    if (!place) {
        m_uiMerge->ShowBoardSortButton();
        return false;
    }
    const bool usesCharges = !(m_uiMerge->CooltimeZero_IsActive() && m_mgItem->IsCooltimeZeroTarget());
    if (usesCharges && RefuseWithoutCharges()) return false;

    // Drawn before it is paid for, so that a gap in the tables costs the player nothing.
    const nvItemPtr scripted = m_uiMerge->GetTutorialMakeItem();
    const auto row = scripted ? nullptr : DrawMake();
    std::string id = scripted ? scripted->xID.AsString() : row ? row->sItem : "";
    if (!Strings::Contains(id, '_')) {
        Main::SendLog("Make", Format("{0}_{1}", GetName(), GetLevel()));
        return false;
    }
    if (!PayForMake(usesCharges)) return false;

    if (scripted) {
        mgSlot* wished = m_uiMerge->GetSlot(scripted->xNum.AsInt());
        if (wished && wished->IsVoid() && !wished->IsClose() && !wished->IsNoExtend()) place = wished;
    } else {
        const int maxLevel = m_uiMerge->GetMaxLevel(ChainOf(id));
        if (maxLevel > 0 && LevelOf(id) > maxLevel) id = PieceId(ChainOf(id), maxLevel);
        SettleDraw(*row, usesCharges);
    }

    place->MakeItem(id, Position());
    place->SetAttr(row ? row->sAttr : "");
    place->m_mgItem->SetPowerMerge(m_uiMerge->IsPowerMode() ? 2 : 1);
    m_uiMerge->CheckTutorial(TutorialType::Make);
    return true;
}

bool mgSlot::RefuseWithoutCharges() {
    if (m_mgItem->GetMakeHP() > 0) return false;
    // With no energy either, the payment opens the energy shop.
    if (m_uiMerge->Energy->Energy() < 1) return !m_mgItem->IsUseEnergyMake();

    if (m_mgItem->IsMakeAllConsume()) {
        explode();
        Main::StageLog("etc1");
    } else {
        GameSnd::Play("make_timer");
        m_uiMerge->EffectText("#energy", Position());
    }
    return true;
}

bool mgSlot::PayForMake(bool usesCharges) {
    const int price = Main::Num1() * (m_uiMerge->IsPowerMode() && m_mgItem->IsMakeRefill() ? 2 : 1);
    if (m_mgItem->IsUseEnergyMake()) {
        if (!m_uiMerge->Energy->UseEnergy(price)) return false;
        if (m_uiMerge->IsCEvt2()) m_uiMerge->AddCollect2(m_mgItem->Position(), GetName(), GetLevel(), 1);

        Player& player = *Player::inst();
        player.DailyQuest("uenergy", price);
        player.SupriseCapsule_UseEnergy(price);
        player.UIEventBonus_UseEnergy(price);
        for (int point = 0; point < price; ++point) EarnEventItems("make_0");
    }
    if (usesCharges) m_mgItem->UpdateMakeGauge(-price);
    return true;
}

std::shared_ptr<nvProbabilityItem> mgSlot::DrawMake() const {
    const int level = GetLevel();
    if (!m_mgItem->IsMakeRefill()) return Main::GetRand(GetName(), level, level);
    return Main::GetRand(GetName(), Player::inst()->GetLevel(),
                         level + (m_uiMerge->IsPowerMode() ? kPowerModeLevels : 0));
}

void mgSlot::SettleDraw(const nvProbabilityItem& row, bool usesCharges) {
    if (m_uiMerge->IsCEvt2FeverTime() && m_mgItem->IsUseEnergyMake()) {
        m_uiMerge->CheckFerverTime(m_mgItem->Position(), m_uiMerge->IsPowerMode() ? 2 : 1);
    }
    if (usesCharges && row.nNum > 1) m_mgItem->UpdateMakeGauge(row.nNum - 1);
    RetireIfUsedUp();
}

void mgSlot::RetireIfUsedUp() {
    if (!m_mgItem->IsMakeAllConsume()) return;
    const std::string remains = m_mgItem->GetDownItem();
    explode();
    MakeItem(remains, Position());
}

void mgSlot::RefreshMakePowerMode() {
    if (mgItem* piece = Held()) piece->RefreshMakePowerMode();
}

// ---- Cauldrons

int mgSlot::MakePopCauldron() {
    const auto row = Held() ? Main::GetRand(GetName(), GetLevel()) : nullptr;
    if (!row) return 0;
    Player::inst()->DailyQuest("ucauldron", Main::xNum1());
    PlaceCauldronPop(row->sItem);
    return row->nNum >= 2 ? row->nNum - 1 : -1;
}

void mgSlot::PlaceCauldronPop(const std::string& id) {
    m_uiMerge->Effect("Cauldron", Position());
    if (mgSlot* free = m_uiMerge->GetVoidSlot(Position())) {
        free->MakeItem(id, Position());
        GameSnd::Play("cauldron_open");
    } else {
        GameSnd::Play("create");
        m_uiMerge->AddItemEffect(id, Position(), 0.1f);
    }
}

void mgSlot::EffectMakeCaludron() {
    if (Held()) m_uiMerge->EffectText(m_mgItem->IsOpen() ? "#cauldron_open" : "#cauldron", Position());
}
