#include "engine/io/Preferences.h"
#include "engine/io/Wire.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"
#include "framework/services/app/nvScenePreLoad.h"
#include "framework/services/sound/GameSnd.h"
#include "framework/services/text/UITextUtilities.h"
#include "game/shell/startup/StartupScene.h"
#include "platform/Platform.h"
#include "platform/UrlOpener.h"

/// Asks players in the European Economic Area for their consent.
class uiGDPR : public ConsentScene, public PointerHandler {
public:
    static void Describe(Schema<uiGDPR>& schema) {
        schema.Field("AcceptToggle", &uiGDPR::AcceptToggle)
            .Field("OkButton", &uiGDPR::OkButton)
            .Field("mCompText", &uiGDPR::mCompText)
            .Handler("OnToggleAccept", &uiGDPR::OnToggleAccept)
            .Handler("OnClickOk", &uiGDPR::OnClickOk);
    }

    // The English words, or the link that a translation marks.
    void OnPointerClick(const PointerEvent& event) override {
        if (event.hit != mCompText->GetNode()) return;
        const std::string word =
            UITextUtilities::RemoveHtmlLikeTags(UITextUtilities::FindIntersectingWord(*mCompText, event.world));
        if (word == "Norvale`s" || word == "privacy" || word == "policy" || !mCompText->LinkAt(event.world).empty()) {
            Platform::Get<UrlOpener>().Open(Wire::Address("policy"));
        }
    }

private:
    void OnToggleAccept() {
        GameSnd::Play("click");
        OkButton->SetInteractable(AcceptToggle->IsOn());
    }

    void OnClickOk() {
        constexpr int kAccepted = 3;
        if (!AcceptToggle->IsOn()) return;
        GameSnd::Play("click");
        Preferences::SetInt("EEAUser", kAccepted);
        Preferences::Save();
        Preloader().Show();
    }

    Ref<Toggle> AcceptToggle;
    Ref<Button> OkButton;
    Ref<Label> mCompText;
};

REGISTER_COMPONENT(uiGDPR, ConsentScene);
