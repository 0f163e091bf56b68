#pragma once

#include "engine/ui/Input.h"
#include "support/StageTest.h"

/// A stage test with a finger. Points are in canvas units, and every gesture takes a frame a step.
class TouchTest : public StageTest {
protected:
    /// Builds a screen, lays it out, and makes it the one that `Get` searches.
    Ref<Node> Build(std::string_view xml) {
        screen = Screens::InstantiateText(xml);
        RunFrames();
        return screen;
    }
    Ref<Node> At(std::string_view name) const { return screen->FindDeep(name); }
    template <class T>
    Ref<T> Get(std::string_view name) const {
        return At(name)->GetComponentInChildren<T>(Inactive::Include);
    }

    void Press(Vec2 point) {
        Input::FeedPointerDown(stage.CanvasToScreen(point));
        RunFrames();
    }
    void MoveTo(Vec2 point, int frames = 1) {
        const Vec2 from = Input::PointerPosition(), to = stage.CanvasToScreen(point);
        for (int i = 1; i <= frames; ++i) {
            Input::FeedPointerMove(Lerp(from, to, static_cast<float>(i) / static_cast<float>(frames)));
            RunFrames();
        }
    }
    void Release() {
        Input::FeedPointerUp(Input::PointerPosition());
        RunFrames();
    }
    void TapAt(Vec2 point) {
        Press(point);
        Release();
    }
    void Tap(std::string_view name) { TapAt(At(name)->CanvasBounds().Center()); }

    Ref<Node> screen;
};
