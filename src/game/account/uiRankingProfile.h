#pragma once

#include <map>
#include <string>

#include "game/shell/BuyPay.h"
#include "game/shell/GamePopup.h"

class InputField;
class Label;
class ToggleGroup;
class uiRankingProfile;
struct CRankItem;

/// One part of the avatar in the profile screen, named after the part: its level lock, padlock and prices.
class Prefab_RankItem : public Component {
public:
    static void Describe(Schema<Prefab_RankItem>& schema);

    void Set(uiRankingProfile* profile, CRankItem* row);
    /// Draws the locks and the prices.
    void checkUnlockItem();
    bool isLock() const;
    void SetCheck(bool check) { CheckImage->SetActive(check); }
    CRankItem* Row() const { return m_cRankItem; }

    void OnClickSelectItem();
    void OnClickBuyItem(int price);

private:
    Ref<Node> CheckImage, LockGroup, LockImage, Buy1Group, Buy2Group, AdLoading;
    Ref<Label> LockLvText;
    uiRankingProfile* m_cRankingProfile = nullptr;
    CRankItem* m_cRankItem = nullptr;
};

/// Where the player registers or changes the ranking nickname and builds the avatar from its four parts. The first
/// nickname is free, each later change costs diamonds; parts may wait for a level or be bought once.
class uiRankingProfile : public GamePopup {
public:
    static void Describe(Schema<uiRankingProfile>& schema);

    void onCreate() override;
    void onOpen() override;
    void Close() override;

    void SelectTab(const std::string& tab);
    /// With `change` the part becomes the tab's choice and the previews follow.
    void SelectItem(const std::string& part, bool change);
    void BuyItem(Prefab_RankItem& cell, int price);
    /// The input without blanks around it, blocked characters or more than 16 units of width.
    std::string GetInputNickName() const;
    /// The diamonds that a change of nickname costs: the label and the charge read the same value.
    static int NicknameChangePrice();
    std::string EditedAvatar() const;

private:
    void OnToggleSelectTab();
    void OnChangeNickname();
    void OnChangeSubmitNickName();
    void SendNickname(const std::string& nickname);
    void OnAdBuyItem(std::function<void()> paid);
    void initTab(const std::string& tab);
    Node* ListOf(const std::string& tab) const;

    Ref<ToggleGroup> TabGroup;
    Ref<Node> BGList, CharList, FrameList, EmotionList, FreeImage, ChangeButton;
    Ref<Node> BGNew, CharNew, FrameNew, EmotionNew, PriceGroup;
    Ref<InputField> NicknameInput;
    Ref<Label> DiamondText;

    std::string m_sTab = "bg", m_sOldTab;
    bool m_bChanged = false;
    std::map<std::string, std::string> m_dicItem;
    std::map<std::string, bool> m_dicInitItem;
    std::string m_sBlockChrs;
};
