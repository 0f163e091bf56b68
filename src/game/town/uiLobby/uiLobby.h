#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/OrderedMap.h"
#include "engine/render/SpriteAtlas.h"
#include "framework/ui/zViewBehaviour.h"
#include "game/board/BoardTypes.h"
#include "game/events/dance/CDancePartyAction.h"
#include "game/town/uiLobby/LobbyButtons.h"

class CanvasGroup;
class DanceParty;
class Image;
class MoneyPanel;
class Rig;
class ScrollView;
class ShopEnergyReward;
class ShopGoldReward;
class Toggle;
class Tween;
class adFlyingDiamond;
class btnAdCross;
class btnBeginnerPass;
class btnCardAlbumHolder;
class btnCardAlbumParade;
class btnDanceTime;
class btnEventMerge;
class btnEventMergePackage;
class btnEventMergeParade;
class btnMake;
class btnOnePlusOnePackage;
class btnPackage;
class btnParade;
class btnRanking;
class btnShopManager;
class btnShopParade;
class btnVipPackage;
class guestMoveArea;
class mgLevel;
class nvGauge;
class uiBLDGCache;
class uiCompleteFloor;
struct CCheckIn2;
struct CDanceParty;

/// The town, registered as "Lobby": a scrolling tower of shop floors under four groups of buttons. A floor is named
/// "f" and its number; floors below the player's are finished. docs/town.md describes it.
class uiLobby : public zViewBehaviour {
public:
    using Action = std::function<void()>;

    static void Describe(Schema<uiLobby>& schema);

    // ---- Opening, closing and navigation (uiLobby.cpp)

    void onCreate() override;
    void onOpen() override { Open(); }
    void Open();
    void Close();
    void OnClose();
    void OnBackKeyClicked();
    void SetMode(LobbyMode mode) { m_enumMode = mode; }
    LobbyMode GetMode() const { return m_enumMode; }
    /// True while a mode runs or another screen is open. Nothing may then open by itself.
    bool IsOpenActiveUI() const;
    /// Whether a rect of canvas space lies wholly on the screen and clear of the town's menus: where a speech bubble
    /// can be read.
    bool IsClearOfMenus(const Rect& canvas) const;

    /// Leaves for the board through the screen transition.
    void OnClickMerge();
    /// Leaves for the board of `type` (an event's, by its id) through the screen transition, as every way there from
    /// the town does: what the board shows goes up while the screen fades out, not in its first frame.
    void FadeToMerge(BoardType type = BoardType::Main, const std::string& eventId = {});
    void GoMerge(BoardType type = BoardType::Main, const std::string& eventId = {});
    /// Leaves for the level-up event's board, through the screen transition.
    void GoLevelUpEventMerge();
    void OnClickOpenUI(const std::string& name);
    void OnClickOpenNoSoundUI(const std::string& name);
    void OnClickBook() { OnClickOpenNoSoundUI("Book2"); }
    void OnClickManager() { OnClickOpenUI("Manager"); }
    void OnClickPassCenter();
    void OnClickSeasonPass_Summer();
    /// Pays the diamonds for sharing, which fly from a place in world units.
    void ShareReward(Vec2 position);
    void playLobbyMusic();

    // ---- The tower (uiLobby.Tower.cpp)

    Ref<Node> GetShopGroup() const { return ShopGroup; }
    Ref<Node> GetBLDGRect() const { return ShopGroup; }
    /// Null for a floor that the tower lacks.
    Ref<Node> GetShopNo(std::string_view floor) const;
    Ref<Rig> GetManagerSkeletonDataAsset(std::string_view floor) const;
    /// Shows only the floors within `margin` of the window.
    void CheckShopVisible(int margin);
    /// Asks for the pages of a floor near the window that the last check left waiting, as it asks for one floor's a
    /// frame, and none in a frame in which a floor came into view. For each frame between checks.
    void ReadFloorsAhead();
    /// While the tower stands: asks for the pages of the nearest floor that has none, once nothing else is on its
    /// way, as long as the floors kept may have theirs without any giving theirs up; once none is left to ask for,
    /// builds the meshes of the nearest floor out of view whose meshes are not built yet, one floor a frame.
    void ReadStandingFloorAhead();
    /// Shows the children of `list` that belong to the theme, or else the default ones.
    void SetTheme(Node* list) const;
    void SetWeather();
    void SetScrollRect(bool on);
    bool GetScrollRect() const;
    /// The player has begun to scroll, or the tower has come to rest.
    void SetScroll(bool scrolling);
    void MoveToManager(const std::string& floor, Action onArrival);
    /// From near the street to the current floor, and from higher up back to the street.
    void QuickMove(bool toBottom, Action onArrival);
    void OnClickQuickMove();
    /// Brings the managers, timed rewards and guests of all open floors up to date.
    void CheckManagerEmployLevel();
    void CheckManagerReward();
    /// A timed reward was collected.
    void OnManagerReward();

    // ---- Menus (uiLobby.Menus.cpp)

    void ShowTopMenu(bool show, float seconds);
    void ShowBottomMenu(bool show, float seconds, bool eye = false);
    void ShowFastTopMenu();
    /// The side menus, and the bottom one unless it is kept.
    void ShowMenu(bool show, bool keepBottom);
    void editdeco_setVisibleMenu(bool visible);
    void OnToggleMenu();
    /// The buttons and bubbles on the floors.
    void ShowShopButton(bool show);

    // ---- Decorating (uiLobby.Decoration.cpp)

    /// Plays the stories that are due and puts the current step's decorations on sale.
    void CheckReadyBuy();
    /// Records a purchase and locks the screen until `BuyDecoComplete`.
    void BuyDeco(const std::string& name, btnMake* button);
    void BuyDecoComplete();
    void CeremonyManager(std::string_view floor);
    /// Moves on to the next floor, which rises once the rewards in `slots` have flown to the board's button.
    void CompleteFloorRewardBonus(Node* slots, bool reverse);
    bool OnCallBackGoldBonus();

    // ---- Badges (uiLobby.Badges.cpp)

    void CheckRouletteNew();
    void CheckBookNew();
    void CheckPassNew();
    void CheckSNSRewardNew();
    void CheckAIChatNew();
    void CheckCheckInNew();
    int GetRouletteNo() const;
    /// Whether a piece of that book tab has its discovery reward waiting.
    bool IsCheckNewCollectionReward(const std::string& tab);
    bool isAllCheckNewCollectionReward();
    void CheckNewCollectionReward();
    /// These give 0 for nothing, 1 for a waiting reward and 2 when only rewards for adverts wait.
    static int isAllCheckNewPassReward();
    static int IsCheckNewPassReward(const std::string& pass);
    static int IsPassRewards(const std::string& pass, int steps, bool bought);
    static int getPassLevel(const std::string& pass);

    // ---- The buttons of events and offers (uiLobby.Show.cpp, uiLobby.Offers.cpp)

    /// Shows the town and refreshes all around the tower. At most one offer opens by itself.
    void OnShow();
    void CheckPackageShop();
    void CheckPackageEvent();
    void CheckOnePlusOneEvent();
    void CheckBlackFridayEvent();
    void CheckPackageMusthave();
    void CheckVipPkg();
    void CheckOnePlusOnePkg();
    void CheckAnniversaryPkg1();
    void CheckAnniversaryPkg2();
    void CheckSpecialGift();
    void CheckAIChat();
    void CheckCheckInEvent();
    void OnClickPackageShop();
    void OnClickPackageEvent();
    void OnClickOnePlusOne();
    void OnClickBlackFridayPackage();
    void OnClickMusthavePackage();
    void OnClickEventMergeStart();
    void OnClickEventMergePackage();
    void OnClickCollectEventStart();
    void OnClickCheckIn2Event();
    void OnEndTimerPackShop();
    void OnEndTimerOnePlusOne();
    void OnEndTimerPackageEvent();
    void OnTimerEndParadeSeason();
    void OnTimerEndParade();
    void OnTimerEndCardAlbumParade();

    // ---- The collector cat (uiLobby.Collector.cpp)

    void CheckAutoCat();
    void OnClickAutoCat();
    void OnClickFree1AutoCat();

    // ---- The dance party (uiLobby.Dance.cpp)

    /// With no party, the free one.
    void PlayDanceTime(CDanceParty* party = nullptr);
    void StopDanceTime();
    void EndDanceParty(bool withRewards);
    /// A cue from the stage. Type "RC" makes the guests follow the script.
    void OnEventAction(const std::string& type, const std::string& script);
    /// Reads moves parted by "/": "dir,left,50" or "animation,0.8~1.2,loop,delay,percent".
    static std::vector<CDancePartyAction> getAnimationList(std::string_view script);

    // ---- What other screens use

    LobbyMode m_enumMode = LobbyMode::None;
    /// The number of timed rewards that are ready, or -1 when one has been collected.
    Event<int> OnChangeManagerReward;
    Ref<MoneyPanel> Money;
    Ref<mgLevel> Level;
    Ref<Node> ShopGroup, DecoInstallEffect, UIEventList;
    Ref<btnShopParade> ShopParadeButton;
    Ref<btnPackage> PackageAnniversary01Button, PackageAnniversary02Button;

private:
    /// A menu that slides off an edge of the screen.
    struct SlidingMenu {
        void Set(Node* menu, Vec2 hideOffset);
        void Begin(bool show);
        Tween Slide(bool show, float seconds);

        Ref<CanvasGroup> Group;
        Vec2 ShownPos, HiddenPos;
        bool IsShown = true;
    };

    struct TimedOffer;

    /// A chain under a book tab.
    struct CCheckCollection {
        std::string Item;
        int MaxLevel = 0;
    };

    /// One stop of the collector's run.
    struct CAutoCatReward {
        Vec2 Pos;
        Ref<btnShopManager> ShopManager;
        Ref<ShopEnergyReward> Energy;
        Ref<ShopGoldReward> Gold;
    };

    /// How far outside the window a floor still shows.
    static constexpr int kVisibleMargin = 200;
    /// How many floors that have come near the window keep their pages: as many as a ten-floor tower has, with its
    /// spare floor.
    static constexpr std::size_t kKeptFloorPages = 11;
    /// The bytes that the pages of the floors kept may take at their own size, beyond those that show or are about
    /// to: more than those 11 hold on a phone's screen, which reads the pages' light copies. A large screen reads the
    /// pages at their full size, more than twice the bytes.
    static constexpr std::int64_t kFloorPageBytes = 12'500'000;

    static void DescribeButtons(Schema<uiLobby>& schema);
    void LeaveFor(std::string_view screen, bool sound);
    void RestoreRewardQueueOnce();

    void LayOutFloors();
    void SetUpFloors();
    void FitTower();
    void PlaceRoof(const Node& floor);
    /// Asks for the pages of the floors that show or come near the window, which spans `low` to `high` in the tower's
    /// space (of one floor ahead of it at most, and only with `readAhead`), and gives up the pages of the floors that
    /// showed farthest from it, beyond the number kept. True while a floor ahead still waits for its pages.
    bool KeepNearFloorPages(float low, float high, bool readAhead);
    /// Gives up the floor's pages, to be read again when it next comes near, and lets its guests go.
    void GiveFloorPagesUp(int number);
    /// Builds the meshes of the floor out of view nearest to the window (from `low` to `high` in the tower's space)
    /// whose meshes have not been built ahead yet.
    void BuildStandingFloorMeshes(float low, float high);
    /// Forgets the floors' atlases found, if what SpriteAtlas::Find answers may have changed since.
    void CheckFloorAtlases();
    /// The floor's atlas, or null: SpriteAtlas::Find, kept from one check of the scroll to the next, held by
    /// m_floorAtlases until the next CheckFloorAtlases.
    const SpriteAtlas* FloorAtlas(int number);
    template <class T>
    Ref<T> FindOnFloor(std::string_view floor) const {
        const Ref<Node> node = GetShopNo(floor);
        return node ? node->GetComponentInChildren<T>(Inactive::Include) : nullptr;
    }
    /// A height in the window, from 0 at its bottom to 1 at its top, in the space of the tower's parent.
    float WindowY(float share) const;
    /// The window's height in the tower's units.
    float WindowHeight() const;
    float ScrollToShow(const Node& floor) const;
    Routine OnBuildMode();

    void StartDecoStories();
    bool ArmDecorations(const Node& floor);
    void CheckNextStep();
    bool CheckNextLevel();
    void RestoreDeco(btnMake* button);
    void OnComplete(const std::string& floor, bool bought);
    void FlyRewardIcon(Node* icon, float delay);
    void AdvanceFloor();
    void OnCompleteRewardItem();
    void showFloor(int floor, bool show);
    void OnFloorRisen(int floor);
    void onCloseDialogueShopStart(const std::string& code);

    void CreateNewCollectionReward();
    void CheckTimedEventButtons();
    void CheckListedButtons();
    void StartMode();
    /// Shows or hides a button that may be absent, and tells whether it was shown.
    static bool ShowCountdown(Node* button, bool show, int64_t endTime);
    void ShowPackageShop();
    void CheckOffer(Node* button, const TimedOffer& offer);

    void OnCloseGetAll();
    void startAutoCat();
    void OnStartAutoCat();
    void LandAutoCat(const CAutoCatReward& stop);
    void FaceAutoCat(Vec2 target);
    Routine AutoCatCoroutine();
    void stopAutoCat();

    Ref<ScrollView> ShopScrollRect;
    Ref<uiBLDGCache> BLDGCache;
    Ref<guestMoveArea> Floor0GuestArea;
    Ref<Node> Roof, ThemeList, WeatherList;
    float StreetHeight = 0;
    int m_nMaxFloor = 0;
    /// The floors that have shown since their pages were last given up.
    std::set<int> m_floorsWithPages;
    /// The floors whose meshes have been built ahead while the tower stood.
    std::set<int> m_floorsWithMeshes;
    /// The atlases found for the floors, by number, as they were while SpriteAtlas::Changes was
    /// m_floorAtlasesChanges. A floor whose atlas was not found is looked for again next time.
    std::vector<SpriteAtlasPtr> m_floorAtlases;
    std::uint64_t m_floorAtlasesChanges = 0;
    /// A floor near the window waits for its pages to be asked for, with the margin of the last check.
    bool m_readAheadWaits = false;
    int m_readAheadMargin = 0;
    bool m_bScroll = false;
    std::string m_sTheme;
    std::vector<Ref<btnMake>> m_listMake;
    std::vector<Ref<btnShopManager>> m_listShopManager;
    std::vector<Ref<ShopEnergyReward>> m_listShopEnergyReward;
    std::vector<Ref<ShopGoldReward>> m_listShopGoldReward;

    Ref<Node> TopMenu, BottomMenu, EyeButton, ShopParticle;
    Ref<Toggle> EyeToggle;
    Ref<CanvasGroup> LeftMenuCanvasGroup, RightMenuCanvasGroup, BottomLeftMenuCanvasGroup;
    /// Around the passes and the album's slot, which fade with the left menu.
    Ref<CanvasGroup> CornerMenuCanvasGroup;
    float LeftRightMenuDelayShowTime = 2;
    SlidingMenu m_top, m_bottom;
    bool m_bEyeToggle = false;

    Ref<uiCompleteFloor> CompleteFloorUI;
    Ref<Node> RewardItemGroup, MergeButton;
    Ref<adFlyingDiamond> FlyingDiamond;
    std::string m_sFloor, m_sBuyDeco;
    int m_nFloor = 1, m_nStep = 1, m_nExp = 0;
    int m_nRefRewardItem = 0;

    Ref<Node> PassCenterButton;
    Ref<Node> BookNew, RouletteNew, PassNew, PassAdNew, CheckInEventNew, SNSRewardNew, AIChatNew;
    Ref<nvGauge> BookGauge;
    OrderedMap<std::string, std::vector<CCheckCollection>> m_dicCheckCollection;
    bool m_bCreateCheckCollection = false;

    std::vector<CButtonShopPackage> ShopPackageList;
    std::vector<CButtonEventBrand> EventBrandList;
    std::vector<CButtonSeasonPass> SeasonPassList;
    std::vector<CButtonCheckIn30Pass> CheckIn30PassList;
    Ref<Node> AIChatButton, SpecialGiftBox, CollectEvent, LevelUpEvent, CheckInEvent, CheckInEventList;
    Ref<Image> CollectEventImage, LevelUpEventImage;
    Ref<Rig> CollectEventRig;
    Ref<Node> PackageShop, PackageShopGroup, PackageEvent, PackageEventGroup;
    Ref<Node> OnePlusOneEvent, BlackFridayEvent, PackageMusthave, ParadeSeasonEvent;
    Ref<btnParade> ParadeButton;
    Ref<btnCardAlbumParade> CardAlbumParadeButton;
    Ref<btnEventMerge> EventMergeButton;
    Ref<btnEventMergePackage> EventMergePackageButton;
    Ref<btnEventMergeParade> EventMergeParadeButton;
    Ref<btnVipPackage> VipPackageButton;
    Ref<btnOnePlusOnePackage> OnePlusOnePackageButton;
    Ref<btnBeginnerPass> BeginnerPassButton;
    Ref<btnRanking> RankingButton;
    Ref<btnAdCross> AdCrossButton;
    Ref<btnCardAlbumHolder> CardAlbumHolder;
    int m_nPackShopLevel = 0;
    std::string m_sPackageEventID;
    CCheckIn2* m_cCheckInEvent = nullptr;
    bool m_bCheckInEventPopup = false;
    bool m_bRewardQueueRestored = false;

    Ref<Node> AutoCat, AutoCatAnim;
    Vec2 AutoCatPos;
    std::deque<CAutoCatReward> m_listAutoCatReward;
    RoutineHandle m_corAutoCat;
    float m_fAutoCatRestoreY = 0, m_fAutoCatFollowY = 0, m_fAutoCatTargetY = 0;

    Ref<::DanceParty> DanceParty;
    Ref<btnDanceTime> DanceTimeButton;
};
