#include "engine/animation/Rig.h"
#include "engine/animation/RigData.h"
#include "game/shell/Main/Main.State.h"

namespace {

constexpr std::string_view kGuestMan = "guest_man", kGuestGirl = "guest_girl";
constexpr std::string_view kManagerMan = "manager_man", kManagerGirl = "manager_girl";

}  // namespace

void Main::SetSkin(Rig* figure, std::string_view rigA, std::string_view rigB, const std::string& skin) {
    if (!figure || (figure->IsValid() && figure->SetSkin(skin))) return;
    const std::string playing = figure->CurrentAnimation();
    figure->SetRig(figure->RigName() == rigA ? rigB : rigA);
    if (!figure->SetSkin(skin)) {
        figure->SetRig(rigB);
        figure->SetSkin(skin);
    }
    SetAnimation(figure, playing.empty() ? "idle" : playing);
}

void Main::SetGuestSkin(Rig* figure, const std::string& skin) {
    SetSkin(figure, kGuestMan, kGuestGirl, skin);
}

void Main::SetManagerSkin(Rig* figure, const std::string& skin) {
    SetSkin(figure, kManagerMan, kManagerGirl, skin);
}

void Main::ChangeCharacterSkin(Rig* figure, const std::string& skin) {
    if (!skin.empty()) skin.starts_with("manager_") ? SetManagerSkin(figure, skin) : SetGuestSkin(figure, skin);
}

bool Main::IsGuestMan(const Rig* figure) {
    return figure && figure->RigName() == kGuestMan;
}

bool Main::IsCharacterMan(const Rig* figure) {
    return IsGuestMan(figure) || (figure && figure->RigName() == kManagerMan);
}

void Main::SetAnimation(Rig* figure, const std::string& animation) {
    if (!figure || animation.empty() || figure->CurrentAnimation() == animation) return;
    figure->Play(figure->HasAnimation(animation) ? animation : "idle", true);
}

void Main::SetIdle(Node* parent) {
    if (parent) SetAnimation(parent->GetComponentInChildren<Rig>(), "idle");
}

// A collect event's character is the rig file of the event's name.
void Main::CEvtChangeRig(Rig* figure, const std::string& skin) {
    if (figure && RigData::Exists(skin)) figure->SetRig(skin);
}

void Main::SetEventAtlas(const std::string& eventId) {
    Self().ItemEventAtlas = eventId;
}
