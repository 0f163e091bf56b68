#pragma once

#include "engine/scene/Component.h"

class nvHourTimer;
struct CParade;

/// The town's button for the weekly parade: it starts a parade on its weekdays, announces it once while the town is
/// free, counts down to its end and opens the screen "Parade".
class btnParade : public Component {
public:
    static void Describe(Schema<btnParade>& schema);

    virtual void Check();
    void OnTimerEndParade() { SetActive(false); }
    virtual void OnClickParade();
    /// Forgets a parade whose time is up.
    static void CheckParadeReset();

protected:
    /// Shows the button for a running parade of `saved`, after its notice.
    void ShowParade(const CParade& parade, class nvEncryptDictionary& saved, const char* notice);

    /// One child a parade, whose name holds its id.
    Ref<Node> EventList;
    Ref<Node> NewImage;
    Ref<nvHourTimer> EventTimer;
};
