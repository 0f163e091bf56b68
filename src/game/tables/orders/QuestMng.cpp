#include "game/tables/orders/QuestMng.h"

#include "framework/online/server/nvRivetMng.h"

REGISTER_COMPONENT(QuestMng, Component);

void QuestMng::Describe(Schema<QuestMng>& schema) {
    schema.Handler("Load", &QuestMng::Load);
}

void QuestMng::Load() {
    // By columns, because reading the table as row objects would empty the source that orders are parsed from.
    const nvRivetArray orders = nvRivetMng::inst()->JSONSource("quest");
    for (const Json& row : orders.ValueList.Items()) Log::Info("{}", row[orders.ID].AsString());
}
