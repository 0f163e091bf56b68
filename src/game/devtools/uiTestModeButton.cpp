#include "game/devtools/uiTestModeButton.h"

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "framework/services/language/nvLangMng.h"
#include "framework/services/sound/GameSnd.h"
#include "game/devtools/uiDragItem.h"
#include "game/devtools/uiTestModeSetting/uiTestModeSetting.h"
#include "game/shell/Main/Main.h"

REGISTER_COMPONENT(uiTestModeButton, Component);

namespace {

constexpr const char* kPanel = "TestModeSetting";
constexpr float kTurnSeconds = 2;
/// The developer's own screens: their lists and buttons run where the floating button would lie, so it steps aside
/// while one shows; each of them closes back to where it can be tapped again.
constexpr std::string_view kDeveloperScreens[] = {kPanel, "TestMode", "TestItem"};

}  // namespace

void uiTestModeButton::Describe(Schema<uiTestModeButton>& schema) {
    schema.Optional("mRefreshButton", &uiTestModeButton::mRefreshButton)
        .Optional("mDisableImage", &uiTestModeButton::mDisableImage)
        .Optional("mLoadingImage", &uiTestModeButton::mLoadingImage)
        .Optional("MergeButton", &uiTestModeButton::MergeButton)
        .Field("DragItem", &uiTestModeButton::DragItem)
        .Handler("OnClickTestModeSetting", &uiTestModeButton::OnClickTestModeSetting)
        .Handler("OnClickRefreshLanguage", &uiTestModeButton::OnClickRefreshLanguage);
}

void uiTestModeButton::OnEnable() {
    // The button shows with the panel closed; without a panel it never shows.
    if (m_bRemoved) return GetNode()->SetActive(false);
    if (m_uiTestModeSetting) m_uiTestModeSetting->Close();
}

void uiTestModeButton::Update() {
    if (!DragItem) return;
    bool covered = false;
    for (const std::string_view screen : kDeveloperScreens) covered = covered || Main::IsUIVisible(screen);
    Node* button = DragItem->GetNode();
    if (button->ActiveSelf() == covered) button->SetActive(!covered);
}

uiTestModeSetting* uiTestModeButton::Panel() {
    if (m_bRemoved) return nullptr;
    if (!m_uiTestModeSetting) m_uiTestModeSetting = Main::GetUI<uiTestModeSetting>(kPanel);
    return m_uiTestModeSetting.Get();
}

void uiTestModeButton::RemoveTestMode() {
    m_bRemoved = true;
    if (m_uiTestModeSetting) m_uiTestModeSetting->GetNode()->Destroy();
    m_uiTestModeSetting = nullptr;
    GetNode()->SetActive(false);
}

void uiTestModeButton::OnClickTestModeSetting() {
    if (DragItem && DragItem->IsDrag()) return;
    uiTestModeSetting* panel = Panel();
    if (!panel) return;
    GameSnd::Play("click");
    panel->Open();
}

bool uiTestModeButton::IsTestMode() const {
    if (GetNode()->ActiveSelf()) return true;
    return MergeButton && MergeButton->Enabled();
}

void uiTestModeButton::SetActive(bool active) {
    GetNode()->SetActive(active);
    if (MergeButton) MergeButton->SetEnabled(active);
}

void uiTestModeButton::OnClickRefreshLanguage() {
    nvLangMng::inst()->RefreshLanguage(
        Owned(this, [this](const std::string& result) { callbackRefreshResult(result); }));
    setEnableButton(false);
}

void uiTestModeButton::setEnableButton(bool enabled) {
    if (mDisableImage) mDisableImage->SetActive(!enabled);
    if (m_spin) m_spin.Kill();
    m_spin = {};
    if (enabled || !mLoadingImage) return;
    m_spin = Tween::Rotate(mLoadingImage, -360, kTurnSeconds, Turn::Full)
                 .SetRelative()
                 .SetEase(Ease::Linear)
                 .SetLoops(-1, LoopType::Incremental);
}

void uiTestModeButton::callbackRefreshResult(const std::string& result) {
    setEnableButton(true);
    if (result == "ok" && mRefreshButton) Tween::ShakePosition(mRefreshButton->GetNode(), {10, 10}, 0.7f, 20, 0);
    Log::Info("{}", result);
}
