#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "framework/foundation/nvSingleton.h"
#include "framework/services/language/nvFontLocalization.h"

/// The current language, its texts and its font. Texts come from the packaged language files, overlaid by copies that
/// are refreshed from the server; whatever a language lacks shows in English. See docs/text.md.
class nvLangMng : public nvSingleton<nvLangMng> {
public:
    static constexpr const char* COMPONENT_VERSION = "20260726.1";
    static constexpr const char* COMPONENT_NAME = "다국어 컴퍼넌트";
    using Table = std::unordered_map<std::string, std::string>;

    static void Describe(Schema<nvLangMng>& schema);

    // ---- Texts. With no manager these act as if every key were missing.

    /// A key that the texts lack logs an error, unless a fallback is given or its feature is not built yet.
    static std::string GetText(std::string_view key, std::string_view fallback = {});
    /// Asks without logging a miss.
    static bool HasText(std::string_view key);
    /// A level in the short form that badges and rows show beside a piece or a name, "Lv 5" in English.
    static std::string LevelText(int level);
    /// Gives each label under `root` whose node is named "#KEY" the text of that key.
    static void UpdateGlyphText(Node* root, bool includeInactive = true);
    /// The same: there is one kind of label.
    static void UpdateText(Node* root, bool includeInactive = true) { UpdateGlyphText(root, includeInactive); }
    /// Adds the key=value lines of a language file to a table.
    static void ParseInto(Table& table, std::string_view text);
    /// The texts that a language's packaged file holds, without the server's copies.
    Table PackagedTexts(const std::string& name) const {
        Table table;
        ParseInto(table, resLoadFile(name));
        return table;
    }

    // ---- The language

    static std::span<const std::string_view> LanguageList();
    /// The Korean name of an entry of `LanguageList`, for the tools.
    static std::string_view LanguageName(int index);
    static std::string GetSystemLanguage();

    const std::string& GetCurrentLanguage() const { return m_sLanguage; }
    /// Stores the choice and loads it. With `force`, the current language is downloaded again.
    void SetLanguage(std::string name, bool force = false);
    /// Downloads the current language; `done` gets "ok", or "fail" when nothing newer came.
    void RefreshLanguage(std::function<void(const std::string&)> done);
    /// Whether the language has a packaged file.
    bool IsText(std::string_view name);
    const std::string& GetHeadText() const { return HeadText; }
    bool IsTestMode() const { return TestMode; }

    /// Raised once the texts and the font of a language are in place.
    Event<> OnChangeLanguage;

    // ---- Fonts

    const std::shared_ptr<FontAsset>& GetBaseFont() const { return BaseFont; }
    bool IsFontLoading() const { return m_bFontLoadPending; }
    /// The languages that a font group covers, parted by commas.
    static std::string_view GetGlyphList(std::string_view group);

    // ---- Authoring

    /// Replaces the packaged files by the server's. `done` is called only if all of them came.
    void DownloadLanguages(std::vector<std::string> names, std::function<void()> done);
    /// The text is empty when the request failed or nothing had changed.
    using Reply = std::function<void(const std::string& text, const std::string& tag, const std::string& lastModified)>;
    void GetHTTP(const std::string& action, std::string tag, Reply reply);
    void Log(std::string_view text, bool lineFeed = true);

    // ---- Settings

    /// Left empty, these two come from the server settings.
    std::string ServerUrl;
    std::string AppID;
    std::string TestVer = "20230330";
    /// Whether languages are refreshed from the server.
    bool TestMode = true;
    std::string SaveFolder = "Language/";
    std::string PrefsValue = "_Language";
    std::string HeadText = "#";
    bool HeadStrip = true;
    bool Encrypt = true;
    std::shared_ptr<FontAsset> BaseFont = DefaultBaseFont();
    /// In percent of the font size. Up to 50 leaves each language's font its own.
    int LineHeight = 0;
    /// Left empty, these are the game's own fonts.
    std::vector<nvFontLocalization> FontLocalization;
    std::string LogBox;

protected:
    void OnSingletonAwake() override;
    void OnSingletonDestroy() override;
    void OnDuplicateInstance(nvLangMng* existing) override;

private:
    const std::string* Find(std::string_view key) const;
    void loadLanguage(const std::string& name, bool update);
    void parseLanguage(const std::string& name, std::string_view downloaded);
    std::string resLoadFile(const std::string& name) const;
    void notifyLanguageChanged();

    std::filesystem::path PackagedPath(const std::string& name) const;
    std::filesystem::path CopyPath(const std::string& name) const;
    std::string LanguageUrl(const std::string& name) const;
    void RivetkitHTTP(const std::string& url, std::string tag, const std::string& ifModifiedSince, Reply reply);
    void onRecvDownloadLanguage(const std::string& text, const std::string& name, const std::string& lastModified);
    bool WritePackaged(const std::string& text, const std::string& name, const std::string& lastModified);

    static std::shared_ptr<FontAsset> DefaultBaseFont();
    void IndexFonts();
    const nvFontLocalization* getFont(const std::string& language) const;
    void OnChangeFont();
    Routine LoadFont(std::string families);
    void OnFontAssetLoaded(const std::shared_ptr<FontAsset>& font);
    void changeFont(const std::shared_ptr<FontAsset>& font);
    void RestoreBaseFont();

    std::string m_sLanguage;
    Table m_dicEnglish;
    Table m_dicLanguage;
    std::function<void(const std::string&)> m_callbackRefreshFunc;
    std::optional<std::vector<std::string>> m_listedLanguages;
    bool m_bCreate = false;

    int m_nRefDownload = 0;
    bool m_bDownloadFailed = false;
    std::function<void()> m_onDownloadLanguageOk;

    std::map<std::string, nvFontLocalization> m_dicFontLocalization;
    RoutineHandle m_fontHandle;
    bool m_bFontLoadPending = false;
    std::string m_sLastLanguage;
};
