#pragma once

#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/ui/Input.h"

class Label;

/// A screen that a stand-in lays over the game, as the device's store or an advert would. It answers once, with the
/// word of the button that was tapped, and goes.
class StandInSheet : public Component, public KeyboardHandler {
public:
    using Answered = std::function<void(const std::string& answer)>;

    static void Describe(Schema<StandInSheet>& schema);

    /// Shows a screen whose root has this component. `detail` is the one text that varies.
    static void Open(std::string_view screen, const std::string& detail, Answered answered);
    /// The same for a sheet that counts down. At zero `WhileCounting` gives way to `AfterCounting`.
    static void OpenTimed(std::string_view screen, int seconds, Answered answered);

private:
    static Ref<StandInSheet> Create(std::string_view screen, Answered answered);

    void Answer(std::string answer);
    Routine CountDown(int seconds);

    void Update() override;
    bool OnKey(Key key, bool shift) override;
    void OnText(const std::string&) override {}

    Ref<Label> DetailText;
    Ref<Node> WhileCounting;
    Ref<Node> AfterCounting;
    /// What the back key answers, before and after the count.
    std::string BackAnswer, BackAnswerAfterCounting;
    /// False for a sheet that leaves the keys to the game's own back-key stack, as a service's popup inside the game
    /// does.
    bool TakesKeys = true;

    Answered m_answered;
};
