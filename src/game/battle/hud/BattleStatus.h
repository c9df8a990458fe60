#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "game/master/BattleTypes.h"

namespace tw {

class AnimGageController;
class BattleMainManager;
class BattleUnit;
class Label;
class Sprite;

/// The bar at the top of the battle screen: the time left in the turn (red over its last 30 seconds, "--:--" when no
/// time runs), the turn, the acting side, and the two sides' soldier totals, which count to their new values. In a
/// united siege it shows the enemy keep's gauge and both sides' fierce points with their levels and treasure boxes
/// instead of the totals. It reads the battle every frame; the battle only sets it up and passes on changes.
class BattleStatus : public Component {
    COMPONENT(BattleStatus, Component);

public:
    static constexpr Color RED_TIME_COLOR{1, 0.3764706f, 0.2509804f, 1};
    static constexpr int RED_TIME_RIMIT = 30;
    static constexpr float ANIM_SEC = 0.4f;
    static constexpr float ANIM_CNT_SHORT = 1.0f;
    static constexpr float ANIM_CNT_LONG = 1.5f;
    /// Digits of a soldier total and of fierce points.
    static constexpr int CORPS_DIGITS = 7;
    static constexpr int FP_DIGITS = 5;
    /// The bar's height while it is parked off screen; the first turn slides it in from there.
    static constexpr float PARKED_Y = 300;
    static constexpr int TWEEN_GROUP = 153;

    // ---- The layout; index 0 of a pair is East, 1 West
    std::vector<Ref<Label>> m_labelEast, m_labelWest;
    Ref<AnimGageController> m_gageEnemy;
    /// Names the gauge in a siege that has a keep.
    Ref<Label> m_labelKeepCaption;
    std::vector<Ref<Sprite>> m_spriteTurnText;
    std::vector<Ref<Sprite>> m_CorpsLight;
    Ref<SceneObject> m_objTime;
    Ref<Sprite> m_spriteTimeBG;
    Ref<Label> m_labelTime;
    std::vector<Ref<Label>> m_labelTurn;
    std::vector<Ref<SceneObject>> m_actionedAmount;
    Ref<SceneObject> m_objFiercePoint;
    std::vector<Ref<Label>> m_labelWestFP, m_labelEastFP;
    Ref<Sprite> m_spriteFierceMark;
    Ref<Sprite> m_spriteWestTreasure, m_spriteEastTreasure;
    Ref<Label> m_labelWestFPLv, m_labelEastFPLv;
    /// Says what the points count when a side stands alone, East first.
    std::vector<Ref<Label>> m_labelFPCaption;
    std::vector<Ref<Sprite>> m_spriteAdvance;

    /// Resets the time, the turn and the totals before the bar is first shown.
    void Setup();
    /// Lays the plate out for a united siege, or back for any other battle: a siege shows no soldier totals (and the
    /// server's no turn), so its turn markers stand at the plate's ends, round the keep's gauge and the fierce points.
    void PlaceForSiege(bool siege);
    /// The next turn is drawn again.
    void InitTurn() { m_turn = -1; }
    void Setup(int east, int maxEast, int west, int maxWest, TimeSpan time, int turn);
    /// Both totals at once; the maxima are not used.
    void SetupGage(int east, int maxEast, int west, int maxWest);
    /// Counts a side's total to `value`, after `wait` seconds; without `anim` it is drawn at once.
    void ChangeCorpsNum(int value, BattleUtil::eCorps corps, bool anim, float wait);
    void SetupEnemyGage(int hp, int hpMax);
    void DamageToEnemy(int value, int max) { SetupEnemyGage(value, max); }
    void DamageToEnemyAnim(int value, int max);
    void UpdateTime(DateTime deadline);
    void UpdateTime(TimeSpan time);
    void UpdateBlankTime();
    /// Freezes the time, the turn and the totals for the rest of the battle.
    void StopUpdate();
    bool IsDispBlankTime() const;
    void UpdateTurn(int turn);
    bool UpdateSprite(int turn);
    void SetupFP();
    /// Fierce points rose: their counts and the rise effect start, for the side of `corps` (both for Enemy).
    void UpdateFiercePoint(BattleUtil::eCorps corps);
    bool initCorpsNum() const { return m_initCorpsNum; }

    /// The time as the label shows it, and whether it is in the red limit.
    struct TimeText {
        std::string text;
        bool red = false;
    };
    static TimeText FormatTime(TimeSpan time);
    /// Digit k of a total for label k: blank above its highest digit, except that label 0 always shows.
    static std::array<std::string, CORPS_DIGITS> CorpsDigits(int value);
    /// The soldiers of the units still standing, East's first and every other side's second.
    static std::array<int, 2> SoldierTotals(const std::vector<BattleUnit*>& units);
    /// Five digits with leading zeros, the last five of larger points.
    static std::array<std::string, FP_DIGITS> FPDigits(int value);
    /// "07", or "あと03ターン" in a battle of elapsed turns.
    static std::string TurnText(bool turnsElapsed, int turn, int turnMax);
    /// White when even, towards orange as East leads and towards blue as West leads; components may exceed 1.
    static Color GetFierceMarkColor(const std::array<int, 2>& fp);
    /// The treasure box's picture for its type, or empty.
    static std::string GetTreasureboxSpriteName(int type);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void SetCorpsNum(int value, BattleUtil::eCorps corps);
    void SetupGageFromUnits(const BattleMainManager& battle);
    /// The keep's gauge above the fierce points or the turn, or alone in the middle of the plate without either.
    void PlaceEnemyGage();
    /// Remembers the scene's places of what a siege moves, once.
    void TakeHomes();
    void SetRedRimit();
    void SetWhiteTime();
    void UpdateAnimCnt();
    void UpdateFP();
    /// Stops the burst of `handle` at a counter and forgets it.
    static void StopBurst(int& handle);
    void FullUpdate();
    /// A local raid has no keep: its gauge stands for the computer's boss, whose fall wins the raid, set at once
    /// when he first shows and following his soldiers as the screen shows them from then on.
    void FollowRaidBoss(const BattleMainManager& battle);
    void SetFPDigits(int side, int value);
    void SetAdvanceMarks(const std::array<int, 2>& fp);
    /// Both sides' points, levels and boxes with the mark of who leads; or, in a siege where only `sole` has places,
    /// that side's alone in the middle of the plate: the other has no lord to score, and nobody leads or trails.
    void ShowSides(std::optional<int> sole);
    void Shake(const Ref<SceneObject>& object);

    int m_turn = -1;
    TimeSpan m_time = TimeSpan::FromTicks(-1);
    TimeSpan m_preTime = TimeSpan::FromTicks(-1);
    float m_waitAnimCnt = 0;
    int m_nowEast = 0, m_nowWest = 0, m_nowEnemy = 0;
    int m_maxEast = 0, m_maxWest = 0, m_maxEnemy = 0;
    float m_animEastCnt = 0, m_animWestCnt = 0;
    bool m_stopUpdate = false;
    std::array<float, 2> m_FPAnimSec{}, m_BaseFPNum{}, m_NextFPNum{};
    std::array<bool, 2> m_bFPAnim{};
    BattleUtil::eCorps m_FPUpCorps = BattleUtil::eCorps::East;
    std::array<int, 2> m_FPLv{1, 1}, m_FPTreasureType{1, 1};
    /// The one side whose points show, in a siege where only it has places.
    std::optional<int> m_soleSide;
    int m_FPUpEffectHandle = 0, m_FPLvUpEffectHandle = 0;
    float m_FPUpEffectCnt = 0, m_FPLvUpEffectCnt = 0;
    bool m_initCorpsNum = false;
    /// Where the scene puts the turn markers and the lights behind them, and the lights' size.
    std::array<Vector3, 2> m_markerHome{}, m_lightHome{};
    std::array<Vector2, 2> m_lightHomeSize{};
    bool m_homesTaken = false;
};

}  // namespace tw
