#include "framework/services/language/nvFontAssetMng.h"

#include <algorithm>

#include "engine/text/FontAsset.h"
#include "engine/ui/Label.h"
#include "framework/services/language/nvLangMng.h"

REGISTER_COMPONENT(nvFontAssetMng, Component);

void nvFontAssetMng::Entry::Describe(Schema<Entry>& schema) {
    schema.Field("Language", &Entry::Language).Field("Font", &Entry::Font);
}

void nvFontAssetMng::Describe(Schema<nvFontAssetMng>& schema) {
    schema.Field("MainFont", &nvFontAssetMng::MainFont).Field("FontList", &nvFontAssetMng::FontList);
}

void nvFontAssetMng::Awake() {
    if (inst) {
        GetNode()->Destroy();
    } else {
        inst = this;
        m_bCreate = true;
        if (!MainFont) MainFont = FontAsset::Base();
        GetNode()->MakePersistent();
    }
    // Also for a duplicate: the duplicate language manager that came with it has cleared the event.
    inst->Follow();
}

void nvFontAssetMng::OnDestroy() {
    if (m_bCreate) Apply("Korean");
}

void nvFontAssetMng::Follow() {
    const auto apply = [this] {
        Apply(nvLangMng::inst()->GetCurrentLanguage());
        Label::RefreshAll();
    };
    nvLangMng::inst()->OnChangeLanguage.Unsubscribe(this);
    nvLangMng::inst()->OnChangeLanguage.Subscribe(this, apply);
    apply();
}

void nvFontAssetMng::Apply(const std::string& language) {
    auto entry = std::ranges::find(FontList, language, &Entry::Language);
    if (entry == FontList.end()) entry = std::ranges::find(FontList, "Default", &Entry::Language);
    MainFont->SetFallbacks({entry == FontList.end() ? nullptr : entry->Font});
}
