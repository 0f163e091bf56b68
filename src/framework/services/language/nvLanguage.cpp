#include "framework/services/language/nvLanguage.h"

#include "engine/ui/Label.h"
#include "framework/foundation/nvTransform.h"
#include "framework/services/language/nvLangMng.h"

REGISTER_COMPONENT(LanguageFollower, Component);
REGISTER_COMPONENT(nvLanguage, LanguageFollower);
REGISTER_COMPONENT(nvLanguageImage, LanguageFollower);

void LanguageFollower::Describe(Schema<LanguageFollower>& schema) {
    schema.Field("Enable", &LanguageFollower::Enable).Field("HiddenText", &LanguageFollower::HiddenText);
}

void LanguageFollower::OnEnable() {
    if (!Enable || !nvLangMng::HasInstance()) return;
    Event<>& changed = nvLangMng::inst()->OnChangeLanguage;
    changed.Unsubscribe(this);
    changed.Subscribe(this, [this] {
        m_applied.clear();
        if (IsActiveAndEnabled()) updateLanguage(true);
    });
    updateLanguage(false);
}

void LanguageFollower::updateLanguage(bool force) {
    const nvLangMng& manager = *nvLangMng::inst();
    if (!force && (m_applied == manager.GetCurrentLanguage() || (WaitsForFont() && manager.IsFontLoading()))) return;
    if (m_callback) m_callback();
    m_applied = manager.GetCurrentLanguage();
    Apply(m_applied);
}

void nvLanguageGlyphText::Describe(Schema<nvLanguageGlyphText>& schema) {
    schema.Field("IsOn", &nvLanguageGlyphText::IsOn)
        .Field("LangID", &nvLanguageGlyphText::LangID)
        .Optional("LangGlyphText", &nvLanguageGlyphText::LangGlyphText);
}

void nvLanguage::Describe(Schema<nvLanguage>& schema) {
    schema.Field("IsText", &nvLanguage::IsText)
        .Field("IsGlyphText", &nvLanguage::IsGlyphText)
        .Field("IsGlyphTextList", &nvLanguage::IsGlyphTextList)
        .Field("GlyphTextList", &nvLanguage::GlyphTextList);
}

void nvLanguage::Apply(const std::string&) {
    if (IsText || IsGlyphText) nvLangMng::UpdateGlyphText(GetNode(), HiddenText);
    if (!IsGlyphTextList) return;
    for (auto entry = GlyphTextList.rbegin(); entry != GlyphTextList.rend(); ++entry) {
        if (!entry->IsOn || !entry->LangGlyphText) continue;
        const std::string& name = entry->LangGlyphText->GetNode()->Name();
        entry->LangGlyphText->SetText(nvLangMng::GetText(name.starts_with('#') ? name.substr(1) : entry->LangID));
    }
}

void nvLanguageImage::Apply(const std::string& language) {
    if (!nvTransform::AllHideChildsIndexOf(GetNode(), language)) SetActiveIfAny(GetNode()->Child(0), true);
}
