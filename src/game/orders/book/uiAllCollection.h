#pragma once

#include "engine/animation/Tween.h"
#include "engine/ui/Pointer.h"
#include "game/orders/book/WholeBook.h"

class ScrollView;

/// The whole book as plain pages, registered as "Book". It builds every cell of a page, so the game opens
/// `uiAllCollection2` instead.
class uiAllCollection : public WholeBook {
public:
    void onCreate() override { SelectTab("item"); }
    void Open() override;
};

/// A page of `uiAllCollection`. Its node is named after its category.
class uiCollectionTab : public Component, public PointerHandler {
public:
    static void Describe(Schema<uiCollectionTab>& schema);

    void OnPointerDown(const PointerEvent&) override;

private:
    void OnEnable() override;
    /// Scrolls to the first reward that waits.
    void OnAutoScroll();

    Ref<ScrollView> Scroll;
    Ref<Node> ContentList, prefabCollectionPart;

    bool m_bPointerDown = false, m_bStartScroll = false;
    Tween m_glide;
};

/// One chain on a page of `uiAllCollection`.
class mgCollectionPart : public Component {
public:
    static void Describe(Schema<mgCollectionPart>& schema);

    void Set(const std::string& tab, const std::string& chain);

private:
    Ref<Node> CollectionList, prefabCollection;
    Ref<Label> NameText;

    std::string m_sChain;
    int m_nMaxLevel = 0;
    /// The chain's finds when its cells were last set; no word of flags reaches it.
    uint32_t m_uNewFlag = 4'200'000'000u;
};

/// Marks a reward that waits, for a page to scroll to.
class NewRedPoint : public Component {};
