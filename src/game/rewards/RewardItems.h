#pragma once

#include <string>
#include "engine/render/Sprite.h"

/// What the event centre knows of a reward's id, with the plain game's answer for as long as there is no centre.
namespace RewardItems {

bool IsBox(std::string_view id);
/// Only the boxes whose contents come from an event's box table.
bool IsEventBox(std::string_view id);
bool IsEventItem(const std::string& id);
/// Empty for none.
std::string EventOf(const std::string& id);
bool IsGameItem(const std::string& id);
/// Whether a top bar has a counter or a button for it.
bool GoesToTopBar(const std::string& id);
SpritePtr SpriteOf(const std::string& id);
/// With its vibration.
void PlaySound(const std::string& name);

}  // namespace RewardItems
