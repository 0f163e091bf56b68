#include "game/town/upgrades/uiShopUpgrade.h"

#include <utility>

#include "engine/ui/Label.h"
#include "framework/services/language/nvLangMng.h"
#include "framework/services/sound/GameSnd.h"
#include "game/shell/Main/Main.h"
#include "game/town/Floors.h"
#include "game/town/floors/Prefab_ShopThumbnail.h"

REGISTER_COMPONENT(uiShopUpgrade, UpgradeScreen);
REGISTER_COMPONENT(uiShopDetail, GamePopup);

void uiShopUpgrade::Describe(Schema<uiShopUpgrade>& schema) {
    schema.Field("Thumbnail", &uiShopUpgrade::Thumbnail).Handler("OnClickDetail", &uiShopUpgrade::OnClickDetail);
}

void uiShopUpgrade::Open(const std::string& floor, Action onChange) {
    Show(TimedReward::Energy(floor), std::move(onChange));
    NameText->SetText(Floors::Title(floor));
    DescText->SetText(nvLangMng::GetText("SDESC_" + floor));
    Thumbnail->LoadShop(floor);
}

void uiShopUpgrade::OnClickDetail() {
    GameSnd::Play("click");
    Main::GetUI<uiShopDetail>("ShopDetail")->Open(m_reward.Floor(), GetNode());
}

void uiShopDetail::Describe(Schema<uiShopDetail>& schema) {
    schema.Field("TitleText", &uiShopDetail::TitleText).Field("Thumbnail", &uiShopDetail::Thumbnail);
}

void uiShopDetail::Open(const std::string& floor, Node* beneath) {
    show();
    TitleText->SetText(Floors::Title(floor));
    Thumbnail->LoadShop(floor);
    // Only the node's own flag: the popup beneath stays on the back-key stack, under this one, and keeps its state.
    if (beneath && beneath != GetNode() && beneath->ActiveSelf()) {
        m_beneath = beneath;
        beneath->SetActive(false);
    }
}

void uiShopDetail::Close() {
    const bool wasVisible = isVisible();
    GamePopup::Close();
    if (const Ref<Node> beneath = std::exchange(m_beneath, nullptr); beneath && wasVisible) beneath->SetActive(true);
}
