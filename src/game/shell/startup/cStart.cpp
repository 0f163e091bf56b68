#include "engine/animation/Tween.h"
#include "engine/io/Preferences.h"
#include "engine/scene/Screens.h"
#include "engine/scene/Stage.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "framework/foundation/time/nvWorldTime.h"
#include "framework/online/server/nvRivetMng.h"
#include "framework/services/app/nvScenePreLoad.h"
#include "framework/services/sound/GameSnd.h"
#include "game/shell/Main/Main.h"
#include "game/shell/PrepareArt.h"
#include "game/shell/startup/StartupScene.h"

/// The title: checks for consent, leads to the opening once, and loads the main scene behind a bar.
class cStart : public StartupScene {
public:
    static void Describe(Schema<cStart>& schema) {
        schema.Field("FadeImage", &cStart::FadeImage)
            .Field("Loading", &cStart::Loading)
            .Field("LoadingBarBackgroundRectTransform", &cStart::LoadingBarBackgroundRectTransform)
            .Field("LoadingBarRectTransform", &cStart::LoadingBarRectTransform)
            .Field("ProgressText", &cStart::ProgressText)
            .Field("ThemeGroup", &cStart::ThemeGroup);
    }

private:
    static constexpr float ProgressRate2 = 0.994f;

    /// Outlives the scene, which shows a second time after the consent.
    struct Memory : StageSystem {
        bool IsStart = false;
    };

    void Start() override {
        Stage::Current().TargetFrameRate = 60;
        GameSnd::PlayMusic("title");
        if (!ShowTheme(Main::RvString("titleTheme"))) ShowTheme("default");
        Loading->SetActive(false);
        OnProgress(0);

        if (Stage::System<Memory>().IsStart) {
            FadeImage->SetActive(false);
            return GoOn();
        }
        FadeImage->SetColor(Color::Black());
        Tween::Fade(FadeImage, 0, 0.5f).OnComplete(this, [this] { CheckConsent(); });
    }

    bool ShowTheme(const std::string& prefix) {
        bool any = false;
        for (const Ref<Node>& theme : ThemeGroup->ChildrenSnapshot()) {
            theme->SetActive(theme->Name().starts_with(prefix));
            any |= theme->ActiveSelf();
        }
        return any;
    }

    void CheckConsent() {
        Stage::System<Memory>().IsStart = true;
        nvRivetMng::inst()->CheckEEAUser(
            Owned(this, [this](EEAUserState state) { state == EEAUserState::Yes ? GoTo("GDPR") : GoOn(); }));
    }

    void GoOn() {
        if (Preferences::GetInt("Opening") == 0 && Screens::Exists("Opening")) return GoTo("Opening");
        Loading->SetActive(true);
        Preloader().Load("Main", [this](float progress) { OnProgress(progress); });
        nvWorldTime::inst()->OnComplete(30, 0.3f, Owned(this, [this] { Preloader().Show(); }));
    }

    void OnProgress(float progress) {
        // The main scene's own pages go up, away from the drawing, while the bar still shows.
        if (Node* scene = progress >= 1 && !m_artPrepared ? Preloader().PreparedScene() : nullptr) {
            m_artPrepared = true;
            PrepareShownArt(*scene);
        }
        const float width = LoadingBarBackgroundRectTransform->Size().x * progress * ProgressRate2;
        LoadingBarRectTransform->SetSize({width, LoadingBarRectTransform->Size().y});
        ProgressText->SetText(fmt::format("{}%", static_cast<int>(progress * 100)));
    }

    Ref<Image> FadeImage;
    Ref<Node> Loading, LoadingBarBackgroundRectTransform, LoadingBarRectTransform, ThemeGroup;
    Ref<Label> ProgressText;
    bool m_artPrepared = false;
};

REGISTER_COMPONENT(cStart, Component);
