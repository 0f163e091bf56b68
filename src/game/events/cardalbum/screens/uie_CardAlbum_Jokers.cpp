#include "game/events/cardalbum/screens/uie_CardAlbum_Jokers.h"

#include "engine/animation/Tween.h"
#include "engine/core/Format.h"
#include "engine/scene/Schema.h"
#include "engine/scene/Screens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "framework/foundation/nvTransform.h"
#include "framework/foundation/time/nvDateTime.h"
#include "framework/ui/widgets/nvHourTimer.h"
#include "game/events/cardalbum/screens/CardAlbumScreenMath.h"
#include "game/events/cardalbum/screens/uie_CardAlbum_CardPanel.h"
#include "game/events/cardalbum/screens/uie_CardAlbum_MiniAlbumPage.h"
#include "game/events/common/nvUIEventCenter.h"
#include "game/events/common/nvUIEventSlotItem.h"

REGISTER_COMPONENT(uie_CardAlbum_JokerSlot, Component);
REGISTER_COMPONENT(uie_CardAlbum_JokerConfirm, CardAlbumPopup);
REGISTER_COMPONENT(uie_CardAlbum_JokerSection, Component);
REGISTER_COMPONENT(uie_CardAlbum_JokerSelect, CardAlbumPopup);
REGISTER_COMPONENT(uie_CardAlbum_JokerExchangeConfirm, CardAlbumPopup);
REGISTER_COMPONENT(uie_CardAlbum_JokerExpired, CardAlbumPopup);

namespace {

using EJokerFilter = uie_CardAlbum_Main::EJokerFilter;

void SetJokerImage(Image* image, const std::shared_ptr<const Sprite>& sprite) {
    if (!image) return;
    image->SetActive(sprite != nullptr);
    if (sprite) image->SetSprite(sprite);
}

}  // namespace

// ---- Drags through a list's children

REGISTER_COMPONENT(DragEventForwarder, Component);

void DragEventForwarder::Start() {
    for (Node* node = GetNode()->Parent(); node; node = node->Parent())
        if (node->GetInterface<DragHandler>()) {
            m_parent = node;
            return;
        }
}

DragHandler* DragEventForwarder::Parent() {
    return m_parent ? m_parent->GetInterface<DragHandler>() : nullptr;
}

void DragEventForwarder::OnBeginDrag(const PointerEvent& event) {
    if (DragHandler* parent = Parent()) parent->OnBeginDrag(event);
}

void DragEventForwarder::OnDrag(const PointerEvent& event) {
    if (DragHandler* parent = Parent()) parent->OnDrag(event);
}

void DragEventForwarder::OnEndDrag(const PointerEvent& event) {
    if (DragHandler* parent = Parent()) parent->OnEndDrag(event);
}

// ---- Joker slot

void uie_CardAlbum_JokerSlot::Describe(Schema<uie_CardAlbum_JokerSlot>& schema) {
    schema.Optional("_imgIcon", &uie_CardAlbum_JokerSlot::_imgIcon)
        .Optional("_txtCount", &uie_CardAlbum_JokerSlot::_txtCount)
        .Optional("_timer", &uie_CardAlbum_JokerSlot::_timer)
        .Handler("OnClick", &uie_CardAlbum_JokerSlot::OnClick);
}

void uie_CardAlbum_JokerSlot::Bind(const std::string& sPackId, int nCount, int64_t lExpireAt,
                                   std::function<void(const std::string&)> actClick) {
    m_sPackId = sPackId;
    m_actClick = std::move(actClick);
    if (_timer) {
        _timer->SetActive(lExpireAt > 0);
        if (lExpireAt > 0) _timer->SetTimer(lExpireAt);
    }
    if (_imgIcon) {
        const Ref<nvUIEventCenter> centre = nvUIEventCenter::inst();
        SpritePtr sprite = centre ? centre->GetSprite(sPackId, true) : nullptr;
        _imgIcon->SetEnabled(sprite != nullptr);
        _imgIcon->SetSprite(std::move(sprite));
    }
    if (_txtCount) _txtCount->SetText(std::to_string(nCount));
}

void uie_CardAlbum_JokerSlot::OnClick() {
    if (m_actClick) m_actClick(m_sPackId);
}

// ---- Joker confirm

void uie_CardAlbum_JokerConfirm::Describe(Schema<uie_CardAlbum_JokerConfirm>& schema) {
    schema.Optional("_imgJoker", &uie_CardAlbum_JokerConfirm::_imgJoker)
        .Field("_txtDesc", &uie_CardAlbum_JokerConfirm::_txtDesc)
        .Field("_btnUse", &uie_CardAlbum_JokerConfirm::_btnUse)
        .Optional("_goCount", &uie_CardAlbum_JokerConfirm::_goCount)
        .Optional("_txtCount", &uie_CardAlbum_JokerConfirm::_txtCount)
        .Optional("_timer", &uie_CardAlbum_JokerConfirm::_timer)
        .Optional("_goBtnClose", &uie_CardAlbum_JokerConfirm::_goBtnClose)
        .Optional("_goBtnLater", &uie_CardAlbum_JokerConfirm::_goBtnLater)
        .Handler("OnClickUse", &uie_CardAlbum_JokerConfirm::OnClickUse)
        .Handler("OnClickUseLater", &uie_CardAlbum_JokerConfirm::OnClickUseLater)
        .Handler("OnClickClose", &uie_CardAlbum_JokerConfirm::OnClickClose)
        .Handler("OnBackKeyClicked", &uie_CardAlbum_JokerConfirm::OnBackKeyClicked)
        .Handler("OnTimerEnd", &uie_CardAlbum_JokerConfirm::OnTimerEnd);
}

Ref<uie_CardAlbum_JokerConfirm> uie_CardAlbum_JokerConfirm::Show(uie_CardAlbum_Main* main, const std::string& sPackId,
                                                                 bool bForced, std::function<void()> actUseLater,
                                                                 std::function<void()> actUse,
                                                                 std::function<void()> actClosed) {
    const Ref<uie_CardAlbum_JokerConfirm> popup = Make<uie_CardAlbum_JokerConfirm>(main, "CardAlbumJokerConfirm", true);
    if (popup)
        popup->Open(main, sPackId, main->GetNode(), main->GetSprite(sPackId, true), std::move(actUseLater),
                    std::move(actUse), std::move(actClosed), bForced);
    return popup;
}

bool uie_CardAlbum_JokerConfirm::HasCard() const {
    return m_emain && !m_emain->BuildJokerUnownedSections(EJokerFilter::TopPerAlbum).empty();
}

void uie_CardAlbum_JokerConfirm::Open(uie_CardAlbum_Main* emain, const std::string& sPackId, Node* trsAnchor,
                                      std::shared_ptr<const Sprite> sprJoker, std::function<void()> actUseLater,
                                      std::function<void()> actUse, std::function<void()> actClosed, bool bForced) {
    m_emain = emain;
    m_sPackId = sPackId;
    m_trsAnchor = trsAnchor;
    m_actUseLater = std::move(actUseLater);
    m_actUse = std::move(actUse);
    m_actClosed = std::move(actClosed);
    m_bHandled = false;
    m_bForced = false;
    if (m_emain) m_emain->PlayClickSound();
    show();
    SetJokerImage(_imgJoker.Get(), sprJoker);
    m_bHasCard = HasCard();
    const int count = m_emain ? m_emain->GetJokerPackCount(sPackId) : 0;
    const int64_t end = m_emain ? m_emain->GetJokerShortestExpire(sPackId) : 0;
    const CardAlbumScreenMath::JokerConfirmLook look =
        CardAlbumScreenMath::JokerConfirmOpening(m_bHasCard, count, end, nvDateTime::GetUnixTimeStamp(), bForced);
    _btnUse->SetInteractable(look.UseInteractable);
    if (_goCount) _goCount->SetActive(look.CountShown);
    if (_txtCount && look.CountShown) _txtCount->SetText(std::to_string(count));
    if (look.Closes) {
        m_bHandled = true;
        Close();
        if (const auto closed = std::exchange(m_actClosed, nullptr)) closed();
        return;
    }
    if (look.Forced) return SetForced();
    _txtDesc->SetText(CardAlbumScreenMath::JokerDescription(CardAlbumText(m_bHasCard ? LANG_DESC : LANG_NOCARD),
                                                            CardAlbumText(LANG_EXPIRE_DESC)));
    if (_timer) {
        _timer->SetActive(look.TimerShown);
        if (look.TimerShown) _timer->SetTimer(end);
    }
}

void uie_CardAlbum_JokerConfirm::SetForced() {
    m_bForced = true;
    if (_goBtnClose) _goBtnClose->SetActive(false);
    if (_goBtnLater) _goBtnLater->SetActive(false);
    if (_timer) _timer->SetActive(false);
    _txtDesc->SetText(CardAlbumText(LANG_FORCE_DESC));
    _btnUse->SetInteractable(true);
}

void uie_CardAlbum_JokerConfirm::OnClickUse() {
    if (m_bHandled || !m_emain || !HasCard()) return;
    m_bHandled = true;
    m_emain->PlayClickSound();
    const Ref<uie_CardAlbum_Main> main = m_emain;
    const std::string pack = m_sPackId;
    auto use = std::exchange(m_actUse, nullptr);
    auto closed = std::exchange(m_actClosed, nullptr);
    Close();
    uie_CardAlbum_JokerSelect::Show(main.Get(), pack, std::move(use), std::move(closed));
}

void uie_CardAlbum_JokerConfirm::OnClickUseLater() {
    if (m_bHandled || m_bForced) return;
    m_bHandled = true;
    if (m_emain) m_emain->PlayClickSound();
    auto later = std::exchange(m_actUseLater, nullptr);
    auto closed = std::exchange(m_actClosed, nullptr);
    Close();
    if (later) later();
    if (closed) closed();
}

void uie_CardAlbum_JokerConfirm::OnClickClose() {
    if (m_bHandled || m_bForced) return;
    m_bHandled = true;
    if (m_emain) m_emain->PlayClickSound();
    auto closed = std::exchange(m_actClosed, nullptr);
    Close();
    if (closed) closed();
}

void uie_CardAlbum_JokerConfirm::OnTimerEnd() {
    if (m_bHandled || m_bForced || !isVisible()) return;
    m_bHasCard = HasCard();
    if (m_bHasCard) return SetForced();
    m_bHandled = true;
    auto closed = std::exchange(m_actClosed, nullptr);
    Close();
    if (closed) closed();
}

// ---- Joker section

void uie_CardAlbum_JokerSection::Describe(Schema<uie_CardAlbum_JokerSection>& schema) {
    schema.Optional("_imgAlbum", &uie_CardAlbum_JokerSection::_imgAlbum)
        .Optional("_txtName", &uie_CardAlbum_JokerSection::_txtName)
        .Optional("_trsRewards", &uie_CardAlbum_JokerSection::_trsRewards)
        .Field("_trsCards", &uie_CardAlbum_JokerSection::_trsCards);
}

void uie_CardAlbum_JokerSection::Set(uie_CardAlbum_Main* emain, const uie_CardAlbum_Main::JokerUnownedSection& cSection,
                                     std::function<void(const std::string&, uie_CardAlbum_CardPanel*)> actSelect) {
    m_sMiniAlbumID = cSection.MiniAlbumID;
    SetActive(true);
    if (!emain) return;
    const std::string key = CardAlbumTheme(emain) + "_" + cSection.MiniAlbumID;
    if (_txtName) _txtName->SetText(CardAlbumText("ca_" + key));
    if (_imgAlbum)
        if (SpritePtr sprite = emain->GetSprite("ca_" + key, true)) _imgAlbum->SetSprite(std::move(sprite));
    const CCardAlbumEventItem* album = emain->EventItems() ? emain->EventItems()->GetItem(key) : nullptr;
    const CardAlbumItems none;
    nvTransform::RecycleChilds<uie_CardAlbum_reward_slot>(
        _trsRewards.Get(), album ? album->xRewardItem : none,
        [emain](uie_CardAlbum_reward_slot& slot, const nvItemPtr& item) { slot.Init(emain->EventName, item); });
    nvTransform::RecycleChilds<uie_CardAlbum_CardPanel>(
        _trsCards.Get(), cSection.Cards, [emain, actSelect](uie_CardAlbum_CardPanel& panel, const std::string& card) {
            const bool owned = emain->IsCardOwned(card);
            panel.SetMain(emain);
            panel.Refresh(card, true, !owned, -1);
            if (owned) panel.ClearNewIcon();
            if (const Ref<Button> button = panel.GetNode()->GetComponent<Button>()) {
                button->OnClick.Clear();
                const Ref<uie_CardAlbum_CardPanel> self = &panel;
                button->OnClick.Subscribe(&panel, [actSelect, card, self] {
                    if (actSelect) actSelect(card, self.Get());
                });
            }
        });
}

// ---- Joker select

void uie_CardAlbum_JokerSelect::Describe(Schema<uie_CardAlbum_JokerSelect>& schema) {
    schema.Field("_trsContent", &uie_CardAlbum_JokerSelect::_trsContent)
        .Field("_prfSection", &uie_CardAlbum_JokerSelect::_prfSection)
        .Optional("_btnFilterTop", &uie_CardAlbum_JokerSelect::_btnFilterTop)
        .Optional("_txtFilterTop", &uie_CardAlbum_JokerSelect::_txtFilterTop)
        .Optional("_btnFilterAll", &uie_CardAlbum_JokerSelect::_btnFilterAll)
        .Optional("_txtFilterAll", &uie_CardAlbum_JokerSelect::_txtFilterAll)
        .Field("_goOverlay", &uie_CardAlbum_JokerSelect::_goOverlay)
        .Field("_cardBig", &uie_CardAlbum_JokerSelect::_cardBig)
        .Optional("_btnUse", &uie_CardAlbum_JokerSelect::_btnUse)
        .Optional("_btnCancel", &uie_CardAlbum_JokerSelect::_btnCancel)
        .Handler("OnClickFilterTop", &uie_CardAlbum_JokerSelect::OnClickFilterTop)
        .Handler("OnClickFilterAll", &uie_CardAlbum_JokerSelect::OnClickFilterAll)
        .Handler("OnClickUseCard", &uie_CardAlbum_JokerSelect::OnClickUseCard)
        .Handler("OnClickCancel", &uie_CardAlbum_JokerSelect::OnClickCancel)
        .Handler("OnClickClose", &uie_CardAlbum_JokerSelect::OnClickClose)
        .Handler("OnBackKeyClicked", &uie_CardAlbum_JokerSelect::OnBackKeyClicked);
}

Ref<uie_CardAlbum_JokerSelect> uie_CardAlbum_JokerSelect::Show(uie_CardAlbum_Main* main, const std::string& sPackId,
                                                               std::function<void()> actUse,
                                                               std::function<void()> actClosed) {
    const Ref<uie_CardAlbum_JokerSelect> popup = Make<uie_CardAlbum_JokerSelect>(main, "CardAlbumJokerSelect", true);
    if (popup) popup->Open(main, sPackId, std::move(actUse), std::move(actClosed));
    return popup;
}

bool uie_CardAlbum_JokerSelect::IsOverlayShown() const {
    return _goOverlay && _goOverlay->ActiveSelf();
}

void uie_CardAlbum_JokerSelect::Open(uie_CardAlbum_Main* emain, const std::string& sPackId,
                                     std::function<void()> actUse, std::function<void()> actClosed) {
    m_emain = emain;
    m_sPackId = sPackId;
    m_actUse = std::move(actUse);
    m_actClosed = std::move(actClosed);
    m_sSelected.clear();
    m_bUsed = false;
    show();
    if (_prfSection) _prfSection->SetActive(false);
    m_eFilter = EJokerFilter::TopPerAlbum;
    RefreshTabs();
    CloseOverlay(false);
    RefreshList();
}

void uie_CardAlbum_JokerSelect::RefreshTabs() {
    const bool top = m_eFilter == EJokerFilter::TopGrade;
    const auto paint = [](Image* button, Label* text, bool lit) {
        const Color colour = lit ? Color::White() : COLOR_TAB_OFF;
        if (button) button->SetColor(colour);
        if (text) text->SetColor(colour);
    };
    paint(_btnFilterTop.Get(), _txtFilterTop.Get(), top);
    paint(_btnFilterAll.Get(), _txtFilterAll.Get(), !top);
}

void uie_CardAlbum_JokerSelect::SetFilter(EJokerFilter filter) {
    if (filter == m_eFilter) return;
    m_eFilter = filter;
    if (m_emain) m_emain->PlayClickSound();
    RefreshTabs();
    RefreshList();
}

void uie_CardAlbum_JokerSelect::OnClickFilterTop() {
    SetFilter(EJokerFilter::TopGrade);
}

void uie_CardAlbum_JokerSelect::OnClickFilterAll() {
    SetFilter(EJokerFilter::All);
}

void uie_CardAlbum_JokerSelect::RefreshList() {
    const std::vector<uie_CardAlbum_Main::JokerUnownedSection> sections =
        m_emain ? m_emain->BuildJokerUnownedSections(m_eFilter)
                : std::vector<uie_CardAlbum_Main::JokerUnownedSection>{};
    for (const Ref<Node>& child : _trsContent->ChildrenSnapshot()) {
        if (child == _prfSection) continue;
        child->SetActive(false);
        child->SetParent(nullptr);
        child->Destroy();
    }
    if (!_prfSection) return;
    for (const uie_CardAlbum_Main::JokerUnownedSection& section : sections) {
        const Ref<Node> row = _prfSection->Clone(_trsContent.Get());
        row->SetActive(true);
        if (const Ref<uie_CardAlbum_JokerSection> block = row->GetComponent<uie_CardAlbum_JokerSection>())
            block->Set(m_emain.Get(), section,
                       [this](const std::string& card, uie_CardAlbum_CardPanel* panel) { OnSelectCard(card, panel); });
    }
}

void uie_CardAlbum_JokerSelect::ShowOverlayButtons(bool on) {
    if (_btnUse) _btnUse->SetActive(on);
    if (_btnCancel) _btnCancel->SetActive(on);
}

void uie_CardAlbum_JokerSelect::OnSelectCard(const std::string& cardId, uie_CardAlbum_CardPanel* source) {
    if (m_bUsed || cardId.empty()) return;
    if (m_emain) m_emain->PlayClickSound();
    m_sSelected = cardId;
    _goOverlay->SetActive(true);
    ShowOverlayButtons(false);
    _cardBig->SetMain(m_emain.Get());
    _cardBig->Refresh(cardId, true, m_emain && !m_emain->IsCardOwned(cardId), -1);
    _cardBig->SetShiny(true);
    Node* big = _cardBig->GetNode();
    if (!m_bRestCached) {
        m_vRestLocalPos = big->LocalPosition();
        m_vRestScale = big->Scale();
        m_bRestCached = true;
    }
    Tween::KillAll(big);
    big->SetLocalPosition(m_vRestLocalPos);
    big->SetScale(m_vRestScale);
    if (m_cSourcePanel)
        if (const Ref<CanvasGroup> fade = m_cSourcePanel->GetNode()->GetComponent<CanvasGroup>()) fade->SetAlpha(1);
    m_cSourcePanel = source;
    if (!source) return ShowOverlayButtons(true);
    Node* from = source->GetNode();
    const Vec2 end = big->Position();
    const float divisor = big->Size().x * big->WorldScale().x;
    const float ratio = divisor <= 0.01f ? 1.0f : from->Size().x * from->WorldScale().x / divisor;
    m_vSourceWorldPos = from->Position();
    m_vSourceScale = m_vRestScale * ratio;
    big->SetPosition(m_vSourceWorldPos);
    big->SetScale(m_vSourceScale);
    from->GetOrAddComponent<CanvasGroup>()->SetAlpha(0);
    Tween::Move(big, end, 0.3f).SetEase(Ease::OutBack);
    Tween::Scale(big, m_vRestScale, 0.3f).SetEase(Ease::OutBack).OnComplete(this, [this] { ShowOverlayButtons(true); });
}

void uie_CardAlbum_JokerSelect::CloseOverlay(bool animated) {
    m_sSelected.clear();
    ShowOverlayButtons(false);
    _cardBig->SetShiny(false);
    Node* big = _cardBig->GetNode();
    const auto finish = [this, big] {
        if (m_cSourcePanel)
            if (const Ref<CanvasGroup> fade = m_cSourcePanel->GetNode()->GetComponent<CanvasGroup>()) fade->SetAlpha(1);
        m_cSourcePanel = nullptr;
        if (m_bRestCached) {
            big->SetLocalPosition(m_vRestLocalPos);
            big->SetScale(m_vRestScale);
        }
        _goOverlay->SetActive(false);
    };
    Tween::KillAll(big);
    if (!animated || !m_cSourcePanel) return finish();
    Tween::Move(big, m_vSourceWorldPos, 0.26f).SetEase(Ease::OutBack);
    Tween::Scale(big, m_vSourceScale, 0.26f).SetEase(Ease::OutBack).OnComplete(this, finish);
}

void uie_CardAlbum_JokerSelect::OnClickUseCard() {
    if (m_sSelected.empty() || !m_emain || m_bUsed) return;
    m_bUsed = true;
    m_emain->PlayClickSound();
    m_emain->ReserveJokerCard(m_sPackId, m_sSelected);
    auto use = std::exchange(m_actUse, nullptr);
    Close();
    if (use) use();
}

void uie_CardAlbum_JokerSelect::OnClickCancel() {
    if (m_emain) m_emain->PlayClickSound();
    CloseOverlay(true);
}

void uie_CardAlbum_JokerSelect::OnClickClose() {
    if (m_bUsed) return;
    if (m_emain) m_emain->PlayClickSound();
    auto closed = std::exchange(m_actClosed, nullptr);
    Close();
    if (closed) closed();
}

void uie_CardAlbum_JokerSelect::OnBackKeyClicked() {
    if (IsOverlayShown()) return CloseOverlay(true);
    OnClickClose();
}

// ---- Joker exchange confirm

void uie_CardAlbum_JokerExchangeConfirm::Describe(Schema<uie_CardAlbum_JokerExchangeConfirm>& schema) {
    schema.Field("_cardBig", &uie_CardAlbum_JokerExchangeConfirm::_cardBig)
        .Optional("_imgJoker", &uie_CardAlbum_JokerExchangeConfirm::_imgJoker)
        .Optional("_timer", &uie_CardAlbum_JokerExchangeConfirm::_timer)
        .Optional("_txtExpireDesc", &uie_CardAlbum_JokerExchangeConfirm::_txtExpireDesc)
        .Handler("OnClickExchange", &uie_CardAlbum_JokerExchangeConfirm::OnClickExchange)
        .Handler("OnClickCancel", &uie_CardAlbum_JokerExchangeConfirm::OnClickCancel)
        .Handler("OnBackKeyClicked", &uie_CardAlbum_JokerExchangeConfirm::OnBackKeyClicked);
}

Ref<uie_CardAlbum_JokerExchangeConfirm> uie_CardAlbum_JokerExchangeConfirm::Show(
    uie_CardAlbum_Main* main, const std::string& sCardID, Node* anchor, std::shared_ptr<const Sprite> sprJoker,
    std::function<void()> actExchange, const std::string& sPackId) {
    if (!anchor) return nullptr;
    const Ref<uie_CardAlbum_JokerExchangeConfirm> popup =
        Make<uie_CardAlbum_JokerExchangeConfirm>(main, "CardAlbumJokerExchange", true);
    if (popup) popup->Open(main, sCardID, std::move(sprJoker), std::move(actExchange), sPackId);
    return popup;
}

void uie_CardAlbum_JokerExchangeConfirm::Open(uie_CardAlbum_Main* emain, const std::string& sCardID,
                                              std::shared_ptr<const Sprite> sprJoker, std::function<void()> actExchange,
                                              const std::string& sPackId) {
    m_emain = emain;
    m_actExchange = std::move(actExchange);
    m_bHandled = false;
    show();
    _cardBig->SetMain(emain);
    _cardBig->Refresh(sCardID, true, false, -1);
    SetJokerImage(_imgJoker.Get(), sprJoker);
    const int64_t end = m_emain ? m_emain->GetJokerShortestExpire(sPackId) : 0;
    if (_timer) {
        _timer->SetActive(end > 0);
        if (end > 0) _timer->SetTimer(end);
    }
    if (_txtExpireDesc) {
        _txtExpireDesc->SetActive(end > 0);
        _txtExpireDesc->SetText(CardAlbumText(uie_CardAlbum_JokerConfirm::LANG_EXPIRE_DESC));
    }
}

void uie_CardAlbum_JokerExchangeConfirm::OnClickExchange() {
    if (std::exchange(m_bHandled, true)) return;
    if (m_emain) m_emain->PlayClickSound();
    auto exchange = std::exchange(m_actExchange, nullptr);
    Close();
    if (exchange) exchange();
}

void uie_CardAlbum_JokerExchangeConfirm::OnClickCancel() {
    if (std::exchange(m_bHandled, true)) return;
    if (m_emain) m_emain->PlayClickSound();
    Close();
}

void uie_CardAlbum_JokerExchangeConfirm::OnBackKeyClicked() {
    if (std::exchange(m_bHandled, true)) return;
    Close();
}

// ---- Expired jokers

void uie_CardAlbum_JokerExpired::Describe(Schema<uie_CardAlbum_JokerExpired>& schema) {
    schema.Optional("_txtTitle", &uie_CardAlbum_JokerExpired::_txtTitle)
        .Field("_txtDesc", &uie_CardAlbum_JokerExpired::_txtDesc)
        .Optional("_imgJoker", &uie_CardAlbum_JokerExpired::_imgJoker)
        .Optional("_trsRewardGroup", &uie_CardAlbum_JokerExpired::_trsRewardGroup)
        .Optional("_slotReward", &uie_CardAlbum_JokerExpired::_slotReward)
        .Handler("OnClickOK", &uie_CardAlbum_JokerExpired::OnClickOK)
        .Handler("OnBackKeyClicked", &uie_CardAlbum_JokerExpired::OnBackKeyClicked);
}

Ref<uie_CardAlbum_JokerExpired> uie_CardAlbum_JokerExpired::Show(
    uie_CardAlbum_Main* main, const std::vector<uie_CardAlbum_Main::JokerEntry>& expired) {
    if (!main || expired.empty()) return nullptr;
    const Ref<uie_CardAlbum_JokerExpired> popup = Make<uie_CardAlbum_JokerExpired>(main, "CardAlbumJokerExpired", true);
    if (!popup) {
        // A notice that cannot show must not keep the jokers: they are settled at once.
        main->JokerExpire_Claim(expired);
        return nullptr;
    }
    const uie_CardAlbum_Main::FinishSettleResult result = main->JokerExpire_Build(expired);
    popup->Open(main, expired, &result, main->GetSprite(expired.front().PackId, true));
    return popup;
}

void uie_CardAlbum_JokerExpired::Open(uie_CardAlbum_Main* emain,
                                      std::vector<uie_CardAlbum_Main::JokerEntry> listExpired,
                                      const uie_CardAlbum_Main::FinishSettleResult* cResult,
                                      std::shared_ptr<const Sprite> sprJoker) {
    m_emain = emain;
    m_listExpired = std::move(listExpired);
    m_bHandled = false;
    if (m_emain) m_emain->PlayClickSound();
    show();
    const int n = static_cast<int>(m_listExpired.size());
    const bool empty = !cResult || cResult->IsEmpty();
    if (_txtTitle) _txtTitle->SetText(CardAlbumText(LANG_TITLE));
    _txtDesc->SetText(Format(CardAlbumText(empty ? LANG_NOREWARD : LANG_DESC), n));
    SetJokerImage(_imgJoker.Get(), sprJoker);
    if (!_trsRewardGroup) return;
    _trsRewardGroup->SetActive(!empty);
    for (const Ref<Node>& child : _trsRewardGroup->ChildrenSnapshot())
        if (child != _slotReward) child->Destroy();
    if (!_slotReward) return;
    _slotReward->SetActive(false);
    if (empty) return;
    for (const nvItemPtr& item : cResult->Rewards) {
        const Ref<Node> slot = _slotReward->Clone(_trsRewardGroup.Get());
        slot->SetActive(true);
        if (const Ref<nvUIEventSlotItem> filled = slot->GetComponent<nvUIEventSlotItem>()) filled->Init(item);
    }
}

void uie_CardAlbum_JokerExpired::OnClickOK() {
    if (std::exchange(m_bHandled, true)) return;
    if (m_emain) {
        m_emain->PlayClickSound();
        m_emain->JokerExpire_Claim(m_listExpired);
    }
    Close();
}
