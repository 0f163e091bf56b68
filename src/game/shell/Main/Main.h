#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/OrderedMap.h"
#include "engine/scene/Component.h"
#include "game/shell/BuyPay.h"
#include "game/shell/tutorial/TutorialMask.h"

class Material;
class Rig;
class nvEncrypt;
class ui_InterAdToast;
class uiAllCollection;
class uiAllCollection2;
class uiCloudSelect;
class uiCollection;
class uiLobby;
class uiMerge;
class uiPackageEtc;
class zViewBehaviour;
struct CStory;
struct Sprite;
struct nvProbabilityItem;

/// The root of the main scene, and the one object that every screen can reach. It starts play, opens screens by name,
/// ticks every second, and holds the services that all features share.
///
/// The operations are static. Settings, logs, draws and sprites work before the root exists; the rest needs it.
class Main : public Component {
public:
    using Action = std::function<void()>;
    /// Hears a dialog's result ("OK") or a story's code.
    using TextAction = std::function<void(const std::string&)>;
    using LogFields = OrderedMap<std::string, std::string>;

    static void Describe(Schema<Main>& schema);
    Main();
    ~Main() override;

    /// Null outside the main scene.
    static Ref<Main> inst();

    /// Every real second, with the trusted time. Subscribers must be cheap.
    static inline Event<DateTime> OnTimer;
    /// Raised before the player is saved, so what a subscriber stores is part of that save.
    static inline Event<> OnBackGroundMode;
    static inline Event<> OnForeGroundMode;

    static bool IsQuayside();
    static bool IsTartlane();
    static bool IsFerndrop();
    static bool IsTestMode();
    static void ShowTestMode(bool show);
    /// Plays the next intro story, or opens the board once they are over.
    static void StartGame();
    static void OnChangeLanguage(const std::string& language);
    static void onAction(const std::string& name);

    // ---- Screens (Main.Screens.cpp)

    /// A screen is registered under the name of its screen file, whose root holds a `zViewBehaviour`. It is built,
    /// hidden, when it is first asked for, and wakes when it is first shown. Null for an unknown name.
    static Ref<zViewBehaviour> GetUI(std::string_view name);
    /// Null also when the screen is of another class.
    template <class T>
    static Ref<T> GetUI(std::string_view name) {
        return dynamic_cast<T*>(ScreenComponent(name));
    }
    /// Whether that screen shows. Asking does not build it.
    static bool IsUIVisible(std::string_view name);
    /// Whether there is a screen of that name to open. Asking does not build it.
    static bool HasUI(std::string_view name);
    /// Whether the screen has been built already: asking for it builds it.
    static bool IsUIBuilt(std::string_view name);
    /// Has a hidden screen laid out and the meshes of what it shows built, a slice a frame, as the shops are once the
    /// board has stood for a while; for a screen whose contents change before it first shows.
    static void ReadyScreenAhead(const Ref<zViewBehaviour>& screen);
    static void OpenUI(std::string_view name, bool sound = true);
    /// The parent of all screens; see `MainScreen` for their order.
    static Node* ScreenParent();

    static Ref<uiLobby> LobbyUI();
    static Ref<uiMerge> MergeUI();
    static Ref<uiCollection> CollectionUI();
    static Ref<uiAllCollection> AllCollectionUI();
    static Ref<uiAllCollection2> AllCollection2UI();
    static Ref<uiPackageEtc> PackageEtcUI();
    static Ref<uiCloudSelect> mCloudSelectUI();
    static Ref<ui_InterAdToast> ToastInterAd();
    static bool IsLobby();

    static void OpenGoldShop();
    static void OpenDiamondShop(bool scroll);
    static void OpenLimitedSaleShop();
    static void OpenShareUI(bool sound);
    static void OpenEventNotice(const std::string& eventKey, int64_t endTime);
    static void OpenRegularCustomerDetail(const std::string& guestId);
    static void OpenCollection(const std::string& itemId, bool sound);
    /// Only for an item with special help.
    static void OpenCheckCollection(const std::string& itemId, bool sound);
    /// Each is true when the offer opened.
    static bool OpenPackageEtc(const std::string& productId);
    static bool OpenPackageMusthave(const std::string& productId);
    static bool OpenPackageVip(const std::string& productId);
    static bool OpenPackageOnePlusOne(const std::string& productId);
    static bool OpenPackageCauldron(bool useCachedCount);
    static int GetCauldronBuyType(bool useCachedCount);
    /// Open the addresses that the configuration gives.
    static void Review();
    static void AppUpdate();
    static void MoreGame();

    // ---- Dialogs and overlays (Main.Dialogs.cpp). A message that begins with "#" or ":" is a text key.

    static void Alert(const std::string& message, TextAction callback = {}, const std::string& picture = {},
                      float delay = 0, int number = 0);
    static void AlertConfirm(const std::string& message, TextAction callback, bool closeButton);
    /// Cannot be dismissed or replaced: every way out answers "OK".
    static void AlertRestart(const std::string& message, TextAction callback);
    /// Shows the message as it is.
    static void Confirm(const std::string& message, TextAction callback);
    static void BuyConfirm(const std::string& message, int price, Action callback, BuyPay pay);
    static void CloudSelect(const std::string& autoInfo, int autoLevel, const std::string& userInfo, int userLevel,
                            const std::string& defaultKey, TextAction callback);
    static void OnSaveResult(const std::string& result, const std::string& fileName);
    static void StartLoading(float alpha = 0.85f, float timeOut = 10);
    static void StartLoadingText(const std::string& text, float timeOut);
    static void StopLoading();
    static void StartLoading2(float alpha, Action action = {});
    static void StopLoading2();
    static void StartLoading3(float alpha, Action action = {});
    static void StopLoading3();
    /// Lifts itself after 10 s.
    static void LockScreen();
    static void UnLockScreen(float delay = 0);
    /// In uncovers the screen; out covers it.
    static void ScreenTransitionIn(Action action);
    static void ScreenTransitionOut(Action action);

    // ---- Settings and logs (Main.Settings.cpp, Main.Logs.cpp)

    static bool RvBool(std::string_view key, bool fallback = false);
    static int RvInt(std::string_view key, int fallback = 0);
    static float RvFloat(std::string_view key, float fallback = 0);
    static std::string RvString(std::string_view key, std::string_view fallback = {});
    /// The same, from the block "uconfig".
    static bool RvBoolCfg(std::string_view key, bool fallback = false);
    static int RvIntCfg(std::string_view key, int fallback = 0);
    static float RvFloatCfg(std::string_view key, float fallback = 0);
    static std::string RvStringCfg(std::string_view key, std::string_view fallback = {});
    static int GetIntCfg(std::string_view key, int fallback = 0) { return RvIntCfg(key, fallback); }
    static float GetFloatCfg(std::string_view key, float fallback = 0) { return RvFloatCfg(key, fallback); }
    static std::string GetStringCfg(std::string_view key, std::string_view fallback = {}) {
        return RvStringCfg(key, fallback);
    }
    /// The unit by which counters step.
    static int Num1();
    static nvEncrypt xNum1();
    static std::string getOS();
    static std::string GetLobbyTheme();
    static std::string GetRankClass();

    static void SendLog(const std::string& code, const std::string& text);
    static void ExceptionLog(const std::string& text);
    static void EventLog(const std::string& code);
    static void EventLog(const std::string& code, const std::string& parameter);
    static void EventLog(const std::string& code, const LogFields& parameters);
    static void EventLogOnce(const std::string& code);
    static void StageLog(const std::string& code, int count = 1);
    static void StageLog(int stage, const std::string& code, int count);
    static void BuyItemLog(std::string_view kind, int amount);
    static void BubbleLog(int level, int amount);
    static void SendCardAlbumLog(LogFields fields);
    static int CardAlbumLog_PopInt(LogFields& fields, std::string_view key);
    static void TestLog(const std::string& text);

    // ---- Items and draws (Main.Items.cpp)

    struct ItemInfo {
        bool isMaxLevel = false;
        bool hasInfo = false;
        int level = 0;
    };

    /// An unknown name gives "icon_no", or null when `nullCheck` is set.
    static std::shared_ptr<const Sprite> GetSprite(std::string_view name, bool nullCheck = false);
    static std::shared_ptr<const Sprite> GetFlagSprite(std::string_view name, bool nullCheck = false);
    static std::shared_ptr<Material> MaterialAddtive();
    static void Vibrate(const std::string& pattern);

    /// Empty when nothing is drawn.
    static std::string GetRandItem(const std::string& table, int level);
    /// From "table_level".
    static std::string GetRandItem(const std::string& tableAndLevel);
    static std::shared_ptr<nvProbabilityItem> GetRand(const std::string& table, int level);
    /// A table that the first draw redirects to is drawn at `redirectLevel`.
    static std::shared_ptr<nvProbabilityItem> GetRand(const std::string& table, int level, int redirectLevel);
    /// Skips the items of events that are not playing.
    static std::shared_ptr<nvProbabilityItem> GetRandPlayable(const std::string& table, int level);

    static std::string GetItemName(const std::string& itemId);
    static ItemInfo GetItemInfo(const std::string& itemId);
    static bool IsItemInfo(const std::string& itemId);
    static bool IsItem(const std::string& itemId);
    static bool IsBookItem(const std::string& itemId);
    static bool IsSpecialItemHelp(const std::string& itemId);
    static int GetItemPrice(const std::string& itemId);
    static int GetItemBubblePrice(const std::string& itemId, int level);
    static bool IsBubbleErase(int pieceLevel);
    static bool IsNormalUser();

    /// Positions are in world units.
    static void ShareReward(Vec2 position);
    static void RewardCollectionDiamond(Vec2 position, int count);
    static void RewardCollection2Diamond(Vec2 position, int count);
    static void CollectionBuyitem(Vec2 position, const std::string& itemId);
    static void Collection2Buyitem(Vec2 position, const std::string& itemId);
    static void SetLike(int stage, bool like);

    // ---- Stories and tutorials (Main.Tutorials.cpp)

    /// False for an unknown or closed story, and on an event board. A hint that starts while a dialogue plays waits
    /// until no dialogue shows.
    static bool StartStory(const std::string& storyId, TextAction onClose = {});
    /// Shows the hint that waited for a dialogue, once none shows.
    static void StartWaitingTutorial();
    static bool IsPlayableStory(const std::string& storyId);
    static bool IsCloseStory(const std::string& code);
    static void SetCloseStory(const std::string& code);

    static void ShowTutorial(const CStory& story);
    /// Where the next targeted tutorial points, in world units.
    static void SetTutorialPosition(Vec2 position);
    static void HideTutorial();
    /// Closes the overlay whatever runs.
    static void HideTutorial2();
    /// Forgets the running tutorial and closes nothing.
    static void CheckTutorial();
    /// The running tutorial's code, or empty.
    static std::string CurrentTutorial();
    static bool IsOpenActiveUI();
    static bool IsTutorialingOrOpenActiveUI();

    static bool IsClearTutorialMask(int bit);
    static void SetClearTutorialMask(int bit);
    static void UnSetClearTutorialMask(int bit);
    /// Plays a story the first time that its bit is asked for. If none starts, calls back at once and gives false.
    static bool CheckTutorialMask(int bit, const std::string& storyId, TextAction callback = {});
    static bool IsClearTutorialBubble() { return IsClearTutorialMask(TutorialMask::Bubble); }
    static bool IsClearTutorialMakeHP() { return IsClearTutorialMask(TutorialMask::MakeHP); }
    static bool IsPopUpMask(int bit);
    static void SetPopUpMask(int bit);

    // ---- Characters (Main.Characters.cpp)

    /// Changes between the two rigs when the skin belongs to the other.
    static void SetSkin(Rig* figure, std::string_view rigA, std::string_view rigB, const std::string& skin);
    static void SetGuestSkin(Rig* figure, const std::string& skin);
    static void SetManagerSkin(Rig* figure, const std::string& skin);
    static void ChangeCharacterSkin(Rig* figure, const std::string& skin);
    static bool IsGuestMan(const Rig* figure);
    static bool IsCharacterMan(const Rig* figure);
    /// Loops the animation, or "idle" if the rig lacks it.
    static void SetAnimation(Rig* figure, const std::string& animation);
    static void SetIdle(Node* parent);
    static void CEvtChangeRig(Rig* figure, const std::string& skin);
    static void SetEventAtlas(const std::string& eventId);

    // ---- Server policy (Main.Policy.cpp)

    /// With no network: runs the action, shows an alert and gives false.
    static bool CheckNetwork(const Action& onFailure = {});
    /// The gate before every purchase.
    static bool CheckIAP();
    static bool IsServiceIAP();
    static bool IsServiceCloud();

    // ---- Purchases (Main.Purchases.cpp)

    /// Records a paid purchase. The screens that sell grant the goods.
    static void OnIAPMainPurchase(const std::string& result, const std::string& productId, bool restore);
    static bool OnIAPCheckConsume(const std::string& productId, bool repair);
    static void OpenRepairInApp(const std::string& location);
    static void SetRepairInApp(bool pending);
    static bool IsRepairInApp();
    static void IAP_TraceDeferred(const std::string& text);
    static std::string IAPGetPrice(const std::string& productId);
    static bool IsPlayGamesReward(std::string_view productId) { return productId.starts_with("playgamesreward"); }
    static void CheckCratelinkPurchasedList(bool fromBoard);

    // ---- Adverts (Main.Adverts.cpp)

    /// True when the toast or the advert started.
    static bool ShowInterstitial(bool bAlways, bool bNoAds = false);
    static void AdInter_ExtendMinutes(int nMin);
    static void AdInter_ExtendDays(int nDay);
    static bool AdInter_CanShow();
    static int64_t AdInter_GetExpire();
    static void AdInter_CloseToast();
    /// Not below the level "bannerLv": a new player's opening stories and hints are played at level 0.
    static void ShowBanner();
    /// Leaves the town's banner alone unless forced.
    static void HideBanner(bool bForce = false);
    /// Offers and interstitials that open unasked share one count a visit, "visitInterruptions" (none or 0: no limit).
    /// A visit begins when the game starts and when it comes back after "visitAwayMinutes" away. Each asks this first,
    /// and counts itself once it has opened.
    static bool MayInterrupt();
    static void CountInterruption();
    static int GetTotalClearMission();
    static int GetMaxClearMission();
    static bool IsFreeNoAds();

    // ---- The member server and reminders (Main.Members.cpp)

    static void CheckUpdateMemberInfo();
    static void CheckInstallInvite();
    static void SetLocalPush();

    // ---- Background and quitting (Main.Lifecycle.cpp)

    static void onApplicationBackgroundMode(bool background);
    /// Marks that the player leaves by a control of ours: the store's sheet, a link, an advert.
    static void OnClickBackground();
    static bool IsBackground();
    static void OnBackGroundAd();
    static void DelayCheckCloudRestore();
    /// Ends the process half a second later. The caller saves first.
    static void Exit();
    static void Restart();

private:
    /// The private state and steps of all concerns: Main.State.h.
    struct State;
    static State& Self();
    static Component* ScreenComponent(std::string_view name);

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;
    void OnClickOpenCollection();

    std::string AppName;
    Vec2 BaseResolution{720, 1280};
    Ref<Node> TestMode;
    Ref<Node> ScreenGroup;
    std::unique_ptr<State> m_state;
};
