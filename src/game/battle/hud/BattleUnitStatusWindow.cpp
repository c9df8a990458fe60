/*
 * Fills one side's unit panel from a BattleUnit and keeps it moving afterwards. UpdateInfo writes
 * the name, parameters, soldiers and skills, has SetDamagePreview work out the other unit's damage
 * and SetPreviewFills turn it into bar fills, and hands a guarded tower on the same cell to the
 * sub window. The unit is held weakly, so later calls lock it and cope with its absence. Update
 * then flips the preview between lowest and highest damage, lets the soldier number follow the
 * gauge after AnimDamageGage, and attends to an open gear window. Open and Close play the tween
 * group, while m_disp changes when OnTweenEnd reports the finish.
 */
#include "game/battle/hud/BattleUnitStatusWindow.h"

#include <fmt/format.h>
#include <cmath>

#include "base/Number.h"
#include "engine/Time.h"
#include "game/battle/flow/BattleMainManager.h"
#include "game/battle/hud/BattleAdvantageArrow.h"
#include "game/battle/hud/BattleDamageGageController.h"
#include "game/battle/hud/BattleStatusText.h"
#include "game/battle/hud/BattleUnitStatusSubWindow.h"
#include "game/battle/hud/ReplayWindow.h"
#include "game/cards/UnitIcon.h"
#include "game/cards/detail/CommanderDetailController.h"
#include "game/core/screens/TutorialFlow.h"
#include "game/data/BattleEntryInfo.h"
#include "game/effects/runtime/Shaker.h"
#include "game/gear/GearWindow.h"
#include "game/master/GearParam.h"
#include "game/rules/AttackElement.h"
#include "game/rules/BattleUnit.h"
#include "game/ui/CommonBlackBoardController.h"
#include "game/ui/PartShown.h"
#include "widgets/Anchor.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"
#include "widgets/Tweens.h"

namespace tw {
namespace {

namespace Text = BattleStatusText;

constexpr Color kEnemyTint{1, 0, 1, 1};
/// The preview's colours: the lowest damage, then the highest, of an attack and of a skill.
constexpr Color kColorAttackSub{1, 0.2509804f, 0, 1};
// The two colours of a pair must differ: Update and previewShowsHighest tell the lowest from the
// highest damage by comparing the bar's colour with them. With equal colours the bar would stay at
// the highest after its first flip.
constexpr Color kColorAttack{0.7254902f, 0, 0, 1};
constexpr Color kColorSkillSub{1, 0.3764706f, 0.7372549f, 1};
constexpr Color kColorSkill{0.7372549f, 0.09411765f, 0.54509807f, 1};
/// The skill points' blink: from white or yellow (the first skill ready) to green (the second ready).
constexpr Color kSkillReady{1, 0.92f, 0.016f, 1};
constexpr Color kSecondReady{0.75f, 1, 0, 1};
/// The frame's width in the layout; a stretched window moves its content by a share of the extra width.
constexpr float kWindowWidth = 406;

/// The first skill's row: alone, or lifted over the second, whose row the scene places; both clear the plate's
/// inner frame.
constexpr float kOnlySkillY = -42, kFirstOfTwoSkillsY = -35;
/// The four parameters' columns: labels, then their status icons, for East's window and for West's.
constexpr float kLabelX[2][4] = {{4, 83, 162, 241}, {-14, 65, 144, 223}};
// Columns are 79 apart, each icon stands 8 left of its label, and West's row lies 18 left of
// East's: 4 and -4 against -14 and -22. Moving a column means changing its label and its icon
// entry alike.
constexpr float kIconX[2][4] = {{-4, 75, 154, 233}, {-22, 57, 136, 215}};

// Writes number and colour together, so a colour left from the previous unit never stays on a new
// value.
void SetShown(const Ref<Label>& label, const Text::Shown& shown) {
    label->SetText(FormatNumber(shown.value));
    label->SetColor(shown.color);
}

/// Whether the attack range map of `attacker` covers any cell of `unit`.
bool Reaches(BattleUnit& attacker, const BattleUnit& unit) {
    const CellMapPtr range = attacker.GetAttackRange(true);
    // Without a range map nothing counts as reached, and the caller then hides the preview bar.
    if (!range) return false;
    if (range->Covers(unit.GetGridPos())) return true;
    // A unit may stand on several cells; one covered cell is enough.
    for (const GridCell& cell : unit.multiGridPosList()) {
        if (range->Covers(cell)) return true;
    }
    return false;
}

}  // namespace

// m_TweenPos is in none of these lists; Start finds it by its tween group.
DEFINE_COMPONENT(BattleUnitStatusWindow) {
    BINDS(m_unitIcon, m_labelName, m_labelGageValue, m_labelAttack, m_labelDefence, m_labelIntelli, m_labelAgility,
          m_gageCtrl, m_UpIcon, m_DownIcon, m_SkillTagName, m_SkillName, m_SkillPoint, m_SpriteDamageBar,
          m_SpriteDamageBarMask, m_ActWindow, m_ActLabel, m_root, m_window);
    SETTINGS(m_labelFP, m_AttackMark, m_ObjEquip, m_ObjFP, m_StatusIcon, m_UpIconTween, m_DownIconTween, m_TweenAlpha,
             m_subWindow);
    HANDLERS(OnTweenEnd, OnClickGear, OnClickStatus);
}

void BattleUnitStatusWindow::Awake() {
    // Resizing keeps entries that are already set and adds empty ones up to three.
    m_UpIconTween.resize(3);
    m_DownIconTween.resize(3);
}

void BattleUnitStatusWindow::Start() {
    m_TweenPos = FindTween<TweenPosition>(Object(), TWEEN_GROUP);
    m_dispSubWindow = m_dispCommonDetail = m_dispGearWindow = m_bUpdate = false;
}

void BattleUnitStatusWindow::Init(BattleUtil::eCorps corps) {
    m_corps = corps;
    const float scale = Object()->LocalScale().x;
    // Mirroring alone, a scale of -1, needs no shift. At a scale of 1.2 the frame is 81.2 wider
    // than 406, and the content moves by 0.8 of that, about 65.
    if (scale == 1 || scale == -1) return;
    m_root->SetLocalPosition({0.8f * (kWindowWidth * std::abs(scale) - kWindowWidth), 0, 0});
}

void BattleUnitStatusWindow::PlaceForSiege(bool unitedSiege) {
    const Ref<Anchor> anchor = Object()->GetComponentInParent<Anchor>();
    if (!anchor) return;
    // The scene's offset is stored on the first call alone, and each call starts from it. Repeated
    // calls therefore don't add up: two sieges in a row still give a raise of 42, and a later
    // ordinary battle returns to the scene's place.
    if (!m_anchorOffset) m_anchorOffset = anchor->Offset();
    anchor->SetOffset(*m_anchorOffset + Vector2{0, unitedSiege ? SIEGE_RAISE : 0});
}

// For callers that don't need to know whether the preview came from a skill; it leaves
// calcDamageFlag off, so an ordinary attack is previewed only within range.
std::vector<int> BattleUnitStatusWindow::UpdateInfo(BattleUnit* unit, BattleUnit* targetUnit, bool dispDamage,
                                                    bool dispAttackMark) {
    bool skillDamage = false;
    return UpdateInfo(unit, targetUnit, dispDamage, dispAttackMark, false, skillDamage);
}

std::vector<int> BattleUnitStatusWindow::UpdateInfo(BattleUnit* unit, BattleUnit* targetUnit, bool dispDamage,
                                                    bool dispAttackMark, bool calcDamageFlag, bool& skillDamage) {
    using PartShown::Show;
    // Cleared before the null check, so the caller's flag is defined on every path.
    skillDamage = false;
    if (!unit) return {0};
    Show(m_ActWindow, false);
    Show(m_ActLabel, false);
    // Stops FixedUpdate from stepping the arrow while the window is refilled. It is set again
    // below for units that aren't buildings, so for a building the arrow isn't stepped.
    m_bUpdate = false;
    m_unit = unit->weak_from_this();
    if (!unit->IsBuilding()) {
        Show(m_root, true);
        if (m_subWindow) Show(m_subWindow->Object(), false);
        m_dispSubWindow = false;
        m_bUpdate = true;
        // White is set explicitly because the same window may have carried the enemy tint for the
        // unit before.
        m_window->SetColor(unit->corps == BattleUtil::eCorps::Enemy ? kEnemyTint : Color::White());
    }
    Show(m_ObjEquip, GearParam::Get(unit->gearID, unit->gearLV) != nullptr);
    m_labelName->SetText(unit->userName);
    m_labelName->SetColor(Text::NameColor(*unit, true, 1));
    SetParameters(*unit);

    const Ref<BattleMainManager> battle = BattleMainManager::Instance();
    // Needs a united siege and a unit outside the Enemy corps, and is off in the united front.
    // With no battle manager the front counts as absent, so the points stay visible.
    const bool fiercePoints = BattleEntryInfo::isUnitedSiege() && unit->corps != BattleUtil::eCorps::Enemy &&
                              !(battle && battle->isUnitedFront());
    Show(m_ObjFP, fiercePoints);
    if (fiercePoints && m_labelFP) m_labelFP->SetText(FormatNumber(unit->fiercePoint));

    SetHP(*unit);
    if (m_unitIcon) {
        // The face is the first member's: the commander with his limit breaks and arousal.
        const RDHTypes::BattleUnitCard first =
            unit->deckCards.empty() ? RDHTypes::BattleUnitCard{} : unit->deckCards[0];
        m_unitIcon->Set(unit->unitID, unit->unitLv, !unit->isAllied && unit->corps != BattleUtil::eCorps::Enemy,
                        first.breakcnt, first.p_breakcnt, first.sp_breakcnt, first.arousal, 0);
    }
    SetSkills(*unit);
    Show(m_AttackMark, dispAttackMark);

    std::array<float, 2> damage{0, 0};
    if (!targetUnit) {
        // Without another unit the bar, its mask and the flipping are all switched off, since an
        // earlier preview may still be on the window.
        m_arrow.Show(*unit, nullptr);
        for (const Ref<Sprite>& bar : m_SpriteDamageBar) Show(bar, false);
        Show(m_SpriteDamageBarMask, false);
        m_bDispMinMax = false;
    } else {
        SetDamagePreview(*unit, *targetUnit, dispDamage, calcDamageFlag, damage, skillDamage);
        SetPreviewFills(*unit, damage[0], damage[1]);
    }
    // Dropping m_bFixHP ends a number animation begun for an earlier fill; otherwise Update would
    // overwrite the soldier text that SetHP has just written.
    m_dispGearWindow = m_bFixHP = m_dispCommonDetail = false;
    m_arrow.Restart();
    ShowGuardedTower(*unit);
    return {Truncate(damage[0]), Truncate(damage[1])};
}

void BattleUnitStatusWindow::SetParameters(const BattleUnit& unit) {
    SetShown(m_labelAttack, Text::Attack(unit));
    SetShown(m_labelDefence, Text::Defence(unit));
    SetShown(m_labelIntelli, Text::Intelligence(unit));
    PartShown::Show(m_labelAgility, true);
    if (m_StatusIcon.size() > 3) PartShown::Show(m_StatusIcon[3], true);
    SetStatusPos();
    SetShown(m_labelAgility, Text::Agility(unit));
}

// Places the four parameters for the window's side. Any corps other than West uses East's columns,
// so Init has to store the corps before the first fill.
void BattleUnitStatusWindow::SetStatusPos() {
    const int side = m_corps == BattleUtil::eCorps::West ? 1 : 0;
    const std::array<Ref<Label>, 4> labels{m_labelAttack, m_labelDefence, m_labelIntelli, m_labelAgility};
    for (size_t i = 0; i < labels.size(); ++i) {
        if (!labels[i]) continue;
        labels[i]->Object()->SetLocalPosition({kLabelX[side][i], 3, 0});
        // Each caption stands over its number.
        if (const Ref<SceneObject> caption =
                labels[i]->Object()->Parent()->FindRecursive(fmt::format("Caption{}", i))) {
            caption->SetLocalPosition({kLabelX[side][i], caption->LocalPosition().y, 0});
        }
        if (i < m_StatusIcon.size() && m_StatusIcon[i]) m_StatusIcon[i]->SetLocalPosition({kIconX[side][i], 0, 0});
    }
}

// Sets the gauge straight to the unit's present soldiers, whereas AnimDamageGage runs it there
// from an earlier value.
void BattleUnitStatusWindow::SetHP(const BattleUnit& unit) {
    m_labelGageValue->SetText(Text::HPText(unit, unit.HP, true));
    m_HPAmount = Text::HPAmount(unit.HP, unit.maxHP);
    m_gageCtrl->Init();
    m_gageCtrl->AdjustSize(m_HPAmount);
}

void BattleUnitStatusWindow::SetSkills(const BattleUnit& unit) {
    const BattleSkillParam::Ptr first = Text::SkillAt(unit.GetBattleSkillID(0), unit.intelligence);
    m_SkillName[0]->SetText(Text::SkillLine(first));
    SetSkillPoint(unit, first);
    const BattleSkillParam::Ptr second = Text::SkillAt(unit.GetBattleSkillID(1), unit.intelligence);
    if (m_SkillName.size() > 1) {
        // Hides the whole second row, not just its text, so an old skill name left in the label
        // isn't seen. The first row's caption and height below depend on the same test.
        m_SkillName[1]->Object()->Parent()->SetActive(second != nullptr);
        if (second) m_SkillName[1]->SetText(Text::SkillLine(second));
    }
    m_SkillTagName[0]->SetText(second ? "スキル1" : "スキル");
    const Ref<SceneObject> block = m_SkillTagName[0]->Object()->Parent();
    block->SetLocalPosition({block->LocalPosition().x, second ? kFirstOfTwoSkillsY : kOnlySkillY, 0});
}

// Shows the points and blinks them when a skill is affordable. With costs of 30 and 50, 20 points
// are steady white, 40 blink white to yellow and 60 yellow to green. If just the second skill is
// affordable, the blink runs from white to green.
void BattleUnitStatusWindow::SetSkillPoint(const BattleUnit& unit, const BattleSkillParam::Ptr& first) {
    if (!first) {
        m_SkillPoint->SetText("-");
        return;
    }
    m_SkillPoint->SetText(FormatNumber(unit.skillpoint));
    const BattleSkillParam::Ptr second =
        unit.existSecondarySkill() ? Text::SkillAt(unit.GetBattleSkillID(1), unit.intelligence) : nullptr;
    const bool firstReady = unit.skillpoint >= first->m_SkillPoint;
    const bool secondReady = second && unit.skillpoint >= second->m_SkillPoint;
    const Ref<TweenColor> blink = m_SkillPoint->Object()->GetComponent<TweenColor>();
    if (!firstReady && !secondReady) {
        // Disabling the blink leaves the label at whatever colour it had reached, so white is
        // written after it.
        if (blink) blink->SetEnabled(false);
        m_SkillPoint->SetColor(Color::White());
        return;
    }
    if (!blink) return;
    blink->from = firstReady ? (secondReady ? kSkillReady : Color::White()) : Color::White();
    blink->to = secondReady ? kSecondReady : kSkillReady;
    blink->ForceReset(true);
    blink->Play(true);
}

// Works out what `attacker` would do to `unit`, the window's own unit. The arrow is set first and
// appears even when no damage is asked for. On the early returns the damage stays 0 and 0, which
// UpdateInfo passes on to the fills and to its caller.
void BattleUnitStatusWindow::SetDamagePreview(BattleUnit& unit, BattleUnit& attacker, bool dispDamage,
                                              bool calcDamageFlag, std::array<float, 2>& damage, bool& skillDamage) {
    using PartShown::Show;
    m_arrow.Show(unit, &attacker);
    damage = {0, 0};
    if (!dispDamage) {
        m_bDispMinMax = false;
        return;
    }
    if (!m_SpriteDamageBar.empty()) Show(m_SpriteDamageBar[0], true);
    if (m_SpriteDamageBar.size() > 1) Show(m_SpriteDamageBar[1], false);
    const BattleSkillParam::Ptr skill = attacker.battleSkillParam;
    // A skill with an area ID below 2 replaces the ordinary attack and skips the range test. Any
    // other skill falls through to the ordinary attack, which must reach the unit unless
    // calcDamageFlag is set.
    const bool nearSkill = skill && attacker.skillAreaID(*skill) < 2;
    if (!calcDamageFlag && !nearSkill && !Reaches(attacker, unit)) {
        Show(m_SpriteDamageBar[0], false);
        return;
    }
    if (nearSkill) {
        AttackContext context;
        context.aim = unit.GetGridPos();
        // The attacker's dead comrades are counted just for skills with a retreat rate, as of the
        // current turn.
        if (skill->m_RetreatRate > 0) {
            const Battle& battle = attacker.GetBattle();
            context.deadFriends =
                static_cast<int>(battle.GetDeadUnitList(attacker.corps, battle.turnCount.load(), 0).size());
        }
        const AttackElement element(attacker, unit, unit.HP, skill, false, context);
        // The element's damage is for one hit, so it is multiplied by the number of hits: 300 to
        // 400 with three hits previews 900 to 1200.
        damage = {element.totalMinDamage() * static_cast<float>(skill->m_AttackNum),
                  element.totalMaxDamage() * static_cast<float>(skill->m_AttackNum)};
        skillDamage = true;
    } else {
        const AttackElement element(attacker, unit, 0, nullptr, false);
        damage = {element.totalMinDamage(), element.totalMaxDamage()};
    }
    if (damage[0] < 0) damage[0] = 0;
    // While the tutorial runs, the player's own attack previews the unit's full soldiers as lowest
    // and highest, whatever was calculated: 500 soldiers give 500 and 500.
    if (TutorialFlow::Instance && attacker.isSelf) {
        damage = {static_cast<float>(unit.HP), static_cast<float>(unit.HP)};
    }
    m_minMaxCnt = 0;
    m_bDispMinMax = true;
    m_minMaxColor = skillDamage ? std::array<Color, 2>{kColorSkillSub, kColorSkill}
                                : std::array<Color, 2>{kColorAttackSub, kColorAttack};
    // The bar has to start in exactly the lowest damage's colour, because that colour is how
    // Update knows which value is on show.
    m_SpriteDamageBar[0]->SetColor(m_minMaxColor[0]);
}

// Runs after SetDamagePreview and stores both amounts, so Update can switch the fill later without
// the units.
void BattleUnitStatusWindow::SetPreviewFills(const BattleUnit& unit, float lowest, float highest) {
    const Text::Preview preview = Text::DamagePreview(unit.HP, unit.maxHP, lowest, highest);
    PartShown::Show(m_SpriteDamageBarMask, preview.mask);
    if (preview.mask) m_SpriteDamageBarMask->SetFillAmount(preview.maskFill);
    m_minDamageAmount = preview.minAmount;
    m_maxDamageAmount = preview.maxAmount;
    if (!m_SpriteDamageBar.empty()) m_SpriteDamageBar[0]->SetFillAmount(preview.barFill);
}

// The sub window is for a tower sharing the unit's cell, so fewer than two units there means there
// is nothing to show. The first guarded tower found is used, with no attacker and thus no damage
// preview.
void BattleUnitStatusWindow::ShowGuardedTower(const BattleUnit& unit) {
    if (!m_subWindow) return;
    const BattleUnitManager::List here = unit.GetBattle().units.GetUnitList(unit.GetGridPos(), false, true);
    if (here.size() < 2) return;
    for (BattleUnit* other : here) {
        if (!other->TowerWithGuard) continue;
        m_dispSubWindow = true;
        m_subWindow->UpdateInfo(other, nullptr);
        return;
    }
}

void BattleUnitStatusWindow::UpdateInfo(const BattleUnit& unit, const RDHTypes::StatusChange& sc) {
    SetShown(m_labelAttack, Text::AfterFactor(unit.attack, sc.atk, false));
    SetShown(m_labelDefence, Text::AfterFactor(unit.defence, sc.def, false));
    // The refresh knows no special commander: an unchanged value is white.
    if (sc.atk == 0) m_labelAttack->SetColor(Color::White());
    if (sc.def == 0) m_labelDefence->SetColor(Color::White());
}

void BattleUnitStatusWindow::AnimDamageGage(BattleUnit& src_unit, int init_hp) {
    const std::shared_ptr<BattleUnit> shown = m_unit.lock();
    // A hit on some other unit is ignored. If the shown unit is gone, the call goes ahead and a
    // unit that isn't a building becomes the shown one.
    if (shown && shown->uniqueID != src_unit.uniqueID) return;
    if (!src_unit.IsBuilding()) {
        m_unit = src_unit.weak_from_this();
        m_HPAmount = Text::HPAmount(src_unit.HP, src_unit.maxHP);
        m_gageCtrl->SetValueWithAnim(m_HPAmount, static_cast<float>(init_hp), static_cast<float>(src_unit.HP));
        Shaker::Activate(Object(), false, 0.2f, 0.015f, 1, 0);
        // From here Update rewrites the soldier number from the gauge each frame until the gauge
        // stops.
        m_bFixHP = true;
        return;
    }
    if (!src_unit.TowerWithGuard && m_subWindow) m_subWindow->AnimDamageGage(src_unit, init_hp);
}

void BattleUnitStatusWindow::SetActInfo(GameServer::eAct act, const BattleSkillParam::Element* elem) {
    std::string text;
    Color color;
    Vector2 frame;
    float size = 0;
    if (act == GameServer::eAct::Attack || act == GameServer::eAct::RangeAttack) {
        text = "攻撃";
        color = {1, 0.5921569f, 0, 1};
        frame = {224, 56};
        size = 24;
    } else if (act == GameServer::eAct::Skill && elem) {
        // The skill caption has two lines, hence the taller frame, 80 against 56, and the smaller
        // type.
        text = "スキル発動\n " + elem->m_Name + " Lv." + FormatNumber(elem->m_Lv);
        color = {1, 1, 0, 1};
        frame = {224, 80};
        size = 20;
    } else {
        // Other acts, and a skill without its element, leave the caption as it stands.
        return;
    }
    m_ActWindow->SetSize(frame);
    PartShown::Show(m_ActWindow, true);
    // Each tween is rewound before it plays, so a second act in a row shows its full animation
    // again.
    for (const Ref<UITweener>& tween : m_ActWindow->Object()->GetComponents<UITweener>()) {
        tween->ForceReset(true);
        tween->Play(true);
    }
    m_ActLabel->SetFontSize(size);
    m_ActLabel->SetText(text);
    m_ActLabel->SetColor(color);
    PartShown::Show(m_ActLabel, true);
    if (const Ref<TweenAlpha> fade = m_ActLabel->Object()->GetComponent<TweenAlpha>()) {
        fade->ForceReset(true);
        fade->Play(true);
    }
    if (const Ref<TweenPosition> slide = m_ActLabel->Object()->GetComponent<TweenPosition>()) {
        // The slide isn't played; the label goes directly to its end position.
        m_ActLabel->Object()->SetLocalPosition(slide->to);
    }
}

void BattleUnitStatusWindow::Open(bool reset) {
    for (const Ref<UITweener>& tween : {Ref<UITweener>(m_TweenAlpha), m_TweenPos}) {
        // Close may have left its 0.2 seconds in these shared tweens, which would hold up the
        // opening.
        if (tween) tween->forwardDelay = tween->reverceDelay = 0;
    }
    if (reset) ResetTween(Object(), true, TWEEN_GROUP);
    PlayTween(Object(), true, TWEEN_GROUP);
}

void BattleUnitStatusWindow::Close() {
    // With a sub window on show, this window waits CloseDelay while the sub window is told to
    // close at once. The delay must be set before the tweens play, and m_dispSubWindow cleared
    // after its last use.
    if (m_dispSubWindow) {
        for (const Ref<UITweener>& tween : {Ref<UITweener>(m_TweenAlpha), m_TweenPos}) {
            if (tween) tween->forwardDelay = tween->reverceDelay = CloseDelay;
        }
    }
    PlayTween(Object(), false, TWEEN_GROUP);
    if (m_dispSubWindow && m_subWindow) m_subWindow->Close();
    m_bUpdate = m_dispSubWindow = false;
    if (m_dispGearWindow) {
        if (CommanderDetailController::Instance) CommanderDetailController::Instance->Hide();
        m_dispGearWindow = false;
    }
}

void BattleUnitStatusWindow::OnTweenEnd(Ref<UITweener> tweener) {
    // The flag changes at the end of a tween, so it is still false while the window opens and
    // still true while it closes.
    m_disp = tweener->IsForward();
}

bool BattleUnitStatusWindow::tweening() const {
    return m_TweenPos && m_TweenPos->IsEnabled();
}

bool BattleUnitStatusWindow::sub_disp() const {
    return m_subWindow && m_subWindow->disp();
}

bool BattleUnitStatusWindow::sub_tweening() const {
    return m_subWindow && m_subWindow->tweening();
}

float BattleUnitStatusWindow::previewFill() const {
    return m_SpriteDamageBar.empty() ? 0 : m_SpriteDamageBar[0]->FillAmount();
}

bool BattleUnitStatusWindow::previewShowsHighest() const {
    return !m_SpriteDamageBar.empty() && m_SpriteDamageBar[0]->GetColor() == m_minMaxColor[1];
}

void BattleUnitStatusWindow::OnClickStatus() {
    const Ref<BattleMainManager> battle = BattleMainManager::Instance();
    // m_disp is still true during closing, so the fade is tested as well to refuse taps on a
    // moving window.
    if (!battle || !m_disp || (m_TweenAlpha && m_TweenAlpha->IsEnabled())) return;
    battle->OnClickUnitStatus(*this);
}

void BattleUnitStatusWindow::OnClickGear() {
    const Ref<BattleMainManager> battle = BattleMainManager::Instance();
    const std::shared_ptr<BattleUnit> unit = m_unit.lock();
    if (!battle || !unit || m_dispGearWindow || !m_disp) return;
    if (m_TweenAlpha && m_TweenAlpha->IsEnabled()) return;
    const BattleMode mode = battle->mode();
    if (mode != BattleMode::EastTurn && mode != BattleMode::WestTurn && mode != BattleMode::Replay) return;
    // A replay allows the gear window just in its normal mode and while paused. Outside a replay
    // it is refused in the battle's Main state.
    if (battle->replayMode != BattleReplayMode::None) {
        if (battle->replayMode != BattleReplayMode::Normal) return;
        if (!battle->replayWindow() || !battle->replayWindow()->pause()) return;
    } else if (battle->state() == BattleState::Main) {
        return;
    }
    if (tweening() || m_dispCommonDetail || !GearWindow::Instance) return;
    if (CommonBlackBoardController::Instance) {
        CommonBlackBoardController::Instance->Disp(clsCommonDefine::eLayer::UiHeightGame);
    }
    GearWindow::Instance->OpenCarried(unit->gearID, unit->gearLV, unit->gearExtraAbilities);
    // Blocks a second opening and makes Update attend to the gear window from the next frame.
    m_dispGearWindow = true;
}

void BattleUnitStatusWindow::UpdateGearWindow() {
    const Ref<GearWindow>& window = GearWindow::Instance;
    // Until the gear window is fully open its answer isn't read. Going back then clears the flag,
    // and Update returns to the soldier number.
    if (!window || window->GetWindowState() != CommonWindowController::eWindowState::eOpen) return;
    if (window->GetAnswer() == GearWindow::eAnswer::eBack) {
        if (CommonBlackBoardController::Instance) CommonBlackBoardController::Instance->Hide();
        window->Close();
        m_dispGearWindow = false;
        return;
    }
    window->Disp();
}

void BattleUnitStatusWindow::Update() {
    // The gear window takes precedence over the number. m_bFixHP survives meanwhile, so a gauge
    // that finished behind it still gets its final text once the window is closed.
    if (m_dispGearWindow) {
        UpdateGearWindow();
    } else if (m_bFixHP) {
        const std::shared_ptr<BattleUnit> unit = m_unit.lock();
        if (!unit) {
            m_bFixHP = false;
        } else {
            // Read once per frame, before the text: the frame that finds the gauge stopped still
            // writes the final number, and then ends the following.
            const bool playing = m_gageCtrl->isPlaying();
            std::string text = Text::HPText(*unit, Truncate(m_gageCtrl->numberValue()), false);
            // The green mark of soldiers above the maximum shows only while the gauge moves.
            if (!playing && text.starts_with("[00ff00]")) text.erase(0, 8);
            m_labelGageValue->SetText(text);
            if (!playing) m_bFixHP = false;
        }
    }
    if (!m_bDispMinMax || m_SpriteDamageBar.empty()) return;
    // Unscaled time keeps the flip at its own pace whatever the game's time scale. The counter
    // restarts at 0, so a frame that reaches 1.02 seconds drops the 0.02, and a long frame flips
    // the bar just once.
    m_minMaxCnt += Time::UnscaledDelta();
    if (m_minMaxCnt < MIN_MAX_SEC) return;
    m_minMaxCnt = 0;
    const Ref<Sprite>& bar = m_SpriteDamageBar[0];
    const bool showsLowest = bar->GetColor() == m_minMaxColor[0];
    // The fill and the colour change together: a bar in the lowest colour gets the highest fill
    // and colour, and the next flip brings the lowest back.
    bar->SetFillAmount(Text::PreviewFill(showsLowest ? m_maxDamageAmount : m_minDamageAmount));
    bar->SetColor(m_minMaxColor[showsLowest ? 1 : 0]);
}

void BattleUnitStatusWindow::FixedUpdate() {
    // Once Step returns false the arrow rests until UpdateInfo fills the window for a unit that
    // isn't a building.
    if (m_bUpdate) m_bUpdate = m_arrow.Step();
}

}  // namespace tw
