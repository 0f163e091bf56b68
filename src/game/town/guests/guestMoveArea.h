#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Schema.h"
#include "game/events/dance/CDancePartyAction.h"

class GuestAction;
struct CDanceParty;

/// A strip in which guests walk: one on each finished floor, and the quay, where they also dance.
class guestMoveArea : public Component {
public:
    static void Describe(Schema<guestMoveArea>& schema);

    /// Fills a floor's strip: one guest, and more once the floor has a manager. A floor out of view gets its guests
    /// when it next shows, so that a tall tower holds those of the floors that have shown alone.
    void Set(const std::string& floor);
    /// Gives the quay the regulars of the first `count` floors. It holds a guest for each floor, as many as it has
    /// dance spots at most; once there are more floors, each guest's place is shared by several, whose regulars take
    /// turns to come, so that every finished floor's regular walks and dances there.
    void Set(int count);
    /// Lets a floor's guests go while the floor is out of view and far from it: new ones come when it next shows, as
    /// when it first did. The quay keeps its own.
    void LetGuestsGo();
    /// The floor whose regular the guest in the quay's `place` (from 1) may be on its next visit.
    std::string QuayFloor(int place) const;

    void PlayDance(const CDanceParty& party);
    void StopDance();
    void DanceReward();
    void OnEventAction(const std::vector<CDancePartyAction>& moves);

    /// Draws the lower guests in front.
    void PositionSortY();
    /// Whether a guest here has that look.
    bool CheckGuestID(const std::string& id) const { return GetNode()->Find(id); }

protected:
    void OnEnable() override;

private:
    void AddGuest(const std::string& id, bool onQuay);
    /// Adds the guests that a floor's strip was given while it was out of view.
    void AddWanted();
    std::vector<Ref<GuestAction>> Dancers() const;
    /// How many guests the quay holds at most.
    int Places() const;

    /// Hidden, and copied for each guest.
    Ref<GuestAction> Guest;
    /// Where guests come and go.
    Ref<Node> LeftImage, RightImage;
    int GuestNum = 3;
    /// The dance spots, in this node's space.
    std::vector<Vec2> DanceGuestPosition;
    /// Dances where it stands.
    Ref<GuestAction> SpecialGuest;

    std::vector<Ref<GuestAction>> m_guests;
    int m_nVisitors = 0;
    /// The finished floors whose regulars come to the quay.
    int m_nFloors = 0;
    /// The floor whose guests walk here, and how many it wants.
    std::string m_floor;
    int m_nWanted = 0;
    bool m_bDancersMade = false;
};
