#pragma once

#include <gmock/gmock.h>

#include "backend/LocalServer.h"
#include "backend/Services.h"
#include "engine/core/Strings.h"
#include "engine/io/Files.h"
#include "engine/io/Http.h"
#include "engine/io/Paths.h"
#include "engine/io/Preferences.h"
#include "engine/io/Settings.h"
#include "engine/io/SystemClock.h"
#include "engine/ui/Input.h"
#include "framework/foundation/codecs/nvBase64.h"
#include "framework/foundation/files/nvStorage.h"
#include "framework/online/server/nvRivetMng.h"
#include "platform/Platform.h"
#include "platform/desktop/online/StandIn.h"

using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

/// An installation that can be restarted, and the real server that it talks to. Each frame waits for its requests.
class OnlineTest : public testing::Test {
protected:
    using Lines = std::vector<std::string>;
    using Text = const std::string&;

    OnlineTest() {
        SystemClock::UseManual(DateTime(2027, 1, 4, 10));
        Http::SetDeterministic(true);
        Install("first");
        StartServer();
    }
    ~OnlineTest() override { stage.reset(); }

    void StartServer() {
        server.reset();
        server.emplace(LocalServer::Options{folder.Path() / "server", folder.Path() / "served"});
        Settings::Set("server.url", server->Url());
    }

    void Install(const std::string& name) {
        stage.reset();
        Paths::SetData(folder.Path() / name);
        Preferences::Close();
        Preferences::Open(Paths::Data());
    }

    /// Starts the installation again, with only what it had saved.
    void Launch(std::string_view services = "<nvRivetMng/>") {
        Install(Paths::Data().filename());
        stage.emplace();
        Screens::InstantiateText(services);
        rivet = nvRivetMng::inst();
    }

    void Run(float seconds = 0.2f) {
        for (long frame = std::lround(seconds * 20); frame > 0; --frame) stage->Step(0.05f);
    }

    void Serve(const std::string& name, std::string_view json) {
        Files::Write(folder.Path() / "served/Rivet" / (name + ".txt"), nvBase64::EncodeCrypt(json));
    }
    static void Cache(const std::string& name, std::string_view json) { nvStorage::SaveEnc(name + "20221209", json); }

    /// The fields of what the server has logged, oldest first.
    std::vector<Json> ServerLogs(std::string_view kind) {
        const Json rows = db.Run("SELECT fields FROM logs WHERE kind = ? ORDER BY id", {kind});
        std::vector<Json> logs;
        for (const Json& row : rows.Items()) logs.push_back(Json::Parse(row["fields"].AsString()));
        return logs;
    }

    /// What a stand-in was asked, of the calls that begin so.
    template <class Service>
    static Lines Calls(std::string_view beginning = {}) {
        Lines calls = dynamic_cast<StandIn&>(Platform::Get<Service>()).Calls();
        std::erase_if(calls, [&](Text call) { return !call.starts_with(beginning); });
        return calls;
    }

    void Tap(std::string_view name) {
        const Vec2 pixel = stage->CanvasToScreen(Ref<Node>(stage->Root())->FindDeep(name)->CanvasBounds().Center());
        Input::FeedPointerDown(pixel);
        Input::FeedPointerUp(pixel);
        Run();
    }

    TemporaryFolder folder;
    backend::Database db{folder.Path() / "server"};
    std::optional<LocalServer> server;
    std::optional<Stage> stage;
    Ref<nvRivetMng> rivet;
    Object listener;
};
