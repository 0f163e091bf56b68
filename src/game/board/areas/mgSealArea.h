#pragma once

#include <string>

#include "engine/scene/Component.h"

class Image;
class Json;
class Label;

/// A cover over some cells of the main board, which the player may open from a level on. Its node's name is its id.
class mgSealArea : public Component {
public:
    /// The level of an area that only the board itself opens. It has no cover.
    static constexpr int kNever = 999;

    static void Describe(Schema<mgSealArea>& schema);

    /// Takes its name, level and cells from a row of the table "board_area".
    void Set(const std::string& name, const Json& row);
    void CheckUnSealButton(int playerLevel);
    void RefreshReward();
    /// The area's level if it holds that point in world units, opened or not; else 0.
    int HitTestLv(Vec2 position) const;
    /// 0 once it is opened.
    int GetLv() const { return ActiveSelf() ? m_nLv : 0; }
    void HideArea() { SetActive(false); }

private:
    void OnClickUnSealArea();
    void OnClickSealArea();

    /// Shakes in the area's place, so that the area itself never leaves its cells.
    Ref<Node> Cover;
    Ref<Label> UnLockLvText;
    Ref<Node> UnSealButton, LockImage, UnSealRewardGroup;
    Ref<Image> UnSealRewardImage;
    Ref<Label> UnSearRewardNumText;

    int m_nLv = 0;
};
