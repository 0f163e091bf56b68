#include "game/board/mgItem/mgItem.h"
#include "engine/core/Format.h"
#include "engine/core/Strings.h"
#include "engine/scene/Time.h"
#include "engine/ui/Label.h"
#include "framework/services/G.h"
#include "game/board/MergeBoard.h"
#include "game/board/mgSlot/mgSlot.h"

namespace {
constexpr float kBarWidth = 90;
constexpr int kMostPopsAtOnce = 5;
}  // namespace

// ---- Feeding

bool mgItem::IsMakeCauldronClose(const mgItem* piece, bool& bFullCauldron) const {
    const bool takes = piece && IsMakeCauldron() && piece->Level < (Level == 6 ? 7 : 6) &&
                       m_uiMerge->IsAllNormalItem(piece->m_mgSlot, true) &&
                       m_uiMerge->GetGoldSellPrice(piece->Name, piece->Level) >= 1;
    bFullCauldron = takes && IsMakeCauldronFull();
    return takes;
}

void mgItem::Swallow(mgItem* piece, int charges) {
    const double pushEnd = SetCauldronPushing(0.5f);
    Node* node = piece->GetNode();
    piece->LeavePlay();
    Tween::Move(node, m_mgSlot->Position(), 0.4f).SetEase(Ease::OutBack);
    // The tag is how `FinishSwallowing` finds the meals under way.
    Tween::Scale(node, 0.f, 0.4f)
        .SetEase(Ease::InBack, 1)
        .SetTag(MakeCauldronGauge)
        .OnComplete(this, [=, this, life = m_life] {
            piece->Remove();
            EndCauldronPushing(pushEnd);
            if (life == m_life) SetMakeAddHP(charges);
        });
}

double mgItem::SetCauldronPushing(float seconds) {
    return m_fCauldronPushEnd = Time::Now() + seconds;
}

bool mgItem::IsMakeCauldronPushing() const {
    return Time::Now() < m_fCauldronPushEnd;
}

void mgItem::EndCauldronPushing(double end) {
    if (end == m_fCauldronPushEnd) m_fCauldronPushEnd = 0;
}

// ---- Opening, popping and closing

void mgItem::UpdateCauldronGauge() {
    MakeCauldronText->SetText(Format("{0}<color=#00ff00>/{1}</color>", m_nMakeHP, m_nMakeMaxHP));
    // An open cauldron that is being loaded must not close before it has its charges back.
    if (m_bBinding) return;

    Node* bar = MakeCauldronGaugeBar;
    const float share = std::min(static_cast<float>(m_nMakeHP) / std::max(m_nMakeMaxHP, 1), 1.f);
    const Vec2 size{share * kBarWidth, bar->Size().y};
    Tween::KillAll(bar);
    SetSquashLoop(m_nMakeHP >= m_nMakeMaxHP, 0.18f, GlowPulse);
    if (std::abs(bar->Size().x - size.x) <= 3) {
        bar->SetSize(size);
        refreshMakeCauldron();
    } else {
        Tween::SizeDelta(bar, size, 1).OnComplete(this, [this] { refreshMakeCauldron(); });
    }
}

void mgItem::refreshMakeCauldron() {
    // A sold cauldron is only hidden.
    if (!IsMakeCauldron() || m_mgSlot->IsVoid()) return;
    const bool full = m_nMakeHP >= m_nMakeMaxHP;
    if (full != m_bOpen) SetCauldronOpen(full);
    if (m_nMakeHP >= m_nMakeMaxHP) MakePopCauldron();
}

void mgItem::SetCauldronOpen(bool open) {
    std::string id = Strings::Replace(ID, OpenSuffix, "");
    if (open) id += OpenSuffix;
    m_bMakeInit = false;
    m_mgSlot->SetID(id, false);
    SetItem(id, false);
    ResetPosScale();
    if (open) {
        m_uiMerge->AddMakePopItem(this);
    } else {
        m_uiMerge->RemoveMakePopItem(this);
    }
    SetMake(true);
    m_uiMerge->OnChangeBoardSlot(false);
}

bool mgItem::MakePopCauldron() {
    if (!m_bOpen || G::Rand(100) >= m_nMakeUseRatio) return true;

    int units = 0;
    for (int pop = 0; pop < kMostPopsAtOnce && m_nMakeHP + units * m_nMakeUseHP >= m_nMakeMaxHP; ++pop) {
        const int change = m_mgSlot->MakePopCauldron();
        if (change == 0) break;
        units += change;
    }
    if (units == 0) return false;

    ResetPosScale();
    SetSquash(1.15f, 0.7f);
    UpdateMakeGauge(units * m_nMakeUseHP);
    return true;
}
