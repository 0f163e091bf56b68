#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "framework/ui/zViewBehaviour.h"
#include "game/events/cardalbum/ceremony/AlbumCeremonyStage.h"

class Button;
class Image;
class uie_CardAlbum_Main;

/// The show of a completed album: every card of the theme enters a grid, two light bars sweep across it and meet in
/// the middle, the cards swirl into the centre and burst out (as the cycle's prizes when it drew some), and the title
/// comes. It grants nothing: its completion action, run once, does, also when the screen is torn down early.
class uie_CardAlbum_AlbumCeremony : public zViewBehaviour {
public:
    static void Describe(Schema<uie_CardAlbum_AlbumCeremony>& schema);

    Ref<Node> CompleteGroup;
    Ref<Node> CardGroup;
    Ref<Button> SkipButton;
    Ref<Image> AlbumImage;
    float CompleteDelay = 1.5f;
    float RewardDelay = 3;

    static constexpr float CollideAt = AlbumCeremonyStage::COLLIDE_AT;

    void Open(uie_CardAlbum_Main* emain, const std::string& album, std::function<void()> onComplete, bool forceTest);
    void OnPlayStart(const std::string& key);
    void Skip();
    void OnBackKeyClicked() { Skip(); }
    void CloseCeremony();
    /// Draws the stage at a moment of the show.
    void DrawAt(float t);
    bool IsOpened() const { return m_bOpened; }
    int CardCount() const { return m_nCards; }
    int ItemCount() const { return m_nItems; }
    /// The images of the stage, for a look at them.
    const std::vector<Ref<Image>>& CardImages() const { return m_lstCards; }

    static inline bool s_bQuitting = false;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationQuit() override { s_bQuitting = true; }

private:
    Routine Play();
    Routine Stage_Setup();
    void Stage_Build();
    Ref<Image> Stage_Image(const std::string& name, Node* parent, Color color, bool radial);
    Ref<Image> Stage_GetCard(int index);
    Ref<Image> Stage_GetItem(int index, bool& created);
    void Apply(Image* image, const AlbumCeremonyStage::Look& look);
    static SpritePtr Stage_RadialSprite();
    void Complete();
    void CompleteFallback();

    Ref<uie_CardAlbum_Main> m_emain;
    std::function<void()> onCompleteAction;
    bool m_bSkip = false, m_bOpened = false;
    Ref<Node> m_rtStage, m_rtCards;
    Ref<Image> m_imgBackdrop, m_imgDim, m_imgAmbient, m_imgCore, m_imgBarL, m_imgBarR, m_imgFlash;
    std::vector<Ref<Image>> m_arrRay, m_lstCards, m_lstItems;
    std::vector<AlbumCeremonyStage::CardSeed> m_arrSeed;
    std::vector<AlbumCeremonyStage::ItemSeed> m_arrItemSeed;
    AlbumCeremonyStage::Grid m_grid;
    int m_nCards = 0, m_nItems = 0, m_nGen = 0;
    float m_fScale = 1;
};
