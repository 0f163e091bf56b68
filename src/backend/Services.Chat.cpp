#include <httplib.h>

#include <map>
#include <mutex>

#include "backend/Services.h"
#include "engine/core/Codecs.h"
#include "engine/core/Crypto.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Regex.h"
#include "engine/core/Strings.h"
#include "engine/io/Files.h"
#include "engine/io/Settings.h"

namespace backend {
namespace {

constexpr int kUnauthorised = 401, kBadGateway = 502;
constexpr int kOpenings = 6, kLines = 12, kDescriptionEvery = 4;
constexpr size_t kMaxMessages = 40, kMaxContext = 64 << 10;

Json ReadJson(const Request& request) {
    auto json = Json::TryParse(request.Body);
    if (!json || !json->IsObject()) throw Refusal(kBadRequest, "the body is not a JSON object");
    return std::move(*json);
}

/// The device that the token was given to. Refuses a token that is unknown or has run out.
std::string CheckSessionToken(const Request& request) {
    const std::string token = request.Headers.Get("x-session-token");
    if (token.empty()) throw Refusal(kUnauthorised, "no session token");
    const Json row = request.Db.Row("SELECT device FROM chat_tokens WHERE token = ? AND expires > ?", {token, Now()});
    if (row.IsNull()) throw Refusal(kUnauthorised, "the session token is not valid");
    return row["device"].AsString();
}

/// The texts of one language, as the game's tables hold them; English fills the gaps.
class LanguageTexts {
public:
    LanguageTexts(const std::filesystem::path& content, const std::string& language)
        : m_own(Load(content, language)), m_english(Load(content, "English")) {}

    std::string Get(const std::string& key) const {
        if (const auto found = m_own->find(key); found != m_own->end()) return found->second;
        if (const auto found = m_english->find(key); found != m_english->end()) return found->second;
        return {};
    }
    const std::map<std::string, std::string>& English() const { return *m_english; }
    const std::map<std::string, std::string>& Own() const { return *m_own; }

private:
    using Table = std::map<std::string, std::string>;

    static std::shared_ptr<const Table> Load(const std::filesystem::path& content, const std::string& language) {
        static std::mutex guard;
        static std::map<std::filesystem::path, std::shared_ptr<const Table>> loaded;
        const bool plain = !language.empty() && std::ranges::all_of(language, [](char c) {
            return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
        });
        const std::filesystem::path file = content / "Language" / ((plain ? language : "English") + ".txt");
        const std::scoped_lock lock(guard);
        if (const auto found = loaded.find(file); found != loaded.end()) return found->second;
        auto table = std::make_shared<Table>();
        for (const std::string& line : Strings::Split(Files::Read(file).value_or(""), '\n')) {
            const size_t equals = line.find('=');
            if (equals == std::string::npos || line.starts_with("#")) continue;
            (*table)[line.substr(0, equals)] = Strings::Replace(line.substr(equals + 1), "\\n", "\n");
        }
        return loaded[file] = std::move(table);
    }

    std::shared_ptr<const Table> m_own, m_english;
};

/// What the game's system prompt says of the conversation, one "Name: value" line each.
struct Setting {
    std::string character = "manager_01", language = "English";
    int floors = 0, level = 0;
};

Setting ReadSetting(const Json& messages) {
    static const Regex line(R"((?m)^(Character|Language|Floors decorated|Player level): *(\S+) *$)");
    Setting setting;
    for (const Json& message : messages.Items()) {
        if (message["role"].AsString() != "system") continue;
        for (const RegexMatch& match : line.Matches(message["content"].AsString())) {
            const std::string& name = match.Groups[1];
            const std::string& value = match.Groups[2];
            if (name == "Character") setting.character = value;
            if (name == "Language") setting.language = value;
            if (name == "Floors decorated") setting.floors = Strings::ToInt(value);
            if (name == "Player level") setting.level = Strings::ToInt(value);
        }
    }
    return setting;
}

/// The floor that a manager keeps or a guest visits: manager_03 and guest_03 both belong to the third, guest_14 to
/// the fourteenth. Only a character with a name of its own gets this far.
int FloorOf(const std::string& character) {
    const size_t mark = character.rfind('_');
    return std::max(Strings::ToInt(mark == std::string::npos ? "" : character.substr(mark + 1), 1), 1);
}

Json Completion(const std::string& text) {
    return Json::Object(
        {{"id", "chat-" + RandomDigits(12)},
         {"object", "chat.completion"},
         {"created", Now()},
         {"choices", Json::Array({Json::Object({{"index", 0},
                                                {"message", Json::Object({{"role", "assistant"}, {"content", text}})},
                                                {"finish_reason", "stop"}})})}});
}

/// The character's own answer. Each turn of a conversation takes the next of its lines, so that twenty messages do
/// not say the same thing twice.
std::string Respond(const Request& request, const Setting& setting, const std::string& player) {
    const LanguageTexts texts(request.Content, setting.language);
    const std::string name = texts.Get("CHAR_" + setting.character);
    if (name.empty()) throw Refusal(kNotFound, "no such character");

    request.Db.Run(
        "INSERT INTO chat_turns (uid, character, turn) VALUES (?, ?, 0) "
        "ON CONFLICT (uid, character) DO UPDATE SET turn = chat_turns.turn + 1",
        {player, setting.character});
    const int64_t turn =
        request.Db
            .Row("SELECT turn FROM chat_turns WHERE uid = ? AND character = ?", {player, setting.character})["turn"]
            .AsLong();
    // The character's own place sets where each one starts, so that two characters do not open alike.
    const int64_t start = FloorOf(setting.character) + (setting.character.starts_with("guest") ? 5 : 0);
    const std::string shop = texts.Get(Format("SHOP_f{0}", FloorOf(setting.character)));

    std::string reply = texts.Get(Format("AICHAT_BOT_OPEN_{0}", (start + turn * 5) % kOpenings + 1));
    const std::string line = texts.Get(Format("AICHAT_BOT_LINE_{0}", (start + turn) % kLines + 1));
    reply += " " + Format(line, name, shop, setting.floors, setting.level);
    if (turn % kDescriptionEvery == kDescriptionEvery - 1) {
        reply += " " + Format(texts.Get("AICHAT_BOT_ABOUT"), texts.Get("DESC_" + setting.character));
    }
    return reply;
}

/// Passes the conversation on to a chat-completion service, with the model's name and key that the game never sends.
std::string AskUpstream(const Json& body) {
    const std::string url = Settings::GetString("chat.upstream.url");
    static const Regex parts(R"(^(https?://[^/]+)(/.*)?$)");
    const auto match = parts.Match(url);
    if (!match) throw Refusal(kBadGateway, "the setting chat.upstream.url is not an address");

    Json ask = Json::Object({{"messages", body["messages"].Clone()}, {"stream", false}});
    if (const std::string model = Settings::GetString("chat.upstream.model"); !model.empty()) ask.Set("model", model);
    if (body.Has("max_tokens")) ask.Set("max_tokens", body["max_tokens"].Clone());
    if (body.Has("temperature")) ask.Set("temperature", body["temperature"].Clone());

    httplib::Client client(match->Groups[1]);
    const int seconds = std::max(1, Settings::GetInt("chat.upstream.seconds", 60));
    client.set_connection_timeout(seconds);
    client.set_read_timeout(seconds);
    httplib::Headers headers;
    if (const std::string key = Settings::GetString("chat.upstream.key"); !key.empty()) {
        headers.emplace("Authorization", "Bearer " + key);
    }
    const std::string path = match->Groups[2].empty() ? "/" : match->Groups[2];
    const auto answer = client.Post(path, headers, ask.ToString(), "application/json");
    if (!answer || answer->status / 100 != 2) {
        Log::Warning("[server] the chat service did not answer: {}",
                     answer ? std::to_string(answer->status) : httplib::to_string(answer.error()));
        throw Refusal(kBadGateway, "the chat service did not answer");
    }
    const auto reply = Json::TryParse(answer->body);
    const std::string text = reply ? (*reply)["choices"][0]["message"]["content"].AsString() : "";
    if (text.empty()) throw Refusal(kBadGateway, "the chat service gave no answer");
    return text;
}

/// The character whose name this is, in any language.
std::string CharacterNamed(const Request& request, const std::string& name) {
    for (const auto& [key, value] : LanguageTexts(request.Content, "English").English()) {
        if (key.starts_with("CHAR_") && value == name) return key.substr(5);
    }
    for (const auto& file : Files::List(request.Content / "Language", ".txt")) {
        const LanguageTexts texts(request.Content, file.stem().string());
        for (const auto& [key, value] : texts.Own()) {
            if (key.starts_with("CHAR_") && value == name) return key.substr(5);
        }
    }
    return "manager_01";
}

}  // namespace

Reply ServeChatToken(const Request& request) {
    const std::string secret = Settings::GetString("chat.secret");
    if (secret.empty() || !Crypto::SecretsEqual(request.Headers.Get("x-game-secret"), secret)) {
        throw Refusal(kUnauthorised, "the game's secret is wrong");
    }
    const Json body = ReadJson(request);
    CheckGame(Wire::Fields{{"gameId", body["gameId"].AsString()}}, "gameId");
    const std::string device = body["deviceId"].AsString();
    if (device.empty()) throw Refusal(kBadRequest, "no device");

    const int lifetime = std::max(60, Settings::GetInt("chat.tokenSeconds", 3600));
    const std::string token = Codecs::ToHex(Crypto::RandomBytes(24));
    request.Db.Run("DELETE FROM chat_tokens WHERE expires <= ?", {Now()});
    request.Db.Run("INSERT INTO chat_tokens (token, device, expires) VALUES (?, ?, ?)",
                   {token, device, Now() + lifetime});
    return {Json::Object({{"token", token}, {"expiresIn", lifetime}, {"refreshToken", ""}}).ToString(),
            200,
            {},
            "application/json"};
}

Reply ServeChat(const Request& request) {
    const std::string device = CheckSessionToken(request);
    const Json body = ReadJson(request);
    const Json& messages = body["messages"];
    if (!messages.IsArray() || messages.Count() == 0 || static_cast<size_t>(messages.Count()) > kMaxMessages ||
        request.Body.size() > kMaxContext) {
        throw Refusal(kBadRequest, "the messages are missing or too many");
    }
    const std::string upstream = Settings::GetString("chat.upstream.url");
    const std::string player = request.Headers.Get("x-user-id", device);
    std::string text;
    if (upstream.empty()) {
        text = Respond(request, ReadSetting(messages), player);
    } else {
        // A model may take a minute: the others are answered meanwhile.
        request.Outside([&] { text = AskUpstream(body); });
    }
    return {Completion(text).ToString(), 200, {}, "application/json"};
}

Reply ServeChatPicture(const Request& request) {
    CheckSessionToken(request);
    const Json body = ReadJson(request);
    if (body["request_type"].AsString() != "context_image") throw Refusal(kBadRequest, "no such kind of picture");
    const std::string character = CharacterNamed(request, body["character_name"].AsString());
    const std::string context = body["context_message"].AsString();
    const auto seed = static_cast<uint32_t>(std::hash<std::string>{}(context + RandomDigits(6)));
    const std::string png = DrawChatPicture(request.Content, character, seed);
    if (png.empty()) {
        return {
            Json::Object({{"success", false}, {"message", "nothing to draw"}}).ToString(), 200, {}, "application/json"};
    }
    const std::string id = Codecs::ToHex(Crypto::RandomBytes(12));
    request.Db.Run("DELETE FROM chat_pictures WHERE time < ?", {Now() - 86'400});
    request.Db.Run("INSERT INTO chat_pictures (id, time, png) VALUES (?, ?, ?)", {id, Now(), png});
    const std::string host = request.Headers.Get("host");
    if (host.empty()) throw Refusal(kBadRequest, "no host");
    return {Json::Object({{"success", true},
                          {"image_url", "http://" + host + "/aichat/pictures/" + id + ".png"},
                          {"message", ""},
                          {"provider", "quayside"}})
                .ToString(),
            200,
            {},
            "application/json"};
}

Reply ServeChatPictureFile(const Request& request) {
    static const Regex name(R"(^/aichat/pictures/([0-9a-f]{24})\.png$)");
    const auto match = name.Match(request.Path);
    if (!match) throw Refusal(kNotFound, "no such picture");
    const Json found = request.Db.Row("SELECT png FROM chat_pictures WHERE id = ?", {match->Groups[1]});
    if (found.IsNull()) throw Refusal(kNotFound, "no such picture");
    return {.Body = found["png"].AsString(), .ContentType = "image/png"};
}

}  // namespace backend
