#include "game/events/cardalbum/ceremony/uie_CardAlbum_AlbumCeremony.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/render/Texture.h"
#include "engine/scene/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/DrawnOver.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "framework/services/assets/nvAddressableSpriteAtlas.h"
#include "game/events/cardalbum/rules/uie_CardAlbum_Main.h"
#include "game/events/cardalbum/screens/CardAlbumBackdrop.h"
#include "game/events/common/nvUIEventCenter.h"
#include "game/rewards/RewardQueueManager.h"

REGISTER_COMPONENT(uie_CardAlbum_AlbumCeremony, zViewBehaviour);

void uie_CardAlbum_AlbumCeremony::Describe(Schema<uie_CardAlbum_AlbumCeremony>& schema) {
    schema.Field("CompleteGroup", &uie_CardAlbum_AlbumCeremony::CompleteGroup)
        .Optional("CardGroup", &uie_CardAlbum_AlbumCeremony::CardGroup)
        .Field("SkipButton", &uie_CardAlbum_AlbumCeremony::SkipButton)
        .Optional("AlbumImage", &uie_CardAlbum_AlbumCeremony::AlbumImage)
        .Field("CompleteDelay", &uie_CardAlbum_AlbumCeremony::CompleteDelay)
        .Field("RewardDelay", &uie_CardAlbum_AlbumCeremony::RewardDelay)
        .Handler("Skip", &uie_CardAlbum_AlbumCeremony::Skip)
        .Handler("OnBackKeyClicked", &uie_CardAlbum_AlbumCeremony::OnBackKeyClicked);
}

using namespace AlbumCeremonyStage;

void uie_CardAlbum_AlbumCeremony::Open(uie_CardAlbum_Main* emain, const std::string&, std::function<void()> onComplete,
                                       bool) {
    m_emain = emain;
    onCompleteAction = std::move(onComplete);
    m_bSkip = false;
    m_bOpened = true;
    OnPlayStart({});
}

void uie_CardAlbum_AlbumCeremony::OnPlayStart(const std::string&) {
    CompleteGroup->SetActive(false);
    if (m_emain && AlbumImage)
        if (const SpritePtr cover = m_emain->GetSprite(m_emain->GetTheme(), true)) AlbumImage->SetSprite(cover);
    show();
    SkipButton->SetActive(true);
    // The title that comes up at the end and the prizes' ceremony after it are made ready now, so that no frame of
    // the show writes the glyph atlas (which would have the still of the show painted again) or builds the ceremony.
    PrepareGlyphs(*GetNode());
    RewardQueueManager::PrepareCeremony();
    // What lies under the dim stands still for the whole show: one still of it, taken before the show's first frame,
    // rather than all of it each frame.
    if (m_imgBackdrop) {
        m_imgBackdrop->SetActive(false);
        m_imgBackdrop->GetNode()->Destroy();
    }
    m_imgBackdrop = FreezeBackdrop(*GetNode(), *GetNode());
    StartRoutine(Play());
}

void uie_CardAlbum_AlbumCeremony::Skip() {
    m_bSkip = true;
}

void uie_CardAlbum_AlbumCeremony::CloseCeremony() {
    m_bOpened = false;
    hide();
}

void uie_CardAlbum_AlbumCeremony::OnEnable() {
    zViewBehaviour::OnEnable();
    if (!m_bOpened) SetActive(false);
}

void uie_CardAlbum_AlbumCeremony::OnDisable() {
    CompleteFallback();
    if (m_emain) m_emain->LetCardArtGo();
}

void uie_CardAlbum_AlbumCeremony::OnDestroy() {
    CompleteFallback();
}

void uie_CardAlbum_AlbumCeremony::CompleteFallback() {
    m_bOpened = false;
    // The prizes must come even when the show is torn down before its time; not while the game quits.
    if (s_bQuitting) {
        onCompleteAction = {};
        return;
    }
    Complete();
}

void uie_CardAlbum_AlbumCeremony::Complete() {
    if (auto action = std::exchange(onCompleteAction, {})) action();
}

Routine uie_CardAlbum_AlbumCeremony::Play() {
    co_await NextFrame();
    co_await Stage_Setup();
    if (m_imgBackdrop) m_imgBackdrop->GetNode()->SetAsFirstSibling();
    float t = 0;
    while (m_nCards > 0 && t < BOOM_AT && !m_bSkip) {
        t += Time::UnscaledDelta();
        if (m_imgDim) {
            m_imgDim->SetActive(true);
            m_imgDim->SetAlpha(DimAlpha(t));
        }
        DrawAt(std::min(t, BOOM_AT));
        co_await NextFrame();
    }
    SkipButton->SetActive(false);
    if (m_nCards > 0) DrawAt(BOOM_AT);
    const float completeAt = std::max(0.f, CompleteDelay), rewardAt = std::max(0.f, RewardDelay);
    const float end = std::max({AFTER_SEC, completeAt, rewardAt});
    bool shown = false, paid = false;
    for (float t2 = 0; t2 < end;) {
        if (!shown && t2 >= completeAt) {
            shown = true;
            CompleteGroup->SetActive(true);
        }
        if (!paid && t2 >= rewardAt) {
            paid = true;
            Complete();
        }
        t2 += Time::UnscaledDelta();
        if (m_nCards > 0) DrawAt(BOOM_AT + t2);
        co_await NextFrame();
    }
    CompleteGroup->SetActive(true);
    Complete();
}

Routine uie_CardAlbum_AlbumCeremony::Stage_Setup() {
    std::vector<std::vector<std::string>> albums;
    if (m_emain)
        for (const std::string& album : m_emain->GetAllMiniAlbumIDs())
            albums.push_back(m_emain->GetCardsByMiniAlbum(album));
    const auto rows = CollectRows(albums);
    std::vector<int> lengths;
    std::vector<std::string> cards;
    for (const auto& row : rows) {
        lengths.push_back(static_cast<int>(row.size()));
        cards.insert(cards.end(), row.begin(), row.end());
    }
    m_nCards = static_cast<int>(cards.size());
    if (m_nCards == 0) co_return;
    Stage_Build();
    const int generation = ++m_nGen;
    m_grid = AlbumCeremonyStage::Layout(lengths, m_arrSeed);
    const SpritePtr back = m_emain ? m_emain->GetCardBack() : nullptr;
    for (int i = 0; i < m_nCards; ++i) {
        const Ref<Image> image = Stage_GetCard(i);
        image->SetSprite(back);
        const SpritePtr face = m_emain ? m_emain->GetSprite(cards[i], true) : nullptr;
        // A face that belongs to an earlier show, or that is missing, leaves the back.
        if (face && generation == m_nGen && !nvAddressableSpriteAtlas::IsNoSprite(face)) image->SetSprite(face);
        if ((i + 1) % CARD_BUILD_CHUNK == 0) co_await NextFrame();
    }
    for (size_t i = m_nCards; i < m_lstCards.size(); ++i) m_lstCards[i]->SetActive(false);

    m_nItems = 0;
    const CardAlbumItems items = m_emain ? m_emain->CycleDraw_GetItems() : CardAlbumItems{};
    const int count = std::min(static_cast<int>(items.size()), ITEM_MAX);
    std::unordered_map<std::string, SpritePtr> sprites;
    const auto centre = nvUIEventCenter::inst();
    std::vector<SpritePtr> shown;
    for (int i = 0; i < count; ++i) {
        const std::string id = items[i]->ToString();
        auto found = sprites.find(id);
        if (found == sprites.end())
            found = sprites.emplace(id, centre ? centre->GetSpriteOfRewardItem(items[i]) : nullptr).first;
        if (!found->second) continue;
        bool created = false;
        const Ref<Image> image = Stage_GetItem(m_nItems, created);
        image->SetSprite(found->second);
        ++m_nItems;
        if (created && m_nItems % ITEM_BUILD_CHUNK == 0) co_await NextFrame();
    }
    SeedItems(m_nItems, m_arrItemSeed);
    for (size_t i = m_nItems; i < m_lstItems.size(); ++i) m_lstItems[i]->SetActive(false);
    const Vec2 size = m_rtStage->Size();
    m_fScale = std::min(size.x, size.y) < 1 ? 1 : std::min(size.x / STAGE_W, size.y / STAGE_H);
}

SpritePtr uie_CardAlbum_AlbumCeremony::Stage_RadialSprite() {
    static SpritePtr sprite;
    if (sprite) return sprite;
    constexpr int kSize = 64;
    std::vector<uint8_t> pixels(kSize * kSize * 4);
    for (int i = 0; i < kSize; ++i)
        for (int j = 0; j < kSize; ++j) {
            uint8_t* p = &pixels[(i * kSize + j) * 4];
            const uint8_t a = RadialAlpha(i, j);
            // Premultiplied, as every page is.
            p[0] = p[1] = p[2] = p[3] = a;
        }
    const TexturePtr texture = Texture::Create(kSize, kSize);
    texture->Write(0, 0, kSize, kSize, pixels.data(), kSize * 4);
    sprite = Sprite::Create(texture, {0.5f, 0.5f}, "FX_Radial");
    return sprite;
}

Ref<Image> uie_CardAlbum_AlbumCeremony::Stage_Image(const std::string& name, Node* parent, Color color, bool radial) {
    const Ref<Node> node = Node::Create(name, parent);
    node->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    const Ref<Image> image = node->AddComponent<Image>();
    image->SetRaycastTarget(false);
    image->SetColor(color);
    if (radial) image->SetSprite(Stage_RadialSprite());
    node->SetActive(false);
    return image;
}

void uie_CardAlbum_AlbumCeremony::Stage_Build() {
    if (m_rtStage) return;
    Node* root = GetNode();
    m_imgDim = Stage_Image("FX_Dim", root, COL_DIM.WithAlpha(0), false);
    m_imgDim->SetRaycastTarget(true);
    m_imgDim->GetNode()->Fill();
    m_imgDim->GetNode()->SetAsFirstSibling();
    m_rtStage = Node::Create("FX_CardStage", root);
    m_rtStage->Fill();
    // The cards crowd, swirl and burst over one another on purpose.
    m_rtStage->AddComponent<DrawnOver>();
    m_imgAmbient = Stage_Image("FX_Ambient", m_rtStage.Get(), COL_AMBIENT, true);
    m_imgCore = Stage_Image("FX_Core", m_rtStage.Get(), COL_CORE, true);
    m_imgBarL = Stage_Image("FX_WaveBarL", m_rtStage.Get(), COL_BAR, true);
    m_imgBarR = Stage_Image("FX_WaveBarR", m_rtStage.Get(), COL_BAR, true);
    if (CardGroup) {
        m_rtCards = CardGroup;
        m_rtCards->SetParent(m_rtStage.Get(), false);
    } else {
        m_rtCards = Node::Create("FX_Cards", m_rtStage.Get());
    }
    m_rtCards->Fill();
    for (int i = 0; i < RAY_COUNT; ++i)
        m_arrRay.push_back(Stage_Image(fmt::format("FX_Ray{:02}", i), m_rtStage.Get(), COL_RAY, true));
    m_imgFlash = Stage_Image("FX_Flash", m_rtStage.Get(), COL_FLASH, false);
    m_imgFlash->GetNode()->Fill();
    CompleteGroup->SetAsLastSibling();
    SkipButton->GetNode()->SetAsLastSibling();
}

Ref<Image> uie_CardAlbum_AlbumCeremony::Stage_GetCard(int index) {
    while (static_cast<int>(m_lstCards.size()) <= index) {
        const Ref<Image> image =
            Stage_Image(fmt::format("FX_Card{:02}", m_lstCards.size()), m_rtCards.Get(), CARD_COOL, false);
        image->SetPreserveAspect(true);
        image->GetNode()->SetSize({CARD_W, CARD_H});
        m_lstCards.push_back(image);
    }
    return m_lstCards[index];
}

Ref<Image> uie_CardAlbum_AlbumCeremony::Stage_GetItem(int index, bool& created) {
    created = false;
    while (static_cast<int>(m_lstItems.size()) <= index) {
        created = true;
        const Ref<Image> image =
            Stage_Image(fmt::format("FX_Item{:03}", m_lstItems.size()), m_rtCards.Get(), Color::White(), false);
        image->SetPreserveAspect(true);
        image->GetNode()->SetSize({ITEM_SIZE, ITEM_SIZE});
        m_lstItems.push_back(image);
    }
    return m_lstItems[index];
}

void uie_CardAlbum_AlbumCeremony::Apply(Image* image, const Look& look) {
    Node* node = image->GetNode();
    const bool visible = look.visible && look.color.a > 0.001f;
    if (node->ActiveSelf() != visible) node->SetActive(visible);
    if (!visible) return;
    image->SetColor(look.color);
    node->SetAnchoredPosition({(look.at.x - STAGE_W / 2) * m_fScale, (STAGE_H / 2 - look.at.y) * m_fScale});
    if (look.size.x > 0) node->SetSize(look.size * m_fScale);
    node->SetScale(look.scale);
    node->SetRotation(-look.rotation * kRadToDeg);
}

void uie_CardAlbum_AlbumCeremony::DrawAt(float t) {
    if (!m_rtStage) return;
    Apply(m_imgAmbient.Get(), Ambient(t));
    Apply(m_imgCore.Get(), Core(t));
    Apply(m_imgBarL.Get(), WaveBar(t, 0, m_grid));
    Apply(m_imgBarR.Get(), WaveBar(t, 1, m_grid));
    for (int i = 0; i < RAY_COUNT; ++i) Apply(m_arrRay[i].Get(), Ray(t, i));
    Look flash = Flash(t);
    flash.size = {};
    if (flash.visible) flash.at = {STAGE_W / 2, STAGE_H / 2};
    Apply(m_imgFlash.Get(), flash);
    if (flash.visible) m_imgFlash->GetNode()->Fill();
    const bool burstCards = m_nItems == 0;
    for (int i = 0; i < m_nCards; ++i) {
        Image* image = m_lstCards[i].Get();
        Look look = image->GetSprite() ? Card(t, m_arrSeed[i], m_grid, burstCards) : Look{};
        Apply(image, look);
    }
    for (int i = 0; i < m_nItems; ++i) Apply(m_lstItems[i].Get(), Item(t, m_arrItemSeed[i]));
}
