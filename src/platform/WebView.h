#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/render/Picture.h"

/// A web page shown over the game. Pages come from outside, so a view loads only the addresses that
/// `WebAddresses` allows; an address that matches the hook pattern is not loaded but handed to `OnHooked`. Callbacks
/// arrive on the main thread, from the frame.
class WebView {
public:
    virtual ~WebView() = default;

    /// False when the page cannot be shown, as in a run with no display; nothing then loads, and `Load` answers with
    /// `OnError`.
    virtual bool IsInitialized() const = 0;
    virtual void Load(const std::string& url) = 0;
    /// The base address must be an allowed one too.
    virtual void LoadHtml(const std::string& html, const std::string& baseUrl) = 0;
    /// Runs a script in the page; what it gives is not kept.
    virtual void Evaluate(const std::string& script) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual bool IsShown() const = 0;
    /// Pixels from each edge of the game's screen.
    virtual void SetMargins(int left, int top, int right, int bottom) = 0;
    /// Hosts whose https pages load; loopback ones also load over http. Empty allows none.
    virtual void SetAllowedHosts(std::vector<std::string> hosts) = 0;
    /// An ECMAScript pattern of addresses that leave the page; empty hooks none.
    virtual void SetHookPattern(const std::string& pattern) = 0;
    /// The address of the page shown, empty with none.
    virtual std::string Address() const = 0;
    /// Where the device cannot lay a page over the game's own picture, as on the desktop, the page may be drawn for
    /// the game to show in its place instead (`Snapshot`), at the size of the rectangle that the margins leave. It
    /// takes no taps then: the game acts on it by scripts. Elsewhere this changes nothing.
    virtual void SetDrawnInGame(bool inGame) = 0;
    /// The page as last drawn for the game, while it is shown and drawn in the game; empty otherwise.
    virtual const Picture& Snapshot() const = 0;
    /// Goes up with each new snapshot. A snapshot counted after `Show`, `Evaluate`, new margins or `OnLoaded` shows
    /// the page as they left it, at its new size.
    virtual std::uint64_t Snapshots() const = 0;

    /// A text that the page posted with `quayside.post(text)`.
    Event<const std::string&> OnMessage;
    /// A page that could not load, or an address refused.
    Event<const std::string&> OnError;
    /// A status of 400 or more, with the address.
    Event<int, const std::string&> OnHttpError;
    Event<const std::string&> OnLoaded;
    Event<const std::string&> OnHooked;
    /// The player closed the page without the page's own way back; the view is hidden.
    Event<> OnClosed;
};

/// Makes web views.
class WebViews {
public:
    virtual ~WebViews() = default;
    virtual std::unique_ptr<WebView> Create() = 0;
};

/// The test that a web view makes of an address before it loads it.
namespace WebAddresses {

/// The host of an http or https address, in lower case; empty for any other.
std::string HostOf(std::string_view url);
bool IsLoopback(std::string_view host);
/// https on one of the hosts (or a subdomain of one), or http on a loopback host among them; nothing else, and no
/// address with spaces or control characters.
bool IsAllowed(std::string_view url, const std::vector<std::string>& hosts);
/// The address without its query and fragment, which may carry a code, for logs.
std::string ForLog(std::string_view url);

}  // namespace WebAddresses
