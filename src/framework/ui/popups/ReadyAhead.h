#pragma once

#include <chrono>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Routine.h"

class Graphic;
class Node;
class zViewBehaviour;

/// What a hidden window shows as it opens, made ready while it is hidden, so that its first frames do not lay it out
/// and build its meshes at once: the layout of a window that has never shown, and the meshes of its texts and
/// pictures, would otherwise be made in the frame after the tap.
namespace ReadyAhead {

/// The graphics under the node that show once it does: those enabled, on the nodes that are active themselves.
void CollectShown(Node& node, std::vector<Ref<Graphic>>& graphics);

/// Lays out each part of the hidden window as its showing would, in one frame, and then builds the meshes of what
/// shows, in slices of `slice` a frame. Stops wherever the window has shown meanwhile, or is gone. The parts are the
/// window's node and any part of it that is inactive itself but that the window activates as it opens, such as the
/// page of its chosen tab.
Routine LayOutAndBuild(Ref<zViewBehaviour> window, std::vector<Ref<Node>> parts, std::chrono::microseconds slice);

}  // namespace ReadyAhead
