#include "game/player/Player/Player.h"

#include "engine/core/Crypto.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Numbers.h"
#include "engine/core/Random.h"
#include "engine/core/Strings.h"
#include "engine/io/Preferences.h"
#include "engine/scene/Schema.h"
#include "framework/foundation/stores/nvEncryptDBMng.h"
#include "framework/foundation/time/nvDateTime.h"
#include "framework/foundation/time/nvEncryptWatermarkStore.h"
#include "framework/foundation/time/nvWorldTime.h"
#include "framework/online/games/PlayGamesAchievements.h"
#include "framework/online/nvStageLogMng.h"
#include "framework/online/server/ServerPass.h"
#include "framework/services/vibration/nvVibration.h"
#include "game/player/CloudSync.h"
#include "game/player/ItemEnergy.h"
#include "game/player/PlatformSetting.h"
#include "game/shell/Main/Main.h"

REGISTER_COMPONENT(Player, Component);

namespace {

constexpr int kDecorationsPerStep = 3, kStepsPerFloor = 5;
constexpr int kDecorationsPerFloor = kDecorationsPerStep * kStepsPerFloor;
/// A new player stands on floor 1 with 12 decorations, and that is no experience.
constexpr int kStartingExp = 27;
/// Up to the level that the first ten floors reach, five decorations make a level: saves of those floors keep theirs.
constexpr int kExpPerLevel = 5, kFirstLevels = 27, kFirstLevelsExp = kFirstLevels * kExpPerLevel;
/// The experience of the whole tower of twenty floors, whose last decoration reaches the top level.
constexpr int kTowerExp = 21 * kDecorationsPerFloor - kStartingExp;
constexpr int kUpperLevels = Player::kTopLevel - kFirstLevels, kUpperExp = kTowerExp - kFirstLevelsExp;

int Occurrences(std::string_view text, std::string_view part) {
    return static_cast<int>(Strings::Split(text, part).size()) - 1;
}

int DecorationsOfStep(std::string_view decorations, int step) {
    return Occurrences(decorations, Format("@{0}", step));
}

/// Those that were bought in order: nothing counts past a step that has none.
int DecorationsInOrder(std::string_view decorations) {
    int sum = 0;
    for (int step = 1; step <= kStepsPerFloor && DecorationsOfStep(decorations, step) > 0; ++step) {
        sum += DecorationsOfStep(decorations, step);
    }
    return sum;
}

/// Kept in the save, so that a player stays with the version of the log under which they began.
std::string StageLogVersion() {
    if (!Player::DB2) return {};
    std::string version = Player::DB2->GetString("StageLogVer");
    if (!version.empty()) return version;

    version = Preferences::GetInt("StageLogRestore") == 1 ? "legacy" : Preferences::GetString("StageLogVer");
    if (!version.empty()) Player::DB2->SetString("StageLogVer", version);
    return version;
}

void AnnounceToGamesService() {
    try {
        PlayGamesAchievements::OnPlayerReady([]() -> std::optional<PlayGamesPlayer> {
            const Ref<Player> player = Player::inst();
            if (!player) return std::nullopt;
            return PlayGamesPlayer{Player::DB2, player->GetLevel(), player->GetFloor(), player->GetExp()};
        });
    } catch (const std::exception& fault) {
        Log::Warning("PlayGamesAchievements.OnPlayerReady failed: {}", fault.what());
    }
}

}  // namespace

void Player::Describe(Schema<Player>& schema) {
    schema.Field("Energy", &Player::Energy).Field("EventEnergy", &Player::EventEnergy);
}

void Player::Awake() {
    if (s_instance) {
        SetEnabled(false);  // It lasts to the end of the frame, and must not start.
        GetNode()->Destroy();
        return;
    }
    s_instance = this;
    GetNode()->MakePersistent();

    DB2 = nvEncryptDBMng::GetDB("Main");
    nvDateTime::Init();
    // The clock carries its last trusted second over restarts in the player's own save.
    nvWorldTime::inst()->SetWatermarkStore(std::make_shared<nvEncryptWatermarkStore>(*DB2));
    m_dbItem = nvEncryptDBMng::GetDB("Item");
    m_cloud = std::make_shared<CloudSync>(*this);

    BindCells();
    migrateSubQuest();
    Energy->Set();
    EventEnergy->Set();
    BindIdentity();

    m_lWelcomeLastAccess = xWelcomeRewardTime.AsLong();
    nvVibration::SetEnable(xOptVibration.AsInt() == 1);
    m_sNormalLike = Preferences::GetString("NormalLike");
    LoadGameLogSettings();
    m_bCreate = true;

    if (GetFloor() > 24 && GetExp() == 0 && GetFloorStep() > 1) xShopLv_step.SetInt(1);
    RepairDeco();
    m_bBookMake = CheckDateOrMore("2024-08-10");
}

void Player::Start() {
    if (nvStageLogMng::inst()) nvStageLogMng::inst()->VerProvider = StageLogVersion;
    OnRefreshLimitedSaleTimer(false);
    AnnounceToGamesService();
    m_cloud->Start();
}

void Player::BindIdentity() {
    // These defaults differ from run to run, so they are saved although nobody has set them.
    xUID = DB2->GetNewEncrypt("UID", GetUniq());
    xUID.SetChanged();
    xCDate = DB2->GetNewEncrypt("CDate", nvDateTime::Today());
    xCDate.SetChanged();

    if (xUID.Text().size() <= 2) {
        Main::SendLog("$UID", xUID.AsString());
        xUID.SetString(GetUniq());
    }

    xServerKeys = DB2->GetNewEncrypt("ServerKeys", "");
    ServerPass::Keep({.Read = [] { return Player::inst() ? Player::inst()->xServerKeys.AsString() : std::string(); },
                      .Write =
                          [](const std::string& keys) {
                              Player* player = Player::inst();
                              if (!player) return false;
                              player->xServerKeys.SetString(keys);
                              // A key lost would leave the id without one for good, so the caller learns whether
                              // this is on the disk. Nothing is saved over a cloud save that waits to be loaded.
                              if (player->m_cloud && player->m_cloud->IsRestored()) return false;
                              player->Save();
                              return nvEncryptDBMng::Save();
                          }});
}

std::string Player::GetUniq() {
    const DateTime now = nvDateTime::Now();
    // The id names the player at the server, so its chance is the device's own: drawn from the game's, which a seed
    // repeats, two installations begun in the same second would be one player, and the later one would find its id's
    // key given away.
    // The game's draw is still taken, so that a seeded run goes on as before.
    uint32_t drawn = static_cast<uint32_t>(Random::Range(0, 65535));
    for (const char byte : Crypto::RandomBytes(4)) drawn = drawn << 8 ^ static_cast<unsigned char>(byte);
    return Format("{0}-{1:X}{2:X}", now.ToString("yyMMdd"), Numbers::ToInt(now.TimeOfDay().TotalSeconds()),
                  static_cast<int>(drawn % 65535));
}

void Player::migrateSubQuest() {
    const std::string old = Preferences::GetString("mgSubQuest");
    if (xSubQuest.Text().empty() && !old.empty()) {
        xSubQuest.SetString(old);  // The preference goes in a later run, when the cell has been saved.
    } else {
        Preferences::DeleteKey("mgSubQuest");
    }
}

void Player::RepairDeco() {
    if (GetFloor() < 2) return;

    const std::string decorations = xShopLv_deco.AsString();
    int entries = Occurrences(decorations, ",");
    const int inOrder = DecorationsInOrder(decorations);
    const int step = std::min(inOrder / kDecorationsPerStep + 1, kStepsPerFloor);
    if (inOrder == GetExp() && step == GetFloorStep()) return;

    if (Main::RvBool("bldgR_Log")) {
        Main::SendLog("$BLDGDeco2", Format("[{0}] 🎪{1}: {2}/{3}/{4} ({5}/{6}) 🎄{7}", xShopLv_error.AddInt(1),
                                           GetFloor(), inOrder, entries, step, GetExp(), GetFloorStep(), decorations));
    }
    if (!Main::RvBool("bldgR_Repair")) return;

    if (entries != inOrder) {
        xShopLv_deco.SetString("");
        xShopLv_exp.SetInt(0);
        xShopLv_step.SetInt(1);
        return;
    }
    if (GetFloor() == 39 && GetExp() == 14) {
        xShopLv_deco.SetString(decorations + "opr_stage@1,");
        if (DecorationsOfStep(decorations, 1) == 2) ++entries;
    }
    xShopLv_exp.SetInt(entries);
    xShopLv_step.SetInt(step);
}

bool Player::Save(bool bCloud) {
    if (m_cloud->IsRestored()) return false;

    const bool changed = DB2->IsChanged();
    if (nvWorldTime::inst() && nvWorldTime::inst()->IsCompleted()) {
        xWelcomeRewardTime.SetLong(nvDateTime::GetUnixTimeStamp());
    }
    nvEncryptDBMng::Save();
    if (nvStageLogMng::inst()) nvStageLogMng::inst()->SendServer();
    return changed && bCloud && CloudAutoSave();
}

int Player::GetLevel() const {
    return LevelOfExp(GetTotalExp());
}

int Player::LevelOfExp(int totalExp) {
    if (totalExp < kFirstLevelsExp) return std::max(totalExp, 0) / kExpPerLevel;
    if (totalExp >= kTowerExp) return kTopLevel + (totalExp - kTowerExp) / kExpPerLevel;
    return kFirstLevels + (totalExp - kFirstLevelsExp) * kUpperLevels / kUpperExp;
}

int Player::ExpOfLevel(int level) {
    if (level <= kFirstLevels) return std::max(level, 0) * kExpPerLevel;
    if (level >= kTopLevel) return kTowerExp + (level - kTopLevel) * kExpPerLevel;
    // The least experience of the level: a ceiling of the even spread.
    return kFirstLevelsExp + ((level - kFirstLevels) * kUpperExp + kUpperLevels - 1) / kUpperLevels;
}

int Player::GetTotalExp() const {
    return static_cast<int>(GetExp() + int64_t{GetFloor()} * kDecorationsPerFloor - kStartingExp);
}

int Player::GetLevelToExp(int nLevel) const {
    return ExpOfLevel(nLevel);
}

bool Player::isWorldDate() const {
    const std::string date = Main::RvString("HDate" + PlatformWord() + "Date");
    return !date.empty() && CheckDateOrMore(date);
}

int Player::GetDefaultStage() const {
    return Preferences::GetInt("defaultTheme");
}

int Player::Num1() {
    return Main::Num1();
}

std::string Player::getValue(std::string_view name, std::string_view dval) {
    return nvEncryptDBMng::GetString(name, dval);
}

int Player::getValue(std::string_view name, int dval) {
    return nvEncryptDBMng::GetInt(name, dval);
}
