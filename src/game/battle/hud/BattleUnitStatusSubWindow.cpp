/*
 * Fills and animates a unit's small status window: its name, parameters, skills and soldiers, with
 * a preview of the lowest damage that an attacker would do. UpdateInfo loads a unit and stops any
 * count still running, so AnimDamageGage, which starts one, has to come after it. From then on
 * Update rewrites the soldiers' label from the gauge until the gauge stops. FixedUpdate steps the
 * arrow separately, for as long as m_bUpdate holds. Open and Close play one of two tween groups,
 * and OnTweenEnd records which way the tween ran.
 */
#include "game/battle/hud/BattleUnitStatusSubWindow.h"

#include "base/Number.h"
#include "game/battle/flow/BattleMainManager.h"
#include "game/battle/hud/BattleDamageGageController.h"
#include "game/battle/hud/BattleStatusText.h"
#include "game/battle/view/BattleBuildingObject.h"
#include "game/data/GlobalData.h"
#include "game/effects/runtime/Shaker.h"
#include "game/rules/AttackElement.h"
#include "game/rules/BattleUnit.h"
#include "game/ui/PartShown.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"
#include "widgets/Tweens.h"

namespace tw {
namespace {

namespace Text = BattleStatusText;

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kEnemyTint{1, 0, 1, 1};

// A value above the display limit is shown as the limit itself, unlike the soldiers' count, which
// turns into dashes.
void SetShown(const Ref<Label>& label, const Text::Shown& shown) {
    label->SetText(FormatNumber(std::min(shown.value, GlobalData::ParameterDispMax)));
    label->SetColor(shown.color);
}

// A unit that stands on several cells is covered as soon as one of them is. A null range covers
// nothing, which lets UpdateInfo go on to the attack range.
bool Covers(const CellMapPtr& range, const BattleUnit& unit) {
    if (!range) return false;
    if (range->Covers(unit.GetGridPos())) return true;
    for (const GridCell& cell : unit.multiGridPosList()) {
        if (range->Covers(cell)) return true;
    }
    return false;
}

void MoveY(const Ref<SceneObject>& object, float y) {
    if (object) object->SetLocalPosition({object->LocalPosition().x, y, 0});
}

}  // namespace

DEFINE_COMPONENT(BattleUnitStatusSubWindow) {
    BINDS(m_labelName, m_labelGageValue, m_window, m_SpriteDamageBar, m_SpriteDamageBarMask, m_SpriteBuilding,
          m_labelAttack, m_labelDefence, m_labelIntelli, m_ObjUnitIcon, m_ObjSkill, m_labelSkill, m_labelSkillTag,
          m_gageCtrl, m_UpIcon, m_DownIcon);
    SETTINGS(m_UpIconTween, m_DownIconTween);
    HANDLERS(OnTweenEnd);
}

void BattleUnitStatusSubWindow::Awake() {
    // Both lists hold exactly three entries from here: a shorter one is padded with empty entries,
    // a longer one is cut.
    m_UpIconTween.resize(3);
    m_DownIconTween.resize(3);
}

void BattleUnitStatusSubWindow::Start() {
    m_disp = m_bUpdate = false;
    m_TweenAlpha = Object()->GetComponent<TweenAlpha>();
    m_TweenPos = Object()->GetComponent<TweenPosition>();
}

// The four tower types share one picture per corps, and any other type takes the head picture.
const char* BattleUnitStatusSubWindow::BuildingSprite(const BattleUnit& unit) {
    const bool tower = unit.UnitType == eUnitType::Tower || unit.UnitType == eUnitType::Turrent ||
                       unit.UnitType == eUnitType::Yagura || unit.UnitType == eUnitType::ReinforceYagura;
    switch (unit.corps) {
        case BattleUtil::eCorps::East:
            return tower ? BattleBuildingObject::IconSpriteName_eastTower
                         : BattleBuildingObject::IconSpriteName_eastHead;
        case BattleUtil::eCorps::West:
            return tower ? BattleBuildingObject::IconSpriteName_westTower
                         : BattleBuildingObject::IconSpriteName_westHead;
        default:
            return tower ? BattleBuildingObject::IconSpriteName_NeutralTower
                         : BattleBuildingObject::IconSpriteName_westHead;
    }
}

// Each half is judged alone, so a count within the limit beside a maximum above it reads as a
// number, a slash and dashes. A value equal to the limit is still written out.
std::string BattleUnitStatusSubWindow::HPText(int hp, int maxHP) {
    const auto shown = [](int value) {
        return value > GlobalData::ParameterDispMax ? std::string("---") : FormatNumber(value);
    };
    return shown(hp) + "/" + shown(maxHP);
}

// Returns the previewed damage as a whole number, or 0 when there is no unit, no attacker or no
// range that reaches. A null unit leaves the window as it was.
int BattleUnitStatusSubWindow::UpdateInfo(BattleUnit* unit, BattleUnit* attacker) {
    using PartShown::Show;
    if (!unit) return 0;
    m_unit = unit->weak_from_this();
    m_bUpdate = true;
    m_arrow.Restart();
    m_window->SetColor(unit->corps == BattleUtil::eCorps::Enemy ? kEnemyTint : kWhite);
    // Ends a count begun for an earlier hit; otherwise Update would write those soldiers over the
    // label that SetStatusParam sets below.
    m_bFixHP = false;
    m_labelName->SetText(unit->userName);
    SetStatusParam(*unit);
    m_SpriteBuilding->SetSpriteName(BuildingSprite(*unit));
    SetSkillParam(*unit);
    // Hidden before the early returns, so that no preview of a previous attacker stays on the
    // gauge.
    Show(m_SpriteDamageBar, false);
    Show(m_SpriteDamageBarMask, false);
    if (!attacker) {
        m_arrow.Show(*unit, nullptr);
        return 0;
    }
    Show(m_SpriteDamageBar, true);
    // The range of the skill being chosen reaches first; without it, or short of the building, the attack range.
    const Ref<BattleMainManager> battle = BattleMainManager::Instance();
    const bool bySkill = battle && Covers(battle->m_SkillRangeArray, *unit);
    if (!bySkill && !Covers(attacker->GetAttackRange(true), *unit)) {
        Show(m_SpriteDamageBar, false);
        m_arrow.Show(*unit, attacker);
        return 0;
    }
    const BattleSkillParam::Ptr skill = attacker->battleSkillParam;
    float lowest = 0;
    // The skill's lowest damage is per hit and is multiplied by its number of hits: 120 a hit over
    // 3 hits gives 360. Without a skill, or with an area id of 2 or more, the plain attack is
    // reckoned instead.
    if (skill && attacker->skillAreaID(*skill) < 2) {
        const AttackElement element(*attacker, *unit, unit->HP, skill, false);
        lowest = element.totalMinDamage() * static_cast<float>(skill->m_AttackNum);
    } else {
        const AttackElement element(*attacker, *unit, 0, nullptr, false);
        lowest = element.totalMinDamage();
    }
    // A total below zero counts as no damage, so neither the bar nor the returned number shows a
    // gain.
    if (lowest < 0) lowest = 0;
    // The soldiers are capped as in SetStatusParam, so that the preview starts from the fill the
    // gauge shows. The same damage goes in as lowest and highest, as this window previews a single
    // figure.
    const Text::Preview preview = Text::DamagePreview(std::min(unit->HP, unit->maxHP), unit->maxHP, lowest, lowest);
    Show(m_SpriteDamageBarMask, preview.mask);
    if (preview.mask) m_SpriteDamageBarMask->SetFillAmount(preview.maskFill);
    m_SpriteDamageBar->SetFillAmount(preview.barFill);
    m_arrow.Show(*unit, attacker);
    return Truncate(lowest);
}

// A building's soldiers above its maximum are shown at the maximum; the unit itself keeps them.
void BattleUnitStatusSubWindow::SetStatusParam(const BattleUnit& unit) {
    const RDHTypes::StatusChange& sc = unit.GetStatusChange();
    // The flags in specialUnitEff go by index: 0 for soldiers, 1 for attack, 2 for defence, 3 for
    // intelligence. The last and the first only change the label's colour here.
    SetShown(m_labelAttack, Text::AfterFactor(unit.attack, sc.atk, unit.specialUnitEff[1]));
    SetShown(m_labelDefence, Text::AfterFactor(unit.defence, sc.def, unit.specialUnitEff[2]));
    SetShown(m_labelIntelli, {unit.intelligence, unit.specialUnitEff[3] ? Text::LABELCOLOR_UP : kWhite});
    const int hp = std::min(unit.HP, unit.maxHP);
    m_labelGageValue->SetText(HPText(hp, unit.maxHP));
    m_labelGageValue->SetColor(unit.specialUnitEff[0] ? Text::LABELCOLOR_UP : kWhite);
    m_HPAmount = Text::HPAmount(hp, unit.maxHP);
    m_gageCtrl->Init();
    m_gageCtrl->AdjustSize(m_HPAmount);
}

void BattleUnitStatusSubWindow::SetSkillParam(const BattleUnit& unit) {
    using PartShown::Show;
    const int first = unit.GetBattleSkillID(0), second = unit.GetBattleSkillID(1);
    // A negative id means no skill. The count, 0 to 2, is also the index into LAYOUTS below, which
    // therefore needs an entry for each.
    const int skills = second >= 0 ? 2 : first >= 0 ? 1 : 0;
    Show(m_ObjSkill, skills > 0);
    for (size_t i = 0; i < m_labelSkill.size() && i < 2; ++i) {
        const bool shown = static_cast<int>(i) < skills;
        Show(m_labelSkill[i], shown);
        if (i < m_labelSkillTag.size()) Show(m_labelSkillTag[i], shown);
        if (!shown) continue;
        m_labelSkill[i]->SetText(Text::SkillLine(Text::SkillAt(i == 0 ? first : second, unit.intelligence)));
        if (i < m_labelSkillTag.size())
            m_labelSkillTag[i]->SetText(skills == 1 ? "スキル" : i == 0 ? "スキル1" : "スキル2");
    }
    const Layout& layout = LAYOUTS[skills];
    // Only the height follows the number of skill lines; the width stays. The name, icon and
    // arrows have to move with it to keep their places in the window.
    m_window->SetSize({m_window->Size().x, layout.height});
    MoveY(m_labelName->Object(), layout.nameY);
    MoveY(m_ObjUnitIcon, layout.iconY);
    MoveY(m_UpIcon, layout.arrowY);
    MoveY(m_DownIcon, layout.arrowY);
}

// Expects unit.HP to be already reduced, with init_hp the count before the hit: from 900 to 650,
// the label runs down to 650. The end values are copied, so Update needs no unit while the gauge
// moves.
void BattleUnitStatusSubWindow::AnimDamageGage(BattleUnit& unit, int init_hp) {
    m_UpdateHP = unit.HP;
    m_MaxHP = unit.maxHP;
    m_HPAmount = Text::HPAmount(unit.HP, unit.maxHP);
    m_gageCtrl->SetValueWithAnim(m_HPAmount, static_cast<float>(init_hp), static_cast<float>(unit.HP));
    Shaker::Activate(Object(), false, 0.2f, 0.015f, 1, 0);
    m_bFixHP = true;
}

void BattleUnitStatusSubWindow::Open(bool reset, bool single) {
    const int group = single ? TWEEN_GROUP_SINGLE : TWEEN_GROUP_COMPANION;
    // Only a companion window waits before opening. A single one sets no delay and relies on Close
    // having put it back to zero.
    if (!single) {
        for (const Ref<UITweener>& tween : {Ref<UITweener>(m_TweenAlpha), m_TweenPos}) {
            if (tween) tween->forwardDelay = tween->reverceDelay = OpenDelay;
        }
    }
    if (reset) ResetTween(Object(), true, group);
    PlayTween(Object(), true, group);
    // Close reads this to play back the same group that was opened.
    m_dispSingle = single;
}

// Clearing the delays makes the window start closing at once. The arrow stops stepping here, but a
// running soldiers' count goes on to its end.
void BattleUnitStatusSubWindow::Close() {
    for (const Ref<UITweener>& tween : {Ref<UITweener>(m_TweenAlpha), m_TweenPos}) {
        if (tween) tween->forwardDelay = tween->reverceDelay = 0;
    }
    m_bUpdate = false;
    PlayTween(Object(), false, m_dispSingle ? TWEEN_GROUP_SINGLE : TWEEN_GROUP_COMPANION);
}

void BattleUnitStatusSubWindow::OnTweenEnd(Ref<UITweener> tweener) {
    // Set only when a tween ends, so a closing window still counts as displayed until it has
    // closed.
    m_disp = tweener->IsForward();
}

bool BattleUnitStatusSubWindow::tweening() const {
    return m_TweenPos && m_TweenPos->IsEnabled();
}

void BattleUnitStatusSubWindow::Update() {
    if (!m_bFixHP) return;
    // The numbers follow the gauge; above the display limit they are dashes.
    const int n = Truncate(m_gageCtrl->numberValue());
    const bool nOver = n > GlobalData::ParameterDispMax, maxOver = m_MaxHP > GlobalData::ParameterDispMax;
    if (m_gageCtrl->isPlaying()) {
        m_labelGageValue->SetText((nOver ? std::string("--- /") : FormatNumber(n) + "/") +
                                  (maxOver ? std::string(" ---") : FormatNumber(m_MaxHP)));
        return;
    }
    // Once the gauge stops, the exact final count is written a single time in place of the gauge's
    // passing value, and the label is then left alone until the next hit.
    m_bFixHP = false;
    const bool hpOver = m_UpdateHP > GlobalData::ParameterDispMax;
    m_labelGageValue->SetText((hpOver ? std::string("- /") : FormatNumber(m_UpdateHP) + "/") +
                              (maxOver ? std::string(" -") : FormatNumber(m_MaxHP)));
}

void BattleUnitStatusSubWindow::FixedUpdate() {
    // When the arrow reports that it has finished, stepping ends until UpdateInfo sets the flag
    // again.
    if (m_bUpdate) m_bUpdate = m_arrow.Step();
}

}  // namespace tw
