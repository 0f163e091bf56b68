#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

class Image;
class Rig;

/// A collect event's character: on a marked piece, on the event's tile in the order row and, for the first kind, on
/// the tokens that fly to the tile. Hidden until an action shows it; while it idles it plays a short action every few
/// seconds. The caller dresses it for the event.
class CollectToken : public Component {
public:
    /// "idle" pops a hidden character in (or restarts idling on a shown one), "fly" and "reward_fly" show it flying;
    /// any other name changes nothing but the action.
    void SetAction(const std::string& action, bool unused = false);
    /// The base scale, on every axis.
    void SetScale(float factor) { m_fScale = factor; }
    /// Stops idling.
    void Destory();
    const std::string& Action() const { return m_sAction; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    virtual void SetFly(float timeScale) {}
    /// Starts the idle routine, unless the kind does not idle now.
    virtual void StartIdling() = 0;
    static float IdleWait();

    RoutineHandle m_corIdleAction;

private:
    void RestoreScale();

    std::string m_sAction = "none";
    float m_fScale = 1;
};

/// The first event's character is a little skeletal figure.
class prefabCEvtItem : public CollectToken {
public:
    static void Describe(Schema<prefabCEvtItem>& schema);

    void SetFly(float timeScale) override;
    Rig* GetRig() const { return Figure.Get(); }

    Ref<Rig> Figure;

private:
    void StartIdling() override;
    Routine IdleAction();
};

/// The second event's character is a picture, which pulses now and then.
class prefabCEvt2Item : public CollectToken {
public:
    static void Describe(Schema<prefabCEvt2Item>& schema);

    Image* GetImage() const { return Icon.Get(); }

    Ref<Image> Icon;
    bool IsIdleAction = true;

private:
    void StartIdling() override;
    Routine IdleAction();
};
