// Read-outs and buttons for the screens of test builds.

#include "engine/animation/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "framework/services/language/nvLangMng.h"

/// Downloads the current language again. It removes its parent where downloads are off.
class uiLang : public Component {
public:
    static void Describe(Schema<uiLang>& schema) {
        schema.Field("mRefreshButton", &uiLang::mRefreshButton)
            .Field("mDisableImage", &uiLang::mDisableImage)
            .Field("mLoadingImage", &uiLang::mLoadingImage)
            .Handler("OnClickRefreshLanguage", &uiLang::OnClickRefreshLanguage);
    }

private:
    static constexpr float kTurnSeconds = 2;

    void Start() override {
        nvLangMng::inst()->IsTestMode() ? SetBusy(false) : mRefreshButton->GetNode()->Parent()->Destroy();
    }

    void SetBusy(bool busy) {
        mRefreshButton->SetInteractable(!busy);
        mDisableImage->SetActive(busy);
        if (m_spin) m_spin.Kill();
        m_spin = {};
        if (!busy) return;
        m_spin = Tween::Rotate(mLoadingImage, -360, kTurnSeconds, Turn::Full)
                     .SetRelative()
                     .SetEase(Ease::Linear)
                     .SetLoops(-1, LoopType::Incremental);
    }

    void OnClickRefreshLanguage() {
        SetBusy(true);
        nvLangMng::inst()->RefreshLanguage(Owned(this, [this](const std::string& result) {
            SetBusy(false);
            if (result == "ok") Tween::ShakePosition(mRefreshButton->GetNode(), {10, 10}, 0.7f, 20, 0);
            Log::Info("{}", result);
        }));
    }

    Ref<Button> mRefreshButton;
    Ref<Node> mDisableImage, mLoadingImage;
    Tween m_spin;
};

REGISTER_COMPONENT(uiLang, Component);

/// Shows the smoothed frame rate.
class uiFps : public Component {
public:
    static void Describe(Schema<uiFps>& schema) { schema.Field("mFpsText", &uiFps::mFpsText); }

private:
    void Update() override {
        deltaTime += (Time::UnscaledDelta() - deltaTime) * 0.1f;
        if (deltaTime > 0) mFpsText->SetText(fmt::format("{:.0f} fps", 1 / deltaTime));
    }

    Ref<Label> mFpsText;
    float deltaTime = 0;
};

REGISTER_COMPONENT(uiFps, Component);
