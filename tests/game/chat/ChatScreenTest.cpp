#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <vector>

#include "driver/Driver.h"
#include "engine/core/Strings.h"
#include "engine/io/Files.h"
#include "engine/io/Http.h"
#include "engine/io/Paths.h"
#include "engine/render/Picture.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "framework/services/language/nvLangMng.h"
#include "game/chat/AIChatManager.h"
#include "game/chat/AIChatPopup.h"
#include "game/chat/AIChatUIManager.h"
#include "game/chat/ChatMessageCell.h"
#include "game/chat/OptimizedChatScrollView.h"
#include "game/chat/nvAIChatHistory.h"
#include "game/chat/nvAITransactionManager.h"
#include "game/player/Player/Player.h"
#include "game/shell/Main/Main.h"
#include "platform/Platform.h"
#include "platform/desktop/DesktopKeyboard.h"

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

// The chat offers the manager and the regular of every floor reached, all twenty once the tower is built, and each
// has a name and a description of its own in every language.
TEST(ChatPeople, EveryFloorReachedOffersItsManagerAndRegularNamedInEveryLanguage) {
    Driver driver;
    driver.Run("skip-intro\nlevel 12\nset ShopLv_floor 12\nwait 1");
    ASSERT_EQ(Player::inst()->GetFloor(), 12);
    std::vector<std::string> characters = AIChatPopup::Characters();
    ASSERT_EQ(characters.size(), 26u);
    EXPECT_EQ(characters[12], "manager_13");
    EXPECT_EQ(characters.back(), "guest_13");

    driver.Run("set ShopLv_floor 21\nopen AIChatPopup\nwait 1");
    characters = AIChatPopup::Characters();
    ASSERT_EQ(characters.size(), 40u);
    EXPECT_EQ(characters[19], "manager_20");
    EXPECT_EQ(characters.back(), "guest_20");
    const Ref<AIChatPopup> popup = Main::GetUI<AIChatPopup>("AIChatPopup");
    ASSERT_TRUE(popup);
    popup->Init("manager_01");
    popup->OnClickPrevious();
    EXPECT_EQ(popup->CharacterId(), "guest_20");
    popup->Init("manager_01");
    for (int step = 0; step < 13; ++step) popup->OnClickNext();
    EXPECT_EQ(popup->CharacterId(), "manager_14");
    EXPECT_EQ(popup->ManagerName(), nvLangMng::GetText("CHAR_manager_14"));
    EXPECT_EQ(popup->ManagerDescription(), nvLangMng::GetText("DESC_manager_14"));

    int languages = 0;
    for (const auto& file : Files::List(Paths::Content() / "Language", ".txt")) {
        std::set<std::string> named;
        for (const std::string& line : Strings::Split(Files::Read(file).value_or(""), '\n')) {
            const size_t equals = line.find('=');
            if (equals != std::string::npos && equals + 1 < line.size()) named.insert(line.substr(0, equals));
        }
        if (!named.contains("CHAR_manager_01")) continue;  // the list of languages
        ++languages;
        for (const std::string& character : characters)
            for (const std::string& key : {"CHAR_" + character, "DESC_" + character})
                EXPECT_TRUE(named.contains(key)) << file.stem() << " " << key;
    }
    EXPECT_EQ(languages, 17);
}

/// The pixels of two pictures of one size that differ by more than `by` in a channel.
int Differing(const Picture& a, const Picture& b, int by) {
    int count = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i) {
        const Color32 p = a.pixels[i], q = b.pixels[i];
        const auto far = [by](int x, int y) { return std::abs(x - y) > by; };
        if (far(p.r, q.r) || far(p.g, q.g) || far(p.b, q.b)) ++count;
    }
    return count;
}

// The bubbles' middles, plain colour under their rims, look as the bubbles drawn whole: in the tint of each kind of
// message, also once the cells have gone from the player's messages to the character's and back.
TEST_F(ChatScreen, ABubbleLooksWholeOverItsSolidMiddle) {
    for (const float at : {0.f, 600.f, 1e6f}) {
        list->SetScrollPosition(at);
        driver.Wait(0.1);
    }
    std::vector<Ref<Image>> bubbles;
    std::set<std::uint32_t> tints;
    for (int index = 0; index < list->Count(); ++index) {
        ChatMessageCell* cell = list->CellAt(index);
        if (!cell || !cell->GetNode()->ActiveInHierarchy()) continue;
        const Ref<Image> bubble = cell->GetNode()->FindDeep("Bubble")->GetComponent<Image>();
        ASSERT_FALSE(bubble->FillsCenter()) << index;
        bubbles.push_back(bubble);
        const Color32 tint = Color32(bubble->GetColor());
        tints.insert(tint.r << 16 | tint.g << 8 | tint.b);
    }
    ASSERT_GE(tints.size(), 2u) << "the player's and the character's messages in sight";
    const std::optional<Picture> hollow = Renderer::Screenshot();
    if (!hollow) GTEST_SKIP() << "no graphics device";
    for (const Ref<Image>& bubble : bubbles) {
        bubble->SetFillCenter(true);
        bubble->GetNode()->Find("face")->SetActive(false);
    }
    const Picture whole = Renderer::Screenshot().value();
    EXPECT_LT(Differing(*hollow, whole, 1), 1);
}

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

// Heights learnt bit by bit, as the messages come into sight in either direction, leave each message where a list
// built whole from the heights learnt puts it: its top the sum of the heights above it, its cell there.
TEST_F(ChatScreen, AChatScrolledBackAndForthPlacesEachMessageAsOneBuiltWhole) {
    std::vector<float> steps;
    for (float at = list->ScrollPosition(); at > -400; at -= 370) steps.push_back(at);  // up, measuring as it goes
    for (float at = 0; at < list->ContentHeight(); at += 530) steps.push_back(at);      // and down again
    for (const float at : steps) {
        list->SetScrollPosition(at);
        driver.Step();
    }
    const float middle = list->ContentHeight() / 2;
    const auto tops = [&] {
        std::vector<float> all;
        double sum = 0;
        for (int index = 0; index < list->Count(); ++index) {
            EXPECT_EQ(list->ItemTop(index), static_cast<float>(sum)) << index;
            sum += list->ItemHeight(index);
            all.push_back(list->ItemTop(index));
        }
        EXPECT_EQ(list->ContentHeight(), static_cast<float>(sum));
        list->SetScrollPosition(middle);
        driver.Step();
        int shown = 0;
        for (int index = 0; index < list->Count(); ++index) {
            if (const ChatMessageCell* cell = list->CellAt(index)) {
                EXPECT_EQ(cell->GetNode()->AnchoredPosition().y, -list->ItemTop(index)) << index;
                EXPECT_EQ(cell->GetMessageData(), list->GetMessageDataAt(index));
                ++shown;
            }
        }
        EXPECT_GE(shown, 3);
        return all;
    };
    const std::vector<float> learnt = tops();
    EXPECT_EQ(list->MostMeasurementsOfOneMessage(), 1);
    std::vector<std::shared_ptr<nvAIChatMessageData>> messages;
    for (int index = 0; index < list->Count(); ++index) messages.push_back(list->GetMessageDataAt(index));
    list->SetData(messages);
    EXPECT_EQ(tops(), learnt);
    EXPECT_EQ(list->MostMeasurementsOfOneMessage(), 0);  // every height was known
}

TEST_F(ChatScreen, HeightsLearntAreSavedOnceASecondAfterTheLastAndTheBottomButtonFollowsTheView) {
    const auto storedHeight = [](int index) {
        nvAIChatHistory store;
        store.Init();
        store.SetCurrentCharacter("manager_01");
        return store.GetCurrentHistory()->messages[static_cast<size_t>(index)]->measured_cell_height;
    };
    EXPECT_FALSE(list->IsBottomButtonShown());
    list->SetScrollPosition(0);  // to the oldest, which are measured as they come into sight
    driver.Wait(0.5);
    EXPECT_TRUE(list->IsBottomButtonShown());
    EXPECT_TRUE(list->IsSavingMeasuredHeights());
    EXPECT_LE(storedHeight(0), 0);
    list->SetScrollPosition(3000);  // more heights, and the save waits again
    driver.Wait(0.7);
    EXPECT_LE(storedHeight(0), 0);
    driver.Wait(0.5);
    EXPECT_FALSE(list->IsSavingMeasuredHeights());
    EXPECT_NEAR(storedHeight(0), list->ItemHeight(0), 0.1);

    // Pictures are reckoned at their own height before they are measured.
    nvAIChatMessageData picture("assistant", "", "https://pictures.example/a.png");
    EXPECT_EQ(list->PredictMessageHeight(picture), 400);
    EXPECT_EQ(list->PredictMessageHeight(nvAIChatMessageData("user", "Hi", "")), list->defaultCellHeight);

    list->ScrollToBottomCallBack();
    driver.Wait(0.1);
    EXPECT_TRUE(list->IsAtBottom());
    EXPECT_FALSE(list->IsBottomButtonShown());
}

TEST_F(ChatScreen, APictureThatCannotBeHadLeavesANoticeAndAnEnlargedOneGrowsBeforeItGoesAway) {
    const std::string notice = nvLangMng::GetText("AICHAT_IMAGE_EXPIRED");
    Http::SetOffline(true);
    chat->uiManager->CreateTextWithImageMessage("Look at the ovens!", "https://pictures.example/gone.png", "Marta");
    chat->uiManager->CreateImageMessage("https://pictures.example/gone-too.png", "Marta");
    driver.Wait(0.5);
    Http::SetOffline(false);
    for (const int index : {list->Count() - 2, list->Count() - 1}) {
        const auto record = list->GetMessageDataAt(index);
        ASSERT_TRUE(AIChatMessage::HasPictureFailed(*record)) << index;
        // The notice takes the picture's place, below the text when there is one, and the item shrinks to it.
        EXPECT_EQ(AIChatMessage::ShownText(*record),
                  record->content.empty() ? notice : record->content + "\n" + notice);
        EXPECT_LT(list->ItemHeight(index), record->measured_cell_height - 200) << index;
        ChatMessageCell* cell = list->CellAt(index);
        ASSERT_TRUE(cell);
        EXPECT_FALSE(cell->Bubble()->PictureSprite());
        EXPECT_EQ(cell->GetNode()->FindDeep("Text")->GetComponent<Label>()->Text(), AIChatMessage::ShownText(*record));
        EXPECT_FALSE(cell->GetNode()->FindDeep("Picture")->ActiveSelf());
    }

    // A picture of the device's own is enlarged over half a second; taps while it grows do nothing.
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "quayside-chat-picture.png";
    ASSERT_TRUE(Files::Write(file, Picture(64, 48, {200, 120, 40, 255}).EncodePng()));
    auto drawn = std::make_shared<nvAIChatMessageData>("assistant", "", "");
    drawn->local_image_path = file.string();
    const int index = list->AddMessage(drawn, false);
    driver.Wait(0.2);
    ASSERT_TRUE(list->CellAt(index) && list->CellAt(index)->Bubble()->PictureSprite());
    AIChatUIManager& screen = *chat->uiManager;
    Node* picture = screen.GetNode()->FindDeep("Viewer")->FindDeep("Picture").Get();
    screen.OnClickPicture(index);
    EXPECT_TRUE(picture->ActiveInHierarchy());
    EXPECT_NEAR(picture->Scale().x, 0.5, 0.01);
    driver.Wait(0.25);
    EXPECT_GT(picture->Scale().x, 0.75);  // it eases out
    EXPECT_LT(picture->Scale().x, 1);
    screen.OnClickClosePicture();
    EXPECT_TRUE(picture->ActiveInHierarchy());
    driver.Wait(0.35);
    EXPECT_TRUE(screen.IsImageExpanded());
    EXPECT_EQ(picture->Scale().x, 1);
    EXPECT_NEAR(picture->Size().x, 0.9f * Stage::Current().CanvasSize().x, 1);
    screen.OnClickClosePicture();
    EXPECT_FALSE(picture->ActiveInHierarchy());
    EXPECT_FALSE(screen.IsImageExpanded());
    std::filesystem::remove(file);
}

TEST_F(ChatScreen, TheInputRowRisesAboveTheKeyboardFollowsItAndComesDownWhenEditingEnds) {
    auto& keyboard = Platform::Replace<Keyboard, DesktopKeyboard>();
    keyboard.OnScreen = true;
    AIChatUIManager& screen = *chat->uiManager;
    InputField& field = *screen.GetInputField();
    const float row = screen._inputFieldGroupRect->AnchoredPosition().y;
    const float foot = screen._chatGroupRect->OffsetMin().y;
    const float scale = Stage::Current().PixelsPerUnit();
    const auto lift = [&] { return screen._inputFieldGroupRect->AnchoredPosition().y - row; };

    // A keyboard that tells no height is taken to cover 35% of the screen.
    field.Activate();
    driver.Wait(0.5);
    EXPECT_EQ(lift(), 0);  // it is still sliding in
    driver.Wait(1);
    const float expected = Stage::Current().ScreenSize().y * 0.35f / scale;
    EXPECT_NEAR(lift(), expected, 0.01);
    EXPECT_NEAR(screen._chatGroupRect->OffsetMin().y - foot, expected, 0.01);
    EXPECT_TRUE(list->IsAtBottom());

    // A bar of suggestions a few pixels high moves nothing; a taller keyboard moves the row with it.
    keyboard.Resize(screen.lastKeyboardHeight + 8);
    driver.Wait(0.3);
    EXPECT_NEAR(lift(), expected, 0.01);
    keyboard.Resize(screen.lastKeyboardHeight + 40);
    driver.Wait(0.3);
    EXPECT_NEAR(lift(), keyboard.Height / scale, 0.01);

    // Korean typed on it is composed into syllables in the field.
    keyboard.Type("ㅇㅏㄴㄴㅕㅇ ㅁㅏㄹㅌㅏ\bㅏ!");
    EXPECT_EQ(field.Text(), "안녕 말타!");

    // Put away with the back key: the edit ends, and the row comes down once the keyboard has gone.
    keyboard.Dismiss();
    driver.Wait(0.2);
    EXPECT_FALSE(field.IsFocused());
    EXPECT_GT(lift(), 0);
    driver.Wait(0.5);
    EXPECT_EQ(lift(), 0);
    EXPECT_EQ(screen._chatGroupRect->OffsetMin().y, foot);
    EXPECT_EQ(screen.lastKeyboardHeight, 0);

    // The next opening lifts the row as far as the first did; hiding the chat lowers it and closes the keyboard at
    // once.
    field.Activate();
    driver.Wait(1.5);
    EXPECT_GT(lift(), 0);
    chat->Close();
    driver.Wait(0.05);
    EXPECT_EQ(lift(), 0);
    EXPECT_FALSE(keyboard.IsVisible());
}

}  // namespace
