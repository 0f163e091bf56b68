#pragma once

#include <string>

#include "game/events/cardalbum/rules/CardAlbumRecords.h"
#include "game/shell/GamePopup.h"

class Image;
class Label;
class nvGauge;
class uie_CardAlbum_Main;

/// One row of the album history: when the album ended, its cover and name, and how much of it was collected.
class uie_CardAlbum_History_AlbumSlide : public Component {
public:
    static void Describe(Schema<uie_CardAlbum_History_AlbumSlide>& schema);

    Ref<Label> txt_EndTime;
    Ref<Image> img_Album;
    Ref<Label> txt_AlbumName;
    Ref<nvGauge> nvg_Progress;
    Ref<Label> nvg_Progress_Text;
    Ref<Node> go_CompleteIcon;

    void Refresh(const CardAlbumHistory& history, uie_CardAlbum_Main* main);

    /// The day an album ended, "yyyy.MM.dd": one that ended at midnight shows the day before.
    static std::string EndDate(int64_t endTime);
    /// "37 %": the share collected, rounded down; 0 without cards.
    static std::string PercentText(int owned, int total);
};

/// The albums of earlier and current cycles, one row each.
class uie_CardAlbum_History : public GamePopup {
public:
    static void Describe(Schema<uie_CardAlbum_History>& schema);

    Ref<Node> AlbumSlideParent;

    void Open(uie_CardAlbum_Main* emain);
    void OnClose() override;
    void Close() override;

private:
    void RefreshAlbumSlides();

    Ref<uie_CardAlbum_Main> m_emain;
};
