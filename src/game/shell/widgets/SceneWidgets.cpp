// Small components that screen files place and no code calls.

#include "engine/animation/Tween.h"
#include "engine/core/Format.h"
#include "engine/core/Strings.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "framework/foundation/time/nvDateTime.h"
#include "game/player/Player/Player.h"
#include "game/shell/Main/Main.h"

/// A child of a button, which it hides until the player reaches the level in its label.
class ContentUnLock : public Component {
public:
    static void Describe(Schema<ContentUnLock>& schema) {
        schema.Field("UnLockLevelText", &ContentUnLock::UnLockLevelText);
    }

private:
    void OnEnable() override {
        if (!Player::inst()) return;
        m_nUnLockLevel = Strings::ToInt(UnLockLevelText->Text());
        Player::inst()->OnLevelUp.Subscribe(this, &ContentUnLock::OnLevelUp);
        SetActive(false);
        if (Player::inst()->GetLevel() < m_nUnLockLevel) GetNode()->Parent()->SetActive(false);
    }

    void OnLevelUp(int level) {
        if (GetNode()->Parent()->ActiveSelf() || level < m_nUnLockLevel) return;
        GetNode()->Parent()->SetActive(true);
        Player::inst()->OnLevelUp.Unsubscribe(this);
    }

    Ref<Label> UnLockLevelText;
    int m_nUnLockLevel = 0;
};

REGISTER_COMPONENT(ContentUnLock, Component);

/// Counts down to the next midnight.
class timer : public Component {
public:
    static void Describe(Schema<timer>& schema) { schema.Field("RemainTimeText", &timer::RemainTimeText); }

private:
    void OnEnable() override {
        Listen(Main::OnTimer, &timer::Show);
        Show(nvDateTime::GetTime());
    }

    void Show(DateTime now) {
        const TimeSpan left = now.Date().AddDays(1) - now;
        RemainTimeText->SetText(
            Format("{0:D2}:{1:D2}:{2:D2}", static_cast<int>(left.TotalHours()), left.Minutes(), left.Seconds()));
    }

    Ref<Label> RemainTimeText;
};

REGISTER_COMPONENT(timer, Component);

/// Keeps its node as wide as the inside of the nearest column above it.
class ForceUpdateChildWidth : public Component {
    void OnEnable() override { OnRectChanged(); }

    void OnRectChanged() override {
        const Ref<Column> column = GetNode()->Parent()->GetComponentInParent<Column>();
        if (!column) return;
        GetNode()->SetSize(
            {column->GetNode()->Size().x - column->Padding().left - column->Padding().right, GetNode()->Size().y});
    }
};

REGISTER_COMPONENT(ForceUpdateChildWidth, Component);

/// Shows its node only while a switch of the configuration is on.
class CheckEvent : public Component {
public:
    static void Describe(Schema<CheckEvent>& schema) { schema.Field("EventVal", &CheckEvent::EventVal); }

private:
    void Start() override { SetActive(Main::RvBool(EventVal)); }

    std::string EventVal = "eventXMas";
};

REGISTER_COMPONENT(CheckEvent, Component);

/// The mark of an automatic cloud save, which stays hidden: saving is not meant to catch the eye.
class CloudAutoSave : public Component {
    void Awake() override { SetActive(false); }
};

REGISTER_COMPONENT(CloudAutoSave, Component);

/// Carries an amount of experience on a flying icon.
class ExpUp : public Component {
public:
    static void Describe(Schema<ExpUp>& schema) { schema.Field("Exp", &ExpUp::Exp); }

    int Exp = 0;
};

REGISTER_COMPONENT(ExpUp, Component);

/// A flying icon that is thrown away as soon as it is hidden.
class FlyInIcon : public Component {
    void OnDisable() override {
        Tween::KillAll(GetNode());
        Tween::KillAll(GetComponent<Image>());
        GetNode()->Destroy();
    }
};

class AddDiamond : public FlyInIcon {};
class AddEnergy : public FlyInIcon {};
class AddGold : public FlyInIcon {};

REGISTER_COMPONENT(AddDiamond, Component);
REGISTER_COMPONENT(AddEnergy, Component);
REGISTER_COMPONENT(AddGold, Component);
