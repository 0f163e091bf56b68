#include "game/town/guests/guestMoveArea.h"

#include <algorithm>
#include <limits>

#include "engine/core/Random.h"
#include "framework/services/G.h"
#include "game/town/Floors.h"
#include "game/town/guests/GuestAction.h"

REGISTER_COMPONENT(guestMoveArea, Component);

void guestMoveArea::Describe(Schema<guestMoveArea>& schema) {
    schema.Field("Guest", &guestMoveArea::Guest)
        .Field("LeftImage", &guestMoveArea::LeftImage)
        .Field("RightImage", &guestMoveArea::RightImage)
        .Field("GuestNum", &guestMoveArea::GuestNum)
        .Field("DanceGuestPosition", &guestMoveArea::DanceGuestPosition)
        .Optional("SpecialGuest", &guestMoveArea::SpecialGuest);
}

void guestMoveArea::Set(const std::string& floor) {
    m_floor = floor;
    m_nWanted = std::max(m_nWanted, Floors::HasManager(floor) ? GuestNum : 1);
    if (GetNode()->ActiveInHierarchy()) AddWanted();
}

void guestMoveArea::Set(int count) {
    m_nFloors = std::max(m_nFloors, count);
    // One guest a dance spot: more would only crowd the quay and sit the dances out.
    while (m_nVisitors < std::min(count, Places())) AddGuest(Floors::Id(++m_nVisitors), true);
}

int guestMoveArea::Places() const {
    return DanceGuestPosition.empty() ? std::numeric_limits<int>::max() : static_cast<int>(DanceGuestPosition.size());
}

std::string guestMoveArea::QuayFloor(int place) const {
    // Place p is shared by the floors p, p + places, p + 2 places... that are finished.
    const int places = Places();
    const int sharing = place < m_nFloors ? 1 + (m_nFloors - place) / places : 1;
    return Floors::Id(sharing > 1 ? place + places * Random::Range(0, sharing) : place);
}

void guestMoveArea::LetGuestsGo() {
    if (m_floor.empty() || m_bDancersMade || GetNode()->ActiveInHierarchy()) return;
    for (const Ref<GuestAction>& guest : m_guests)
        if (guest) guest->GetNode()->DestroyNow();
    m_guests.clear();
    m_nVisitors = 0;
}

void guestMoveArea::OnEnable() {
    AddWanted();
}

void guestMoveArea::AddWanted() {
    for (; m_nVisitors < m_nWanted; ++m_nVisitors) AddGuest(m_floor, false);
}

void guestMoveArea::AddGuest(const std::string& id, bool onQuay) {
    const Ref<GuestAction> guest = Instantiate(Guest, GetNode());
    m_guests.push_back(guest);
    guest->SetActive(true);
    const int depth = onQuay ? static_cast<int>(GetNode()->Size().y) - 50 : 0;
    guest->Set(id, {LeftImage->LocalPosition(), RightImage->LocalPosition(), depth}, onQuay);
}

void guestMoveArea::PositionSortY() {
    std::vector<Ref<GuestAction>> guests = m_guests;
    std::ranges::stable_sort(guests, std::greater{}, [](const auto& guest) { return guest->Position().y; });
    for (const auto& guest : guests) guest->GetNode()->SetAsLastSibling();
}

void guestMoveArea::PlayDance(const CDanceParty& party) {
    if (!std::exchange(m_bDancersMade, true)) {
        for (const char* id : {"guest_n_01", "guest_n_02", "guest_n_03", "guest_n_06"}) AddGuest(id, true);
        if (SpecialGuest) SpecialGuest->Set("pomi", {}, false);
    }
    // The spots are for those who dance, and whoever finds none free leaves the quay with the passers-by: nobody walks
    // through the crowd or stands in front of a dancer.
    G::Shuffle(DanceGuestPosition);
    auto spot = DanceGuestPosition.begin();
    for (const auto& guest : m_guests) {
        if (guest->Dances() && spot != DanceGuestPosition.end())
            guest->PlayDance(party, *spot++);
        else
            guest->SitOut(party);
    }
    if (SpecialGuest) SpecialGuest->PlayDance(party, SpecialGuest->GetNode()->LocalPosition());
    PositionSortY();
}

std::vector<Ref<GuestAction>> guestMoveArea::Dancers() const {
    std::vector<Ref<GuestAction>> dancers(m_guests.rbegin(), m_guests.rend());
    if (SpecialGuest) dancers.push_back(SpecialGuest);
    return dancers;
}

void guestMoveArea::StopDance() {
    for (const auto& dancer : Dancers()) dancer->StopDance();
}

void guestMoveArea::DanceReward() {
    for (const auto& dancer : Dancers()) dancer->DanceReward();
}

void guestMoveArea::OnEventAction(const std::vector<CDancePartyAction>& moves) {
    for (const auto& dancer : Dancers()) dancer->OnEventAction(moves);
}
