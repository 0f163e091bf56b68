#include "game/tables/town/StoryTables.h"

#include "game/tables/TableRow.h"

CStoryManager::CStoryManager() {
    for (const TableRow& row : TableRow::Take("story")) {
        const std::string code = row.Text("eventType") + row.Text("eventNo");
        const bool added = TryAdd(code, {.ID = row.Id,
                                         .Code = code,
                                         .Type = row.FirstId("tutorialType"),
                                         .Emotion = row.Text("charEmotion"),
                                         .TutorialCode = row.Text("tutorialCode"),
                                         .DialogueCode = row.Text("dialogueCode"),
                                         .Sound = row.Text("sound"),
                                         .CallBack = row.Text("callback"),
                                         .IsTarget = row.Bool("isTarget"),
                                         .EventLog = row.Text("eventlog"),
                                         .StageLog = row.Text("slog")});
        if (!added) row.Reject("an earlier story has the code " + code);
    }
}

CStoryDialogueManager::CStoryDialogueManager() {
    std::vector<CStoryDialogue>* lines = nullptr;
    for (const TableRow& row : TableRow::Take("story_dialogue")) {
        // A row with no code continues the dialogue above it.
        const std::string code = row.Text("code");
        if (code.size() > 1) lines = &(*this)[code];
        if (!lines) {
            row.Reject("it stands above the first code");
            continue;
        }
        const std::string subChar = row.FirstId("subChar", "none");
        lines->push_back({.ID = row.Id,
                          .Code = code,
                          .MainChar = row.FirstId("mainChar", "none"),
                          .SubChar = subChar,
                          .MainEmotion = row.Text("mainEmotion"),
                          .SubEmotion = row.Text("subEmotion"),
                          .Effect = row.Text("effect"),
                          .BackAlpha = 1 - std::abs(row.Int("bgAlpha") / 100.f),
                          .IsSubCharSelect = row.Bool("subCharSelect") && subChar != "none",
                          .Sound = row.Text("sound")});
    }
}

CStoryDialogue* CStoryDialogueManager::GetStoryDialogue(std::string_view code, int step) {
    auto* lines = Find(code);
    return lines && step >= 0 && step < std::ssize(*lines) ? &(*lines)[step] : nullptr;
}

CDialogueManager::CDialogueManager(std::string_view table) {
    for (const TableRow& row : TableRow::Take(table))
        if (const std::string floor = row.GroupId(); !floor.empty())
            (*this)[floor].push_back(
                {row.Id, row.Int("waitTime"), row.Int("showTime"), row.Int("startCere") > 0, row.Int("endCere") > 0});
}
