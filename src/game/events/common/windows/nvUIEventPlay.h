#pragma once

#include <any>
#include <string>
#include <vector>

#include "framework/ui/zViewBehaviour.h"
#include "game/events/common/nvUIEventMain.h"

class nvHourTimer;
class uie_Profile;

/// The base of every event's own screen. Its main makes it on the first open and from then on only shows and hides it;
/// it hears every action that reaches the main.
class nvUIEventPlay : public zViewBehaviour {
public:
    static void Describe(Schema<nvUIEventPlay>& schema);

    void onCreate() override { UIEvent_Create(); }
    /// Builds the screen, once.
    virtual void UIEvent_Create() = 0;
    /// Refreshes the screen, at each open.
    virtual void UIEvent_Open() = 0;
    virtual void UIEvent_Close() {}
    virtual bool UIEvent_CanClose() { return true; }
    /// A screen kept out of sight beneath a page of its own, and still open, comes back on top as it is closed, so
    /// that its closing runs as it does on top.
    virtual void UIEvent_Uncover() {}
    virtual void UIEvent_Action(nvUIEventAction action, const std::any& obj) {}
    /// The player went to play on the board.
    virtual void OnGamePlay() { OnClose(); }
    virtual void OnBackKeyClicked() { OnClose(); }

    void Init(nvUIEventMain* main);
    void Open();
    void Close();
    void OnClose();
    void OnClickOpenPackage();
    void OnClickOpenTutorial();
    /// Asks the centre whether the run repeats or ends.
    void Finish();
    void LoadSprite(const std::any& key, const std::string& file, const nvUIEventMain::SpriteCallback& callback);
    void LoadSpriteFromJPG(const std::any& key, const std::string& file, const nvUIEventMain::SpriteCallback& callback);
    nvUIEventMain::SpritePtr GetSprite(const std::string& name, bool nullCheck = false) const;
    /// Fills rivals' cards with made-up profiles; the player's own card gets the first.
    void LoadProfileList(const std::vector<Ref<uie_Profile>>& profiles);
    void LoadProfileList(Node* under = nullptr);

    Ref<nvHourTimer> EventTimer;
    std::string EventName;
    Ref<nvUIEventMain> emain;
    bool IsShowTutorial = true;
};
