#include "engine/ui/Button.h"
#include "framework/services/language/nvLangMng.h"
#include "framework/services/sound/GameSnd.h"
#include "game/shell/GamePopup.h"
#include "game/shell/Main/Main.h"

/// The choice of language: a button for each, named after it.
class uiLanguage : public GamePopup {
public:
    static void Describe(Schema<uiLanguage>& schema) {
        schema.Field("LanguageList", &uiLanguage::LanguageList)
            .Handler("onClickChangeLanguage", &uiLanguage::onClickChangeLanguage);
    }

    void onOpen() override {
        show();
        Breadcrumb("open");
        MarkChosen(nvLangMng::inst()->GetCurrentLanguage());
    }

private:
    void MarkChosen(const std::string& language) {
        for (const Node* button : LanguageList->Children()) {
            button->FindDeep("imgCheck")->SetActive(button->Name() == language);
            button->GetComponent<Button>()->SetInteractable(button->Name() != language);
        }
    }

    void onClickChangeLanguage(const std::string& language) {
        if (language == nvLangMng::inst()->GetCurrentLanguage()) return;
        MarkChosen(language);
        Main::OnChangeLanguage(language);
        GameSnd::Play("click");
    }

    Ref<Node> LanguageList;
};

REGISTER_COMPONENT(uiLanguage, GamePopup);
