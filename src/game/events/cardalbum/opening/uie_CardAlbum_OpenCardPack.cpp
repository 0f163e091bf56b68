#include "game/events/cardalbum/opening/uie_CardAlbum_OpenCardPack.h"

#include <algorithm>
#include <any>
#include <memory>

#include "engine/core/Strings.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "framework/ui/zViewBehaviour.h"
#include "game/events/cardalbum/album/uie_CardAlbum_EnterButton.h"
#include "game/events/cardalbum/opening/CardLayout.h"
#include "game/events/cardalbum/opening/uie_CardAlbum_CardAtReward.h"
#include "game/events/cardalbum/opening/uie_CardAlbum_TearPack.h"
#include "game/events/cardalbum/rules/uie_CardAlbum_Main.h"
#include "game/events/cardalbum/screens/CardAlbumBackdrop.h"
#include "game/events/common/nvUIEventCenter.h"
#include "game/rewards/CardAlbumCalls.h"

REGISTER_COMPONENT(uie_CardAlbum_OpenCardPack, Component);

void uie_CardAlbum_OpenCardPack::Describe(Schema<uie_CardAlbum_OpenCardPack>& schema) {
    schema.Field("prf_ButtonCardAlbum", &uie_CardAlbum_OpenCardPack::prf_ButtonCardAlbum)
        .Field("trs_CardAlbumButtonHolder", &uie_CardAlbum_OpenCardPack::trs_CardAlbumButtonHolder)
        .Field("prf_CardAtReward", &uie_CardAlbum_OpenCardPack::prf_CardAtReward)
        .Field("prf_TearPack", &uie_CardAlbum_OpenCardPack::prf_TearPack)
        .Optional("recyclePointUI", &uie_CardAlbum_OpenCardPack::recyclePointUI);
}

using namespace CardLayout;
using Views = std::vector<Ref<uie_CardAlbum_CardAtReward>>;

namespace {

template <class T>
const T* Arg(const std::vector<std::any>& arguments, size_t index) {
    return index < arguments.size() ? std::any_cast<T>(&arguments[index]) : nullptr;
}

Ref<Node> NodeArg(const std::vector<std::any>& arguments, size_t index) {
    const Ref<Node>* node = Arg<Ref<Node>>(arguments, index);
    return node ? *node : Ref<Node>();
}

/// Counts a running opening for as long as its steps live, also when they are stopped before their end.
struct OpeningCount {
    explicit OpeningCount(int32_t& count) : m_count(count) { ++m_count; }
    ~OpeningCount() { m_count = std::max(0, m_count - 1); }
    int32_t& m_count;
};

}  // namespace

// ---- Life

void uie_CardAlbum_OpenCardPack::Awake() {
    inst = this;
    if (!emain) emain = GetComponentInParent<uie_CardAlbum_Main>();
    RegisterCalls();
}

void uie_CardAlbum_OpenCardPack::OnDestroy() {
    if (inst == this) inst = nullptr;
}

void uie_CardAlbum_OpenCardPack::OnEnable() {
    if (recyclePointUI) recyclePointUI->SetActive(false);
    EnsureCardAlbumButton();
}

void uie_CardAlbum_OpenCardPack::OnDisable() {
    if (m_backdrop) m_backdrop->GetNode()->Destroy();
    m_backdrop = nullptr;
    if (emain) emain->LetCardArtGo();
    for (auto it = m_lstLiveBatch.rbegin(); it != m_lstLiveBatch.rend(); ++it) FinalizeCollection(*it);
    m_lstLiveBatch.clear();
    for (const auto& view : displayedCards)
        if (view) {
            Tween::KillAll(view->GetNode());
            view->SetActive(false);
        }
    displayedCards.clear();
    if (m_TearPack) m_TearPack->SetActive(false);
    MorphPack_HideAll();
    m_nOpeningPack = 0;
}

void uie_CardAlbum_OpenCardPack::RegisterCalls() {
    if (!emain) return;
    uie_CardAlbum_EnterButton::RegisterCalls(*emain);
    const Ref<uie_CardAlbum_OpenCardPack> self = this;
    auto& calls = emain->ScreenCalls;
    calls["GetOpenCardPackInstance"] = [self](const std::vector<std::any>&) -> std::any {
        return self ? std::any(Ref<Node>(self->GetNode())) : std::any();
    };
    calls["HideRecyclePointUI"] = [self](const std::vector<std::any>&) -> std::any {
        if (self && self->recyclePointUI) self->recyclePointUI->SetActive(false);
        return true;
    };
    calls["OpenCardPackRoutine"] = [self](const std::vector<std::any>& a) -> std::any {
        const std::string* pack = Arg<std::string>(a, 3);
        if (!self || !pack || pack->empty()) return {};
        const int* count = Arg<int>(a, 4);
        const std::string* source = Arg<std::string>(a, 5);
        const std::string* opening = Arg<std::string>(a, 6);
        return CardAlbumCalls::Step([self, icon = NodeArg(a, 0), collect = NodeArg(a, 1), centre = NodeArg(a, 2),
                                     pack = *pack, count = count ? *count : 1,
                                     source = source && !source->empty() ? *source : std::string("etc"),
                                     opening = opening ? *opening : std::string()]() -> Routine {
            if (self) co_await self->OpenCardPack(icon, collect, centre, pack, count, source, opening);
        });
    };
    calls["CollectCardsRoutine"] = [self](const std::vector<std::any>& a) -> std::any {
        if (!self) return {};
        return CardAlbumCalls::Step([self, collect = NodeArg(a, 0)]() -> Routine {
            if (self) co_await self->CollectCards(collect, 1);
        });
    };
    calls["CollectCardsAsync"] = [self](const std::vector<std::any>& a) -> std::any {
        if (!self || !self->IsActiveAndEnabled()) return false;
        const float* speed = Arg<float>(a, 1);
        self->StartRoutine(self->CollectCards(NodeArg(a, 0), speed ? *speed : 1));
        return true;
    };
}

void uie_CardAlbum_OpenCardPack::PlaySound(const std::string& name) const {
    if (emain) emain->PlaySound(name);
}

// ---- Opening

Routine uie_CardAlbum_OpenCardPack::OpenCardPack(Ref<Node> rewardIcon, Ref<Node> collectButton, Ref<Node> cardCentre,
                                                 std::string packId, int count, std::string source,
                                                 std::string opening) {
    const OpeningCount counting(m_nOpeningPack);
    co_await OpeningSteps(rewardIcon, collectButton, cardCentre, packId, count, source, opening);
}

Routine uie_CardAlbum_OpenCardPack::OpeningSteps(Ref<Node> rewardIcon, Ref<Node> collectButton, Ref<Node> cardCentre,
                                                 std::string packId, int count, std::string source,
                                                 std::string opening) {
    InitializeIfNeeded(rewardIcon.Get());
    // The card art's pages are read now, before the pack tears, rather than in the middle of its animation.
    if (emain) emain->PrepareCardArt();
    // The screens under the reward ceremony stand still while it shows: one still of them beneath its dim, rather than
    // all of them each frame. It goes when the ceremony does.
    if (Node* ceremony = GetNode()->Parent(); ceremony && !m_backdrop)
        m_backdrop = FreezeBackdrop(*ceremony, *ceremony);
    const Vec2 start = rewardIcon ? rewardIcon->Position() : GetNode()->Position();
    // The draw, its record and the grant are one save, before anything shows: a kill from here on replays this.
    m_lastResult = emain ? emain->Draw().Open(packId, count, source, opening) : CardPackResult{};
    const Views views = CreateCardObjects(m_lastResult);
    Node* centre = cardCentre ? cardCentre.Get() : GetNode();

    if (emain && emain->IsMorphCardPack(packId)) {
        co_await PlayMorphOpen(rewardIcon, Ref<Node>(centre), views, emain->IsJokerCardPack(packId), packId);
        co_await PlayBonusPopOuts(views, Ref<Node>(centre));
        if (collectButton) collectButton->SetActive(true);
        co_return;
    }
    const Ref<uie_CardAlbum_TearPack> pack = SetupTearPack(rewardIcon.Get());
    if (pack) pack->PlayTear(emain.Get(), [this, views, pack] { CardLaunch_PlaceInsidePack(views, pack.Get()); });
    co_await WaitUntilOrTimeout([&] { return AreAllImagesLoaded(views) && (!pack || pack->IsTorn()); }, WAIT_TIMEOUT);
    // The placement may end after the wait has given up on it and this routine has gone: the flag outlives both.
    const auto placed = std::make_shared<bool>(false);
    AnimateCardPlacement(views, centre, start, pack.Get(), [placed] { *placed = true; });
    co_await WaitUntilOrTimeout([placed] { return *placed; }, WAIT_TIMEOUT);
    co_await PlayBonusPopOuts(views, Ref<Node>(centre));
    if (collectButton) collectButton->SetActive(true);
}

void uie_CardAlbum_OpenCardPack::InitializeIfNeeded(Node* rewardIcon) {
    if (isInitialized) return;
    isInitialized = true;
    if (!emain) emain = uie_CardAlbum_Main::inst;
    if (!rewardIcon) return;
    // Under the ceremony's screen, covering it, so that the cards fly over its tiles.
    for (Node* up = rewardIcon->Parent(); up; up = up->Parent())
        if (up->GetComponent<zViewBehaviour>()) {
            GetNode()->SetParent(up, false);
            GetNode()->Fill();
            GetNode()->SetLocalPosition({});
            GetNode()->SetScale(1);
            break;
        }
}

void uie_CardAlbum_OpenCardPack::EnsureCardAlbumButton() {
    if (m_cardAlbumButton || !prf_ButtonCardAlbum || !trs_CardAlbumButtonHolder) return;
    m_cardAlbumButton = prf_ButtonCardAlbum.Instantiate(trs_CardAlbumButtonHolder.Get());
    if (!m_cardAlbumButton) return;
    if (const auto button = m_cardAlbumButton->GetComponent<uie_CardAlbum_EnterButton>())
        button->Init(uie_CardAlbum_EnterButton::EMode::CardTarget);
    m_cardAlbumButton->SetActive(false);
}

std::vector<bool> uie_CardAlbum_OpenCardPack::ShownSlots(size_t count) const {
    std::vector<bool> shown(count, true);
    for (size_t i = 0; i < count; ++i)
        if (const auto bonus = m_lastResult.Bonus.find(static_cast<int>(i)); bonus != m_lastResult.Bonus.end())
            shown[i] = BonusPopOut_Source(bonus->second.FromSlot) < 0;
    return shown;
}

Views uie_CardAlbum_OpenCardPack::CreateCardObjects(const CardPackResult& result) {
    for (const auto& view : displayedCards)
        if (view && view->ActiveSelf()) {
            Tween::KillAll(view->GetNode());
            view->SetActive(false);
        }
    displayedCards.clear();
    for (size_t i = 0; i < result.CardIds.size(); ++i) {
        const Ref<uie_CardAlbum_CardAtReward> view = GetCardAtReward();
        if (!view) continue;
        if (view->canvasGroup) view->canvasGroup->SetAlpha(0);
        const int slot = static_cast<int>(i);
        if (const auto bonus = result.Bonus.find(slot); bonus != result.Bonus.end())
            view->SetBonusInfo(bonus->second.Sprite, bonus->second.Star, bonus->second.Points);
        else {
            const auto isNew = result.NewMap.find(slot);
            const auto dup = result.DupMap.find(slot);
            view->SetCardInfo(result.CardIds[i],
                              isNew != result.NewMap.end() ? std::optional<bool>(isNew->second) : std::nullopt,
                              dup != result.DupMap.end() ? dup->second : -1);
        }
        displayedCards.push_back(view);
    }
    return displayedCards;
}

Ref<uie_CardAlbum_CardAtReward> uie_CardAlbum_OpenCardPack::GetCardAtReward() {
    for (const auto& view : pool_CardAtReward)
        if (view && !view->ActiveSelf() && !m_dicCardLease.contains(view.Get())) {
            Tween::KillAll(view->GetNode());
            view->SetActive(true);
            return view;
        }
    const Ref<Node> node = prf_CardAtReward.Instantiate(GetNode());
    const Ref<uie_CardAlbum_CardAtReward> view = node ? node->GetComponent<uie_CardAlbum_CardAtReward>() : nullptr;
    if (!view) return nullptr;
    view->emain_CardAlbum = emain;
    node->SetActive(true);
    pool_CardAtReward.push_back(view);
    return view;
}

uie_CardAlbum_TearPack* uie_CardAlbum_OpenCardPack::SetupTearPack(Node* rewardIcon) {
    Image* icon = FindCardPackIcon(rewardIcon);
    if (!prf_TearPack || !icon) return nullptr;
    if (!m_TearPack)
        if (const Ref<Node> node = prf_TearPack.Instantiate(GetNode()))
            m_TearPack = node->GetComponent<uie_CardAlbum_TearPack>();
    if (!m_TearPack) return nullptr;
    m_TearPack->Setup(icon, PACK_SIZE_SCALE);
    if (const auto group = rewardIcon->GetComponent<CanvasGroup>()) group->SetAlpha(0);
    return m_TearPack.Get();
}

Image* uie_CardAlbum_OpenCardPack::FindCardPackIcon(Node* rewardIcon) {
    if (!rewardIcon) return nullptr;
    Image* bySprite = nullptr;
    for (const Ref<Image>& image : rewardIcon->GetComponentsInChildren<Image>()) {
        if (image->GetNode()->Name() == "Image_CardPack") return image.Get();
        if (!bySprite && image->GetSprite() && Strings::Contains(image->GetSprite()->name, "pack"))
            bySprite = image.Get();
    }
    return bySprite;
}

bool uie_CardAlbum_OpenCardPack::AreAllImagesLoaded(const Views& views) const {
    return std::ranges::all_of(views, [](const auto& view) { return !view || view->IsImageLoaded(); });
}

Routine uie_CardAlbum_OpenCardPack::WaitUntilOrTimeout(std::function<bool()> condition, float seconds) {
    const double deadline = Time::Real() + seconds;
    co_await While([&] { return !condition() && Time::Real() < deadline; });
}

// ---- Collecting

Routine uie_CardAlbum_OpenCardPack::CollectCards(Ref<Node> collectButton, float speed) {
    if (emain) emain->Draw().Collected();
    const BatchPtr batch = CreateCollectBatch();
    batch->fSpeed = speed > 0 ? speed : 1;
    if (collectButton) collectButton->SetActive(false);
    AcquireAlbumButtonRef(batch);
    Views flying;
    for (const auto& view : batch->lstCards)
        if (view && view->ActiveInHierarchy()) flying.push_back(view);
    batch->nFlyingCard = static_cast<int32_t>(flying.size());
    // Whatever ends this routine, the batch is finished unless its tail runs on.
    struct Finalizer {
        uie_CardAlbum_OpenCardPack* self;
        BatchPtr batch;
        bool tail = false;
        ~Finalizer() {
            if (!tail) self->FinalizeCollection(batch);
        }
    } finalizer{this, batch};
    if (!flying.empty()) {
        const auto done = std::make_shared<bool>(false);
        CollectNewCards(batch, flying, [done] { *done = true; });
        co_await WaitUntilOrTimeout([&] { return *done || batch->bFinished; }, WAIT_TIMEOUT);
        if (batch->bFinished) co_return;
    }
    finalizer.tail = TryStartCollectTail(batch);
}

uie_CardAlbum_OpenCardPack::BatchPtr uie_CardAlbum_OpenCardPack::CreateCollectBatch() {
    auto batch = std::make_shared<CCollectBatch>();
    batch->nGen = ++m_nBatchGenSeq;
    m_lstLiveBatch.push_back(batch);
    batch->lstCards = std::move(displayedCards);
    displayedCards.clear();
    for (const auto& view : batch->lstCards)
        if (view) m_dicCardLease[view.Get()] = batch->nGen;
    return batch;
}

bool uie_CardAlbum_OpenCardPack::TryStartCollectTail(const BatchPtr& batch) {
    if (!IsActiveAndEnabled()) return false;
    StartRoutine(CollectTailRoutine(batch));
    return true;
}

Routine uie_CardAlbum_OpenCardPack::CollectTailRoutine(BatchPtr batch) {
    struct Finalizer {
        uie_CardAlbum_OpenCardPack* self;
        BatchPtr batch;
        ~Finalizer() { self->FinalizeCollection(batch); }
    } finalizer{this, batch};
    if (batch->bAlbumRefHeld) SlideOutCardAlbumButton(batch, {});
    co_await WaitUntilOrTimeout([this] { return m_nAlbumButtonRef > 0 || !m_tweenAlbumSlide.IsPlaying(); },
                                WAIT_TIMEOUT);
}

void uie_CardAlbum_OpenCardPack::FinalizeCollection(const BatchPtr& batch) {
    std::erase(m_lstLiveBatch, batch);
    if (batch->bFinished) return;
    batch->bFinished = true;
    for (const auto& view : batch->lstCards) {
        if (!view) continue;
        const auto lease = m_dicCardLease.find(view.Get());
        if (lease == m_dicCardLease.end() || lease->second != batch->nGen) continue;
        m_dicCardLease.erase(lease);
        Tween::KillAll(view->GetNode());
        if (view->canvasGroup) Tween::KillAll(view->canvasGroup.Get());
        view->SetActive(false);
    }
    batch->lstCards.clear();
    ReleaseAlbumButtonRef(batch);
    if (m_cardAlbumButton && m_nAlbumButtonRef < 1) m_cardAlbumButton->SetActive(false);
}

void uie_CardAlbum_OpenCardPack::AcquireAlbumButtonRef(const BatchPtr& batch) {
    EnsureCardAlbumButton();
    if (!m_cardAlbumButton || batch->bFinished || batch->bAlbumRefHeld) return;
    batch->bAlbumRefHeld = true;
    if (++m_nAlbumButtonRef != 1) return;
    m_tweenAlbumSlide.Kill();
    Node* button = m_cardAlbumButton.Get();
    if (m_vCardAlbumButtonOrigPos == Vec2{})
        m_vCardAlbumButtonOrigPos = button->Position();
    else
        button->SetPosition(m_vCardAlbumButtonOrigPos);
    if (m_vCardAlbumButtonOrigScale == Vec2{})
        m_vCardAlbumButtonOrigScale = button->Scale();
    else
        button->SetScale(m_vCardAlbumButtonOrigScale);
    m_tweenAlbumPunch.Kill();
    button->SetRotation(0);
    button->SetActive(true);
}

void uie_CardAlbum_OpenCardPack::ReleaseAlbumButtonRef(const BatchPtr& batch) {
    if (!batch->bAlbumRefHeld) return;
    batch->bAlbumRefHeld = false;
    m_nAlbumButtonRef = std::max(0, m_nAlbumButtonRef - 1);
}
