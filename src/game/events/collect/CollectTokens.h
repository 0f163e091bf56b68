#pragma once

#include <string>

#include "engine/scene/Component.h"

class Image;
class Rig;

/// The token of a collect event, as it sits on a piece. The events themselves are not there yet.
class CollectToken : public Component {
public:
    /// Pops a hidden token in.
    void SetAction(const std::string& action);

private:
    virtual void Play(const std::string& action) {}
};

/// The first event's token is a little figure.
class prefabCEvtItem : public CollectToken {
public:
    static void Describe(Schema<prefabCEvtItem>& schema);

    Ref<Rig> Figure;

private:
    void Play(const std::string& action) override;
};

/// The second event's token is an icon.
class prefabCEvt2Item : public CollectToken {
public:
    static void Describe(Schema<prefabCEvt2Item>& schema);

    Ref<Image> Icon;
};
