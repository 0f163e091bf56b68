#pragma once

#include "engine/scene/Component.h"

class Image;
struct Sprite;
class Label;
class MoneyPanel;
class nvUIEvent;
class uiTestModeSetting;
struct CBoardEvent;
struct CQuestEventList;
struct CCollectEvent;
struct CCollectEvent2;
struct CEventMerge;
struct CPackageShop;

/// A row of the developer panel that starts or resets one timed event or package at once, bypassing its calendar. The
/// panel copies one template for every row and gives each copy the class of its table.
class testRow : public Component {
public:
    static void Describe(Schema<testRow>& schema);

    /// The first image and label of the row, and its two buttons ("start" and, where the row has one, "reset").
    void Bind(uiTestModeSetting* panel, const std::string& name, const std::string& sprite);
    virtual void OnClickTestEvent() {}
    virtual void OnClickInitEvent() {}
    virtual bool CanReset() const { return false; }

    Ref<Image> IconImage;
    Ref<Label> NameText;

protected:
    void ClosePanelAndBoard();
    /// The row's place in its list, in a text such as "Event {0}", for a row whose table gives it no name.
    std::string Numbered(std::string_view key) const;
    /// Hides the icon when there is no picture.
    void ShowSprite(std::shared_ptr<const Sprite> sprite);
    Ref<uiTestModeSetting> m_uiTestModeSetting;
};

/// A timed event of the event centre's registry: starts a run now, or forgets the run.
class prefabUIEvent : public testRow {
public:
    static void Describe(Schema<prefabUIEvent>&) {}
    void Set(uiTestModeSetting* panel, nvUIEvent* event);
    void OnClickTestEvent() override;
    void OnClickInitEvent() override;
    bool CanReset() const override { return true; }

private:
    std::string m_sEventID;
};

/// A special order's event: its counters start again, and the board's orders jump to the order whose rewards lead to
/// it.
class testAwardEvent : public testRow {
public:
    static void Describe(Schema<testAwardEvent>&) {}
    void Set(uiTestModeSetting* panel, const std::string& id, const CQuestEventList& record);
    void OnClickTestEvent() override;
    /// The first order, in table order, whose rewards name the event: one that names it exactly before one whose
    /// reward only holds its id, so that an event whose id lies inside another's does not take the other's order.
    /// Empty when none does.
    std::string getQuestID() const;
    static void AwardEvent_ResetDB(const std::string& id, const CQuestEventList& list);

private:
    std::string m_sEventID;
    const CQuestEventList* m_awardEvent = nullptr;
};

class testBoardEvent : public testRow {
public:
    static void Describe(Schema<testBoardEvent>&) {}
    void Set(uiTestModeSetting* panel, const std::string& id, const CBoardEvent& record);
    void OnClickTestEvent() override;

private:
    std::string m_sEventID;
};

class testCollectionEvent : public testRow {
public:
    static void Describe(Schema<testCollectionEvent>&) {}
    void Set(uiTestModeSetting* panel, const std::string& id, const CCollectEvent& record);
    void OnClickTestEvent() override;

private:
    std::string m_sEventID;
    const CCollectEvent* m_collectEvent = nullptr;
};

class testCollectionEvent2 : public testRow {
public:
    static void Describe(Schema<testCollectionEvent2>&) {}
    void Set(uiTestModeSetting* panel, const std::string& id, const CCollectEvent2& record);
    void OnClickTestEvent() override;

private:
    std::string m_sEventID;
    const CCollectEvent2* m_collectEvent2 = nullptr;
};

class testEventMerge : public testRow {
public:
    static void Describe(Schema<testEventMerge>&) {}
    void Set(uiTestModeSetting* panel, const CEventMerge& record);
    void OnClickTestEvent() override;

private:
    const CEventMerge* m_eventMerge = nullptr;
};

class testPackageShop : public testRow {
public:
    static void Describe(Schema<testPackageShop>&) {}
    void Set(uiTestModeSetting* panel, const std::string& id, const CPackageShop& record);
    void OnClickTestEvent() override;

private:
    std::string m_sPackageID;
};

/// Grants one card pack, flying in from the row.
class TestMode_CardPack : public testRow {
public:
    static void Describe(Schema<TestMode_CardPack>&) {}
    void Set(uiTestModeSetting* panel, const std::string& pack, MoneyPanel* money);
    void OnClickTestEvent() override { OnClick_AddItem(); }
    void OnClick_AddItem();

private:
    std::string m_sCardPack;
    Ref<MoneyPanel> m_cMoney;
};
