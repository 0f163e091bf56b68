#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/OrderedMap.h"
#include "framework/foundation/cells/nvEncrypt.h"
#include "framework/foundation/containers/nvEncryptDictionary.h"
#include "framework/foundation/nvSingleton.h"
#include "game/account/nvRankClass.h"

class Json;
class nvEncryptDB;

/// The client of the ranking server: the player's profile (nickname and avatar), and one `nvRankClass` a category.
/// Each request is one signed GET; its reply comes on a later frame. Nothing is sent before `Init`.
class nvRankingMng : public nvSingleton<nvRankingMng> {
public:
    using Fields = OrderedMap<std::string, std::string>;
    /// Null for a reply that cannot be used.
    using Handler = std::function<void(const Json* reply)>;

    /// Once only: binds the store ("_Rank_" without one) and reads the profile.
    void Init(const std::string& playerId, nvEncryptDB* store);
    bool IsInit() const { return m_bInit; }
    nvRankClass& Class(const std::string& name);
    std::shared_ptr<nvRankClass> GetClass(const std::string& name);

    void SetServer(std::string address) { m_sServerUrl = std::move(address); }
    void SetID(const std::string& id) { m_xID = nvEncrypt(id); }
    std::string GetID() const { return m_xID.AsString(); }
    const std::string& GetGEO() const { return m_sGEO; }
    const std::string& GetCountryCode() const { return m_sCC; }
    const std::string& GetOS() const { return m_sOS; }
    nvEncryptDictionaryPtr GetRankDB() const { return m_xDicRank; }
    nvEncryptDB* Store() const { return m_xDB; }

    bool IsActive() const { return !Nickname.empty(); }
    /// Keeps the text as the server gave it, and its decoded form in `Nickname`.
    void SetNickname(const std::string& encoded);
    void SetAvata(const std::string& avatar);
    void UpdateAvata(const std::string& avatar);

    /// Adds the common fields after the caller's and sends the action; does nothing before `Init`.
    void SendServer(const std::string& action, Fields fields, Handler onReply);

    /// "&amp;" and the like back to their characters.
    static std::string HtmlDecode(std::string_view text);
    /// The reply as an object, or null when it cannot be used.
    static std::unique_ptr<Json> ReadReply(const std::optional<std::string>& body);

    std::string AppID;
    std::string m_sServerUrl;
    nvEncryptDictionaryPtr m_xDicRank;
    std::string Avata, Nickname;

private:
    bool m_bInit = false;
    std::string m_sGEO, m_sCC, m_sOS;
    nvEncrypt m_xID;
    nvEncryptDB* m_xDB = nullptr;
    std::map<std::string, std::shared_ptr<nvRankClass>> m_listClass;
};
