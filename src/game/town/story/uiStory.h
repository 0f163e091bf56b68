#pragma once

#include <functional>
#include <string>

#include "game/shell/GamePopup.h"

struct CStory;

/// The screen "Story": the scene picture behind a dialogue. Its children are named after dialogue codes; a story
/// without one plays over whatever shows. Stories are started by `Main::StartStory`.
class uiStory : public GamePopup {
public:
    /// Hears the id of the story that ended.
    using CloseAction = std::function<void(const std::string&)>;

    void OpenStory(const CStory& story, CloseAction onClose);
    void Open() { show(); }
    void SetStory(std::string storyId) { m_sStory = std::move(storyId); }
    void OnBackKeyClicked() override {}

private:
    void OnCloseDialogue(const std::string& storyId);

    CloseAction m_actOnClose;
    std::string m_sStory;
};
