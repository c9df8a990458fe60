#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "engine/Component.h"

namespace tw {

class Button;
class Label;
class Sprite;
namespace RDHTypes {
struct BattleCampInfo;
}

/// The fold-out menu at the foot of the own town with two shortcuts, to the united siege and to the east-west battle.
/// For each it follows the periods that the login announced: waiting, taking entries or running, with a countdown,
/// and the colour the period asks for. It is there only for a lord who has the united siege unlocked while the login
/// opens the menu, and it opens by itself once when a period is under way. The town handles the two buttons' taps,
/// and acts on them only while the menu is open.
class BattleShortcutMenu : public Component {
    COMPONENT(BattleShortcutMenu, Component);

public:
    enum class State { Wait = 0, Entry = 1, Open = 2 };
    enum class ButtonsState { Idle = 0, Close = 1, Open = 2 };

    /// Each frame the carrier and the opacities go this part of the way to their targets, and stop this close.
    static constexpr float MOVE_RATE = 0.2f;
    static constexpr float SNAP_DISTANCE = 0.01f;
    static constexpr Vector3 BANNER_ICON_SCALE{256, 128, 0};

    bool IsOpenBattleShortcutMenu() const { return m_ButtonOpenFlag; }
    /// The carrier is moving.
    bool IsBusy() const { return m_ButtonsState != ButtonsState::Idle; }
    /// The open/close button: acts only on a menu that is there and not moving.
    void OnClickOpenCloseButton();
    void onClickOpenCloseButton(bool open);

    State GetRaidMultiState() const { return m_RaidMultiState; }
    float GetMainUIAlpha() const { return m_MainUIAlpha; }

    /// "r,g,b" with each part out of 255; a part above 255 is full. Fewer than three parts give white.
    static Color stringToColor(const std::string& text);
    /// The time from `now` to `moment` as minutes and seconds, the hours counted into the minutes and the days
    /// left out; a moment past reads "00:00".
    static std::string CountdownText(const DateTime& moment, const DateTime& now);

protected:
    void Start() override;
    void Update() override;

private:
    /// What one battle kind shows: its button, its texts and its periods.
    struct Kind {
        State* state;
        DateTime* entryTime;
        DateTime* startTime;
        DateTime* endTime;
        Ref<Button> button;
        Ref<Sprite> sprite;
        Ref<Label> word;
        Ref<Label> countdown;
        Ref<Label> stateText;
        const std::vector<RDHTypes::BattleCampInfo>* periods;
    };
    Kind RaidMulti();
    Kind EastWest();

    void Step();
    void UpdateAvailability();
    void LoadBannerIcons();
    void FadeMainUI();
    void UpdateState(const Kind& kind);
    void UpdateAutoOpen();
    void UpdateTexts();
    void UpdateButtonPosition();
    void updateTimeLabel(const Ref<Label>& label, const DateTime& moment);
    void SetBattleButtonsEnabled(bool enabled);

    Ref<Sprite> m_SpriteRaidMultiBannerIcon;
    Ref<Sprite> m_SpriteEastWestBannerIcon;
    Ref<Label> m_LabelRaidMultiTime;
    Ref<Label> m_LabelRaidMultiTimeValue;
    Ref<Label> m_LabelEastWestTime;
    Ref<Label> m_LabelEastWestTimeValue;
    Ref<Label> m_LabelRaidMultiButtonText;
    Ref<Label> m_LabelEastWestButtonText;
    Ref<Label> m_LabelOpenClose;
    Ref<SceneObject> m_ButtonPositionControlObject;
    Vector3 m_ButtonPositionOpen{};
    Vector3 m_ButtonPositionClose{};
    Ref<Button> m_UIButtonOpenClose;
    Ref<Sprite> m_UISpriteButtonSheet;
    Ref<SceneObject> m_ButtonRaidMulti;
    Ref<Button> m_UIButtonRaidMulti;
    Ref<Sprite> m_UISpriteButtonRaidMulti;
    Ref<SceneObject> m_ButtonEastWest;
    Ref<Button> m_UIButtonEastWest;
    Ref<Sprite> m_UISpriteButtonEastWest;
    State m_RaidMultiState = State::Wait;
    DateTime m_RaidMultiEntryTime;
    DateTime m_RaidMultiStartTime;
    DateTime m_RaidMultiEndTime;
    State m_EastWestState = State::Wait;
    DateTime m_EastWestEntryTime;
    DateTime m_EastWestStartTime;
    DateTime m_EastWestEndTime;
    ButtonsState m_ButtonsState = ButtonsState::Idle;
    bool m_ButtonOpenFlag = false;
    Vector3 m_ButtonPosition{};
    float m_ButtonIconAlpha = 0;
    float m_MainUIAlpha = 0;
    bool m_AutoOpenFlag = true;
    int m_WtbUnlock = 0;
    /// The availability last applied to the buttons' look, so that it is applied only on a change.
    std::optional<bool> m_bShownAvailable;
};

}  // namespace tw
