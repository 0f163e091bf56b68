#pragma once

#include <optional>

#include "engine/scene/Component.h"
#include "game/events/cardalbum/rules/uie_CardAlbum_Main.h"

class Label;

/// The album's part of its finish window: how many of the theme's cards and mini albums the run collected, and what
/// the packs left unopened are worth. Those packs are paid as the window closes: the ones it listed, once.
class uie_CardAlbum_Finish : public Component {
public:
    static void Describe(Schema<uie_CardAlbum_Finish>& schema);
    void RefreshProgress();
    void RefreshRewards();

protected:
    void OnEnable() override;

private:
    void OnWindowClosing();

    Ref<Label> CardCountText, AlbumCountText;
    Ref<Node> SettleInfo, RewardGroup, RewardSlot;
    Ref<uie_CardAlbum_Main> m_emain;
    std::optional<uie_CardAlbum_Main::FinishSettleResult> m_cSettle;
    bool m_bHooked = false;
};
