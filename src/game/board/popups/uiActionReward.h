#pragma once

#include <functional>
#include <string>

#include "game/shell/GamePopup.h"

class Image;
class Rig;

/// The little scene with which a reward piece pays: a cat, a dog or a delivery rider. Registered as "ActionReward".
/// Its children under `ActionList` are the scenes, found by a part of their names; each plays once it is activated.
class uiActionReward : public GamePopup {
public:
    static void Describe(Schema<uiActionReward>& schema);

    void onOpen() override {}
    /// The position is the piece's, in world units. False when the scene did not start.
    bool Open(const std::string& scene, Vec2 position, std::function<void()> reward);
    /// Hides the host, then pays.
    void Close() override;
    Vec2 GetPosition() const { return m_vec3Pos; }

private:
    Ref<Node> ActionList;
    std::function<void()> m_actReward;
    Vec2 m_vec3Pos;
};

/// What the cat and the dog scenes share: a treat that pops out of the piece, and the animal that takes it.
class uiActionFood : public Component {
public:
    static void Describe(Schema<uiActionFood>& schema);

protected:
    uiActionReward* Host() const;
    /// Pops the treat out of the piece onto the scene's middle.
    void PopTreat(const char* landSound, bool music);
    void TakeTreat();
    /// Ends the scene after its one-time story.
    void Finish(int tutorialBit, const std::string& story);
    static float Side();
    void OnDisable() override;

    Ref<Image> ItemImage;
    Ref<Node> ItemEffect;
    Ref<Node> ObjImage;
    Ref<Rig> ObjRig;
    Ref<Node> ItemShiny;
};

class uiActionCatfood : public uiActionFood {
public:
    static void Describe(Schema<uiActionCatfood>& schema);

private:
    void OnEnable() override;
    void OnLanded();
};

class uiActionDogfood : public uiActionFood {
public:
    static void Describe(Schema<uiActionDogfood>& schema);

private:
    void OnEnable() override;
    Routine CatchLater();
};

class uiActionDelivery : public Component {
public:
    static void Describe(Schema<uiActionDelivery>& schema);

private:
    void OnEnable() override;

    Ref<Rig> DeliveryRig;
};
