#include "engine/ui/InputField.h"

#include "engine/ui/Label.h"
#include "support/StageTest.h"

namespace {

class InputFieldTest : public StageTest {
protected:
    InputField& Open(const std::string& attributes = "") {
        InputField& field =
            *Screens::InstantiateText(R"(<Image size="200 64"><InputField label="@text" )" + attributes +
                                      R"(/><Label id="text" style="input" anchor="fill"/></Image>)")
                 ->GetComponent<InputField>();
        RunFrames();
        Input::FeedPointerDown(stage.ScreenSize() / 2);
        Input::FeedPointerUp(stage.ScreenSize() / 2);
        RunFrames();
        return field;
    }

    void Press(std::initializer_list<Key> keys, bool shift = false) {
        for (const Key key : keys) Input::FeedKey(key, shift);
        RunFrames();
    }

    void Type(std::string text) {
        Input::FeedText(std::move(text));
        RunFrames();
    }
};

TEST_F(InputFieldTest, EditsWholeCharacters) {
    InputField& field = Open();
    Type("<b>a❤️한");
    Press({Key::Left, Key::Backspace});
    EXPECT_EQ(field.Text(), "<b>a한");
    EXPECT_EQ(field.TextLabel()->CharacterCount(), 5);

    Press({Key::Home}, true);
    Press({Key::Cut, Key::End, Key::Paste, Key::Home, Key::Backspace});
    EXPECT_EQ(field.Text(), "한<b>a");
}

TEST_F(InputFieldTest, KeepsToItsContentAndLimit) {
    InputField& field = Open(R"(content="digits" characterLimit="4")");
    Type("1a2 345");
    EXPECT_EQ(field.Text(), "1234");
    Press({Key::SelectAll});
    Type("9");
    EXPECT_EQ(field.Text(), "9");
}

TEST_F(InputFieldTest, ACompositionShowsBeforeItCounts) {
    InputField& field = Open();
    Input::FeedComposition("하");
    RunFrames();
    EXPECT_EQ(field.TextLabel()->Text(), "하");
    EXPECT_EQ(field.Text(), "");
    Type("한");
    Input::FeedComposition("글");
    RunFrames();
    field.Deactivate();
    EXPECT_EQ(field.Text(), "한글");
}

TEST_F(InputFieldTest, SlidesALongTextAndEndsOnEnter) {
    InputField& field = Open();
    std::string events;
    field.OnSubmit.Subscribe(&field, [&](const std::string&) { events += "submit "; });
    field.OnEndEdit.Subscribe(&field, [&](const std::string&) { events += "end"; });
    Type("a text much longer than the field");
    EXPECT_NEAR(field.GetNode()->FindDeep("Caret")->CanvasPosition().x, 100, 4);
    Press({Key::Enter});
    EXPECT_EQ(events, "submit end");
    EXPECT_FALSE(field.IsFocused());
    EXPECT_NEAR(field.TextLabel()->Position().x, 0, 0.001);
}

}  // namespace
