#include "game/events/cardalbum/rules/uie_CardAlbum_Main.h"

#include <algorithm>

#include "engine/scene/Stage.h"
#include "framework/foundation/containers/nvEncryptDictionary.h"
#include "framework/foundation/time/nvDateTime.h"
#include "game/events/cardalbum/album/uie_CardAlbum_EnterButton.h"
#include "game/events/cardalbum/rules/CCardAlbumStatsTracker.h"
#include "game/events/cardalbum/rules/CardAlbumDraw.h"
#include "game/events/cardalbum/screens/uie_CardAlbum_Jokers.h"
#include "game/events/common/nvUIEventCenter.h"
#include "game/events/common/nvUIEventRegister.h"
#include "game/rewards/CardAlbumCalls.h"

namespace {

[[maybe_unused]] const bool kRegistered = nvUIEventRegister::Add({
    .EventName = uie_CardAlbum_Main::kEventName,
    .Main = "CardAlbumMain",
    .Button = "CardAlbumButton",
    .ButtonOrder = 9,
});

template <class T>
const T* Arg(const std::vector<std::any>& arguments, size_t index) {
    return index < arguments.size() ? std::any_cast<T>(&arguments[index]) : nullptr;
}

std::string Text(const std::vector<std::any>& arguments, size_t index) {
    const std::string* text = Arg<std::string>(arguments, index);
    return text ? *text : std::string();
}

}  // namespace

const std::vector<std::string>& uie_CardAlbum_Main::EXTERNAL_CALLS() {
    static const std::vector<std::string> names = {
        "GetOpenCardPackInstance",   "RecordPackGain",        "GetNewCardCount",         "CreateEnterButton",
        "RefreshEnterButton",        "GetCoverSprite",        "SetOnCloseCallback",      "OnRewardQueueIdle",
        "HasPendingAlbumCompletion", "OpenMiniAlbumCeremony", "MarkMiniAlbumRewarded",   "HideRecyclePointUI",
        "OpenCardPackRoutine",       "CollectCardsRoutine",   "CollectCardsAsync",       "IsJokerCardPack",
        "GetCardPackType",           "IsMorphCardPack",       "OpenJokerFlow",           "GetJokerExpireTime",
        "CheckJokerExpired",         "IsCycleClosing",        "OpenAlbumIfCycleClosing", "HasPendingOpen"};
    return names;
}

void uie_CardAlbum_Main::RegisterExternalCalls() {
    const Ref<uie_CardAlbum_Main> self = this;
    // A screen may serve a call in place of the rules; it files itself in `ScreenCalls` by the call's name.
    const auto add = [&](const std::string& name, NamedCall call) {
        AddCall(name, [self, name, call = std::move(call)](const std::vector<std::any>& arguments) -> std::any {
            if (!self) return {};
            if (const auto screen = self->ScreenCalls.find(name); screen != self->ScreenCalls.end() && screen->second)
                return screen->second(arguments);
            return call(arguments);
        });
        m_registeredCalls.push_back(std::string(kEventName) + "." + name);
    };
    const auto none = [](const std::vector<std::any>&) -> std::any { return {}; };
    const auto no = [](const std::vector<std::any>&) -> std::any { return false; };

    add("GetOpenCardPackInstance", none);
    add("RecordPackGain", [self](const std::vector<std::any>& a) -> std::any {
        const std::string* pack = Arg<std::string>(a, 0);
        const std::string* route = Arg<std::string>(a, 1);
        const int* count = Arg<int>(a, 2);
        if (self->Stats() && pack && route && count) self->Stats()->OnPackGained(*route, *pack, *count);
        return true;
    });
    add("GetNewCardCount", [self](const std::vector<std::any>&) -> std::any { return self->GetNewBadgeCount(); });
    add("CreateEnterButton", none);
    add("RefreshEnterButton", no);
    // The town's album slot asks for its enter button whether or not a pack was ever opened.
    uie_CardAlbum_EnterButton::RegisterCalls(*this);
    add("GetCoverSprite",
        [self](const std::vector<std::any>&) -> std::any { return self->GetSprite(self->GetTheme(), true); });
    add("SetOnCloseCallback", [self](const std::vector<std::any>& a) -> std::any {
        const auto* action = Arg<std::function<void()>>(a, 0);
        self->m_actOnClose = action ? *action : std::function<void()>();
        return true;
    });
    add("OnRewardQueueIdle", [self](const std::vector<std::any>& a) -> std::any {
        const auto* resume = Arg<std::function<void()>>(a, 0);
        return self->OnRewardQueueIdle(resume ? *resume : std::function<void()>());
    });
    add("HasPendingAlbumCompletion",
        [self](const std::vector<std::any>&) -> std::any { return self->HasPendingAlbumCompletion(); });
    add("OpenMiniAlbumCeremony", [self](const std::vector<std::any>& a) -> std::any {
        const std::string album = Text(a, 0);
        if (album.empty()) return false;
        const auto* done = Arg<std::function<void()>>(a, 1);
        if (self->PlayMiniAlbumCeremony)
            self->PlayMiniAlbumCeremony(album, done ? *done : [] {});
        else if (done && *done)
            (*done)();
        return true;
    });
    add("MarkMiniAlbumRewarded", [self](const std::vector<std::any>& a) -> std::any {
        self->MarkMiniAlbumAsRewarded(Text(a, 0));
        return true;
    });
    add("HideRecyclePointUI", [](const std::vector<std::any>&) -> std::any { return true; });
    // Without the opening screen, a pack is drawn, granted and collected at once: it gives no step to show.
    add("OpenCardPackRoutine", [self](const std::vector<std::any>& a) -> std::any {
        const std::string pack = Text(a, 3);
        if (pack.empty()) return {};
        const int* count = Arg<int>(a, 4);
        const std::string source = Text(a, 5);
        self->Draw().Open(pack, count ? *count : 1, source.empty() ? "etc" : source, Text(a, 6));
        self->Draw().Collected();
        return {};
    });
    // (pack, opening): the pack's cards are granted and its opening waits to be shown again, with them.
    add("HasPendingOpen", [self](const std::vector<std::any>& a) -> std::any {
        const std::string pack = Text(a, 0), opening = Text(a, 1);
        return !pack.empty() && !opening.empty() && self->Draw().HasPendingOpen(pack, opening);
    });
    add("CollectCardsRoutine", none);
    add("CollectCardsAsync", no);
    add("IsJokerCardPack",
        [self](const std::vector<std::any>& a) -> std::any { return self->IsJokerCardPack(Text(a, 0)); });
    add("GetCardPackType",
        [self](const std::vector<std::any>& a) -> std::any { return self->GetCardPackType(Text(a, 0)); });
    add("IsMorphCardPack",
        [self](const std::vector<std::any>& a) -> std::any { return self->IsMorphCardPack(Text(a, 0)); });
    // (pack, owner, sprite, use later, use now, closed, forced): the joker's confirm screen; false when it cannot open.
    add("OpenJokerFlow", [self](const std::vector<std::any>& a) -> std::any {
        const std::string pack = Text(a, 0);
        Node* const* anchor = Arg<Node*>(a, 1);
        const Ref<Node>* held = Arg<Ref<Node>>(a, 1);
        // The pack, the anchor, the joker's picture and the two answers at least; no anchor, no offer.
        if (a.size() < 5 || pack.empty() || !((anchor && *anchor) || (held && *held))) return false;
        // An offer, a pick or an expiry notice already shows: no second one is stacked on it.
        if (self->IsJokerPopupOpen && self->IsJokerPopupOpen()) return true;
        const auto action = [&a](size_t index) {
            const std::function<void()>* held = Arg<std::function<void()>>(a, index);
            return held ? *held : std::function<void()>{};
        };
        const bool* forced = Arg<bool>(a, 6);
        return static_cast<bool>(
            uie_CardAlbum_JokerConfirm::Show(self, pack, forced && *forced, action(3), action(4), action(5)));
    });
    add("GetJokerExpireTime",
        [self](const std::vector<std::any>& a) -> std::any { return self->GetJokerShortestExpire(Text(a, 0)); });
    add("CheckJokerExpired", [self](const std::vector<std::any>& a) -> std::any {
        Node* const* anchor = Arg<Node*>(a, 0);
        const Ref<Node>* held = Arg<Ref<Node>>(a, 0);
        return self->Joker_CheckExpired(anchor ? *anchor : held ? held->Get() : nullptr).value_or("");
    });
    add("IsCycleClosing", [self](const std::vector<std::any>&) -> std::any { return self->IsCycleClosing(); });
    add("OpenAlbumIfCycleClosing", [self](const std::vector<std::any>&) -> std::any {
        if (!self->IsCycleClosing()) return false;
        self->SendUIAction(nvUIEventAction::Open);
        return true;
    });

    // The joker screens that the rules open and ask after: the notice of expired jokers, whose confirm settles them,
    // and whether any joker screen shows.
    OpenJokerExpiredPopup = [self](const std::vector<JokerEntry>& expired, Node*) {
        return self && uie_CardAlbum_JokerExpired::Show(self.Get(), expired) != nullptr;
    };
    IsJokerPopupOpen = [] {
        if (!Stage::Exists()) return false;
        const auto showing = [](const auto& popups) {
            return std::any_of(popups.begin(), popups.end(), [](const auto& popup) { return popup->isVisible(); });
        };
        const Node* root = Stage::Current().Root();
        return showing(root->GetComponentsInChildren<uie_CardAlbum_JokerConfirm>(Inactive::Include)) ||
               showing(root->GetComponentsInChildren<uie_CardAlbum_JokerSelect>(Inactive::Include)) ||
               showing(root->GetComponentsInChildren<uie_CardAlbum_JokerExpired>(Inactive::Include));
    };
}
