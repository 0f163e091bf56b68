#pragma once

#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Field.h"

class uie_CardAlbum_AlbumCeremony;
class uie_CardAlbum_Main;
class uie_CardAlbum_MiniAlbumCeremony;

/// Plays the album's ceremonies for its rules: a completed mini album's, frozen under its prizes until they have been
/// shown, and the whole album's, kept for the next cycle.
class uie_CardAlbum_CeremonyHost : public Component {
public:
    static void Describe(Schema<uie_CardAlbum_CeremonyHost>& schema);

    Prefab prf_MiniAlbumCeremony;
    Prefab prf_AlbumCeremony;
    static inline Ref<uie_CardAlbum_CeremonyHost> inst;

    /// `forceTest` plays it for an album that is not complete, for a look at it.
    void PlayMiniAlbum(const std::string& miniAlbum, std::function<void()> done, bool forceTest = false);
    void PlayAlbum(const std::string& theme, std::function<void()> done);
    uie_CardAlbum_AlbumCeremony* AlbumCeremony() const { return m_albumCeremony.Get(); }

protected:
    void Awake() override;

private:
    /// Waits until the reward queue has shown what the ceremony handed it, then closes it.
    Routine CloseWhenPaid(Ref<Node> ceremony, std::function<void()> close);
    /// Closes the mini album's ceremony that still stands under its shown prizes: the next ceremony takes its place.
    void CloseShownMiniAlbum();

    Ref<uie_CardAlbum_Main> m_main;
    Ref<uie_CardAlbum_AlbumCeremony> m_albumCeremony;
    Ref<uie_CardAlbum_MiniAlbumCeremony> m_shownMiniAlbum;
};
