#include "engine/animation/TweenSystem.h"
#include "engine/core/Format.h"
#include "engine/core/Strings.h"
#include "framework/online/marketing/nvAFlyerMng.h"
#include "framework/online/marketing/nvFBaseAnalyticsMng.h"
#include "framework/online/nvStageLogMng.h"
#include "framework/online/server/nvRivetMng.h"
#include "framework/services/language/nvLangMng.h"
#include "game/player/Player/Player.h"
#include "game/shell/Main/Main.State.h"
#include "platform/Device.h"
#include "platform/Platform.h"

namespace {

/// Null until the player's values exist.
Ref<Player> CreatedPlayer() {
    const Ref<Player> player = Player::inst();
    return player && player->IsCreate() ? player : nullptr;
}

int PlayerLevel() {
    return CreatedPlayer() ? CreatedPlayer()->GetLevel() : 0;
}

/// Counts the amount and the purchase, in the player's band of five levels.
void CountPurchase(const std::string& code, int amount) {
    const int band = (PlayerLevel() + 4) / 5 * 5;
    const auto count = [&](const char* category) {
        nvStageLogMng::inst()->Stage(category, band, code, amount);
        nvStageLogMng::inst()->Stage(category, band, code, 1);
    };
    count("buyitem");
    if (CreatedPlayer() && CreatedPlayer()->IsIAPUser()) count("buyitem_inapp");
}

void AddAccountFields(Main::LogFields& fields, Player& player) {
    const int purchases = player.xIAP_num.AsInt(), spent = player.xIAP_sum.AsInt();
    fields["uid"] = player.GetID();
    fields["ulv"] = std::to_string(player.GetLevel());
    fields["diamond"] = player.xDiamond.AsString();
    fields["energy"] = player.xEnergy.AsString();
    fields["quest"] = player.xQuest_id.AsString();
    if (player.IsRealRanking()) fields["rank"] = std::to_string(player.WorldRank());
    fields["iap_num"] = std::to_string(purchases);
    fields["iap_sum"] = std::to_string(spent);
    fields["iap_num_ev"] = std::to_string(std::max(0, purchases - Main::CardAlbumLog_PopInt(fields, "iap_num_s")));
    fields["iap_sum_ev"] = std::to_string(std::max(0, spent - Main::CardAlbumLog_PopInt(fields, "iap_sum_s")));
    if (fields.Get("trig") == "mini" || fields.Get("complete") == "1") fields["dlog"] = player.DailyLog_Get(true);
}

}  // namespace

void Main::State::InstallExceptionProviders() {
    nvRivetMng::ExceptionStateProvider = [] {
        return Format("[DT]act:{0},play:{1},up:{2},f:{3}", TweenSystem::Get().ActiveCount(),
                      TweenSystem::Get().PlayingCount(), static_cast<int>(Time::Real()), Time::FrameCount());
    };
    nvRivetMng::ExceptionUserProvider = [] {
        return std::pair(CreatedPlayer() ? CreatedPlayer()->GetID() : std::string(), PlayerLevel());
    };
}

void Main::State::SetUpStageLog() {
    nvStageLogMng& log = *nvStageLogMng::inst();
    log.SetEnable(RvBool("stagelog", true));
    const bool testing = Platform::Get<Device>().IsEditor() || IsTestMode();
    log.Set(RvString("stagelog_url", log.ServerUrl), testing ? "20230303.0" : RvString("stagelog_ver", "20230303.1"));
}

void Main::SendLog(const std::string& code, const std::string& text) {
    const Ref<Player> player = CreatedPlayer();
    if (!player) return nvRivetMng::inst()->SendLog(code, text, "", 0);
    nvRivetMng::inst()->SendLog(code, player->GetLogInfo() + " " + text, player->GetID(), player->GetLevel());
}

void Main::ExceptionLog(const std::string& text) {
    if (nvRivetMng::inst()) nvRivetMng::inst()->ExceptionLog(text);
}

void Main::EventLog(const std::string& code) {
    if (code.empty()) return;
    nvAFlyerMng::inst()->Log(code, code, std::to_string(PlayerLevel()));
    nvFBaseAnalyticsMng::inst()->Log(code, code, PlayerLevel());
}

void Main::EventLog(const std::string& code, const std::string& parameter) {
    if (code.empty()) return;
    nvAFlyerMng::inst()->Log(code, parameter, std::string("1"));
    nvFBaseAnalyticsMng::inst()->Log(code, parameter, std::string());
}

void Main::EventLog(const std::string& code, const LogFields& parameters) {
    if (code.empty()) return;
    nvAFlyerMng::inst()->Log(code, parameters);
    nvFBaseAnalyticsMng::inst()->Log(code, parameters);
}

void Main::EventLogOnce(const std::string& code) {
    nvEncryptDB* store = Player::DB2;
    if (code.empty() || store->GetInt("_" + code) >= 1) return;
    EventLog(code);
    store->SetInt("_" + code, 1);
}

void Main::StageLog(const std::string& code, int count) {
    StageLog(PlayerLevel(), code, count);
}

void Main::StageLog(int stage, const std::string& code, int count) {
    if (!code.empty() && nvStageLogMng::inst()) nvStageLogMng::inst()->Stage(stage, code, count);
}

void Main::BuyItemLog(std::string_view kind, int amount) {
    static const OrderedMap<std::string, int> kNumbers{
        {"energy", 3}, {"inven", 5},    {"limitedsale", 7}, {"chestbox", 9},   {"bubble", 11},    {"bubble_erase", 13},
        {"make", 15},  {"manager", 17}, {"unfixed", 21},    {"eventpass", 23}, {"energybox", 25}, {"roulette", 1}};
    CountPurchase(Format("lb{0}", kNumbers.Get(kind, 1)), amount);
}

void Main::BubbleLog(int level, int amount) {
    CountPurchase(Format("rs{0}", 2 * level - 1), amount);
}

void Main::SendCardAlbumLog(LogFields fields) {
    try {
        if (CreatedPlayer()) AddAccountFields(fields, *CreatedPlayer());
        if (nvLangMng::inst()) fields["lang"] = nvLangMng::inst()->GetCurrentLanguage();
    } catch (const std::exception& fault) {
        Log::Warning("[card album log] the account fields could not be read; sending the progress fields only: {}",
                     fault.what());
    }
    fields.Remove("iap_num_s");
    fields.Remove("iap_sum_s");
    nvRivetMng::inst()->SendCardAlbumLog(fields);
}

int Main::CardAlbumLog_PopInt(LogFields& fields, std::string_view key) {
    const int value = Strings::ParseInt(fields.Get(key)).value_or(0);
    fields.Remove(key);
    return value;
}

void Main::TestLog(const std::string& text) {
    const std::string marked = "@@@ " + text;
    Log::Error("{}", marked);
    nvRivetMng::inst()->SendLog("TestLog", (CreatedPlayer() ? CreatedPlayer()->GetID() : "") + " " + marked, "", 0);
}
