#include "framework/services/language/nvLangMng.h"

#include "engine/io/Unbuilt.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/Strings.h"
#include "engine/io/Preferences.h"
#include "engine/io/Settings.h"
#include "engine/io/Wire.h"
#include "engine/text/FontAsset.h"
#include "engine/ui/Label.h"
#include "framework/services/language/nvArabicPreprocessor.h"
#include "framework/services/language/nvHindiPreprocessor.h"
#include "platform/Device.h"
#include "platform/Platform.h"

namespace {

/// How each language groups the digits of a number and marks its fraction.
NumberSeparators SeparatorsOf(std::string_view language) {
    static constexpr std::string_view kNoBreakSpace = "\u00a0";
    if (language == "German" || language == "Spanish" || language == "Italian" || language == "Portuguese" ||
        language == "Turkish" || language == "Indonesian" || language == "Vietnam")
        return {".", ","};
    if (language == "French" || language == "Russian") return {std::string(kNoBreakSpace), ","};
    return {};
}

constexpr std::string_view kLanguages[] = {"English",    "Korean",    "Japanese",  "French",  "Russian", "Portuguese",
                                           "German",     "Chinese_s", "Chinese_t", "Spanish", "Thai",    "Italian",
                                           "Indonesian", "Vietnam",   "Arabic",    "Turkish", "Hindi"};
constexpr std::string_view kKoreanNames[] = {"미국",       "한국",   "일본", "프랑스", "러시아", "포르투칼",
                                             "독일",       "중국",   "대만", "스페인", "태국",   "이탈리아",
                                             "인도네시아", "베트남", "아랍", "터키",   "인도"};
constexpr std::string_view kDeviceLanguages[] = {"Arabic",  "Dutch",    "French", "German",    "Hindi",  "Hungarian",
                                                 "Italian", "Japanese", "Korean", "Norwegian", "Polish", "Portuguese",
                                                 "Russian", "Spanish",  "Thai",   "Turkish"};

void SetShaping(std::string_view language) {
    nvArabicPreprocessor::SetLanguage(language);
    nvHindiPreprocessor::SetLanguage(language);
}

}  // namespace

REGISTER_COMPONENT(nvLangMng, Component);

void nvLangMng::Describe(Schema<nvLangMng>& schema) {
    schema.Field("ServerUrl", &nvLangMng::ServerUrl)
        .Field("AppID", &nvLangMng::AppID)
        .Field("TestVer", &nvLangMng::TestVer)
        .Field("TestMode", &nvLangMng::TestMode)
        .Field("SaveFolder", &nvLangMng::SaveFolder)
        .Field("PrefsValue", &nvLangMng::PrefsValue)
        .Field("HeadText", &nvLangMng::HeadText)
        .Field("HeadStrip", &nvLangMng::HeadStrip)
        .Field("Encrypt", &nvLangMng::Encrypt)
        .Field("BaseFont", &nvLangMng::BaseFont)
        .Field("LineHeight", &nvLangMng::LineHeight)
        .Field("FontLocalization", &nvLangMng::FontLocalization);
}

std::span<const std::string_view> nvLangMng::LanguageList() {
    return kLanguages;
}

std::string_view nvLangMng::LanguageName(int index) {
    return index >= 0 && index < std::ssize(kKoreanNames) ? kKoreanNames[index] : "";
}

std::string nvLangMng::GetSystemLanguage() {
    std::string language = Platform::Get<Device>().SystemLanguage();
    if (language == "Chinese" || language == "ChineseSimplified") return "Chinese_s";
    if (language == "ChineseTraditional") return "Chinese_t";
    return std::ranges::count(kDeviceLanguages, language) > 0 ? language : "English";
}

void nvLangMng::OnSingletonAwake() {
    if (ServerUrl.empty()) ServerUrl = Strings::TrimEnd(Wire::Address("framework"), "/");
    if (AppID.empty()) AppID = Settings::GetString("server.appId");

    m_sLanguage = Preferences::GetString(PrefsValue, GetSystemLanguage());
    // Names that earlier versions stored.
    if (m_sLanguage == "Chinese") m_sLanguage = "Chinese_t";
    if (m_sLanguage == "Chinesetw") m_sLanguage = "Chinese_s";

    IndexFonts();
    Label::SetTranslator([manager = Ref(this)](const std::string& key) -> std::optional<std::string> {
        const std::string* text = manager ? manager->Find(key) : &key;
        return text ? std::optional(*text) : std::nullopt;
    });
    loadLanguage("English", false);
    if (m_sLanguage != "English") loadLanguage(m_sLanguage, false);

    LogBox.clear();
    Log("Current Language: " + m_sLanguage);
    m_bCreate = true;
}

void nvLangMng::OnSingletonDestroy() {
    if (!m_bCreate) return;
    SetShaping({});
    RestoreBaseFont();
}

void nvLangMng::OnDuplicateInstance(nvLangMng* existing) {
    existing->OnChangeLanguage.Clear();
}

void nvLangMng::Log(std::string_view text, bool lineFeed) {
    LogBox += text;
    if (lineFeed) LogBox += '\n';
}

const std::string* nvLangMng::Find(std::string_view key) const {
    const std::string name(key);
    if (m_sLanguage != "English") {
        if (const auto text = m_dicLanguage.find(name); text != m_dicLanguage.end()) return &text->second;
    }
    const auto text = m_dicEnglish.find(name);
    return text == m_dicEnglish.end() ? nullptr : &text->second;
}

bool nvLangMng::HasText(std::string_view key) {
    return HasInstance() && inst()->Find(key);
}

std::string nvLangMng::GetText(std::string_view key, std::string_view fallback) {
    const std::string* text = HasInstance() ? inst()->Find(key) : nullptr;
    // A caller that gives a fallback expects to miss; any other miss is a key that the texts lack.
    if (!text && HasInstance() && !key.empty() && fallback.empty()) Unbuilt::Missed("text key", key);
    return text ? *text : std::string(fallback);
}

std::string nvLangMng::LevelText(int level) {
    return Format(GetText("LEVEL_SHORT"), level);
}

void nvLangMng::UpdateGlyphText(Node* root, bool includeInactive) {
    if (!root || !HasInstance()) return;
    const nvLangMng& manager = *inst();
    for (Label* label : root->GetComponentsInChildren<Label>(includeInactive ? Inactive::Include : Inactive::Skip)) {
        const std::string_view name = label->GetNode()->Name();
        if (!name.starts_with(manager.HeadText)) continue;
        label->SetText(GetText(name.substr(manager.HeadStrip ? manager.HeadText.size() : 0)));
    }
}

void nvLangMng::ParseInto(Table& table, std::string_view text) {
    while (!text.empty()) {
        std::string_view line = text.substr(0, text.find('\n'));
        text.remove_prefix(std::min(line.size() + 1, text.size()));
        if (line.ends_with('\r')) line.remove_suffix(1);
        const size_t sign = line.find('=');
        if (sign == 0 || sign == std::string_view::npos) continue;

        const std::string_view key = line.substr(0, sign);
        const std::string_view value = line.substr(sign + 1);
        if (key.starts_with('+')) {
            table[std::string(key.substr(1))] = Strings::Replace(value, "\\n", "\n");
        } else {
            table[std::string(key)] = value;
        }
    }
}

void nvLangMng::SetLanguage(std::string name, bool force) {
    const bool changes = name != m_sLanguage;
    if (!changes && !force) return;
    m_sLanguage = name;
    Preferences::SetString(PrefsValue, name);
    loadLanguage(name, !changes);
}

void nvLangMng::RefreshLanguage(std::function<void(const std::string&)> done) {
    if (TestMode) {
        m_callbackRefreshFunc = std::move(done);
        SetLanguage(m_sLanguage, true);
    } else if (done) {
        done("fail");
    }
}

void nvLangMng::parseLanguage(const std::string& name, std::string_view downloaded) {
    Table& table = name == "English" ? m_dicEnglish : m_dicLanguage;
    table.clear();
    // A copy from before an update of the game lacks the keys that came with it.
    ParseInto(table, resLoadFile(name));
    ParseInto(table, downloaded);
}

void nvLangMng::notifyLanguageChanged() {
    if (m_bFontLoadPending) return;
    SetShaping(m_sLanguage);
    SetNumberSeparators(SeparatorsOf(m_sLanguage));
    Label::RefreshAll();
    OnChangeLanguage.Raise();
}
