#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Node.h"

/// Screen files: the XML under content/screens, each known by its file name without the ending. See docs/screens.md.
/// Every fault in a file is logged as an error with its file and line, and the rest of the screen is still built.
namespace Screens {

bool Exists(std::string_view name);
/// The names of all screens, sorted; or of those under one folder of content/screens.
std::vector<std::string> Names(std::string_view folder = {});

/// Builds a screen under `parent` (the stage's root if null) and wakes it. Null if the file is missing or unreadable.
Ref<Node> Instantiate(std::string_view name, Node* parent = nullptr);
/// The same, but the screen's root starts inactive whatever the file says.
Ref<Node> InstantiateInactive(std::string_view name, Node* parent = nullptr);
/// As `InstantiateInactive`, for a screen that is built once and kept for as long as the process runs: what the file
/// expands to is let go after it, rather than kept for another build, which would expand it again.
Ref<Node> InstantiateOnce(std::string_view name, Node* parent = nullptr);
/// Builds a screen from XML text.
Ref<Node> InstantiateText(std::string_view xml, Node* parent = nullptr);

}  // namespace Screens

/// A scene on its way in. Its progress stops at 0.9 until activation is allowed.
struct SceneLoad {
    std::string Name;
    float Progress = 0;
    bool AllowActivation = true;
    bool IsDone = false;
};

/// A scene is a screen file that replaces everything on the stage but the persistent nodes.
namespace Scenes {

/// Changes the scene at the start of the next frame.
void Load(std::string name);
/// Prepares the scene over the next frames.
std::shared_ptr<SceneLoad> LoadAsync(std::string name);
const std::string& Current();

}  // namespace Scenes
