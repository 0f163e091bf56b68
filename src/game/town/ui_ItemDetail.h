#pragma once

#include <string>

#include "game/shell/GamePopup.h"
#include "game/town/Cheer.h"

class Label;
class Rig;

/// The card "ItemDetail", which shows a guest or a manager with their name and story.
class ui_ItemDetail : public GamePopup {
public:
    static void Describe(Schema<ui_ItemDetail>& schema);

    void onOpen() override { Open({}); }
    void Open(const std::string& characterId);

private:
    void OnClickCeremony();

    Ref<Rig> GuestRig;
    Ref<Label> NameText, DetailText;
    Cheer m_cheer;
};
