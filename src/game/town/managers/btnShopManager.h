#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Schema.h"
#include "game/tables/town/StoryTables.h"

class Rig;
class ShopGoldReward;
class dialogueAutoResize;

/// A floor's manager: a white silhouette with a hire button, and once hired a figure who talks and makes gold. This
/// node holds what is drawn over the furniture; the figure stands behind it, at the same place.
class btnShopManager : public Component {
public:
    static void Describe(Schema<btnShopManager>& schema);

    /// Shows the manager at the saved level. One who is not `automatic` answers a tap with the next line.
    void Set(const std::string& floor, bool automatic);
    void OnClickManager();
    /// Plays the floor's act. Unless it comes from the speech, the speech starts over.
    void Ceremony(bool fromSpeech);
    /// Says a line at once: by its number from 1, or for -1 the next.
    void OpenDialogue(int number);
    void OnUpdateGold();
    /// Where the manager stands, in the tower's space.
    Vec2 GetJumpPosition() const { return GetNode()->Parent()->LocalPosition() + GetNode()->LocalPosition(); }
    int GetLevel() const { return m_nLevel; }
    bool isEmploy() const { return m_nLevel > 0; }
    Ref<Rig> GetManagerRig() const { return ManagerRig; }

private:
    enum class Speech { Choose, Wait, Show, Silent };

    void OnEnable() override { StartSpeech(); }
    bool MayBeHired() const;
    void ShowLevel();
    void Act(bool loop, float seconds);
    void StartSpeech();
    Routine Speak();
    void StepSpeech();
    const std::vector<CDialogue>& Lines() const;

    Ref<Rig> ManagerRig;
    Ref<Node> EmployButton, ManagerGroup, LevelGroup, ManagerEmployParticle;
    Ref<dialogueAutoResize> DialogBox;
    Ref<ShopGoldReward> RewardGold;

    std::string m_sFloor;
    int m_nLevel = 0;
    std::optional<int> m_shownLevel;
    bool m_bAuto = true;

    Speech m_speech = Speech::Choose;
    /// In steps of the speech, one a second.
    int m_countdown = 0;
    /// -1 before the first.
    int m_line = -1;
    float m_openTime = 0;
    RoutineHandle m_corSpeech;
};
