#include <httplib.h>
#include <jsc/jsc.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

#include "platform/Platform.h"
#include "platform/WebView.h"
#include "support/StageTest.h"
#include "support/VirtualDisplay.h"

namespace {

/// Pages on loopback, as the partner's stand-ins serve them.
class Pages {
public:
    Pages() {
        m_server.Get("/page", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(R"html(<html><body><a id="out" href="https://partner.example/landing">out</a>
                <a id="away" href="https://elsewhere.example/">away</a>
                <button id="close" onclick="quayside.post('close_webview')">close</button></body></html>)html",
                                 "text/html");
        });
        m_server.Get("/red", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(R"html(<html><body style="margin:0;background:#ff0000"></body></html>)html",
                                 "text/html");
        });
        m_server.Get("/slow", [this](const httplib::Request&, httplib::Response& response) {
            ++m_slowAsked;
            std::this_thread::sleep_for(std::chrono::milliseconds(800));
            response.set_content("<html><body style=\"background:#0000ff\">slow</body></html>", "text/html");
            ++m_slowAnswered;
        });
        m_server.Get("/missing", [](const httplib::Request&, httplib::Response& response) {
            response.status = 404;
            response.set_content("<html><body>gone</body></html>", "text/html");
        });
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        // Stopped before it listens, the server would listen for ever, and the test would not end.
        while (!m_server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~Pages() {
        m_server.stop();
        m_thread.join();
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(m_port) + path; }
    /// Whether every ask for the slow page has been answered.
    bool SlowAnswered() const { return m_slowAnswered == m_slowAsked; }

private:
    httplib::Server m_server;
    std::thread m_thread;
    int m_port = 0;
    std::atomic<int> m_slowAsked = 0, m_slowAnswered = 0;
};

/// The toolkit that shows the pages opens its display once in a process, and cannot go on once that display has gone:
/// the pages' tests share one server, which lasts as long as the process, and which `DISPLAY` names while each runs.
class SharedDisplay {
public:
    SharedDisplay() {
        if (const char* display = std::getenv("DISPLAY")) m_previous = display;
        if (!Server().name.empty()) setenv("DISPLAY", Server().name.c_str(), 1);
    }
    ~SharedDisplay() {
        if (m_previous)
            setenv("DISPLAY", m_previous->c_str(), 1);
        else
            unsetenv("DISPLAY");
    }
    SharedDisplay(const SharedDisplay&) = delete;
    SharedDisplay& operator=(const SharedDisplay&) = delete;

    bool IsRunning() const { return !Server().name.empty(); }
    const std::string& Problem() const { return Server().problem; }

private:
    struct Started {
        std::string name, problem;
    };
    static const Started& Server() {
        static const Started started = [] {
            // Never destroyed: the server ends with the process. What `DISPLAY` was, the first test puts back.
            const VirtualDisplay& display = *new VirtualDisplay;
            return Started{.name = display.IsRunning() ? std::getenv("DISPLAY") : "", .problem = display.Problem()};
        }();
        return started;
    }

    std::optional<std::string> m_previous;
};

class WebPages : public StageTest {
protected:
    void SetUp() override {
        ASSERT_EQ(display.Problem(), "");
        if (!display.IsRunning()) GTEST_SKIP() << "Xvfb is needed";
    }

    /// Plays frames in real time, for the page runs in processes of its own, until `done` or the time is up. The
    /// time is the clock's, not a count of frames, which a loaded machine may stretch without end.
    testing::AssertionResult Until(const std::function<bool()>& done, int milliseconds = 60000) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() >= end)
                return testing::AssertionFailure() << "not done within " << milliseconds << " ms";
            Frame();
        }
        return testing::AssertionSuccess();
    }
    /// Plays frames in real time for so long.
    void Wait(int milliseconds) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
        while (std::chrono::steady_clock::now() < end) Frame();
    }

    SharedDisplay display;
    Pages pages;

private:
    void Frame() {
        RunFrames();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
};

}  // namespace

/// A real page loads, runs a script, posts its message, and an address that leaves it is hooked, not loaded; one
/// that no host allows is refused with an error.
TEST_F(WebPages, APageLoadsTalksBackAndIsKeptToItsHosts) {
    std::unique_ptr<WebView> view = Platform::Get<WebViews>().Create();
    ASSERT_TRUE(view->IsInitialized());
    std::vector<std::string> loaded, messages, hooked, errors;
    Object owner;
    view->OnLoaded.Subscribe(&owner, [&](const std::string& url) { loaded.push_back(url); });
    view->OnMessage.Subscribe(&owner, [&](const std::string& text) { messages.push_back(text); });
    view->OnHooked.Subscribe(&owner, [&](const std::string& url) { hooked.push_back(url); });
    view->OnError.Subscribe(&owner, [&](const std::string& reason) { errors.push_back(reason); });
    view->SetAllowedHosts({"127.0.0.1"});
    view->SetHookPattern("^https://partner\\.example/");

    view->Load(pages.Url("/page"));
    view->Show();
    ASSERT_TRUE(Until([&] { return !loaded.empty(); }));
    EXPECT_EQ(loaded.front(), pages.Url("/page"));

    view->Evaluate("document.getElementById('close').click()");
    ASSERT_TRUE(Until([&] { return !messages.empty(); }));
    EXPECT_EQ(messages, std::vector<std::string>{"close_webview"});

    view->Evaluate("document.getElementById('out').click()");
    ASSERT_TRUE(Until([&] { return !hooked.empty(); }));
    EXPECT_EQ(hooked.front(), "https://partner.example/landing");

    view->Evaluate("document.getElementById('away').click()");
    ASSERT_TRUE(Until([&] { return !errors.empty(); }));
    EXPECT_EQ(errors.front(), "refused: https://elsewhere.example/");
    EXPECT_EQ(view->Address(), pages.Url("/page"));

    errors.clear();
    view->Load("file:///etc/passwd");
    ASSERT_TRUE(Until([&] { return !errors.empty(); }));
    EXPECT_EQ(loaded.size(), 1u);
}

TEST_F(WebPages, AnHttpErrorIsToldWithItsStatus) {
    std::unique_ptr<WebView> view = Platform::Get<WebViews>().Create();
    ASSERT_TRUE(view->IsInitialized());
    int status = 0;
    Object owner;
    view->OnHttpError.Subscribe(&owner, [&](int code, const std::string&) { status = code; });
    view->SetAllowedHosts({"127.0.0.1"});
    view->Load(pages.Url("/missing"));
    ASSERT_TRUE(Until([&] { return status != 0; }));
    EXPECT_EQ(status, 404);
}

/// Drawn for the game, a page comes as pictures of the rectangle that the margins leave, and follows the page as it
/// changes: the first picture counted after the load, a script or new margins already shows what they did. Hidden,
/// it gives none. No window of its own shows meanwhile.
TEST_F(WebPages, APageDrawnInTheGameComesAsPicturesOfItsFrame) {
    std::unique_ptr<WebView> view = Platform::Get<WebViews>().Create();
    ASSERT_TRUE(view->IsInitialized());
    bool loaded = false;
    std::uint64_t atLoad = 0;
    Object owner;
    view->OnLoaded.Subscribe(&owner, [&](const std::string&) {
        loaded = true;
        atLoad = view->Snapshots();
    });
    view->SetAllowedHosts({"127.0.0.1"});
    view->SetDrawnInGame(true);
    const Vec2 screen = Stage::Current().ScreenSize();
    view->SetMargins(10, 20, 30, 40);
    view->Show();
    view->Load(pages.Url("/red"));
    ASSERT_TRUE(Until([&] { return loaded; }));

    const auto middle = [&] {
        const Picture& page = view->Snapshot();
        return page.pixels[static_cast<size_t>(page.height / 2) * page.width + page.width / 2];
    };
    ASSERT_TRUE(Until([&] { return view->Snapshots() > atLoad; }));
    EXPECT_EQ(middle(), Color32(255, 0, 0));
    EXPECT_EQ(view->Snapshot().width, static_cast<int>(screen.x) - 40);
    EXPECT_EQ(view->Snapshot().height, static_cast<int>(screen.y) - 60);

    view->Evaluate("document.body.style.background = '#00ff00'");
    std::uint64_t before = view->Snapshots();
    ASSERT_TRUE(Until([&] { return view->Snapshots() > before; }));
    EXPECT_EQ(middle(), Color32(0, 255, 0));

    view->SetMargins(100, 200, 100, 300);
    before = view->Snapshots();
    ASSERT_TRUE(Until([&] { return view->Snapshots() > before; }));
    EXPECT_EQ(view->Snapshot().width, static_cast<int>(screen.x) - 200);
    EXPECT_EQ(view->Snapshot().height, static_cast<int>(screen.y) - 500);

    view->Hide();
    EXPECT_EQ(view->Snapshot().width, 0);
    RunFrames(20);
    EXPECT_EQ(view->Snapshot().width, 0);
}

/// A page asked for while the last is still loading, or before it has started, is the only load told, and the
/// first picture counted after it shows that page, not the last.
TEST_F(WebPages, OnlyTheLastPageAskedForIsToldLoaded) {
    // Asked for at once, and once the slow page has started.
    for (const int between : {0, 200}) {
        SCOPED_TRACE(between);
        std::unique_ptr<WebView> view = Platform::Get<WebViews>().Create();
        ASSERT_TRUE(view->IsInitialized());
        std::vector<std::string> loaded, errors;
        std::uint64_t atLoad = 0;
        Object owner;
        view->OnLoaded.Subscribe(&owner, [&](const std::string& url) {
            loaded.push_back(url);
            atLoad = view->Snapshots();
        });
        view->OnError.Subscribe(&owner, [&](const std::string& reason) { errors.push_back(reason); });
        view->SetAllowedHosts({"127.0.0.1"});
        view->SetDrawnInGame(true);
        view->SetMargins(0, 0, 0, 0);
        view->Show();
        view->Load(pages.Url("/slow"));
        if (between > 0) Wait(between);
        view->LoadHtml(R"(<html><body style="margin:0;background:#ff0000"></body></html>)", pages.Url("/banner/"));
        ASSERT_TRUE(Until([&] { return !loaded.empty() && view->Snapshots() > atLoad; }));
        const Picture& page = view->Snapshot();
        EXPECT_EQ(page.pixels[static_cast<size_t>(page.height / 2) * page.width + page.width / 2], Color32(255, 0, 0));
        // Until the slow page has answered, if its load got as far as asking, and its answer has reached the page's
        // process.
        ASSERT_TRUE(Until([&] { return pages.SlowAnswered(); }));
        Wait(300);
        EXPECT_EQ(loaded, std::vector<std::string>{pages.Url("/banner/")});
        EXPECT_EQ(errors, std::vector<std::string>{});
    }
}

/// The engine's scripts run in contexts that it lets go of as it likes, and a program built with the sanitizers checks
/// what the engine frees no differently from a plain one. The web view starts the engine first, as in the game: a
/// script context made before it leaves the pages of the tests after it unable to load.
class WebEngine : public WebPages {};

TEST_F(WebEngine, LetsGoOfItsScriptContexts) {
    const std::unique_ptr<WebView> view = Platform::Get<WebViews>().Create();
    ASSERT_TRUE(view->IsInitialized());
    for (int round = 0; round < 2; ++round) {
        JSCContext* context = jsc_context_new();
        JSCValue* sum = jsc_context_evaluate(context, "20 + 22", -1);
        EXPECT_EQ(jsc_value_to_int32(sum), 42);
        g_object_unref(sum);
        g_object_unref(context);
    }
}
