#pragma once

#include "engine/scene/Component.h"
#include "framework/foundation/cells/nvItem.h"

class Image;
class Label;
class nvFlyEffect;
struct Sprite;

/// The flying icon of an event's currency panel.
class prefabEventItemEffect : public Component {
public:
    static void Describe(Schema<prefabEventItemEffect>& schema);

    /// Shows it, opaque and at its own size, with this picture.
    void Init(std::shared_ptr<const Sprite> sprite);

    Ref<Image> ItemImage;
    Ref<nvFlyEffect> FlyEffect;
};

/// One item that was kept back for later: its picture and its count.
class prefabKeepItem : public Component {
public:
    static void Describe(Schema<prefabKeepItem>& schema);

    void SetItem(const nvItemPtr& item);

    Ref<Image> ItemImage;
    Ref<Label> ItemText;
};
