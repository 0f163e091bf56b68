#include <gtest/gtest.h>

#include "engine/core/Codecs.h"
#include "engine/core/Strings.h"
#include "engine/io/SystemClock.h"
#include "framework/foundation/containers/nvEncryptDictionary.h"
#include "framework/foundation/stores/nvEncryptDB.h"
#include "framework/foundation/stores/nvEncryptDBMng.h"
#include "game/chat/AIChatInputRules.h"
#include "game/chat/AIChatProtocol.h"
#include "game/chat/nvAIChatHistory.h"
#include "game/chat/nvAITransactionManager.h"
#include "support/StageTest.h"

namespace {

TEST(ChatInput, LengthPatternsAndCleaning) {
    struct Case {
        std::string text;
        bool valid;
    };
    const Case cases[] = {
        {std::string(100, 'a'), true},
        {std::string(101, 'a'), false},
        {Strings::FromUtf16(std::u16string(100, u'가')), true},
        {"Look at DOCUMENT.cookie", false},
        {"I like javascript", true},
        {"run javascript:now", false},
        {"", false},
        // Cleaning leaves nothing: it would be sent, and paid for, as an empty message.
        {"<b></b> *** @@@", false},
        {"   ", false},
    };
    for (const auto& [text, valid] : cases) {
        AIChatInputRules rules;
        EXPECT_EQ(rules.ValidateUserInput(text, 0), valid) << text;
    }

    const AIChatInputRules rules;
    EXPECT_EQ(rules.SanitizeInput("<b>bread</b>*"), "bread");
    EXPECT_EQ(rules.SanitizeInput("  so    many\t spaces "), "so many spaces");
    EXPECT_EQ(rules.SanitizeInput("안녕 ㄱㅏ! नमस्ते مرحبا?"), "안녕 ㄱㅏ! नमस्ते مرحبا?");
    EXPECT_EQ(rules.SanitizeInput("***"), "");

    AIChatInputRules open;
    open.enableInputFiltering = false;
    EXPECT_TRUE(open.ValidateUserInput(std::string(500, '*'), 0));
    EXPECT_EQ(open.SanitizeInput("<b>x</b>"), "<b>x</b>");
}

TEST(ChatInput, TheRateLimitCountsWhatPassedTheLengthTestInASlidingMinute) {
    AIChatInputRules rules;
    for (int sent = 0; sent < 9; ++sent) EXPECT_TRUE(rules.ValidateUserInput("hello", sent)) << sent;
    EXPECT_FALSE(rules.ValidateUserInput(std::string(101, 'a'), 9));  // does not count
    EXPECT_FALSE(rules.ValidateUserInput("eval(1)", 9));              // counts: the tenth
    EXPECT_FALSE(rules.ValidateUserInput("hello", 10));
    EXPECT_TRUE(rules.ValidateUserInput("hello", 60.5));  // the first has left the minute
}

TEST(ChatInput, HangulJamoBecomeCompatibilityLettersOrGo) {
    const std::u16string typed = {0x1100, 0x1101, 0x1112, 0x3131, 0x1161, u'a'};
    EXPECT_EQ(Strings::ToUtf16(AIChatInputRules::SanitizeKoreanText(Strings::FromUtf16(typed))),
              (std::u16string{0x3131, 0x314E, 0x3131, u'a'}));
}

TEST(ChatProtocol, AddressesOfPicturesAndTheService) {
    EXPECT_EQ(AIChatProtocol::ImageAddress("https://a.example/v1/chat"), "https://a.example/v1/generate-image");
    EXPECT_EQ(AIChatProtocol::ImageAddress("https://a.example/v1/"), "https://a.example/v1/generate-image");
    EXPECT_EQ(AIChatProtocol::ImageAddress("https://a.example/talk"), "https://a.example/talk/generate-image");

    for (const char* allowed :
         {"https://chat.example/x", "http://127.0.0.1:4040/aichat/chat", "http://localhost/a", "http://[::1]:80/a"}) {
        EXPECT_TRUE(AIChatProtocol::IsServiceAddress(allowed)) << allowed;
    }
    for (const char* refused :
         {"http://chat.example/x", "http://127.0.0.1.example.com/x", "ftp://127.0.0.1/x", "", "https://"}) {
        EXPECT_FALSE(AIChatProtocol::IsServiceAddress(refused)) << refused;
    }
    EXPECT_TRUE(AIChatProtocol::IsPictureAddress("http://pictures.example/a.png"));
    EXPECT_TRUE(AIChatProtocol::IsPictureAddress("HTTPS://pictures.example/a.png"));
    for (const char* refused :
         {"file:///etc/passwd", "data:image/png;base64,AAAA", "javascript:alert(1)", "/tmp/a.png"}) {
        EXPECT_FALSE(AIChatProtocol::IsPictureAddress(refused)) << refused;
    }
    EXPECT_EQ(AIChatProtocol::RemoveHtmlTags("<b>Up</b> at <i>four</i>"), "Up at four");
    EXPECT_FALSE(AIChatProtocol::ReadChatResponse(R"({"choices":[{"message":{"content":"","image_url":""}}]})"));
    EXPECT_EQ(AIChatProtocol::ReadChatResponse(R"({"choices":[{"message":{"content":"Hi"}}]})")->role, "assistant");
    EXPECT_THROW(AIChatProtocol::ReadChatResponse("<html>"), std::runtime_error);
}

class ChatStore : public StageTest {
protected:
    nvEncryptDB& store = *nvEncryptDBMng::GetDB("_AIChatTest_");
};

TEST(ChatHistory, AThousandMessagesAtMostWithTheLatestFiveSystemNoticesFirst) {
    nvAIChatCharacterHistory history;
    for (int index = 0; index < 7; ++index) {
        history.AddMessage(std::make_shared<nvAIChatMessageData>("system", "notice " + std::to_string(index), ""));
    }
    for (int index = 0; index < 994; ++index) {
        history.AddMessage(
            std::make_shared<nvAIChatMessageData>(index % 2 ? "assistant" : "user", std::to_string(index), ""));
    }
    // The 1,001st message: two notices go, and the other five move to the front.
    const auto& messages = history.messages;
    ASSERT_EQ(messages.size(), 999u);
    EXPECT_EQ(messages.front()->content, "notice 2");
    EXPECT_EQ(messages[4]->content, "notice 6");
    EXPECT_EQ(messages[5]->content, "0");
    history.AddMessage(std::make_shared<nvAIChatMessageData>("user", "a", ""));
    history.AddMessage(std::make_shared<nvAIChatMessageData>("user", "b", ""));
    ASSERT_EQ(messages.size(), 1000u);
    EXPECT_EQ(messages[5]->content, "1");  // the oldest of the rest went
    EXPECT_EQ(messages.back()->content, "b");
}

TEST_F(ChatStore, AStoredHistorySkipsADamagedEntryAndKeepsTheRest) {
    nvAIChatHistory history;
    history.Init(&store);
    history.SetCurrentCharacter("manager_01");
    for (const char* text : {"zero", "one", "two"}) {
        history.AddMessage(std::make_shared<nvAIChatMessageData>("user", text, ""), false);
    }
    store.GetNewDictionary("manager_01")->Update("msg_1", "%%%");
    const nvAIChatCharacterHistory loaded = history.LoadFromDB("manager_01");
    ASSERT_EQ(loaded.messages.size(), 2u);
    EXPECT_EQ(loaded.messages[1]->content, "two");
    EXPECT_GT(loaded.lastSaveTimestamp, 0);
    EXPECT_TRUE(history.LoadFromDB("guest_01").messages.empty());
}

TEST_F(ChatStore, AMeasuredHeightAndAPictureSurviveTheStore) {
    nvAIChatHistory history;
    history.Init(&store);
    history.SetCurrentCharacter("guest_02");
    auto picture = std::make_shared<nvAIChatMessageData>("assistant", "", "http://127.0.0.1/p.png");
    history.AddMessage(picture, false);
    picture->measured_cell_height = 412.5f;
    history.Save(std::nullopt, false);
    const auto loaded = history.LoadFromDB("guest_02").messages.at(0);
    EXPECT_EQ(loaded->measured_cell_height, 412.5f);
    EXPECT_EQ(loaded->image_url, "http://127.0.0.1/p.png");
    EXPECT_EQ(loaded->image_created_timestamp, loaded->message_timestamp);
}

TEST_F(ChatStore, TheJournalCancelsWhatWasLeftPendingAndClearsOldClosedEntriesOnlyThen) {
    SystemClock::UseManual(DateTime::FromEpochSeconds(1'800'000'000));
    nvAITransactionManager journal;
    journal.UseStore(&store);
    int told = 0;
    journal.OnRecovered = [&](int count) { told = count; };

    const std::string old = journal.StartTransaction("device", "manager_01", 10, "chat");
    journal.CompleteTransaction(old);
    SystemClock::Advance(nvAITransactionManager::KEEP_SECONDS);
    EXPECT_EQ(journal.RecoverPendingTransactions(), 0);
    EXPECT_EQ(journal.GetAllTransactions().size(), 1u);  // nothing cancelled: nothing cleared

    const std::string first = journal.StartTransaction("device", "manager_01", 10, "chat");
    const std::string second = journal.StartTransaction("device", "manager_01", 80, "image");
    EXPECT_EQ(journal.GetCurrentTransactionId(), second);
    EXPECT_EQ(first.size(), 36u);
    SystemClock::Advance(30);
    EXPECT_EQ(journal.RecoverPendingTransactions(), 0);
    SystemClock::Advance(1);
    EXPECT_EQ(journal.RecoverPendingTransactions(), 2);
    EXPECT_EQ(told, 2);
    const auto entries = journal.GetAllTransactions();
    ASSERT_EQ(entries.size(), 2u);  // the completed entry, a week and a half old, went with that recovery
    EXPECT_EQ(entries[0].status, "cancelled");
    EXPECT_EQ(entries[1].status, "cancelled");

    store.SetString(nvAITransactionManager::TRANSACTION_KEY, "not json");
    EXPECT_TRUE(journal.GetAllTransactions().empty());
}

}  // namespace
