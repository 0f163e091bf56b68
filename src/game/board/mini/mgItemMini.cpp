#include "game/board/mini/mgItemMini.h"

#include "engine/animation/Rig.h"
#include "engine/scene/Schema.h"
#include "engine/ui/Image.h"
#include "framework/services/sound/GameSnd.h"
#include "game/board/MergeBoard.h"
#include "game/board/mgSlot/mgSlot.h"
#include "game/tables/items/BookTables.h"

REGISTER_COMPONENT(mgItemMini, mgItem);

namespace {
/// The scales that the small board's pulses reach: a glow's, and a booster's that can act.
constexpr float kGlowTop = 0.8f, kBoostTop = 0.77f;
/// A change of the bars by less than this shows at once.
constexpr float kBarStep = 0.03f;
constexpr float kBarSeconds = 1;

void FillBar(Image* bar, float fill, bool atOnce) {
    fill = std::clamp(fill, 0.f, 1.f);
    Tween::KillAll(bar);
    if (atOnce || std::abs(bar->FillAmount() - fill) <= kBarStep) {
        bar->SetFillAmount(fill);
    } else {
        Tween::Fill(bar, fill, kBarSeconds);
    }
}
}  // namespace

void mgItemMini::Describe(Schema<mgItemMini>& schema) {
    schema.Field("MakeExtendGaugeBar", &mgItemMini::MakeExtendGaugeBar);
}

bool mgItemMini::IsChestBox() const {
    const int opens = m_cBook ? m_cBook->xOpenLv.AsInt() : 0;
    return opens >= 1 && Level >= opens;
}

Json mgItemMini::GetData() const {
    constexpr int kFields = 8;
    const Json full = mgItem::GetData();
    Json entry = Json::Array();
    for (int field = 0; field < kFields; ++field) entry.Add(full[field]);
    return entry;
}

// ---- Looks

Vec2 mgItemMini::PulseTarget(float pulse) const {
    return Vec2{1, 1} * (pulse == BoostPulse ? kBoostTop : kGlowTop);
}

void mgItemMini::SetMaxPoint() {
    ShowGlow(IsQuestItem() || m_uiMerge->IsMaxPoint(ID, Name, Level) > 0, 0.3f, GlowPulse);
}

void mgItemMini::PopUp() {
    Node* node = GetNode();
    node->SetScale(1.25f);
    Tween::Scale(node, 1.f, 0.25f).SetEase(Ease::OutBack, 1);
}

void mgItemMini::PlayBurst() {
    GameSnd::Play("bubble");
}

// ---- Charges

bool mgItemMini::UpdateMakeGauge(int charges) {
    if (IsMakeCauldron()) {
        m_nMakeHP += charges;
        UpdateCauldronGauge();
        return true;
    }
    if (m_nMakeHP + charges < 0) return false;
    return mgItem::UpdateMakeGauge(charges);
}

void mgItemMini::SetMakeReset() {
    mgItem::SetMakeReset();
    m_nMakeExtendHP = 0;
}

void mgItemMini::AddRefilledCharges(int due) {
    // The period is over; the gauge rule starts the next one if there is room.
    StopTimer();
    UpdateMakeGauge(due);
}

void mgItemMini::DrawCharges() {
    if (m_nMakeHP > m_nMakeMaxHP && m_nMakeHP > m_nMakeExtendHP) m_nMakeExtendHP = m_nMakeHP;
    if (m_nMakeCTime < 0) return;
    const float maximum = static_cast<float>(std::max(m_nMakeMaxHP, 1));
    FillBar(MakeGaugeBar, static_cast<float>(m_nMakeHP) / maximum, m_bBinding);

    const bool above = m_nMakeHP >= m_nMakeMaxHP && m_nMakeMaxHP > 0;
    MakeExtendGaugeBar->SetActive(above);
    if (!above) return;
    const int peak = GetMakeExtendPeak();
    const float share = peak > m_nMakeMaxHP ? static_cast<float>(m_nMakeHP - m_nMakeMaxHP) / (peak - m_nMakeMaxHP) : 0;
    FillBar(MakeExtendGaugeBar, share, m_bBinding);
}

// ---- Cauldrons

bool mgItemMini::IsCauldronPushItem(int maximum) const {
    return m_mgSlot && m_uiMerge->IsAllNormalItem(m_mgSlot, true) && Level >= 1 && (1 << (Level - 1)) <= maximum;
}

bool mgItemMini::IsMakeCauldronClose(const mgItem* piece, bool& bFullCauldron) const {
    bFullCauldron = false;
    const auto* mini = dynamic_cast<const mgItemMini*>(piece);
    return mini && m_nMakeCTime == ClosedCauldron && m_nMakeHP < m_nMakeMaxHP && mini->IsCauldronPushItem(m_nMakeMaxHP);
}

void mgItemMini::refreshMakeCauldron() {
    if (!IsMakeCauldron() || m_mgSlot->IsVoid()) return;
    const bool full = m_nMakeHP >= m_nMakeMaxHP;
    if (m_bOpen) {
        // An open cauldron pops where its charges are spent, not here.
        if (!full) SetCauldronOpen(false);
        return;
    }
    if (!full) return;
    SetCauldronOpen(true);
    MakePopCauldron();
}
