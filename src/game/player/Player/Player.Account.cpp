#include "game/player/Player/Player.h"
#include "engine/core/Format.h"
#include "engine/core/Strings.h"
#include "framework/foundation/cloud/nvCloud.h"
#include "framework/online/server/nvRivetMng.h"
#include "game/account/nvMemberMng.h"
#include "game/account/nvRankingMng.h"
#include "game/shell/Main/Main.h"
#include "platform/Device.h"
#include "platform/Platform.h"

namespace {

std::string RankText(int rank, int lastShown) {
    return rank <= lastShown ? std::to_string(rank) : Format("{0}+", lastShown);
}

std::string InUnits(int64_t amount, int64_t unit, const char* fractionPattern) {
    const float units = static_cast<float>(amount) / static_cast<float>(unit);
    // A fraction is the player's to read: "1,5K" in German.
    return Strings::Replace(ToText(units, units == std::floor(units) ? "F0" : fractionPattern), ".",
                            CurrentNumberSeparators().decimal);
}

}  // namespace

std::string Player::GetLoginID() const {
    const auto cloud = nvCloud::inst();
    return cloud && !cloud->ID().empty() ? cloud->ID() : GetID();
}

bool Player::IsLogin() const {
    return nvCloud::inst() && nvCloud::inst()->IsLogin();
}

std::string Player::GetLogInfo() const {
    return Format("[{0}/{1}:{2},{3},{4}]", Diamond(), Gold(), xEnergy, xIAP_num, xIAP_sum);
}

void Player::SendData(Text code, Text id, Text name, Text title, Text log, TextAction onRecv) const {
    nvRivetMng::inst()->SendData(code, id, "", GetLevel(), name, title, log, [onRecv](const HttpReply& reply) {
        if (onRecv) onRecv(reply.value_or(""));
    });
}

void Player::SaveRivet() const {
    SendData("Data", "", "", Format("보석:{0}, 골드:{1}", Diamond(), Gold()), DB2->GetData());
}

void Player::MemSvr_Update(Fields dicParam, TextAction onRecv) const {
    dicParam["ulv"] = std::to_string(GetLevel());
    dicParam["cash"] = xDiamond.AsString();
    dicParam["gold"] = xGold.AsString();
    dicParam["star"] = xStar.AsString();
    dicParam["i1"] = xEnergy.AsString();
    dicParam["i2"] = DB2->GetString("Bubble_buy");
    if (nvMemberMng::inst()) nvMemberMng::inst()->Update2("update", GetID(), dicParam, std::move(onRecv));
}

// ---- The ranking

void Player::SetRanking() {
    const auto ranking = nvRankingMng::inst();
    if (!ranking) return;
    m_cRankClass = ranking->GetClass(Main::GetRankClass());
    xRank = ranking->m_xDicRank;
    m_nLocalRankMax = Main::RvInt("rank_local_max");
    m_nWorldRankMax = Main::RvInt("rank_max");
}

bool Player::IsActiveRank() const {
    return m_cRankClass && Main::RvBool(Platform::Get<Device>().IsIPhone() ? "rank_iOS" : "rank_android") &&
           GetLevel() >= Main::RvInt("rank_local_lv");
}

int Player::WorldRank() const {
    return m_cRankClass ? m_cRankClass->World : 0;
}

std::string Player::GetWorldRank() const {
    return IsNickname() ? RankText(WorldRank(), m_nWorldRankMax) : "?";
}

std::string Player::GetLocalRank() const {
    return RankText(m_cRankClass ? m_cRankClass->Local : 0, m_nLocalRankMax);
}

std::string Player::GetAvata() const {
    return m_cRankClass ? m_cRankClass->Avata() : "";
}

std::string Player::GetNickName() const {
    return m_cRankClass ? m_cRankClass->Nickname() : "";
}

bool Player::IsNickname() const {
    return m_cRankClass && m_cRankClass->IsActive();
}

void Player::UpdateAvata(Text sAvata, std::function<void(bool, Text)> callback) {
    if (!m_cRankClass) return;
    m_cRankClass->UpdateAvata(sAvata, Owned(this, [this, callback](nvRankClass&, bool changed, Text avatar) {
                                  if (callback) callback(changed, avatar);
                                  OnChangeAvata.Raise(changed, avatar);
                              }));
}

void Player::UpdateNickName(Text sNickName, std::function<void(int, Text)> callback) {
    if (!m_cRankClass) return;
    m_cRankClass->UpdateNickname(sNickName, Owned(this, [this, callback](nvRankClass&, int code, Text nickname) {
                                     if (callback) callback(code, nickname);
                                     OnChangeNickName.Raise(code, nickname);
                                 }));
}

void Player::GetRankList(bool bWorld, std::function<void(nvRankClass&)> callback) {
    if (!m_cRankClass) return;
    m_cRankClass->List(bWorld, 0, Owned(this, [this, callback](nvRankClass& rank) {
                           if (callback) callback(rank);
                           if (rank.IsUptRank) OnChangeRanking.Raise();
                       }));
}

void Player::UpdateGoldRank() {
    if (!m_cRankClass || !m_cRankClass->IsUpdatable()) return;
    const Fields fields{{"s1", xQuest_id.AsString()},
                        {"i1", xDiamond.AsString()},
                        {"i2", xEnergy.AsString()},
                        {"i3", xGold.AsString()},
                        {"i4", xGoldRevenueOffline.AsString()},
                        {"i5", xRank ? xRank->GetString("TList") : ""},
                        {"ad", xAdReward.AsString()},
                        {"iapSum", xIAP_sum.AsString()},
                        {"iapCnt", xIAP_num.AsString()}};
    m_cRankClass->Update(GetLevel(), xGoldRevenue.AsLong(), fields, Owned(this, [this](nvRankClass& rank) {
                             if (rank.IsUptRank) OnChangeRanking.Raise();
                         }));
}

std::string Player::GetFormatGoldRevenue(int64_t gold) {
    constexpr int64_t kKilo = 1024, kMega = kKilo * kKilo;
    if (gold > kMega) return InUnits(gold, kMega, "F2") + "M";
    return gold > kKilo ? InUnits(gold, kKilo, "F1") + "K" : std::to_string(gold);
}

void Player::SetBuyRankItem(std::string_view id) {
    if (xRank) xRank->Update(id, Num1());
}
