#include <gtest/gtest.h>

#include "driver/Driver.h"
#include "engine/io/Http.h"
#include "engine/ui/InputField.h"
#include "game/chat/AIChatManager.h"
#include "game/chat/AIChatUIManager.h"
#include "game/chat/ChatMessageCell.h"
#include "game/chat/OptimizedChatScrollView.h"
#include "game/chat/nvAITransactionManager.h"
#include "game/player/Player/Player.h"

namespace {

class ChatScreen : public testing::Test {
protected:
    ChatScreen() {
        driver.Run("skip-intro\nlevel 12\ngive cookie 100\nchat-history manager_01 120\nwait 1");
        chat = AIChatManager::Find();
        chat->characterID = "manager_01";
        chat->SetCurrentCharacterFromUI("Marta", "Up at four.");
        chat->Open();
        driver.Wait(1);
        list = chat->uiManager->optimizedScrollView.Get();
    }

    void Send(const std::string& text) {
        chat->uiManager->SetInputText(text);
        chat->uiManager->OnSendButtonClicked();
        driver.Wait(2);
    }
    int Stored() { return static_cast<int>(chat->ChatHistoryManager()->GetCurrentHistory()->messages.size()); }
    int Entries(const std::string& status) {
        return static_cast<int>(std::ranges::count(nvAITransactionManager::inst().GetAllTransactions(), status,
                                                   &AITransactionData::status));
    }

    Driver driver;
    Ref<AIChatManager> chat;
    OptimizedChatScrollView* list = nullptr;
};

TEST_F(ChatScreen, AnAnswerIsPaidOnceAndAFailureOrATextOfNothingCostsNothing) {
    Send("Good morning, Marta!");
    EXPECT_EQ(Player::inst()->Cookie(), 90);
    EXPECT_EQ(Stored(), 122);
    EXPECT_EQ(Entries("completed"), 1);
    EXPECT_FALSE(list->GetMessageDataAt(list->Count() - 1)->content.empty());

    // What the rules reduce to nothing is refused before anything is shown, sent or held.
    for (const char* nothing : {"   ", "***", "<b></b>"}) {
        Send(nothing);
        EXPECT_EQ(Player::inst()->Cookie(), 90) << nothing;
        EXPECT_EQ(Stored(), 122) << nothing;
    }
    EXPECT_EQ(Entries("pending"), 0);

    // With the service out of reach, the reply bubble says so and the cookies stay.
    Http::SetOffline(true);
    Send("Are you there?");
    Http::SetOffline(false);
    EXPECT_EQ(Player::inst()->Cookie(), 90);
    EXPECT_EQ(Player::inst()->DisplayCookie(), 90);
    EXPECT_EQ(Entries("cancelled"), 1);
    // The token was still good: the chat request itself failed, which one mark tells.
    EXPECT_EQ(list->GetMessageDataAt(list->Count() - 1)->content, AIChatManager::ChatErrorText(1));
}

TEST_F(ChatScreen, AReplyReachesItsBubbleAfterItsCellWentToAnotherMessage) {
    chat->uiManager->CreateNPCMessage("Marta");
    const int waiting = list->Count() - 1;
    ASSERT_TRUE(list->CellAt(waiting));
    list->SetScrollPosition(0);
    driver.Wait(0.5);
    ASSERT_FALSE(list->CellAt(waiting));  // its cell now shows an old message

    chat->uiManager->HandleAPIResponse("The loaves are out of the oven!", "");
    const auto record = list->GetMessageDataAt(waiting);
    EXPECT_EQ(record->content, "The loaves are out of the oven!");
    EXPECT_FALSE(record->isWaitingMessage);
    list->ScrollToBottom();
    driver.Wait(0.5);
    ASSERT_TRUE(list->CellAt(waiting));
    EXPECT_EQ(list->CellAt(waiting)->GetMessageData(), record);
    EXPECT_LE(list->PoolCount(), list->poolSize);
    EXPECT_EQ(list->MostMeasurementsOfOneMessage(), 1);
}

}  // namespace
