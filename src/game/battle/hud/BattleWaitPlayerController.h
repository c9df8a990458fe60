// The bar of a united siege's own units in acting order: the large first button is the unit that acts now, the others
// wait in line behind it. Beside the first button stand its remaining time and the turns its skills still need; a
// player who keeps letting his time run out gets a yellow card on his button.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "base/DateTime.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "game/master/BattleTypes.h"

namespace tw {

class BattleUnit;
class BattleUnitIcon;
class Label;
class Sprite;
class TweenAlpha;
class TweenPosition;
class UITweener;

class BattleWaitPlayerController : public Component {
    COMPONENT(BattleWaitPlayerController, Component);

public:
    static constexpr int DISP_NUM = 10;
    static constexpr float BUTTON_SIZE = 62;
    /// The waiting names stand on this many lines, the buttons in turn, each with the room of as many buttons.
    static constexpr int NAME_LINES = 2;
    static constexpr float SPRITE_MAGNI = 1.1f;
    static constexpr float L_SPRITE_MAGNI = 1.75f;
    static constexpr std::array<const char*, 2> FRAME_NAME{"UI_battle_but_001", "UI_battle_but_002"};
    static constexpr std::array<const char*, 2> MARK_NAME{"UI_battle_army_00", "UI_battle_army_01"};
    /// The tween group of the bar and of the unit row: played forward it slides them out.
    static constexpr int TWEEN_GROUP = 109;
    /// How long a yellow card's coming or going holds the bar.
    static constexpr float YELLOW_CARD_SECONDS = 1.5f;

    // Set in the scene.
    std::vector<Ref<Sprite>> m_spriteBack;  ///< The bar's frame, whose width is the bar's, and the army mark.
    Ref<SceneObject> m_Panel;
    Ref<TweenAlpha> m_USPlayerInfoTweenAlpha;
    Ref<Sprite> m_RemainTimeBG;
    std::vector<Ref<Label>> m_LabelRemainTime;  ///< Element 1 shows the time.
    Ref<SceneObject> m_objSkillTurn;
    std::vector<Ref<Sprite>> m_SkillTurnBG;
    std::vector<Ref<Label>> m_LabelSkillTurn00, m_LabelSkillTurn01;  ///< The number and the word of each skill.
    Ref<TweenPosition> m_MoveTween;
    /// Where the log drawer's comment stands in a united siege.
    Ref<SceneObject> m_commentPlace;

    /// Builds a button for every living unit of the own side, in the unit manager's order, or in the order of a local
    /// raid's stored `line`, whose units take their priorities back; units that it does not name follow it.
    void Init(const BattleUtil::RaidActingLine* line = nullptr);
    /// A local raid's line as it stands, to be stored with the raid; its dice are the battle's to add.
    BattleUtil::RaidActingLine Line() const;
    /// A button at the end of the line for an own unit that has none, as after a revival.
    void AddUnitIcon(BattleUnit& unit);
    void RemoveUnitIcon(const BattleUnit& unit);
    /// Lays the buttons out for the present order: the first grows into its place, the last leaves to the left.
    void ResetUnitButton();
    /// Slides the unit that acted last into the end of the line from the right.
    void PlayTweenLastPos();
    void SetSkillTurnLabel();
    void SetSkillTurnStr(int i, int turn, float alpha);
    /// Lifts the button at `index` out of the bar, so that it stays on screen while the bar slides away, or puts it
    /// back.
    void SetFirstUnitIconParent(bool up, int index);
    void OnClickUnitButton(Ref<SceneObject> button);
    void OnTweenEnd(Ref<UITweener> tween);
    /// The player's own unit, first in the line, that has neither moved nor acted.
    bool IsActionableUnit(const BattleUnit& unit) const;
    Ref<BattleUnitIcon> Get(int userID, int deckID) const;
    void SetDispSkill(const BattleUnit& unit);
    void ChangeGageDisp(const BattleUnit& unit);
    void SetHPGageDisp(const BattleUnit& unit);
    void HideUSPlayerInfo();
    void Delete();

    /// Orders the line again and starts the acting unit's countdown. `waitTurn` is the server's list of serial ids.
    void ForwardNextPlayer(const std::vector<int>* waitTurn = nullptr);
    /// A local raid's side begins its `turn`: the line moves on, unless it is a stored line that had already moved on
    /// for this turn when the raid was left, whose acting unit keeps his place and has his time again.
    void OpenTurn(int turn);
    /// Shows or withdraws one yellow card, by the places of the server's turn list.
    void SetEjectLimits(const std::vector<int>& limits);
    void SubtractStateCnt();

    const std::vector<Ref<BattleUnitIcon>>& UnitButton() const { return m_UnitButton; }
    BattleUnit* actionableUnit() const;
    float stateCnt() const { return m_stateCnt; }
    float effCnt() const { return m_effCnt; }
    bool disp() const { return m_disp; }
    void disp(bool shown) { m_disp = shown; }
    float offset() const { return m_offset; }
    /// Where a button at `place` stands.
    Vector3 PlacePosition(int place) const;
    /// The waiting place, 1 or more, at which a button stands or to which it moves.
    int WaitingPlaceOf(const BattleUnitIcon& icon) const;
    /// The player's own time has run out online, as the device keeps it: the time goes from the bar, a move he had
    /// begun is taken back, and the bar slides away with his button lifted out, to take its card.
    void EndOwnTime();
    /// Whether the player is to be told now that another run-out time sends him away: the first time, while the
    /// battle's scene stays loaded, that his own unit comes to act in his side's turn with a yellow card on its
    /// button. True once; the caller shows the warning.
    bool TakeEjectionWarning();
    /// The warning itself, over the middle of the board for three seconds.
    void ShowEjectionWarning();
    static constexpr float kWarningSeconds = 3;

protected:
    void Start() override;
    void Update() override;

private:
    Ref<BattleUnitIcon> MakeButton(BattleUnit& unit, int place, Vector3 position, float scale);
    void SetButtonPlace(BattleUnitIcon& icon, int place) const;
    /// Fits the waiting lords' names to their rooms at one size; the acting lord's prints whole where it has room.
    void FitWaitingNames();
    /// The same, with the lord of `large` standing large, or none when it is null.
    void FitNamesBeside(const BattleUnitIcon* large);
    /// Shrinks the acting lord's name to the room left of the turns that his skills need.
    void FitActingName(Label& name) const;
    void FitName(int place);
    /// Moves the line on, ordered again when `reorder` is set, and starts the acting unit's countdown.
    void MoveLine(const std::vector<int>* waitTurn, bool reorder);
    /// The seconds that the clock has moved since the last frame.
    float TakeClockStep();
    void UpdateCountdown(float clockSeconds);
    void TimeOut();
    void EndYellowCardEffect();
    void ShowTime(bool pulse);
    void ShowTimePlate(bool shown);
    const Ref<Label>& timeLabel() const;

    /// A fade of a button's whole alpha, run beside its slide; done once `elapsed` reaches the slide's length.
    static constexpr float kSlideDone = 0.4f;
    struct Fade {
        float from = 1, to = 1, elapsed = kSlideDone;
    };

    std::vector<Ref<BattleUnitIcon>> m_UnitButton;
    std::map<const BattleUnitIcon*, Fade> m_fades;
    float m_stateCnt = 10;
    std::optional<DateTime> m_lastClock;
    float m_startWaitCnt = 0;
    float m_waitCnt = 3;
    float m_effCnt = 0;
    /// The yellow card being withdrawn, by its unit; none while no card goes.
    std::weak_ptr<BattleUnit> m_unDispYelloCardUnit;
    bool m_disp = false;
    float m_offset = 0;
    bool m_DispWarningOut = false;
    int m_preActivateUnitID = 0;
    /// The last turn whose opening moved a local raid's line.
    std::optional<int> m_openedTurn;
    bool m_bDispPlayerInfoInUpdate = false;
};

}  // namespace tw
