// The small panel that the edit menu shows beside the selected building and that follows it on screen: level, name,
// production or storehouse gauge, and the timer.
#pragma once

#include "game/castle/ui/CastleBuildingInfo.h"

namespace tw {

class CastleBuildingSimpleInfoController : public Component {
    COMPONENT(CastleBuildingSimpleInfoController, Component);

public:
    using eDispState = CastleBuildingInfo::eDispState;

    /// The body's place by the building's cells: 1, 4, 9 and 16.
    static constexpr Vector3 OFFSET_1{80, 120, 0};
    static constexpr Vector3 OFFSET_2{50, 180, 0};
    static constexpr Vector3 OFFSET_3{25, 240, 0};
    static constexpr Vector3 OFFSET_4{10, 300, 0};
    /// The body's half size, and the band at the top of the screen that the town's header takes: the panel is kept
    /// inside the screen and below that band, so that a building near an edge does not push it over either.
    static constexpr Vector2 BODY_HALF_SIZE{145, 66};
    static constexpr float HEADER_HEIGHT = 84;

    /// The own town's form.
    void SetupData(const BuildingData& data) { SetupData(data, nullptr, false); }
    /// The ally form when `bFriend`: no timer, an empty gauge against the storehouse row's maximum.
    void SetupData(const BuildingData& data, const CardData* lordData, bool bFriend);
    /// The object whose world x and y the panel follows each frame.
    void SetTarget(Ref<SceneObject> target) { m_Target = std::move(target); }
    Ref<CastleBuildingInfoContents> GetContents() const { return m_Contents; }
    const std::string& GetStoreText() const;

protected:
    void Update() override;

private:
    void RefreshGauge();
    void KeepOnScreen();

    Ref<CastleBuildingInfoContents> m_Contents;
    Ref<SceneObject> m_Object;
    Ref<Label> m_TextLevel;
    Ref<Label> m_TextBuildingName;
    Ref<Label> m_LabelStoreNum;
    Ref<SceneObject> m_Target;
};

}  // namespace tw
