// The widgets of the scene "BattleMaster" that the battle screen's controller holds. It only shows, hides and tweens
// them; what each one does is its own class's.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Ref.h"

namespace tw {

class Atlas;
class BattleAimWindow;
class BattleBuildingObject;
class BattleConfirmContinueWindow;
class BattleEstateDispController;
class BattleGridManager;
class BattleMapChipManager;
class BattleObjectBuilder;
class BattlePlayerSettingController;
class BattleSkillStringWindow;
class BattleStatus;
class BattleUnitIconManager;
class BattleUnitStatusWindow;
class BattleWaitPlayerController;
class BGBarrierController;
class Button;
class Label;
class LogWindow;
class Panel;
class PlayerListWindow;
class ReplayWindow;
class SceneObject;
class SpecifiedAssetBundleDownloader;
class Sprite;
class TweenPosition;

struct BattleScreenWidgets {
    Ref<BattleGridManager> m_GridManager;
    Ref<BattleMapChipManager> m_MapChipManager;
    Ref<BattleObjectBuilder> m_ObjectBuilder;
    Ref<BattleUnitIconManager> m_iconManager;
    /// The status bar at the top, and the status windows of East's and West's units.
    Ref<BattleStatus> m_battleStatus;
    Ref<BattleUnitStatusWindow> m_eastUnitStatusWindow, m_westUnitStatusWindow;
    /// The row of the player's units at the foot of the screen, and the log drawer.
    Ref<BattlePlayerSettingController> m_playerSettingController;
    Ref<BattleWaitPlayerController> m_waitPlayerController;
    Ref<BattleConfirmContinueWindow> m_confirmContinueWindow;
    Ref<ReplayWindow> m_replayWindow;
    /// The replay buttons of the two right-hand groups: a battle shows one group or the other.
    std::vector<Ref<Button>> m_buttonReplay;
    Ref<LogWindow> m_logWindow;
    Ref<PlayerListWindow> m_playerListWindow;
    /// What the player has won so far, and the battle's aim at its start.
    Ref<BattleEstateDispController> m_EStateDispController;
    Ref<BattleAimWindow> m_aimWindow;
    /// The caption of the skill being played.
    Ref<BattleSkillStringWindow> m_SkillNameWindow;
    Ref<BGBarrierController> m_BGBarrier;
    Ref<BGBarrierController> m_BGBarrierHi;
    Ref<SceneObject> m_BGBarrierFF;
    Ref<SceneObject> m_BGBarrierCommand;
    Ref<Panel> m_bgPanel;
    std::vector<Ref<TweenPosition>> m_QuakeTween;
    Ref<SpecifiedAssetBundleDownloader> m_ABLoader;
    Ref<SceneObject> m_root;
    Ref<SceneObject> m_Futter;
    Ref<Sprite> m_spriteFixedBG;
    Ref<SceneObject> m_rightButtons, m_rightButtons2, m_rightButtons3, m_rightButtons4;
    Ref<SceneObject> m_leftButtons, m_leftButtons2, m_leftButtons3;
    Ref<SceneObject> m_bottomButtons, m_BLeftButtons;
    Ref<SceneObject> m_rootCommandList, m_DecideCancelCommandList, m_attackCommandList;
    /// The buttons of the list of the kinds of attack, and its way back.
    Ref<SceneObject> m_commandCloseRangeAttack, m_commandRushAttack, m_commandShootBowAttack, m_commandShootGunAttack;
    Ref<SceneObject> m_commandAttackCancel;
    Ref<SceneObject> m_battleAnimeIcon, m_3wayDLMark;
    /// The tower shown on the unit's cell while the build waits for its decision.
    Ref<BattleBuildingObject> m_buildingObject;
    Ref<Button> m_buttonSkipBTalk;
    /// Ends the player's own turn; it has nothing to end while turns are watched again.
    Ref<Button> m_buttonNext;
    Ref<Button> m_buttonRTCastle, m_buttonDispDangerRange, m_buttonAuto, m_buttonView, m_buttonSpeed, m_buttonUpdate;
    Ref<Sprite> m_spriteAutoText, m_spriteSpeed, m_spriteView, m_spriteUpdateGauge;
    /// Says that the way home, touched, is asked once the moves under way have played.
    Ref<SceneObject> m_returnWaitNote;
    /// The united siege's forced-reboot button and its lock gauge, and its transparency button.
    Ref<Button> m_buttonRebootForce, m_buttonTransparent;
    Ref<SceneObject> m_remainEnemy;
    Ref<Label> m_labelRemainEnemy;
    /// Where a united siege shows the status bar's time; and where the bar's scene holds it, kept once it has moved.
    Ref<SceneObject> m_ObjEndTime;
    struct TimeHome {
        Ref<SceneObject> parent;
        Vector3 position, scale, platePosition, plateSize;
        std::shared_ptr<Atlas> plateAtlas;
        std::string plateSprite;
    };
    std::optional<TimeHome> m_timeHome;
    /// Where the scene holds each button of the third right-hand group, kept once a raid has moved them.
    std::vector<std::pair<Ref<SceneObject>, Vector3>> m_rightButtons3Home;
    Ref<Sprite> m_spriteRebootForce;
    /// The skill window of the command list: name, text, the turns still needed, and the act button.
    Ref<SceneObject> m_SkillInfoWindow;
    Ref<Label> m_SkillInfoName, m_SkillInfoText, m_SkillInfoTurn;
    Ref<Button> m_SkillInfoAct, m_SkillInfoBack;
    /// Whether the root list stands up, or has been sent down; a sunk list goes out once its last button is down.
    bool m_rootCommandShown = false;
};

}  // namespace tw
