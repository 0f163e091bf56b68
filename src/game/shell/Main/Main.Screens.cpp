#include "engine/io/Unbuilt.h"
#include "engine/scene/Screens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "framework/foundation/time/nvDateTime.h"
#include "framework/online/DeviceIdentity.h"
#include "framework/services/sound/GameSnd.h"
#include "game/board/uiMerge/uiMerge.h"
#include "game/events/common/nvUIEventCenter.h"
#include "game/orders/book/uiAllCollection.h"
#include "game/orders/book/uiAllCollection2.h"
#include "game/orders/book/uiCollection.h"
#include "game/passes/uiEventNotice.h"
#include "game/player/Player/Player.h"
#include "game/shell/Main/Main.State.h"
#include "game/shell/MainScreen.h"
#include "game/shell/dialogs/uiCloudSelect.h"
#include "game/shops/packages/uiPackageEtc.h"
#include "game/shops/uiDiamondShop.h"
#include "game/shops/ui_InterAdToast.h"
#include "game/town/uiLobby/uiLobby.h"
#include "game/town/ui_ItemDetail.h"
#include "platform/Platform.h"
#include "platform/UrlOpener.h"

namespace {

constexpr int64_t kCauldronOfferPause = 7 * 24 * 3600;

void Click(bool sound = true) {
    if (sound) GameSnd::Play("click");
}

void OpenAddress(const std::string& settingPrefix) {
    Platform::Get<UrlOpener>().Open(Main::RvStringCfg(settingPrefix + DeviceIdentity::PlatformLetter()));
}

bool OpenPackage(std::string_view screen, const std::string& productId) {
    const Ref<uiPackage> offer = Main::GetUI<uiPackage>(screen);
    return offer && offer->Open(productId);
}

}  // namespace

Ref<zViewBehaviour> Main::GetUI(std::string_view name) {
    if (!inst()) return nullptr;
    auto& screens = Self().UIList;
    if (const auto known = screens.find(name); known != screens.end()) return known->second;
    if (!Screens::Exists(name)) {
        Unbuilt::Missed("screen", name);
        return nullptr;
    }

    // Each screen is built once, and kept.
    const Ref<Node> root = Screens::InstantiateOnce(name, ScreenParent());
    const Ref<zViewBehaviour> screen = root ? root->GetComponent<zViewBehaviour>() : nullptr;
    if (screen) {
        root->GetOrAddComponent<MainScreen>();
    } else if (root) {
        root->Destroy();
    }
    return screens[std::string(name)] = screen;
}

Component* Main::ScreenComponent(std::string_view name) {
    return GetUI(name).Get();
}

bool Main::IsUIVisible(std::string_view name) {
    if (!inst()) return false;
    const auto known = Self().UIList.find(name);
    return known != Self().UIList.end() && known->second && known->second->isVisible();
}

bool Main::HasUI(std::string_view name) {
    if (!inst()) return false;
    const auto known = Self().UIList.find(name);
    return known != Self().UIList.end() ? known->second != nullptr : Screens::Exists(name);
}

bool Main::IsUIBuilt(std::string_view name) {
    if (!inst()) return false;
    const auto known = Self().UIList.find(name);
    return known != Self().UIList.end() && known->second;
}

void Main::OpenUI(std::string_view name, bool sound) {
    Click(sound);
    if (const Ref<zViewBehaviour> screen = GetUI(name)) screen->onOpen();
}

Node* Main::ScreenParent() {
    return inst()->ScreenGroup;
}

Ref<uiLobby> Main::LobbyUI() {
    return GetUI<uiLobby>("Lobby");
}

Ref<uiMerge> Main::MergeUI() {
    return GetUI<uiMerge>("Merge");
}

Ref<uiCollection> Main::CollectionUI() {
    return GetUI<uiCollection>("Collection");
}

Ref<uiAllCollection> Main::AllCollectionUI() {
    return GetUI<uiAllCollection>("Book");
}

Ref<uiAllCollection2> Main::AllCollection2UI() {
    return GetUI<uiAllCollection2>("Book2");
}

Ref<uiPackageEtc> Main::PackageEtcUI() {
    return GetUI<uiPackageEtc>("PackageEtc");
}

Ref<uiCloudSelect> Main::mCloudSelectUI() {
    return GetUI<uiCloudSelect>("CloudSelect");
}

Ref<ui_InterAdToast> Main::ToastInterAd() {
    return GetUI<ui_InterAdToast>("AdInterToast");
}

bool Main::IsLobby() {
    return IsUIVisible("Lobby");
}

void Main::OpenGoldShop() {
    OpenUI("GoldPlay");
}

void Main::OpenDiamondShop(bool scroll) {
    if (const auto shop = GetUI<uiDiamondShop>("DiamondShop")) scroll ? shop->OpenShop() : shop->onOpen();
}

void Main::OpenLimitedSaleShop() {
    if (const auto shop = GetUI<uiDiamondShop>("DiamondShop")) shop->OpenLimitedSaleShop();
}

void Main::OpenShareUI(bool sound) {
    OpenUI(GetUI("Share4") ? "Share4" : "Share3", sound);
}

void Main::OpenEventNotice(const std::string& eventKey, int64_t endTime) {
    Click();
    if (const auto notice = GetUI<uiEventNotice>("EventNotice")) notice->Open(eventKey, endTime);
}

void Main::OpenRegularCustomerDetail(const std::string& guestId) {
    if (const auto card = GetUI<ui_ItemDetail>("ItemDetail")) card->Open(guestId);
}

void Main::OpenCollection(const std::string& itemId, bool sound) {
    Click(sound);
    if (itemId.starts_with("guest") || itemId.starts_with("manager")) return OpenRegularCustomerDetail(itemId);
    // A card pack has no page in the item book; the album's own card of it comes through the event centre.
    if (nvUIEventCenter::IsCardPack(itemId)) return;
    CollectionUI()->Open(itemId);
}

void Main::OpenCheckCollection(const std::string& itemId, bool sound) {
    if (!IsSpecialItemHelp(itemId)) return;
    Click(sound);
    CollectionUI()->Open(itemId);
}

// For an info button on the picture of an item.
void Main::OnClickOpenCollection() {
    const Node* tapped = Input::NodeUnderPointer();
    const Ref<Button> button = tapped ? tapped->GetComponentInParent<Button>() : nullptr;
    const Ref<Image> picture = button ? button->GetNode()->Parent()->GetComponentInParent<Image>() : nullptr;
    if (picture && picture->GetSprite()) OpenCollection(picture->GetSprite()->name, true);
}

bool Main::OpenPackageEtc(const std::string& productId) {
    Player& player = *Player::inst();
    if (productId.starts_with("event_") && (player.EventMerge_IsAllClear() || player.EventMerge_IsExpiredTimer()))
        return false;
    return OpenPackage("PackageEtc", productId);
}

bool Main::OpenPackageMusthave(const std::string& productId) {
    return OpenPackage("PackageMusthave", productId);
}

bool Main::OpenPackageVip(const std::string& productId) {
    return OpenPackage("PackageVip", productId);
}

bool Main::OpenPackageOnePlusOne(const std::string& productId) {
    return OpenPackage("PackageOnePlusOne", productId);
}

int Main::GetCauldronBuyType(bool useCachedCount) {
    const float strength = MergeUI()->GetMaxCauldronLevel(useCachedCount);
    return strength >= 4 && strength < 6 ? static_cast<int>(strength) - 3 : 0;
}

bool Main::OpenPackageCauldron(bool useCachedCount) {
    const int kind = GetCauldronBuyType(useCachedCount);
    if (kind == 0) return false;
    Player::inst()->xCauldronPopUpTIme.SetLong(nvDateTime::GetUnixTimeStamp(kCauldronOfferPause));
    Click();
    return OpenPackage("PackageCauldron", fmt::format("pack_cauldron0{}", kind));
}

void Main::Review() {
    OpenAddress("Review_");
}

void Main::AppUpdate() {
    OpenAddress("AppUpdate_");
}

void Main::MoreGame() {
    OnClickBackground();
    OpenAddress("MoreGame_");
}
