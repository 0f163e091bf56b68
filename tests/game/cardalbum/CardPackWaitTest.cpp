#include <gtest/gtest.h>

#include "driver/Driver.h"
#include "engine/scene/Screens.h"
#include "game/passes/uiCardPackWait.h"

namespace {

class CardPackWait : public testing::Test {
protected:
    Ref<uiCardPackWait> Popup() {
        const Ref<Node> node = Screens::InstantiateInactive("CardPackWait");
        return node->GetComponentInChildren<uiCardPackWait>(Inactive::Include);
    }

    Driver driver{{.launch = {.firstScene = ""}}};
};

TEST_F(CardPackWait, EachWayOutRunsOneAnswerOnce) {
    struct Case {
        const char* Name;
        void (uiCardPackWait::*Press)();
        int Receives, Waits;
    };
    const Case cases[] = {
        {"receive", &uiCardPackWait::OnClickReceive, 1, 0},
        {"wait", &uiCardPackWait::OnClickWait, 0, 1},
        {"close", &uiCardPackWait::OnClose, 0, 1},
        {"back key", &uiCardPackWait::OnBackKeyClicked, 0, 1},
    };
    for (const Case& c : cases) {
        const Ref<uiCardPackWait> popup = Popup();
        int receives = 0, waits = 0;
        popup->Open([&] { ++receives; }, [&] { ++waits; });
        EXPECT_TRUE(popup->isVisible()) << c.Name;
        ((*popup).*c.Press)();
        ((*popup).*c.Press)();
        popup->OnClickReceive();
        EXPECT_FALSE(popup->isVisible()) << c.Name;
        EXPECT_EQ(receives, c.Receives) << c.Name;
        EXPECT_EQ(waits, c.Waits) << c.Name;
    }
}

TEST_F(CardPackWait, OpenedWithoutItsOwnerItHidesAtOnce) {
    const Ref<uiCardPackWait> popup = Popup();
    popup->onOpen();
    EXPECT_FALSE(popup->isVisible());

    int waits = 0;
    popup->Open({}, [&] { ++waits; });
    popup->onOpen();
    EXPECT_TRUE(popup->isVisible()) << "opened by its owner, it stays";
    popup->OnBackKeyClicked();
    EXPECT_EQ(waits, 1);
}

}  // namespace
