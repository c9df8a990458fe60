// One button of the building edit menu: a plate bound to an answer, with a currency icon and a number under it.
#pragma once

#include <array>
#include <string>

#include "engine/Component.h"

namespace tw {

class Label;
class Sprite;
class UIButton;

/// What the edit menu's buttons stand for. Each value is also the kind of a button and the index of its plate.
/// "Ryo" in a name does not tell the currency: eBuildRyo pays coins, eBuildHouju and eReduceTime pay gems.
enum class eBuildingMenuAnswer {
    eNone,
    eExtention,
    eDestruct,
    eReduceTime,
    eInfo,
    eOK,
    eCancel,
    eBack,
    eRotate,
    eMove,
    eBuildRyo,
    eBuildHouju,
    eAddStore,
    eRangeSelection,
    eRangeSelectionEdit,
    eMax
};

ENUM_NAMES(eBuildingMenuAnswer, eNone, eExtention, eDestruct, eReduceTime, eInfo, eOK, eCancel, eBack, eRotate, eMove,
           eBuildRyo, eBuildHouju, eAddStore, eRangeSelection, eRangeSelectionEdit, eMax);

/// Serves the edit menu's slots, the rotation list's decide button and the town screen's own back button.
class CastleBuildingMenuButtonController : public Component {
    COMPONENT(CastleBuildingMenuButtonController, Component);

public:
    using eAnswor = eBuildingMenuAnswer;

    static constexpr std::array<const char*, 15> BUTTON_TEXTURENAME_ARRAY{"",
                                                                          "UI_main_button_S_03",
                                                                          "UI_main_button_S_04",
                                                                          "UI_main_button_S_05",
                                                                          "UI_main_button_S_06",
                                                                          "UI_main_button_S_00",
                                                                          "UI_main_button_S_01",
                                                                          "UI_main_button_08",
                                                                          "UI_main_button_S_02",
                                                                          "UI_main_button_S_07",
                                                                          "UI_main_button_S_00a",
                                                                          "UI_main_button_S_00b",
                                                                          "UI_main_button_S_12",
                                                                          "UI_main_button_S_13",
                                                                          ""};
    static constexpr const char* ICON_TEXTURENAME_RYO = "UI_main_window_ryo_00";
    static constexpr const char* ICON_TEXTURENAME_COIN = "UI_main_window_coin_00";
    static constexpr Vector3 TEXT_POS_NORMAL{8, 0, 0};
    static constexpr Vector3 TEXT_POS_NO_ICON{0, 0, 0};

    /// Binds the button to `state` and shows `num` under it: coins for extension, OK and coin builds, gems for the
    /// timer and gem builds, no number for the rest or below 0. eNone hides the button and keeps the rest; eBack leaves
    /// the button's own visibility to the town screen. A build button with a build limit is enabled only while more of
    /// its kind may be built, unless it comes out of the storehouse.
    void Setup(eAnswor state, int num);
    /// Binds the button to `state` and shows `text`; eAddStore shows it without an icon.
    void Setup(eAnswor state, const std::string& text);
    /// Greyed and not pressable until the next Setup.
    void Disable();
    bool IsEnabled() const;
    eAnswor GetAnswer() const { return m_Answer; }
    /// The number or text under the button, for the town screen's colouring.
    Ref<Label> GetLabelNum() const { return m_LabelNum; }

private:
    void ShowNumber(bool bShow, const char* icon);
    void SetEnabled(bool enabled);
    /// Whether a build button may be pressed under the build limit of the town screen's current building.
    void ApplyBuildLimit();

    eAnswor m_Answer = eAnswor::eNone;
    Ref<Sprite> m_SpriteBack;
    Ref<SceneObject> m_ParamObject;
    Ref<Sprite> m_SpriteIcon;
    Ref<Label> m_LabelNum;
};

}  // namespace tw
