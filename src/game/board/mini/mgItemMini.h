#pragma once

#include "game/board/mgItem/mgItem.h"

/// A piece of the event's small board. Its screen file is "MiniBoardPiece". It plays as the main board's piece, apart
/// from the steps below: its pulses reach a scale of their own, an order's piece always glows, a producer shows one
/// bar with a second for the charges above its maximum, and a cauldron takes pieces by what they are worth.
class mgItemMini : public mgItem {
public:
    static void Describe(Schema<mgItemMini>& schema);

    /// From the chain's opening level on; below it the piece is an ordinary one.
    bool IsChestBox() const override;
    /// The small board has no boxes of chance or choice.
    bool IsRandItemBox() const override { return false; }
    /// The first eight fields of the main board's entry: no tokens.
    Json GetData() const override;

    /// Whether a closed cauldron below its maximum takes that piece. It is never full here.
    bool IsMakeCauldronClose(const mgItem* piece, bool& bFullCauldron) const override;
    /// An ordinary piece, or a producer that may go, worth no more charges than that maximum.
    bool IsCauldronPushItem(int maximum) const;
    /// False, with nothing changed, for a spend that the producer has not got.
    bool UpdateMakeGauge(int charges) override;
    void SetMakeReset() override;
    void SetMaxPoint() override;
    /// The most charges that it has held above its maximum since its values were read; 0 below the maximum.
    int GetMakeExtendPeak() const { return m_nMakeExtendHP > m_nMakeMaxHP ? m_nMakeExtendHP : 0; }

private:
    Vec2 IconScale() const override { return m_vec3Scale; }
    Vec2 PulseTarget(float pulse) const override;
    void OnOrderMarkGone() override { ResetPosScale(); }
    float TickLength() const override { return m_fTimer / 100; }
    void AddRefilledCharges(int due) override;
    bool IsGainRestartingRefill() const override { return false; }
    void DrawCharges() override;
    void refreshMakeCauldron() override;
    void PopUp() override;
    void PlayBurst() override;

    Ref<Image> MakeExtendGaugeBar;
    int m_nMakeExtendHP = 0;
};
