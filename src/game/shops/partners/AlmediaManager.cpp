#include "game/shops/partners/AlmediaManager.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "framework/foundation/stores/nvEncryptDB.h"
#include "framework/online/marketing/nvAFlyerMng.h"
#include "framework/online/server/nvRivetMng.h"
#include "game/board/uiMerge/uiMerge.h"
#include "game/player/ItemEnergy.h"
#include "game/player/Player/Player.h"
#include "game/player/money/MoneyPanel.h"
#include "game/shell/Main/Main.h"
#include "game/shops/uiDiamondShop.h"
#include "game/town/uiLobby/uiLobby.h"
#include "platform/Device.h"
#include "platform/Platform.h"

REGISTER_COMPONENT(AlmediaManager, Component);

namespace {

constexpr const char* REWARD_MEDIA_DEFAULTS[] = {
    "tapjoy_int",      "adjoe_int",    "mistplay_int",   "tnk_int",      "adpopcorn_int",
    "gnacompany_int",  "buzzad_int",   "skyflag_int",    "freecash_int", "scrambly_int",
    "kashkick_int",    "myappfre_int", "appsamurai_int", "tarusx_int",   "thespotlight_int",
    "adsionadspw_int", "zucks_int",    "seedapp_int",    "fukuru_int",   "youngonetj_int"};

Ref<AlmediaManager> g_inst;

/// The SDK, where this device has one.
AccountLink* Sdk() {
    try {
        return &Platform::Get<AccountLink>();
    } catch (const std::exception&) {
        return nullptr;
    }
}

}  // namespace

AlmediaManager* AlmediaManager::inst() {
    return g_inst.Get();
}

// ---- The SDK

void AlmediaManager::Awake() {
    g_inst = this;
}

void AlmediaManager::Start() {
    if (!IsAlmediaSupported()) return;
    AccountLink* sdk = Sdk();
    if (!sdk) return;
    Subscribe();
    sdk->Initialise(BuildConfig());
}

void AlmediaManager::OnDestroy() {
    Unsubscribe();
    if (g_inst.Get() == this) g_inst = nullptr;
}

bool AlmediaManager::IsAlmediaSupported() {
    try {
        return Platform::Get<Device>().ApiLevel() >= MIN_ANDROID_SDK;
    } catch (const std::exception&) {
        return false;
    }
}

AccountLink::Config AlmediaManager::BuildConfig() {
    AccountLink::Config config;
    if (Player::inst()) config.AccountId = Player::inst()->GetID();
    return config;
}

void AlmediaManager::Subscribe() {
    AccountLink* sdk = Sdk();
    if (subscribed || !sdk) return;
    subscribed = true;
    sdk->OnLinkCompleted.Subscribe(this, [this](const std::string&) { GiveLinkReward(); });
    sdk->OnError.Subscribe(
        this, [](int code, const std::string& message) { Log::Warning("[AlmediaSDK] error {0}: {1}", code, message); });
    sdk->OnLog.Subscribe(this, [](AccountLink::LogLevel level, const std::string& message) {
        if (level == AccountLink::LogLevel::Warning) Log::Warning("[AlmediaSDK] {0}", message);
        if (level == AccountLink::LogLevel::Error) Log::Error("[AlmediaSDK] {0}", message);
    });
}

void AlmediaManager::Unsubscribe() {
    if (!std::exchange(subscribed, false)) return;
    if (AccountLink* sdk = Sdk()) {
        sdk->OnLinkCompleted.Unsubscribe(this);
        sdk->OnError.Unsubscribe(this);
        sdk->OnLog.Unsubscribe(this);
    }
}

AccountLink::Status AlmediaManager::SdkStatus() {
    const AccountLink* sdk = Sdk();
    return sdk ? sdk->CurrentStatus() : AccountLink::Status::NotInitialised;
}

// ---- Entries

bool AlmediaManager::IsEntryVisible() {
    return IsEntryUnlocked() && SdkStatus() == AccountLink::Status::Eligible;
}

bool AlmediaManager::IsEntryUnlocked() {
    const nvRivetMng* rivet = nvRivetMng::inst();
    if (!rivet || !Player::inst() || !rivet->GetBool(FLAG_KEY, false)) return false;
    return Player::inst()->GetLevel() >= rivet->GetInt(LEVEL_KEY, 0);
}

const std::map<std::string, std::vector<nvItemPtr>>& AlmediaManager::GetRewardMediaTable() {
    static const std::map<std::string, std::vector<nvItemPtr>> table = [] {
        std::map<std::string, std::vector<nvItemPtr>> built;
        if (nvRivetMng::inst()) {
            for (const auto& [id, row] : nvRivetMng::inst()->GetObjectArray(ARRAY_REWARD_MEDIA).Members()) {
                const std::string code = Strings::ToLower(row["code"].AsString());
                if (code.empty()) continue;
                built[code] = row["items"].Count() > 0 ? nvRivetMng::JSONToItemArray(row["items"], true)
                                                       : std::vector<nvItemPtr>();
            }
        }
        if (built.empty())
            for (const char* code : REWARD_MEDIA_DEFAULTS) built[code] = {};
        return built;
    }();
    return table;
}

std::vector<nvItemPtr> AlmediaManager::GetLinkRewardItems() {
    const auto& table = GetRewardMediaTable();
    const auto found = table.find(DEFAULT_REWARD_CODE);
    return found == table.end() ? std::vector<nvItemPtr>() : found->second;
}

void AlmediaManager::GiveItemDirect(const std::string& id, int count) {
    if (count < 1) return;
    Player& player = *Player::inst();
    if (id.find('_') != std::string::npos) {
        player.AddItem(id, count);
    } else if (id.find("diamond") != std::string::npos) {
        player.AddDiamond(count);
    } else if (id.find("gold") != std::string::npos) {
        player.AddGold(count);
    } else if (id.find("energy") != std::string::npos) {
        player.Energy->AddEnergy(count);
    } else {
        nvRivetMng::inst()->SendLog("NoItem", Format("{0}={1}", id, count));
    }
}

// ---- The link reward

MoneyPanel* AlmediaManager::GetActiveMoney() {
    if (Main::IsUIVisible("DiamondShop"))
        if (const auto shop = Main::GetUI<uiDiamondShop>("DiamondShop")) return shop->GetMoney();
    if (Main::IsUIVisible("Merge"))
        if (const auto board = Main::MergeUI()) return board->Money.Get();
    if (const auto lobby = Main::LobbyUI()) return lobby->Money.Get();
    return nullptr;
}

bool AlmediaManager::HasWidget(const MoneyPanel& panel, const std::string& id) {
    if (id.find("diamond") != std::string::npos) return panel.Diamond;
    if (id.find("gold") != std::string::npos) return panel.Gold;
    if (id.find("energy") != std::string::npos) return panel.Energy;
    return false;
}

void AlmediaManager::GiveLinkReward() {
    if (Player::DB2->GetInt(PREF_LINK_REWARD) == 1) return;
    const std::vector<nvItemPtr> items = GetLinkRewardItems();
    if (items.empty()) return;
    MoneyPanel* money = GetActiveMoney();
    Vec2 from = GetNode()->Position();
    if (money) {
        // The centre of the panel's root canvas.
        const Node* root = money->GetNode();
        while (root->Parent()) root = root->Parent();
        from = root->Position();
    }
    for (const nvItemPtr& item : items) {
        const std::string id = item->xID.AsString();
        if (money && id.find('_') == std::string::npos && HasWidget(*money, id)) {
            money->Add(item, from, 1, false);
        } else {
            GiveItemDirect(id, item->xNum.AsInt());
        }
    }
    // The reward and its mark reach the disk together.
    Player::DB2->SetInt(PREF_LINK_REWARD, 1);
    Player::inst()->AlmediaLink_Success_Log(items);
    Player::inst()->Save(false);
}

void AlmediaManager::SendLevelUpEvent(int level) {
    if (SdkStatus() != AccountLink::Status::Linked || !nvAFlyerMng::inst()->IsEnable()) return;
    nvAFlyerMng::inst()->EventLog(AF_EVENT_LEVEL_UP, {{"af_level", std::to_string(level)}});
}
