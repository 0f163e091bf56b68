#pragma once

#include "engine/scene/Component.h"

struct nvUIEventLocalPush {
    std::string Id, TitleKey, BodyKey;
    int64_t Timestamp = 0;
};

class nvUIEventCenter : public Component {
public:
    static Ref<nvUIEventCenter> inst();
    bool IsNotPlayEventItem(const std::string& itemId);
    std::vector<nvUIEventLocalPush> GetEventLocalPushes();
};
