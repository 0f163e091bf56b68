#pragma once

#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "framework/ui/zViewBehaviour.h"

class Label;

/// The window that says an event is over. It shows the children of `EventGroup` named for the event; one that has
/// none runs its result at once and never shows.
class nvUIEventFinish : public zViewBehaviour {
public:
    static void Describe(Schema<nvUIEventFinish>& schema);

    void onCreate() override {}
    virtual void Open(const std::string& event, std::function<void()> result);
    virtual void Close();
    void OnClose();
    void OnBackKeyClicked() { OnClose(); }
    void OnClickStart() { OnClose(); }

    /// Raised once, as the window that showed closes, before its result runs: an event's part of the window settles
    /// what it listed.
    Event<> OnClosing;

private:
    Ref<Label> EventNameText;
    Ref<Node> EventGroup;
    std::function<void()> m_actResult;
};
