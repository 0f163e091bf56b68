#pragma once

#include <optional>
#include <string>

#include "engine/scene/Component.h"

class Image;
class Label;
class ShineEffect;
class uie_CardAlbum_Main;
class uie_CardAlbum_MiniAlbumPage;
struct Sprite;

/// The text of a key, or `fallback` when the texts lack it (names made from ids at run time).
std::string CardAlbumText(const std::string& key, const std::string& fallback = {});
/// The live album main, or null.
uie_CardAlbum_Main* CardAlbumMain();
/// The main that a screen knows, or else the live one, which it then keeps.
uie_CardAlbum_Main* CardAlbumMain(Ref<uie_CardAlbum_Main>& known);
/// The theme whose cards the main has loaded.
std::string CardAlbumTheme(const uie_CardAlbum_Main* main);

/// One card wherever the album draws one: art (owned cards only), the frame of its grade, a fan of stars, its name on
/// a bar in the mini album's colour, the new mark, the spare-copy badge, the card-bonus box and a shine.
class uie_CardAlbum_CardPanel : public Component {
public:
    static void Describe(Schema<uie_CardAlbum_CardPanel>& schema);

    static constexpr bool SHOW_BONUS_BOX_ON_PACK = false;
    static constexpr float FADE_DURATION = 0.3f;
    static constexpr float NAMEBAR_SHINE_POS = 0.35f;
    /// The name's side margins, shares of the card's width: on its bar, which keeps off the frame's outer edge, and on
    /// the face of a card not held, which has no bar, inside the frame's border.
    static constexpr float NAME_SIDE_ON_BAR = 0.06f;
    static constexpr float NAME_SIDE_ON_FACE = 0.075f;

    /// Draws a card. Ownership is looked up when not given; a duplicate count below 0 is the album's display (spare
    /// copies badged, the saved new mark), 0 or more a pack's.
    void Refresh(const std::string& cardName, std::optional<bool> isOwned = std::nullopt, bool isNew = false,
                 int overrideDuplicateCount = -1);
    /// Draws a bonus card: its sprite, its star's frame, bright stars.
    void RefreshBonus(const std::string& spriteName, int star);
    void SetCardFrame(const std::string& frame);
    void SetCardStars(int starCount, bool bright);
    void SetShiny(bool on);
    void SetBonusBoxVisible(bool on);
    void ShowCountBadge(int n);
    /// Display only.
    void ClearNewIcon();
    /// Also takes the card out of the saved new cards.
    void ClearNew();
    void OnClick();

    const std::string& CardID() const { return cardID; }
    bool IsNewCard() const { return isNewCard; }
    bool IsImageLoaded() const { return m_bImageLoaded; }
    bool IsOwned() const { return m_bOwned; }
    Node* BonusBoxRT() const;
    void SetPage(uie_CardAlbum_MiniAlbumPage* page);
    uie_CardAlbum_MiniAlbumPage* Page() const;
    void SetMain(uie_CardAlbum_Main* main);

private:
    uie_CardAlbum_Main* Main();
    void ApplyArt(const std::shared_ptr<const Sprite>& sprite, bool cached);

    Ref<Image> cardImage, cardFrame, _nameBar;
    Ref<Label> cardNameText, NumText;
    Ref<ShineEffect> _cardShiny, _nameBarShiny;
    std::shared_ptr<const Sprite> _starOwned, _starUnowned, _nameBarTint;
    Ref<Node> go_NewIcon, BackNum, _completeImage, _starList, _bonusBox;
    Ref<uie_CardAlbum_MiniAlbumPage> cardAlbum_MiniAlbumPage;
    Ref<uie_CardAlbum_Main> emain_CardAlbum;

    std::string cardID;
    bool isNewCard = false;
    bool m_bImageLoaded = false;
    bool m_bOwned = false;
    Vec2 starOriginalScales{0, 0};
};
