// What the gallery's pages need in place of a game: rows for a list, an end time, a dot to show.

#include "engine/scene/Schema.h"
#include "engine/ui/Label.h"
#include "framework/foundation/time/nvDateTime.h"
#include "framework/ui/lists/nvRecycleScrollView.h"
#include "framework/ui/nvRedDotMng.h"
#include "framework/ui/widgets/nvDayTimer.h"
#include "framework/ui/widgets/nvLongTouchDown.h"

namespace {

/// Shows its row's number.
class SampleCell : public nvRecycleCell {
    void OnUpdate() override { GetComponentInChildren<Label>()->SetText(std::to_string(CellData()->index + 1)); }
};
REGISTER_COMPONENT(SampleCell, nvRecycleCell);

/// Feeds the widgets below its node. Each long-touch area counts up the "Mail" dot.
class SampleData : public Component {
    void Start() override {
        for (nvRecycleScrollView* list : GetNode()->GetComponentsInChildren<nvRecycleScrollView>()) {
            const Vec2 size = list->cellPrefab->GetNode()->Size();
            for (int i = 0; i < 10000; ++i) list->Add({size.x, size.y});
            list->Refresh();
            list->Snap(5000, 0.6f);
        }
        for (nvDayTimer* timer : GetNode()->GetComponentsInChildren<nvDayTimer>()) {
            timer->SetTimer(nvDateTime::GetUnixTimestamp() + 200000);
        }
        for (nvLongTouchDown* area : GetNode()->GetComponentsInChildren<nvLongTouchDown>()) {
            area->OnCallfunc.Subscribe(this, &CountMail);
        }
        CountMail();
    }

    void Awake() override { nvRedDotMng::GetOrCreate(); }

    static bool CountMail() {
        nvRedDotMng& dots = *nvRedDotMng::inst();
        dots.Set(nvRedDotKey::Mail, true, dots.GetCount(nvRedDotKey::Mail) + 1);
        return true;
    }
};
REGISTER_COMPONENT(SampleData, Component);

}  // namespace
