#pragma once

#include "framework/ui/zViewBehaviour.h"

/// The usual contract of a popup: opening it by name shows it; the close button and the back key play "click" and
/// close it. A subclass overrides only what differs.
class GamePopup : public zViewBehaviour {
public:
    static void Describe(Schema<GamePopup>& schema);

    void onCreate() override {}
    void onOpen() override { show(); }
    /// Hides it, if it shows, and leaves a breadcrumb in the exception log.
    virtual void Close();
    virtual void OnClose();
    virtual void OnBackKeyClicked() { OnClose(); }

protected:
    /// Leaves "<class>::<step>" in the exception log.
    void Breadcrumb(std::string_view step) const;
};
