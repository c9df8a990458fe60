// The marks over a badge: the skill that may be used, the raised and lowered parameters and their cancel, and the
// equip button that shows the commander's gear.
#include "game/battle/hud/BattleUnitIcon.h"

#include <algorithm>

#include "engine/Time.h"
#include "game/battle/flow/BattleMainManager.h"
#include "game/battle/hud/BattleStatusText.h"
#include "game/battle/hud/BattleUnitIconSupport.h"
#include "game/battle/hud/ReplayWindow.h"
#include "game/battle/hud/detail/SkillRecordWindow.h"
#include "game/gear/GearWindow.h"
#include "game/rules/BattleUnit.h"
#include "game/ui/CommonBlackBoardController.h"
#include "widgets/Sprite.h"
#include "widgets/Tweens.h"
#include "widgets/UICamera.h"

namespace tw {
namespace {

/// How long the marks of a cancel wait before they shrink, and how long they shrink.
constexpr float kCancelWait = 2.5f, kShrinkSeconds = 0.8f;

}  // namespace

void BattleUnitIcon::SetDispSkillSprite(const BattleUnit& unit, bool forceUnDisp) {
    if (!m_SpriteSkillUsable) return;
    const auto usable = [&](int slot) {
        const int id = unit.GetBattleSkillID(slot);
        if (id == -1) return false;
        const BattleSkillParam::Ptr row = BattleStatusText::SkillAt(id, unit.intelligence);
        // A skill whose row the table lacks is no skill.
        return row && unit.skillpoint >= row->m_SkillPoint;
    };
    const bool able = !forceUnDisp && !unit.isDead() && unit.GetStatusChange().seal_skill < 1;
    const bool first = able && usable(0);
    const bool second = able && unit.existSecondarySkill() && usable(1);
    m_SpriteSkillUsable->Object()->SetActive(first || second);
    if (!first && !second) return;
    constexpr Color kGreen{0, 1, 0.25f, 1};
    const Ref<TweenColor> blink = m_SpriteSkillUsable->Object()->GetComponent<TweenColor>();
    if (!blink) return;
    blink->from = first ? Color{1, 1, 1, 1} : kGreen;
    blink->to = first && second ? kGreen : first ? Color{1, 1, 1, 0} : Color{0, 1, 0.25f, 0};
    blink->ForceReset(true);
    blink->Play(true);
}

void BattleUnitIcon::SetPUPIcon(const RDHTypes::StatusChange& sc) {
    const std::shared_ptr<BattleUnit> unit = m_unit.lock();
    if (!unit) return;
    m_statusChange = sc;
    const BattleStatusIcons::Values values = BattleSkillParam::GetValueTypesByStatusChange(sc);
    for (int i = 0; i < BattleStatusIcons::ICON_COUNT; ++i) {
        const Ref<Sprite>& mark = m_UpDownIcon[i];
        if (!mark) continue;
        const bool shown = BattleStatusIcons::IsSCRoughTypeExist(
            values, static_cast<BattleStatusIcons::eStatusChangRoughType>(i), *unit);
        mark->Object()->SetActive(shown);
        for (const Ref<UITweener>& tween : mark->Object()->GetComponents<UITweener>()) tween->SetEnabled(false);
        mark->Object()->SetLocalScale(
            {uniticon::kMarkSize * uniticon::kMarkShown * m_px, uniticon::kMarkSize * uniticon::kMarkShown * m_px, 1});
        mark->SetAlpha(allAlpha());
    }
}

void BattleUnitIcon::OnPressSkillIcon(Ref<SceneObject> go) {
    const std::shared_ptr<BattleUnit> unit = m_unit.lock();
    if (!go || !unit || allAlpha() == 0) return;
    // The page by the mark's name; another name reads the raised parameters.
    int page = 0;
    for (int i = 0; i < BattleStatusIcons::ICON_COUNT; ++i) {
        if (go->Name() == BattleStatusIcons::ICON_NAMES[i]) page = i;
    }
    SkillRecordWindow::OnPressStatusMark(*unit, static_cast<BattleStatusIcons::eStatusChangRoughType>(page));
}

void BattleUnitIcon::OnClickEquipButton(Ref<SceneObject>) {
    const std::shared_ptr<BattleUnit> unit = m_unit.lock();
    const Ref<BattleMainManager> battle = BattleMainManager::Instance();
    const Ref<GearWindow>& window = GearWindow::Instance;
    // Only the first finger opens it, and only onto a window that is closed, not one still opening or closing.
    if (!unit || !battle || !window || UICamera::CurrentTouchID() > 0 || allAlpha() == 0 || window->isOpen()) return;
    if (battle->replayMode == BattleReplayMode::None && !battle->isEndProc()) return;
    const BattleMode mode = battle->mode();
    if (mode != BattleMode::EastTurn && mode != BattleMode::WestTurn) return;
    // A turn begins with no command state yet, which is the board with nothing chosen, as the board's own touch reads
    // it; a unit chosen or a command under way keeps the gear closed.
    if (battle->state() != BattleState::Main && battle->state() != BattleState::None) return;
    if (battle->replayMode == BattleReplayMode::Normal && (!battle->replayWindow() || !battle->replayWindow()->pause()))
        return;
    m_DispGearDetail = true;
    // The dim goes behind the window, in the high layer where the window stands, as for the status window's gear
    // button: a dim of the front layer would lie over the window and swallow the touches of its buttons.
    if (CommonBlackBoardController::Instance) {
        CommonBlackBoardController::Instance->Disp(clsCommonDefine::eLayer::UiHeightGame);
    }
    window->OpenCarried(unit->gearID, unit->gearLV, unit->gearExtraAbilities);
}

void BattleUnitIcon::UpdateGearDetail() {
    using eWindowState = CommonWindowController::eWindowState;
    const Ref<GearWindow>& window = GearWindow::Instance;
    if (!m_DispGearDetail || !window) return;
    // The battle closes the window itself when it drops the selection; then there is nothing left to watch, and a
    // window that another part opens later answers that part.
    if (window->GetWindowState() == eWindowState::eClose) {
        m_DispGearDetail = false;
        return;
    }
    if (window->GetWindowState() != eWindowState::eOpen) return;
    if (window->GetAnswer() == GearWindow::eAnswer::eBack) {
        if (CommonBlackBoardController::Instance) CommonBlackBoardController::Instance->Hide();
        window->Close();
        m_DispGearDetail = false;
        return;
    }
    window->Disp();
}

void BattleUnitIcon::ResetStatusMarks(bool dead) {
    for (const Ref<Sprite>& mark : m_UpDownIcon) {
        if (mark) mark->SetColor({1, 1, 1, dead ? 0.f : 1.f});
    }
}

bool BattleUnitIcon::IsStatusIconShown(BattleStatusIcons::eStatusChangRoughType type) const {
    const Ref<Sprite>& mark = m_UpDownIcon[static_cast<int>(type)];
    return mark && mark->Object()->IsActive();
}

BattleStatusIcons::Cancelled BattleUnitIcon::PlayCancelStatusIconTween(const BattleSkillParam::Element& elem) {
    const std::shared_ptr<BattleUnit> unit = m_unit.lock();
    if (!m_statusChange || !unit) return {};
    BattleStatusIcons::Values values = BattleSkillParam::GetValueTypesByStatusChange(*m_statusChange);
    const BattleStatusIcons::Cancelled result =
        BattleStatusIcons::Cancel(values, BattleSkillParam::GetCancelTypesByElem(elem));
    const Ref<BattleMainManager> battle = BattleMainManager::Instance();
    const bool shortened = battle && battle->isSimpleIndirectSkillEffect();
    int k = 0;
    for (int i = 0; i < BattleStatusIcons::ICON_COUNT; ++i) {
        const Ref<Sprite>& mark = m_UpDownIcon[i];
        if (!mark || !mark->Object()->IsActive()) continue;
        if (BattleStatusIcons::IsSCRoughTypeExist(values, static_cast<BattleStatusIcons::eStatusChangRoughType>(i),
                                                  *unit))
            continue;
        m_bTweenAlphaPlay = true;
        // The marks that lose their reason shrink one after another.
        const float delay = shortened ? static_cast<float>(k) * 0.1f : static_cast<float>(k) * 0.25f + 2.0f;
        const Ref<TweenScale> shrink = UITweener::Begin<TweenScale>(mark->Object(), kShrinkSeconds);
        shrink->from = mark->Object()->LocalScale();
        shrink->to = {0, 0, 0};
        shrink->forwardDelay = shrink->reverceDelay = shrink->delay = delay;
        ++k;
    }
    if (m_bTweenAlphaPlay) m_waitDelay = kCancelWait;
    return shortened ? BattleStatusIcons::Cancelled{} : result;
}

void BattleUnitIcon::SkipStatusIconTween() {
    m_waitDelay = 0;
    m_bTweenAlphaPlay = false;
}

void BattleUnitIcon::UpdateStatusIcons() {
    if (!m_bTweenAlphaPlay) return;
    if (m_waitDelay > 0) m_waitDelay -= Time::Delta();
    bool shrinking = false;
    for (const Ref<Sprite>& mark : m_UpDownIcon) {
        if (!mark || !mark->Object()->IsActive()) continue;
        const Ref<TweenScale> shrink = mark->Object()->GetComponent<TweenScale>();
        if (!shrink || shrink->to != Vector3{0, 0, 0}) continue;
        const float share = mark->Object()->LocalScale().x / (uniticon::kMarkSize * uniticon::kMarkShown * m_px);
        mark->SetAlpha(allAlpha() * std::clamp(share, 0.0f, 1.0f));
        if (mark->Object()->LocalScale().x <= 0) {
            mark->Object()->SetActive(false);
        } else {
            shrinking = true;
        }
    }
    if (!shrinking && m_waitDelay <= 0) m_bTweenAlphaPlay = false;
}

}  // namespace tw
