#include "game/town/floors/TimedReward.h"

#include "engine/core/Format.h"
#include "engine/core/Strings.h"
#include "framework/foundation/time/nvDateTime.h"
#include "game/player/Player/Player.h"
#include "game/shell/Main/Main.h"
#include "game/tables/GameDataManager.h"
#include "game/tables/town/TownTables.h"
#include "game/town/Floors.h"

namespace {

std::string LevelKey(const FloorUpgrade& upgrade) {
    return "Shop_" + upgrade.Floor + "_" + upgrade.Code;
}

}  // namespace

const CShopUpgrade& FloorUpgrade::Row() const {
    static const CShopUpgrade kNone;
    const CShopUpgrade* row = GameDataManager::inst()->ShopUpgradeManager->GetShopUpgrade(Code);
    return row ? *row : kNone;
}

int FloorUpgrade::Level() const {
    return Player::DB2->GetInt(LevelKey(*this));
}

void FloorUpgrade::SetLevel(int level) const {
    Player::DB2->SetInt(LevelKey(*this), level);
}

bool FloorUpgrade::IsPeriod() const {
    return Strings::Contains(Code, "time");
}

int FloorUpgrade::ValueAt(int level) const {
    return IsPeriod() ? Row().GetTime(level) : Row().GetNum(level);
}

TimedReward TimedReward::Energy(const std::string& floor) {
    TimedReward reward;
    reward.m_period = {floor, "time"};
    reward.m_amount = {floor, "energy"};
    reward.m_startKey = "Shop_" + floor + "ERSTime";
    reward.m_logCode = Floors::Number(floor);
    return reward;
}

TimedReward TimedReward::Gold(const std::string& floor) {
    TimedReward reward;
    reward.m_period = {floor, "manager_time"};
    reward.m_amount = {floor, "manager_gold"};
    reward.m_startKey = "Shop_" + floor + "GoldSTime";
    reward.m_logCode = Floors::Number(floor) + 30;
    return reward;
}

int64_t TimedReward::End() const {
    return Player::DB2->GetLong(m_startKey) + m_period.Value();
}

bool TimedReward::IsReady() const {
    // With no period, as from a table that lacks the row, it could be collected without end.
    return Floors::Number(Floor()) > 0 && m_period.Value() > 0 && nvDateTime::IsEndTime(End());
}

TimedReward::Ripeness TimedReward::At(DateTime now) const {
    const int period = m_period.Value();
    const int64_t end = Player::DB2->GetLong(m_startKey) + period;
    Ripeness ripeness;
    ripeness.remaining =
        std::max<int64_t>(0, static_cast<int64_t>((nvDateTime::FromUnixTime(end) - now).TotalSeconds()));
    ripeness.progress = Clamp01(1 - static_cast<float>(ripeness.remaining) / static_cast<float>(std::max(period, 1)));
    return ripeness;
}

int TimedReward::Collect() const {
    Player::DB2->SetLong(m_startKey, nvDateTime::GetUnixTimeStamp());
    Main::StageLog(Format("lb{0}", m_logCode));
    return Amount();
}
