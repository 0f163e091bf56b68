#include "game/orders/BarTile.h"

#include "game/board/uiMerge/uiMerge.h"
#include "game/shell/Main/Main.h"

uiMerge& BarTile::Board() const {
    return *Main::MergeUI();
}

void BarTile::PopIn(float seconds) {
    Appear(GetNode(), 1, seconds);
}

void BarTile::GrowToFullSize() {
    if (!ActiveSelf()) return PopIn();
    Tween::KillAll(GetNode());
    Tween::Scale(GetNode(), 1.f, 0.5f).SetEase(Ease::OutBack);
}

Tween BarTile::Leave(float seconds, float overshoot) {
    Tween::KillAll(GetNode());
    return Tween::Scale(GetNode(), 0.f, seconds).SetEase(Ease::InBack, overshoot).OnComplete(this, [this] {
        SetActive(false);
        Board().AutoAlignQuest();
    });
}

Tween BarTile::Appear(Node* part, float scale, float seconds) {
    Tween::KillAll(part);
    part->SetScale(0);
    part->SetActive(true);
    return Tween::Scale(part, scale, seconds).SetEase(Ease::OutBack);
}

void BarTile::Vanish(Node* part, float seconds) {
    Tween::KillAll(part);
    Tween::Scale(part, 0.f, seconds).SetEase(Ease::InBack).OnComplete(part, [part] { part->SetActive(false); });
}
