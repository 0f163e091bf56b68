#include "game/events/puzzlequest/uie_PackagePuzzle.h"

#include <utility>

#include "framework/services/sound/GameSnd.h"

REGISTER_COMPONENT(uie_PackagePuzzle, zViewBehaviour);

void uie_PackagePuzzle::Describe(Schema<uie_PackagePuzzle>& schema) {
    schema.Handler("OnClose", &uie_PackagePuzzle::OnClose)
        .Handler("OnBackKeyClicked", &uie_PackagePuzzle::OnClose)
        .Handler("OnClickShop", &uie_PackagePuzzle::OnClickShop);
}

void uie_PackagePuzzle::Open(std::function<void()> onShop) {
    m_onShop = std::move(onShop);
    show();
}

void uie_PackagePuzzle::Close() {
    if (isVisible()) hide();
}

void uie_PackagePuzzle::OnClose() {
    GameSnd::Play("click");
    Close();
}

void uie_PackagePuzzle::OnClickShop() {
    Close();
    if (const auto shop = std::exchange(m_onShop, {})) shop();
}
