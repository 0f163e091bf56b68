#pragma once

#include "engine/render/Sprite.h"

class Node;

/// Pops a node like a soap bubble: a film that spreads and a spray of drops, beside it in its parent. Either picture
/// may be null.
void playBubblePop(const Node& bubble, const SpritePtr& film, const SpritePtr& drop);
