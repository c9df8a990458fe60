/*
 * Drives the battle's status display: soldier totals, enemy gauge, time, turn and fierce points.
 * Update picks by battle mode between a turn refresh and FullUpdate, while fierce points and a
 * local raid's boss are followed in every mode. Animated changes store a goal and start a timer;
 * UpdateAnimCnt and UpdateFP then move the digits frame by frame. Time and turn are compared with
 * the last values taken, so a repeated call returns early, and Setup plants values of -1 there to
 * let the first real ones through.
 */
#include "game/battle/hud/BattleStatus.h"

#include <algorithm>
#include <cmath>

#include "base/Number.h"
#include "engine/Time.h"
#include "game/battle/effect/BattleAnimEffectManager.h"
#include "game/battle/flow/BattleMainManager.h"
#include "game/core/LocalClock.h"
#include "game/data/BattleEntryInfo.h"
#include "game/effects/runtime/Shaker.h"
#include "game/rules/BattleUnit.h"
#include "game/ui/CommonGageController.h"
#include "game/ui/PartShown.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"
#include "widgets/Tweens.h"

namespace tw {
namespace {

using eCorps = BattleUtil::eCorps;

// White is also a state: SetWhiteTime takes a white time label as one that has no pulse to undo.
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kLevelUpColor{1, 0.9215686f, 0.0156863f, 1};
/// Where the time label rests between its pulses, and its size.
constexpr Vector3 kTimeScale{24, 24, 0};
constexpr Vector3 kTimePos{-5, -33, -1};
/// The turn label's place: "07", or "あと03ターン" in a battle of elapsed turns.
constexpr Vector3 kTurnPos{-18, -76, 0};
constexpr Vector3 kTurnsLeftPos{54, -76, 0};
/// A change of a total of this size or more counts for the long time.
constexpr int kLongCount = 10000;
// A siege shows no soldier totals in the two halves of the bar, so each side's turn marker stands at the plate's end,
// clear of the keep's gauge and the fierce points, and its light closes round it.
constexpr float kSiegeMarkerX = 238;
constexpr float kSiegeMarkerY = -48;
constexpr Vector2 kSiegeLightSize{72, 64};
/// The keep's gauge: the upper row of the plate over the fierce points or a raid's turn, or its middle without them.
constexpr float kGaugeOverPointsY = -30;
constexpr float kGaugeAloneY = -48;

// Whatever is not East falls to index 1, the Enemy corps included. The same order, East 0 and West
// 1, holds for all the pairs of sides in this class.
int Side(eCorps corps) {
    return corps == eCorps::East ? 0 : 1;
}

std::string TwoDigits(int value) {
    return FormatNumber(value, "00");
}

/// The digits of `value` into labels, units first.
void SetDigits(const std::vector<Ref<Label>>& labels, const std::string* digits, size_t count) {
    // Surplus digits are dropped when there are fewer labels, and labels past `count` keep their
    // text.
    for (size_t i = 0; i < count && i < labels.size(); ++i) {
        if (labels[i]) labels[i]->SetText(digits[i]);
    }
}

// A missing regulation counts as not being this rule, so callers that get true may read the
// regulation without a check of their own.
bool IsRule4(const std::shared_ptr<RDHTypes::BattleRegulation>& regulation) {
    return regulation && regulation->rule == GameServer::eBattleRule::TurnElapsed;
}

}  // namespace

DEFINE_COMPONENT(BattleStatus) {
    BINDS(m_labelEast, m_labelWest, m_spriteTurnText, m_CorpsLight, m_objTime, m_labelTime, m_labelTurn);
    SETTINGS(m_gageEnemy, m_labelKeepCaption, m_spriteTimeBG, m_actionedAmount, m_objFiercePoint, m_labelWestFP,
             m_labelEastFP, m_spriteFierceMark, m_spriteWestTreasure, m_spriteEastTreasure, m_labelWestFPLv,
             m_labelEastFPLv, m_labelFPCaption, m_spriteAdvance);
}

// ---- Texts

BattleStatus::TimeText BattleStatus::FormatTime(TimeSpan time) {
    // The minutes count the hours in: a raid closes hours ahead, and its minutes alone would read as a few left.
    const int m = std::max(static_cast<int>(time.Ticks() / TimeSpan::kTicksPerMinute), 0);
    const int s = std::max(time.Seconds(), 0);
    // Red starts only inside the last minute, from RED_TIME_RIMIT seconds down to 1. One hour, 5
    // minutes and 9 seconds reads "65:09" in white; zero and negative times both end up as
    // "--:--", also in white.
    if (m != 0 || s == 0 || s > RED_TIME_RIMIT) {
        return {m == 0 && s == 0 ? std::string("--:--") : TwoDigits(m) + ":" + TwoDigits(s), false};
    }
    return {FormatNumber(s), true};
}

// Gives the digits from the units up, as the labels are ordered: 1205 becomes "5", "0", "2", "1"
// and then blanks. Zero gives a single "0", and a negative value is treated as zero.
std::array<std::string, BattleStatus::CORPS_DIGITS> BattleStatus::CorpsDigits(int value) {
    std::array<std::string, CORPS_DIGITS> digits;
    int64_t rest = std::max(value, 0);
    for (int k = 0; k < CORPS_DIGITS; ++k) {
        // Above the highest digit the labels stay blank; the units always show.
        if (k == 0 || rest > 0) digits[k] = FormatNumber(static_cast<int>(rest % 10));
        rest /= 10;
    }
    return digits;
}

// Adds up the living units' HP, East at 0 and every other corps at 1. Null entries and units at 0
// HP or below are skipped, so a negative HP cannot lower a total.
std::array<int, 2> BattleStatus::SoldierTotals(const std::vector<BattleUnit*>& units) {
    std::array<int, 2> totals{};
    for (const BattleUnit* unit : units) {
        if (unit && unit->HP > 0) totals[unit->corps == eCorps::East ? 0 : 1] += unit->HP;
    }
    return totals;
}

// Unlike CorpsDigits, this fills the high places with zeros: 45 becomes "5", "4" and then "0" for
// each place left.
std::array<std::string, BattleStatus::FP_DIGITS> BattleStatus::FPDigits(int value) {
    std::array<std::string, FP_DIGITS> digits;
    int rest = std::max(value, 0);
    for (int k = 0; k < FP_DIGITS; ++k, rest /= 10) digits[k] = FormatNumber(rest % 10);
    return digits;
}

// With turns elapsed the text counts down: turn 7 of 10 gives "あと03ターン". Otherwise turnMax is not
// read, and turn 7 gives "07".
std::string BattleStatus::TurnText(bool turnsElapsed, int turn, int turnMax) {
    if (turnsElapsed) return "あと" + TwoDigits(turnMax - turn) + "ターン";
    return TwoDigits(turn);
}

// The colour leans to orange when East leads and to blue when West leads, and is white at a tie.
// From double the other's points on it stays fixed: 300 to 100 gives {1, 0.5, 0}. The divisions
// are by the larger total, so a side with 0 points does no harm.
Color BattleStatus::GetFierceMarkColor(const std::array<int, 2>& fp) {
    const float e = static_cast<float>(fp[0]), w = static_cast<float>(fp[1]);
    if (e == w) return kWhite;
    if (w < e) return e < 2 * w ? Color{2 * w / e, w / e, 0, 1} : Color{1, 0.5f, 0, 1};
    return 2 * e < w ? Color{0, 0.5f, 1, 1} : Color{0, e / w, 2 * e / w, 1};
}

// The types do not follow the sprites' numbering (1 is 00, 5 is 05, 10 is 04), so each is written
// out. A type outside the table gets an empty name.
std::string BattleStatus::GetTreasureboxSpriteName(int type) {
    switch (type) {
        case 1: return "UI_main_takara_00";
        case 2: return "UI_main_takara_01";
        case 3: return "UI_main_takara_02";
        case 4: return "UI_main_takara_03";
        case 5: return "UI_main_takara_05";
        case 6: return "UI_main_takara_06";
        case 10: return "UI_main_takara_04";
        default: return "";
    }
}

// ---- Set-up

void BattleStatus::Awake() {
    m_FPAnimSec = m_BaseFPNum = m_NextFPNum = {};
    m_bFPAnim = {};
}

void BattleStatus::Setup() {
    // Neither -1 equals the zero time and turn 0 passed below, so both get past the early returns
    // of UpdateTime and UpdateTurn.
    m_time = m_preTime = TimeSpan::FromTicks(-1);
    m_turn = -1;
    Setup(1, 1, 1, 1, TimeSpan{}, 0);
    const auto regulation = BattleEntryInfo::regulation();
    // This has to follow the set-up above, because UpdateTurn switches the first turn label on
    // under this rule. The label then stays hidden until a real turn arrives. A united siege is
    // left alone here; PlaceForSiege decides for it.
    if (IsRule4(regulation)) {
        for (const Ref<Label>& label : m_labelTurn) PartShown::Show(label, false);
    } else if (!BattleEntryInfo::isUnitedSiege()) {
        for (const Ref<Label>& label : m_labelTurn) PartShown::Show(label, true);
    }
    // Marks the totals as placeholders, so that UpdateTurn fetches the real ones before the bar
    // slides in.
    m_initCorpsNum = false;
}

void BattleStatus::Setup(int east, int maxEast, int west, int maxWest, TimeSpan time, int turn) {
    if (BattleEntryInfo::isUnitedSiege()) {
        // In a united siege the East pair is the enemy gauge's value and maximum, and the West
        // pair is not used.
        SetupEnemyGage(east, maxEast);
    } else {
        // m_maxEast and m_maxWest are not capacities but the totals the digits are heading for.
        // Setting both members of a pair to the same number means that nothing is left to count.
        m_nowEast = m_maxEast = east;
        m_nowWest = m_maxWest = west;
        SetCorpsNum(east, eCorps::East);
        SetCorpsNum(west, eCorps::West);
    }
    (void)maxWest;
    UpdateTime(time);
    UpdateTurn(turn);
}

void BattleStatus::Start() {
    using PartShown::Show;
    const bool siege = BattleEntryInfo::isUnitedSiege();
    if (siege) {
        // The digits share a parent, so hiding the parent of the first one hides the whole total.
        for (const auto* labels : {&m_labelEast, &m_labelWest}) {
            if (!labels->empty() && (*labels)[0]) Show((*labels)[0]->Object()->Parent(), false);
        }
        if (m_gageEnemy) m_gageEnemy->SetUp();
    } else {
        if (m_gageEnemy) Show(m_gageEnemy->Object(), false);
        Show(m_objFiercePoint, false);
    }
    for (const Ref<Sprite>& mark : m_spriteAdvance) Show(mark, false);
    for (const Ref<SceneObject>& object : m_actionedAmount) Show(object, false);
    m_animEastCnt = m_animWestCnt = 0;
    m_stopUpdate = m_initCorpsNum = false;
}

void BattleStatus::TakeHomes() {
    // The homes are read once, before anything is moved. A second reading after a siege's placing
    // would take the siege's positions for the homes, and PlaceForSiege(false) could no longer
    // restore the layout.
    if (m_homesTaken) return;
    m_homesTaken = true;
    for (size_t side = 0; side < 2; ++side) {
        if (side < m_spriteTurnText.size() && m_spriteTurnText[side])
            m_markerHome[side] = m_spriteTurnText[side]->Object()->LocalPosition();
        if (side < m_CorpsLight.size() && m_CorpsLight[side]) {
            m_lightHome[side] = m_CorpsLight[side]->Object()->LocalPosition();
            m_lightHomeSize[side] = m_CorpsLight[side]->Size();
        }
    }
}

void BattleStatus::PlaceForSiege(bool siege) {
    TakeHomes();
    // The server's siege is one long turn, and its time stands apart: its set-up hides every turn label. A local raid,
    // played turn by turn as a battle against the computer, keeps its turn under the gauge.
    if (siege && BattleEntryInfo::isServerSiege()) {
        for (const Ref<Label>& label : m_labelTurn) PartShown::Show(label, false);
    }
    for (size_t side = 0; side < 2; ++side) {
        // East stands at 238 and West at -238. Only x and y change; the depth comes from each
        // object's own home, so the drawing order of marker and light is kept.
        const float end = side == 0 ? kSiegeMarkerX : -kSiegeMarkerX;
        const Vector3 marker = siege ? Vector3(end, kSiegeMarkerY, m_markerHome[side].z) : m_markerHome[side];
        if (side < m_spriteTurnText.size() && m_spriteTurnText[side])
            m_spriteTurnText[side]->Object()->SetLocalPosition(marker);
        if (side < m_CorpsLight.size() && m_CorpsLight[side]) {
            m_CorpsLight[side]->Object()->SetLocalPosition(siege ? Vector3(marker.x, marker.y, m_lightHome[side].z)
                                                                 : m_lightHome[side]);
            m_CorpsLight[side]->SetSize(siege ? kSiegeLightSize : m_lightHomeSize[side]);
        }
    }
    // The server's sieges have a keep; a local raid has none, and its gauge stands for the computer's boss.
    PartShown::Show(m_labelKeepCaption, siege);
    if (siege && m_labelKeepCaption) m_labelKeepCaption->SetText(BattleEntryInfo::isServerSiege() ? "天守" : "大将");
    // Comes last because the gauge's height depends on whether the turn label, perhaps hidden
    // above, is active.
    PlaceEnemyGage();
}

// Picks the row from what is active at this moment, so it must be called again after the fierce
// points or the turn label are shown or hidden. Only y is changed.
void BattleStatus::PlaceEnemyGage() {
    if (!m_gageEnemy) return;
    const Ref<SceneObject>& gauge = m_gageEnemy->Object();
    const bool points = m_objFiercePoint && m_objFiercePoint->IsActive();
    const bool turn = !m_labelTurn.empty() && m_labelTurn[0] && m_labelTurn[0]->Object()->IsActive();
    Vector3 at = gauge->LocalPosition();
    at.y = points || turn ? kGaugeOverPointsY : kGaugeAloneY;
    gauge->SetLocalPosition(at);
}

// Takes the two current totals and ignores the maxima. It starts no count, and its flag tells
// UpdateTurn that real totals are in place.
void BattleStatus::SetupGage(int east, int, int west, int) {
    m_nowEast = m_maxEast = east;
    m_nowWest = m_maxWest = west;
    SetCorpsNum(east, eCorps::East);
    SetCorpsNum(west, eCorps::West);
    m_initCorpsNum = true;
}

void BattleStatus::SetupGageFromUnits(const BattleMainManager& battle) {
    const auto totals = SoldierTotals(battle.battle().units.unitList());
    SetupGage(totals[0], totals[0], totals[1], totals[1]);
}

// ---- Soldier totals

void BattleStatus::SetCorpsNum(int value, eCorps corps) {
    // Only paints. The stored totals stay as they are, which lets UpdateAnimCnt call this with
    // values in between.
    const auto digits = CorpsDigits(value);
    SetDigits(corps == eCorps::East ? m_labelEast : m_labelWest, digits.data(), digits.size());
}

void BattleStatus::ChangeCorpsNum(int value, eCorps corps, bool anim, float wait) {
    // The Enemy corps has no total here; without this return it would be taken for West by the
    // choices below.
    if (corps == eCorps::Enemy) return;
    int& target = corps == eCorps::East ? m_maxEast : m_maxWest;
    int& settled = corps == eCorps::East ? m_nowEast : m_nowWest;
    float& count = corps == eCorps::East ? m_animEastCnt : m_animWestCnt;
    // Compared with the goal, not with the number on show, so repeating the same total during a
    // count does not start the count again.
    if (value == target) return;
    target = value;
    if (!anim) {
        // With start and goal equal, a count that is still running has no distance left and keeps
        // showing this value.
        settled = value;
        SetCorpsNum(value, corps);
        return;
    }
    const std::vector<Ref<Label>>& labels = corps == eCorps::East ? m_labelEast : m_labelWest;
    // Only a loss shakes the total. The comparison is with the last settled total, so a gain from
    // there just counts up.
    if (value < settled && !labels.empty() && labels[0]) Shake(labels[0]->Object()->Parent());
    count = std::abs(settled - value) < kLongCount ? ANIM_CNT_SHORT : ANIM_CNT_LONG;
    // There is one wait for both sides: a new one also holds up the other side's running count.
    m_waitAnimCnt = wait;
}

// Moves each side's digits from the settled total to the goal. It is called from FullUpdate, so
// the counts stand still in modes that do not reach it and after StopUpdate.
void BattleStatus::UpdateAnimCnt() {
    if (m_waitAnimCnt > 0) {
        m_waitAnimCnt = std::max(0.0f, m_waitAnimCnt - Time::Delta());
        return;
    }
    for (const eCorps corps : {eCorps::East, eCorps::West}) {
        float& count = corps == eCorps::East ? m_animEastCnt : m_animWestCnt;
        int& settled = corps == eCorps::East ? m_nowEast : m_nowWest;
        const int target = corps == eCorps::East ? m_maxEast : m_maxWest;
        if (count <= 0) continue;
        count -= Time::Delta();
        if (count < 0) {
            count = 0;
            // The exact goal is written at the end, so no rounding stays on show, and it becomes
            // the start of the next count.
            settled = target;
            SetCorpsNum(target, corps);
            continue;
        }
        // The same limit as in ChangeCorpsNum: a difference of 9999 is short and 10000 is long.
        // Both places must agree, or t would be worked out from a different length than the one
        // the timer was started with.
        const bool longCount = std::abs(settled - target) > kLongCount - 1;
        const float t = longCount ? (ANIM_CNT_LONG - count) / ANIM_CNT_LONG : ANIM_CNT_SHORT - count;
        // The start stays fixed during the count, so the steps are even: from 5000 to 4000, t =
        // 0.25 shows 4750.
        const float shown = static_cast<float>(settled) + static_cast<float>(target - settled) * t;
        SetCorpsNum(Truncate(shown), corps);
    }
}

void BattleStatus::Shake(const Ref<SceneObject>& object) {
    if (object) Shaker::Activate(object, false, 0.2f, 3, 1, 0);
}

// ---- The enemy keep

void BattleStatus::SetupEnemyGage(int hp, int hpMax) {
    m_nowEnemy = hp;
    m_maxEnemy = hpMax;
    // The pair is stored even when the gauge is missing or the maximum is 0; only the division and
    // the drawing are skipped.
    if (m_gageEnemy && hpMax > 0) m_gageEnemy->AdjustSize(static_cast<float>(hp) / static_cast<float>(hpMax));
}

void BattleStatus::DamageToEnemyAnim(int value, int max) {
    // The old value must be read before it is overwritten, since the loss decides on the shake.
    const int before = m_nowEnemy;
    m_nowEnemy = value;
    m_maxEnemy = max;
    if (!m_gageEnemy || max <= 0) return;
    m_gageEnemy->SetValueWithAnim(static_cast<float>(value) / static_cast<float>(max));
    const int lost = before - value;
    // The shake needs a loss of at least one hundredth of the maximum: with 50000, a loss of 500
    // shakes the gauge and 499 does not. A gain never does.
    if (lost > 0 && static_cast<float>(lost) >= static_cast<float>(max) * 0.01f) Shake(m_gageEnemy->Object());
}

// ---- Time

void BattleStatus::UpdateTime(DateTime deadline) {
    UpdateTime(deadline - LocalClock::GetNowTime());
}

void BattleStatus::UpdateTime(TimeSpan time) {
    // Called every frame with a deadline, this leaves early only when the span has not changed at
    // all; the finer test for whole seconds is made in the red branch below.
    if (time == m_time) return;
    const TimeText shown = FormatTime(time);
    if (!shown.red) {
        // White is restored before the text is set, so a time that rises again after the red
        // limit, as with a new turn, loses its red and its pulse offset.
        SetWhiteTime();
        m_labelTime->SetText(shown.text);
        m_preTime = time;
    } else if (m_preTime.Seconds() != std::max(time.Seconds(), 0)) {
        // In the red limit the label is repainted, and pulses, once a second.
        m_preTime = time;
        SetRedRimit();
        m_labelTime->SetText(shown.text);
    }
    m_time = time;
}

void BattleStatus::UpdateBlankTime() {
    SetWhiteTime();
    m_labelTime->SetText("--:--");
}

bool BattleStatus::IsDispBlankTime() const {
    // The label's own text is the record of a blank time, so this also holds when FormatTime wrote
    // the dashes for a time of zero.
    return m_labelTime->Text().find("--:--") != std::string::npos;
}

void BattleStatus::SetRedRimit() {
    m_labelTime->SetColor(RED_TIME_COLOR);
    for (const Ref<UITweener>& tween : m_labelTime->Object()->GetComponents<UITweener>()) {
        // A tween that has run out would not pulse again by itself; it is put back to its start
        // before each play.
        tween->ForceReset(true);
        tween->Play(true);
    }
}

void BattleStatus::SetWhiteTime() {
    // Skips the work on most calls. The tweens may have left the label at any scale, place or
    // alpha, so all of these are reset together with the colour.
    if (m_labelTime->GetColor() == kWhite) return;
    m_labelTime->SetColor(kWhite);
    m_labelTime->Object()->SetLocalScale(kTimeScale);
    m_labelTime->Object()->SetLocalPosition(kTimePos);
    m_labelTime->SetAlpha(1);
}

// Freezes time and totals by keeping Update from calling FullUpdate; Start lifts this again. The
// tweens are switched off first, as a running one would move the label away from its resting
// place. Fierce points and the raid boss are still followed.
void BattleStatus::StopUpdate() {
    m_stopUpdate = true;
    for (const Ref<UITweener>& tween : m_labelTime->Object()->GetComponents<UITweener>()) tween->SetEnabled(false);
    m_labelTime->Object()->SetLocalScale(kTimeScale);
    m_labelTime->Object()->SetLocalPosition(kTimePos);
    m_labelTime->SetAlpha(1);
}

// ---- Turn

void BattleStatus::UpdateTurn(int turn) {
    const Ref<BattleMainManager> battle = BattleMainManager::Instance();
    // A viewer whose own corps is Enemy gets no turn display at all. For the others the rest runs
    // once per new turn.
    if ((battle && battle->ownCorps() == eCorps::Enemy) || turn == m_turn) return;
    SetWhiteTime();
    if (battle) UpdateSprite(turn);
    // The slide-in plays only while the bar rests exactly at PARKED_Y. Turn 0 from the set-up does
    // not bring it in, nor does a UI mode that hides more than the player icons.
    if (turn > 0 && Object()->LocalPosition().y == PARKED_Y && battle &&
        battle->hiddenUIMode <= BattleHiddenUI::PlayerIcon) {
        // The first totals come with the turn's soldier count, after its banner; the bar must not slide in
        // showing the set-up's placeholder of one soldier a side meanwhile.
        if (!m_initCorpsNum && !BattleEntryInfo::isUnitedSiege()) SetupGageFromUnits(*battle);
        PlayTween(Object(), true, TWEEN_GROUP);
    }
    const auto regulation = BattleEntryInfo::regulation();
    // Only the first turn label carries text; Setup shows or hides all of them. It has to be shown
    // here under the elapsed-turns rule because Setup hid it.
    if (!m_labelTurn.empty() && m_labelTurn[0]) {
        const Ref<Label>& label = m_labelTurn[0];
        if (IsRule4(regulation)) {
            PartShown::Show(label, true);
            label->Object()->SetLocalPosition(kTurnsLeftPos);
            label->SetText(TurnText(true, turn, regulation->turn_max));
        } else {
            label->Object()->SetLocalPosition(kTurnPos);
            label->SetText(TurnText(false, turn, 0));
        }
    }
    m_turn = turn;
}

bool BattleStatus::UpdateSprite(int turn) {
    const Ref<BattleMainManager> battle = BattleMainManager::Instance();
    // Without a regulation the acting corps is not asked for, and the markers stay as they were.
    if (!battle || !battle->battle().settings.regulation) return false;
    const int acting = Side(battle->battle().GetTurnCorps(turn));
    const int own = Side(battle->ownCorps());
    for (int side = 0; side < 2; ++side) {
        const bool acts = side == acting;
        if (side < static_cast<int>(m_spriteTurnText.size()) && m_spriteTurnText[side]) {
            const Ref<Sprite>& sprite = m_spriteTurnText[side];
            PartShown::Show(sprite, true);
            // The object stays active while the sprite on it is switched by turn, so its pulse can
            // be reached for both sides.
            sprite->SetEnabled(acts);
            // The picture depends on the viewer, not on East or West: if the viewer is West and
            // West acts, the West marker gets UI_battle_enemy_01.
            if (acts) sprite->SetSpriteName(side == own ? "UI_battle_enemy_01" : "UI_battle_enemy_03");
            if (const Ref<TweenScale> pulse = sprite->Object()->GetComponent<TweenScale>()) {
                pulse->SetEnabled(acts);
                if (acts) pulse->Play(true);
            }
        }
        if (side < static_cast<int>(m_CorpsLight.size())) PartShown::Show(m_CorpsLight[side], acts);
    }
    return false;
}

// ---- Per frame

void BattleStatus::Update() {
    const Ref<BattleMainManager> battle = BattleMainManager::Instance();
    if (!battle) return;
    // These two run before the mode is looked at, so a rise or a hit that falls in a mode not
    // listed below still plays out.
    UpdateFP();
    FollowRaidBoss(*battle);
    switch (battle->mode()) {
        case BattleMode::StartEastTurn:
        case BattleMode::StartWestTurn:
        case BattleMode::TurnActionsPlaying: UpdateTurn(battle->turnCount()); break;
        case BattleMode::EastTurn:
        case BattleMode::WestTurn:
        case BattleMode::WaitNext:
        case BattleMode::PlayingAllyAction:
        case BattleMode::PlayingEnemyAction:
        case BattleMode::ConfirmContinue:
            if (!m_stopUpdate) FullUpdate();
            break;
        default: break;
    }
}

void BattleStatus::FollowRaidBoss(const BattleMainManager& battle) {
    if (!BattleMainManager::IsLocalRaid()) return;
    const auto& units = battle.battle().units.unitList();
    const auto boss = std::ranges::find_if(units, [](const auto& unit) { return unit && unit->isBoss; });
    if (boss == units.end() || (*boss)->maxHP <= 0) return;
    // The HP is held at 0 or more, so a boss beaten below zero gives an empty gauge and one final
    // change, not a negative share.
    const int hp = std::max((*boss)->HP, 0);
    const int max = (*boss)->maxHP;
    // This runs every frame; without the comparison the gauge's animation would be started anew
    // each time.
    if (hp == m_nowEnemy && max == m_maxEnemy) return;
    // Until the boss first shows, the gauge holds the bar's set-up pair, which is no one's soldiers.
    if (max == m_maxEnemy) {
        DamageToEnemyAnim(hp, max);
    } else {
        DamageToEnemy(hp, max);
    }
}

void BattleStatus::FullUpdate() {
    const Ref<BattleMainManager> battle = BattleMainManager::Instance();
    const BattleEntryInfo::BattleInfo* slot = BattleEntryInfo::current();
    const int turn = battle->turnCount();
    // A battle's turns count from 1; a count of 0 is a battle whose state was let go at its end, and the bar keeps
    // the last turn that it showed.
    if (turn >= 1 && (!BattleEntryInfo::isSingle() || (slot && turn == slot->localTurn))) UpdateTurn(turn);
    const bool siegeTurn = BattleEntryInfo::isUnitedSiege() && battle->battle().isMyTurn();
    const bool liveTurn =
        battle->replayMode == BattleReplayMode::None && !BattleEntryInfo::vsCPU() && !battle->waitRealtimeChangeTurn();
    // A deadline is shown on the player's own turn in a united siege, or in a battle that is no
    // replay, not against the computer and not waiting for the turn to change. Otherwise the
    // dashes stand.
    if (siegeTurn || liveTurn) {
        UpdateTime(battle->turnChangeTime());
    } else {
        UpdateBlankTime();
    }
    UpdateAnimCnt();
}

// ---- Fierce points

void BattleStatus::SetFPDigits(int side, int value) {
    const auto digits = FPDigits(value);
    SetDigits(side == 0 ? m_labelEastFP : m_labelWestFP, digits.data(), digits.size());
}

void BattleStatus::SetAdvanceMarks(const std::array<int, 2>& fp) {
    // A tie shows neither mark. The marks depend on m_soleSide, so ShowSides has to run before
    // this.
    if (m_spriteAdvance.size() > 0) PartShown::Show(m_spriteAdvance[0], !m_soleSide && fp[0] > fp[1]);
    if (m_spriteAdvance.size() > 1) PartShown::Show(m_spriteAdvance[1], !m_soleSide && fp[1] > fp[0]);
}

void BattleStatus::ShowSides(std::optional<int> sole) {
    using PartShown::Show;
    m_soleSide = sole;
    for (int side = 0; side < 2; ++side) {
        // An empty `sole` shows both sides. The captions below are the reverse: an empty optional
        // equals no side, so they appear only for a side that stands alone.
        const bool shown = !sole || *sole == side;
        const std::vector<Ref<Label>>& digits = side == 0 ? m_labelEastFP : m_labelWestFP;
        if (!digits.empty() && digits[0]) Show(digits[0]->Object()->Parent(), shown);
        Show(side == 0 ? m_labelEastFPLv : m_labelWestFPLv, shown);
        Show(side == 0 ? m_spriteEastTreasure : m_spriteWestTreasure, shown);
        if (static_cast<size_t>(side) < m_labelFPCaption.size()) Show(m_labelFPCaption[side], sole == side);
    }
    Show(m_spriteFierceMark, !sole);
    if (!m_objFiercePoint) return;
    // The side alone stands where the mark would: the group moves by the middle of its row, from its caption at the
    // left to its box or its level, whichever ends it.
    Vector3 at = m_objFiercePoint->LocalPosition();
    // Zero is the place for two sides, so going back from one side to two also centres the group
    // again.
    at.x = 0;
    const Ref<Sprite>& box = sole == 0 ? m_spriteEastTreasure : m_spriteWestTreasure;
    const Ref<Label>& level = sole == 0 ? m_labelEastFPLv : m_labelWestFPLv;
    if (sole && box && level) {
        const float boxX = box->Object()->LocalPosition().x, levelX = level->Object()->LocalPosition().x;
        const float boxHalf = box->Size().x / 2, levelHalf = level->PrintedSize().x / 2;
        float left = std::min(boxX - boxHalf, levelX - levelHalf);
        const float right = std::max(boxX + boxHalf, levelX + levelHalf);
        if (static_cast<size_t>(*sole) < m_labelFPCaption.size() && m_labelFPCaption[*sole]) {
            const Ref<Label>& caption = m_labelFPCaption[*sole];
            // The caption is anchored at its right end, so its whole width is taken off. With a
            // caption at 20 and 60 wide the row starts at -40; if it ends at 120, the group moves
            // to x = -40.
            left = std::min(left, caption->Object()->LocalPosition().x - caption->PrintedSize().x);
        }
        at.x = -(left + right) / 2;
    }
    m_objFiercePoint->SetLocalPosition(at);
}

// Takes over the battle's points, levels and box types at once and drops running counts. Values
// that rise later are measured against these copies, so the battle must have its points before
// this is called.
void BattleStatus::SetupFP() {
    const Ref<BattleMainManager> battle = BattleMainManager::Instance();
    if (!battle) return;
    if (battle->isUnitedFront()) {
        PartShown::Show(m_objFiercePoint, false);
        PlaceEnemyGage();
        return;
    }
    const std::array<int, 2>& fp = battle->fiercePoint;
    ShowSides(battle->soleSiegeSide());
    SetAdvanceMarks(fp);
    PartShown::Show(m_objFiercePoint, true);
    // The points have just been switched on, which moves the gauge to the upper row.
    PlaceEnemyGage();
    for (int side = 0; side < 2; ++side) {
        m_bFPAnim[side] = false;
        m_FPAnimSec[side] = 0;
        m_BaseFPNum[side] = m_NextFPNum[side] = static_cast<float>(fp[side]);
        SetFPDigits(side, fp[side]);
        m_FPLv[side] = battle->fiercePointLv[side];
        m_FPTreasureType[side] = battle->FPTreasureType[side];
        const Ref<Label>& level = side == 0 ? m_labelEastFPLv : m_labelWestFPLv;
        if (level) {
            level->SetColor(kWhite);
            level->SetText("Lv." + FormatNumber(m_FPLv[side]));
        }
        const Ref<Sprite>& box = side == 0 ? m_spriteEastTreasure : m_spriteWestTreasure;
        if (box) box->SetSpriteName(GetTreasureboxSpriteName(m_FPTreasureType[side]));
    }
    if (m_spriteFierceMark) m_spriteFierceMark->SetColor(GetFierceMarkColor(fp));
}

void BattleStatus::UpdateFiercePoint(eCorps corps) {
    const Ref<BattleMainManager> battle = BattleMainManager::Instance();
    if (!battle || battle->isUnitedFront()) return;
    m_FPUpCorps = corps;
    const std::array<int, 2>& fp = battle->fiercePoint;
    for (int side = 0; side < 2; ++side) {
        if (static_cast<float>(fp[side]) <= m_BaseFPNum[side]) continue;
        // Only the side that rose counts; an Enemy rise starts both.
        if ((side == 0 && corps == eCorps::West) || (side == 1 && corps == eCorps::East)) continue;
        // A rise during a count goes on from the number on show. Halfway from 100 to 200 the base
        // becomes 150, and a new total of 260 then counts from 150 to 260 with no jump back.
        if (m_bFPAnim[side]) {
            const float t = std::min(m_FPAnimSec[side] / ANIM_SEC, 1.0f);
            m_BaseFPNum[side] += (m_NextFPNum[side] - m_BaseFPNum[side]) * t;
        }
        m_FPAnimSec[side] = 0;
        m_bFPAnim[side] = true;
        m_NextFPNum[side] = static_cast<float>(fp[side]);
    }
    if (m_spriteFierceMark) {
        if (const Ref<TweenColor> tween = m_spriteFierceMark->Object()->GetComponent<TweenColor>()) {
            // Starts from the colour on show, so an interrupted blend goes on smoothly.
            tween->from = m_spriteFierceMark->GetColor();
            tween->to = GetFierceMarkColor(fp);
            tween->ForceReset(true);
            tween->Play(true);
        } else {
            m_spriteFierceMark->SetColor(GetFierceMarkColor(fp));
        }
    }
    SetAdvanceMarks(fp);
    // A new rise replaces the burst that still runs.
    if (const Ref<BattleAnimEffectManager> effects = BattleAnimEffectManager::Instance()) {
        effects->Deactivate(m_FPUpEffectHandle);
        // A negative result is stored as 0, the value StopBurst also leaves for no burst.
        m_FPUpEffectHandle = std::max(effects->ActivateRiseQuadEffect(corps, false), 0);
    }
    // This timer also opens UpdateFP's check for a new level, which is reached only while it runs.
    m_FPUpEffectCnt = 2;
}

void BattleStatus::StopBurst(int& handle) {
    if (const Ref<BattleAnimEffectManager> effects = BattleAnimEffectManager::Instance()) effects->Deactivate(handle);
    handle = 0;
}

// Plays in order: an old level-up display is ended, the digits count, the burst runs down, and
// only then is a new level shown.
void BattleStatus::UpdateFP() {
    if (m_FPLvUpEffectCnt > 0) {
        m_FPLvUpEffectCnt -= Time::Delta();
        if (m_FPLvUpEffectCnt <= 0) {
            m_FPLvUpEffectCnt = 0;
            for (const Ref<Label>& level : {m_labelEastFPLv, m_labelWestFPLv}) {
                if (level) level->SetColor(kWhite);
            }
            StopBurst(m_FPLvUpEffectHandle);
        }
    }
    bool idle = true;
    for (int side = 0; side < 2; ++side) {
        if (!m_bFPAnim[side]) continue;
        idle = false;
        float t = m_FPAnimSec[side] / ANIM_SEC;
        if (t > 1) {
            // The base moves to the goal first, so the line below paints exactly the goal on the
            // last step.
            t = 1;
            m_BaseFPNum[side] = m_NextFPNum[side];
            m_bFPAnim[side] = false;
        }
        SetFPDigits(side, Truncate(m_BaseFPNum[side] + (m_NextFPNum[side] - m_BaseFPNum[side]) * t));
        m_FPAnimSec[side] += Time::Delta();
    }
    if (m_FPUpEffectCnt <= 0) return;
    m_FPUpEffectCnt -= Time::Delta();
    if (idle && m_FPUpEffectCnt <= 0) {
        m_FPUpEffectCnt = 0;
        StopBurst(m_FPUpEffectHandle);
    }
    // A new level waits until both sides' digits have stopped and the last level-up display is
    // over.
    if (!idle || m_FPLvUpEffectCnt > 0) return;
    const Ref<BattleMainManager> battle = BattleMainManager::Instance();
    if (!battle) return;
    const int r = m_FPUpCorps == eCorps::East ? 0 : 1;
    // Compared with the level on show, so each rise is presented once; a lower level is ignored.
    if (battle->fiercePointLv[r] <= m_FPLv[r]) return;
    m_FPLv[r] = battle->fiercePointLv[r];
    const Ref<Label>& level = r == 0 ? m_labelEastFPLv : m_labelWestFPLv;
    if (level) {
        level->SetColor(kLevelUpColor);
        level->SetText("Lv." + FormatNumber(m_FPLv[r]));
        for (const Ref<UITweener>& tween : level->Object()->GetComponents<UITweener>()) {
            tween->ForceReset(true);
            tween->Play(true);
        }
    }
    // The box is looked at only together with a new level, and changes only to a higher type.
    if (battle->FPTreasureType[r] > m_FPTreasureType[r]) {
        m_FPTreasureType[r] = battle->FPTreasureType[r];
        const Ref<Sprite>& box = r == 0 ? m_spriteEastTreasure : m_spriteWestTreasure;
        if (box) {
            box->SetSpriteName(GetTreasureboxSpriteName(m_FPTreasureType[r]));
            if (const Ref<TweenPosition> hop = box->Object()->GetComponent<TweenPosition>()) {
                hop->ForceReset(true);
                hop->Play(true);
            }
        }
    }
    if (const Ref<BattleAnimEffectManager> effects = BattleAnimEffectManager::Instance())
        m_FPLvUpEffectHandle = std::max(effects->ActivateRiseQuadEffect(m_FPUpCorps, true), 0);
    // While this runs, the label keeps its colour and the next level waits; the top of this method
    // then turns both labels white and stops the burst.
    m_FPLvUpEffectCnt = 2;
}

}  // namespace tw
