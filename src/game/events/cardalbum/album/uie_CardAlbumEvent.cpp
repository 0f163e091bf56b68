#include "game/events/cardalbum/album/uie_CardAlbumEvent.h"

#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "framework/foundation/nvTransform.h"
#include "framework/foundation/time/nvDateTime.h"
#include "framework/services/language/nvLangMng.h"
#include "framework/services/screen/nvBackKey.h"
#include "framework/services/text/nvInteger.h"
#include "framework/ui/popups/nvPopupEffectV2.h"
#include "framework/ui/widgets/nvGauge.h"
#include "game/events/cardalbum/album/CCardAlbumThemeDesign.h"
#include "game/events/cardalbum/ceremony/uie_CardAlbum_History.h"
#include "game/events/cardalbum/opening/uie_CardAlbum_OpenCardPack.h"
#include "game/events/cardalbum/rules/uie_CardAlbum_Main.h"
#include "game/events/cardalbum/screens/uie_CardAlbum_Info.h"
#include "game/events/cardalbum/screens/uie_CardAlbum_MiniAlbumPage.h"
#include "game/events/cardalbum/screens/uie_CardAlbum_Shop.h"
#include "game/events/common/nvUIEventCenter.h"
#include "game/events/common/uiEventTestMode.h"
#include "game/rewards/RewardQueueManager.h"
#include "game/rewards/Reward_SQ.h"

REGISTER_COMPONENT(uie_CardAlbumEvent, nvUIEventPlay);

void uie_CardAlbumEvent::Describe(Schema<uie_CardAlbumEvent>& schema) {
    schema.Field("text_ThemeName", &uie_CardAlbumEvent::text_ThemeName)
        .Optional("image_Cover", &uie_CardAlbumEvent::image_Cover)
        .Field("MiniAlbumPanels", &uie_CardAlbumEvent::MiniAlbumPanels)
        .Field("RewardList", &uie_CardAlbumEvent::RewardList)
        .Field("_nvGauge", &uie_CardAlbumEvent::_nvGauge)
        .Field("text_FinalRewardGoldAmount", &uie_CardAlbumEvent::text_FinalRewardGoldAmount)
        .Field("go_FinalRewardReceivedMark", &uie_CardAlbumEvent::go_FinalRewardReceivedMark)
        .Optional("_goBonusTag", &uie_CardAlbumEvent::_goBonusTag)
        .Optional("_txtBonusTag", &uie_CardAlbumEvent::_txtBonusTag)
        .Optional("_txtRecycleStar", &uie_CardAlbumEvent::_txtRecycleStar)
        .Optional("_redPointRecycleStar", &uie_CardAlbumEvent::_redPointRecycleStar)
        .Optional("_goPackageShop", &uie_CardAlbumEvent::_goPackageShop)
        .Optional("_themeDesign", &uie_CardAlbumEvent::_themeDesign)
        .Field("_uieHistory", &uie_CardAlbumEvent::_uieHistory)
        .Field("_uieMiniAlbumPage", &uie_CardAlbumEvent::_uieMiniAlbumPage)
        .Handler("OnClick_TutorialButton", &uie_CardAlbumEvent::OnClick_TutorialButton)
        .Handler("OnClick_RateTutorial", &uie_CardAlbumEvent::OnClick_RateTutorial)
        .Handler("OnClickOpenRecycleShop", &uie_CardAlbumEvent::OnClickOpenRecycleShop)
        .Handler("OnClick_History", &uie_CardAlbumEvent::OnClick_History)
        .Handler("OnClick_PackageShop", &uie_CardAlbumEvent::OnClick_PackageShop)
        .Handler("OnClick_TestCompleteAll", &uie_CardAlbumEvent::OnClick_TestCompleteAll)
        .Handler("OnClick_TestFinish", &uie_CardAlbumEvent::OnClick_TestFinish)
        .Handler("OnClose", &uie_CardAlbumEvent::OnClose)
        .Handler("OnBackKeyClicked", &uie_CardAlbumEvent::OnBackKeyClicked);
}

void uie_CardAlbumEvent::UIEvent_Create() {
    inst = this;
    emain_CardAlbum = Ref<uie_CardAlbum_Main>(dynamic_cast<uie_CardAlbum_Main*>(emain.Get()));
    if (emain_CardAlbum) {
        const Ref<uie_CardAlbumEvent> self = this;
        const Ref<uie_CardAlbum_Main> main = emain_CardAlbum;
        emain_CardAlbum->OpenRecycleShop = [main] {
            if (main) uie_CardAlbum_RecycleStarShop::Show(main.Get());
        };
        emain_CardAlbum->IsOpeningPack = [] {
            return uie_CardAlbum_OpenCardPack::inst && uie_CardAlbum_OpenCardPack::inst->IsOpeningPack();
        };
        emain_CardAlbum->OnCardsChanged = [self] {
            if (self && self->isVisible()) self->RefreshAfterCardsChanged();
        };
        emain_CardAlbum->OnCycleCompleted = [self] {
            if (!self || !self->isVisible()) return false;
            self->RefreshAfterCycleComplete();
            return true;
        };
    }
    m_listMiniAlbumPanels.clear();
    m_sCurrentTheme.clear();
    m_nRefreshPoint = {-1, -1, -1};
}

void uie_CardAlbumEvent::OnDestroy() {
    if (inst == this) inst = nullptr;
}

void uie_CardAlbumEvent::OnDisable() {
    m_twBonusTag.Kill();
    if (emain_CardAlbum) emain_CardAlbum->LetCardArtGo();
}

bool uie_CardAlbumEvent::Check() const {
    if (!emain_CardAlbum || emain_CardAlbum->GetTheme().empty()) return false;
    const int64_t end = emain_CardAlbum->GetTimer();
    return end != 0 && !nvDateTime::IsExpiredTime(end);
}

void uie_CardAlbumEvent::UIEvent_Open() {
    if (!Check()) return hide();
    show();
    // The screen is made once: its developer buttons follow test mode as it is at each opening.
    uiEventTestMode::DecideAgain(*GetNode());
    m_nRefreshPoint = {-1, -1, -1};
    uie_CardAlbum_Main& main = *emain_CardAlbum;
    if (_themeDesign) _themeDesign->Apply(&main);
    RefreshAlbumPanels();
    SetFinalReward();
    SetGuage();
    const std::string theme = main.GetTheme();
    text_ThemeName->SetText(nvLangMng::GetText("ca_" + theme, ""));
    if (image_Cover) image_Cover->SetSprite(main.GetSprite(theme, true));
    if (_goPackageShop) _goPackageShop->SetActive(main.IsBuyPackage());
    main.PrepareCardArt();
    // A player who has not seen the tutorial gets it first; closing it pays the start bonus.
    if (main.IsTutorial())
        TryGrantStartBonus(&main);
    else
        uie_CardAlbum_Tutorial::Show(&main);
    main.CycleComplete_TryResume();
}

void uie_CardAlbumEvent::UIEvent_Close() {
    if (!emain_CardAlbum) return;
    const bool finished = emain_CardAlbum->IsFinish();
    emain_CardAlbum->TrySendProgressSnapshot(finished);
    // A cycle that has paid its album hands the event on as the screen closes: the next cycle, or the end of the run.
    if (finished) Finish();
    if (emain_CardAlbum->RefreshNewButton) emain_CardAlbum->RefreshNewButton();
    if (auto action = std::exchange(emain_CardAlbum->m_actOnClose, {})) action();
}

std::array<int, 3> uie_CardAlbumEvent::ComputeRefreshPoint() const {
    const uie_CardAlbum_Main& main = *emain_CardAlbum;
    int total = 0;
    for (const std::string& card : main.GetLoadedCardIDs()) total += main.GetCardCount(card);
    const int fresh = main.NewCards() ? static_cast<int>(main.NewCards()->Count()) : 0;
    const int claimed = main.BonusClaimed() ? static_cast<int>(main.BonusClaimed()->Count()) : 0;
    return {total, fresh, claimed};
}

void uie_CardAlbumEvent::RefreshAlbumPanels() {
    if (!emain_CardAlbum) return;
    uie_CardAlbum_Main& main = *emain_CardAlbum;
    const std::string theme = main.GetTheme();
    if (theme != m_sCurrentTheme) {
        m_sCurrentTheme = theme;
        m_nRefreshPoint = {-1, -1, -1};
        for (Node* child : MiniAlbumPanels->Children()) child->SetActive(false);
        m_listMiniAlbumPanels.clear();
        const Ref<uie_CardAlbumEvent> self = this;
        int n = 0;
        for (const std::string& code : main.GetAllMiniAlbumIDs()) {
            const auto panel = emain->GetOrNewComponentUI<uie_CardAlbum_MiniAlbumPanel>(MiniAlbumPanels.Get(), n++);
            if (!panel) continue;
            panel->SetActive(true);
            panel->Init(&main, code);
            panel->OnOpen = [self](const std::string& id) {
                if (self) self->OpenMiniAlbumPage(id);
            };
            m_listMiniAlbumPanels.push_back(panel);
        }
    }
    const auto point = ComputeRefreshPoint();
    if (point == m_nRefreshPoint) return;
    m_nRefreshPoint = point;
    for (const auto& panel : m_listMiniAlbumPanels)
        if (panel) panel->Refresh();
}

void uie_CardAlbumEvent::RefreshAfterCycleComplete() {
    m_nRefreshPoint = {-1, -1, -1};
    RefreshAlbumPanels();
    SetFinalReward();
    SetGuage();
}

void uie_CardAlbumEvent::RefreshAfterCardsChanged() {
    m_nRefreshPoint = {-1, -1, -1};
    RefreshAlbumPanels();
    SetGuage();
}

void uie_CardAlbumEvent::SetFinalReward() {
    uie_CardAlbum_Main& main = *emain_CardAlbum;
    const CardAlbumItems* items = main.EventItems() ? main.EventItems()->GetFinalRewardItems() : nullptr;
    if (!items || items->empty()) return;
    const bool paid = main.IsFinalRewarded();
    for (Node* child : RewardList->Children()) child->SetActive(false);
    int n = 0;
    for (const nvItemPtr& item : *items) {
        const auto slot = emain->GetOrNewComponentUI<uie_CardAlbum_fininal_reward_slot>(RewardList.Get(), n++);
        if (!slot) continue;
        slot->SetActive(true);
        slot->Init(main.EventName, item);
        if (paid) slot->Completed();
    }
    go_FinalRewardReceivedMark->SetActive(paid);
    if (paid) text_FinalRewardGoldAmount->SetText(nvLangMng::GetText("CARDALBUM_FINAL_CLEARED"));
    RefreshBonusTag();
}

void uie_CardAlbumEvent::SetGuage() {
    uie_CardAlbum_Main& main = *emain_CardAlbum;
    int owned = 0;
    for (const std::string& card : main.GetLoadedCardIDs()) owned += main.IsCardOwned(card);
    const int total = static_cast<int>(main.GetLoadedCardIDs().size());
    _nvGauge->GaugeMax = static_cast<float>(std::max(total, 1));
    _nvGauge->SetGauge(static_cast<float>(owned), true);
    const int firstPrice = main.Recycle() ? main.Recycle()->GetFirstPrice() : 0;
    const int points = main.RecyclePoint();
    if (_txtRecycleStar) _txtRecycleStar->SetText(nvInteger::ToComma(points));
    if (_redPointRecycleStar) _redPointRecycleStar->SetActive(firstPrice >= 1 && points >= firstPrice);
}

void uie_CardAlbumEvent::RefreshBonusTag() {
    if (!_goBonusTag) return;
    const int multiplier = emain_CardAlbum ? emain_CardAlbum->GetFinalRewardMultiplier() : 1;
    m_twBonusTag.Kill();
    _goBonusTag->SetActive(multiplier > 1);
    if (multiplier < 2) return;
    if (_txtBonusTag) _txtBonusTag->SetText("x" + std::to_string(multiplier));
    Node* tag = _goBonusTag.Get();
    tag->SetRotation(16);
    m_twBonusTag = Tween::Sequence(tag);
    float angle = -13, seconds = 0.55f;
    for (int i = 0; i < 6; ++i) {
        m_twBonusTag.Append(Tween::Rotate(tag, angle, seconds).SetEase(Ease::InOutSine));
        angle *= -0.62f;
        seconds *= 0.9f;
    }
    m_twBonusTag.Append(Tween::Rotate(tag, 0, 0.292f).SetEase(Ease::OutSine));
}

void uie_CardAlbumEvent::TryGrantStartBonus(uie_CardAlbum_Main* main) {
    if (!main || !main->IsPlay() || main->GetTheme().empty() || main->GetIntDB(uie_CardAlbum_Main::DB_START_BONUS) == 1)
        return;
    std::vector<nvItemPtr> items;
    for (const nvItemPtr& item : main->StartBonus()) {
        const std::string id = item->ToString();
        items.push_back(nvUIEventCenter::IsCardPack(id)
                            ? nvItem::Make(nvUIEventCenter::ToOpenCardPackId(id), item->xNum, item->xRate, item->xAttr)
                            : item);
    }
    ::RewardList rewards = Reward_SQ::FromItemList(items);
    std::erase_if(rewards, [](const RewardPtr& reward) { return !reward || !reward->IsValidReward(); });
    for (const RewardPtr& reward : rewards)
        if (reward->source.empty()) reward->source = "startbonus";
    // The mark and the batch reach the disk in one save: a kill before it pays nothing and leaves the bonus due, a
    // kill after it finds both, and the queue pays the batch once.
    main->SetIntDB(uie_CardAlbum_Main::DB_START_BONUS, 1);
    if (!rewards.empty() && RewardQueueManager::instance)
        RewardQueueManager::instance->Enqueue(std::move(rewards), RewardQueueType::Normal,
                                              RecieveRewardAniType::showThenFly);
    else
        Log::Warning("[CardAlbum] no start bonus: no item can be shown, only the mark is left (theme={})",
                     main->GetTheme());
    main->SaveDB();
}

void uie_CardAlbumEvent::OnClick_TutorialButton() {
    if (!emain_CardAlbum) return;
    emain_CardAlbum->PlayClickSound();
    uie_CardAlbum_Tutorial::Show(emain_CardAlbum.Get());
}

void uie_CardAlbumEvent::OnClick_RateTutorial() {
    if (!emain_CardAlbum) return;
    emain_CardAlbum->PlayClickSound();
    uie_CardAlbum_ProbabilityInfo::Show(emain_CardAlbum.Get(), -1, {});
}

void uie_CardAlbumEvent::OnClickOpenRecycleShop() {
    if (!emain_CardAlbum) return;
    // A shop that is already open clicks as it refreshes.
    if (!uie_CardAlbum_RecycleStarShop::inst) emain_CardAlbum->PlayClickSound();
    uie_CardAlbum_RecycleStarShop::Show(emain_CardAlbum.Get());
}

void uie_CardAlbumEvent::OnClick_History() {
    if (!emain_CardAlbum) return;
    emain_CardAlbum->PlayClickSound();
    const auto history = emain->InstantiateUI<uie_CardAlbum_History>(_uieHistory, emain->GetNode());
    if (!history) return;
    // Made hidden, so that opening it shows it and puts it on the back-key stack above the album.
    history->GetNode()->SetActive(false);
    history->Open(emain_CardAlbum.Get());
}

void uie_CardAlbumEvent::OnClick_PackageShop() {
    if (emain) emain->OnClickOpenPackage();
}

void uie_CardAlbumEvent::OnClick_TestCompleteAll() {
    if (!emain_CardAlbum || !uie_CardAlbum_Main::IsTestModeOn()) return;
    emain_CardAlbum->PlayClickSound();
    emain_CardAlbum->Test_CompleteAll();
}

void uie_CardAlbumEvent::OnClick_TestFinish() {
    if (!emain_CardAlbum || !uie_CardAlbum_Main::IsTestModeOn() || !emain_CardAlbum->IsPlay()) return;
    const Ref<uie_CardAlbum_Main> main = emain_CardAlbum;
    // A finished cycle is handed on as the screen closes, and a repeat of the event starts the next one afresh: the
    // finish opens first, so that it tells what this cycle collected rather than the empty next one.
    if (main->IsFinish()) {
        // The finish then lies above this screen on the back key's stack, and closing this screen would take it off
        // too: this screen leaves the stack first, so that the back key closes the finish.
        nvBackKey::Remove(GetNode());
        main->Test_FinishEvent();
        return Close();
    }
    Close();
    if (main) main->Test_FinishEvent();
}

void uie_CardAlbumEvent::OpenMiniAlbumPage(const std::string& code) {
    if (!emain_CardAlbum) return;
    emain_CardAlbum->PlayClickSound();
    if (!m_cachedMiniAlbumPage) {
        m_cachedMiniAlbumPage = emain->InstantiateUI(_uieMiniAlbumPage, emain->GetNode());
        if (!m_cachedMiniAlbumPage) return;
        // Hidden until it opens: showing it then puts it on the back-key stack, so that the key closes the page.
        m_cachedMiniAlbumPage->SetActive(false);
    }
    const auto page = m_cachedMiniAlbumPage->GetComponent<uie_CardAlbum_MiniAlbumPage>();
    if (!page) return;
    const Ref<uie_CardAlbumEvent> self = this;
    page->OnOpened = [self] {
        if (self) self->HideBeneathPage();
    };
    page->OnClosed = [self] {
        if (self) self->ShowWithoutPopup();
    };
    page->Open(emain_CardAlbum.Get(), code);
}

void uie_CardAlbumEvent::HideBeneathPage() {
    if (!isVisible()) return;
    m_bHiddenBeneathPage = true;
    // Only its own entry leaves the back-key stack: the page above it keeps the key.
    nvBackKey::Remove(GetNode());
    SetActive(false);
}

void uie_CardAlbumEvent::ShowWithoutPopup() {
    if (!std::exchange(m_bHiddenBeneathPage, false) || isVisible()) return;
    const bool popup = m_bPopupEffect;
    SetPopupEffectEnabled(false);
    show();
    SetPopupEffectEnabled(popup);
    // Hiding cut the prize tag's wobble short: it stands upright until the next opening.
    if (_goBonusTag) _goBonusTag->SetRotation(0);
}

void uie_CardAlbumEvent::UIEvent_Uncover() {
    if (!m_bHiddenBeneathPage) return;
    // The page's closing shows this screen again; without a page left to close, it is shown here.
    if (m_cachedMiniAlbumPage)
        if (const auto page = m_cachedMiniAlbumPage->GetComponent<uie_CardAlbum_MiniAlbumPage>()) page->Close();
    ShowWithoutPopup();
}

void uie_CardAlbumEvent::SetPopupEffectEnabled(bool enabled) {
    m_bPopupEffect = enabled;
    for (const Ref<nvPopupEffectV2>& effect : GetNode()->GetComponentsInChildren<nvPopupEffectV2>(Inactive::Include))
        effect->PlayOnEnable = enabled;
}
