#pragma once

#include "engine/scene/Component.h"

class Button;
class Image;
class nvHourTimer;

/// The album's button. In the town it shows the album's cover, the time left and a new mark, and opens the album;
/// in the pack opening the same button is where the collected cards fly to, showing only the cover.
class uie_CardAlbum_EnterButton : public Component {
public:
    static void Describe(Schema<uie_CardAlbum_EnterButton>& schema);

    static constexpr const char* EVENT_NAME = "CardAlbum";
    enum class EMode { Lobby = 0, CardTarget = 1 };

    Ref<Node> NewImage;
    Ref<nvHourTimer> EventTimer;
    Ref<Image> CoverImage;
    Ref<Node> TimeRoot;
    Ref<Button> ClickButton;
    Ref<Node> ArtRoot;

    void Init(EMode mode);
    /// Shows the button while the album plays, with its time, mark and cover.
    void Check();
    void RefreshNew();
    void RefreshCover();
    void Hide();
    void OnClickOpen();
    EMode Mode() const { return m_mode; }

    /// Serves the album's calls "CreateEnterButton" (a button under the caller's node, for the town's album slot)
    /// and "RefreshEnterButton" (checks the one under it again).
    static void RegisterCalls(class uie_CardAlbum_Main& main);

private:
    EMode m_mode = EMode::Lobby;
};
