#include "game/account/nvRankingMng.h"

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/io/Http.h"
#include "engine/io/Settings.h"
#include "engine/io/Wire.h"
#include "framework/foundation/codecs/nvBase64.h"
#include "framework/foundation/stores/nvEncryptDB.h"
#include "framework/foundation/stores/nvEncryptDBMng.h"
#include "framework/online/DeviceIdentity.h"
#include "framework/online/nvNetwork.h"
#include "framework/online/server/ServerPass.h"
#include "framework/online/server/nvRivetMng.h"
#include "platform/Device.h"
#include "platform/Platform.h"

REGISTER_COMPONENT(nvRankingMng, Component);

namespace {

constexpr int kTimeOutSeconds = 30;

std::string Lower(std::string text) {
    return Strings::ToLower(text);
}

}  // namespace

void nvRankingMng::Init(const std::string& playerId, nvEncryptDB* store) {
    if (m_bInit) return;
    m_xDB = store ? store : nvEncryptDBMng::GetDB("_Rank_");
    const Device& device = Platform::Get<Device>();
    m_sGEO = Lower(device.Region());
    m_sCC = Lower(device.CountryCode());
    m_sOS = DeviceIdentity::PlatformLetter();
    if (AppID.empty()) AppID = Settings::GetString("server.appId");
    m_xDicRank = m_xDB->GetNewDictionary("Rank__");
    Avata = m_xDicRank->GetString("avata");
    Nickname = HtmlDecode(m_xDicRank->GetString("nickname"));
    m_xID = nvEncrypt(playerId);
    if (m_sServerUrl.empty()) m_sServerUrl = Wire::Address("ranking");
    m_bInit = true;
}

std::shared_ptr<nvRankClass> nvRankingMng::GetClass(const std::string& name) {
    std::shared_ptr<nvRankClass>& category = m_listClass[name];
    if (!category) category = std::make_shared<nvRankClass>(*this, name);
    return category;
}

nvRankClass& nvRankingMng::Class(const std::string& name) {
    return *GetClass(name);
}

void nvRankingMng::SetNickname(const std::string& encoded) {
    if (m_xDicRank) m_xDicRank->Update("nickname", encoded);
    Nickname = HtmlDecode(encoded);
}

void nvRankingMng::SetAvata(const std::string& avatar) {
    if (m_xDicRank) m_xDicRank->Update("avata", avatar);
    Avata = avatar;
}

void nvRankingMng::UpdateAvata(const std::string& avatar) {
    SendServer("uAvata", {{"avata", avatar}}, nullptr);
}

void nvRankingMng::SendServer(const std::string& action, Fields fields, Handler onReply) {
    if (!m_bInit) return;
    // With no server to ask, the answer is a failure at once.
    if (m_sServerUrl.empty()) {
        if (onReply) onReply(nullptr);
        return;
    }
    fields.Set("act", action);
    fields.Set("appid", AppID);
    fields.Set("uid", GetID());
    fields.Set("os", m_sOS);
    fields.Set("cc", m_sCC);
    fields.Set("geo", m_sGEO);
    fields.Set("ver", DeviceIdentity::AppVersion());
    // Each request names the player, so each is signed with the player's own key; a value's "&" is escaped, so that
    // a nickname cannot add a field.
    ServerPass::WithKey(this, GetID(), [this, fields, onReply, action](const ServerPass::Signer& sign) mutable {
        sign(fields);
        const std::string url = m_sServerUrl + "?q=" + nvRivetMng::DictionaryToBase64Encrypt(fields);
        Http::Send(HttpRequest::Get(url, kTimeOutSeconds), this, [onReply, action](const HttpResponse& response) {
            if (!response.Ok())
                Log::Warning("[nvRankingMng] the ranking server answered {} to {}: {}", response.Status, action,
                             response.Body);
            if (!onReply) return;
            const std::unique_ptr<Json> reply = ReadReply(ReplyOf(response));
            onReply(reply.get());
        });
    });
}

std::unique_ptr<Json> nvRankingMng::ReadReply(const std::optional<std::string>& body) {
    if (!body) return nullptr;
    Json document = Json::Parse(nvBase64::DecodeCrypt(Strings::Trim(*body)));
    if (!document.IsObject() || document.Count() < 1) return nullptr;
    return std::make_unique<Json>(std::move(document));
}

std::string nvRankingMng::HtmlDecode(std::string_view text) {
    static constexpr std::pair<std::string_view, std::string_view> kEntities[] = {
        {"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#39;", "'"}, {"&#039;", "'"}};
    std::string decoded;
    decoded.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        bool replaced = false;
        if (text[i] == '&') {
            for (const auto& [entity, character] : kEntities) {
                if (!text.substr(i).starts_with(entity)) continue;
                decoded += character;
                i += entity.size();
                replaced = true;
                break;
            }
        }
        if (!replaced) decoded += text[i++];
    }
    return decoded;
}
