#pragma once

#include "engine/animation/Tween.h"
#include "engine/scene/Component.h"

class Button;
class uiDragItem;
class uiTestModeSetting;

/// The floating button of the test mode, which opens the developer panel. It lives on the root object's test-mode
/// node: a build whose scene keeps that node inactive has no panel, and so never shows the button.
class uiTestModeButton : public Component {
public:
    static void Describe(Schema<uiTestModeButton>& schema);

    void OnClickTestModeSetting();
    void OnClickRefreshLanguage();
    void RemoveTestMode();
    bool IsTestMode() const;
    void SetActive(bool active);

    Ref<Button> mRefreshButton;
    Ref<Node> mDisableImage, mLoadingImage;
    Ref<Button> MergeButton;
    Ref<uiDragItem> DragItem;

private:
    void OnEnable() override;
    void Update() override;
    void setEnableButton(bool enabled);
    void callbackRefreshResult(const std::string& result);
    uiTestModeSetting* Panel();

    Ref<uiTestModeSetting> m_uiTestModeSetting;
    bool m_bRemoved = false;
    Tween m_spin;
};
