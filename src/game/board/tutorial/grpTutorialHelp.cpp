#include "game/board/tutorial/grpTutorialHelp.h"

#include "engine/animation/Rig.h"
#include "engine/scene/Schema.h"
#include "engine/ui/Label.h"
#include "framework/services/language/nvLangMng.h"

REGISTER_COMPONENT(grpTutorialHelp, Component);

void grpTutorialHelp::Describe(Schema<grpTutorialHelp>& schema) {
    schema.Field("HelpText", &grpTutorialHelp::HelpText).Field("CharRig", &grpTutorialHelp::CharRig);
}

void grpTutorialHelp::Show(const std::string& textKey, const std::string& emotion) {
    SetHelpText(nvLangMng::GetText(textKey));
    SetEmotion(emotion);
}

void grpTutorialHelp::SetHelpText(const std::string& text) {
    HelpText->SetText(text);
}

void grpTutorialHelp::SetEmotion(const std::string& emotion) {
    if (emotion.size() > 1 && emotion != "none") CharRig->Play(emotion, true);
}
