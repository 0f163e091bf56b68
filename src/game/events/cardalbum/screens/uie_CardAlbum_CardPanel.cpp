#include "game/events/cardalbum/screens/uie_CardAlbum_CardPanel.h"

#include "engine/animation/Tween.h"
#include "engine/render/Effects.h"
#include "engine/scene/Schema.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "framework/foundation/nvTransform.h"
#include "framework/services/language/nvLangMng.h"
#include "game/events/cardalbum/rules/uie_CardAlbum_Main.h"
#include "game/events/cardalbum/screens/CardAlbumScreenMath.h"
#include "game/events/cardalbum/screens/uie_CardAlbum_MiniAlbumPage.h"
#include "game/events/common/nvUIEventCenter.h"

REGISTER_COMPONENT(uie_CardAlbum_CardPanel, Component);

namespace {
/// The width of a card that the star poses are made for.
constexpr float kPoseCardWidth = 180;
}  // namespace

std::string CardAlbumText(const std::string& key, const std::string& fallback) {
    return nvLangMng::HasText(key) ? nvLangMng::GetText(key) : fallback;
}

uie_CardAlbum_Main* CardAlbumMain() {
    if (uie_CardAlbum_Main* main = uie_CardAlbum_Main::inst.Get()) return main;
    const Ref<nvUIEventCenter> centre = nvUIEventCenter::inst();
    return centre ? dynamic_cast<uie_CardAlbum_Main*>(centre->GetEventMain(uie_CardAlbum_Main::kEventName)) : nullptr;
}

uie_CardAlbum_Main* CardAlbumMain(Ref<uie_CardAlbum_Main>& known) {
    if (!known) known = CardAlbumMain();
    return known.Get();
}

std::string CardAlbumTheme(const uie_CardAlbum_Main* main) {
    if (!main) return {};
    const std::string& prefix = main->ThemePrefix();
    return prefix.size() > 1 ? prefix.substr(0, prefix.size() - 1) : main->GetTheme();
}

void uie_CardAlbum_CardPanel::Describe(Schema<uie_CardAlbum_CardPanel>& schema) {
    schema.Optional("cardImage", &uie_CardAlbum_CardPanel::cardImage)
        .Optional("cardFrame", &uie_CardAlbum_CardPanel::cardFrame)
        .Optional("cardNameText", &uie_CardAlbum_CardPanel::cardNameText)
        .Optional("_nameBar", &uie_CardAlbum_CardPanel::_nameBar)
        .Field("_nameBarTint", &uie_CardAlbum_CardPanel::_nameBarTint)
        .Optional("_nameBarShiny", &uie_CardAlbum_CardPanel::_nameBarShiny)
        .Field("_starOwned", &uie_CardAlbum_CardPanel::_starOwned)
        .Field("_starUnowned", &uie_CardAlbum_CardPanel::_starUnowned)
        .Optional("go_NewIcon", &uie_CardAlbum_CardPanel::go_NewIcon)
        .Optional("BackNum", &uie_CardAlbum_CardPanel::BackNum)
        .Optional("NumText", &uie_CardAlbum_CardPanel::NumText)
        .Optional("_completeImage", &uie_CardAlbum_CardPanel::_completeImage)
        .Optional("_starList", &uie_CardAlbum_CardPanel::_starList)
        .Optional("_cardShiny", &uie_CardAlbum_CardPanel::_cardShiny)
        .Optional("_bonusBox", &uie_CardAlbum_CardPanel::_bonusBox)
        .Handler("OnClick", &uie_CardAlbum_CardPanel::OnClick);
}

uie_CardAlbum_Main* uie_CardAlbum_CardPanel::Main() {
    return CardAlbumMain(emain_CardAlbum);
}

void uie_CardAlbum_CardPanel::SetPage(uie_CardAlbum_MiniAlbumPage* page) {
    cardAlbum_MiniAlbumPage = page;
}

uie_CardAlbum_MiniAlbumPage* uie_CardAlbum_CardPanel::Page() const {
    return cardAlbum_MiniAlbumPage.Get();
}

void uie_CardAlbum_CardPanel::SetMain(uie_CardAlbum_Main* main) {
    emain_CardAlbum = main;
}

Node* uie_CardAlbum_CardPanel::BonusBoxRT() const {
    return _bonusBox.Get();
}

void uie_CardAlbum_CardPanel::Refresh(const std::string& cardName, std::optional<bool> isOwned, bool isNew,
                                      int overrideDuplicateCount) {
    m_bImageLoaded = false;
    cardID = cardName;
    uie_CardAlbum_Main* main = Main();
    const bool owned = isOwned ? *isOwned : (main && main->IsCardOwned(cardName));
    m_bOwned = owned;
    const bool albumDisplay = overrideDuplicateCount < 0;
    const CardData* data = main ? main->GetCardData(cardName) : nullptr;

    if (_nameBar) {
        _nameBar->SetActive(owned);
        Color colour = Color::White();
        if (owned && main && data && main->EventItems())
            if (const CCardAlbumEventItem* album =
                    main->EventItems()->GetItem(CardAlbumTheme(main) + "_" + data->xMiniAlbum.AsString()))
                colour = album->xCardCol;
        _nameBar->SetColor(colour);
        if (owned && _nameBarTint) _nameBar->SetSprite(_nameBarTint);
        if (_nameBarShiny) {
            _nameBarShiny->SetEnabled(owned);
            _nameBarShiny->EffectFactor = NAMEBAR_SHINE_POS;
        }
    }

    if (owned) {
        const int count = main && main->GetCards() ? main->GetCards()->GetCount(cardName) : 1;
        isNewCard = albumDisplay ? (isNew || (main && main->IsCardNew(cardName))) : isNew;
        if (BackNum) BackNum->SetActive(albumDisplay && count > 1);
        if (NumText && albumDisplay && count > 1) NumText->SetText("+" + std::to_string(count - 1));
        if (go_NewIcon) go_NewIcon->SetActive(isNewCard);
        if (cardImage) {
            cardImage->SetActive(true);
            // The faces are packed with the event's art, so the answer is at hand at once.
            ApplyArt(main ? main->GetSprite(cardName, true) : nullptr, true);
        } else {
            m_bImageLoaded = true;
        }
    } else {
        isNewCard = false;
        if (go_NewIcon) go_NewIcon->SetActive(false);
        if (cardImage) cardImage->SetActive(false);
        if (BackNum) BackNum->SetActive(false);
        m_bImageLoaded = true;
    }

    const int star = data ? std::max(1, data->xStar.AsInt()) : 1;
    std::string frame = data ? data->Frame : std::string();
    if (frame.empty() && main && main->Grades()) frame = main->Grades()->GetFrameByStar(star);
    SetCardFrame(frame);
    SetCardStars(star, owned || (main && main->IsCardPoolOpen(cardName)));
    const std::string name = CardAlbumText("ca_" + cardName);
    if (cardNameText) {
        cardNameText->SetText(name);
        Node& node = *cardNameText->GetNode();
        const float side = owned ? NAME_SIDE_ON_BAR : NAME_SIDE_ON_FACE;
        node.SetAnchors({side, node.AnchorMin().y}, {1 - side, node.AnchorMax().y});
    }
    // A bar with no name on it would only cover the face.
    if (_nameBar && name.empty()) _nameBar->SetActive(false);
    if (_completeImage) _completeImage->SetActive(false);
    if (_cardShiny) _cardShiny->SetEnabled(false);

    bool box = false;
    if (albumDisplay)
        box = owned && cardAlbum_MiniAlbumPage && main && main->HasCardBonus(cardName);
    else
        box = SHOW_BONUS_BOX_ON_PACK && isNewCard && main && main->IsCardBonusUnclaimed(cardName);
    SetBonusBoxVisible(box);
}

void uie_CardAlbum_CardPanel::ApplyArt(const std::shared_ptr<const Sprite>& sprite, bool cached) {
    if (!cardImage) return;
    Tween::KillAll(cardImage.Get());
    cardImage->SetActive(sprite != nullptr);
    cardImage->SetSprite(sprite);
    if (cached) {
        cardImage->SetColor(Color::White());
    } else {
        cardImage->SetColor(Color::White().WithAlpha(0));
        Tween::Fade(cardImage.Get(), 1, FADE_DURATION);
    }
    m_bImageLoaded = true;
}

void uie_CardAlbum_CardPanel::RefreshBonus(const std::string& spriteName, int star) {
    cardID = spriteName;
    uie_CardAlbum_Main* main = Main();
    isNewCard = false;
    if (go_NewIcon) go_NewIcon->SetActive(false);
    if (BackNum) BackNum->SetActive(false);
    if (_completeImage) _completeImage->SetActive(false);
    SetBonusBoxVisible(false);
    if (cardImage) {
        cardImage->SetActive(true);
        cardImage->SetColor(Color::White());
        const Ref<nvUIEventCenter> centre = nvUIEventCenter::inst();
        // Bonus cards are drawn in the album's own sheet, which the events' common one does not hold.
        cardImage->SetSprite(centre ? centre->GetSprite(spriteName) : nullptr);
    }
    star = std::max(1, star);
    SetCardFrame(main && main->Grades() ? main->Grades()->GetFrameByStar(star) : std::string());
    SetCardStars(star, true);
    if (cardNameText) cardNameText->SetText(CardAlbumText("ca_" + spriteName, spriteName));
    m_bImageLoaded = true;
}

void uie_CardAlbum_CardPanel::SetCardFrame(const std::string& frame) {
    if (!cardFrame || frame.empty()) return;
    uie_CardAlbum_Main* main = Main();
    if (SpritePtr sprite = main ? main->GetSprite(frame, true) : nullptr) cardFrame->SetSprite(std::move(sprite));
}

void uie_CardAlbum_CardPanel::SetCardStars(int starCount, bool bright) {
    if (!_starList || _starList->ChildCount() == 0) return;
    const SpritePtr& sprite = bright ? _starOwned : _starUnowned;
    if (starOriginalScales.x * starOriginalScales.x + starOriginalScales.y * starOriginalScales.y < 1e-10f) {
        starOriginalScales = _starList->Child(0)->Size();
        // The poses below are fixed; the row must not lay its stars out again.
        if (const Ref<LayoutGroup> layout = _starList->GetComponent<LayoutGroup>()) layout->SetEnabled(false);
    }
    // The poses are laid out for a card of the grid's size; a larger card carries larger stars.
    if (GetNode()->Size().x > 1) _starList->SetScale(std::max(1.0f, GetNode()->Size().x / kPoseCardWidth));
    for (Node* child : _starList->Children()) child->SetActive(false);
    if (starCount < 1) return;
    const auto poses = CardAlbumScreenMath::StarPoses(starCount);
    const std::vector<int> order = CardAlbumScreenMath::StarDrawOrder(starCount);
    for (int i = 0; i < starCount; ++i) {
        const Ref<Node> star = nvTransform::GetOrNewComponent<Node>(_starList.Get(), i);
        if (!star) break;
        star->SetActive(true);
        if (const Ref<Image> image = star->GetComponent<Image>()) {
            if (sprite) image->SetSprite(sprite);
            image->SetColor(Color::White());
        }
        if (!poses) continue;
        const CardAlbumScreenMath::Pose& pose = (*poses)[i < static_cast<int>(order.size()) ? order[i] : i];
        star->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        star->SetAnchoredPosition({pose.X, pose.Y});
        star->SetSizeDelta(starOriginalScales * pose.Scale);
        star->SetRotation(pose.Rotation);
    }
}

void uie_CardAlbum_CardPanel::SetShiny(bool on) {
    if (!_cardShiny) return;
    _cardShiny->SetEnabled(on && m_bOwned);
    if (on && m_bOwned) _cardShiny->Play();
}

void uie_CardAlbum_CardPanel::SetBonusBoxVisible(bool on) {
    if (!_bonusBox) return;
    Tween::KillAll(_bonusBox.Get());
    _bonusBox->SetScale(1);
    _bonusBox->SetRotation(0);
    _bonusBox->SetActive(on);
}

void uie_CardAlbum_CardPanel::ShowCountBadge(int n) {
    if (BackNum) BackNum->SetActive(n > 0);
    if (NumText && n > 0) NumText->SetText("+" + std::to_string(n));
}

void uie_CardAlbum_CardPanel::ClearNewIcon() {
    isNewCard = false;
    if (go_NewIcon) go_NewIcon->SetActive(false);
}

void uie_CardAlbum_CardPanel::ClearNew() {
    ClearNewIcon();
    uie_CardAlbum_Main* main = Main();
    if (main && !cardID.empty() && main->NewCards()) main->NewCards()->Remove(cardID);
}

void uie_CardAlbum_CardPanel::OnClick() {
    uie_CardAlbum_Main* main = Main();
    if (!main || !cardAlbum_MiniAlbumPage) return;
    main->PlayCommonSound("click");
    cardAlbum_MiniAlbumPage->OpenCardView(cardID, this);
}
