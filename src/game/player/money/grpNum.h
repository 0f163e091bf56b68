#pragma once

#include "engine/scene/Component.h"

class Label;

/// A badge with a number, which shows only above 0 and stops at "+99".
class grpNum : public Component {
public:
    static void Describe(Schema<grpNum>& schema);

    /// Says whether it shows.
    bool SetNum(int n);

private:
    Ref<Label> NumText;
    int ShowMaxNum = 99;
};
