#include <algorithm>

#include "engine/text/FontAsset.h"
#include "engine/text/Typeface.h"
#include "framework/services/language/nvLangMng.h"

namespace {

constexpr int kLeastLineHeight = 50;

/// Latin letters and digits stay in the game's own face. The second family picks the regional shapes of the Han
/// characters, and scripts that stack marks get taller lines.
std::vector<nvFontLocalization> GameFonts() {
    struct Row {
        const char* language;
        const char* families;
        float lineHeight;
    };
    constexpr Row kRows[] = {{"Base", "Quicksand", 120},
                             {"Korean", "Quicksand, Noto Sans CJK KR", 125},
                             {"Japanese", "Quicksand, Noto Sans CJK JP", 125},
                             {"Chinese_s", "Quicksand, Noto Sans CJK SC", 125},
                             {"Chinese_t", "Quicksand, Noto Sans CJK TC", 125},
                             {"Thai", "Quicksand, Noto Sans Thai", 140},
                             {"Arabic", "Quicksand, Noto Sans Arabic", 145},
                             {"Hindi", "Quicksand, Noto Sans Devanagari", 135}};
    std::vector<nvFontLocalization> entries;
    for (const Row& row : kRows) {
        nvFontLocalization& entry = entries.emplace_back();
        entry.Language = row.language;
        entry.FontAsset = std::make_shared<FontAsset>(row.families);
        entry.FontAsset->SetFace({.lineHeight = row.lineHeight});
    }
    return entries;
}

}  // namespace

void nvFontLocalization::Describe(Schema<nvFontLocalization>& schema) {
    schema.Field("IsOn", &nvFontLocalization::IsOn)
        .Field("Language", &nvFontLocalization::Language)
        .Field("FontAsset", &nvFontLocalization::FontAsset)
        .Field("IsAddressable", &nvFontLocalization::IsAddressable)
        .Field("Addressable", &nvFontLocalization::Addressable);
}

std::shared_ptr<FontAsset> nvLangMng::DefaultBaseFont() {
    return FontAsset::Base();
}

std::string_view nvLangMng::GetGlyphList(std::string_view group) {
    if (group == "Base") return "French,Russian,Portuguese,German,Spanish,Italian,Indonesian,Vietnam,Turkish";
    for (const std::string_view own :
         {"Default", "Korean", "Japanese", "Chinese_s", "Chinese_t", "Thai", "Arabic", "Hindi"}) {
        if (group == own) return own;
    }
    return {};
}

void nvLangMng::IndexFonts() {
    if (FontLocalization.empty()) FontLocalization = GameFonts();
    for (const nvFontLocalization& entry : FontLocalization) {
        if (entry.IsOn) m_dicFontLocalization.try_emplace(entry.Language, entry);
    }
}

const nvFontLocalization* nvLangMng::getFont(const std::string& language) const {
    auto entry = m_dicFontLocalization.find(language);
    if (entry == m_dicFontLocalization.end()) entry = m_dicFontLocalization.find("Base");
    return entry == m_dicFontLocalization.end() ? nullptr : &entry->second;
}

void nvLangMng::OnChangeFont() {
    if (!BaseFont || std::exchange(m_sLastLanguage, m_sLanguage) == m_sLanguage) return;
    m_bFontLoadPending = false;
    m_fontHandle.Stop();

    const nvFontLocalization* entry = getFont(m_sLanguage);
    if (entry && entry->FontAsset) {
        changeFont(entry->FontAsset);
    } else if (entry && entry->IsAddressable && !entry->Addressable.empty()) {
        m_bFontLoadPending = true;
        m_fontHandle = StartRoutine(LoadFont(entry->Addressable));
    }
}

Routine nvLangMng::LoadFont(std::string families) {
    co_await NextFrame();
    const auto font = std::make_shared<FontAsset>(families);
    OnFontAssetLoaded(std::ranges::all_of(font->Families(), &Typeface::Named) ? font : nullptr);
}

void nvLangMng::OnFontAssetLoaded(const std::shared_ptr<FontAsset>& font) {
    m_bFontLoadPending = false;
    if (font) {
        changeFont(font);
    } else {
        m_sLastLanguage.clear();
    }
    notifyLanguageChanged();
}

void nvLangMng::changeFont(const std::shared_ptr<FontAsset>& font) {
    FaceInfo face = font->Face();
    if (LineHeight > kLeastLineHeight) face.lineHeight = face.pointSize * float(LineHeight) / 100;
    BaseFont->SetFallbacks({font});
    BaseFont->SetFace(face);
}

void nvLangMng::RestoreBaseFont() {
    if (!BaseFont) return;
    BaseFont->SetFallbacks({});
    BaseFont->SetFace({});
}
