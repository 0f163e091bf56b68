// The state of the chat with the town's characters, and a long conversation made at once.

#include "driver/Driver.h"
#include "engine/core/Format.h"
#include "engine/io/Paths.h"
#include "engine/render/Picture.h"
#include "framework/foundation/stores/nvEncryptDBMng.h"
#include "game/chat/AIChatManager.h"
#include "game/chat/nvAIChatHistory.h"
#include "game/chat/nvAITransactionManager.h"
#include "game/player/Player/Player.h"

namespace {

/// The replies kept in every stored history that were paid for: all but each conversation's greeting.
int StoredReplies() {
    nvAIChatHistory history;
    history.Init();
    int replies = 0;
    for (const std::string& id : nvEncryptDBMng::GetDB(nvAIChatHistory::STORE_NAME)->Keys()) {
        if (id == nvAITransactionManager::TRANSACTION_KEY) continue;
        const auto messages = history.LoadFromDB(id).messages;
        for (size_t index = 1; index < messages.size(); ++index) {
            if (messages[index]->role == "assistant" && !messages[index]->isWaitingMessage) ++replies;
        }
    }
    return replies;
}

const bool kAddedState = Driver::AddState([](Json& state) {
    const Ref<Player> player = Player::inst();
    if (!player) return;
    int completed = 0, pending = 0, paidReplies = 0;
    for (const auto& entry : nvAITransactionManager::inst().GetAllTransactions()) {
        if (entry.status == "completed") {
            completed += entry.cookieAmount;
            ++paidReplies;
        }
        if (entry.status == "pending") ++pending;
    }
    // What was bought stays what is held plus what answers cost; every stored reply has been paid for once.
    state.Set("cookie", player->Cookie())
        .Set("chatLedger", player->Cookie() + completed)
        .Set("chatPending", pending)
        .Set("chatUnpaid", StoredReplies() - paidReplies);
    if (const Ref<AIChatManager> screen = AIChatManager::Find(); screen && screen->ChatHistoryManager()) {
        if (const auto* history = screen->ChatHistoryManager()->GetCurrentHistory()) {
            state.Set("chatMessages", static_cast<int>(history->messages.size()));
        }
    }
});

}  // namespace

// Gives a character a stored conversation of that many messages, of mixed lengths, with a picture now and then; with
// "expired", the pictures were never kept on the device and their addresses are gone.
DRIVER_COMMAND(ChatHistory, "chat-history CHARACTER N [expired]") {
    const bool expired = arguments.size() > 2 && arguments[2] == "expired";
    nvAIChatHistory history;
    history.Init();
    history.SetCurrentCharacter(arguments[0]);
    auto* stored = history.GetCurrentHistory();
    const int count = static_cast<int>(NumberArgument(arguments[1]));
    // The character's pictures are copies of one on the device, as a picture already fetched is.
    const std::filesystem::path picture = Paths::Data() / "AIChat" / "sample.png";
    Picture(320, 320, {250, 214, 160}).Save(picture);
    const std::string words = "The gulls are loud today and the ferry is late again but the bread is warm ";
    for (int index = 0; index < count; ++index) {
        const bool mine = index % 2 == 1;
        std::string text;
        for (int piece = 0; piece <= index % 7; ++piece) text += words.substr(0, 12 + (index * 13 + piece * 7) % 60);
        auto message =
            std::make_shared<nvAIChatMessageData>(mine ? "user" : "assistant", Format("{0}. {1}", index, text), "");
        if (!mine && index % 10 == 4) {
            message->image_url = expired ? "http://127.0.0.1:9/gone.png" : "http://127.0.0.1/sample.png";
            message->image_created_timestamp = message->message_timestamp;
            if (!expired) message->local_image_path = picture.string();
            // Now and then the picture came alone.
            if (expired && index % 20 == 14) message->content.clear();
        }
        stored->messages.push_back(std::move(message));
    }
    history.Save();
    driver.Step();
}
