#pragma once

#include "game/tables/Table.h"

/// A story scene or a tutorial step.
struct CStory {
    std::string ID;
    /// The row's event type and number, such as "level5": the name by which the game starts it.
    std::string Code;
    std::string Type, Emotion, TutorialCode, DialogueCode, Sound, CallBack;
    bool IsTarget = false;
    std::string EventLog, StageLog;
};

class CStoryManager : public Table<CStory> {
public:
    CStoryManager();
    CStory* GetStory(std::string_view code) { return Find(code); }
};

/// A line of a story scene.
struct CStoryDialogue {
    std::string ID, Code;
    /// "none" for nobody.
    std::string MainChar, SubChar;
    std::string MainEmotion, SubEmotion, Effect;
    float BackAlpha = 1;
    /// The second character is the one who speaks.
    bool IsSubCharSelect = false;
    std::string Sound;
};

class CStoryDialogueManager : public Table<std::vector<CStoryDialogue>> {
public:
    CStoryDialogueManager();
    /// Line `step`, from 0; null past the end.
    CStoryDialogue* GetStoryDialogue(std::string_view code, int step);
};

/// A line that a manager or a guest says on a floor.
struct CDialogue {
    std::string ID;
    int WaitTime = 0, ShowTime = 0;
    bool StartCeremony = false, EndCeremony = false;
};

class CDialogueManager : public Table<std::vector<CDialogue>> {
public:
    explicit CDialogueManager(std::string_view table);
    const std::vector<CDialogue>& GetDiaLoalogueList(std::string_view floor) const { return ListAt(*this, floor); }
};
