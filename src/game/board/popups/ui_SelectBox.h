#pragma once

#include <functional>
#include <string>

#include "game/shell/GamePopup.h"

class Image;
class Label;
class mgItem;
class nvEncrypt;

/// The popup "SelectBox", in which the player picks one of a choice box's pieces.
class ui_SelectBox : public GamePopup {
public:
    static void Describe(Schema<ui_SelectBox>& schema);

    void onOpen() override {}
    /// The callback hears the cell of the piece that was picked, and nothing if the popup is closed otherwise.
    void Open(mgItem* box, std::function<void(const nvEncrypt&)> onPick);
    /// Marks the row that holds that very cell.
    void SelectItem(const nvEncrypt* choice);
    void OnClickSelectItem();
    /// Hides it without a sound and without an answer.
    void Close() override;

    const nvEncrypt* Selected() const { return m_selectItem; }

private:
    Ref<Label> ItemNameText;
    Ref<Image> ItemBoxImage;
    Ref<Node> ItemList, SelectButton;
    std::function<void(const nvEncrypt&)> m_actResult;
    const nvEncrypt* m_selectItem = nullptr;
    /// The box whose list the rows point into.
    Ref<mgItem> m_box;
};

/// One piece that a choice box offers.
class PrefabSelectBoxItem : public Component {
public:
    static void Describe(Schema<PrefabSelectBoxItem>& schema);

    void SetItem(ui_SelectBox* parent, const nvEncrypt& item);
    void SelectItem(const nvEncrypt* choice);
    void OnClickSelectItem();

private:
    Ref<Image> ItemImage;
    Ref<Node> CheckBox;
    Ref<Label> LvText;
    Ref<ui_SelectBox> m_parent;
    const nvEncrypt* m_xItem = nullptr;
    std::string m_sLvFmt;
};
