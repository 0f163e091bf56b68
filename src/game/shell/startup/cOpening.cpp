#include "engine/animation/Rig.h"
#include "engine/animation/Tween.h"
#include "engine/io/Preferences.h"
#include "engine/scene/Screens.h"
#include "engine/ui/Image.h"
#include "framework/services/app/nvScenePreLoad.h"
#include "game/shell/startup/StartupScene.h"

/// The opening film, shown once. Its end and its skip button both lead to the main scene.
class cOpening : public StartupScene {
public:
    static void Describe(Schema<cOpening>& schema) {
        schema.Field("Loading", &cOpening::Loading)
            .Field("FadeOutTime", &cOpening::FadeOutTime)
            .Handler("OnClickGoMain", &cOpening::OnClickGoMain);
    }

private:
    void Start() override {
        Loading->SetActive(m_bSkip);
        Preloader().Load("Main", nullptr);
    }

    void OnClickGoMain() {
        if (std::exchange(m_bSkip, true)) return;
        Preferences::SetInt("Opening", 1);
        Loading->SetAlpha(0);
        Loading->SetActive(true);
        Tween::Fade(Loading, 1, FadeOutTime).OnComplete(this, [this] { Preloader().Show(); });
    }

    Ref<Image> Loading;
    float FadeOutTime = 1;
    bool m_bSkip = false;
};

REGISTER_COMPONENT(cOpening, Component);

/// The two animation events of an opening that is acted by a rig instead of filmed.
class OpeningHelperScript_cs : public Component {
public:
    static void Describe(Schema<OpeningHelperScript_cs>& schema) {
        schema.Field("HeroSkelAnim", &OpeningHelperScript_cs::HeroSkelAnim)
            .Field("NextScene", &OpeningHelperScript_cs::NextScene)
            .Handler("OnRunStart", &OpeningHelperScript_cs::OnRunStart)
            .Handler("OnRunStop", &OpeningHelperScript_cs::OnRunStop);
    }

private:
    void OnRunStart() { HeroSkelAnim->Play("walk", true); }

    void OnRunStop() {
        HeroSkelAnim->Play("idle", true);
        Scenes::Load(NextScene);
        Preferences::SetInt("Opening", 1);
    }

    Ref<Rig> HeroSkelAnim;
    std::string NextScene = "Clueward";
};

REGISTER_COMPONENT(OpeningHelperScript_cs, Component);
