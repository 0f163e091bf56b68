#pragma once

#include <string>

#include "engine/scene/Component.h"

class Label;
class Rig;

/// The guide of a tutorial hint, and what she says.
class grpTutorialHelp : public Component {
public:
    static void Describe(Schema<grpTutorialHelp>& schema);

    void Show(const std::string& textKey, const std::string& emotion);
    void SetHelpText(const std::string& text);
    /// "none" leaves her as she is.
    void SetEmotion(const std::string& emotion);

private:
    Ref<Label> HelpText;
    Ref<Rig> CharRig;
};
