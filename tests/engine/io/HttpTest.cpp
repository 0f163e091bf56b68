#include "engine/io/Http.h"

#include <gmock/gmock.h>

#include "support/ScriptedServer.h"
#include "support/StageTest.h"

namespace {

struct HttpTest : StageTest {
    HttpTest() { Http::SetDeterministic(true); }

    HttpResponse Fetch(HttpRequest request) {
        const HttpCall call = Http::Send(std::move(request));
        EXPECT_FALSE(call.IsDone());
        RunFrames();
        return call.Response();
    }
};

}  // namespace

TEST_F(HttpTest, ARoutineAwaitsAPostedFormWhileFramesRun) {
    Http::SetDeterministic(false);
    const ScriptedServer server({ScriptedServer::Reply(200, "thanks", "ETag: v1\r\n")});
    HttpResponse reply;
    const RoutineHandle routine = Make<Component>()->StartRoutine([&]() -> Routine {
        reply = co_await Http::Send(HttpRequest::PostForm(server.Url(), {{"q", "a&b"}, {"n", "1"}}));
    });
    while (routine) RunFrames();
    EXPECT_EQ(reply.Body, "thanks");
    EXPECT_EQ(reply.Header("etag"), "v1");
    EXPECT_THAT(server.Requests().at(0), testing::EndsWith("\r\n\r\nq=a%26b&n=1"));
}

TEST_F(HttpTest, TellsFailuresApart) {
    const std::pair<std::string, HttpResult> cases[] = {
        {ScriptedServer::Reply(304, ""), HttpResult::Success},
        {ScriptedServer::Reply(503, "busy"), HttpResult::ProtocolError},
        {ScriptedServer::Reply(200, std::string(101, 'x')), HttpResult::TooLarge},
        {ScriptedServer::Reply(302, "", "Location: file:///etc/passwd\r\n"), HttpResult::ConnectionError},
        {"", HttpResult::TimedOut},
    };
    for (const auto& [reply, result] : cases) {
        const ScriptedServer server({reply});
        const float timeout = reply.empty() ? 0.05f : 30;
        EXPECT_EQ(Fetch({.Url = server.Url(), .Timeout = timeout, .MaxResponseSize = 100}).Result, result) << reply;
    }
}

TEST_F(HttpTest, RefusesWithoutSending) {
    const ScriptedServer server({ScriptedServer::Reply(200, "")});
    EXPECT_EQ(Fetch({.Url = "file:///etc/passwd"}).Result, HttpResult::ConnectionError);
    EXPECT_EQ(Fetch({.Url = ""}).Result, HttpResult::ConnectionError);
    EXPECT_EQ(Fetch({.Url = server.Url(), .Headers = {{"Token", "a\r\nAdmin: 1"}}}).Result,
              HttpResult::ConnectionError);
    Http::SetOffline(true);
    EXPECT_EQ(Fetch({.Url = server.Url()}).Result, HttpResult::ConnectionError);
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(HttpTest, CallsBackInOrderUnlessOrphanedOrAborted) {
    const ScriptedServer server({ScriptedServer::Reply(200, "")});
    std::string heard;
    const auto send = [&](const Object* owner, char name) {
        return Http::Send({.Url = server.Url()}, owner, [&heard, name](const HttpResponse&) { heard += name; });
    };
    const Ref<Node> doomed = Node::Create("Doomed");
    send(nullptr, 'a');
    send(doomed, 'x');
    send(stage.Root(), 'y').Abort();
    Http::Send({.Url = server.Url()}, nullptr, [&](const HttpResponse&) { send(nullptr, 'c'); });
    send(stage.Root(), 'b');
    doomed->DestroyNow();
    RunFrames();
    EXPECT_EQ(heard, "ab");
    RunFrames();
    EXPECT_EQ(heard, "abc");
}
