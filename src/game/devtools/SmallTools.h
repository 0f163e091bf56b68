#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

class Image;
class Label;

/// One button of a count selector. Every enabled button belongs to one group, in which one count is chosen at a time;
/// the button for 1 takes the choice when nothing else holds it.
class CardPack_num : public Component {
public:
    static void Describe(Schema<CardPack_num>& schema);

    static int SelectedNum() { return selectedNum; }
    /// Clears the choice and gives it back to the first button for 1, when there is one.
    static void ResetSelection();

    void OnClickTest();
    void SelectInternal();
    void Deselect();
    void UpdateVisual();
    bool IsSelected() const { return isSelected; }

    Ref<Label> NumText;
    Ref<Image> backgroundImage;
    Color normalColor = Color::White();
    Color selectedColor = {1, 235 / 255.f, 4 / 255.f, 1};
    int num = 0;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool isSelected = false;
    bool isInitialized = false;

    static inline CardPack_num* currentSelected = nullptr;
    static inline int selectedNum = 1;
    static inline std::vector<CardPack_num*> allInstances;
};

/// A card-pack cell: the pack's picture, and a test tap.
class CardPack : public Component {
public:
    static void Describe(Schema<CardPack>& schema);

    void Set(const std::string& id);
    void OnClickTest();
    /// The pack that a tap names (`Item`, else the pack of `Set`), with the selector's count.
    std::string PackOfTap() const;

    std::string Item;
    int Num = 1;
    Ref<Image> ItemImage;

private:
    std::string m_sID;
};

/// A reward's picture with its count; no count is shown for none.
class prefabRewardTestitem : public Component {
public:
    static void Describe(Schema<prefabRewardTestitem>& schema);
    void Set(const std::string& id, int n);

    Ref<Image> ItemImage;
    Ref<Label> NumText;
};

/// Wanders over the screen without end, to give a moving thing to look at or aim at.
class testTarget : public Component {
public:
    static void Describe(Schema<testTarget>&) {}
    void Move();

protected:
    void Start() override { Move(); }
};

/// Lists, as errors in the log, every figure of the scene that wears a given skin, with its parents.
class RigGraphicSkinFinder : public Component {
public:
    static void Describe(Schema<RigGraphicSkinFinder>& schema);
    /// How many figures wear the skin.
    int FindRigGraphicsWithSkinName(const std::string& skin);

    std::string targetSkinName = "manager_03";

protected:
    void Start() override { FindRigGraphicsWithSkinName(targetSkinName); }
};

/// Where the game would keep its save in a device's own cloud: this build has none, so it holds nothing.
class nvIOSCloud : public Component {
public:
    static void Describe(Schema<nvIOSCloud>&) {}
};
