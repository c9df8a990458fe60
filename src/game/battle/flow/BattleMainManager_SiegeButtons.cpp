// The two buttons of a united siege's board: the forced reboot, which closes the curtain, has the siege flow rebuild
// the field from the server's whole state and then stays locked for the time that the login names; and the
// transparency of the buildings behind which troops stand. Also the other battles' buttons that a siege leaves out.
#include <algorithm>

#include "engine/Time.h"
#include "game/battle/flow/BattleMainManager.h"
#include "game/battle/siege/BattleSiegeFlow.h"
#include "game/data/BattleEntryInfo.h"
#include "game/data/GlobalData.h"
#include "game/master/cpu_building_unit.h"
#include "game/net/GameServer.h"
#include "game/ui/LoadAnimManager.h"
#include "game/ui/LoadingIndicater.h"
#include "widgets/Button.h"
#include "widgets/Sprite.h"

namespace tw {
namespace {

const LoadAnimManager* Curtain() {
    return LoadAnimManager::Instance.Get();
}

bool IsCurtainOpen() {
    return !Curtain() || Curtain()->IsEndFadeOut();
}

/// The buildings' opacity while troops stand behind them, unless the player has made them whole.
constexpr float kSeeThrough = 0.7f;

/// How opaque the transparency button's picture stands: full while the buildings stay whole.
float TransparencyMarkAlpha() {
    return cpu_building_unit::HideUnitAlpha == kSeeThrough ? kSeeThrough : 1;
}

}  // namespace

void BattleMainManager::SetUpSiegeButtons() {
    if (m_buttonTransparent) {
        m_buttonTransparent->SetActive(m_siegeFlow != nullptr);
        if (const Ref<Sprite> mark = m_buttonTransparent->Background()) mark->SetAlpha(TransparencyMarkAlpha());
    }
    // A spectator has no whole state to rebuild from (the server keeps it for those who entered), and a siege has no
    // field battle's update.
    const bool shown = m_siegeFlow && !watchingMode && GlobalData::GetInstance().IsOpenRebootForceToBattleUS();
    if (m_siegeFlow && m_buttonUpdate) m_buttonUpdate->SetActive(false);
    // A siege plays as one long turn, so it has no past turns to watch again: the button would only stand there dull.
    for (const Ref<Button>& replay : m_buttonReplay) {
        if (replay) replay->Object()->SetActive(m_siegeFlow == nullptr);
    }
    // Nor does a siege offer the danger range, whose map it leaves empty, or the view that hides the controls step by
    // step, whose corner its waiting bar takes. A local raid, which keeps the other buttons of a battle against the
    // computer, leaves the danger map empty too, so it goes there as well. The set-up of every other battle kind
    // shows the danger range again as the login allows; the view button has no other owner.
    if (BattleEntryInfo::isUnitedSiege() && m_buttonDispDangerRange)
        m_buttonDispDangerRange->Object()->SetActive(false);
    if (m_buttonView) m_buttonView->Object()->SetActive(m_siegeFlow == nullptr);
    if (m_buttonRebootForce) m_buttonRebootForce->SetActive(shown);
    // The siege's own buttons stand where the three-way mark does.
    if (m_3wayDLMark) m_3wayDLMark->SetActive(m_siegeFlow == nullptr);
    if (m_spriteRebootForce) m_spriteRebootForce->SetActive(false);
    m_defineWaitTimeRebootForce = std::max(0.0f, GlobalData::GetInstance().GetWaitTimeRebootForceUS());
    m_waitTimeRebootForce = 0;
    m_isSelfDeadRebootForceUS = false;
    m_rebootState = RebootState::None;
}

void BattleMainManager::OnClickTransparent() {
    // Only while the siege waits on its history may the board change under the player.
    if (GameServer::IsCalcRequest() && !GameServer::IsCalcRequest(GameServer::Wtb::Next.id)) return;
    m_battle->units.SetTransparentBuildingUnit();
    cpu_building_unit::HideUnitAlpha = cpu_building_unit::HideUnitAlpha == kSeeThrough ? 1 : kSeeThrough;
    if (m_buttonTransparent) {
        if (const Ref<Sprite> mark = m_buttonTransparent->Background()) mark->SetAlpha(TransparencyMarkAlpha());
    }
}

void BattleMainManager::OnClickRebootForceToBattleUS() {
    if (m_siegeFlow && m_rebootState == RebootState::None) m_rebootState = RebootState::FadeStart;
}

void BattleMainManager::DisableUpdateButton_US(float time) {
    if (time > 0) m_waitTimeRebootForce = time;
    if (m_spriteRebootForce) {
        m_spriteRebootForce->SetActive(true);
        m_spriteRebootForce->SetFillAmount(1);
    }
    if (m_buttonRebootForce) m_buttonRebootForce->SetTouchable(false);
}

void BattleMainManager::UpdateRebootButton() {
    if (!m_siegeFlow || !m_buttonRebootForce || !m_buttonRebootForce->Object()->IsActive()) return;
    // The lock runs down only while the field can be seen.
    if (m_waitTimeRebootForce > 0 && IsCurtainOpen()) {
        m_waitTimeRebootForce = std::max(0.0f, m_waitTimeRebootForce - Time::Delta());
        if (m_spriteRebootForce) {
            m_spriteRebootForce->SetActive(m_waitTimeRebootForce > 0);
            if (m_defineWaitTimeRebootForce > 0)
                m_spriteRebootForce->SetFillAmount(m_waitTimeRebootForce / m_defineWaitTimeRebootForce);
        }
    }
    const bool closing = Curtain() && Curtain()->IsFadeIn();
    // Before the siege begins there is no field to rebuild.
    const bool usable = m_mode != eMode::BattleFinish && m_mode != eMode::BattleNotStartedYet &&
                        m_siegeFlow->HasBegun() && !closing && !m_siegeFlow->IsSelfDeadLastHistoryUS() &&
                        !m_isSelfDeadRebootForceUS;
    m_buttonRebootForce->SetTouchable(usable && m_waitTimeRebootForce <= 0);
    m_buttonRebootForce->UpdateColor(usable);
}

void BattleMainManager::UpdateReboot() {
    if (!m_siegeFlow) return;
    switch (m_rebootState) {
        case RebootState::None: break;
        case RebootState::FadeStart:
            ShowLoading(true);
            FadeOut();
            m_rebootState = RebootState::Request;
            if (m_defineWaitTimeRebootForce > 0) DisableUpdateButton_US(m_defineWaitTimeRebootForce);
            break;
        case RebootState::Request:
            if (Curtain() && Curtain()->IsEndFadeIn()) {
                m_siegeFlow->RequestRebootForce();
                m_rebootState = RebootState::FadeWait;
            } else if (!Curtain() || !Curtain()->IsFadeIn()) {
                m_rebootState = RebootState::None;
            }
            break;
        case RebootState::FadeWait:
            if (IsCurtainOpen() || !m_siegeFlow->IsRebootRequestInFlight()) m_rebootState = RebootState::None;
            break;
    }
}

}  // namespace tw
