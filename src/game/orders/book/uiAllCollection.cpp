#include "game/orders/book/uiAllCollection.h"

#include <cmath>

#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "framework/foundation/nvTransform.h"
#include "framework/services/language/nvLangMng.h"
#include "framework/services/sound/GameSnd.h"
#include "game/board/uiMerge/uiMerge.h"
#include "game/orders/book/mgCollection.h"
#include "game/player/Player/Player.h"
#include "game/shell/Main/Main.h"
#include "game/tables/Table.h"

REGISTER_COMPONENT(uiAllCollection, WholeBook);
REGISTER_COMPONENT(uiCollectionTab, Component);
REGISTER_COMPONENT(mgCollectionPart, Component);
REGISTER_COMPONENT(NewRedPoint, Component);

namespace {

constexpr float kAutoScrollDelay = 0.2f;

}  // namespace

void uiAllCollection::Open() {
    if (isVisible()) return;
    show();
    Breadcrumb("Open");
    RefreshProgress();
}

// ---- A page

void uiCollectionTab::Describe(Schema<uiCollectionTab>& schema) {
    schema.Field("Scroll", &uiCollectionTab::Scroll)
        .Field("ContentList", &uiCollectionTab::ContentList)
        .Field("prefabCollectionPart", &uiCollectionTab::prefabCollectionPart);
}

void uiCollectionTab::OnEnable() {
    if (!Player::inst()) return;
    const std::string& tab = GetNode()->Name();
    const std::vector<std::string> chains = WholeBook::ChainsOf(tab);
    while (ContentList->ChildCount() < std::ssize(chains)) prefabCollectionPart->Clone(ContentList);
    for (int i = 0; i < std::ssize(chains); ++i) {
        const Ref<Node> part = ContentList->Child(i);
        part->SetActive(true);
        part->GetComponent<mgCollectionPart>()->Set(tab, chains[i]);
    }
    m_bPointerDown = false;
    Tween::DelayedCall(this, kAutoScrollDelay, [this] { OnAutoScroll(); });
}

void uiCollectionTab::OnAutoScroll() {
    const Ref<NewRedPoint> mark = ContentList->GetComponentInChildren<NewRedPoint>();
    if (!mark) return;
    const float contentHeight = ContentList->Size().y, pageHeight = Scroll->GetNode()->Size().y;
    if (contentHeight < 1 || contentHeight <= pageHeight) return;
    const float local = ContentList->WorldToLocal(mark->GetNode()->Position()).y;
    const float target = Clamp((local + pageHeight * 0.5f) / (contentHeight - pageHeight) + 1, 0.f, 1.f);
    if (std::isnan(target)) return;
    if (!std::exchange(m_bStartScroll, true)) return Scroll->SetVerticalNormalizedPosition(target);
    m_glide.Kill();
    const float from = Scroll->NormalizedPosition().y;
    m_glide = Tween::Value(this, from, target, Clamp(std::abs(target - from), 0.15f, 0.6f), [this](float value) {
                  Scroll->SetVerticalNormalizedPosition(value);
              }).SetEase(Ease::OutQuad);
}

void uiCollectionTab::OnPointerDown(const PointerEvent&) {
    if (std::exchange(m_bPointerDown, true)) return;
    m_glide.Kill();
    Scroll->StopMovement();
}

// ---- A chain on a page

void mgCollectionPart::Describe(Schema<mgCollectionPart>& schema) {
    schema.Field("CollectionList", &mgCollectionPart::CollectionList)
        .Field("prefabCollection", &mgCollectionPart::prefabCollection)
        .Field("NameText", &mgCollectionPart::NameText);
}

void mgCollectionPart::Set(const std::string& tab, const std::string& chain) {
    const Ref<Player> player = Player::inst();
    const uint32_t find = player->GetMergeFlag("find", chain);
    NameText->SetText(BookCell::TitleOf(chain));
    if (m_sChain == chain && find == m_uNewFlag) return;
    if (m_sChain != chain) {
        m_sChain = chain;
        nvTransform::AllHideChilds(CollectionList);
        const Ref<uiMerge> board = Main::MergeUI();
        m_nMaxLevel = board ? board->GetMaxLevel(chain) : 0;
        for (int level = 1; level <= m_nMaxLevel; ++level) {
            const SpritePtr picture = Main::GetSprite(PieceId(chain, level), true);
            if (!picture) continue;
            while (CollectionList->ChildCount() < level) prefabCollection->Clone(CollectionList);
            const Ref<Node> cell = CollectionList->Child(level - 1);
            cell->SetActive(true);
            cell->GetComponent<mgCollection>()->SetSprite(picture);
        }
    }
    // An arrow between neighbours in a line, as in the chain screen and the newer book: none after a line's last.
    constexpr int kLevelsPerLine = 4;
    const bool arrows = BookCell::HasArrows(chain);
    for (int level = 1; level <= m_nMaxLevel && level <= CollectionList->ChildCount(); ++level) {
        const Ref<Node> cell = CollectionList->Child(level - 1);
        if (!cell->ActiveSelf()) continue;
        cell->GetComponent<mgCollection>()->Set(tab, chain, level, nullptr, false, Discovery::Of(chain, level),
                                                arrows && level < m_nMaxLevel && level % kLevelsPerLine != 0, false);
    }
    nvLangMng::UpdateText(CollectionList);
    m_uNewFlag = find;
}
