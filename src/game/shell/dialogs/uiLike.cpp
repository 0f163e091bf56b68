#include "game/shell/GamePopup.h"

/// Thanks the player for playing. Its button only closes it.
class uiLike : public GamePopup {
public:
    static void Describe(Schema<uiLike>& schema) { schema.Handler("OnClickLike", &uiLike::OnClose); }

    void onOpen() override {
        show();
        Breadcrumb("Open");
    }
};

REGISTER_COMPONENT(uiLike, GamePopup);
