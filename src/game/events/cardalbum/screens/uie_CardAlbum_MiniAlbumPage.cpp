#include "game/events/cardalbum/screens/uie_CardAlbum_MiniAlbumPage.h"

#include "engine/core/Log.h"
#include "engine/scene/Schema.h"
#include "engine/scene/Stage.h"
#include "engine/scene/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutSource.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "framework/foundation/nvTransform.h"
#include "framework/services/text/nvInteger.h"
#include "framework/ui/widgets/nvGauge.h"
#include "game/events/cardalbum/album/CCardAlbumThemeDesign.h"
#include "game/events/cardalbum/rules/uie_CardAlbum_Main.h"
#include "game/events/cardalbum/screens/CardAlbumScreenMath.h"
#include "game/events/cardalbum/screens/Panel_MiniAlbumPage_Card_View.h"
#include "game/events/cardalbum/screens/uie_CardAlbum_CardPanel.h"
#include "game/events/common/nvUIEventCenter.h"
#include "game/events/common/uie_btn_detail.h"
#include "game/rewards/RewardQueueItem.h"
#include "game/rewards/RewardQueueManager.h"
#include "game/shell/Main/Main.h"

REGISTER_COMPONENT(uie_CardAlbum_reward_slot, Component);
REGISTER_COMPONENT(uie_CardAlbum_fininal_reward_slot, uie_CardAlbum_reward_slot);
REGISTER_COMPONENT(Panel_CardAlbum_PageIndicator, Component);
REGISTER_COMPONENT(uie_CardAlbum_MiniAlbumPanel, Component);
REGISTER_COMPONENT(uie_CardAlbum_MiniAlbumPage, zViewBehaviour);

namespace Maths = CardAlbumScreenMath;

float CardAlbumReadingSign() {
    return LayoutGroup::IsRightToLeft() ? -1.0f : 1.0f;
}

// ---- Card bonuses

std::shared_ptr<RewardCeremonyOptions> CardAlbumGrantBonus(uie_CardAlbum_Main* main, const nvItemPtr& reward,
                                                           Vec2 worldPosition) {
    if (!main || !reward) return nullptr;
    if (main->PayRewards) {
        main->PayRewards({reward}, "cardbonus", [] {});
        return nullptr;
    }
    const Ref<nvUIEventCenter> centre = nvUIEventCenter::inst();
    if (!centre) return nullptr;
    const std::string& eventName = main->EventName;
    const RewardOptionsPtr options = RewardCeremonyOptions::AutoPass()->WithPosition(worldPosition);
    options->source = "cardbonus";
    options->deferDisplay = true;
    centre->OpenUIEventRewardCeremony(eventName, reward, {}, options);
    return options;
}

void CardAlbumShowBonus(const std::shared_ptr<RewardCeremonyOptions>& held) {
    if (!held) return;
    const RewardQueueItemPtr batch = held->deferredItem.lock();
    if (batch && RewardQueueManager::instance) RewardQueueManager::instance->ReleaseDeferred(batch);
}

// ---- Reward slot

void uie_CardAlbum_reward_slot::Describe(Schema<uie_CardAlbum_reward_slot>& schema) {
    schema.Field("ItemImage", &uie_CardAlbum_reward_slot::ItemImage)
        .Optional("NumText", &uie_CardAlbum_reward_slot::NumText)
        .Optional("CompletedGroup", &uie_CardAlbum_reward_slot::CompletedGroup)
        .Optional("ItemInfo", &uie_CardAlbum_reward_slot::ItemInfo);
}

void uie_CardAlbum_reward_slot::Init(const std::string& sEventName, const nvItemPtr& cItem) {
    const std::string id = cItem ? cItem->ToString() : std::string();
    const int count = cItem ? cItem->xNum.AsInt() : 0;
    const Ref<nvUIEventCenter> centre = nvUIEventCenter::inst();
    ItemImage->SetSprite(centre ? centre->GetSprite(id, true) : nullptr);
    if (NumText) {
        NumText->SetActive(count > 1);
        NumText->SetText(nvInteger::ToComma(count));
    }
    SetActive(true);
    if (ItemInfo) ItemInfo->Check(sEventName + "/" + id);
    if (CompletedGroup) CompletedGroup->SetActive(false);
}

void uie_CardAlbum_reward_slot::Completed() {
    if (CompletedGroup) CompletedGroup->SetActive(true);
}

// ---- Page dots

void Panel_CardAlbum_PageIndicator::Describe(Schema<Panel_CardAlbum_PageIndicator>& schema) {
    schema.Field("sprite_deselected", &Panel_CardAlbum_PageIndicator::sprite_deselected)
        .Field("sprite_selected", &Panel_CardAlbum_PageIndicator::sprite_selected)
        .Field("color_marked", &Panel_CardAlbum_PageIndicator::color_marked);
}

void Panel_CardAlbum_PageIndicator::Init(int pageCount, std::function<void(int)> onPageClicked) {
    Node* node = GetNode();
    for (Node* child : node->Children()) child->SetActive(false);
    _indicators.clear();
    _onPageClicked = std::move(onPageClicked);
    const float width = node->Size().x;
    for (int n = 0; n < pageCount; ++n) {
        const Ref<Node> dot = nvTransform::GetOrNewComponent<Node>(node, n);
        if (!dot) break;
        dot->SetActive(true);
        const Ref<Image> image = dot->GetOrAddComponent<Image>();
        image->SetSprite(sprite_deselected);
        image->SetColor(Color::White());
        image->SetNativeSize();
        dot->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        dot->SetAnchoredPosition({CardAlbumReadingSign() * Maths::DotX(n, pageCount, width), 0});
        const Ref<Button> button = dot->GetOrAddComponent<Button>();
        button->OnClick.Clear();
        button->OnClick.Subscribe(this, [this, n] {
            if (_onPageClicked) _onPageClicked(n);
        });
        _indicators.push_back(image);
    }
}

void Panel_CardAlbum_PageIndicator::SetPageIndicator(int currentPage) {
    for (int i = 0; i < static_cast<int>(_indicators.size()); ++i) {
        Image* dot = _indicators[i].Get();
        if (!dot) continue;
        Tween::KillAll(dot->GetNode());
        dot->SetSprite(i == currentPage ? sprite_selected : sprite_deselected);
        dot->SetNativeSize();
        dot->GetNode()->SetScale(1);
        if (i != currentPage) continue;
        dot->GetNode()->SetScale({0.1f, 1});
        Tween::Sequence(dot->GetNode())
            .Append(Tween::ScaleX(dot->GetNode(), SELECT_ANIM_OVERSHOOT, SELECT_ANIM_DURATION_1))
            .Append(Tween::ScaleX(dot->GetNode(), 1, SELECT_ANIM_DURATION_2));
    }
}

void Panel_CardAlbum_PageIndicator::SetMarks(const std::function<bool(int)>& isMarked) {
    for (int i = 0; i < static_cast<int>(_indicators.size()); ++i)
        if (_indicators[i]) _indicators[i]->SetColor(isMarked && isMarked(i) ? color_marked : Color::White());
}

// ---- Mini-album header

void uie_CardAlbum_MiniAlbumPanel::Describe(Schema<uie_CardAlbum_MiniAlbumPanel>& schema) {
    schema.Optional("text_MiniAlbumName", &uie_CardAlbum_MiniAlbumPanel::text_MiniAlbumName)
        .Optional("image_MiniAlbumIcon", &uie_CardAlbum_MiniAlbumPanel::image_MiniAlbumIcon)
        .Optional("image_MiniAlbumPicture", &uie_CardAlbum_MiniAlbumPanel::image_MiniAlbumPicture)
        .Optional("_gauge", &uie_CardAlbum_MiniAlbumPanel::_gauge)
        .Optional("_newIcon", &uie_CardAlbum_MiniAlbumPanel::_newIcon)
        .Optional("_newText", &uie_CardAlbum_MiniAlbumPanel::_newText)
        .Optional("go_ReceivedMark", &uie_CardAlbum_MiniAlbumPanel::go_ReceivedMark)
        .Optional("_ribbon", &uie_CardAlbum_MiniAlbumPanel::_ribbon)
        .Field("isSeremonyPlay", &uie_CardAlbum_MiniAlbumPanel::isSeremonyPlay)
        .Handler("OnClick_MiniAlbum", &uie_CardAlbum_MiniAlbumPanel::OnClick_MiniAlbum);
}

void uie_CardAlbum_MiniAlbumPanel::Init(uie_CardAlbum_Main* main, const std::string& sID) {
    m_emain = main;
    m_sID = sID;
    SetActive(true);
}

void uie_CardAlbum_MiniAlbumPanel::Refresh(const std::string& sID) {
    const std::string id = sID.empty() ? m_sID : sID;
    uie_CardAlbum_Main* main = CardAlbumMain(m_emain);
    if (!main) return;
    if (text_MiniAlbumName) text_MiniAlbumName->SetText(CardAlbumText("ca_" + CardAlbumTheme(main) + "_" + id));
    if (_ribbon && main->EventItems())
        if (const CCardAlbumEventItem* album = main->EventItems()->GetItem(CardAlbumTheme(main) + "_" + id))
            _ribbon->SetColor(album->xCardCol);
    if (go_ReceivedMark && !m_textReceivedMark) m_textReceivedMark = go_ReceivedMark->GetComponentInChildren<Label>();
    if (m_textReceivedMark) m_textReceivedMark->SetText(CardAlbumText("NVEVENT_MINIALBUM_COMPLETE"));
    if (_gauge) {
        _gauge->GaugeMax = static_cast<float>(std::max(1, main->GetTotalMiniAlbumCardCount(id)));
        _gauge->SetGauge(static_cast<float>(main->GetOwnedCardCount(id)));
    }
    if (image_MiniAlbumIcon || image_MiniAlbumPicture)
        if (SpritePtr icon = main->GetSprite(CardAlbumTheme(main) + "_" + id, true)) {
            if (image_MiniAlbumPicture) image_MiniAlbumPicture->SetSprite(icon);
            if (image_MiniAlbumIcon) image_MiniAlbumIcon->SetSprite(std::move(icon));
        }
    const bool rewarded = main->IsAlbumRewarded(id);
    if (go_ReceivedMark) go_ReceivedMark->SetActive(isSeremonyPlay || rewarded);
    if (_gauge) _gauge->SetActive(isSeremonyPlay || !rewarded);
    const int fresh = main->GetNewCardCount(id);
    if (_newIcon) _newIcon->SetActive(fresh > 0);
    if (_newText) {
        _newText->SetActive(fresh > 0);
        _newText->SetText(std::to_string(fresh));
    }
}

void uie_CardAlbum_MiniAlbumPanel::OnClick_MiniAlbum() {
    if (OnOpen) OnOpen(m_sID);
}

// ---- The page

void uie_CardAlbum_MiniAlbumPage::Describe(Schema<uie_CardAlbum_MiniAlbumPage>& schema) {
    schema.Optional("RewardList", &uie_CardAlbum_MiniAlbumPage::RewardList)
        .Optional("miniAlbumPanel", &uie_CardAlbum_MiniAlbumPage::miniAlbumPanel)
        .Field("CardPanels", &uie_CardAlbum_MiniAlbumPage::CardPanels)
        .Optional("CardPanels_Secondary", &uie_CardAlbum_MiniAlbumPage::CardPanels_Secondary)
        .Optional("card_View", &uie_CardAlbum_MiniAlbumPage::card_View)
        .Optional("_pageIndicator", &uie_CardAlbum_MiniAlbumPage::_pageIndicator)
        .Optional("text_PageNumber", &uie_CardAlbum_MiniAlbumPage::text_PageNumber)
        .Optional("swipeContent", &uie_CardAlbum_MiniAlbumPage::swipeContent)
        .Optional("swipeContent_Secondary", &uie_CardAlbum_MiniAlbumPage::swipeContent_Secondary)
        .Field("snapDuration", &uie_CardAlbum_MiniAlbumPage::snapDuration)
        .Field("swipeVelocityThreshold", &uie_CardAlbum_MiniAlbumPage::swipeVelocityThreshold)
        .Field("previewThreshold", &uie_CardAlbum_MiniAlbumPage::previewThreshold)
        .Optional("PrevButton", &uie_CardAlbum_MiniAlbumPage::PrevButton)
        .Optional("NextButton", &uie_CardAlbum_MiniAlbumPage::NextButton)
        .Optional("_goClaimAllBonus", &uie_CardAlbum_MiniAlbumPage::_goClaimAllBonus)
        .Optional("_themeDesign", &uie_CardAlbum_MiniAlbumPage::_themeDesign)
        .Optional("_txtClaimAllCount", &uie_CardAlbum_MiniAlbumPage::_txtClaimAllCount)
        .Handler("OnClose", &uie_CardAlbum_MiniAlbumPage::OnClose)
        .Handler("OnBackKeyClicked", &uie_CardAlbum_MiniAlbumPage::OnBackKeyClicked)
        .Handler("OnClick_PreviousPage", &uie_CardAlbum_MiniAlbumPage::OnClick_PreviousPage)
        .Handler("OnClick_NextPage", &uie_CardAlbum_MiniAlbumPage::OnClick_NextPage)
        .Handler("OnClick_ClaimAllBonus", &uie_CardAlbum_MiniAlbumPage::OnClick_ClaimAllBonus)
        .Handler("OnClickOpenMiniAlbumCeremony", &uie_CardAlbum_MiniAlbumPage::OnClickOpenMiniAlbumCeremony);
}

uie_CardAlbum_Main* uie_CardAlbum_MiniAlbumPage::Main() {
    return CardAlbumMain(m_emain);
}

std::vector<std::string> uie_CardAlbum_MiniAlbumPage::Pages() {
    uie_CardAlbum_Main* main = Main();
    return main ? main->GetAllMiniAlbumIDs() : std::vector<std::string>{};
}

bool uie_CardAlbum_MiniAlbumPage::IsCardViewOpen() const {
    return card_View && card_View->IsOpen();
}

void uie_CardAlbum_MiniAlbumPage::onCreate() {
    CreateRows();
}

void uie_CardAlbum_MiniAlbumPage::CreateRows() {
    if (m_bRowsMade) return;
    m_bRowsMade = true;
    inst = this;
    if (!swipeContent) swipeContent = CardPanels;
    if (CardPanels->ChildCount() > 0) cardPanelPrefab = CardPanels->Child(0);
    if (!CardPanels_Secondary) {
        // The incoming page of a turn needs a grid of its own: a copy of the first, emptied.
        CardPanels_Secondary = CardPanels->Clone(CardPanels->Parent());
        CardPanels_Secondary->SetName("CardPanels_Secondary");
        for (const Ref<Node>& child : CardPanels_Secondary->ChildrenSnapshot()) child->DestroyNow();
        CardPanels_Secondary->SetActive(false);
        if (!swipeContent_Secondary) swipeContent_Secondary = CardPanels_Secondary;
    }
    if (!swipeContent_Secondary) swipeContent_Secondary = CardPanels_Secondary;
    m_gridCardPanels = CardPanels->GetComponent<Grid>();
    m_gridCardPanels_Secondary = CardPanels_Secondary->GetComponent<Grid>();
    if (card_View) card_View->SetPage(this);
}

void uie_CardAlbum_MiniAlbumPage::OnDisable() {
    FinishClaimAllNow();
}

void uie_CardAlbum_MiniAlbumPage::OnDestroy() {
    FinishClaimAllNow();
    if (inst.Get() == this) inst = nullptr;
}

void uie_CardAlbum_MiniAlbumPage::Open(uie_CardAlbum_Main* main, const std::string& miniAlbumIdInput) {
    if (main) m_emain = main;
    show();
    CreateRows();
    Main::ExceptionLog("uie_CardAlbum_MiniAlbumPage::open");
    if (card_View) card_View->Hide();
    if (_themeDesign) _themeDesign->Apply(Main());
    if (OnOpened) OnOpened();
    OpenPage(miniAlbumIdInput);
}

void uie_CardAlbum_MiniAlbumPage::OpenPage(const std::string& id) {
    if (!isOriginalPositionSaved && swipeContent) {
        originalContentX = swipeContent->AnchoredPosition().x;
        isOriginalPositionSaved = true;
    }
    miniAlbumID = id;
    FillGrid(CardPanels.Get(), m_listCardPanels, CardPanels->ChildCount() > 0 ? CardPanels->Child(0).Get() : nullptr,
             m_gridCardPanels.Get(), id);
    RefreshHeader(id);
    RefreshRewards(id);
    const std::vector<std::string> pages = Pages();
    const auto at = std::find(pages.begin(), pages.end(), id);
    currentPage = at == pages.end() ? 0 : static_cast<int>(at - pages.begin());
    if (_pageIndicator) {
        _pageIndicator->Init(static_cast<int>(pages.size()), [this](int page) { OnPageIndicatorClicked(page); });
        _pageIndicator->SetPageIndicator(currentPage);
        RefreshMarks();
    }
    RefreshPageText(currentPage);
    RefreshClaimAll(id);
    ResetSwipePosition();
    MarkSeen();
}

void uie_CardAlbum_MiniAlbumPage::FillGrid(Node* grid, std::vector<Ref<uie_CardAlbum_CardPanel>>& rows, Node* prefab,
                                           Grid* layout, const std::string& id) {
    if (!grid) return;
    for (Node* child : grid->Children()) child->SetActive(false);
    uie_CardAlbum_Main* main = Main();
    if (!main) return;
    const std::vector<std::string>& cards = main->GetCardsByMiniAlbum(id);
    for (int i = 0; i < static_cast<int>(cards.size()); ++i) {
        if (i >= static_cast<int>(rows.size())) {
            const Ref<uie_CardAlbum_CardPanel> made = nvTransform::GetOrNewComponent<uie_CardAlbum_CardPanel>(
                grid, i, prefab ? prefab : cardPanelPrefab.Get());
            if (!made) break;
            rows.push_back(made);
        }
        uie_CardAlbum_CardPanel& panel = *rows[i];
        panel.SetActive(true);
        panel.SetPage(this);
        panel.SetMain(main);
        panel.Refresh(cards[i], main->IsCardOwned(cards[i]), main->IsCardNew(cards[i]), -1);
    }
    // Laid out once a fill: moving the content later never lays it out again.
    if (layout) {
        layout->SetEnabled(true);
        Layout::Rebuild(*grid);
        layout->SetEnabled(false);
    }
}

void uie_CardAlbum_MiniAlbumPage::MarkSeen() {
    if (uie_CardAlbum_Main* main = Main()) main->MarkMiniAlbumCardsSeen(miniAlbumID);
}

void uie_CardAlbum_MiniAlbumPage::RefreshHeader(const std::string& id) {
    if (!miniAlbumPanel) return;
    miniAlbumPanel->Init(Main(), id);
    miniAlbumPanel->Refresh(id);
}

void uie_CardAlbum_MiniAlbumPage::RefreshRewards(const std::string& id) {
    if (!RewardList) return;
    for (Node* child : RewardList->Children()) child->SetActive(false);
    uie_CardAlbum_Main* main = Main();
    const CCardAlbumEventItem* album =
        main && main->EventItems() ? main->EventItems()->GetItem(CardAlbumTheme(main) + "_" + id) : nullptr;
    if (!album || album->xRewardItem.empty()) return;
    const bool rewarded = main->IsAlbumRewarded(id);
    for (int n = 0; n < static_cast<int>(album->xRewardItem.size()); ++n) {
        const Ref<uie_CardAlbum_reward_slot> slot =
            nvTransform::GetOrNewComponent<uie_CardAlbum_reward_slot>(RewardList.Get(), n);
        if (!slot) break;
        slot->Init(main->EventName, album->xRewardItem[n]);
        if (rewarded) slot->Completed();
    }
}

void uie_CardAlbum_MiniAlbumPage::RefreshPageText(int page) {
    const int count = static_cast<int>(Pages().size());
    if (text_PageNumber) text_PageNumber->SetText(std::to_string(page + 1) + " / " + std::to_string(count));
    if (_pageIndicator && page == currentPage) _pageIndicator->SetPageIndicator(page);
    if (PrevButton) PrevButton->SetActive(page > 0);
    if (NextButton) NextButton->SetActive(page < count - 1);
}

void uie_CardAlbum_MiniAlbumPage::RefreshClaimAll(const std::string& id) {
    uie_CardAlbum_Main* main = Main();
    const int count = IsClaimAllPlaying() || !main ? 0 : main->GetMiniAlbumBonusCount(id);
    if (_goClaimAllBonus) _goClaimAllBonus->SetActive(count > 0);
    if (_txtClaimAllCount) _txtClaimAllCount->SetText(std::to_string(count));
}

void uie_CardAlbum_MiniAlbumPage::RefreshMarks() {
    if (!_pageIndicator) return;
    uie_CardAlbum_Main* main = Main();
    const std::vector<std::string> pages = Pages();
    _pageIndicator->SetMarks([&](int i) {
        return main && i >= 0 && i < static_cast<int>(pages.size()) && main->HasUnclaimedBonus(pages[i]);
    });
}

void uie_CardAlbum_MiniAlbumPage::RefreshRewardState() {
    RefreshHeader(miniAlbumID);
    RefreshRewards(miniAlbumID);
    RefreshMarks();
    RefreshClaimAll(miniAlbumID);
}

void uie_CardAlbum_MiniAlbumPage::UpdatePageInfoPreview(int page) {
    const std::vector<std::string> pages = Pages();
    if (page < 0 || page >= static_cast<int>(pages.size())) return;
    RefreshHeader(pages[page]);
    RefreshRewards(pages[page]);
    RefreshClaimAll(pages[page]);
    RefreshPageText(page);
}

void uie_CardAlbum_MiniAlbumPage::OpenCardView(const std::string& cardID, uie_CardAlbum_CardPanel* sourcePanel) {
    if (IsClaimAllPlaying() || !card_View) return;
    card_View->Open(cardID, sourcePanel);
}

void uie_CardAlbum_MiniAlbumPage::Close() {
    if (!isVisible()) return;
    ResetSwipePosition();
    FinishClaimAllNow();
    if (card_View) card_View->Close();
    hide();
    if (OnClosed) OnClosed();
    if (uie_CardAlbum_Main* main = Main())
        if (main->OnCardsChanged) main->OnCardsChanged();
}

void uie_CardAlbum_MiniAlbumPage::OnClose() {
    if (uie_CardAlbum_Main* main = Main()) main->PlayClickSound();
    if (const Ref<nvUIEventCenter> centre = nvUIEventCenter::inst()) centre->CloseEventItemInfo();
    Close();
}

void uie_CardAlbum_MiniAlbumPage::OnClickOpenMiniAlbumCeremony() {
    uie_CardAlbum_Main* main = Main();
    if (main && !miniAlbumID.empty() && main->PlayMiniAlbumCeremony) main->PlayMiniAlbumCeremony(miniAlbumID, {});
}

// ---- Turning pages

void uie_CardAlbum_MiniAlbumPage::OnClick_PreviousPage() {
    const int pages = static_cast<int>(Pages().size());
    if (pages < 2) return;
    AnimateToPage(Maths::MiniPageStep(currentPage, pages, false), false);
}

void uie_CardAlbum_MiniAlbumPage::OnClick_NextPage() {
    const int pages = static_cast<int>(Pages().size());
    if (pages < 2) return;
    AnimateToPage(Maths::MiniPageStep(currentPage, pages, true), true);
}

void uie_CardAlbum_MiniAlbumPage::OnPageIndicatorClicked(int pageIndex) {
    if (pageIndex == currentPage) return;
    AnimateToPage(pageIndex, pageIndex > currentPage);
}

float uie_CardAlbum_MiniAlbumPage::SwipeWidth() {
    if (swipeWidth > 0) return swipeWidth;
    if (swipeContent && swipeContent->Parent() && swipeContent->Parent()->Size().x > 0)
        swipeWidth = swipeContent->Parent()->Size().x;
    else if (Stage::Exists())
        swipeWidth = Stage::Current().CanvasSize().x;
    return swipeWidth;
}

void uie_CardAlbum_MiniAlbumPage::AnimateToPage(int target, bool forward) {
    if (IsCardViewOpen() || IsClaimAllPlaying() || isAnimating || !swipeContent) return;
    if (target < 0 || target >= static_cast<int>(Pages().size())) return;
    SlideTo(target, forward, true);
}

void uie_CardAlbum_MiniAlbumPage::LoadSecondary(int page) {
    const std::vector<std::string> pages = Pages();
    if (page < 0 || page >= static_cast<int>(pages.size()) || !CardPanels_Secondary) return;
    FillGrid(CardPanels_Secondary.Get(), m_listCardPanels_Secondary, cardPanelPrefab.Get(),
             m_gridCardPanels_Secondary.Get(), pages[page]);
    loadedSecondaryPage = page;
}

void uie_CardAlbum_MiniAlbumPage::SlideTo(int target, bool forward, bool placeSecond) {
    isAnimating = true;
    // Forward, the page in hand leaves against the reading: to the left, or to the right when read from the right.
    const bool slideLeft = forward == (CardAlbumReadingSign() > 0);
    if (uie_CardAlbum_Main* main = Main()) main->PlaySound("page_flip");
    const float width = SwipeWidth();
    if (!isOriginalPositionSaved) {
        originalContentX = swipeContent->AnchoredPosition().x;
        isOriginalPositionSaved = true;
    }
    const float rest = originalContentX;
    if (loadedSecondaryPage != target) LoadSecondary(target);
    if (placeSecond || !swipeContent_Secondary->ActiveSelf()) {
        swipeContent_Secondary->SetActive(true);
        swipeContent_Secondary->SetAnchoredPosition(
            {rest + (slideLeft ? width : -width), swipeContent->AnchoredPosition().y});
    }
    Tween::KillAll(swipeContent.Get());
    Tween::KillAll(swipeContent_Secondary.Get());
    Tween::AnchoredMoveX(swipeContent.Get(), rest + (slideLeft ? -width : width), snapDuration).SetEase(Ease::OutCubic);
    Tween::AnchoredMoveX(swipeContent_Secondary.Get(), rest, snapDuration)
        .SetEase(Ease::OutCubic)
        .OnComplete(this, [this, target] { SwapSecondaryToMain(target); });
}

void uie_CardAlbum_MiniAlbumPage::SwapSecondaryToMain(int target) {
    std::swap(swipeContent, swipeContent_Secondary);
    std::swap(CardPanels, CardPanels_Secondary);
    std::swap(m_gridCardPanels, m_gridCardPanels_Secondary);
    std::swap(m_listCardPanels, m_listCardPanels_Secondary);
    const std::vector<std::string> pages = Pages();
    const std::string id = target >= 0 && target < static_cast<int>(pages.size()) ? pages[target] : miniAlbumID;
    RefreshHeader(id);
    RefreshRewards(id);
    RefreshClaimAll(id);
    swipeContent->SetAnchoredPosition({originalContentX, swipeContent->AnchoredPosition().y});
    swipeContent_Secondary->SetActive(false);
    loadedSecondaryPage = -1;
    previewedPage = -1;
    currentPage = target;
    miniAlbumID = id;
    RefreshPageText(currentPage);
    RefreshMarks();
    MarkSeen();
    isAnimating = false;
}

void uie_CardAlbum_MiniAlbumPage::SnapBack() {
    isAnimating = true;
    if (swipeContent_Secondary) {
        Tween::KillAll(swipeContent_Secondary.Get());
        swipeContent_Secondary->SetActive(false);
    }
    loadedSecondaryPage = -1;
    if (previewedPage >= 0) {
        previewedPage = -1;
        UpdatePageInfoPreview(currentPage);
    }
    Tween::AnchoredMoveX(swipeContent.Get(), originalContentX, snapDuration)
        .SetEase(Ease::OutCubic)
        .OnComplete(this, [this] { isAnimating = false; });
}

void uie_CardAlbum_MiniAlbumPage::ResetSwipePosition() {
    if (swipeContent) {
        Tween::KillAll(swipeContent.Get());
        if (isOriginalPositionSaved)
            swipeContent->SetAnchoredPosition({originalContentX, swipeContent->AnchoredPosition().y});
    }
    if (swipeContent_Secondary) {
        Tween::KillAll(swipeContent_Secondary.Get());
        swipeContent_Secondary->SetActive(false);
    }
    isDragging = false;
    isAnimating = false;
    loadedSecondaryPage = -1;
    previewedPage = -1;
}

float uie_CardAlbum_MiniAlbumPage::DragUnits(const PointerEvent& event) const {
    // Pointer positions are pixels; the content moves in its parent's units.
    const Node* parent = swipeContent ? swipeContent->Parent() : nullptr;
    if (!parent || !Stage::Exists()) return event.position.x;
    const Vec2 canvas = Stage::Current().ScreenToCanvas(event.position);
    return (parent->ToCanvas().Inverse() * canvas).x;
}

void uie_CardAlbum_MiniAlbumPage::OnBeginDrag(const PointerEvent& event) {
    if (IsCardViewOpen() || IsClaimAllPlaying() || isAnimating || !swipeContent) return;
    dragStartX = DragUnits(event);
    contentStartX = swipeContent->AnchoredPosition().x;
    dragStartTime = static_cast<float>(Time::Now());
    isDragging = true;
    SwipeWidth();
    if (!isOriginalPositionSaved) {
        originalContentX = contentStartX;
        isOriginalPositionSaved = true;
    }
    Tween::KillAll(swipeContent.Get());
    if (swipeContent_Secondary) {
        Tween::KillAll(swipeContent_Secondary.Get());
        swipeContent_Secondary->SetActive(false);
    }
    loadedSecondaryPage = -1;
    previewedPage = -1;
}

void uie_CardAlbum_MiniAlbumPage::OnDrag(const PointerEvent& event) {
    if (!isDragging || isAnimating) return;
    const int pages = static_cast<int>(Pages().size());
    const float sign = CardAlbumReadingSign();
    const float read = sign * (DragUnits(event) - dragStartX);
    const float dx = sign * Maths::MiniPageDragDx(currentPage, pages, read);
    const float y = swipeContent->AnchoredPosition().y;
    swipeContent->SetAnchoredPosition({contentStartX + dx, y});
    if (!swipeContent_Secondary) return;
    const int neighbour = Maths::MiniPageNeighbour(currentPage, pages, read);
    const float width = SwipeWidth();
    if (neighbour == currentPage) {
        swipeContent_Secondary->SetActive(false);
        loadedSecondaryPage = -1;
        if (previewedPage >= 0) {
            previewedPage = -1;
            UpdatePageInfoPreview(currentPage);
        }
        return;
    }
    if (neighbour != loadedSecondaryPage) {
        LoadSecondary(neighbour);
        swipeContent_Secondary->SetActive(true);
    }
    swipeContent_Secondary->SetAnchoredPosition({contentStartX + dx + (dx < 0 ? width : -width), y});
    if (std::abs(dx) > width * previewThreshold) {
        if (previewedPage != neighbour) {
            previewedPage = neighbour;
            UpdatePageInfoPreview(neighbour);
        }
    } else if (previewedPage >= 0) {
        previewedPage = -1;
        UpdatePageInfoPreview(currentPage);
    }
}

void uie_CardAlbum_MiniAlbumPage::OnEndDrag(const PointerEvent& event) {
    if (!isDragging || isAnimating) return;
    isDragging = false;
    const float dx = CardAlbumReadingSign() * (DragUnits(event) - dragStartX);
    const float seconds = static_cast<float>(Time::Now()) - dragStartTime;
    const int pages = static_cast<int>(Pages().size());
    switch (Maths::MiniPageRelease(currentPage, pages, dx, seconds, SwipeWidth(), swipeVelocityThreshold)) {
        case Maths::PageRelease::Next: return SlideTo(currentPage + 1, true, false);
        case Maths::PageRelease::Previous: return SlideTo(currentPage - 1, false, false);
        case Maths::PageRelease::SnapBack: return SnapBack();
    }
}

// ---- Claim-all

void uie_CardAlbum_MiniAlbumPage::OnClick_ClaimAllBonus() {
    uie_CardAlbum_Main* main = Main();
    if (IsCardViewOpen() || IsClaimAllPlaying() || isAnimating || !m_bRowsMade || !main) return;
    std::vector<std::string> ids;
    for (const Ref<uie_CardAlbum_CardPanel>& panel : m_listCardPanels)
        if (panel && panel->ActiveSelf() && main->HasCardBonus(panel->CardID())) ids.push_back(panel->CardID());
    const std::vector<std::pair<std::string, nvItemPtr>> claimed = main->ClaimCardBonuses(ids);
    if (claimed.empty()) return;
    std::vector<bool> boxed;
    for (const auto& [card, reward] : claimed) {
        for (const Ref<uie_CardAlbum_CardPanel>& panel : m_listCardPanels) {
            if (!panel || panel->CardID() != card) continue;
            // Granted and saved now, together with the claim; the animation only brings its ceremony.
            Node* box = panel->BonusBoxRT();
            const Vec2 from = box && box->ActiveInHierarchy() ? box->Position() : panel->GetNode()->Position();
            m_listClaimPending.push_back({panel, reward, CardAlbumGrantBonus(main, reward, from)});
            boxed.push_back(box && box->ActiveInHierarchy());
            break;
        }
    }
    // Every claim and every grant, in one save.
    main->SaveDB();
    if (m_listClaimPending.empty()) return;
    const std::vector<Maths::ClaimStep> steps = Maths::ClaimAllSchedule(boxed, CLAIM_ALL_STAGGER);
    m_seqClaimAll = Tween::Sequence(this).OnKill(this, [this] { GiveAllPendingBonus(); });
    for (size_t i = 0; i < m_listClaimPending.size(); ++i) {
        const Ref<uie_CardAlbum_CardPanel> panel = m_listClaimPending[i].Panel;
        if (Node* box = panel->BonusBoxRT(); box && steps[i].Box >= 0) {
            m_seqClaimAll.Insert(steps[i].Box, Tween::PunchRotation(box, 18, 0.45f, 10, 0.8f));
            m_seqClaimAll.Insert(steps[i].Box + 0.45f, Tween::Scale(box, 1.6f, 0.18f).SetEase(Ease::OutQuad));
            m_seqClaimAll.Insert(steps[i].Box + 0.63f, Tween::Scale(box, 0.0f, 0.12f).SetEase(Ease::InQuad));
        }
        m_seqClaimAll.InsertCallback(steps[i].Give, this, [this, panel] { GivePendingBonus(panel.Get()); });
    }
    try {
        if (_goClaimAllBonus) _goClaimAllBonus->SetActive(false);
        main->PlayClickSound();
        main->PlaySound("card_reveal");
        RefreshMarks();
    } catch (const std::exception& error) {
        Log::Error("[CardAlbum] claim-all: {}", error.what());
    }
}

void uie_CardAlbum_MiniAlbumPage::GivePendingBonus(uie_CardAlbum_CardPanel* panel) {
    const auto at = std::find_if(m_listClaimPending.begin(), m_listClaimPending.end(),
                                 [panel](const Pending& entry) { return entry.Panel.Get() == panel; });
    if (at == m_listClaimPending.end()) return;
    const Pending entry = *at;
    m_listClaimPending.erase(at);
    if (entry.Panel)
        if (Node* box = entry.Panel->BonusBoxRT()) {
            box->SetActive(false);
            box->SetScale(1);
            box->SetRotation(0);
        }
    if (m_listClaimPending.empty()) {
        m_seqClaimAll = {};
        try {
            RefreshRewardState();
        } catch (const std::exception& error) {
            Log::Error("[CardAlbum] claim-all refresh: {}", error.what());
        }
    }
    CardAlbumShowBonus(entry.Held);
}

void uie_CardAlbum_MiniAlbumPage::GiveAllPendingBonus() {
    while (!m_listClaimPending.empty()) GivePendingBonus(m_listClaimPending.front().Panel.Get());
}

void uie_CardAlbum_MiniAlbumPage::FinishClaimAllNow() {
    if (m_seqClaimAll) std::exchange(m_seqClaimAll, {}).Kill();
    GiveAllPendingBonus();
}
