// The level-up panel of the enhancement tab, the level-ups with copies and battle points or with the level-up item,
// and the limit break.
#include <fmt/format.h>

#include "game/data/GearManager.h"
#include "game/data/GlobalData.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/gear/enpower/GearEnpowerAnimManager.h"
#include "game/gear/enpower/GearEnpowerListController.h"
#include "game/gear/enpower/GearEnpowerManager.h"
#include "game/gear/enpower/GearInfoParameter.h"
#include "game/master/GameMessage.h"
#include "game/net/GameServer.h"
#include "game/net/eResultExtension.h"
#include "game/ui/ConfirmWindow.h"
#include "game/ui/PartShown.h"
#include "messages/gear_enpower.h"
#include "widgets/Button.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"
#include "widgets/Tweens.h"

namespace tw {

namespace {

constexpr Color kHintColor{0.29411766f, 0.2509804f, 0, 1};
constexpr Color kLimitBreakHintColor{1, 1, 0, 1};
/// The hint pulses from unseen to full; the one that offers a limit break, from this.
constexpr float kLimitBreakHintFaintest = 0.65f;
// Marks the battle-point cost while the player holds fewer points than it.
constexpr Color kCostShortColor{1, 0, 0, 1};

// Tolerates a missing button. Availability is set even on a button that is being hidden, so it
// holds no stale state when it is shown again.
void Enable(const Ref<Button>& button, bool shown, bool enabled) {
    if (!button) return;
    button->Object()->SetActive(shown);
    button->SetAvailable(enabled);
}

}  // namespace

// Read afresh on each refresh of the panel. A callback that changes points or item counts must
// therefore store them before it calls setActiveGearInfoWindow, or the buttons follow the old
// numbers.
GearEnpowerRules::Holdings GearEnpowerManager::Holdings() const {
    return {.battlePoint = PlayerData().battlePoint,
            .levelUpItems = m_LevelUpItemNum,
            .limitBreakItems = m_LimitBreakItemNum,
            .itemLevelUpOpen = GlobalData::GetInstance().IsOpenGearLevelUpItem()};
}

// ---- The panel ----

void GearEnpowerManager::setActiveGearInfoWindow(const GearInfoPtr& gear) {
    using GearEnpowerRules::ePanel;
    using PartShown::Show;
    // A null gear, or one without data or a table row, comes back as eNoGear. The dereferences of
    // `gear` further down rely on that: they run only for the other kinds.
    const GearEnpowerRules::LevelUpPanel panel = GearEnpowerRules::DecideLevelUpPanel(gear.get(), Holdings());
    Show(m_SpriteLevelUpMask, panel.mask);
    Show(m_GearInfoParameterLevelUp, panel.nextLevelShown);
    Show(m_LevelUpArrow, panel.costShown);
    Show(m_OugonCost, panel.costShown);
    // This button stays in place and is only greyed out, while the item and limit-break buttons
    // can disappear altogether.
    Enable(m_ButtonLevelUp, true, panel.levelUpEnabled);
    Enable(m_ButtonLevelUp2, panel.itemLevelUpShown, panel.itemLevelUpEnabled);
    Enable(m_ButtonLimitBreak, panel.limitBreakShown, panel.limitBreakEnabled);
    // The label is shared by all hints, so its plain look is restored first. Without this, the
    // outline and yellow of a limit-break hint would stay on the next gear's text.
    m_LabelExplain->SetEffect(LabelEffect::None);
    m_LabelExplain->SetEffectDistance({0, 0});
    m_LabelExplain->SetColor(kHintColor);
    const Ref<TweenAlpha> pulse = m_LabelExplain->Object()->GetComponent<TweenAlpha>();
    if (pulse) pulse->from = panel.kind == ePanel::eLimitBreakDue ? kLimitBreakHintFaintest : 0;
    switch (panel.kind) {
        case ePanel::eNoGear:
            m_LabelExplain->SetPlainText(GameMessage::Get(Msg::GearEnpower_SelectGear));
            // Both panels are emptied here because the updates after the switch are skipped when
            // there is no gear.
            m_GearInfoParameter->UnSelect();
            m_GearInfoParameterLevelUp->UnSelect();
            break;
        case ePanel::eMaxLevel: m_LabelExplain->SetPlainText(GameMessage::Get(Msg::GearLevelMax)); break;
        case ePanel::eLimitBreakDue:
            m_LabelExplain->SetPlainText(kLimitBreakHint);
            m_LabelExplain->SetColor(kLimitBreakHintColor);
            m_LabelExplain->SetEffect(LabelEffect::Outline);
            m_LabelExplain->SetEffectDistance({3, 3});
            break;
        case ePanel::eLevelUp: m_LabelExplain->SetPlainText(""); break;
    }
    Show(m_LabelExplain, panel.kind != ePanel::eLevelUp);
    // The paper backs only the two plain hints; the limit-break hint stands without it, on its
    // outline.
    Show(m_SpriteExplainPaper, panel.kind == ePanel::eNoGear || panel.kind == ePanel::eMaxLevel);
    if (panel.kind == ePanel::eLevelUp) {
        // Kept beyond the display: CallbackGearLevelupRequest takes exactly this amount from the
        // player's points. The other kinds leave the field as it was.
        m_LevelUpOugon = panel.cost;
        m_LabelOugonConst->SetPlainText(std::to_string(panel.cost));
        m_LabelOugonConst->SetColor(panel.costShort ? kCostShortColor : Color::White());
    }
    if (panel.nextLevelShown) {
        // The preview is built on a copy, so the owned gear keeps its level. When the table has no
        // row for the next level, UpdateParameter shows the empty look instead.
        if (const GearInfoPtr next = GearEnpowerRules::CreateLevelUpGearInfo(*gear)) {
            m_GearInfoParameterLevelUp->UpdateParameter(*next, false);
        }
    }
    if (panel.kind != ePanel::eNoGear) m_GearInfoParameter->UpdateParameter(*gear, false);
}

// ---- Level-up with copies and battle points ----

void GearEnpowerManager::OnClickLevelUpButton() {
    // The blocker may drop while a request still runs, so the state decides.
    if (m_State != eState::eMain || !m_SelectGearInfo) return;
    // Only the question is set up here. The request goes out from UpdateLevelUpConfirm once the
    // answer is yes.
    ConfirmWindow::Instance->SetText(kLevelUpQuestion);
    m_Modal.OpenConfirm();
    m_State = eState::eGearLevelUpConfirm;
}

// Does nothing until AnsweredYes reports true, so it can be called repeatedly while the window is
// open.
void GearEnpowerManager::UpdateLevelUpConfirm() {
    if (!AnsweredYes()) return;
    levelUpRequest();
}

// Needs a chosen gear, which OnClickLevelUpButton has checked. The state moves to waiting before
// the request is sent, so the callback's own change of state comes last.
void GearEnpowerManager::levelUpRequest() {
    kit::ShowBusy(true);
    m_State = eState::eGearLevelUpApiResponseWait;
    GameServer::Gear::Powerup(Bind(this, &GearEnpowerManager::CallbackGearLevelupRequest),
                              {.manageId = m_SelectGearInfo->gearData->managementID}, GameServer::eRetry::None);
}

// The points are taken here, by the cost that the panel showed; the reply's own total is not read.
void GearEnpowerManager::CallbackGearLevelupRequest(const RDHGearPowerup& reply) {
    kit::ShowBusy(false);
    // A network error is looked at before the reply's result code, and each has its own text. Both
    // leave here before points or gear are touched.
    if (reply.IsErrorHappened()) return OpenErrorWindow(reply.GetNetErrorMsg());
    if (!reply.Succeeded()) return OpenErrorWindow(eResultExtension::ToMessageString(reply.GetResult()));
    // Must come before setActiveGearInfoWindow, which overwrites m_LevelUpOugon with the cost of
    // the following level. With 1000 points and a cost of 300, 700 remain, and the panel is then
    // decided against those 700.
    PlayerData().battlePoint -= m_LevelUpOugon;
    ShowPoints();
    // The same object is handed to the panel's info and to the owned gear, so both speak of the
    // raised gear.
    auto gear = std::make_shared<GearData>(reply.gear);
    m_LevelUpGearInfo = GearInfo::Of(gear);
    setActiveGearInfoWindow(m_LevelUpGearInfo);
    OwnedGear().Replace(gear);
    m_Modal.End();
    // The gear is not ready for another level-up yet: the owned list and the decks are fetched
    // again first, and only then does the state return to eMain.
    m_State = eState::eGearGetListRequest;
}

// Empties the owned gear before asking for it anew. m_LevelUpGearInfo keeps its own hold on the
// raised gear, which is how the next step still knows what to look for.
void GearEnpowerManager::UpdateGearGetListRequest() {
    GearManager& owned = OwnedGear();
    owned.Clear();
    owned.KickGearGetlist();
    owned.KickGearGetdeck();
    m_State = eState::eGearGetListResponseWait;
}

// Waits until no request is running, which covers both the list and the decks, then finds the
// raised gear by its management id.
void GearEnpowerManager::UpdateGearGetListResponseWait() {
    if (GameServer::IsCalcRequest()) return;
    const int managementID = m_LevelUpGearInfo->gearData->managementID;
    const GearPtr fetched = OwnedGear().GetGearDataByManageId(managementID);
    // If the fetched list lacks the gear, the copy from the level-up reply stays chosen, so the
    // selection is not null here.
    m_SelectGearInfo = fetched ? GearInfo::Of(fetched) : m_LevelUpGearInfo;
    setActiveGearInfoWindow(m_SelectGearInfo);
    RebuildList(false);
    m_State = eState::eMain;
}

// ---- Level-up with the level-up item ----

void GearEnpowerManager::OnClickLevelUpButton2() {
    // The same guard as for the other level-up: a click counts only in the main state and with a
    // gear chosen, since the later steps read m_SelectGearInfo unchecked.
    if (m_State != eState::eMain || !m_SelectGearInfo) return;
    ConfirmWindow::Instance->SetText(
        GameMessage::Get(Msg::GearItemLevelUpMessage, {{GameMessage::eKeyword::STR1, m_LevelUpItemName}}) +
        fmt::format("\n（所持数 {}）", m_LevelUpItemNum));
    m_Modal.OpenConfirm();
    m_State = eState::eGearItemLevelUpConfirm;
}

void GearEnpowerManager::UpdateItemLevelUpConfirm() {
    if (!AnsweredYes()) return;
    levelUpRequestByItem();
}

// Uses its own wait state and callback, because the reply carries items as well as the gear.
void GearEnpowerManager::levelUpRequestByItem() {
    kit::ShowBusy(true);
    m_State = eState::eGearItemLevelUpApiResponseWait;
    GameServer::Gear::Powerupitem(Bind(this, &GearEnpowerManager::CallbackGearLevelupRequestByItem),
                                  {.manageId = m_SelectGearInfo->gearData->managementID}, GameServer::eRetry::None);
}

// No points are paid; the stones left are the reply's, and the raised gear stays chosen.
void GearEnpowerManager::CallbackGearLevelupRequestByItem(const GearAndItemsReply& reply) {
    kit::ShowBusy(false);
    if (!reply.Succeeded() || reply.IsErrorHappened()) return OpenErrorWindow(kConnectionErrorText);
    // Stored before the panel is refreshed below, so the item button is greyed out as soon as the
    // last one is used.
    m_LevelUpItemNum = GearEnpowerRules::CountOfType(reply.items, item_param::eType::e_GearEnpower);
    m_LabelLevelUpItemNum->SetPlainText(std::to_string(m_LevelUpItemNum));
    auto gear = std::make_shared<GearData>(reply.gear);
    m_LevelUpGearInfo = GearInfo::Of(gear);
    m_SelectGearInfo = m_LevelUpGearInfo;
    // Cleared before the refresh, which sets it again if the gear can still be levelled with
    // points. It stays 0 when the gear is now at its highest level or due for a limit break.
    m_LevelUpOugon = 0;
    setActiveGearInfoWindow(m_SelectGearInfo);
    OwnedGear().Replace(gear);
    m_Modal.End();
    RebuildList(false);
    m_State = eState::eMain;
}

// ---- The limit break ----

void GearEnpowerManager::OnClickLimitBreakButton() {
    if (m_State != eState::eMain || !m_SelectGearInfo) return;
    using Key = GameMessage::eKeyword;
    // The text names the current level and the one after it: for a gear at level 20, NUM2 is 20
    // and NUM3 is 21.
    const int level = m_SelectGearInfo->gearData->level;
    const std::string detail =
        GameMessage::Get(Msg::DetailGearLimitBreak, {{Key::NUM1, std::to_string(m_LimitBreakItemNum)},
                                                     {Key::NUM2, std::to_string(level)},
                                                     {Key::NUM3, std::to_string(level + 1)}});
    ConfirmWindow::Instance->SetText(GameMessage::Get(Msg::ConfirmGearLimitBreak) + "\n" + detail);
    m_Modal.OpenConfirm();
    m_State = eState::eConfirmGearLimitBreak;
}

void GearEnpowerManager::UpdateConfirmLimitBreak() {
    if (!AnsweredYes()) return;
    KickGearLimitBreak();
}

// The last step before the server's answer; the presentation starts only from the callback, after
// a success.
void GearEnpowerManager::KickGearLimitBreak() {
    kit::ShowBusy(true);
    m_State = eState::eWaitGearLimitBreak;
    GameServer::Gear::Limitbreak(Bind(this, &GearEnpowerManager::CallbackGearLimitBreak),
                                 {.manageId = m_SelectGearInfo->gearData->managementID}, GameServer::eRetry::None);
}

void GearEnpowerManager::CallbackGearLimitBreak(const GearAndItemsReply& reply) {
    kit::ShowBusy(false);
    if (!reply.Succeeded() || reply.IsErrorHappened()) {
        // A network error has no result code of its own to show, so -1 stands in for it when the
        // message is chosen.
        const auto code = reply.IsErrorHappened() ? GameServer::eResult{-1} : reply.GetResult();
        return OpenErrorWindow(eResultExtension::ToMessageString(code));
    }
    m_Modal.End();
    m_LimitBreakItemNum = GearEnpowerRules::CountOfType(reply.items, item_param::eType::e_GearLimitBreak);
    m_LabelLimitBreakItemNum->SetPlainText(std::to_string(m_LimitBreakItemNum));
    auto gear = std::make_shared<GearData>(reply.gear);
    // The chosen gear is replaced at once, but its panel is redrawn only after the animation, in
    // UpdateWaitLimitBreakAnimation.
    m_SelectGearInfo = GearInfo::Of(gear);
    OwnedGear().Replace(gear);
    RebuildList(false);
    // Hides the hint for the presentation. The panel's refresh at the end decides whether it
    // returns.
    m_LabelExplain->Object()->SetActive(false);
    // The blocker holds the screen until the presentation is over.
    if (m_TouchBlocker) m_TouchBlocker->SetActive(true);
    // Whatever the loader still holds is dropped before the icon of this gear is requested.
    m_LargeGearIconLoader.Unload();
    m_LargeGearIconLoader.LoadStart(gear->gearId);
    m_State = eState::eWaitLimitBreakLoadTexture;
}

// Drives the loader on every call and goes on only when it has finished. The level used to pick
// the icon is the one from the reply, as m_SelectGearInfo was already replaced.
void GearEnpowerManager::UpdateWaitLimitBreakLoadTexture() {
    m_LargeGearIconLoader.Loading();
    if (!m_LargeGearIconLoader.IsLoadEnd()) return;
    std::shared_ptr<Atlas> atlas;
    std::optional<ABVersionRow> record;
    m_LargeGearIconLoader.GetLoadInfo(m_SelectGearInfo->gearData->level, atlas, record);
    // The flag, the gear with its atlas and the material are all handed over before Play.
    m_Anim->SetLimitBreakFlg(true);
    m_Anim->SetBaseGear(m_SelectGearInfo->gearData, atlas);
    m_Anim->SetMaterial(item_param::eType::e_GearLimitBreak);
    m_Anim->Play();
    m_EditObject->SetActive(false);
    m_State = eState::eWaitLimitBreakAnimation;
}

// Undoes the setup of the presentation in one place. The loader is released only now, because the
// animation was given its atlas, and the touch blocker drops after the panel shows the new state.
void GearEnpowerManager::UpdateWaitLimitBreakAnimation() {
    if (m_Anim->IsPlaying()) return;
    m_LargeGearIconLoader.Unload();
    m_EditObject->SetActive(true);
    setActiveGearInfoWindow(m_SelectGearInfo);
    if (m_TouchBlocker) m_TouchBlocker->SetActive(false);
    m_State = eState::eMain;
}

}  // namespace tw
