#include "game/events/cardalbum/screens/Panel_MiniAlbumPage_Card_View.h"

#include "engine/core/Log.h"
#include "engine/scene/Schema.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "framework/foundation/nvTransform.h"
#include "game/events/cardalbum/rules/uie_CardAlbum_Main.h"
#include "game/events/cardalbum/screens/uie_CardAlbum_CardPanel.h"
#include "game/events/cardalbum/screens/uie_CardAlbum_Jokers.h"
#include "game/events/cardalbum/screens/uie_CardAlbum_MiniAlbumPage.h"
#include "game/events/common/nvUIEventCenter.h"
#include "game/rewards/RewardQueueItem.h"
#include "game/shell/Main/Main.h"

REGISTER_COMPONENT(Panel_MiniAlbumPage_Card_View, zViewBehaviour);

void Panel_MiniAlbumPage_Card_View::Describe(Schema<Panel_MiniAlbumPage_Card_View>& schema) {
    schema.Field("cardPanel", &Panel_MiniAlbumPage_Card_View::cardPanel)
        .Optional("_playText", &Panel_MiniAlbumPage_Card_View::_playText)
        .Optional("_goJokerArea", &Panel_MiniAlbumPage_Card_View::_goJokerArea)
        .Optional("_trsJokerList", &Panel_MiniAlbumPage_Card_View::_trsJokerList)
        .Optional("_imgBonusItem", &Panel_MiniAlbumPage_Card_View::_imgBonusItem)
        .Handler("OnClose", &Panel_MiniAlbumPage_Card_View::OnClose)
        .Handler("OnBackKeyClicked", &Panel_MiniAlbumPage_Card_View::OnBackKeyClicked)
        .Handler("OnClickCardPanel", &Panel_MiniAlbumPage_Card_View::OnClickCardPanel);
}

uie_CardAlbum_Main* Panel_MiniAlbumPage_Card_View::Main() {
    return CardAlbumMain(m_emain);
}

void Panel_MiniAlbumPage_Card_View::OnDisable() {
    FinishBonusNow();
}

void Panel_MiniAlbumPage_Card_View::Open(const std::string& cardID, uie_CardAlbum_CardPanel* source) {
    FinishBonusNow();
    show();
    Main::ExceptionLog("Panel_MiniAlbumPage_Card_View::open");
    m_sCardID = cardID;
    uie_CardAlbum_Main* main = Main();
    cardPanel->SetMain(main);
    cardPanel->Refresh(cardID, std::nullopt, source && source->IsNewCard(), -1);
    cardPanel->SetShiny(true);
    if (_playText) _playText->SetActive(false);
    RefreshJokerArea();
    cardPanel->SetBonusBoxVisible(main && main->HasCardBonus(cardID));

    if (!m_cardRT) m_cardRT = cardPanel->GetNode();
    if (!m_bRestCached) {
        m_restLocalPos = m_cardRT->LocalPosition();
        m_restScale = m_cardRT->Scale();
        m_bRestCached = true;
    }
    Tween::KillAll(m_cardRT.Get());
    m_cardRT->SetLocalPosition(m_restLocalPos);
    m_cardRT->SetScale(m_restScale);
    GiveBackHiddenSource();
    m_sExchangedCardID.clear();
    m_sourcePanel = source;
    if (!source) return TryStartBonusSequence();

    if (source->Page()) m_page = source->Page();
    Node* from = source->GetNode();
    const Vec2 end = m_cardRT->Position();
    const float divisor = m_cardRT->Size().x * m_cardRT->WorldScale().x;
    const float ratio = std::abs(divisor) <= 0.01f ? 1.0f : from->Size().x * from->WorldScale().x / divisor;
    m_sourceWorldPos = from->Position();
    m_sourceScale = m_restScale * ratio;
    m_cardRT->SetPosition(m_sourceWorldPos);
    m_cardRT->SetScale(m_sourceScale);
    from->GetOrAddComponent<CanvasGroup>()->SetAlpha(0);
    m_hiddenSource = source;
    Tween::Move(m_cardRT.Get(), end, OPEN_DURATION).SetEase(Ease::OutBack);
    Tween::Scale(m_cardRT.Get(), m_restScale, OPEN_DURATION).SetEase(Ease::OutBack).OnComplete(this, [this] {
        if (_playText) _playText->SetActive(!cardPanel->IsOwned());
        TryStartBonusSequence();
    });
}

// ---- The card bonus

void Panel_MiniAlbumPage_Card_View::TryStartBonusSequence() {
    uie_CardAlbum_Main* main = Main();
    if (m_bBonusPlaying || !main || !main->HasCardBonus(m_sCardID)) return;
    nvItemPtr reward;
    if (!main->TryClaimCardBonus(m_sCardID, reward) || !reward) return;
    // The claim and the reward's grant reach the disk in one save, so that no kill, in the animation or before it,
    // loses it. Only its ceremony waits for the box to open.
    Node* box = cardPanel->BonusBoxRT();
    const Vec2 from = box && box->ActiveInHierarchy() ? box->Position() : m_cardRT->Position();
    m_pendingBonus = reward;
    m_heldBonus = CardAlbumGrantBonus(main, reward, from);
    main->SaveDB();
    if (m_seqBonus) std::exchange(m_seqBonus, {}).Kill();
    m_seqBonus = Tween::Sequence(this).OnKill(this, [this, reward] {
        if (m_pendingBonus == reward) GiveBonus();
    });
    if (box && box->ActiveInHierarchy()) {
        m_seqBonus.Append(Tween::PunchRotation(box, 18, 0.45f, 10, 0.8f));
        m_seqBonus.Append(Tween::Scale(box, 1.6f, 0.18f).SetEase(Ease::OutQuad));
        m_seqBonus.Append(Tween::Scale(box, 0.0f, 0.12f).SetEase(Ease::InQuad));
    }
    m_seqBonus.AppendCallback(this, [this, reward] {
        Node* box = cardPanel->BonusBoxRT();
        const Vec2 at = box ? box->Position() : m_cardRT->Position();
        if (box) {
            box->SetActive(false);
            box->SetScale(1);
            box->SetRotation(0);
        }
        if (_imgBonusItem) {
            const Ref<nvUIEventCenter> centre = nvUIEventCenter::inst();
            SpritePtr sprite = centre ? centre->GetSprite(reward->ToString(), true) : nullptr;
            _imgBonusItem->GetNode()->SetPosition(at);
            _imgBonusItem->GetNode()->SetScale(0);
            _imgBonusItem->SetActive(sprite != nullptr);
            _imgBonusItem->SetSprite(std::move(sprite));
        }
    });
    if (_imgBonusItem) m_seqBonus.Append(Tween::Scale(_imgBonusItem->GetNode(), 1.0f, 0.3f).SetEase(Ease::OutBack));
    m_seqBonus.AppendInterval(BONUS_SHOW_DELAY);
    m_seqBonus.AppendCallback(this, [this] { GiveBonus(); });
    m_bBonusPlaying = true;
    try {
        if (m_page) m_page->RefreshRewardState();
        main->PlaySound("card_reveal");
    } catch (const std::exception& error) {
        Log::Error("[CardAlbum] card bonus: {}", error.what());
    }
}

void Panel_MiniAlbumPage_Card_View::GiveBonus() {
    m_bBonusPlaying = false;
    const nvItemPtr reward = std::exchange(m_pendingBonus, nullptr);
    if (_imgBonusItem) {
        Tween::KillAll(_imgBonusItem->GetNode());
        _imgBonusItem->SetActive(false);
    }
    if (reward) CardAlbumShowBonus(std::exchange(m_heldBonus, nullptr));
}

void Panel_MiniAlbumPage_Card_View::FinishBonusNow() {
    if (m_seqBonus) std::exchange(m_seqBonus, {}).Kill();
    if (m_bBonusPlaying || m_pendingBonus) GiveBonus();
    cardPanel->SetBonusBoxVisible(false);
}

// ---- Closing

void Panel_MiniAlbumPage_Card_View::OnClose() {
    if (m_bBonusPlaying) return;
    if (uie_CardAlbum_Main* main = Main()) main->PlayClickSound();
    Close();
}

void Panel_MiniAlbumPage_Card_View::Close() {
    if (!isVisible()) return;
    FinishBonusNow();
    if (m_cardRT) Tween::KillAll(m_cardRT.Get());
    if (_goJokerArea) _goJokerArea->SetActive(false);
    cardPanel->ClearNewIcon();
    cardPanel->SetShiny(false);
    if (_playText) _playText->SetActive(false);
    if (!m_sourcePanel || !m_cardRT) return FinishClose();
    m_sourcePanel = nullptr;
    Tween::Move(m_cardRT.Get(), m_sourceWorldPos, CLOSE_DURATION).SetEase(Ease::OutBack);
    Tween::Scale(m_cardRT.Get(), m_sourceScale, CLOSE_DURATION).SetEase(Ease::OutBack).OnComplete(this, [this] {
        FinishClose();
    });
}

void Panel_MiniAlbumPage_Card_View::Hide() {
    FinishBonusNow();
    GiveBackHiddenSource();
    m_sourcePanel = nullptr;
    if (isVisible()) hide();
}

void Panel_MiniAlbumPage_Card_View::GiveBackHiddenSource() {
    const Ref<uie_CardAlbum_CardPanel> source = std::exchange(m_hiddenSource, nullptr);
    if (!source) return;
    source->SetActive(true);
    if (const Ref<CanvasGroup> fade = source->GetNode()->GetComponent<CanvasGroup>()) fade->SetAlpha(1);
    if (!m_sExchangedCardID.empty() && source->CardID() == m_sExchangedCardID)
        source->Refresh(source->CardID(), true, false, -1);
    source->ClearNew();
    uie_CardAlbum_Main* main = Main();
    source->SetBonusBoxVisible(main && main->HasCardBonus(source->CardID()));
}

void Panel_MiniAlbumPage_Card_View::FinishClose() {
    GiveBackHiddenSource();
    if (m_cardRT && m_bRestCached) {
        m_cardRT->SetLocalPosition(m_restLocalPos);
        m_cardRT->SetScale(m_restScale);
    }
    if (isVisible()) hide();
    if (!std::exchange(m_bCompleteOnClose, false)) return;
    uie_CardAlbum_Main* main = Main();
    if (!main) return;
    const std::vector<std::string> done = main->GetNewlyCompletedMiniAlbums();
    if (!done.empty()) main->StartMiniAlbumComplete(done.front());
}

// ---- Jokers

void Panel_MiniAlbumPage_Card_View::RefreshJokerArea() {
    if (!_goJokerArea) return;
    uie_CardAlbum_Main* main = Main();
    if (!main || cardPanel->IsOwned()) {
        _goJokerArea->SetActive(false);
        return;
    }
    const std::vector<std::pair<std::string, int>> packs = main->GetJokerPackCounts();
    _goJokerArea->SetActive(!packs.empty());
    nvTransform::RecycleChilds<uie_CardAlbum_JokerSlot>(
        _trsJokerList.Get(), packs,
        [this, main](uie_CardAlbum_JokerSlot& slot, const std::pair<std::string, int>& row) {
            slot.Bind(row.first, row.second, main->GetJokerShortestExpire(row.first),
                      [this](const std::string& pack) { OnClickJoker(pack); });
        });
}

void Panel_MiniAlbumPage_Card_View::OnClickJoker(const std::string& sPackId) {
    uie_CardAlbum_Main* main = Main();
    if (!main || m_sCardID.empty() || main->IsCardOwned(m_sCardID)) return;
    main->PlayClickSound();
    const std::string card = m_sCardID;
    uie_CardAlbum_JokerExchangeConfirm::Show(
        main, card, GetNode(), main->GetSprite(sPackId, true),
        [this, sPackId, card] { ExchangeJokerCard(sPackId, card); }, sPackId);
}

void Panel_MiniAlbumPage_Card_View::ExchangeJokerCard(const std::string& sPackId, const std::string& sCardID) {
    uie_CardAlbum_Main* main = Main();
    if (!main || !main->ExchangeJokerCard(sPackId, sCardID)) return;
    m_sExchangedCardID = sCardID;
    m_bCompleteOnClose = true;
    if (sCardID == m_sCardID) {
        cardPanel->Refresh(sCardID, true, true, -1);
        cardPanel->SetShiny(true);
        if (_playText) _playText->SetActive(false);
        main->PlaySound("card_reveal");
        if (m_tweenExchange) m_tweenExchange.Kill(true);
        m_tweenExchange = Tween::PunchScale(m_cardRT.Get(), m_restScale * PUNCH_STRENGTH, PUNCH_DURATION, 1, 0.6f);
    }
    if (m_page) m_page->RefreshRewardState();
    RefreshJokerArea();
}
