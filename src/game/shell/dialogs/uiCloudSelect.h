#pragma once

#include "game/shell/GamePopup.h"
#include "game/shell/Main/Main.h"

class Image;
class Label;

/// Lets the player choose between two saved games: the automatic and the manual cloud save (list mode), or the cloud's
/// and this device's (pair mode). It only answers; it loads and saves nothing.
class uiCloudSelect : public GamePopup {
public:
    static constexpr const char* RESULT_AUTO = "AUTO";
    static constexpr const char* RESULT_USER = "USER";
    static constexpr const char* RESULT_LOAD = "LOAD";
    static constexpr const char* RESULT_SAVE = "SAVE";

    static void Describe(Schema<uiCloudSelect>& schema);

    /// How a save is told apart in the current language: its level and diamonds.
    static std::string Standing(int level, int diamonds);
    /// The same, and when it was saved, on a second line.
    static std::string SaveInfo(int level, int diamonds, int64_t unixTime);

    void Open(const std::string& autoInfo, int autoLevel, const std::string& userInfo, int userLevel,
              const std::string& defaultKey, Main::TextAction callback);
    /// `onClosed` runs if it is closed with no answer.
    void OpenLoadOrSave(const std::string& cloudInfo, const std::string& deviceInfo, Main::TextAction callback,
                        Main::Action onClosed);
    void Close() override;

private:
    struct CSaveRow {
        static void Describe(Schema<CSaveRow>& schema);
        void Select(bool selected) const;

        Ref<Label> mInfoText;
        Ref<Node> mCheckObj;
        Ref<Image> mBgImage;
    };

    void Show(bool pair, Main::TextAction callback, Main::Action onClosed);
    void Select(const std::string& key);
    void OnClickRow(const std::string& key);
    void OnClickLoad();
    void OnClickButton(const std::string& side);
    void Decide(std::string result);

    Ref<Label> mTitleText, mAutoInfoText, mUserInfoText;
    Ref<Node> mListGroup, mPairGroup;
    CSaveRow mAutoRow, mUserRow;

    Main::TextAction m_onCallBack;
    Main::Action m_onClosed;
    std::string m_sSelectKey = RESULT_AUTO, m_sDefaultKey = RESULT_AUTO;
    int m_nAutoLv = 0, m_nUserLv = 0;
};
