// The building info window: name and level, kind, what the building produces or stores, the time to its next
// production, an explanation and its picture.
#pragma once

#include "game/castle/ui/CastleBuildingInfo.h"
#include "game/ui/CommonWindowController.h"

namespace tw {

/// The town screen fills it with SetupData, opens it, polls GetAnswerState until eClose and closes it. While it is
/// open its touch blocker keeps touches off the town. The ally form shows no timer and no stored amounts.
class CastleBuildingInfoWindow : public CommonWindowController {
    COMPONENT(CastleBuildingInfoWindow, CommonWindowController);

public:
    using eDispState = CastleBuildingInfo::eDispState;
    enum class eAnswerState { eNone, eClose };

    static inline Ref<CastleBuildingInfoWindow> Instance;

    /// The own town's form.
    void SetupData(const BuildingData& data) { SetupData(data, nullptr, false); }
    /// The ally form when `bFriend`, with the ally town's lord card (or none).
    void SetupData(const BuildingData& data, const CardData* lordData, bool bFriend);
    /// Kept until the window begins to open or to close.
    eAnswerState GetAnswerState() const { return m_AnswerState; }
    /// "ButtonConfirm" answers eClose.
    void OnButtonConfirm();

protected:
    void Awake() override;
    void BeforeOpen() override;
    void BeforeClose() override;
    void JustClose() override;
    void UpdateMain() override;

private:
    void RefreshGauge();
    void SetupPicture(const BuildingData& data);

    Ref<CastleBuildingInfoContents> m_Contents;
    Ref<Label> m_TextBuildingName;
    Ref<Label> m_TextBuildingType;
    Ref<Label> m_LabelChild;
    Ref<Label> m_LabelParent;
    Ref<Label> m_TextExplain;
    Ref<Sprite> m_SpriteBuilding;
    Ref<Sprite> m_SpriteBuildingShadow;
    Ref<SceneObject> m_TouchBlocker;
    eAnswerState m_AnswerState = eAnswerState::eNone;
};

ENUM_NAMES(CastleBuildingInfoWindow::eAnswerState, eNone, eClose);

}  // namespace tw
