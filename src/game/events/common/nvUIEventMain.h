#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/scene/Component.h"
#include "framework/foundation/containers/nvEncryptHashSet.h"
#include "framework/foundation/containers/nvEncryptItemCounter.h"
#include "game/events/common/nvUIEventTypes.h"

class Json;
class nvEncryptDictionary;
class nvRivetMng;
class nvSpriteAtlas;
class nvUIEvent;
class nvUIEventPlay;
struct Sprite;

/// One timed event's own component: the root of its main screen file, made by the centre when the event first needs
/// it and destroyed when its run ends. It holds the event's save dictionary, its currency ("Item") and its windows, and
/// hears the centre through one handler. A concrete event supplies `UIEvent_Init`, `UIEvent_Reset` and
/// `UIEvent_Action`. See docs/content.md for how an event is added.
class nvUIEventMain : public Component {
public:
    using SpritePtr = std::shared_ptr<const Sprite>;
    using SpriteCallback = std::function<void(const std::any& key, SpritePtr)>;
    using NamedCall = std::function<std::any(const std::vector<std::any>&)>;

    static void Describe(Schema<nvUIEventMain>& schema);
    nvUIEventMain();
    ~nvUIEventMain() override;

    // ---- What a concrete event supplies
    virtual void UIEvent_Init() = 0;
    /// False as a new run starts, true as the event repeats inside a run. Clears the event's keys and writes its own.
    virtual void UIEvent_Reset(bool bRepeat) = 0;
    virtual void UIEvent_Action(nvUIEventAction action, const std::any& obj) = 0;
    /// Sends the counts to the lobby button.
    virtual void UIEvent_Info();
    virtual void UIEvent_Close() {}
    virtual void UIEvent_Destroy() {}
    /// After the play window opened.
    virtual void UIEvent_Open() {}
    /// True ends the run at the end of this play, whatever is left of it.
    virtual bool UIEvent_ForceFinish() { return false; }
    /// True when the event showed its own popup for one of its items.
    virtual bool OpenEventItemCustomInfo(const std::string& item) { return false; }
    virtual void LoadSpriteFromJPG(const std::any& key, const std::string& file, const SpriteCallback& callback);

    /// The centre calls it once, right after making the main.
    void OnEvent();
    /// What the centre sends to the main, through the handler that `OnEvent` filed.
    virtual std::any HandleAction(nvUIEventAction action, const std::any& obj);

    // ---- The save dictionary. Writes only mark it changed; the player's save writes it.
    int GetIntDB(const std::string& key) const;
    void SetIntDB(const std::string& key, int value);
    int AddIntDB(const std::string& key, int delta);
    bool GetBoolDB(const std::string& key) const { return GetIntDB(key) > 0; }
    int64_t GetLongDB(const std::string& key) const;
    void SetLongDB(const std::string& key, int64_t value);
    float GetFloatDB(const std::string& key, float fallback = 0) const;
    void SetFloatDB(const std::string& key, float value);
    double GetDoubleDB(const std::string& key, double fallback = 0) const;
    void SetDoubleDB(const std::string& key, double value);
    std::string GetStringDB(const std::string& key, const std::string& fallback = {}) const;
    void SetStringDB(const std::string& key, const std::string& value);
    void AddStringDB(const std::string& key, const std::string& text);
    void UpdateDB(const std::string& key, const std::string& text) { SetStringDB(key, text); }
    void UpdateDB(const std::string& key, int value) { SetIntDB(key, value); }
    /// Removes every key but the statistics, which begin with "@".
    void ClearDB();

    // ---- The run
    nvUIEventState GetState() const { return static_cast<nvUIEventState>(GetIntDB(EventKey::State)); }
    void SetState(nvUIEventState state) { SetIntDB(EventKey::State, static_cast<int>(state)); }
    bool IsPlay() const { return GetState() == nvUIEventState::Play; }
    int64_t GetTimer() const { return GetLongDB(EventKey::Timer); }
    /// Repairs a save that lacks the count from the older key.
    int GetRepeatCount();
    bool IsRepeat() { return GetRepeatCount() != 1; }
    bool IsBuyPackage() const;
    void SetProgress(int n) { SetIntDB(EventKey::Progress, n); }
    void SetMaxProgress(int n) { SetIntDB(EventKey::MaxProgress, n); }
    void SetFinish() { SetIntDB(EventKey::FinishReward, 1); }
    bool IsFinish() const { return GetBoolDB(EventKey::FinishReward); }
    bool IsTutorial() const { return GetBoolDB(EventKey::Tutorial); }
    void SetTutorial() { SetIntDB(EventKey::Tutorial, 1); }
    /// True only the first time for the key.
    bool IsFirstTutorial(const std::string& key);
    bool IsTutorialUI() const { return static_cast<bool>(TutorialUI); }
    nvUIEvent* Event();
    std::vector<nvItemPtr> GetRewardItems(const Json& row, const std::string& column);

    // ---- The currency
    int GetItem() const { return GetIntDB(EventKey::Item); }
    /// Gives the new total. A negative amount counts as spent.
    int AddItem(int n, bool bNoti);
    int BuyItem(int n, bool bNoti);
    /// False when the player holds too little: the package offer or the go-and-play prompt opens instead.
    bool UseItem(int n, bool bNoti);
    void RefreshItem();
    /// Opens the finish when the run is over by the clock.
    bool OpenFinishIfExpired();

    // ---- Windows
    void OnClickOpenEvent();
    void OnClickOpenPackage();
    void OnClickOpenTutorial();
    void OnClickOpenGamePlay();
    void OnClickOpenFinish();
    void CheckAndShowTutorial();
    /// The player chose to play on the board.
    void OnGamePlay();
    /// The screen of the finish window; empty for the centre's default.
    virtual std::string GetFinishUI() const { return FinishUI.name; }
    nvUIEventPlay* GetPlayWindow() const { return m_cloneEvent.Get(); }

    // ---- Messages
    /// To the lobby button.
    std::any SendAction(nvUIEventAction action, const std::any& obj = {}) const;
    /// To the centre's state machine of this event, which hands back what it does not handle.
    std::any SendUIAction(nvUIEventAction action, const std::any& obj = {}) const;
    void SendUIState(nvUIEventState state) const { SendUIAction(nvUIEventAction::State, state); }
    void SendInfo(const nvUIEventInfo& info) const { SendAction(nvUIEventAction::Info, info); }
    std::any SendButton(const std::string& name, std::any value = {});

    // ---- Looks and sounds
    SpritePtr GetSprite(const std::string& name, bool bNullCheck = false) const;
    /// Null when the event's own sprites have none of that name.
    virtual SpritePtr GetEventAtlasSprite(std::string_view name) const;
    void LoadSprite(const std::any& key, const std::string& file, const SpriteCallback& callback);
    void PlaySound(const std::string& name) const;
    void PlaySound(const std::string& name, float volume, float delay) const;
    void PlayCommonSound(const std::string& name) const;
    void PlayClickSound() const { PlayCommonSound("click"); }
    void Vibration(const std::string& name) const;

    // ---- Named calls: "event.name"
    void AddCall(const std::string& name, NamedCall call);
    void RemoveCall(const std::string& name);

    // ---- Templates
    Ref<Node> InstantiateUI(const Prefab& prefab, Node* parent);
    template <class T>
    Ref<T> InstantiateUI(const Prefab& prefab, Node* parent) {
        const Ref<Node> node = InstantiateUI(prefab, parent);
        return node ? node->GetComponent<T>() : Ref<T>();
    }
    /// Row n of the list, made from the template (or the list's first child) when there are too few.
    template <class T>
    Ref<T> GetOrNewComponentUI(Node* list, int n, Node* prefab = nullptr);
    /// Fonts are one shared set here, so a screen made from an event's file needs no fonts of its own.
    void ReplaceBundleFonts(Node* instance) {}

    std::string EventName;
    bool AlwaysOnTop = false;
    Prefab EventUI, StartUI, TutorialUI, PackageUI, GamePlayUI, FinishUI;
    std::vector<SpriteAtlasPtr> EventAtlas;
    std::shared_ptr<nvEncryptDictionary> xEventData;
    bool IsInit = false;
    ::Event<nvUIEventAction, const std::any&> OnAction;
    /// Added, new total.
    ::Event<int, int> OnChangeItem;

protected:
    void OnDestroy() override;

private:
    std::unique_ptr<nvSpriteAtlas> m_atlasEvent;
    Ref<nvUIEventPlay> m_cloneEvent;
    nvUIEventInfo m_cInfo;
    nvUIEvent* m_cEvent = nullptr;
};

/// A set of texts kept under one key of an event's dictionary, written back as the dictionary saves.
class nvUIEventHashSet : public Object {
public:
    nvUIEventHashSet(std::shared_ptr<nvEncryptDictionary> data, std::string key);
    ~nvUIEventHashSet() override { Destroy(); }

    /// Reads the key again, dropping changes that were not saved.
    void Set();
    bool Contains(std::string_view member) const { return m_hashset->Contains(member); }
    bool Add(std::string_view member) { return m_hashset->Add(member); }
    bool Remove(std::string_view member) { return m_hashset->Remove(member); }
    int RemoveByPrefix(std::string_view prefix) { return m_hashset->RemoveByPrefix(prefix); }
    void Clear() { m_hashset->Clear(); }
    int Count() const { return m_hashset->Count(); }
    int CountByPrefix(std::string_view prefix) const { return m_hashset->CountByPrefix(prefix); }
    int CountByContains(std::string_view text) const { return m_hashset->CountByContains(text); }
    std::vector<std::string> GetAllKeys() const { return m_hashset->GetAll(); }
    void Destroy();

private:
    std::shared_ptr<nvEncryptDictionary> xEventData;
    std::string m_sName;
    std::shared_ptr<nvEncryptHashSet> m_hashset;
};

/// Counts by id kept under one key of an event's dictionary, written back as the dictionary saves.
class nvUIEventAlbum : public Object {
public:
    nvUIEventAlbum(std::shared_ptr<nvEncryptDictionary> data, std::string key);
    ~nvUIEventAlbum() override { Destroy(); }

    void Set();
    int Add(std::string_view id, int n = 1) { return m_album->Add(id, n); }
    int Remove(std::string_view id, int n = 1) { return m_album->Remove(id, n); }
    bool Contains(std::string_view id) const { return m_album->Contains(id); }
    int GetCount(std::string_view id) const { return m_album->GetCount(id); }
    bool Delete(std::string_view id) { return m_album->Delete(id); }
    void Clear() { m_album->Clear(); }
    int Count() const { return m_album->Count(); }
    int TotalCount() const { return m_album->TotalCount(); }
    int CountByPrefix(std::string_view prefix) const { return m_album->CountByPrefix(prefix); }
    int TotalCountByPrefix(std::string_view prefix) const { return m_album->TotalCountByPrefix(prefix); }
    int CountByContains(std::string_view text) const { return m_album->CountByContains(text); }
    int TotalCountByContains(std::string_view text) const { return m_album->TotalCountByContains(text); }
    int CountByMinCount(int n) const { return m_album->CountByMinCount(n); }
    std::vector<std::string> GetAllKeys() const { return m_album->GetAllKeys(); }
    void Destroy();

private:
    std::shared_ptr<nvEncryptDictionary> xEventData;
    std::string m_sName;
    std::shared_ptr<nvEncryptItemCounter> m_album;
};

template <class T>
Ref<T> nvUIEventMain::GetOrNewComponentUI(Node* list, int n, Node* prefab) {
    if (n < list->ChildCount()) return list->Child(n)->template GetComponent<T>();
    Node* source = prefab ? prefab : list->Child(0).Get();
    const Ref<Node> made = source->Clone(list);
    ReplaceBundleFonts(made.Get());
    return made->GetComponent<T>();
}
