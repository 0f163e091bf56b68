#include "game/account/nvRankClass.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "framework/foundation/stores/nvEncryptDB.h"
#include "framework/foundation/time/nvDateTime.h"
#include "game/account/nvRankingMng.h"

namespace {

/// A page asked for, or just received, is not asked for again within this many seconds: a row of it that comes into
/// sight meanwhile would only be told that nothing changed.
constexpr int64_t kPageAskSeconds = 30;

int64_t Now() {
    return nvDateTime::GetUnixTimestampUtc();
}

/// The shortest decimal text that reads back as the same number.
std::string Shortest(double value) {
    return fmt::format("{}", value);
}

}  // namespace

void nvRankUser::Refresh() {
    if (!Class) return;
    if (Class->GroupMax == -1 || Group < Class->GroupMax) Class->List(IsWorld, Group, nullptr);
}

nvRankClass::nvRankClass(nvRankingMng& parent, std::string name) : Parent(parent), Class(std::move(name)) {
    if (nvEncryptDB* store = parent.Store()) {
        // The category's own dictionary sits in the same store as the profile.
        DB = store->GetNewDictionary(Class);
        World = DB->GetInt("wrank");
        Local = DB->GetInt("lrank");
    }
}

const std::string& nvRankClass::Nickname() const {
    return Parent.Nickname;
}

const std::string& nvRankClass::Avata() const {
    return Parent.Avata;
}

bool nvRankClass::IsActive() const {
    return Parent.IsActive();
}

bool nvRankClass::IsUpdatable() const {
    return NextUpdateRankTime < Now();
}

nvRankClassRankList& nvRankClass::GetRankList(bool isWorld) {
    std::unique_ptr<nvRankClassRankList>& list = RankList[isWorld ? WORLD_CODE : Parent.GetCountryCode()];
    if (!list) list = std::make_unique<nvRankClassRankList>();
    return *list;
}

nvRankListCache& nvRankClass::Cache(const std::string& country, int page) {
    return RankCache[fmt::format("{0}_{1}", country, page)];
}

void nvRankClass::List(bool isWorld, int page, Callback callback) {
    const std::string country = isWorld ? WORLD_CODE : Parent.GetCountryCode();
    nvRankListCache& cache = Cache(country, page);
    const int64_t now = Now();
    if (now < cache.NextUpdateTime) return;
    cache.NextUpdateTime = now + kPageAskSeconds;
    Parent.SendServer("uList",
                      {{"cc_", country},
                       {"cg", Class},
                       {"grp", std::to_string(page)},
                       {"utime", std::to_string(cache.LastUpdateTime)}},
                      [this, callback](const Json* reply) {
                          if (!reply) {
                              if (callback) callback(*this);
                              return;
                          }
                          OnRecvList(*reply, callback);
                      });
}

void nvRankClass::Extend(nvRankClassRankList& list, int64_t rows, int pageRows, bool isWorld, nvRankClass* owner) {
    std::vector<nvRankUser>& users = list.RankList;
    if (static_cast<int64_t>(users.size()) >= rows) return;
    users.resize(static_cast<size_t>(rows));
    const int lead = pageRows - static_cast<int>(std::trunc(pageRows * 0.2));
    for (size_t i = 0; i < users.size(); ++i) {
        nvRankUser& user = users[i];
        user.Class = owner;
        user.IsWorld = isWorld;
        const int q = static_cast<int>(i) / pageRows, r = static_cast<int>(i) % pageRows;
        user.Group = r >= lead ? q + 1 : q;
    }
}

void nvRankClass::OnRecvList(const Json& reply, const Callback& callback) {
    const std::string country = reply["cc"].AsString();
    const int64_t rows = reply["num"].AsLong(), pageRows = reply["gnum"].AsLong(), version = reply["utime"].AsLong();
    const int page = reply["grp"].AsInt();
    const std::string result = reply["result"].AsString();
    const int64_t now = Now();
    // A page of the lists that this client asks for, and nothing else, may be stored.
    const bool known = country == WORLD_CODE || country == Parent.GetCountryCode();
    if (!known || page < 0) return;
    nvRankListCache& cache = Cache(country, page);
    if (result == "noupt") {
        cache.NextUpdateTime = now + version;
        return;
    }
    // A page of no rows, or a list longer than any server keeps, would divide by zero or take all the memory.
    if (result != "ok" || pageRows < 1 || pageRows > kMaxPageRows || rows < 0 || rows > kMaxRows) {
        if (result == "ok") Log::Warning("[nvRankClass] refused a list of {} rows in pages of {}", rows, pageRows);
        cache.NextUpdateTime = now + 300;
        return;
    }

    GroupMax = static_cast<int>(std::ceil(static_cast<float>(rows) / static_cast<float>(pageRows)));
    const bool isWorld = country == WORLD_CODE;
    nvRankClassRankList& list = GetRankList(isWorld);
    Extend(list, rows, static_cast<int>(pageRows), isWorld, this);
    if (list.LastUpdateTime < version) {
        list.LastUpdateTime = version;
        for (nvRankUser& user : list.RankList) user.LastUpdateTime = 0;
    }
    const Json& entries = reply["list"];
    for (int i = 0; i < entries.Count(); ++i) {
        const Json& entry = entries[i];
        const int64_t rank = entry[0].AsLong();
        if (rank < 1 || rank > static_cast<int64_t>(list.RankList.size())) {
            Log::Warning("{0} !!!", rank);
            continue;
        }
        nvRankUser& user = list.RankList[static_cast<size_t>(rank - 1)];
        user.Ranking = static_cast<int>(rank);
        user.Level = entry[1].AsInt();
        const std::string nickname = entry[2].AsString();
        user.Nickname = nickname.empty() ? "???" : nvRankingMng::HtmlDecode(nickname);
        user.CountryCode = entry[3].AsString();
        user.RankVal = entry[4].AsLong();
        user.Avata = entry[5].AsString();
        user.Info = entry[6].AsString();
        user.Etc = entry[7].AsString();
        user.LastUpdateTime = version;
    }
    cache.LastUpdateTime = version;
    cache.NextUpdateTime = std::max(version, now + kPageAskSeconds);
    NextUpdateTime = version;
    if (callback) callback(*this);
    OnChangeRankList.Raise(isWorld);
}

void nvRankClass::Update(int level, double score, Fields fields, Callback callback) {
    if (!(score > 0) || !IsActive() || !IsUpdatable()) return;
    Log::Info("Update Rank!!!!");
    Level = level;
    NextUpdateRankTime = Now() + 60;
    IsUptRank = false;
    RankVal = score;
    fields.Set("cg", Class);
    fields.Set("ulv", std::to_string(level));
    fields.Set("rank_val", Shortest(score));
    Parent.SendServer("uRank", std::move(fields), [this, callback](const Json* reply) {
        IsUptRankFailed = true;
        if (reply) OnRecvRank(*reply, nullptr);
        if (callback) callback(*this);
    });
}

void nvRankClass::OnRecvRank(const Json& reply, const Callback& callback) {
    NextUpdateRankTime = reply["ntime"].AsLong();
    IsUptRank = true;
    IsUptRankFailed = false;
    World = reply["wrank"].AsInt();
    Local = reply["lrank"].AsInt();
    if (DB) {
        DB->Update("wrank", World);
        DB->Update("lrank", Local);
    }
    if (callback) callback(*this);
}

void nvRankClass::UpdateNickname(Text nickname, std::function<void(nvRankClass&, int, Text)> callback) {
    Parent.SendServer("uProfile", {{"cg", Class}, {"nickname", nickname}}, [this, callback](const Json* reply) {
        if (!reply) {
            if (callback) callback(*this, -2, Nickname());
            return;
        }
        const int code = (*reply)["rcode"].AsInt();
        if (code == 1) Parent.SetNickname((*reply)["nickname"].AsString());
        if (callback) callback(*this, code, Nickname());
    });
}

void nvRankClass::UpdateAvata(Text avatar, std::function<void(nvRankClass&, bool, Text)> callback) {
    Parent.SendServer("uProfile", {{"cg", Class}, {"avata", avatar}}, [this, callback](const Json* reply) {
        if (reply && reply->Has("avata")) {
            Parent.SetAvata((*reply)["avata"].AsString());
            if (callback) callback(*this, true, Avata());
        } else if (callback) {
            callback(*this, false, Avata());
        }
    });
}
