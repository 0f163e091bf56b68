#pragma once

#include "game/shell/dialogs/Overlays.h"

/// The overlay that shows one prepared group of hints at a time.
class uiTutorial : public ScreenCover {
public:
    static void Describe(Schema<uiTutorial>& schema);

    void Open() { show(); }
    /// Shows only the groups whose names contain the code, and gives the first of them.
    Ref<Node> ShowGroup(const std::string& code);

private:
    void OnClickHideTutorial();
    void OnClickCloseCollection();

    Ref<Node> TutorialGroup;
};
