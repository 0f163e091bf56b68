#pragma once

#include "game/shell/GamePopup.h"

class uiMerge;

/// The piece picker of the test mode, registered as "TestItem": a cell for every piece of the item book, which puts
/// that piece on the board's empty cell nearest to it.
class uiTestItem : public GamePopup {
public:
    static void Describe(Schema<uiTestItem>& schema);

    /// The pieces that get a cell, in table order: a chain of the book and a level of 1 or more.
    static std::vector<std::string> PickablePieces();

    void onCreate() override;
    void Open() { show(); }
    void OnClickItem(Node* cell);
    void OnClickClearBoard();
    void OnClickFillBoard();

    Ref<Node> ItemList, prefabItem;

private:
    Ref<uiMerge> m_uiMerge;
};
