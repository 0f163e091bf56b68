#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/render/Sprite.h"
#include "engine/scene/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/events/cardalbum/opening/CardLayout.h"
#include "game/events/cardalbum/opening/uie_CardAlbum_CardAtReward.h"
#include "game/events/cardalbum/opening/uie_CardAlbum_OpenCardPack.h"
#include "game/events/cardalbum/opening/uie_CardAlbum_TearPack.h"
#include "game/events/cardalbum/rules/uie_CardAlbum_Main.h"

using namespace CardLayout;
using Views = std::vector<Ref<uie_CardAlbum_CardAtReward>>;

namespace {

struct Placement {
    std::vector<int> layout;
    std::vector<Vec2> positions;
    int shown = 0;
    float scale = 1, spacingX = PITCH_X;
};

Placement Place(const std::vector<bool>& shown) {
    Placement p;
    p.shown = Layout_Assign(shown, p.layout);
    CalculateCardPositions(p.shown, p.positions);
    p.scale = GetCardScaleByCount(p.shown);
    p.spacingX = PITCH_X * GetSpacingMultiplierByCount(p.shown);
    return p;
}

void SetAlpha(uie_CardAlbum_CardAtReward* view, float alpha) {
    if (view->canvasGroup) view->canvasGroup->SetAlpha(alpha);
}

}  // namespace

void uie_CardAlbum_OpenCardPack::CardLaunch_PlaceInsidePack(const Views& views, uie_CardAlbum_TearPack* pack) {
    if (views.empty() || !pack) return;
    const Placement p = Place(ShownSlots(views.size()));
    const Vec2 launch = pack->GetInsidePosition(PACK_CARD_INSIDE_HEIGHT);
    const float cardHeight = views.front() ? views.front()->GetNode()->Size().y : 0;
    const float startScale = CardLaunch_StartScale(
        p.scale, pack->Height() * pack->GetNode()->WorldScale().y / std::max(GetNode()->WorldScale().y, 1e-4f),
        cardHeight);
    for (size_t i = 0; i < views.size(); ++i) {
        const int j = p.layout[i];
        if (j < 0 || !views[i]) continue;
        Node* node = views[i]->GetNode();
        node->SetPosition(launch);
        node->SetScale(startScale);
        node->SetRotation(CardLaunch_FanAngle(p.positions[j], p.spacingX));
        SetAlpha(views[i].Get(), 1);
    }
}

void uie_CardAlbum_OpenCardPack::AnimateCardPlacement(const Views& views, Node* centre, Vec2 start,
                                                      uie_CardAlbum_TearPack* pack, std::function<void()> done) {
    if (views.empty()) {
        if (pack) pack->DropAway(0);
        if (done) done();
        return;
    }
    const Placement p = Place(ShownSlots(views.size()));
    Vec2 launch = start, origin = start;
    float startScale = p.scale * CARD_START_SCALE_RATIO;
    if (pack) {
        launch = pack->GetInsidePosition(PACK_CARD_INSIDE_HEIGHT);
        const float cardHeight = views.front() ? views.front()->GetNode()->Size().y : 0;
        startScale = CardLaunch_StartScale(
            p.scale, pack->Height() * pack->GetNode()->WorldScale().y / std::max(GetNode()->WorldScale().y, 1e-4f),
            cardHeight);
        origin = pack->TearLinePosition();
        pack->DropAway((p.shown - 1) * CARD_APPEAR_DELAY + PACK_DROP_DELAY);
    }
    const float lift = centre->LocalToWorld({0, ARC_HEIGHT}).y - centre->LocalToWorld({}).y;
    auto pending = std::make_shared<int>(0);
    auto finish = std::make_shared<std::function<void()>>(std::move(done));
    const auto& result = m_lastResult;
    for (size_t i = 0; i < views.size(); ++i) {
        const int j = p.layout[i];
        const Ref<uie_CardAlbum_CardAtReward> view = views[i];
        if (j < 0 || !view) continue;
        Node* node = view->GetNode();
        const Vec2 target = centre->LocalToWorld(p.positions[j]);
        const Vec2 control = ArcControl(origin, target, lift);
        node->SetPosition(launch);
        node->SetScale(startScale);
        node->SetRotation(CardLaunch_FanAngle(p.positions[j], p.spacingX));
        if (pack) SetAlpha(view.Get(), 1);
        const float delay = j * CARD_APPEAR_DELAY;
        Tween seq = Tween::Sequence(node);
        if (delay > 0) seq.AppendInterval(delay);
        seq.AppendCallback(this, [this, pack = Ref<uie_CardAlbum_TearPack>(pack)] {
            PlaySound("card_pop");
            if (pack) pack->EmitMouthSpark(MOUTH_SPARKS);
        });
        seq.Append(Tween::Value(node, 0, 1, CARD_ANIMATION_DURATION, [node, launch, control, target](float t) {
                       node->SetPosition(QuadBezier(launch, control, target, t));
                   }).SetEase(Ease::OutCubic));
        seq.Join(Tween::Scale(node, p.scale, CARD_ANIMATION_DURATION).SetEase(Ease::OutBack));
        seq.Join(Tween::Rotate(node, 0, CARD_ANIMATION_DURATION * 0.85f).SetEase(Ease::OutQuart));
        if (!pack && view->canvasGroup) seq.Join(Tween::Fade(view->canvasGroup.Get(), 1, 0.27f));
        const int slot = static_cast<int>(i);
        const auto isNew = result.NewMap.find(slot);
        const std::optional<bool> newFlag =
            isNew != result.NewMap.end() ? std::optional<bool>(isNew->second) : std::nullopt;
        seq.InsertCallback(delay + CARD_ANIMATION_DURATION * CARD_FLIP_LEAD, this, [view, newFlag] {
            if (!view) return;
            if (newFlag) view->UpdateNewMarkStatus(*newFlag);
            view->FlipCard({});
        });
        seq.AppendCallback(this, [view, slot] { PlayCardIdleFloat(view.Get(), slot); });
        if (j == p.shown - 1) seq.AppendInterval(LAST_CARD_TAIL);
        ++*pending;
        seq.OnKill(this, [pending, finish] {
            if (--*pending == 0 && *finish) std::exchange(*finish, {})();
        });
    }
    if (*pending == 0 && *finish) std::exchange(*finish, {})();
}

void uie_CardAlbum_OpenCardPack::PlayCardIdleFloat(uie_CardAlbum_CardAtReward* view, int index) {
    if (!view || !view->ActiveInHierarchy()) return;
    Node* node = view->GetNode();
    const float d = index % 2 == 0 ? 1.f : -1.f;
    const float length = CARD_FLOAT_DURATION + 0.06f * index;
    Tween::LocalMoveY(node, d * CARD_FLOAT_MOVE, length)
        .SetRelative()
        .SetEase(Ease::InOutSine)
        .SetLoops(Tween::Forever, LoopType::Yoyo);
    Tween::Rotate(node, d * -CARD_FLOAT_ANGLE, 1.35f * length)
        .SetRelative()
        .SetEase(Ease::InOutSine)
        .SetLoops(Tween::Forever, LoopType::Yoyo);
}

void uie_CardAlbum_OpenCardPack::StopCardIdleFloat(uie_CardAlbum_CardAtReward* view) {
    if (view) Tween::KillAll(view->GetNode());
}

// ---- The packs that turn into their cards

Image* uie_CardAlbum_OpenCardPack::MorphPack_Get(int index, Image* icon) {
    while (static_cast<int>(m_lstMorphPack.size()) < index + 1) {
        const Ref<Node> node = Node::Create("MorphPack_" + std::to_string(m_lstMorphPack.size()), GetNode());
        const Ref<Image> image = node->AddComponent<Image>();
        image->SetRaycastTarget(false);
        node->SetActive(false);
        m_lstMorphPack.push_back(image);
    }
    Image* image = m_lstMorphPack[index].Get();
    Node* node = image->GetNode();
    Tween::KillAll(node);
    image->SetSprite(icon->GetSprite());
    image->SetPreserveAspect(true);
    image->SetColor(Color::White());
    node->SetPivot({0.5f, 0.5f});
    node->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    const Rect bounds = icon->GetNode()->CanvasBounds();
    const Vec2 min = GetNode()->WorldToLocal(bounds.Min() / kUnitsPerWorldUnit);
    const Vec2 max = GetNode()->WorldToLocal(bounds.Max() / kUnitsPerWorldUnit);
    node->SetSize(max - min);
    node->SetLocalPosition((min + max) / 2);
    node->SetScale(1);
    node->SetRotation(0);
    node->SetTurn({});
    node->SetActive(true);
    node->SetAsLastSibling();
    return image;
}

void uie_CardAlbum_OpenCardPack::MorphPack_HideAll() {
    for (const auto& image : m_lstMorphPack)
        if (image) {
            Tween::KillAll(image->GetNode());
            image->SetActive(false);
        }
}

Routine uie_CardAlbum_OpenCardPack::PlayMorphOpen(Ref<Node> rewardIcon, Ref<Node> centre, Views views, bool joker,
                                                  std::string packId) {
    MorphPack_HideAll();
    Image* icon = FindCardPackIcon(rewardIcon.Get());
    if (views.empty() || !icon || !icon->GetSprite() || !centre) {
        co_await WaitUntilOrTimeout([&] { return AreAllImagesLoaded(views); }, WAIT_TIMEOUT);
        bool done = false;
        AnimateCardPlacement(views, centre ? centre.Get() : GetNode(), rewardIcon ? rewardIcon->Position() : Vec2{},
                             nullptr, [&done] { done = true; });
        co_await WaitUntilOrTimeout([&] { return done; }, WAIT_TIMEOUT);
        co_return;
    }
    const Placement p = Place(ShownSlots(views.size()));
    std::vector<Vec2> targets;
    Vec2 middle;
    for (int j = 0; j < p.shown; ++j) {
        targets.push_back(centre->LocalToWorld(p.positions[j]));
        middle += targets.back();
    }
    middle = middle / static_cast<float>(p.shown < 2 ? 1 : p.shown);
    if (p.shown < 2 && !targets.empty()) middle = targets.front();

    Image* first = MorphPack_Get(0, icon);
    if (const auto group = rewardIcon->GetComponent<CanvasGroup>()) group->SetAlpha(0);
    const float cardHeight = views.front() ? views.front()->GetNode()->Size().y : 1;
    const float packScale = cardHeight * p.scale / std::max(first->GetNode()->Size().y, 1.f);
    bool approached = false;
    Tween approach = Tween::Sequence(first->GetNode());
    approach.Append(Tween::Move(first->GetNode(), middle, MORPH_MOVE_DURATION).SetEase(Ease::InOutCubic));
    approach.Join(Tween::Scale(first->GetNode(), packScale, MORPH_MOVE_DURATION).SetEase(Ease::OutBack));
    if (!joker)
        for (int pulse = 0; pulse < 2; ++pulse) {
            approach.Append(Tween::Scale(first->GetNode(), packScale * MORPH_PULSE_SCALE, MORPH_PULSE_HALF));
            approach.Append(Tween::Scale(first->GetNode(), packScale, MORPH_PULSE_HALF).SetEase(Ease::InQuad));
        }
    approach.OnKill(this, [&approached] { approached = true; });
    PlaySound("card_pop");
    co_await WaitUntilOrTimeout([&] { return approached && AreAllImagesLoaded(views); }, WAIT_TIMEOUT);

    std::vector<Image*> pieces(views.size(), nullptr);
    SpritePtr previous;
    if (p.shown > 1 && emain) {
        // The pack's earlier form, when there is one: the pack id with its trailing number one lower.
        const size_t digits = packId.size() >= 2 ? packId.size() - 2 : 0;
        const int number = std::atoi(packId.c_str() + digits);
        if (number > 1 && std::isdigit(static_cast<unsigned char>(packId[digits]))) {
            char tail[8];
            std::snprintf(tail, sizeof tail, "%02d", number - 1);
            previous = emain->GetSprite(packId.substr(0, digits) + tail, true);
        }
    }
    for (size_t i = 0; i < views.size(); ++i) {
        const int j = p.layout[i];
        if (j < 0) continue;
        pieces[i] = j == 0 ? first : MorphPack_Get(j, icon);
        if (j > 0) {
            pieces[i]->GetNode()->SetPosition(middle);
            pieces[i]->GetNode()->SetScale(packScale);
        }
        if (previous) pieces[i]->SetSprite(previous);
    }
    auto pending = std::make_shared<int>(0);
    for (size_t i = 0; i < views.size(); ++i) {
        const Ref<uie_CardAlbum_CardAtReward> view = views[i];
        if (!view) continue;
        view->GetNode()->SetScale(0);
        const int j = p.layout[i];
        if (j < 0 || !pieces[i]) continue;
        Node* piece = pieces[i]->GetNode();
        Node* node = view->GetNode();
        node->SetPosition(targets[j]);
        Tween seq = Tween::Sequence(node);
        if (p.shown > 1) {
            seq.Append(Tween::Move(piece, targets[j], MORPH_SPLIT_DURATION).SetEase(Ease::OutCubic));
            const float tilt = -MORPH_SPLIT_TILT * p.positions[j].x / std::max(p.spacingX, 1.f);
            seq.Join(Tween::Rotate(piece, tilt, MORPH_SPLIT_DURATION / 2));
            seq.Insert(MORPH_SPLIT_DURATION / 2,
                       Tween::Rotate(piece, 0, MORPH_SPLIT_DURATION / 2).SetEase(Ease::InOutSine));
        }
        if (j > 0) seq.AppendInterval(j * MORPH_STAGGER);
        if (joker) {
            seq.Append(Tween::RotateY(piece, JOKER_SPIN_ANGLE, JOKER_SPIN_DURATION).SetEase(Ease::InCubic));
            seq.Join(Tween::Scale(piece, packScale * JOKER_SPIN_GROWTH, JOKER_SPIN_DURATION));
        } else {
            seq.Append(Tween::Scale(piece, packScale * MORPH_POP_SCALE, MORPH_POP_DURATION));
        }
        const int slot = static_cast<int>(i);
        const float s = p.scale;
        seq.AppendCallback(this, [this, view, piece, joker, slot, s, target = targets[j]] {
            piece->SetActive(false);
            if (!view) return;
            Node* n = view->GetNode();
            n->SetPosition(target);
            SetAlpha(view.Get(), 1);
            n->SetScale(joker ? JOKER_SPIN_GROWTH * s : MORPH_POP_SCALE * s);
            n->SetTurn(joker ? Vec2{0, -90} : Vec2{});
            if (const auto found = m_lastResult.NewMap.find(slot); found != m_lastResult.NewMap.end())
                view->UpdateNewMarkStatus(found->second);
            view->ShowFront(true);
            PlaySound("card_pop");
        });
        seq.Append(Tween::Scale(node, s, MORPH_SETTLE_DURATION).SetEase(Ease::OutBack));
        seq.Join(Tween::RotateY(node, 0, MORPH_SETTLE_DURATION).SetEase(Ease::OutCubic));
        seq.AppendCallback(this, [view, slot] { PlayCardIdleFloat(view.Get(), slot); });
        ++*pending;
        seq.OnKill(this, [pending] { --*pending; });
    }
    const float limit =
        p.shown * MORPH_STAGGER + MORPH_SPLIT_DURATION + JOKER_SPIN_DURATION + MORPH_SETTLE_DURATION + WAIT_TIMEOUT;
    co_await WaitUntilOrTimeout([pending] { return *pending <= 0; }, limit);
    MorphPack_HideAll();
}

Routine uie_CardAlbum_OpenCardPack::PlayBonusPopOuts(Views views, Ref<Node> centre) {
    // Only bonus cards that name the card they come out of pop out of it; the draw makes none such.
    std::vector<bool> shown(views.size(), true);
    std::vector<int> sources(views.size(), -1);
    int popping = 0;
    for (size_t i = 0; i < views.size(); ++i) {
        const auto bonus = m_lastResult.Bonus.find(static_cast<int>(i));
        const int source = bonus == m_lastResult.Bonus.end() ? -1 : BonusPopOut_Source(bonus->second.FromSlot);
        if (source >= 0 && source < static_cast<int>(views.size()) && views[i] && views[source]) {
            shown[i] = views[source]->ActiveInHierarchy();
            if (shown[i]) {
                sources[i] = source;
                ++popping;
            }
        } else {
            shown[i] = source < 0;
        }
    }
    if (popping == 0 || !centre) co_return;
    co_await RealSeconds(BONUS_POP_DELAY);
    const Placement p = Place(shown);
    for (size_t i = 0; i < views.size(); ++i)
        if (sources[i] >= 0 && p.layout[i] >= 0) {
            Node* node = views[i]->GetNode();
            node->SetPosition(views[sources[i]]->GetNode()->Position());
            node->SetScale(0);
            node->SetRotation(0);
            node->SetAsLastSibling();
            SetAlpha(views[i].Get(), 1);
            views[i]->ShowFront(false);
        }
    PlaySound("card_bonus_pop");
    auto pending = std::make_shared<int>(0);
    std::vector<bool> isSource(views.size(), false);
    for (const int source : sources)
        if (source >= 0) isSource[source] = true;
    for (size_t i = 0; i < views.size(); ++i) {
        const int j = p.layout[i];
        if (j < 0 || !views[i] || !views[i]->ActiveInHierarchy()) continue;
        Node* node = views[i]->GetNode();
        StopCardIdleFloat(views[i].Get());
        Tween seq = Tween::Sequence(node);
        seq.Append(Tween::Move(node, centre->LocalToWorld(p.positions[j]), BONUS_POP_DURATION).SetEase(Ease::OutCubic));
        seq.Join(Tween::Rotate(node, 0, BONUS_POP_DURATION).SetEase(Ease::OutCubic));
        if (isSource[i]) {
            seq.Join(Tween::Scale(node, node->Scale().x * BONUS_POP_PUNCH, BONUS_POP_PUNCH_TIME));
            seq.Insert(BONUS_POP_PUNCH_TIME, Tween::Scale(node, p.scale, BONUS_POP_DURATION - BONUS_POP_PUNCH_TIME));
        } else {
            seq.Join(Tween::Scale(node, p.scale, BONUS_POP_DURATION)
                         .SetEase(sources[i] >= 0 ? Ease::OutBack : Ease::OutCubic));
        }
        const int slot = static_cast<int>(i);
        seq.AppendCallback(this, [view = views[i], slot] { PlayCardIdleFloat(view.Get(), slot); });
        ++*pending;
        seq.OnKill(this, [pending] { --*pending; });
    }
    co_await WaitUntilOrTimeout([pending] { return *pending <= 0; }, BONUS_POP_DURATION + WAIT_TIMEOUT);
}

// ---- Into the album

void uie_CardAlbum_OpenCardPack::CollectNewCards(const BatchPtr& batch, Views views, std::function<void()> done) {
    Vec2 target;
    if (m_cardAlbumButton)
        target = m_cardAlbumButton->Position();
    else {
        const Rect r = GetNode()->LocalRect();
        target = GetNode()->LocalToWorld(r.Min() + r.Size() * Vec2{0.1f, 0.15f});
    }
    std::erase_if(views, [](const auto& view) { return !view || !view->ActiveInHierarchy(); });
    const int total = static_cast<int>(views.size());
    if (total == 0) {
        if (done) done();
        return;
    }
    PlaySound("card_collect_pull");
    auto completed = std::make_shared<int>(0);
    auto finish = std::make_shared<std::function<void()>>(std::move(done));
    const float f = batch->fSpeed;
    for (int i = 0; i < total; ++i) {
        const Ref<uie_CardAlbum_CardAtReward> view = views[i];
        Node* node = view->GetNode();
        StopCardIdleFloat(view.Get());
        const Vec2 from = node->Position();
        const Vec2 scale = node->Scale();
        Tween seq = Tween::Sequence(node);
        seq.Append(Tween::Move(node, from + (from - target) * COLLECT_RECOIL_RATIO, COLLECT_RECOIL_PULL / f)
                       .SetEase(Ease::OutCubic));
        seq.Join(Tween::Scale(node, scale * COLLECT_RECOIL_SCALE, COLLECT_RECOIL_PULL / f).SetEase(Ease::OutCubic));
        seq.Join(Tween::Rotate(node, from.x >= target.x ? -COLLECT_RECOIL_TILT : COLLECT_RECOIL_TILT,
                               COLLECT_RECOIL_PULL / f)
                     .SetEase(Ease::OutCubic));
        seq.AppendInterval((COLLECT_RECOIL_HOLD + COLLECT_CARD_DELAY * i) / f);
        seq.AppendCallback(this, [this, node] {
            node->SetAsLastSibling();
            PlaySound("card_launch");
        });
        const float fly = COLLECT_CARD_FLY_DURATION / f;
        seq.Append(Tween::Move(node, target, fly).SetEase(Ease::InCubic));
        seq.Join(Tween::Scale(node, scale * COLLECT_CARD_END_SCALE, fly).SetEase(Ease::InCubic));
        seq.Join(Tween::Rotate(node, 0, fly * 0.6f));
        if (view->canvasGroup)
            seq.Join(Tween::Fade(view->canvasGroup.Get(), 0, fly * COLLECT_FADE_RATIO)
                         .SetDelay(fly * (1 - COLLECT_FADE_RATIO))
                         .SetEase(Ease::Linear));
        seq.AppendCallback(this, [this, view, batch, completed, finish, total] {
            if (view) view->SetActive(false);
            PlaySound("card_arrive_" + std::to_string(ArriveSoundStep(*completed)));
            if (m_cardAlbumButton) {
                PlayBoingAnimation(m_cardAlbumButton.Get(), m_vCardAlbumButtonOrigScale);
                PlayAlbumPunch();
            }
            ++*completed;
            if (batch->bFinished) return;
            if (--batch->nFlyingCard == 0) SlideOutCardAlbumButton(batch, {});
            if (*completed == total && *finish) std::exchange(*finish, {})();
        });
    }
}

void uie_CardAlbum_OpenCardPack::PlayBoingAnimation(Node* target, Vec2 baseScale) {
    if (!target) return;
    if (auto running = m_dicBoingTween.find(target); running != m_dicBoingTween.end()) running->second.Complete();
    target->SetScale(baseScale);
    Tween seq = Tween::Sequence(target);
    seq.Append(Tween::Scale(target, baseScale * BOING_SCALE, BOING_DURATION));
    seq.Append(Tween::Scale(target, baseScale, BOING_DURATION));
    m_dicBoingTween[target] = seq;
}

void uie_CardAlbum_OpenCardPack::PlayAlbumPunch() {
    if (!m_cardAlbumButton) return;
    m_tweenAlbumPunch.Kill();
    m_cardAlbumButton->SetRotation(0);
    m_tweenAlbumPunch =
        Tween::PunchRotation(m_cardAlbumButton.Get(), ALBUM_PUNCH_ANGLE, ALBUM_PUNCH_DURATION, 10, 0.8f);
}

void uie_CardAlbum_OpenCardPack::SlideOutCardAlbumButton(const BatchPtr& batch, std::function<void()> done) {
    if (batch) ReleaseAlbumButtonRef(batch);
    if (m_nAlbumButtonRef > 0 || !m_cardAlbumButton || !m_cardAlbumButton->ActiveInHierarchy()) {
        if (done) done();
        return;
    }
    if (m_tweenAlbumSlide.IsPlaying()) {
        if (done) m_tweenAlbumSlide.OnComplete(this, std::move(done));
        return;
    }
    const float f = batch ? batch->fSpeed : 1;
    const Rect r = GetNode()->LocalRect();
    const float x = GetNode()->LocalToWorld(r.Min() + r.Size() * Vec2{-0.3f, 0}).x;
    m_tweenAlbumSlide = Tween::MoveX(m_cardAlbumButton.Get(), x, ALBUM_BUTTON_SLIDE_DURATION / f).SetEase(Ease::InBack);
    if (done) m_tweenAlbumSlide.OnComplete(this, std::move(done));
}
