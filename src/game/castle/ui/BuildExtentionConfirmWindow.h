// Asks the lord to confirm levelling a building up: the coin price, the next level's gains and the build time.
#pragma once

#include "game/ui/CommonWindowController.h"

namespace tw {

class BuildingData;
class Label;
class Sprite;

/// eRyo pays coins. With fewer coins than the price the town screen closes this window and opens the gem
/// confirmation in its extension form instead.
class BuildExtentionConfirmWindow : public CommonWindowController {
    COMPONENT(BuildExtentionConfirmWindow, CommonWindowController);

public:
    enum class eAnswerState { eNone, eRyo, eHouju, eClose };

    static constexpr const char* SPRITE_NAME_ICON_RYO = "UI_main_ryo_00";
    static constexpr const char* SPRITE_NAME_ICON_KOME = "UI_main_tawara_00";

    void SetupData(const BuildingData& data);
    eAnswerState GetAnswerState() const { return m_AnswerState; }
    /// The build time shown, in seconds.
    int GetBuildSeconds() const { return m_BuildSeconds; }
    /// "ButtonRyo" answers eRyo, "ButtonHouju" eHouju, "ButtonClose" eClose.
    void OnButtonRyo();
    void OnButtonHouju();
    void OnButtonClose();

protected:
    void BeforeOpen() override;
    void BeforeClose() override;
    void JustClose() override;

private:
    void SetupGains(const struct BuildingRow& row, const BuildingRow& next);
    void SetupBuildTime(const BuildingData& data, const BuildingRow& next);

    Ref<SceneObject> m_NormalObject;
    Ref<Label> m_TextBuildingName;
    Ref<Label> m_TextMoneyNum;
    Ref<Label> m_TextMoneyAddNum;
    Ref<Label> m_TextRiceNum;
    Ref<Label> m_TextRiseAddNum;
    Ref<SceneObject> m_StoreObject;
    Ref<Sprite> m_SpriteStoreIcon;
    Ref<Label> m_LabelStoreCapacityNum;
    Ref<Label> m_LabelStoreCapacityAddNum;
    Ref<Sprite> m_SpriteTimeSkill;
    Ref<Label> m_TextTimeNum;
    Ref<Label> m_TextRyoCost;
    Ref<SceneObject> m_ButtonClose;
    Ref<Sprite> m_SpriteBuildingBase;
    Ref<Sprite> m_SpriteBuildingBaseShadow;
    Ref<SceneObject> m_TouchBlocker;
    eAnswerState m_AnswerState = eAnswerState::eNone;
    int m_BuildSeconds = 0;
};

ENUM_NAMES(BuildExtentionConfirmWindow::eAnswerState, eNone, eRyo, eHouju, eClose);

}  // namespace tw
