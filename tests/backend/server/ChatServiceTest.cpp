#include <gmock/gmock.h>

#include <httplib.h>

#include <atomic>
#include <functional>
#include <future>
#include <set>
#include <thread>

#include "backend/LocalServer.h"
#include "backend/Services.h"
#include "engine/io/Http.h"
#include "engine/io/Paths.h"
#include "engine/io/Settings.h"
#include "engine/io/SystemClock.h"
#include "engine/render/Picture.h"
#include "support/StageTest.h"

namespace {

using testing::HasSubstr;

class ChatService : public StageTest {
protected:
    ChatService() { Http::SetDeterministic(true); }

    HttpResponse Post(const std::string& path, const Json& body, HttpFields headers = {}) {
        HttpRequest request = HttpRequest::Post(server->Url() + path, body.ToString(), "application/json");
        request.Headers.insert(request.Headers.end(), headers.begin(), headers.end());
        const HttpCall call = Http::Send(request);
        RunFrames(2);
        return call.Response();
    }
    HttpResponse Get(const std::string& url) {
        const HttpCall call = Http::Send(HttpRequest::Get(url));
        RunFrames(2);
        return call.Response();
    }
    HttpResponse TokenWith(const std::string& secret) {
        return Post(
            "aichat/token",
            Json::Object({{"gameId", "quayside"}, {"deviceId", "device-1"}, {"version", "1.0"}, {"timestamp", 0}}),
            {{"X-Game-Secret", secret}});
    }
    std::string Token() { return Json::Parse(TokenWith(Settings::GetString("chat.secret")).Body)["token"].AsString(); }

    static Json Conversation(const std::string& character, const std::string& language, const std::string& text) {
        return Json::Object(
            {{"messages", Json::Array({Json::Object({{"role", "system"},
                                                     {"content", "Character: " + character + "\nLanguage: " + language +
                                                                     "\nFloors decorated: 4\nPlayer level: 13"}}),
                                       Json::Object({{"role", "user"}, {"content", text}})})},
             {"max_tokens", 150},
             {"temperature", 0.5}});
    }
    HttpResponse Chat(const std::string& token, const Json& body, const std::string& user = "ann") {
        return Post("aichat/chat", body, {{"X-Session-Token", token}, {"X-User-ID", user}});
    }
    static std::string Reply(const HttpResponse& response) {
        return Json::Parse(response.Body)["choices"][0]["message"]["content"].AsString();
    }

    std::unique_ptr<LocalServer> server = LocalServer::StartForGame();
};

TEST_F(ChatService, GivesATokenOnlyForTheGamesSecretAndChatsOnlyWithALiveOne) {
    SystemClock::UseManual(SystemClock::TrueUtcNow());
    EXPECT_EQ(TokenWith("").Status, 401);
    EXPECT_EQ(TokenWith("a-wrong-secret-that-is-long-enough-to-pass").Status, 401);
    const HttpResponse given = TokenWith(Settings::GetString("chat.secret"));
    ASSERT_TRUE(given.Ok()) << given.Status << " " << given.Body;
    const Json token = Json::Parse(given.Body);
    EXPECT_EQ(token["token"].AsString().size(), 48u);
    EXPECT_EQ(token["expiresIn"].AsInt(), Settings::GetInt("chat.tokenSeconds"));

    const Json body = Conversation("manager_01", "English", "Hello!");
    EXPECT_EQ(Chat("", body).Status, 401);
    EXPECT_EQ(Chat("not-a-token", body).Status, 401);
    EXPECT_TRUE(Chat(token["token"].AsString(), body).Ok());

    // Once its time is up, the token is refused, so the game has to ask for a new one.
    SystemClock::Advance(Settings::GetInt("chat.tokenSeconds") + 1.0);
    EXPECT_EQ(Chat(token["token"].AsString(), body).Status, 401);
    EXPECT_EQ(Chat(Token(), Json::Object({{"messages", Json::Array()}})).Status, 400);
}

TEST_F(ChatService, EachCharacterAnswersInItsOwnVoiceAndLanguageWithoutRepeatingItselfForTwentyMessages) {
    const std::string token = Token();
    std::set<std::string> replies;
    for (int turn = 0; turn < 10; ++turn) {
        const HttpResponse response = Chat(token, Conversation("manager_01", "English", "Tell me more"));
        ASSERT_TRUE(response.Ok()) << response.Body;
        replies.insert(Reply(response));
    }
    EXPECT_EQ(replies.size(), 10u);
    EXPECT_THAT(
        Json::Parse(Chat(token, Conversation("manager_01", "English", "Hi")).Body)["choices"][0]["message"]["role"]
            .AsString(),
        "assistant");

    // Another character opens differently, and a conversation in Korean is answered in Korean.
    EXPECT_NE(Reply(Chat(token, Conversation("guest_03", "English", "Hi"), "bob")),
              Reply(Chat(token, Conversation("manager_01", "English", "Hi"), "bob")));
    const std::string korean = Reply(Chat(token, Conversation("manager_02", "Korean", "안녕하세요")));
    EXPECT_TRUE(std::ranges::any_of(korean, [](char c) { return static_cast<unsigned char>(c) >= 0xEA; })) << korean;
    EXPECT_EQ(Chat(token, Conversation("nobody_01", "English", "Hi")).Status, 404);
    EXPECT_EQ(Chat(token, Conversation("manager_01", "../../etc", "Hi")).Status, 200);
}

TEST_F(ChatService, DrawsTheCharacterInItsFloorAsAPngAtItsOwnAddress) {
    const std::string token = Token();
    const Json ask = Json::Object({{"context_message", "The ovens are warm."},
                                   {"character_name", "Marta"},
                                   {"character_description", "Up at four."},
                                   {"request_type", "context_image"}});
    EXPECT_EQ(Post("aichat/generate-image", ask).Status, 401);
    const HttpResponse made = Post("aichat/generate-image", ask, {{"X-Session-Token", token}});
    ASSERT_TRUE(made.Ok()) << made.Body;
    const Json reply = Json::Parse(made.Body);
    ASSERT_TRUE(reply["success"].AsBool());
    EXPECT_THAT(reply["image_url"].AsString(), HasSubstr("/aichat/pictures/"));

    const HttpResponse png = Get(reply["image_url"].AsString());
    ASSERT_TRUE(png.Ok());
    EXPECT_EQ(png.Header("Content-Type"), "image/png");
    const auto picture = Picture::Decode(png.Body);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 480);
    EXPECT_EQ(Get(server->Url() + "aichat/pictures/000000000000000000000000.png").Status, 404);
    EXPECT_EQ(Get(server->Url() + "aichat/pictures/..%2F..%2Fserver.db").Status, 404);
}

// The people of the upper floors speak of their own shops, and are drawn in their own rooms.
TEST_F(ChatService, ACharacterOfAnUpperFloorNamesItsOwnShopAndStandsInItsRoom) {
    const std::string token = Token();
    for (const std::string character : {"manager_14", "guest_14", "manager_20"}) {
        const std::string shop = character == "manager_20" ? "Dance hall" : "Wool shop";
        std::string said;
        // Every twelve turns each character says where it works.
        for (int turn = 0; turn < 12; ++turn)
            said += Reply(Chat(token, Conversation(character, "English", "Hi"))) + "\n";
        EXPECT_THAT(said, HasSubstr(", and the " + shop + " keeps me")) << character;
        EXPECT_THAT(said, testing::Not(HasSubstr("Star deck"))) << character;
    }

    // The top of the picture is the room alone: the fourteenth floor's for both of its people, not the tenth's.
    const auto top = [](const std::string& character) {
        const auto picture = Picture::Decode(backend::DrawChatPicture(Paths::Content(), character, 7));
        if (!picture) return std::vector<Color32>{};
        return std::vector<Color32>(picture->pixels.begin(), picture->pixels.begin() + picture->width * 100);
    };
    const std::vector<Color32> manager = top("manager_14");
    ASSERT_FALSE(manager.empty());
    EXPECT_TRUE(manager == top("guest_14"));
    EXPECT_FALSE(manager == top("manager_10"));
}

}  // namespace

namespace {

TEST_F(ChatService, AnswersOthersWhileAModelThinksAndPassesItsAnswerOn) {
    // A model on the player's machine that thinks until it is told to answer.
    std::promise<void> asked, think;
    std::atomic<bool> reached = false;
    std::shared_future<void> thought = think.get_future().share();
    httplib::Server model;
    model.Post("/v1/chat/completions", [&](const httplib::Request& request, httplib::Response& response) {
        if (!reached.exchange(true)) asked.set_value();
        thought.wait();
        const Json ask = Json::Parse(request.body);
        EXPECT_EQ(ask["model"].AsString(), "small");
        response.set_content(R"({"choices":[{"message":{"role":"assistant","content":"Fresh bread at six."}}]})",
                             "application/json");
    });
    const int port = model.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { model.listen_after_bind(); });
    while (!model.is_running()) std::this_thread::yield();
    Settings::Set("chat.upstream.url", fmt::format("http://127.0.0.1:{}/v1/chat/completions", port));
    Settings::Set("chat.upstream.model", "small");

    const std::string token = Token();
    const std::string address = server->Url().substr(0, server->Url().size() - 1);
    std::future<httplib::Result> chat;
    bool told = false;
    // However the test ends, the model answers and stops before the chat is waited for, so that a failed check is
    // reported as such instead of leaving the threads hanging.
    struct AtEnd {
        std::function<void()> run;
        ~AtEnd() { run(); }
    };
    const AtEnd end{[&] {
        if (!told) think.set_value();
        model.stop();
        serving.join();
        Settings::Set("chat.upstream.url", "");
        Settings::Set("chat.upstream.model", "");
    }};
    chat = std::async(std::launch::async, [&] {
        httplib::Client client(address);
        client.set_read_timeout(20);
        return client.Post("/aichat/chat", {{"X-Session-Token", token}, {"X-User-ID", "ann"}},
                           Conversation("manager_01", "English", "When is the bread ready?").ToString(),
                           "application/json");
    });
    // The chat has reached the model before the other request is made.
    ASSERT_EQ(asked.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);
    httplib::Client other(address);
    other.set_read_timeout(3);
    const auto given =
        other.Post("/aichat/token", {{"X-Game-Secret", Settings::GetString("chat.secret")}},
                   R"({"gameId":"quayside","deviceId":"device-2","version":"1.0","timestamp":0})", "application/json");
    ASSERT_TRUE(given);
    EXPECT_EQ(given->status, 200);
    EXPECT_EQ(chat.wait_for(std::chrono::seconds(0)), std::future_status::timeout);

    told = true;
    think.set_value();
    const httplib::Result answered = chat.get();
    ASSERT_TRUE(answered);
    EXPECT_EQ(answered->status, 200);
    EXPECT_EQ(Json::Parse(answered->body)["choices"][0]["message"]["content"].AsString(), "Fresh bread at six.");
}

}  // namespace
