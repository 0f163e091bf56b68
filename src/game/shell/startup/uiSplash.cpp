#include "engine/animation/Tween.h"
#include "engine/io/Preferences.h"
#include "engine/scene/Screens.h"
#include "engine/ui/Image.h"
#include "framework/services/app/nvScenePreLoad.h"
#include "game/shell/startup/StartupScene.h"
#include "platform/Device.h"
#include "platform/Platform.h"

/// The first scene: fades in, and leads to the terms where the system's language needs them, else to the title.
class uiSplash : public StartupScene {
public:
    static void Describe(Schema<uiSplash>& schema) { schema.Field("FadeImage", &uiSplash::FadeImage); }

private:
    static std::string NextScene() {
        if (Preferences::GetInt("Agreement") >= 1) return "Start";
        const std::string language = Platform::Get<Device>().SystemLanguage();
        if (language == "Korean") return "Agreement";
        return language == "Japanese" && Screens::Exists("Agreement_jp") ? "Agreement_jp" : "Start";
    }

    void Start() override {
        FadeImage->SetColor(Color::Black());
        Tween::Fade(FadeImage, 0, 0.5f).SetDelay(0.12f).OnComplete(this, [this] {
            Preloader().Load(NextScene(), [this](float progress) { OnProgress(progress); });
        });
    }

    void OnProgress(float progress) {
        if (progress < 1 || std::exchange(m_bStart, true)) return;
        Preloader().Show();
        Tween::Fade(FadeImage, 1, 0.3f).SetDelay(0.2f);
    }

    Ref<Image> FadeImage;
    bool m_bStart = false;
};

REGISTER_COMPONENT(uiSplash, Component);
