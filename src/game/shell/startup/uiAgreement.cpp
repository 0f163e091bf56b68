#include "engine/io/Preferences.h"
#include "engine/ui/Toggle.h"
#include "framework/services/app/nvScenePreLoad.h"
#include "framework/services/sound/GameSnd.h"
#include "game/shell/startup/StartupScene.h"

/// The terms of service and the privacy policy, both of which must be ticked.
class uiAgreement : public ConsentScene {
public:
    static void Describe(Schema<uiAgreement>& schema) {
        schema.Field("TermsToggle", &uiAgreement::TermsToggle)
            .Field("PrivacyToggle", &uiAgreement::PrivacyToggle)
            .Handler("OnToggleOK", &uiAgreement::OnToggleOK);
    }

private:
    void OnToggleOK() {
        GameSnd::Play("click");
        if (!TermsToggle->IsOn() || !PrivacyToggle->IsOn()) return;
        Preferences::SetInt("Agreement", 1);
        Preferences::Save();
        Preloader().Show();
    }

    Ref<Toggle> TermsToggle, PrivacyToggle;
};

REGISTER_COMPONENT(uiAgreement, ConsentScene);
