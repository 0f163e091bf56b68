#pragma once

#include <string>
#include <vector>

#include "engine/animation/Tween.h"
#include "engine/scene/Component.h"
#include "engine/scene/Schema.h"
#include "game/events/dance/CDancePartyAction.h"

class Image;
class Label;
class Rig;
class dialogueAutoResize;
struct CDanceParty;
struct CDialogue;

/// One guest of a `guestMoveArea`. It comes in at one side in a look drawn by chance, strolls, chats and leaves by the
/// other, over and over. One of its looks is its floor's regular customer, who on the quay may bring a reward.
class GuestAction : public Component {
public:
    /// Where a guest walks: between two points, and up to `Depth` above them.
    struct Strip {
        Vec2 Left, Right;
        int Depth = 0;
    };

    static void Describe(Schema<GuestAction>& schema);

    /// `id` is the floor that the guest visits, or the skin of one who only comes to dance.
    void Set(const std::string& id, Strip strip, bool bringsRewards);
    /// 0 while it has another look.
    int GetRegularCustomerNo() const { return m_nRegular; }

    // ---- GuestAction.Dance.cpp. Only the regulars and those who come for it take part.

    /// A regular, or one who comes only for the party.
    bool Dances() const { return m_bDanceOnly || m_nRegular != 0; }
    void PlayDance(const CDanceParty& party, Vec2 spot);
    /// Leaves the quay to the dancers for the party, and comes back when it stops.
    void SitOut(const CDanceParty& party);
    void StopDance();
    /// Hands over the reward that the party drew for this regular.
    void DanceReward();
    void OnEventAction(const std::vector<CDancePartyAction>& moves);

private:
    using Step = void (GuestAction::*)();

    /// Under a window's dim a guest rests where it stands, in mid-stride or mid-fade, and goes on from there when the
    /// dim has gone. Dancers and those who sit a party out keep to the party's time.
    void Update() override;
    void LateUpdate() override;
    void Rest();
    void Wake();

    /// Makes `step` the next one. It waits for as long as the guest is out of sight or rests.
    void After(float seconds, Step step);
    void BeginVisit();
    const std::string& DrawSkin() const;
    void ShowTransparent();
    void Appear();
    void Walk();
    void Pause();
    void MoveOn();
    void Leave();
    void Face(bool right);
    /// Whether a bubble opened here now would cover no other bubble or reward mark of the strip, nor its own mark,
    /// nor a reward bubble of its floor.
    bool HasRoomToSpeak() const;
    /// The reward bubbles of the guest's floor, found once; none on the quay.
    const std::vector<Ref<Node>>& FloorMarks() const;
    /// Where those of them that show stand on the canvas.
    std::vector<Rect> FloorMarksShown() const;
    /// Where the reward marks of the guests of the strip, this one's among them, stand on the canvas.
    std::vector<Rect> MarksAround() const;
    /// A bubble slides to leave its floor's reward bubbles uncovered; one that a reward mark comes over, as a regular
    /// with a present walks past, or that no slide keeps clear of a floor's reward bubble, closes: the mark stays whole
    /// to be tapped, and no text shows half hidden under it.
    void GiveWayToMarks();

    void RefreshRewardMark();
    /// Whether the guest is there to be seen, faded in and not sitting a party out.
    bool InSight() const;
    /// Keeps the mark over a guest in sight, and within the screen.
    void KeepRewardMarkWithGuest();
    void OnClickReward();
    void OnClickOpenDescription();

    /// The last is replaced by the floor's regular.
    std::vector<std::string> SkinList;
    Ref<Rig> GuestRig;
    Ref<Node> RewardGroup;
    Ref<Image> RewardItem;
    Ref<Label> NumText;
    Ref<dialogueAutoResize> DialogBox;

    Strip m_strip;
    mutable std::vector<Ref<Node>> m_floorMarks;
    mutable bool m_bFloorMarksFound = false;
    /// Where the template puts the reward mark.
    Vec2 m_markAt;
    std::string m_sFloor;
    /// On the quay, the guest's place, which the floors that share it take turns to fill; 0 on a floor.
    int m_nPlace = 0;
    int m_nRegular = 0;
    const CDialogue* m_line = nullptr;
    bool m_bFromLeft = false, m_bLeaving = false;
    bool m_bReward = false, m_bDanceOnly = false, m_bDancing = false, m_bSittingOut = false;
    bool m_bResting = false;
    /// What was moving when the guest came to rest.
    std::vector<Tween> m_held;
};
