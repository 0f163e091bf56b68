#include "game/town/story/uiStory.h"

#include "framework/foundation/nvTransform.h"
#include "game/shell/Main/Main.h"
#include "game/tables/town/StoryTables.h"
#include "game/town/story/uiStoryDialogue.h"

REGISTER_COMPONENT(uiStory, GamePopup);

void uiStory::OpenStory(const CStory& story, CloseAction onClose) {
    nvTransform::AllHideChilds(GetNode(), story.DialogueCode);
    show();
    m_sStory = story.Code;
    m_actOnClose = std::move(onClose);

    const auto dialogue = Main::GetUI<uiStoryDialogue>("StoryDialogue");
    dialogue->SetStory(story);
    // Opened again over a running story, this screen has just come to the front of its layer.
    dialogue->GetNode()->SetAsLastSibling();
    dialogue->NextDialog(story.DialogueCode, 0,
                         Owned(this, [this](const std::string& storyId) { OnCloseDialogue(storyId); }));
}

void uiStory::OnCloseDialogue(const std::string& storyId) {
    Close();
    // Taken out first: the action may start the next story, which stores its own.
    if (const CloseAction onClose = std::exchange(m_actOnClose, {})) onClose(storyId);
}
