#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "game/shell/GamePopup.h"

class nvEncryptDictionary;
class nvHourTimer;
struct CButtonEventBrand;

/// The town's button for a brand event, one record of the town's `EventBrandList`. Whether the brand runs comes from
/// the remote node "brandEvent": its entry for the brand id gives the lowest level ("lv"), the countries ("cc", empty
/// for all) and the dates ("event_date"). The state of each brand (0 new, 1 seen, 2 looked at) is kept in the
/// dictionary "EventBrand" under the brand id. A new brand opens its detail popup once by itself in a free town.
class btnEventBrand : public Component {
public:
    static void Describe(Schema<btnEventBrand>& schema);

    enum State { Outside = -1, New = 0, Shown = 1, LookedAt = 2 };

    void Check(const CButtonEventBrand& record);
    void OnClickEventBrand();
    /// The brand's state now, -1 while its entry does not let it run for this player.
    int CheckState() const;

    Ref<Node> NewImage;
    Ref<nvHourTimer> EventTimer;

private:
    bool open(bool looked);

    const CButtonEventBrand* m_cBrand = nullptr;
    std::shared_ptr<nvEncryptDictionary> xDicBrand;
};

/// The detail popup of a brand event: of its `BrandList` only the child named after the brand shows. Closing it tells
/// the caller "Close".
class ui_EventBrand_detail : public GamePopup {
public:
    static void Describe(Schema<ui_EventBrand_detail>& schema);

    /// Opened by name it shows with no brand.
    void onOpen() override;
    void Open(const std::string& brand, int64_t timer, std::function<void(const std::string&)> result);
    void Close() override;

    Ref<Node> BrandList;
    Ref<nvHourTimer> EventTimer;

private:
    std::function<void(const std::string&)> m_actResult;
};
