#pragma once

class Node;

namespace Scenes {

/// The root of the scene that LoadAsync has built and holds back until it may be shown, still inactive; else null.
Node* Prepared();

}  // namespace Scenes
