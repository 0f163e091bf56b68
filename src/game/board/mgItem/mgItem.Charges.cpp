#include "game/board/mgItem/mgItem.h"
#include "engine/animation/Rig.h"
#include "engine/ui/Image.h"
#include "framework/foundation/time/nvDateTime.h"
#include "game/board/MergeBoard.h"
#include "game/board/mgSlot/mgSlot.h"
#include "game/tables/items/ProducerTables.h"

void mgItem::SetMake(bool bMake) {
    SetMakeLock(bMake && m_bMakeLock);
    MakeRig->SetActive(bMake);
    const bool producing = bMake && LoadMakeValues();
    RefreshBadges();

    const bool gauged = producing && (IsUseEnergyMake() || IsUsePowerMake());
    MakeGauge->SetActive(gauged && m_nMakeCTime >= 0);
    MakeCauldronGauge->SetActive(gauged && IsMakeCauldron());
    if (!producing) return;

    SetSquashLoop(!IsMakeCauldron(), 1.5f, GlowPulse);
    MaxRig->SetActive(gauged || !IsMakeCauldron());
    MakeRig->SetActive(IsUseEnergyMake() && !IsMakeCauldron());
    if (gauged) UpdateMakeGauge(0);
    RefreshMakePowerMode();
    if (m_uiMerge->CooltimeZero_IsActive()) SetCooltimeZeroMode(true);
}

bool mgItem::LoadMakeValues() {
    if (m_bMakeInit) return true;
    const CMakeLevel* row = m_uiMerge->GetMakeLevel(Level, ID);
    if (!row) return false;

    m_nMakeMinHP = row->xMinHP.AsInt();
    m_nMakeMaxHP = row->xMaxHP.AsInt();
    m_nMakeCTime = row->xCTime.AsInt();
    m_nMakeUseHP = row->xUseHP.AsInt();
    m_nMakeUseRatio = row->xUseRatio.AsInt();
    m_bMakeRefill = m_nMakeMinHP > 0;
    if (m_nMakeHP == UnsetCharges) m_nMakeHP = IsMakeCauldron() ? 0 : m_nMakeMaxHP;
    if (row->xBonusHP.AsInt() > 0 && !m_uiMerge->IsMakeHPUniqBonus(ID)) {
        m_nMakeHP += row->xBonusHP.AsInt();
        m_uiMerge->AddMakeHPUniqBonus(ID);
    }
    m_bMakeInit = true;
    return true;
}

void mgItem::SetMakeReset() {
    m_nMakeHP = UnsetCharges;
    m_nMakeMinHP = m_nMakeMaxHP = m_nMakeCTime = m_nMakeUseHP = m_nMakeUseRatio = 0;
    m_bMakeLock = m_bMakeRefill = m_bMakeInit = false;
}

void mgItem::SetMakeHP(int charges, bool bUpdate) {
    m_nMakeHP = charges;
    if (!bUpdate || !IsActiveMake()) return;
    SetMake(true);
    UpdateMakeGauge(0);
}

void mgItem::SetMakeAddHP(int charges) {
    if (!m_bMakeRefill && !IsMakeCauldron()) return;
    UpdateMakeGauge(charges);
    m_uiMerge->RefreshInfoItem(m_mgSlot, true);
    m_uiMerge->OnChangeBoardSlot(false);
}

int mgItem::GetMakeExtendHP() const {
    return IsMakeCauldron() ? m_nMakeHP : std::max(GetMakeHP() - m_nMakeMaxHP, 0);
}

std::string mgItem::GetDownItem() const {
    const CMakeLevel* row = m_uiMerge->GetMakeLevel(Level, ID);
    return row && row->m_eitemDownItem ? row->m_eitemDownItem->xID.AsString() : "";
}

// ---- Running out and refilling

bool mgItem::UpdateMakeGauge(int charges) {
    m_nMakeHP = std::max(m_nMakeHP + charges, 0);
    if (IsMakeCauldron()) {
        UpdateCauldronGauge();
        return true;
    }

    if (m_nMakeHP < 1 && !m_bMakeLock) {
        StopTimer();
        StartLockClock();
        m_uiMerge->OnChangeBoardSlot(true);
    } else if (m_bMakeLock && m_nMakeHP >= m_nMakeMinHP) {
        StopTimer();
        SetMakeLock(false);
    }

    if (charges > 0 && m_bTimer && IsGainRestartingRefill()) m_dtStart = nvDateTime::GetTime();
    if (!m_bTimer && m_nMakeHP > 0 && m_nMakeHP < m_nMakeMaxHP) StartRefill(m_nMakeCTime, TimerType::None);
    DrawCharges();
    return true;
}

void mgItem::StartRefill(int seconds, TimerType type) {
    SetTimer(nvDateTime::GetTime(), seconds / 60.0, true);
    StartTimer(true, type);
}

void mgItem::StartLockClock() {
    SetMakeLock(true);
    StartRefill(m_nMakeMaxHP * m_nMakeCTime, TimerType::Clock);
}

bool mgItem::MakeLock_RestartTimer() {
    if (!m_bMakeLock || !m_bMakeRefill || IsMakeCauldron() || m_bTimer || IsBubble()) return false;
    StartLockClock();
    return true;
}

void mgItem::SetMakeLock(bool locked) {
    m_bMakeLock = locked;
    MakeLockRig->SetActive(locked);
    // A resting producer does not crackle, nor a packed one.
    MakeRig->SetEnabled(!locked && !IsSeal());
}

// ---- The look

void mgItem::DrawCharges() {
    if (m_nMakeCTime < 0) return;
    updateGauge(MakeGaugeBar, 1);
    updateGauge(MakeGaugeBar2, 2);
    updateGauge(MakeGaugeBar3, 3);
}

void mgItem::updateGauge(Image* bar, int step) {
    const int above = m_nMakeHP - m_nMakeMaxHP * (step - 1);
    const float fill = std::clamp(static_cast<float>(above) / std::max(m_nMakeMaxHP, 1), 0.f, 1.f);
    bar->SetActive(above > 0);
    Tween::KillAll(bar);
    if (m_bBinding || std::abs(bar->FillAmount() - fill) <= 0.03f) {
        bar->SetFillAmount(fill);
    } else {
        Tween::Fill(bar, fill, step * 0.7f);
    }
}

void mgItem::SetCooltimeZeroMode(bool on) {
    if (!IsCooltimeZeroTarget()) return;
    MakeGauge->SetActive(!on);
    SetActiveIfAny(CooltimeZeroRig, on);
}

void mgItem::RefreshMakePowerMode() {
    if (!MakeRig->ActiveSelf() || !m_uiMerge) return;
    MakeRig->Play(m_uiMerge->IsPowerMode() ? "generator_violet_charge" : "generator_orange_charge", true);
}
