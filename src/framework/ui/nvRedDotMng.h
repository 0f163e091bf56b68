#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "framework/foundation/nvSingleton.h"

namespace nvRedDotKey {
inline constexpr const char* Lobby = "Lobby";
inline constexpr const char* Lobby_Pass = "Lobby.Pass";
inline constexpr const char* Lobby_Daily = "Lobby.Daily";
inline constexpr const char* Merge = "Merge";
inline constexpr const char* Merge_Dance = "Merge.Dance";
inline constexpr const char* Merge_TreasureHunt = "Merge.TreasureHunt";
inline constexpr const char* Shop = "Shop";
inline constexpr const char* Shop_Free = "Shop.Free";
inline constexpr const char* Shop_Event = "Shop.Event";
inline constexpr const char* Mail = "Mail";
inline constexpr const char* Collection = "Collection";
}  // namespace nvRedDotKey

struct RedDotState {
    bool active = false;
    int count = 0;

    bool operator==(const RedDotState&) const = default;
};

/// Knows behind which buttons something waits for the player. Keys are dotted paths: "Shop" is shown while "Shop.Free"
/// or any other of its children is, and counts the sum of those that are.
class nvRedDotMng : public nvSingleton<nvRedDotMng> {
public:
    void Set(const std::string& key, bool active, int count = 0);
    bool IsActive(const std::string& key) const { return StateOf(key).active; }
    int GetCount(const std::string& key) const { return StateOf(key).count; }
    /// Hides every key that is shown.
    void ClearAll();

    /// The callback hears each later change of the key as (active, count), for as long as its owner lives.
    void Register(const std::string& key, const Object* owner, std::function<void(bool, int)> callback);
    void Unregister(const std::string& key, const Object* owner);

    /// Between the two, listeners hear nothing; then they hear of each changed key once.
    void BeginBatch();
    void EndBatch();

protected:
    void OnDuplicateInstance(nvRedDotMng* existing) override { existing->m_dicEvent.clear(); }

private:
    RedDotState StateOf(const std::string& key) const;
    void Store(const std::string& key, RedDotState state);
    void Notify(const std::string& key);

    std::map<std::string, RedDotState> m_dicState;
    std::map<std::string, Event<bool, int>> m_dicEvent;
    std::map<std::string, std::set<std::string>> m_dicChildren;
    bool m_bBatchMode = false;
    std::set<std::string> m_setBatchDirty;
};
