#pragma once

#include <string>
#include <vector>

#include "game/shell/GamePopup.h"

class Image;
class Label;
class uiManager;

/// A row of the list of managers, in which one is hired and promoted for diamonds.
class ManagerItem : public Component {
public:
    static void Describe(Schema<ManagerItem>& schema);

    void Set(uiManager* list, const std::string& floor, Color notHiredTint);
    void UpdateManager();
    /// Clears away the sparks of a promotion.
    void OnChangeUpdate();

private:
    void OnClickEmploy();
    void OnClickUpgrade();
    void BuyLevel(int price);
    int Level() const;

    Ref<Image> CharImage;
    Ref<Label> NameText, LevelText, BonusText, LockText, EmployText, UpgradeText;
    Ref<Node> LockImage, EmployButton, UpgradeButton, LevelUpParticle, ParticleGroup;
    Ref<Node> EmployIcon, LevelRow;

    Ref<uiManager> m_list;
    std::string m_sFloor;
    Color m_notHiredTint;
    int m_employPrice = 0, m_upgradePrice = 0;
};

/// The popup "Manager": the managers of all floors.
class uiManager : public GamePopup {
public:
    static void Describe(Schema<uiManager>& schema);

    void onCreate() override;
    void onOpen() override { Open(); }
    void Open();
    void Close() override;
    void OnChangeUpgrade() { m_bChanged = true; }

private:
    /// Its first child is the pattern for all rows.
    Ref<Node> RowGroup;
    Color NoEmpolyCharColor;

    std::vector<Ref<ManagerItem>> m_rows;
    bool m_bChanged = false;
};
