#include <SDL.h>
#include <webkit2/webkit2.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/scene/Stage.h"
#include "platform/Platform.h"
#include "platform/WebView.h"

namespace {

constexpr const char* kChannel = "quayside";
// The page's word that it has been through a frame since the view last asked, at the size that it tells: what was
// asked before (a script, a load, a new size, and what the page does on a resize) has then happened.
constexpr const char* kDrawnChannel = "quaysideDrawn";
std::string DrawnScript(std::uint64_t ask) {
    return "requestAnimationFrame(function () { requestAnimationFrame(function () {"
           " window.webkit.messageHandlers.quaysideDrawn.postMessage([" +
           std::to_string(ask) + ", window.innerWidth, window.innerHeight]); }); });";
}
// How long a picture waits for the page to answer before it is taken as it is. Every load's end asks again, so only
// a page whose scripts have stopped keeps it waiting; a busy machine may take seconds over a page's first frames.
constexpr gint64 kDrawnPatience = 15'000'000;
// A script that reaches the page just as a load ends may not run there, and then no answer comes: an ask that has
// waited this long is made again, and an answer to any ask since the first counts.
constexpr gint64 kDrawnAskAgain = 1'000'000;
// Gives the page `quayside.post(text)`, which reaches `WebView::OnMessage`.
constexpr const char* kBridge =
    "window.quayside = {post: function (text) { window.webkit.messageHandlers.quayside.postMessage(String(text)); }};";
constexpr int kDefaultWidth = 480, kDefaultHeight = 800;

class DesktopWebView;

/// Runs the toolkit's loop inside the game's frame, and hands each view's callbacks on after it, so that a handler
/// may close or destroy its view.
class WebPump final : public StageSystem {
public:
    static bool Started() {
        static const bool started = [] {
            // The page is drawn without sharing buffers or GL with the game's thread, which would leave the game's own
            // frame blank once a page has shown.
            setenv("WEBKIT_DISABLE_COMPOSITING_MODE", "1", 0);
            setenv("WEBKIT_DISABLE_DMABUF_RENDERER", "1", 0);
            // SDL may be offscreen while a display is there: the page then still shows in its own window.
            if (!gtk_init_check(nullptr, nullptr)) {
                Log::Warning("[WebView] No display for web pages");
                return false;
            }
            return true;
        }();
        return started;
    }

    uint64_t Add(DesktopWebView* view) {
        m_views[++m_last] = view;
        return m_last;
    }
    void Remove(uint64_t id) { m_views.erase(id); }
    void Queue(uint64_t id, std::function<void()> call) { m_queue.emplace_back(id, std::move(call)); }

    void Tick(Phase phase) override {
        if (phase != Phase::Network || !Started()) return;
        // The toolkit may make a GL context of its own current; the game's is put back before it draws.
        SDL_Window* window = SDL_GL_GetCurrentWindow();
        SDL_GLContext context = SDL_GL_GetCurrentContext();
        // Bounded, so that a busy page cannot hold the frame.
        for (int i = 0; i < 200 && g_main_context_pending(nullptr); ++i) g_main_context_iteration(nullptr, FALSE);
        if (context) {
            // SDL remembers what it made current, not what is: it is told twice.
            SDL_GL_MakeCurrent(window, nullptr);
            SDL_GL_MakeCurrent(window, context);
        }
        for (auto& [id, view] : m_views) Snap(*view);
        std::deque<std::pair<uint64_t, std::function<void()>>> queue;
        queue.swap(m_queue);
        for (auto& [id, call] : queue)
            if (m_views.contains(id)) call();
    }

private:
    static void Snap(DesktopWebView& view);

    std::map<uint64_t, DesktopWebView*> m_views;
    std::deque<std::pair<uint64_t, std::function<void()>>> m_queue;
    uint64_t m_last = 0;
};

class DesktopWebView final : public WebView {
public:
    DesktopWebView() : m_pump(Stage::System<WebPump>()) {
        m_id = m_pump.Add(this);
        if (!WebPump::Started()) return;
        WebKitUserContentManager* content = webkit_user_content_manager_new();
        webkit_user_content_manager_add_script(
            content, webkit_user_script_new(kBridge, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                            WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr));
        g_signal_connect(content, "script-message-received::quayside", G_CALLBACK(OnScriptMessage), this);
        webkit_user_content_manager_register_script_message_handler(content, kChannel);
        g_signal_connect(content, "script-message-received::quaysideDrawn", G_CALLBACK(OnDrawnMessage), this);
        webkit_user_content_manager_register_script_message_handler(content, kDrawnChannel);

        m_window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
        gtk_window_set_title(GTK_WINDOW(m_window), "Quayside");
        gtk_window_set_default_size(GTK_WINDOW(m_window), kDefaultWidth, kDefaultHeight);
        // Closing the window is the player's way back, beside the page's own button.
        g_signal_connect(m_window, "delete-event", G_CALLBACK(OnDeleteEvent), this);
        m_view = WEBKIT_WEB_VIEW(webkit_web_view_new_with_user_content_manager(content));
        g_object_unref(content);
        // Drawn in software, so that the page never shares the GL of the game's thread.
        webkit_settings_set_hardware_acceleration_policy(webkit_web_view_get_settings(m_view),
                                                         WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
        g_signal_connect(m_view, "load-changed", G_CALLBACK(OnLoadChanged), this);
        g_signal_connect(m_view, "load-failed", G_CALLBACK(OnLoadFailed), this);
        g_signal_connect(m_view, "decide-policy", G_CALLBACK(OnDecidePolicy), this);
        g_signal_connect(m_view, "size-allocate", G_CALLBACK(OnSizeAllocate), this);
        gtk_container_add(GTK_CONTAINER(m_window), GTK_WIDGET(m_view));
        gtk_widget_show(GTK_WIDGET(m_view));
    }

    ~DesktopWebView() override {
        m_pump.Remove(m_id);
        // A picture on its way finds the view gone.
        g_cancellable_cancel(m_snapping);
        g_object_unref(m_snapping);
        // The toolkit's objects may outlive this one while the page's process still talks to them (a load that is
        // stopped as the view goes reports its end later): none of their signals reaches it from here on.
        if (m_view) {
            g_signal_handlers_disconnect_by_data(webkit_web_view_get_user_content_manager(m_view), this);
            g_signal_handlers_disconnect_by_data(m_view, this);
        }
        if (m_window) g_signal_handlers_disconnect_by_data(m_window, this);
        if (m_window) gtk_widget_destroy(m_window);
        if (m_offscreen) gtk_widget_destroy(m_offscreen);
    }

    bool IsInitialized() const override { return m_view != nullptr; }

    void Load(const std::string& url) override {
        if (!Check(url)) return;
        Start([this, url] { webkit_web_view_load_uri(m_view, url.c_str()); });
    }

    void LoadHtml(const std::string& html, const std::string& baseUrl) override {
        if (!Check(baseUrl)) return;
        Start([this, html, baseUrl] { webkit_web_view_load_html(m_view, html.c_str(), baseUrl.c_str()); });
    }

    void Evaluate(const std::string& script) override {
        if (!m_view) return;
        webkit_web_view_evaluate_javascript(m_view, script.c_str(), -1, nullptr, nullptr, nullptr, nullptr, nullptr);
        AwaitDrawn();
    }

    void Show() override {
        m_shown = true;
        if (!m_window) return;
        Place();
        AwaitDrawn();
        if (m_inGame) return gtk_widget_show(m_offscreen);
        gtk_widget_show(m_window);
        gtk_window_present(GTK_WINDOW(m_window));
    }

    void Hide() override {
        m_shown = false;
        m_snapshot = {};
        ++m_snapshots;
        if (m_window) gtk_widget_hide(m_window);
        if (m_offscreen) gtk_widget_hide(m_offscreen);
    }

    void SetDrawnInGame(bool inGame) override {
        if (inGame == m_inGame || !m_view) return;
        m_inGame = inGame;
        // The page is drawn into a window that never shows, whose pixels the game reads.
        if (!m_offscreen) m_offscreen = gtk_offscreen_window_new();
        GtkWidget* from = inGame ? m_window : m_offscreen;
        GtkWidget* to = inGame ? m_offscreen : m_window;
        g_object_ref(m_view);
        gtk_container_remove(GTK_CONTAINER(from), GTK_WIDGET(m_view));
        gtk_container_add(GTK_CONTAINER(to), GTK_WIDGET(m_view));
        g_object_unref(m_view);
        if (!m_shown) return;
        gtk_widget_hide(from);
        Show();
    }

    const Picture& Snapshot() const override { return m_snapshot; }
    std::uint64_t Snapshots() const override { return m_snapshots; }

    bool IsShown() const override { return m_shown; }

    void SetMargins(int left, int top, int right, int bottom) override {
        m_margins = {left, top, right, bottom};
        if (m_shown) Place();
    }

    void SetAllowedHosts(std::vector<std::string> hosts) override { m_hosts = std::move(hosts); }

    void SetHookPattern(const std::string& pattern) override {
        m_hook.reset();
        if (pattern.empty()) return;
        try {
            m_hook = std::regex(pattern, std::regex::ECMAScript | std::regex::icase);
        } catch (const std::regex_error&) {
            Log::Warning("[WebView] The hook pattern is not a pattern; no address is hooked");
        }
    }

    std::string Address() const override {
        const char* uri = m_view ? webkit_web_view_get_uri(m_view) : nullptr;
        return uri ? uri : "";
    }

private:
    /// False, with `OnError`, for an address that may not load.
    bool Check(const std::string& url) {
        if (!m_view) {
            Later([this] { OnError.Raise("no display for web pages"); });
            return false;
        }
        if (WebAddresses::IsAllowed(url, m_hosts)) return true;
        const std::string shown = WebAddresses::ForLog(url);
        Log::Warning("[WebView] Refused to load {}", shown);
        Later([this, shown] { OnError.Raise("refused: " + shown); });
        return false;
    }

    /// A page asked for before the last one asked for has started may leave the engine on a blank page, though it
    /// tells the new one loaded: it is asked for once the last has started, or has come to nothing.
    void Start(std::function<void()> load) {
        if (m_awaitingStart) {
            m_next = std::move(load);
            return;
        }
        m_awaitingStart = true;
        load();
    }
    /// A page that was asked for and stopped by the policy does not start.
    void NothingStarted() {
        if (!m_next) return;
        m_awaitingStart = false;
        StartNext();
    }
    /// The load that waits for the last to start, once that has started or come to nothing.
    void StartNext() {
        if (!m_next) return;
        const std::function<void()> next = std::exchange(m_next, {});
        m_awaitingStart = true;
        next();
    }

    void Later(std::function<void()> call) { m_pump.Queue(m_id, std::move(call)); }

    bool IsHooked(const std::string& url) const { return m_hook && std::regex_search(url, *m_hook); }

    /// The next picture waits until the page has answered that it has drawn what it was last asked to. Asked again,
    /// it is still waited for no longer than from the first ask, and an answer to the first ask does as well.
    void AwaitDrawn(bool again = false) {
        if (!m_view) return;
        ++m_wanted;
        m_askedAt = g_get_monotonic_time();
        if (!again) {
            m_wantedAt = m_askedAt;
            m_firstAsk = m_wanted;
        }
        const std::string script = DrawnScript(m_wanted);
        webkit_web_view_evaluate_javascript(m_view, script.c_str(), -1, nullptr, nullptr, nullptr, nullptr, nullptr);
    }

    void Place() {
        int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED, width = kDefaultWidth, height = kDefaultHeight;
        if (SDL_Window* game = SDL_GL_GetCurrentWindow()) {
            SDL_GetWindowPosition(game, &x, &y);
            SDL_GetWindowSize(game, &width, &height);
        } else {
            x = y = 0;
        }
        const auto [left, top, right, bottom] = m_margins;
        if (m_inGame) {
            // At the size of the game's own picture, which the margins are measured on.
            const Vec2 screen = Stage::Current().ScreenSize();
            const int inWidth = std::max(1, static_cast<int>(screen.x) - left - right);
            const int inHeight = std::max(1, static_cast<int>(screen.y) - top - bottom);
            // No picture is counted at the old size: the page is asked to draw once it has the new one.
            if (std::pair(inWidth, inHeight) != m_allocated) {
                m_firstAsk = ++m_wanted;
                m_wantedAt = m_askedAt = g_get_monotonic_time();
            }
            gtk_widget_set_size_request(GTK_WIDGET(m_view), inWidth, inHeight);
            return gtk_window_resize(GTK_WINDOW(m_offscreen), inWidth, inHeight);
        }
        gtk_window_move(GTK_WINDOW(m_window), x + left, y + top);
        gtk_window_resize(GTK_WINDOW(m_window), std::max(160, width - left - right),
                          std::max(160, height - top - bottom));
    }

    static void OnScriptMessage(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer self) {
        auto* view = static_cast<DesktopWebView*>(self);
        JSCValue* value = webkit_javascript_result_get_js_value(result);
        char* text = jsc_value_to_string(value);
        std::string message = text ? text : "";
        g_free(text);
        view->Later([view, message] { view->OnMessage.Raise(message); });
    }

    static void OnDrawnMessage(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer self) {
        auto* view = static_cast<DesktopWebView*>(self);
        JSCValue* value = webkit_javascript_result_get_js_value(result);
        if (!jsc_value_is_array(value)) return;
        const auto number = [value](unsigned index) {
            JSCValue* item = jsc_value_object_get_property_at_index(value, index);
            const double result = jsc_value_is_number(item) ? jsc_value_to_double(item) : -1;
            g_object_unref(item);
            return result;
        };
        // Only the asks since what was last asked for count; a page that posts here itself gets a picture taken
        // sooner, no more.
        const double ask = number(0);
        if (ask < static_cast<double>(view->m_firstAsk) || ask > static_cast<double>(view->m_wanted)) return;
        // The page may hear of a new size after the ask: then it is asked again, until it has it.
        if (view->m_inGame && (number(1) != view->m_allocated.first || number(2) != view->m_allocated.second))
            return view->AwaitDrawn(true);
        view->m_drawn = view->m_wanted;
    }

    /// Asks the page for a picture of itself as it is now, for the last ask that it answered.
    void RequestSnapshot() {
        m_snapshotAsked = true;
        m_lastSnap = g_get_monotonic_time();
        webkit_web_view_get_snapshot(m_view, WEBKIT_SNAPSHOT_REGION_VISIBLE, WEBKIT_SNAPSHOT_OPTIONS_NONE, m_snapping,
                                     OnSnapshot, new std::pair<DesktopWebView*, std::uint64_t>(this, m_drawn));
    }

    static void OnSnapshot(GObject* web, GAsyncResult* result, gpointer data) {
        const std::unique_ptr<std::pair<DesktopWebView*, std::uint64_t>> asked(
            static_cast<std::pair<DesktopWebView*, std::uint64_t>*>(data));
        GError* error = nullptr;
        cairo_surface_t* surface = webkit_web_view_get_snapshot_finish(WEBKIT_WEB_VIEW(web), result, &error);
        if (g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED)) {
            g_error_free(error);
            if (surface) cairo_surface_destroy(surface);
            return;
        }
        if (error) g_error_free(error);
        DesktopWebView& view = *asked->first;
        view.m_snapshotAsked = false;
        // A picture asked for before the last ask, or before the view was hidden, may show the page before it.
        if (surface && asked->second == view.m_wanted && view.m_shown && view.m_inGame) view.Keep(surface);
        if (surface) cairo_surface_destroy(surface);
    }

    /// The picture, at the view's size.
    void Keep(cairo_surface_t* page) {
        const auto [width, height] = m_allocated;
        if (width <= 0 || height <= 0) return;
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
        cairo_t* cairo = cairo_create(surface);
        cairo_set_source_surface(cairo, page, 0, 0);
        cairo_paint(cairo);
        cairo_destroy(cairo);
        cairo_surface_flush(surface);
        const unsigned char* bytes = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        if (bytes && cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
            Picture picture(width, height);
            for (int y = 0; y < height; ++y) {
                const auto* row =
                    reinterpret_cast<const std::uint32_t*>(bytes + static_cast<std::ptrdiff_t>(y) * stride);
                for (int x = 0; x < width; ++x) {
                    // Native-endian ARGB, its colours multiplied by its alpha.
                    const std::uint32_t pixel = row[x];
                    const int alpha = static_cast<int>(pixel >> 24);
                    const auto plain = [alpha](std::uint32_t channel) {
                        return static_cast<std::uint8_t>(
                            alpha == 0 ? 0 : std::min(255u, (channel * 255 + alpha / 2) / alpha));
                    };
                    picture.pixels[static_cast<size_t>(y) * width + x] =
                        Color32(plain((pixel >> 16) & 0xff), plain((pixel >> 8) & 0xff), plain(pixel & 0xff),
                                static_cast<std::uint8_t>(alpha));
                }
            }
            m_snapshot = std::move(picture);
            ++m_snapshots;
            m_snapped = m_wanted;
        }
        cairo_surface_destroy(surface);
    }

    static void OnSizeAllocate(GtkWidget*, GdkRectangle* area, gpointer self) {
        auto* view = static_cast<DesktopWebView*>(self);
        if (area->width == view->m_allocated.first && area->height == view->m_allocated.second) return;
        view->m_allocated = {area->width, area->height};
        // The page hears of its new size before it hears this ask.
        view->AwaitDrawn();
    }

    static void OnLoadChanged(WebKitWebView* web, WebKitLoadEvent event, gpointer self) {
        auto* view = static_cast<DesktopWebView*>(self);
        if (event == WEBKIT_LOAD_STARTED) {
            view->m_awaitingStart = false;
            return view->StartNext();
        }
        if (event != WEBKIT_LOAD_FINISHED) return;
        // Whatever the page is now, the pictures counted from here on show it: every picture counted once a load is
        // told shows the loaded page.
        view->AwaitDrawn();
        // A load that was cancelled or stopped ends too, right after its failure: the page did not load then. A view
        // that loads a new page while the last is still loading would take that end for the new page's.
        const bool interrupted = std::exchange(view->m_interrupted, false);
        // So would the end of the last page that was already on its way when the new one was asked for: a load that
        // is asked for starts before it ends.
        if (interrupted || view->m_failed || view->m_awaitingStart) return;
        const char* uri = webkit_web_view_get_uri(web);
        std::string address = uri ? uri : "";
        view->Later([view, address] { view->OnLoaded.Raise(address); });
    }

    static gboolean OnLoadFailed(WebKitWebView*, WebKitLoadEvent, gchar* uri, GError* error, gpointer self) {
        auto* view = static_cast<DesktopWebView*>(self);
        if (view->m_next) {
            view->m_awaitingStart = false;
            view->StartNext();
        }
        // A navigation that the policy stopped is not a failure of the page.
        if (g_error_matches(error, WEBKIT_POLICY_ERROR, WEBKIT_POLICY_ERROR_FRAME_LOAD_INTERRUPTED_BY_POLICY_CHANGE) ||
            g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED)) {
            view->m_interrupted = true;
            return TRUE;
        }
        view->m_failed = true;
        std::string reason = error && error->message ? error->message : "the page did not load";
        Log::Warning("[WebView] {} did not load: {}", WebAddresses::ForLog(uri ? uri : ""), reason);
        view->Later([view, reason] { view->OnError.Raise(reason); });
        return TRUE;
    }

    static gboolean OnDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                   gpointer self) {
        auto* view = static_cast<DesktopWebView*>(self);
        if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) {
            WebKitURIResponse* response =
                webkit_response_policy_decision_get_response(WEBKIT_RESPONSE_POLICY_DECISION(decision));
            const int status = static_cast<int>(webkit_uri_response_get_status_code(response));
            if (status >= 400 && webkit_response_policy_decision_is_main_frame_main_resource(
                                     WEBKIT_RESPONSE_POLICY_DECISION(decision))) {
                const char* uri = webkit_uri_response_get_uri(response);
                std::string address = uri ? uri : "";
                view->Later([view, status, address] { view->OnHttpError.Raise(status, address); });
            }
            return FALSE;
        }
        WebKitNavigationAction* action =
            webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
        WebKitURIRequest* request = webkit_navigation_action_get_request(action);
        const char* uri = webkit_uri_request_get_uri(request);
        std::string address = uri ? uri : "";
        if (address == "about:blank") return FALSE;
        if (view->IsHooked(address)) {
            webkit_policy_decision_ignore(decision);
            view->NothingStarted();
            view->Later([view, address] { view->OnHooked.Raise(address); });
            return TRUE;
        }
        if (!WebAddresses::IsAllowed(address, view->m_hosts)) {
            webkit_policy_decision_ignore(decision);
            view->NothingStarted();
            const std::string shown = WebAddresses::ForLog(address);
            Log::Warning("[WebView] The page was refused {}", shown);
            view->Later([view, shown] { view->OnError.Raise("refused: " + shown); });
            return TRUE;
        }
        if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
            // One window: a page that opens another goes on in this one.
            webkit_policy_decision_ignore(decision);
            view->m_awaitingStart = true;
            webkit_web_view_load_uri(view->m_view, address.c_str());
            return TRUE;
        }
        view->m_failed = false;
        return FALSE;
    }

    static gboolean OnDeleteEvent(GtkWidget*, GdkEvent*, gpointer self) {
        auto* view = static_cast<DesktopWebView*>(self);
        view->Hide();
        view->Later([view] { view->OnClosed.Raise(); });
        return TRUE;
    }

    friend class WebPump;

    WebPump& m_pump;
    uint64_t m_id = 0;
    GtkWidget* m_window = nullptr;
    GtkWidget* m_offscreen = nullptr;
    bool m_inGame = false;
    Picture m_snapshot;
    std::uint64_t m_snapshots = 0;
    gint64 m_lastSnap = 0;
    /// The last ask for the page to draw, the last it answered, and the last that a picture shows; the first ask for
    /// what was last asked for, of which the later ones are repeats.
    std::uint64_t m_wanted = 0, m_drawn = 0, m_snapped = 0, m_firstAsk = 0;
    bool m_snapshotAsked = false;
    GCancellable* m_snapping = g_cancellable_new();
    /// When what was last asked for was first asked, and when it was last asked.
    gint64 m_wantedAt = 0, m_askedAt = 0;
    std::pair<int, int> m_allocated{0, 0};
    WebKitWebView* m_view = nullptr;
    std::vector<std::string> m_hosts;
    std::optional<std::regex> m_hook;
    std::tuple<int, int, int, int> m_margins{0, 0, 0, 0};
    bool m_shown = false;
    bool m_failed = false;
    /// The load that ends next was cancelled or stopped by the policy.
    bool m_interrupted = false;
    /// A load was asked for that has not started yet.
    bool m_awaitingStart = false;
    /// The page asked for while the last had not started yet.
    std::function<void()> m_next;
};

void WebPump::Snap(DesktopWebView& view) {
    if (!view.m_inGame || !view.m_shown || !view.m_offscreen || !view.m_view || view.m_snapshotAsked) return;
    const gint64 now = g_get_monotonic_time();
    if (view.m_drawn < view.m_wanted) {
        // A picture now could show the page before its load, script or size: it waits for the page's answer, unless
        // the page never answers.
        if (now - view.m_wantedAt < kDrawnPatience) {
            if (now - view.m_askedAt >= kDrawnAskAgain) view.AwaitDrawn(true);
            return;
        }
        view.m_drawn = view.m_wanted;
    }
    // Once the page has answered, it is taken at once; after that a few pictures a second follow it as it changes,
    // and spare the frame the copy.
    if (view.m_snapped == view.m_wanted && now - view.m_lastSnap < 200'000) return;
    view.RequestSnapshot();
}

class DesktopWebViews final : public WebViews {
public:
    std::unique_ptr<WebView> Create() override { return std::make_unique<DesktopWebView>(); }
};

}  // namespace

PLATFORM_SERVICE(WebViews, DesktopWebViews);
