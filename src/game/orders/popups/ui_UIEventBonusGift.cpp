#include "game/orders/popups/ui_UIEventBonusGift.h"

#include "engine/animation/Tween.h"
#include "engine/core/Random.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "framework/services/sound/GameSnd.h"
#include "game/board/uiMerge/uiMerge.h"
#include "game/events/common/nvUIEventCenter.h"
#include "game/shell/Main/Main.h"

REGISTER_COMPONENT(ui_UIEventBonusGift, GamePopup);

namespace {

constexpr float kSquash = 0.16f, kPopAt = 0.45f, kPackStagger = 0.06f;

CanvasGroup& Fader(Node& node) {
    return *node.GetOrAddComponent<CanvasGroup>();
}

}  // namespace

void ui_UIEventBonusGift::Describe(Schema<ui_UIEventBonusGift>& schema) {
    schema.Field("PackSpace", &ui_UIEventBonusGift::PackSpace)
        .Field("SoundShake", &ui_UIEventBonusGift::SoundShake)
        .Field("SoundOpen", &ui_UIEventBonusGift::SoundOpen)
        .Field("SoundPack", &ui_UIEventBonusGift::SoundPack)
        .Field("BoxGroup", &ui_UIEventBonusGift::BoxGroup)
        .Field("ClosedBox", &ui_UIEventBonusGift::ClosedBox)
        .Field("Body", &ui_UIEventBonusGift::Body)
        .Field("Lid", &ui_UIEventBonusGift::Lid)
        .Field("Glow", &ui_UIEventBonusGift::Glow)
        .Field("Rays", &ui_UIEventBonusGift::Rays)
        .Field("BurstGroup", &ui_UIEventBonusGift::BurstGroup)
        .Field("PackGroup", &ui_UIEventBonusGift::PackGroup)
        .Field("PackPrefab", &ui_UIEventBonusGift::PackPrefab)
        .Field("OpenButton", &ui_UIEventBonusGift::OpenButton)
        .Handler("OnClickOpen", &ui_UIEventBonusGift::OnClickOpen);
}

void ui_UIEventBonusGift::onCreate() {
    m_vec2LidPos = Lid->AnchoredPosition();
    m_listBurstPos.clear();
    for (const Node* piece : BurstGroup->Children()) m_listBurstPos.push_back(piece->AnchoredPosition());
    PackPrefab->SetActive(false);
}

void ui_UIEventBonusGift::Open() {
    if (isVisible()) return;
    const Ref<uiMerge> board = Main::MergeUI();
    m_sID = board ? board->GetUIEventBonusPrepareID() : std::string();
    if (m_sID.empty()) return;
    show();
    Breadcrumb("Open");
    m_bPlaying = false;
    m_nShakeSound = 0;
    ResetView();
    PlayIdle();
}

void ui_UIEventBonusGift::OnDisable() {
    Tween::KillAll(this);
    m_bPlaying = false;
}

void ui_UIEventBonusGift::ResetView() {
    OpenButton->SetActive(true);
    BoxGroup->SetScale(1);
    BoxGroup->SetRotation(0);
    ClosedBox->SetActive(true);
    Body->SetActive(false);
    Lid->SetActive(false);
    Lid->SetAnchoredPosition(m_vec2LidPos);
    Lid->SetRotation(0);
    Lid->SetScale(1);
    Fader(*Lid).SetAlpha(1);
    Glow->SetScale(1);
    Rays->SetActive(false);
    const auto pieces = BurstGroup->ChildrenSnapshot();
    for (size_t i = 0; i < pieces.size() && i < m_listBurstPos.size(); ++i) {
        pieces[i]->SetAnchoredPosition(m_listBurstPos[i]);
        pieces[i]->SetActive(false);
    }
    for (Node* pack : PackGroup->Children()) pack->SetActive(false);
}

void ui_UIEventBonusGift::PlayIdle() {
    Tween::Sequence(this)
        .AppendInterval(0.6f)
        .AppendCallback(this,
                        [this] {
                            if (m_nShakeSound++ < SHAKE_SOUND_MAX) GameSnd::Play(SoundShake);
                        })
        .Append(Tween::PunchRotation(BoxGroup, 9, 0.5f, 10, 0.6f))
        .Join(Tween::PunchScale(BoxGroup, {0.06f, -0.04f}, 0.5f, 6, 0.6f))
        .AppendInterval(0.7f)
        .SetLoops(-1)
        .SetTag(this);
    Tween::Scale(Glow, 1.12f, 0.8f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo).SetTag(this);
}

void ui_UIEventBonusGift::OnClickOpen() {
    if (m_bPlaying) return;
    m_bPlaying = true;
    Tween::KillAll(this);
    ResetView();
    OpenButton->SetActive(false);
    const Ref<uiMerge> board = Main::MergeUI();
    m_listItem = board ? board->UIEventBonus_Draw(m_sID) : std::vector<CSupriseGiftItem>{};
    PlayOpening();
}

void ui_UIEventBonusGift::PlayOpening() {
    const float flight = kPopAt + FLY_DELAY + kPackStagger * static_cast<float>(m_listItem.size());
    Tween::Sequence(this)
        .Append(Tween::Scale(BoxGroup, Vec2{1.15f, 0.82f}, kSquash).SetEase(Ease::InQuad))
        .AppendCallback(this, [this] { BurstOpen(); })
        .Append(Tween::Scale(BoxGroup, Vec2{0.94f, 1.1f}, 0.1f).SetEase(Ease::OutQuad))
        .Append(Tween::Scale(BoxGroup, 1.f, 0.25f).SetEase(Ease::OutBack))
        .InsertCallback(kPopAt, this, [this] { PopPacks(); })
        .InsertCallback(flight, this, [this] { SendPacks(); })
        .SetTag(this);
}

void ui_UIEventBonusGift::BurstOpen() {
    GameSnd::Play(SoundOpen);
    ClosedBox->SetActive(false);
    Body->SetActive(true);
    Lid->SetActive(true);
    Rays->SetActive(true);
    Rays->SetScale(0);
    Tween::Scale(Rays, 1.25f, 0.35f).SetEase(Ease::OutBack).SetTag(this);
    Tween::Rotate(Rays, -360, 6, Turn::Full).SetEase(Ease::Linear).SetRelative().SetLoops(-1).SetTag(this);
    Tween::Scale(Glow, 1.5f, 0.25f).SetEase(Ease::OutQuad).SetTag(this);
    Tween::AnchoredMove(Lid, m_vec2LidPos + Vec2{90, 320}, 0.45f).SetEase(Ease::OutQuad).SetTag(this);
    Tween::Rotate(Lid, -35, 0.45f).SetEase(Ease::OutQuad).SetTag(this);
    Tween::Fade(&Fader(*Lid), 0, 0.45f).SetEase(Ease::OutQuad).SetTag(this);
    ScatterConfetti();
}

void ui_UIEventBonusGift::ScatterConfetti() {
    const auto pieces = BurstGroup->ChildrenSnapshot();
    for (size_t i = 0; i < pieces.size() && i < m_listBurstPos.size(); ++i) {
        Node* piece = pieces[i];
        const float seconds = Random::Range(0.45f, 0.7f);
        piece->SetActive(true);
        piece->SetAnchoredPosition({0, 0});
        piece->SetScale(0);
        Fader(*piece).SetAlpha(1);
        Tween::AnchoredMove(piece, m_listBurstPos[i] * 1.35f, seconds).SetEase(Ease::OutCubic).SetTag(this);
        Tween::Scale(piece, 1.f, 0.2f).SetEase(Ease::OutBack).SetTag(this);
        Tween::Rotate(piece, Random::Range(-180.f, 180.f), seconds).SetTag(this);
        Tween::Fade(&Fader(*piece), 0, 0.25f).SetDelay(seconds - 0.2f).SetTag(this);
    }
}

void ui_UIEventBonusGift::PopPacks() {
    const int count = static_cast<int>(m_listItem.size());
    if (count > 0) GameSnd::Play(SoundPack);
    const Ref<nvUIEventCenter> events = nvUIEventCenter::inst();
    for (int n = 0; n < count; ++n) {
        while (PackGroup->ChildCount() <= n) PackPrefab->Clone(PackGroup);
        Node* pack = PackGroup->Child(n);
        pack->SetActive(true);
        if (const Ref<Image> image = pack->GetComponent<Image>()) {
            const std::string id = m_listItem[n].xItem.AsString();
            if (const SpritePtr sprite = events ? events->GetSprite(id) : Main::GetSprite(id)) image->SetSprite(sprite);
        }
        pack->SetAnchoredPosition({0, -120});
        pack->SetScale(0);
        pack->SetRotation(0);
        const float delay = kPackStagger * static_cast<float>(n);
        const float x = PackSpace * (1 - count) * 0.5f + PackSpace * static_cast<float>(n);
        Tween::AnchoredMove(pack, {x, 0}, 0.4f).SetEase(Ease::OutBack).SetDelay(delay).SetTag(this);
        Tween::Scale(pack, 1.f, 0.4f).SetEase(Ease::OutBack).SetDelay(delay).SetTag(this);
        Tween::PunchRotation(pack, 12, 0.5f, 8, 0.5f).SetDelay(delay + 0.3f).SetTag(this);
    }
}

void ui_UIEventBonusGift::SendPacks() {
    for (size_t n = 0; n < m_listItem.size() && static_cast<int>(n) < PackGroup->ChildCount(); ++n)
        m_listItem[n].Position = PackGroup->Child(static_cast<int>(n))->Position();
    m_bPlaying = false;
    Close();
    if (const Ref<uiMerge> board = Main::MergeUI()) board->StartUIEventBonus(m_sID, m_listItem);
}
