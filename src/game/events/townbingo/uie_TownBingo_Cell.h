#pragma once

#include <vector>

#include "engine/animation/Tween.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

class Image;
class Label;
class uie_TownBingo_Play;
struct Sprite;

/// One cell of the bingo board: its number, a ball once marked, a star once on a complete line, the strokes of the
/// complete lines across it, and a pulse while it may take the drawn number. It forwards taps to the play window; in
/// the stage-clear preview it has none and taps do nothing.
class uie_TownBingo_Cell : public Component {
public:
    using SpritePtr = std::shared_ptr<const Sprite>;
    enum class EState { Normal = 0, Pick = 1, Done = 2, Line = 3 };
    /// Degrees of the stroke of each direction: row, column, the diagonal from the top left, the other.
    static constexpr float LINE_ANGLE[4] = {0, 90, -45, 45};
    /// The stroke's thickness as a share of the cell.
    static constexpr float LINE_THICK = 0.3f;

    static void Describe(Schema<uie_TownBingo_Cell>& schema);

    int Index() const { return m_nIndex; }
    int Num() const { return m_nNum; }
    EState State() const { return m_eState; }
    Node* BallRect() const;
    /// The palette entry of a number; 0 and below take the first.
    static int paletteIndex(int num, int size) { return (std::max(1, num) - 1) % std::max(1, size); }
    SpritePtr BallSpriteOf(int num) const;
    Color BallNumColorOf(int num) const;

    void Set(uie_TownBingo_Play* play, int index, int num);
    void SetTextSizes(float num, float ballNum);
    void SetState(EState state);
    /// A set of directions, bit d for direction d.
    void SetLines(int dirs);
    void PlayLine(int dir);
    void PlayMark();
    void PlayStar();
    void PlayPickPop(float delay);
    void Shake();
    void OnClick();

    Ref<Image> BgImage;
    Ref<Label> NumText;
    Ref<Image> BallImage;
    Ref<Label> BallNumText;
    std::vector<Ref<Image>> LineImages;
    SpritePtr NormalSprite, PickSprite, DoneSprite, LineSprite, StarSprite;
    std::vector<SpritePtr> BallSprites;
    std::vector<Color> BallNumColors;

protected:
    void OnDisable() override;

private:
    void StartPulse();
    void StopPulse();
    void LayoutStroke(int dir);

    uie_TownBingo_Play* m_cPlay = nullptr;
    Tween m_twPick;
    int m_nIndex = -1;
    int m_nNum = 0;
    EState m_eState = EState::Normal;
};
