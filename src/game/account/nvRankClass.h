#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/OrderedMap.h"
#include "framework/foundation/containers/nvEncryptDictionary.h"

class Json;
class nvRankClass;
class nvRankingMng;

/// One row of a ranked list. A row whose page has not arrived has `LastUpdateTime` 0.
struct nvRankUser {
    nvRankClass* Class = nullptr;
    int Level = 0;
    int Ranking = 0;
    int64_t RankVal = 0;
    std::string CountryCode, Nickname, Avata, Info, Etc;
    int64_t LastUpdateTime = 0;
    /// The page to ask for when the row shows without data.
    int Group = 0;
    bool IsWorld = false;

    /// Asks for the row's page, unless the list has no such page or the page is blocked.
    void Refresh();
};

/// The ranked list of one country, or of the world. It only grows, and screens keep a reference to it.
struct nvRankClassRankList {
    int64_t LastUpdateTime = 0;
    std::vector<nvRankUser> RankList;
};

/// When a page may be asked for again, and the version of it that the client holds.
struct nvRankListCache {
    int64_t NextUpdateTime = 0;
    int64_t LastUpdateTime = 0;
};

/// One category of the ranking, such as the gold revenue of one platform.
class nvRankClass {
public:
    using Text = const std::string&;
    using Callback = std::function<void(nvRankClass&)>;
    using Fields = OrderedMap<std::string, std::string>;

    static constexpr const char* WORLD_CODE = "w_";
    /// Rows per list and per page beyond which a reply is refused rather than believed.
    static constexpr int64_t kMaxRows = 200'000, kMaxPageRows = 1'000;

    nvRankClass(nvRankingMng& parent, std::string name);

    /// Asks for one page of the world list or the player's country list; nothing while the page is blocked.
    void List(bool isWorld, int page, Callback callback);
    /// Sends the player's score when it is positive, a nickname is set and the last score is old enough.
    void Update(int level, double score, Fields fields, Callback callback);
    void UpdateNickname(Text nickname, std::function<void(nvRankClass&, int code, Text nickname)> callback);
    void UpdateAvata(Text avatar, std::function<void(nvRankClass&, bool accepted, Text avatar)> callback);

    /// The list of the world or of the player's country, made empty when missing; asks for nothing.
    nvRankClassRankList& GetRankList(bool isWorld);
    bool IsActive() const;
    bool IsUpdatable() const;

    // The owner holds the profile for every category.
    const std::string& Nickname() const;
    const std::string& Avata() const;

    // ---- Replies, public for their tests
    void OnRecvList(const Json& reply, const Callback& callback);
    void OnRecvRank(const Json& reply, const Callback& callback);

    nvRankingMng& Parent;
    std::string Class;
    int Level = 0;
    int World = 0, Local = 0;
    double RankVal = 0;
    bool IsUptRank = false, IsUptRankFailed = false;
    int GroupMax = -1;
    std::map<std::string, std::unique_ptr<nvRankClassRankList>> RankList;
    std::map<std::string, nvRankListCache> RankCache;
    nvEncryptDictionaryPtr DB;
    int64_t NextUpdateTime = 0;
    int64_t NextUpdateRankTime = 0;
    /// With true for the world list.
    Event<bool> OnChangeRankList;

private:
    nvRankListCache& Cache(const std::string& country, int page);
    static void Extend(nvRankClassRankList& list, int64_t rows, int pageRows, bool isWorld, nvRankClass* owner);
};
