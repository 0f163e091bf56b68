#include "game/events/cardalbum/opening/uie_CardAlbum_CardAtReward.h"

#include "engine/core/Strings.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/events/cardalbum/rules/uie_CardAlbum_Main.h"

REGISTER_COMPONENT(uie_CardAlbum_CardAtReward, Component);

void uie_CardAlbum_CardAtReward::Describe(Schema<uie_CardAlbum_CardAtReward>& schema) {
    schema.Field("image_CardBack", &uie_CardAlbum_CardAtReward::image_CardBack)
        .Field("sprite_CardBack_Normal", &uie_CardAlbum_CardAtReward::sprite_CardBack_Normal)
        .Field("sprite_CardBack_Gold", &uie_CardAlbum_CardAtReward::sprite_CardBack_Gold)
        .Field("sprite_CardBack_Royal", &uie_CardAlbum_CardAtReward::sprite_CardBack_Royal)
        .Optional("ps_Normal", &uie_CardAlbum_CardAtReward::ps_Normal)
        .Optional("ps_Gold", &uie_CardAlbum_CardAtReward::ps_Gold)
        .Optional("ps_Royal", &uie_CardAlbum_CardAtReward::ps_Royal)
        .Field("card", &uie_CardAlbum_CardAtReward::card)
        .Field("image_Face", &uie_CardAlbum_CardAtReward::image_Face)
        .Field("image_Frame", &uie_CardAlbum_CardAtReward::image_Frame)
        .Field("go_NewMark", &uie_CardAlbum_CardAtReward::go_NewMark)
        .Optional("_CardParticle", &uie_CardAlbum_CardAtReward::_CardParticle)
        .Field("canvasGroup", &uie_CardAlbum_CardAtReward::canvasGroup)
        .Optional("image_RecycleToken", &uie_CardAlbum_CardAtReward::image_RecycleToken);
}

namespace {

// The tables write grades in lower case; any case is read alike.
bool IsGrade(const std::string& grade, std::string_view name) {
    return Strings::EqualsIgnoreCase(grade, name);
}

}  // namespace

int uie_CardAlbum_CardAtReward::BackKind() const {
    if (IsGrade(m_sGrade, "gold")) return 1;
    if (IsGrade(m_sGrade, "royal")) return 2;
    return 0;
}

void uie_CardAlbum_CardAtReward::ResetPlacement(Node* node) {
    if (!node) return;
    node->SetLocalPosition({});
    node->SetScale(1);
    node->SetRotation(0);
    node->SetTurn({});
}

void uie_CardAlbum_CardAtReward::PlaySound(const std::string& name, float delay) const {
    if (emain_CardAlbum) emain_CardAlbum->PlaySound(name, 1, delay);
}

void uie_CardAlbum_CardAtReward::SetCardInfo(const std::string& cardId, std::optional<bool> isNew,
                                             int32_t duplicateCount) {
    m_bBonus = false;
    m_nBonusPoints = 0;
    m_sCardKey = cardId;
    overrideIsNew = isNew;
    overrideDuplicateCount = duplicateCount;
    m_sGrade.clear();
    m_nStar = 0;
    if (emain_CardAlbum)
        if (const CardData* data = emain_CardAlbum->GetCardData(cardId)) {
            m_sGrade = data->xGrade.AsString();
            m_nStar = data->xStar.AsInt();
        }
    Refresh();
    RefreshFront();
}

void uie_CardAlbum_CardAtReward::SetBonusInfo(const std::string& sprite, int star, int points) {
    m_bBonus = true;
    m_nBonusPoints = points;
    m_sCardKey = sprite;
    m_sGrade = "normal";
    m_nStar = star;
    overrideIsNew = false;
    overrideDuplicateCount = -1;
    Refresh();
    RefreshFront();
}

bool uie_CardAlbum_CardAtReward::ShowsNew() const {
    if (m_bBonus) return false;
    if (overrideIsNew) return *overrideIsNew;
    return emain_CardAlbum && emain_CardAlbum->IsCardNew(m_sCardKey);
}

void uie_CardAlbum_CardAtReward::RefreshFront() {
    if (!card) return;
    const auto sprite = [&](const std::string& name) {
        return emain_CardAlbum ? emain_CardAlbum->GetSprite(name, true) : Sprite::Find(name);
    };
    if (image_Face) image_Face->SetSprite(sprite(m_sCardKey));
    if (image_Frame) {
        std::string frame = "frame_star" + std::to_string(std::clamp(m_nStar, 1, 5));
        if (!m_bBonus && emain_CardAlbum)
            if (const CardData* data = emain_CardAlbum->GetCardData(m_sCardKey); data && !data->Frame.empty())
                frame = data->Frame;
        image_Frame->SetSprite(sprite(frame));
    }
    if (go_NewMark) go_NewMark->SetActive(ShowsNew());
}

void uie_CardAlbum_CardAtReward::Refresh() {
    m_flip.Kill();
    ResetPlacement(GetNode());
    if (image_CardBack) {
        image_CardBack->SetActive(true);
        ResetPlacement(image_CardBack->GetNode());
        const int kind = BackKind();
        // The plain back is the theme's own when it brings one; the gold and royal backs are the album's.
        SpritePtr normal = emain_CardAlbum ? emain_CardAlbum->GetCardBack() : nullptr;
        if (!normal) normal = sprite_CardBack_Normal;
        image_CardBack->SetSprite(kind == 1 ? sprite_CardBack_Gold : kind == 2 ? sprite_CardBack_Royal : normal);
    }
    if (card) {
        card->SetActive(false);
        ResetPlacement(card.Get());
    }
    if (image_RecycleToken) {
        image_RecycleToken->SetActive(false);
        ResetPlacement(image_RecycleToken->GetNode());
    }
    if (_CardParticle) _CardParticle->SetActive(false);
}

void uie_CardAlbum_CardAtReward::UpdateNewMarkStatus(bool isNew) {
    if (m_bBonus) return;
    overrideIsNew = isNew;
    if (card && !m_sCardKey.empty()) RefreshFront();
}

std::string uie_CardAlbum_CardAtReward::FlipCard_GetSoundName() const {
    switch (BackKind()) {
        case 1: return "card_flip_gold";
        case 2: return "card_flip_royal";
        default: return "card_flip_normal";
    }
}

void uie_CardAlbum_CardAtReward::PlayParticle() {
    const int kind = BackKind();
    const Ref<ParticleSystem>& ps = kind == 1 ? ps_Gold : kind == 2 ? ps_Royal : ps_Normal;
    if (ps) {
        ps->SetActive(true);
        ps->Restart();
    }
}

void uie_CardAlbum_CardAtReward::PlayNewCardSound(float delay) {
    if (!ShowsNew()) return;
    PlaySound(NEW_CARD_SOUND, delay);
}

void uie_CardAlbum_CardAtReward::FlipCard(std::function<void()> done) {
    PlaySound(FlipCard_GetSoundName());
    Node* back = image_CardBack ? image_CardBack->GetNode() : nullptr;
    if (back) {
        back->SetActive(true);
        ResetPlacement(back);
    }
    if (card) card->SetActive(false);
    m_flip.Kill();
    m_flip = Tween::Sequence(GetNode());
    if (back) {
        m_flip.Insert(0, Tween::LocalMoveY(back, 15, 0.13f).SetRelative().SetEase(Ease::OutSine));
        m_flip.Insert(0, Tween::Rotate(back, 3, 0.13f).SetRelative().SetEase(Ease::OutSine));
        m_flip.Insert(0, Tween::Scale(back, 1.05f, 0.13f).SetEase(Ease::OutSine));
        m_flip.Insert(0.091f, Tween::RotateY(back, 90, 0.17f).SetEase(Ease::InOutSine));
        m_flip.Insert(0.091f, Tween::Rotate(back, 0, 0.17f).SetEase(Ease::InOutSine));
        m_flip.Insert(0.091f, Tween::Scale(back, 0.7f, 0.17f).SetEase(Ease::InOutSine));
    }
    Node* front = card.Get();
    m_flip.InsertCallback(0.176f, this, [this, back, front] {
        if (back) back->SetActive(false);
        if (front) {
            front->SetActive(true);
            front->SetLocalPosition({0, 15});
            front->SetScale(0.7f);
            front->SetRotation(0);
            front->SetTurn({0, 90});
        }
        if (_CardParticle) _CardParticle->SetActive(ShowsNew());
        PlayParticle();
        PlayNewCardSound(0);
    });
    if (front) {
        m_flip.Insert(0.176f, Tween::RotateY(front, 0, 0.2f).SetEase(Ease::OutSine));
        m_flip.Insert(0.176f, Tween::LocalMoveY(front, 0, 0.2f).SetEase(Ease::OutSine));
        m_flip.Insert(0.176f, Tween::Scale(front, 1.1f, 0.2f).SetEase(Ease::OutSine));
        m_flip.Insert(0.336f, Tween::Scale(front, 1, 0.17f).SetEase(Ease::OutSine));
        m_flip.Insert(0.336f, Tween::PunchPosition(front, {0, 5}, 0.17f, 1, 0.3f));
    }
    m_flip.InsertCallback(FLIP_DURATION, this, [front, done = std::move(done)] {
        ResetPlacement(front);
        if (done) done();
    });
}

void uie_CardAlbum_CardAtReward::ShowFront(bool withSound) {
    m_flip.Kill();
    if (withSound) PlaySound(FlipCard_GetSoundName());
    if (image_CardBack) image_CardBack->SetActive(false);
    if (card) {
        card->SetActive(true);
        ResetPlacement(card.Get());
    }
    if (_CardParticle) _CardParticle->SetActive(ShowsNew());
    PlayParticle();
    PlayNewCardSound(withSound ? NEW_SOUND_DELAY_AFTER_FLIP : 0);
}

bool uie_CardAlbum_CardAtReward::IsImageLoaded() const {
    return card && image_Face && image_Face->GetSprite();
}

bool uie_CardAlbum_CardAtReward::IsNewCard() const {
    return card && go_NewMark && go_NewMark->ActiveSelf();
}
