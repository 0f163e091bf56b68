#pragma once

#include <string>
#include <vector>

#include "game/shell/GamePopup.h"

class Image;
class Label;

/// The lobby's chat button: shown once the chat is unlocked, it opens the character popup.
class AIChatButton : public Component {
public:
    static void Describe(Schema<AIChatButton>& schema);
    void OnClickButton();

private:
    void OnEnable() override;
};

/// Presents a character of the tower, with a button that starts the chat; arrows go through the others whose floor the
/// player has reached.
class AIChatPopup : public GamePopup {
public:
    static void Describe(Schema<AIChatPopup>& schema);

    void onOpen() override;
    void Init(const std::string& characterId);
    void SetManager();
    void OnClickAIChat();
    void OnClickNext();
    void OnClickPrevious();

    const std::string& ManagerName() const { return sManagerName; }
    const std::string& ManagerDescription() const { return managerDescription; }
    const std::string& CharacterId() const { return m_characterId; }
    /// The managers and guests of the floors reached, in floor order.
    static std::vector<std::string> Characters();

private:
    void Step(int by);

    Ref<Label> nameText, descriptionText;
    Ref<Image> portraitImage;
    std::string sManagerName, managerDescription;
    std::string m_characterId = "manager_01";
};
