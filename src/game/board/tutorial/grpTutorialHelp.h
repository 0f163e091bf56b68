#pragma once

#include "engine/scene/Component.h"

class grpTutorialHelp : public Component {
public:
    void Show(const std::string& textKey, const std::string& emotion);
};
