#pragma once

#include <functional>
#include <string>
#include <vector>

#include "framework/ui/zViewBehaviour.h"

class Image;
class Label;
class nvGauge;
class uie_CardAlbum_Main;

/// The show of one completed mini album: its cards, a gauge that fills and a title. At its hold point it can freeze
/// and hand over to the reward queue, which shows the mini album's prizes over it; its caller closes it then.
class uie_CardAlbum_MiniAlbumCeremony : public zViewBehaviour {
public:
    static void Describe(Schema<uie_CardAlbum_MiniAlbumCeremony>& schema);

    /// The show's length, when the gauge fills and when it holds.
    static constexpr float PLAY_LENGTH = 2.6f, GAUGE_AT = 0.35f, HOLD_AT = 1.3f;

    std::vector<Ref<Image>> cardImages;
    Ref<Image> coverImage;
    Ref<Label> nameText;
    Ref<nvGauge> nvGauge_;
    Ref<Node> titleGroup;

    void Open(uie_CardAlbum_Main* emain, const std::string& miniAlbum, std::function<void()> onComplete,
              bool waitForClose, bool forceTest);
    void OnPlayStart(const std::string& key);
    void OnPlayHold(float holdTime);
    void SetGaugeFull();
    void CloseCeremony();
    bool HoldReached() const { return m_bHoldReached; }
    /// Where the show stands, in seconds; frozen at the hold while it waits to be closed.
    float PlayTime() const { return m_fTime; }

    static inline bool s_bQuitting = false;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationQuit() override { s_bQuitting = true; }

private:
    Routine Play(std::string miniAlbum);
    void Refresh(const std::string& miniAlbum);
    void Complete();
    void CompleteFallback();

    Ref<uie_CardAlbum_Main> m_emain;
    std::function<void()> onCompleteAction;
    bool m_bWaitForClose = false, m_bHoldReached = false, m_bOpened = false, m_bFrozen = false;
    float m_fTime = 0;
};
