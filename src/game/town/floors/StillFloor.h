#pragma once

#include <string_view>

#include "engine/scene/Node.h"

/// Replaces the children of `parent` with a copy of a floor of the tower in which nothing moves or answers: all its
/// decorations, and no people, bubbles or particles. Null for a floor that the tower lacks.
Ref<Node> CopyStillFloor(std::string_view floor, Node* parent);
