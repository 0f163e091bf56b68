#pragma once

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/scene/Component.h"
#include "framework/foundation/cells/nvEncrypt.h"
#include "game/events/common/nvUIEventTypes.h"

class Image;
class Label;
class nvGauge;
class nvHourTimer;
class nvUIEvent;
struct nvFlyEffectSO;
struct Sprite;

/// The base of an event's button in the lobby or on the board. It stays hidden until the event's run plays, then
/// shows the currency held, the time left and the progress, catches the currency flying in, and opens the event when
/// tapped. As the run ends it shrinks away. It hears the centre through one handler filed under the event's name.
class nvUIEventButton : public Component {
public:
    static void Describe(Schema<nvUIEventButton>& schema);

    virtual void UIEvent_Create() {}
    virtual void UIEvent_Check() {}
    /// Answers an `Action` message of the main: a name and a value.
    virtual std::any UIEvent_Action(const nvUIEventButtonMessage& message) { return {}; }
    virtual std::any UIEvent_Event(const std::any& obj) { return {}; }

    /// The centre's check of a container reaches every button in it.
    virtual void Check();
    void OnClickOpenUIEvent();
    std::any SendUIAction(nvUIEventAction action, const std::any& obj = {});
    void SetTimer(int64_t endTime);
    void RefreshItemNum();
    /// Raises the count shown, and not the count saved.
    void AddFakeNum(int n);
    void AddItem(const nvEncrypt& amount);
    /// A developer's button: adds a hundred steps of currency.
    void OnClickAddItem();
    void EarnKeepItem(const nvUIEventEarnItem& earned, std::function<void()> done);
    std::shared_ptr<const Sprite> GetSprite(const std::string& name) const;
    const std::string& GetEventName() const { return EventName; }
    bool IsVisible() const { return ActiveSelf(); }
    void EditorLog(const std::string& text) const;
    /// The handler that the centre calls.
    std::any HandleAction(nvUIEventAction action, const std::any& obj);
    std::any OnAction(nvUIEventAction action, const std::any& obj) { return HandleAction(action, obj); }
    /// Where earned items fly.
    Node* Target() const;
    Node* FlyTarget() const { return Target(); }
    int ShownCount() const { return m_nItemNum; }

    std::string EventName;
    Ref<Label> ItemText;
    Ref<nvHourTimer> timer;
    bool IsChangeItem = true;
    Ref<Node> TargetItem;
    std::shared_ptr<nvFlyEffectSO> FlyEffect;
    std::string FlyEffectSound = "earnitem";
    Ref<Label> ProgressText;
    Ref<nvGauge> ProgressGauge;
    /// Set by the centre as it checks the button.
    nvUIEvent* Event = nullptr;

protected:
    void OnEvent();
    void OnState(nvUIEventState state);
    void OnInfo(const nvUIEventInfo& info);
    void FlyIn(const nvUIEventEarnItem& earned, std::function<void()> done);

    bool isOnEvent = false;
    std::optional<std::string> m_sProgressFmt;
    int m_nItemNum = 0;
};

/// The usual button: the currency's icon, the event's picture and its title, and the main's scale and spin requests.
class UIEventButton_Common : public nvUIEventButton {
public:
    static void Describe(Schema<UIEventButton_Common>& schema);

    void UIEvent_Check() override;
    std::any UIEvent_Action(const nvUIEventButtonMessage& message) override;
    void BigScale();

private:
    void Pulse(float scale);

    Ref<Image> ThemeImage;
    Ref<Label> EventNameText;
    Ref<Image> m_itemImage;
};

/// The album's button, with a mark while new cards wait.
class UIEventButton_CardAlbum : public nvUIEventButton {
public:
    static void Describe(Schema<UIEventButton_CardAlbum>& schema);

    void UIEvent_Check() override;
    std::any UIEvent_Action(const nvUIEventButtonMessage& message) override;

private:
    Ref<Node> _newImage;
};
