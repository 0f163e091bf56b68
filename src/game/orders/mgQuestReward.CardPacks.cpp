#include "game/orders/mgQuestReward.h"

#include "engine/core/Format.h"
#include "engine/core/Strings.h"
#include "framework/foundation/time/nvDateTime.h"
#include "framework/services/sound/GameSnd.h"
#include "framework/ui/widgets/nvHourTimer.h"
#include "game/board/uiMerge/uiMerge.h"
#include "game/events/common/nvUIEventCenter.h"
#include "game/events/common/nvUIEventMain.h"
#include "game/passes/uiCardPackWait.h"
#include "game/player/Player/Player.h"
#include "game/rewards/CardAlbumCalls.h"
#include "game/rewards/RewardQueueManager.h"
#include "game/shell/Main/Main.h"

namespace {

constexpr const char* kJokerCheck = "JokerExpire_Check";

}  // namespace

// ---- Opening

int mgQuestReward::CountCardPacks() {
    const auto isPack = [](const nvEncryptItemPtr& entry) {
        return nvUIEventCenter::IsCardPack(entry->xID.AsString());
    };
    return static_cast<int>(std::ranges::count_if(Queue(), isPack));
}

bool mgQuestReward::CardPack_OnTap(int index) {
    nvUIEventCenter& centre = *nvUIEventCenter::inst();
    if (!centre.GetEventMain(CARDALBUM_EVENT) || !centre.IsPlayEvent(CARDALBUM_EVENT, false)) {
        return CardPack_OnBlocked(IdAt(index));
    }
    if (CardAlbumCalls::OpenAlbumIfCycleClosing()) return true;
    if (!JokerCardPack_TryOpenFlow(index, false)) CardPack_Open(index);
    return true;
}

void mgQuestReward::CardPack_Open(int index) {
    GameSnd::Play("click_reward_item");
    const std::string pack = nvUIEventCenter::ToOpenCardPackId(Queue().Remove(index)->xID.AsString());

    const RewardOptionsPtr options = RewardCeremonyOptions::Default();
    options->startPosition = Position();
    options->source = "quest";
    options->getNextCardPackSprite = Owned(this, [this] { return NextCardPack_PeekSprite(); });
    options->openNextCardPack = Owned(this, [this] { NextCardPack_Open(); });
    nvUIEventCenter::inst()->OpenUIEventRewardCeremony({}, nvItem::Make(pack, 0), {}, options);
    RefreshAfterUse();
}

SpritePtr mgQuestReward::NextCardPack_PeekSprite() const {
    const std::string next = IdAt(QInven_TopIndex());
    return nvUIEventCenter::IsCardPack(next) ? Board().GetSprite(next) : nullptr;
}

void mgQuestReward::NextCardPack_Open() {
    if (!nvUIEventCenter::IsCardPack(IdAt(QInven_TopIndex()))) return;
    m_bAutoTap = true;
    Guarded(this, [this] { OnClickRewardItem(); });
    m_bAutoTap = false;
}

// ---- While the album is closed

bool mgQuestReward::CardPack_OnBlocked(const std::string& pack) {
    if (m_bAutoTap) return false;
    nvUIEventCenter& centre = *nvUIEventCenter::inst();
    const int before = CountCardPacks();

    if (nvDateTime::IsExpired(centre.GetEventData(CARDALBUM_EVENT)->GetLong("Timer"))) {
        const std::vector<nvItemPtr> rewards = centre.SettleEndedEvent(CARDALBUM_EVENT);
        const bool changed = CountCardPacks() != before;
        CardPack_Log(changed ? "settle" : "ended_wait", pack, before, true, rewards);
        // Packs that the settlement leaves wait for the album's finish window, which lists and pays them: the tap
        // opens it, rather than hold them, and everything queued behind them, until the board next slides in.
        if (nvUIEventMain* album = changed ? nullptr : centre.GetEventMain(CARDALBUM_EVENT))
            album->OpenFinishIfExpired();
        return changed;
    }
    if (centre.IsPlayEvent(CARDALBUM_EVENT, true)) {
        CardPack_Log("loading", pack, before, false);
        return false;
    }
    const nvUIEvent* album = centre.GetEvent(CARDALBUM_EVENT);
    if (album && Player::inst()->GetLevel() < album->xLv.AsInt()) return CardPack_SettleNow("settle_lv", pack);

    if (const Ref<uiCardPackWait> CardPackWaitPopup = Main::GetUI<uiCardPackWait>("CardPackWait")) {
        CardPack_Log("popup", pack, before, false);
        CardPackWaitPopup->Open(Owned(this, [this, pack] { CardPack_SettleNow("settle_choice", pack); }),
                                [pack, before] { CardPack_Log("wait", pack, before, true); });
    }
    return false;
}

bool mgQuestReward::CardPack_SettleNow(const std::string& result, const std::string& pack) {
    const int before = CountCardPacks();
    const auto rewards = nvUIEventCenter::inst()->SettleEventItemsNow(CARDALBUM_EVENT, CARDPACK_SETTLE_MUL);
    CardPack_Log(result, pack, before, true, rewards);
    if (CountCardPacks() == before) return false;
    RefreshAfterUse();
    return true;
}

void mgQuestReward::CardPack_Log(const std::string& result, const std::string& pack, int before, bool always,
                                 const std::vector<nvItemPtr>& rewards) {
    if (!always && std::exchange(s_bCardPackBlockLogged, true)) return;
    std::vector<std::string> paid;
    for (const nvItemPtr& item : rewards) paid.push_back(Format("{0}x{1}", item->xID, item->xNum));
    Main::SendLog(LOG_CARDPACK, Format("result={0} pack={1} packs={2}->{3} reward={4} {5}", result, pack, before,
                                       CountCardPacks(), Strings::Join(",", paid), CardPack_StateLog()));
}

std::string mgQuestReward::CardPack_StateLog() {
    nvUIEventCenter& centre = *nvUIEventCenter::inst();
    const nvUIEvent* album = centre.GetEvent(CARDALBUM_EVENT);
    const nvEncryptDictionaryPtr saved = centre.GetEventData(CARDALBUM_EVENT);
    const int64_t timer = saved->GetLong("Timer");
    return Format("on={0} row={1} mem={2}", centre.IsEventOn(CARDALBUM_EVENT), album != nullptr,
                  album ? NameOf(album->State) : "-") +
           Format(" db={0} timer={1} remain={2}", NameOf(static_cast<nvUIEventState>(saved->GetInt("State"))), timer,
                  timer == 0 ? 0 : timer - nvDateTime::GetUnixTimeStamp()) +
           Format(" main={0} uitem={1} lv={2}", centre.GetEventMain(CARDALBUM_EVENT) != nullptr,
                  saved->GetString("UItem"), Player::inst()->GetLevel());
}

// ---- Jokers, whose entries hold the minute in which they arrived

bool mgQuestReward::IsJoker(const std::string& id) {
    return nvUIEventCenter::IsCardPack(id) && CardAlbumCalls::IsJokerCardPack(id);
}

int mgQuestReward::NowUnixMinute() {
    return static_cast<int>((nvDateTime::GetUnixTimeStamp() + 59) / 60);
}

void mgQuestReward::QInven_StampJokers() {
    for (nvEncryptItemPtr& entry : Queue()) {
        if (entry->xNum.AsInt() != 0 || !IsJoker(entry->xID.AsString())) continue;
        entry = nvEncryptItem::Make(entry->xID, NowUnixMinute());
        Queue().SetChanged();
        Queue().Save();
    }
}

void mgQuestReward::QInven_MoveToCardPackTail(int index) {
    int last = Queue().Count() - 1;
    while (last > index && !nvUIEventCenter::IsCardPack(IdAt(last))) --last;
    if (last <= index) return;
    const auto first = Queue().begin();
    std::rotate(first + index, first + index + 1, first + last + 1);
    Queue().SetChanged();
    Queue().Save();
}

bool mgQuestReward::JokerCardPack_TryOpenFlow(int index, bool forced) {
    const std::string pack = IdAt(index);
    if (!IsJoker(pack)) return false;

    // The queue may change while the dialog is open, so its answers look the pack up again.
    const auto oldest = [pack] { return nvUIEventCenter::PickQuestInvenIndex(Queue(), pack); };
    const std::function<void()> useLater = Owned(this, [this, oldest] {
        if (oldest() >= 0) QInven_MoveToCardPackTail(oldest());
        RefreshItem();
    });
    const std::function<void()> useNow = Owned(this, [this, oldest] {
        if (oldest() >= 0) CardPack_Open(oldest());
    });
    const std::function<void()> closed = Owned(this, [this] { JokerExpire_Check(); });
    return CardAlbumCalls::OpenJokerFlow(pack, GetNode(), Board().GetSprite(pack), useLater, useNow, closed, forced);
}

void mgQuestReward::JokerExpire_Check() {
    CancelInvoke(kJokerCheck);
    if (!m_loaded || !ActiveInHierarchy()) return;
    const auto pack = CardAlbumCalls::CheckJokerExpired(GetNode());
    if (pack.empty()) return;
    if (pack != JOKER_CHECK_RETRY &&
        JokerCardPack_TryOpenFlow(nvUIEventCenter::PickQuestInvenIndex(Queue(), pack), true))
        return;
    Invoke(kJokerCheck, JOKER_RETRY_SEC, [this] { JokerExpire_Check(); });
}

void mgQuestReward::JokerTimer_Refresh() {
    const std::string next = IdAt(QInven_TopIndex());
    const int64_t end = IsJoker(next) ? CardAlbumCalls::GetJokerExpireTime(next) : 0;
    const bool running = nvDateTime::GetUnixTimeStamp() < end;
    JokerTimer->SetActive(running);
    if (running) JokerTimer->SetTimer(end);
}
