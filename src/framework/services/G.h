#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/Field.h"

class Button;
class Node;
class zDBSpr;
struct Sprite;

struct ItemNum {
    std::string sName;
    int nNum = 0;

    bool operator==(const ItemNum&) const = default;
};

/// The framework's toolbox: how the design fits the screen, and small functions for chance, angles, the pointer, item
/// lists and image nodes.
class G {
public:
    // ---- The screen fit

    /// In design units, counted from the bottom left corner of the design area: its size, middle and edges.
    static inline float W = 0, H = 0, CX = 0, CY = 0, X = 0, Y = 0, X2 = 0, Y2 = 0;
    /// Likewise for the visible area, which overhangs the design area on one axis. RCX and RCY are half its size.
    static inline float RW = 0, RH = 0, RCX = 0, RCY = 0, RX = 0, RY = 0, RX2 = 0, RY2 = 0;
    /// The screen in pixels; the scale at which the design covers it; pixels to a design unit.
    static inline float SW = 0, SH = 0, SF = 0, TF = 0;

    /// The same lengths in world units.
    static inline float _W = 0, _H = 0, _RW = 0, _RH = 0, _RCX = 0, _RCY = 0, _SW = 0, _SH = 0, _SF = 0;
    /// The same places as world positions, fit for `Node::SetPosition`. The world's origin is the middle of the screen,
    /// so `_CX` and `_CY` are 0 and `_RY2` is the top edge; for a fall of a whole screen use `_RH`.
    static inline float _CX = 0, _CY = 0, _X = 0, _Y = 0, _X2 = 0, _Y2 = 0, _RX = 0, _RY = 0, _RX2 = 0, _RY2 = 0;
    /// Design units to a world unit.
    static inline float _PFU = 0;

    /// The device's language under its legacy name, and the same in lower case.
    static inline std::string Language, language;
    static inline DateTime m_origin;
    static inline std::shared_ptr<zDBSpr> dbSpr;
    static inline Prefab objEmpty;
    static inline bool bPrefab = false;
    static inline Event<> OnScreenChanged;

    /// Also resets the back-key stack.
    static void init(float w, float h, float pfu);
    static void calcScreen();
    /// Fits again, raises `OnScreenChanged` and answers true if the screen has another size.
    static bool CheckScreenChanged();

    // ---- Chance

    /// From `nStart` to `nEnd`, both included; with no end, from 0 up to but not including `nStart`.
    static int Rand(int nStart, int nEnd = -1);
    /// From `fStart` to `fEnd`; with no end, from 0 to `fStart`.
    static float Rand(float fStart, float fEnd = -1);
    static bool CheckProbability(int nPercent);
    static bool CheckProbability(float fPercent);

    /// Swaps `nNum` random pairs among the first `nNum` entries; by default, among all.
    template <class List>
    static List& Shuffle(List& list, int nNum = -1) {
        const int size = static_cast<int>(std::size(list));
        const int count = nNum == -1 || nNum > size ? size : nNum;
        for (int i = 0; i < count; ++i) {
            const int a = Rand(count), b = Rand(count);
            Swap(list[a], list[b]);
        }
        return list;
    }
    template <class T>
    static void Swap(T& x, T& y) {
        if (std::addressof(x) != std::addressof(y)) std::swap(x, y);
    }

    // ---- Angles, in degrees, and signs

    static float getAngle(Vec2 start, Vec2 end);
    static float getAngle(const Node* node);
    /// `getAngle` of the node, turned about if the node is mirrored.
    static float getAngleQuat(const Node* node);
    /// The turn, from 0 to 360, that takes straight up to the direction of `to`.
    static float CalculateAngle(Vec2 from, Vec2 to);
    static int getDirectionX(Vec2 start, Vec2 end) { return end.x < start.x ? -1 : 1; }
    static int getDirectionY(Vec2 start, Vec2 end) { return end.y < start.y ? -1 : 1; }
    static Vec2 GetRotatePoint(float x, float y, float r);
    /// The point `fDist` straight up, turned by `fRotate`.
    static Vec2 GetDistRotate(float fDist, float fRotate);
    /// `v`, negated if `n` is negative.
    static float PN(float v, float n) { return n < 0 ? -v : v; }
    static float AdjustSign(float value, bool isNegative) { return std::copysign(value, isNegative ? -1.f : 1.f); }
    static bool IsPowTrue(uint32_t uFlag, int nNo) { return nNo >= 0 && nNo < 32 && (uFlag >> nNo & 1); }

    // ---- The pointer

    /// In design units from the bottom left corner of the design area.
    static Vec2 GetTouchPosUI();
    static Vec2 GetTouchCenterPosUI() { return GetTouchPosUI() - Vec2{RCX, RCY}; }
    static Vec2 GetMultiTouchCenterPosUI(int) { return GetTouchCenterPosUI(); }
    /// In world units.
    static Vec2 getMouseWorldPos();
    static Vec2 getMousePos() { return getMouseWorldPos(); }
    static bool IsTouchedUI();
    /// From pixels to design units.
    static float toScrX(float x);
    static float toScrY(float y);
    static float DPToPixel(float fFixedResoulutionHeight, float fdpHeight);

    // ---- Texts

    /// Without one leading "#", "txt" or "lang".
    static std::string GetTextName(std::string_view sText);
    /// Reads "name=count"; nothing and 0 without an "=".
    static ItemNum ParseItem(std::string_view sItem);
    /// Reads a list of "name=count", trimming the names and skipping pieces without an "=".
    static std::vector<ItemNum> ParseItemNum(std::string_view sItem, char token = ',');
    static int GetCharCnt(std::string_view sStr, char cFind);
    static std::string Capitalize(std::string_view sStr);

    // ---- Image nodes

    static std::shared_ptr<const Sprite> getSprite(std::string_view name);
    /// Shows that sprite at its own size, on `pobj` or on its child `name`.
    static void setImage(Node* pobj, std::string_view image);
    static void setImage(Node* pobj, std::string_view name, std::string_view image);
    /// A node that shows the sprite `name` and that the pointer passes through.
    static Ref<Node> newImage(Node* obj, const std::string& name, float x, float y);
    /// A node with a label, in the middle of `obj`.
    static Ref<Node> newText(Node* obj, const std::string& name);
    /// Moves `obj` under `pobj` without moving it on the screen.
    static void SetParent(Node* pobj, Node* obj);
    /// Switches a button, and draws everything on it at half strength while it is off.
    static void SetEnableButton(Button* btn, bool bEnable);
    static Color hexcol(uint32_t uColor, float fAlpha) { return Color::White().WithAlpha(fAlpha); }
};
