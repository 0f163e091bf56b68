#include "framework/services/widgets/FadeInOut.h"

#include "framework/ui/fades/nvFade.h"

REGISTER_COMPONENT(FadeInOut, Component);

void FadeInOut::Describe(Schema<FadeInOut>& schema) {
    schema.Handler("FadeIn", &FadeInOut::FadeIn).Handler("FadeOut", &FadeInOut::FadeOut);
}

void FadeInOut::Play(int which) {
    std::vector<nvFade*> fades;
    for (Component* component : GetNode()->Components()) {
        if (auto* fade = dynamic_cast<nvFade*>(component)) fades.push_back(fade);
    }
    // The other one stops first, so that putting its colour back cannot undo the start of this one.
    fades.at(1 - which)->SetEnabled(false);
    SetActive(true);
    fades.at(which)->SetEnabled(true);
}
