#include "game/shops/partners/AlmediaLinkManager.h"

#include "engine/core/Codecs.h"
#include "engine/core/Crypto.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/io/Wire.h"
#include "engine/ui/Label.h"
#include "framework/foundation/stores/nvEncryptDB.h"
#include "framework/online/marketing/nvAFlyerMng.h"
#include "framework/online/server/nvRivetMng.h"
#include "framework/services/language/nvLangMng.h"
#include "framework/services/sound/GameSnd.h"
#include "game/player/Player/Player.h"
#include "game/player/money/MoneyPanel.h"
#include "game/shell/Main/Main.h"
#include "game/shops/partners/AlmediaManager.h"
#include "platform/Device.h"
#include "platform/Platform.h"
#include "platform/UrlOpener.h"

REGISTER_COMPONENT(AlmediaLinkManager, GamePopup);

namespace {

constexpr const char* kZeroId = "00000000-0000-0000-0000-000000000000";
constexpr const char* kOfferIdAos = "5120734";
// While a link is out, the partner's way back is asked for this often.
constexpr float kAskEvery = 2;

/// A random version-4 GUID in its 36-character form.
std::string NewClickId() {
    std::string hex = Codecs::ToHex(Crypto::RandomBytes(16));
    hex[12] = '4';
    hex[16] = "89ab"[hex[16] % 4];
    return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" + hex.substr(16, 4) + "-" +
           hex.substr(20);
}

}  // namespace

void AlmediaLinkManager::Describe(Schema<AlmediaLinkManager>& schema) {
    schema.Field("btnLinkAccount", &AlmediaLinkManager::btnLinkAccount)
        .Field("btnCheckLink", &AlmediaLinkManager::btnCheckLink)
        .Field("maskRewardDone", &AlmediaLinkManager::maskRewardDone)
        .Optional("levelReward", &AlmediaLinkManager::levelReward)
        .Optional("linkText", &AlmediaLinkManager::linkText)
        .Optional("Money", &AlmediaLinkManager::Money)
        .Handler("OnClickLinkButton", &AlmediaLinkManager::OnClickLinkButton)
        .Handler("OnClickCheckLink", &AlmediaLinkManager::OnClickCheckLink);
}

void AlmediaLinkManager::onCreate() {
    isLinked = Player::DB2->GetInt(PREF_LINKED) == 1;
}

void AlmediaLinkManager::OnEnable() {
    GamePopup::OnEnable();
    Listen(nvAFlyerMng::inst()->OnOneLink, [this](const Json& values) { OnDeepLinkReceived(values); });
    Listen(Player::inst()->OnLevelUp, [this](int level) { OnPlayerLevelUp(level); });
    m_asking = StartRoutine(AskForTheLinkBack());
}

Routine AlmediaLinkManager::AskForTheLinkBack() {
    while (true) {
        co_await RealSeconds(kAskEvery);
        if (IsLinkOutstanding() && !isLinked) nvAFlyerMng::inst()->CheckDeepLink();
    }
}

void AlmediaLinkManager::Open() {
    if (!isVisible()) show();
    isLinked = Player::DB2->GetInt(PREF_LINKED) == 1;
    // Levels reached while the screen was away are reported now, each one.
    if (isLinked) OnPlayerLevelUp(Player::inst()->GetLevel());
    UpdateLinkedUI();
}

void AlmediaLinkManager::OnClose() {
    GameSnd::Play("click");
    Close();
}

void AlmediaLinkManager::UpdateLinkedUI() {
    if (linkText) linkText->SetText(nvLangMng::GetText(isLinked ? "ALMEDIA_CLAIM" : "ALMEDIA_LINK"));
    if (btnLinkAccount) btnLinkAccount->SetActive(true);
    if (btnCheckLink) btnCheckLink->SetActive(true);
    const bool rewarded = Player::DB2->GetInt(AlmediaManager::PREF_LINK_REWARD) == 1;
    if (maskRewardDone) maskRewardDone->SetActive(rewarded && !CanReceiveReward());
    if (levelReward) levelReward->SetActive(rewarded && CanReceiveReward());
}

bool AlmediaLinkManager::IsLinkOutstanding() const {
    return !Player::DB2->GetString(PREF_OUTSTANDING).empty();
}

// ---- The link

void AlmediaLinkManager::OnClickLinkButton() {
    if (isLinked) return ClaimLinkReward();
    GameSnd::Play("click");
    OpenMagicLink();
}

void AlmediaLinkManager::OnClickCheckLink() {
    GameSnd::Play("click");
    OpenMagicLink();
}

std::string AlmediaLinkManager::GetOfferIdFromServer() {
    const std::string id = nvRivetMng::inst()->GetNode("offerWall")["almedia"]["offer_id_aos"].AsString();
    return id.empty() ? kOfferIdAos : id;
}

std::string AlmediaLinkManager::BuildMagicLinkUrl(const std::string& clickId) const {
    const Device& device = Platform::Get<Device>();
    const std::string gaid = device.AdvertisingId(), asid = device.AppSetId();
    if (gaid.empty() && asid.empty()) return {};
    const std::string base = Wire::Address("partnerLinkAccount");
    if (base.empty()) return {};
    std::string url = base + "?utm_source=" + UTM_SOURCE + "&utm_medium=" + UTM_MEDIUM +
                      "&utm_campaign=" + CAMPAIGN_AOS + "&click_id=" + clickId + "&sub1=" + GetOfferIdFromServer() +
                      "&sub2=" + Codecs::UrlEscape(placement) + "&sub3=" + TRAFFIC_NONINCENT +
                      "&account_id=" + Codecs::UrlEscape(Player::inst()->GetID());
    if (!gaid.empty() && gaid != kZeroId) url += "&gaid=" + Codecs::UrlEscape(gaid);
    if (!asid.empty()) url += "&asid=" + Codecs::UrlEscape(asid);
    return url;
}

void AlmediaLinkManager::OpenMagicLink() {
    const std::string clickId = NewClickId();
    const std::string url = BuildMagicLinkUrl(clickId);
    if (url.empty()) return;
    // The click is saved before the page opens, so that the way back from it is known however the game ends.
    Player::DB2->SetString(PREF_OUTSTANDING, clickId);
    Player::inst()->Save(false);
    Platform::Get<UrlOpener>().Open(url);
    // Without the query, which carries the player's ids.
    Main::SendLog("@알미디어링크", url.substr(0, url.find('?')));
    Player::inst()->AlmediaLink_Click_Log(clickId);
}

void AlmediaLinkManager::OnDeepLinkReceived(const Json& values) {
    if (!values.IsObject()) return;
    for (const auto& [key, value] : values.Members()) {
        Log::Info("[AlmediaLink][DEEPLINK] {0} = {1}", key, value.AsString());
        Main::SendLog("[AlmediaLink]", Format("[DEEPLINK] {0} = {1}", key, value.AsString()));
    }
    if (Strings::ToLower(values["fc-link"].AsString()) != "true") return;
    // Only the way back from a link that this player started, and that is still out, links; a link that names its
    // click must name that one.
    const std::string outstanding = Player::DB2->GetString(PREF_OUTSTANDING);
    const std::string click = values["click_id"].AsString();
    if (outstanding.empty() || (!click.empty() && click != outstanding)) {
        Log::Warning("[AlmediaLink] A link back that no started link awaits is ignored");
        return;
    }
    OnLinkSuccess();
}

void AlmediaLinkManager::OnLinkSuccess() {
    if (isLinked) return;
    isLinked = true;
    Player::DB2->SetInt(PREF_LINKED, 1);
    Player::DB2->SetString(PREF_OUTSTANDING, "");
    const int level = Player::inst()->GetLevel();
    Player::DB2->SetInt(PREF_AF_LEVEL, level);
    Player::DB2->SetInt(PREF_LINK_LEVEL, level);
    Player::inst()->Save(false);
    UpdateLinkedUI();
}

// ---- Rewards

void AlmediaLinkManager::Pay(const std::vector<nvItemPtr>& items) {
    const Vec2 from = btnLinkAccount ? btnLinkAccount->Position() : GetNode()->Position();
    for (const nvItemPtr& item : items) {
        if (Money) {
            Money->Add(item, from);
        } else {
            AlmediaManager::GiveItemDirect(item->xID.AsString(), item->xNum.AsInt());
        }
    }
}

void AlmediaLinkManager::ClaimLinkReward() {
    GameSnd::Play("click");
    const std::vector<nvItemPtr> items = AlmediaManager::GetLinkRewardItems();
    if (items.empty()) return;
    if (Player::DB2->GetInt(AlmediaManager::PREF_LINK_REWARD) != 1) {
        Pay(items);
        Player::DB2->SetInt(AlmediaManager::PREF_LINK_REWARD, 1);
        Player::inst()->AlmediaLink_Success_Log(items);
    } else if (AddRewardCount()) {
        // A level reported since the link: one level reward.
        Pay(items);
    } else {
        return;
    }
    // The reward and its mark reach the disk together.
    Player::inst()->Save(false);
    UpdateLinkedUI();
}

void AlmediaLinkManager::OnPlayerLevelUp(int level) {
    if (Player::DB2->GetInt(PREF_LINKED) != 1 || !nvAFlyerMng::inst()->IsEnable()) return;
    int last = Player::DB2->GetInt(PREF_AF_LEVEL);
    if (last < 1) {
        last = level - 1;
        if (Player::DB2->GetInt(PREF_LINK_LEVEL) < 1) Player::DB2->SetInt(PREF_LINK_LEVEL, last);
    }
    for (int reached = last + 1; reached <= level; ++reached) {
        nvAFlyerMng::inst()->EventLog(AF_EVENT_LEVEL_UP, {{"af_level", std::to_string(reached)}});
        Player::DB2->SetInt(PREF_AF_LEVEL, reached);
    }
    UpdateLinkedUI();
}

int AlmediaLinkManager::GetLevelUpSentCount() const {
    const int linked = Player::DB2->GetInt(PREF_LINK_LEVEL);
    if (linked < 1) return 0;
    return std::max(0, Player::DB2->GetInt(PREF_AF_LEVEL) - linked);
}

int AlmediaLinkManager::GetRewardCount() const {
    return Player::DB2->GetInt(PREF_REWARD_COUNT);
}

bool AlmediaLinkManager::AddRewardCount() {
    if (!CanReceiveReward()) return false;
    Player::DB2->AddInt(PREF_REWARD_COUNT, Main::Num1());
    return true;
}
