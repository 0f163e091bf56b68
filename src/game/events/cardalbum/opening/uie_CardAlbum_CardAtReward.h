#pragma once

#include <optional>
#include <string>

#include "engine/animation/Tween.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

class CanvasGroup;
class Image;
class ParticleSystem;
class uie_CardAlbum_Main;

/// One card of an opened pack: a back by grade that flips over to the card's face, with the grade's sound and
/// sparkles and the new mark; or a bonus card, which is never new.
class uie_CardAlbum_CardAtReward : public Component {
public:
    static void Describe(Schema<uie_CardAlbum_CardAtReward>& schema);

    static constexpr const char* NEW_CARD_SOUND = "card_new";
    static constexpr float NEW_SOUND_DELAY_AFTER_FLIP = 0.08f;
    static constexpr float FLIP_DURATION = 0.506f;

    Ref<uie_CardAlbum_Main> emain_CardAlbum;
    Ref<Image> image_CardBack;
    SpritePtr sprite_CardBack_Normal, sprite_CardBack_Gold, sprite_CardBack_Royal;
    Ref<ParticleSystem> ps_Normal, ps_Gold, ps_Royal;
    /// The face: the card's picture, its frame by star and the new mark.
    Ref<Node> card;
    Ref<Image> image_Face, image_Frame;
    Ref<Node> go_NewMark;
    Ref<Node> _CardParticle;
    Ref<CanvasGroup> canvasGroup;
    Ref<Image> image_RecycleToken;

    void SetCardInfo(const std::string& cardId, std::optional<bool> isNew, int32_t duplicateCount);
    void SetBonusInfo(const std::string& sprite, int star, int points);
    /// Face down, at rest.
    void Refresh();
    void UpdateNewMarkStatus(bool isNew);
    void FlipCard(std::function<void()> done);
    void ShowFront(bool withSound);
    void PlayParticle();
    void PlayNewCardSound(float delay);
    std::string FlipCard_GetSoundName() const;

    bool IsImageLoaded() const;
    bool IsNewCard() const;
    bool IsBonus() const { return m_bBonus; }
    int32_t BonusPoints() const { return m_nBonusPoints; }
    const std::string& CardKey() const { return m_sCardKey; }
    /// "normal", "gold" or "royal", as the card's row says; a bonus card is normal.
    const std::string& Grade() const { return m_sGrade; }
    int StarCount() const { return m_nStar; }
    /// Which back shows: 0 normal, 1 gold, 2 royal.
    int BackKind() const;
    std::optional<bool> overrideIsNew;
    int32_t overrideDuplicateCount = -1;

private:
    void RefreshFront();
    bool ShowsNew() const;
    static void ResetPlacement(Node* node);
    void PlaySound(const std::string& name, float delay = 0) const;

    std::string m_sCardKey, m_sGrade;
    int m_nStar = 0;
    bool m_bBonus = false;
    int32_t m_nBonusPoints = 0;
    Tween m_flip;
};
