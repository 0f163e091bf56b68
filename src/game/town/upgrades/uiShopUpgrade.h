#pragma once

#include "game/town/upgrades/UpgradeScreen.h"

class Prefab_ShopThumbnail;

/// The popup "ShopUpgrade": a floor's picture, and the upgrades of its energy.
class uiShopUpgrade : public UpgradeScreen {
public:
    static void Describe(Schema<uiShopUpgrade>& schema);

    void Open(const std::string& floor, Action onChange) override;

private:
    void OnClickDetail();

    Ref<Prefab_ShopThumbnail> Thumbnail;
};

/// The popup "ShopDetail": a larger look at a floor's decorations.
class uiShopDetail : public GamePopup {
public:
    static void Describe(Schema<uiShopDetail>& schema);

    void onOpen() override { Open("f1"); }
    /// The picture stands in for `beneath` while it shows: `beneath` is hidden, and comes back when the picture
    /// closes, so that the two do not read as one popup drawn twice.
    void Open(const std::string& floor, Node* beneath = nullptr);
    void Close() override;

private:
    Ref<Label> TitleText;
    Ref<Prefab_ShopThumbnail> Thumbnail;
    Ref<Node> m_beneath;
};
