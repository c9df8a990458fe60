/*
 * Shows one gear in a panel: icon, level, stats, skills, and a second page for extra abilities
 * when they need it. UpdateParameter fills everything from a GearInfo, and UnSelect puts back the
 * empty look, which is also the answer to a gear without data or a row. The granting and resetting
 * of abilities build on that fill and add their text or fade. The two pages slide under one clip,
 * whose offset decides which page mark is lit.
 */
#include "game/gear/enpower/GearInfoParameter.h"

#include <array>
#include <cmath>

#include "game/core/assets/GearIconLoader.h"
#include "game/gear/GearExtraAbilityDispController.h"
#include "game/gear/GearUtil.h"
#include "game/master/BattleSkillParam.h"
#include "game/master/CitySkillParam.h"
#include "widgets/Atlas.h"
#include "widgets/Label.h"
#include "widgets/Panel.h"
#include "widgets/Sprite.h"
#include "widgets/UIDraggablePanel.h"
#include "widgets/UITweener.h"

namespace tw {

namespace {

constexpr const char* kMultiplierSuffix = "倍";
/// The blank mark of a place without gear, from the common atlas.
constexpr const char* kNoGearIcon = "gear_blank";
/// The room of the effect under the values, three lines high, and the first of its lines, which skills take.
constexpr float kEffectRoom = 48;
constexpr float kSkillLine = 16;
constexpr int kResetFadeGroup = 11;
constexpr const char* kPageInView = "UI_main_window_page_00";
constexpr const char* kPageAside = "UI_main_window_page_01";
constexpr Color kJobEnabled{1, 1, 1, 1};
constexpr Color kJobDisabled = Color::FromBytes(124, 104, 72);

// The colour is written every time, white by default, so a label does not keep the tint of the
// gear shown before.
void SetText(const Ref<Label>& label, const std::string& text, Color color = Color::White()) {
    if (!label) return;
    label->SetPlainText(text);
    label->SetColor(color);
}

}  // namespace

DEFINE_COMPONENT(GearCountGauge) {
    BINDS(m_SpriteBar, m_LabelCount);
}

// Shows copies held against copies needed, as in "3/5". With no gear or no row it falls back to
// "0/1" in the short colour.
void GearCountGauge::UpdateParameter(const GearInfo* info) {
    int count = 0;
    int needed = 1;
    std::string text = "0/1";
    if (info && info->gearData && info->gearParam) {
        count = info->gearData->count;
        needed = info->gearParam->m_GearLevelUpCount;
        text = std::to_string(count);
        // At the highest level there is nothing left to collect for, so only the count is shown,
        // such as "7".
        if (info->gearData->level < info->gearParam->m_GearLevelMax) text += "/" + std::to_string(needed);
    }
    if (m_LabelCount) m_LabelCount->SetPlainText(text);
    if (m_SpriteBar) m_SpriteBar->SetColor(count < needed ? kShortColor : kEnoughColor);
}

DEFINE_COMPONENT(GearSoldierTypeIcon) {
    BINDS(m_SpriteIcons);
}

void GearSoldierTypeIcon::UpdateParameter(const GearParam::Ptr& row) {
    m_bFilled = row != nullptr;
    for (int job = 0; job < std::ssize(m_SpriteIcons); ++job) {
        // Each bit of m_Job allows one icon, counted from the lowest: a value of 5, binary 101,
        // lights icons 0 and 2. Without a row, all are dimmed.
        const bool allowed = row && (row->m_Job >> job & 1) != 0;
        if (m_SpriteIcons[job]) m_SpriteIcons[job]->SetColor(allowed ? kJobEnabled : kJobDisabled);
    }
}

DEFINE_COMPONENT(GearInfoParameter) {
    BINDS(m_LabelGearName, m_SpriteGearIconFrame, m_SpriteGearIcon, m_GearCountGauge, m_GearSoldierTypeIcon,
          m_LabelLevelNum, m_LabelAgilityNum, m_LabelSoldierNum, m_LabelAttackNum, m_LabelDefenceNum,
          m_LabelInteligenceNum, m_LabelDescription);
    SETTINGS(m_LabelBattleSkill, m_LabelCastleSkill, m_ExtraAbilityDispController, m_PanelObject, m_MaskObject,
             m_SpritePageMarks);
    HANDLERS(OnPressGearInfoParameter, OnReleaseGearInfoParameter);
}

// A screen may fill the panel before it first starts; the empty look must not undo that fill.
void GearInfoParameter::Start() {
    // The pages are two clips wide, however little of the second its abilities fill.
    if (const Ref<Panel> clip = m_PanelObject ? m_PanelObject->GetPanel() : Ref<Panel>()) {
        Rect pages = clip->ClipRect();
        // Takes out the offset the clip has at this moment, so the bounds describe the pages at
        // rest.
        pages.x -= clip->ClipRange().x;
        pages.width *= 2;
        m_PanelObject->SetContentBounds(pages);
    }
    // UpdateParameter sets m_bFilled, so a panel filled before this point keeps its gear.
    if (!m_bFilled) UnSelect();
}

// Follows the clip after the frame's movement, so the marks change during a drag and not only once
// it ends.
void GearInfoParameter::LateUpdate() {
    if (m_SpritePageMarks.empty() || !m_PanelObject) return;
    const Ref<Panel> clip = m_PanelObject->GetPanel();
    if (!clip || clip->ClipRange().z <= 0) return;
    const Vector4 range = clip->ClipRange();
    // The marks switch at half a clip: with a width of 400, an offset of 199 still lights the
    // first and 200 the second.
    const int inView = range.x < range.z / 2 ? 0 : 1;
    for (int page = 0; page < std::ssize(m_SpritePageMarks); ++page) {
        if (m_SpritePageMarks[page]) m_SpritePageMarks[page]->SetSpriteName(page == inView ? kPageInView : kPageAside);
    }
}

void GearInfoParameter::UpdateParameter(const GearInfo& info, bool activeState) {
    const GearParam::Ptr& row = info.gearParam;
    // Leaves through UnSelect, which clears every field, so nothing of the previous gear remains
    // beside the missing one.
    if (!info.gearData || !row) return UnSelect();
    m_bFilled = true;
    using Stat = GearParam::eStat;
    SetText(m_LabelGearName, row->m_Name);
    m_SpriteGearIcon->SetAtlas(GearIconLoader::GetInstance().GetIcon(info.gearData));
    m_SpriteGearIcon->SetSpriteName(GearUtil::CreateGearIconTextureName(row->m_IconTextureID));
    m_SpriteGearIconFrame->SetSpriteName(GearUtil::CreateGearIconFrameTextureName(row->m_Rank));
    m_GearCountGauge->UpdateParameter(&info);
    m_GearSoldierTypeIcon->UpdateParameter(row);
    SetText(m_LabelLevelNum, std::to_string(info.gearData->level));
    SetText(m_LabelAgilityNum, std::to_string(row->m_Agility_fix), GearUtil::GetAmountColor(row->m_Agility_fix));
    const std::array<std::pair<Ref<Label>, Stat>, 4> bonuses{{{m_LabelSoldierNum, Stat::Strength},
                                                              {m_LabelAttackNum, Stat::Attack},
                                                              {m_LabelDefenceNum, Stat::Defence},
                                                              {m_LabelInteligenceNum, Stat::Intelligence}}};
    for (const auto& [label, stat] : bonuses) {
        SetText(label, GearParam::GetAddValueText(row, stat, kMultiplierSuffix), GearUtil::GetAddValueColor(row, stat));
    }
    // An id of 0 or less means no skill and is not looked up. An id without an entry also ends as
    // an empty name, which hides its line.
    const BattleSkillParam::Ptr battle =
        row->m_BattleSkillID > 0 ? BattleSkillParam::Get(row->m_BattleSkillID) : nullptr;
    const CitySkillParam::Ptr castle = row->m_CitySkillID > 0 ? CitySkillParam::Get(row->m_CitySkillID) : nullptr;
    ShowSkills(battle ? battle->m_Name : "", castle ? castle->m_Name : "");
    SetText(m_LabelDescription, row->m_Desc_effect);
    // Must run before the abilities are redrawn: a fade left over from UpdateGearResetExtraAbility
    // would otherwise act on the new gear's abilities.
    StopResetFade();
    if (m_ExtraAbilityDispController) m_ExtraAbilityDispController->UpdateDisp(info.gearData, activeState);
    // Asked only after UpdateDisp, as the answer depends on the abilities just shown. Without the
    // controller there is a single page.
    ShowSecondPage(m_ExtraAbilityDispController && m_ExtraAbilityDispController->IsActiveScroll());
}

// With one page, the panel is first brought back to it, then scrolling is switched off and the
// mask shown. Otherwise it could be locked halfway between pages.
void GearInfoParameter::ShowSecondPage(bool shown) {
    if (!shown) ResetParameterPanelPosition();
    if (m_PanelObject) m_PanelObject->SetEnabled(shown);
    if (m_MaskObject) m_MaskObject->SetActive(!shown);
}

// The page object and the clip's offset go back to 0 together, since the view depends on both.
// Momentum and spring are stopped too, or they would carry the pages away again.
void GearInfoParameter::ResetParameterPanelPosition() {
    if (!m_PanelObject) return;
    SceneObject& pages = *m_PanelObject->Object();
    pages.SetLocalPosX(0);
    if (const Ref<Panel> clip = m_PanelObject->GetPanel()) {
        Vector4 range = clip->ClipRange();
        range.x = 0;
        clip->SetClipRange(range);
    }
    m_PanelObject->SetCurrentMomentum(Vector3(0));
    m_PanelObject->DisableSpring();
}

// The press needs nothing of its own: the pages stop gliding under the finger by themselves.
void GearInfoParameter::OnPressGearInfoParameter() {}

void GearInfoParameter::OnReleaseGearInfoParameter() {
    // Scrolling is switched off by ShowSecondPage when there is only one page, so there is nothing
    // to settle then.
    if (!m_PanelObject || !m_PanelObject->IsEnabled()) return;
    const Ref<Panel> clip = m_PanelObject->GetPanel();
    if (!clip) return;
    const Vector4 range = clip->ClipRange();
    const float width = range.z;
    if (width <= 0) return;
    const int page = std::fmod(range.x, width) < width / 2 ? 0 : 1;
    const Vector3 at = m_PanelObject->Object()->LocalPosition();
    // The remaining momentum is dropped so that it does not compete with the spring.
    m_PanelObject->SetCurrentMomentum(Vector3(0));
    // The pages move against the clip's offset, hence the minus: with a width of 400, the second
    // page rests at x = -400. Height and depth are kept.
    m_PanelObject->SpringTo({-page * width, at.y, at.z});
}

void GearInfoParameter::UpdateGearGrantExtraAbility(int index, const GearInfo& info) {
    // The full refresh comes first, so that the text effect plays on the ability that is already
    // in its new state.
    UpdateParameter(info, true);
    if (m_ExtraAbilityDispController) {
        m_ExtraAbilityDispController->PlayGrantExtraAbilityText(index, GearExtraAbilityDispController::eState::Grant);
    }
}

void GearInfoParameter::UpdateGearResetExtraAbility() {
    if (!m_ExtraAbilityDispController) return;
    const Ref<SceneObject> abilities = m_ExtraAbilityDispController->Object();
    // Rewound before it is played, so a second reset starts the fade from its beginning.
    ResetTween(abilities, true, kResetFadeGroup);
    PlayTween(abilities, true, kResetFadeGroup);
}

// Puts the fade back to its start and not merely on hold, so the abilities are not left partly
// faded.
void GearInfoParameter::StopResetFade() {
    if (m_ExtraAbilityDispController) StopTweenAtStart(m_ExtraAbilityDispController->Object(), true, kResetFadeGroup);
}

void GearInfoParameter::ShowSkills(const std::string& battle, const std::string& castle) {
    for (const auto& [label, name] : {std::pair{m_LabelBattleSkill, &battle}, std::pair{m_LabelCastleSkill, &castle}}) {
        if (!label) continue;
        SetText(label, *name);
        // The label's parent is switched, so whatever else sits under it vanishes with an empty
        // skill.
        label->Object()->Parent()->SetActive(!name->empty());
    }
    if (!m_LabelDescription) return;
    SceneObject& effect = *m_LabelDescription->Object();
    // The resting place is remembered once, on the first call. Measuring from the current position
    // instead would push the text further down with each gear that has a skill.
    if (!m_EffectHome) m_EffectHome = effect.LocalPosition();
    const bool skills = !battle.empty() || !castle.empty();
    // With a skill the text moves down by 8, half a line of 16, and its room shrinks from 48 to
    // 32, so it fills the two lines left. One skill or two make no difference.
    effect.SetLocalPosY(m_EffectHome->y - (skills ? kSkillLine / 2 : 0));
    m_LabelDescription->SetShrinkToFit(true, skills ? kEffectRoom - kSkillLine : kEffectRoom);
}

// Also called from Start for a panel that has not been filled. Clearing m_bFilled marks it as
// empty again.
void GearInfoParameter::UnSelect() {
    m_bFilled = false;
    SetText(m_LabelGearName, "");
    m_SpriteGearIcon->SetAtlas(Atlas::Common());
    m_SpriteGearIcon->SetSpriteName(kNoGearIcon);
    m_SpriteGearIconFrame->SetSpriteName(GearUtil::CreateGearIconFrameTextureName(GearParam::RankC));
    m_GearCountGauge->UpdateParameter(nullptr);
    m_GearSoldierTypeIcon->UnSelect();
    for (const Ref<Label>& label : {m_LabelLevelNum, m_LabelAgilityNum, m_LabelSoldierNum, m_LabelAttackNum,
                                    m_LabelDefenceNum, m_LabelInteligenceNum}) {
        SetText(label, "0");
    }
    ShowSkills("", "");
    SetText(m_LabelDescription, "");
    // Stops the fade before the ability display is emptied, in the same order as UpdateParameter.
    StopResetFade();
    if (m_ExtraAbilityDispController) m_ExtraAbilityDispController->UpdateDisp(nullptr, false);
    // The empty panel carries no mask, unlike a gear with a single page, for which ShowSecondPage
    // turns it on.
    if (m_MaskObject) m_MaskObject->SetActive(false);
    ResetParameterPanelPosition();
}

}  // namespace tw
