#pragma once

#include <string>

#include "framework/ui/zViewBehaviour.h"

/// An event's how-to-play window.
class nvUIEventTutorial : public zViewBehaviour {
public:
    static void Describe(Schema<nvUIEventTutorial>& schema);

    void onCreate() override {}
    void Open();
    void Close();
    void OnClose();
    void OnBackKeyClicked() { OnClose(); }
    void PlaySound(const std::string& name) const;
};
