#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Schema.h"

class Image;
class btnMake;

/// Sits on a floor's room, whose sprite has a border round the part that the decorations named here cover together
/// (the walls and the flooring). While all of them stand in place, the room draws only that border: what lies under
/// opaque decorations would be painted for nothing, and a room is as large as the screen's width.
class CoveredMiddle : public Component {
public:
    static void Describe(Schema<CoveredMiddle>& schema);

    /// Whether each decoration named stands wholly over the middle, as bought and at rest.
    bool Covered() const;

private:
    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;

    /// The names of the decorations, before their "@".
    std::vector<std::string> By;

    Ref<Image> m_room;
    std::vector<Ref<btnMake>> m_covers;
};
