#include "game/events/cardalbum/rules/uie_CardAlbum_Main.h"

#include "engine/core/Strings.h"
#include "game/events/cardalbum/rules/CardAlbumDraw.h"
#include "game/events/common/nvUIEventCenter.h"

// ---- Developer operations, reached from buttons that show only in the events' device test mode

bool uie_CardAlbum_Main::IsTestModeOn() {
    const Ref<nvUIEventCenter> centre = nvUIEventCenter::inst();
    return centre && centre->IsTestMode();
}

void uie_CardAlbum_Main::Test_CompleteAll() {
    if (!IsTestModeOn() || !IsPlay() || !xEventData || !m_getCards || m_listCardIDs.empty() || !m_stats) return;
    // A mini album's ceremony under way finishes first: two ceremonies never show at once.
    if (m_sMiniCompleteRunning) return;
    if (IsCycleClosing()) {
        CycleComplete_TryResume();
        return;
    }
    for (const std::string& card : m_listCardIDs)
        if (!IsCardOwned(card)) AddCard(card);
    // Every mini album counts as paid, so that only the album's own prize is paid.
    std::vector<std::string> rewarded = Strings::Split(GetStringDB(DB_MINIALBUM_REWARDED), ',', Strings::Empties::Drop);
    for (const std::string& album : GetAllMiniAlbumIDs())
        if (!IsAlbumRewarded(album)) rewarded.push_back(album);
    SetStringDB(DB_MINIALBUM_REWARDED, Strings::Join(",", rewarded));
    SyncProgressWithRewarded();
    SaveDB();
    if (OnCardsChanged) OnCardsChanged();
    if (RefreshNewButton) RefreshNewButton();
    CompletionStart({});
}

void uie_CardAlbum_Main::Test_AddBonusCards() {
    if (!IsTestModeOn() || !IsPlay() || !m_bonusCards || !CardGradeManager) return;
    bool added = false;
    for (const auto& [key, grade] : CardGradeManager->All()) {
        const int star = grade.xStar.AsInt();
        for (int i = 0; i < TEST_BONUS_PER_STAR; ++i) {
            std::string sprite;
            if (!m_draw->TryDrawBonusCard(star, sprite)) break;
            AddBonusCard(sprite, star, 1);
            added = true;
        }
    }
    if (!added) return;
    SaveDB();
    if (OnCardsChanged) OnCardsChanged();
}

void uie_CardAlbum_Main::Test_FinishEvent() {
    if (!IsTestModeOn() || !IsPlay()) return;
    OnClickOpenFinish();
}
