#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"

class Rig;
class dialogueAutoResize;

/// The disc jockey and his speech bubble.
class DJAction : public Component {
public:
    static void Describe(Schema<DJAction>& schema);

    /// Says his line of that number, from 1; below 1 he falls silent.
    void ShowDialogue(int number);

private:
    Ref<Rig> GuestRig;
    Ref<dialogueAutoResize> DialogBox;
};

/// The disc jockey's booth in the ground floor's room; the screen file `DanceStage` is one, standing on its pivot. It
/// turns the events of a dance's timeline (the clips "dance_stage") into the disc jockey's lines, sounds and the
/// guests' moves. While it shows, the room's nodes that `StandsFor` names (those in its place) are hidden.
class DanceParty : public Component {
public:
    static void Describe(Schema<DanceParty>& schema);

    /// "DJ:dialogue,2", "SND:cheer", or "RC:", "R:" or "M:" and a text for the lobby.
    void OnEventAction(const std::string& text);

private:
    void OnEnable() override;
    void OnDisable() override;

    Ref<DJAction> DJ;
    std::string StandsFor;
    std::vector<Ref<Node>> m_hidden;
};
