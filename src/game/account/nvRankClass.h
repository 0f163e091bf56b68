#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/OrderedMap.h"

/// One category of the ranking. Rankings are not there yet: it has no ranks, and refuses every change.
class nvRankClass {
public:
    using Text = const std::string&;
    using Callback = std::function<void(nvRankClass&)>;

    /// Whether a nickname is registered.
    bool IsActive() const { return !Nickname.empty(); }
    bool IsUpdatable() const { return false; }

    void Update(int level, int64_t score, const OrderedMap<std::string, std::string>& fields, Callback callback) {}
    void List(bool world, int page, Callback callback) {}
    void UpdateAvata(Text avatar, std::function<void(nvRankClass&, bool, Text)> callback) {
        callback(*this, false, Avata);
    }
    void UpdateNickname(Text nickname, std::function<void(nvRankClass&, int, Text)> callback) {
        callback(*this, -1, Nickname);
    }

    std::string Avata, Nickname;
    /// 0 for none.
    int World = 0, Local = 0;
    /// The last answer raised the player's rank.
    bool IsUptRank = false;
};
