#pragma once

#include <memory>
#include <string>

#include "engine/animation/Tween.h"
#include "framework/foundation/cells/nvItem.h"
#include "framework/ui/zViewBehaviour.h"

class Image;
class uie_CardAlbum_CardPanel;
class uie_CardAlbum_Main;
class uie_CardAlbum_MiniAlbumPage;
struct RewardCeremonyOptions;

/// One card of a page shown large: it flies out of the grid from exactly where the grid card was, and back when the
/// view closes. An owned card with an unclaimed card bonus pops its box on the way in; an unowned one lists the
/// player's jokers, and one of them may be exchanged for it.
class Panel_MiniAlbumPage_Card_View : public zViewBehaviour {
public:
    static void Describe(Schema<Panel_MiniAlbumPage_Card_View>& schema);

    static constexpr float OPEN_DURATION = 0.3f;
    static constexpr float CLOSE_DURATION = 0.26f;
    static constexpr float PUNCH_STRENGTH = 0.18f;
    static constexpr float PUNCH_DURATION = 0.35f;
    static constexpr float BONUS_SHOW_DELAY = 0.5f;

    void OnDisable() override;
    void Open(const std::string& cardID, uie_CardAlbum_CardPanel* source);
    void Close();
    /// Hidden at once, without the fly-back.
    void Hide();
    void OnClose();
    void OnBackKeyClicked() { OnClose(); }
    void OnClickCardPanel() { OnClose(); }
    bool IsOpen() const { return isVisible(); }
    bool IsBonusPlaying() const { return m_bBonusPlaying; }
    void SetPage(uie_CardAlbum_MiniAlbumPage* page) { m_page = page; }
    const std::string& CardID() const { return m_sCardID; }
    uie_CardAlbum_CardPanel* LargeCard() const { return cardPanel.Get(); }

    /// Spends one joker of the pack on the card shown.
    void ExchangeJokerCard(const std::string& sPackId, const std::string& sCardID);

private:
    uie_CardAlbum_Main* Main();
    void TryStartBonusSequence();
    void GiveBonus();
    void FinishBonusNow();
    void FinishClose();
    void GiveBackHiddenSource();
    void RefreshJokerArea();
    void OnClickJoker(const std::string& sPackId);

    Ref<uie_CardAlbum_CardPanel> cardPanel;
    Ref<Node> _playText, _goJokerArea, _trsJokerList;
    Ref<Image> _imgBonusItem;
    Ref<Node> m_cardRT;
    bool m_bRestCached = false;
    Vec2 m_restLocalPos, m_restScale{1, 1};
    Ref<uie_CardAlbum_Main> m_emain;
    Ref<uie_CardAlbum_MiniAlbumPage> m_page;
    std::string m_sCardID, m_sExchangedCardID;
    bool m_bCompleteOnClose = false;
    Tween m_tweenExchange;
    Ref<uie_CardAlbum_CardPanel> m_sourcePanel, m_hiddenSource;
    Vec2 m_sourceWorldPos, m_sourceScale{1, 1};
    Tween m_seqBonus;
    bool m_bBonusPlaying = false;
    nvItemPtr m_pendingBonus;
    std::shared_ptr<RewardCeremonyOptions> m_heldBonus;
};
