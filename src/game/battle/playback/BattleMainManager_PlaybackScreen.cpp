// What the playback shows around its steps: the fog of war, the turn's furniture, the lines of the battle log, the
// computer's dialogue look-ups, and the unit that is shown as acting.
#include <algorithm>
#include <array>

#include "game/battle/effect/BattleAnimEffectManager.h"
#include "game/battle/effect/BattleBGZoomController.h"
#include "game/battle/flow/BattleMainManager.h"
#include "game/battle/hud/BattleStatus.h"
#include "game/battle/hud/BattleUnitIconManager.h"
#include "game/battle/hud/LogWindow.h"
#include "game/battle/hud/PlayerListWindow.h"
#include "game/battle/siege/BattleSiegeFlow.h"
#include "game/battle/units/BattleUnitObject.h"
#include "game/battle/view/BattleGridManager.h"
#include "game/battle/view/BattleObjectBuilder.h"
#include "game/data/BattleEntryInfo.h"
#include "game/data/LocalSaveDataManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/SystemDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/master/GameMessage.h"
#include "game/master/cpu_talk.h"
#include "game/ui/BGBarrierController.h"
#include "messages/battle_flow.h"
#include "messages/battle_playback.h"
#include "widgets/Anchor.h"
#include "widgets/Atlas.h"
#include "widgets/Button.h"
#include "widgets/Panel.h"
#include "widgets/Sprite.h"
#include "widgets/UIDraggablePanel.h"
#include "widgets/UITweener.h"

namespace tw {
namespace {

/// The dialogue row of the battle against the computer; null in any other battle.
cpu_battle_list_talk::Ptr TalkRow(const Battle& battle) {
    if (!battle.settings.vsCPU) return nullptr;
    return cpu_battle_list_talk::Get(battle.settings.regulation->id);
}

/// A united siege's time, moved out of the status bar: its place and size under the end-time object, and its plate.
constexpr Vector3 kSiegeTimeAt{-18, 10, 0};
constexpr float kSiegeTimeScale = 1.5f;
constexpr const char* kSiegeTimeAtlas = "BattleHud";
constexpr const char* kSiegeTimePlate = "UI_battle_time_01";
constexpr Vector3 kSiegeTimePlateAt{0, -34, 0};
constexpr Vector3 kSiegeTimePlateSize{128, 64, 1};
/// How far a raid's top right buttons stand lower, clear of the siege's time (its plate reaches about 100 down).
constexpr float kRaidButtonsDrop = 90;
/// How far apart the automatic play's switch and the speed button stand in that column.
constexpr float kRaidAutoButtonStep = 44;

/// In a united siege the clock takes the top right corner, where the list of turns to watch again, which a field
/// battle keeps beside the status bar, would lie under it on a narrow screen; there the list hangs under the time left
/// until the garrison acts, at the right edge: the middle of that box and a little below it.
constexpr Vector2 kSiegeReplayAt{-98, -200};

/// Hangs the group of the list of turns from the top's middle, as the scene does, or in a siege from the top right.
void PlaceReplayButtons(const Ref<SceneObject>& group, const std::vector<Ref<Button>>& replays, bool siege) {
    const Ref<Anchor> anchor = ComponentOf<Anchor>(group ? group->Parent() : nullptr);
    if (!anchor) return;
    const auto replay = std::ranges::find_if(
        replays, [&](const Ref<Button>& button) { return button && button->Object()->Parent() == group; });
    if (!siege || replay == replays.end()) {
        anchor->SetSide(Pivot::Top);
        anchor->SetOffset(Vector2(0));
        return;
    }
    anchor->SetSide(Pivot::TopRight);
    anchor->SetOffset(kSiegeReplayAt - Vector2((*replay)->Object()->LocalPosition()));
}

bool HasParty(const BattleUnitManager::List& units, int partyID) {
    return std::ranges::any_of(units, [&](const BattleUnit* unit) { return unit && unit->partyID == partyID; });
}

}  // namespace

void BattleMainManager::UpdateVisibleMap(BattleUtil::eCorps corps, bool dispEnemyMap,
                                         const BattleUnitManager::List& targets, int scoutArea) {
    m_battle->UpdateVisibleMap(corps, targets, scoutArea);
    if (dispEnemyMap || corps == m_ownCorps) DispVisibleArea();
}

void BattleMainManager::DispTurnUI() {
    const bool siege = m_battle->isUnitedSiege();
    // The siege's turn furniture waits for the server to tell whose turn comes next.
    if (siege && m_siegeFlow && m_siegeFlow->waitNext()) return;
    if (hiddenUIMode == ehiddenUIType::All) {
        if (replayMode == eReplayMode::None) PlayTween(m_rightButtons2, false, TWGRP_R_Buttons2);
        if (replayMode != eReplayMode::Normal) PlayTween(m_leftButtons2, false, TWGRP_L_Buttons2);
        PlayTween(m_rightButtons4, false, TWGRP_R_Buttons4);
        return;
    }
    if (m_leftButtons2 && m_leftButtons2->IsActive() && replayMode != eReplayMode::Normal)
        PlayTween(m_leftButtons2, false, TWGRP_L_Buttons2);
    PlayTween(m_rightButtons4, false, TWGRP_R_Buttons4);
    SetBattleStatusDisp(true);
    if (BattleEntryInfo::isUnitedSiege()) ShowSiegeTime();
    if (replayMode != eReplayMode::None) return;
    if (m_buttonNext) m_buttonNext->Object()->SetActive(true);

    const bool myTurn = m_battle->isMyTurn();
    if (m_rightButtons3 && m_rightButtons3->IsActive() && (!BattleEntryInfo::isSingle() || myTurn))
        PlayTween(m_rightButtons3, false, TWGRP_R_Buttons3);
    if (m_buttonUpdate && !siege && BattleEntryInfo::isEntry() && !m_battle->settings.vsCPU)
        m_buttonUpdate->Object()->SetActive(myTurn);
    if (m_logWindow) m_logWindow->DispOn();
    if (m_playerListWindow) m_playerListWindow->DispOn();
    for (const Ref<SceneObject>& buttons : {m_leftButtons, m_leftButtons3, m_rightButtons2}) {
        if (buttons) buttons->SetActive(true);
    }
    if (m_rightButtons && m_rightButtons->IsActive()) {
        PlayTween(m_rightButtons, false, TWGRP_R_Buttons);
    }
    // The first turn has nothing before it to watch again.
    for (const Ref<Button>& button : m_buttonReplay) button->SetAvailable(m_turnCount >= 2);
    const bool playerGone = siege && std::ranges::none_of(m_battle->units.unitList(), [](const BattleUnit* unit) {
                                return unit->isSelf && !unit->isDead();
                            });
    if (!playerGone) {
        PlayTween(m_leftButtons, false, TWGRP_L_Buttons);
        PlayTween(m_leftButtons3, false, TWGRP_L_Buttons3);
    }
    PlayTween(m_rightButtons2, false, TWGRP_R_Buttons2);
    RefreshPlayerButtons();
    if (m_battle->settings.vsCPU || !m_waitRealtimeChangeTurn) DispBottomButtons();
    if (m_bottomButtons && !BattleEntryInfo::isUnitedSiege()) m_bottomButtons->SetActive(true);
    DispUpdateButton();
}

void BattleMainManager::PlaceTurnTime(bool siege) {
    const Ref<SceneObject> time = m_battleStatus ? m_battleStatus->m_objTime : Ref<SceneObject>{};
    const Ref<Sprite> plate = m_battleStatus ? m_battleStatus->m_spriteTimeBG : Ref<Sprite>{};
    PlaceReplayButtons(m_rightButtons, m_buttonReplay, siege);
    if (!time || !plate || !m_ObjEndTime) return;
    if (!m_timeHome) {
        m_timeHome = TimeHome{time->Parent(),
                              time->LocalPosition(),
                              time->LocalScale(),
                              plate->Object()->LocalPosition(),
                              plate->Object()->LocalScale(),
                              plate->GetAtlas(),
                              plate->SpriteName()};
    }
    if (siege) {
        time->SetParent(m_ObjEndTime);
        time->SetLocalPosition(kSiegeTimeAt);
        time->SetLocalScale(Vector3(kSiegeTimeScale, kSiegeTimeScale, 1));
        plate->SetAtlas(Atlas::Load(kSiegeTimeAtlas));
        plate->SetSpriteName(kSiegeTimePlate);
        plate->Object()->SetLocalPosition(kSiegeTimePlateAt);
        plate->Object()->SetLocalScale(kSiegeTimePlateSize);
        // The siege's turns pass without the turn furniture coming back, so its time stands from the start.
        ShowSiegeTime();
        return;
    }
    time->SetParent(m_timeHome->parent);
    time->SetLocalPosition(m_timeHome->position);
    time->SetLocalScale(m_timeHome->scale);
    plate->SetAtlas(m_timeHome->plateAtlas);
    plate->SetSpriteName(m_timeHome->plateSprite);
    plate->Object()->SetLocalPosition(m_timeHome->platePosition);
    plate->Object()->SetLocalScale(m_timeHome->plateSize);
    m_ObjEndTime->SetActive(false);
}

void BattleMainManager::PlaceRaidButtons(bool raid) {
    if (!m_rightButtons3) return;
    if (m_rightButtons3Home.empty()) {
        for (const Ref<SceneObject>& button : m_rightButtons3->GetChildren())
            m_rightButtons3Home.emplace_back(button, button->LocalPosition());
    }
    // A raid offers no automatic play: its switch leaves the column, and the buttons under it close up.
    const Ref<SceneObject> automatic = m_buttonAuto ? m_buttonAuto->Object() : Ref<SceneObject>{};
    if (automatic) automatic->SetActive(!raid);
    const auto autoHome =
        std::ranges::find(m_rightButtons3Home, automatic, &std::pair<Ref<SceneObject>, Vector3>::first);
    for (const auto& [button, home] : m_rightButtons3Home) {
        if (!button) continue;
        const bool belowAuto = autoHome != m_rightButtons3Home.end() && home.y < autoHome->second.y;
        const float drop = kRaidButtonsDrop - (belowAuto ? kRaidAutoButtonStep : 0);
        button->SetLocalPosition(raid ? home - Vector3(0, drop, 0) : home);
    }
}

void BattleMainManager::ShowSiegeTime() {
    if (!m_ObjEndTime) return;
    m_ObjEndTime->SetActive(true);
    PlayTween(m_ObjEndTime, true, TWGRP_R_Buttons3);
}

void BattleMainManager::SetDispTurnComment(int turn) {
    const Ref<BattleUnitIconManager> icons = GetIconManager();
    if (!icons) return;
    const bool anyCorps = BattleEntryInfo::isSingle() && SystemDataManager::Instance().singleChatOn;
    const auto& histories = m_battle->turnHistories;
    // Walked in order, so that a unit's latest comment is the one left on its icon.
    for (int t = 1; t <= turn && t < std::ssize(histories); ++t) {
        if (!histories[t]) continue;
        for (const auto& action : histories[t]->actions) {
            if (!action || action->message.empty()) continue;
            const BattleUnit* unit = GetUnit(action->playerId, action->deckId);
            if (unit && (anyCorps || unit->corps == m_ownCorps)) icons->SetMessage(*unit, action->message, false);
        }
    }
}

void BattleMainManager::LogComment(int turn, BattleUnit* unit, const std::string& text, bool withAnime) {
    if (!unit) return;
    if (const Ref<BattleUnitIconManager> icons = GetIconManager()) icons->SetMessage(*unit, text, withAnime);
    if (!m_logWindow) return;
    const std::string line = GameMessage::Get(Msg::BattleLog_Comment2, GameMessage::eKeyword::STR1, text);
    if (!m_logWindow->IsAddLog(turn, *unit, line)) return;
    const int comment = static_cast<int>(LogItem::eType::Comment);
    if (m_logWindow->preTalkUserID() != unit->userID) {
        m_logWindow->Log(turn, comment, *unit,
                         GameMessage::Get(Msg::BattleLog_Comment, {{GameMessage::eKeyword::STR1, unit->userName},
                                                                   {GameMessage::eKeyword::STR2, ""}}),
                         false);
    }
    m_logWindow->Log(turn, comment, *unit, line, false);
}

void BattleMainManager::LogMove(int turn, BattleUnit* unit) {
    if (!unit) return;
    Log(turn, unit, GameMessage::Get(Msg::BattleLog_Move, GameMessage::eKeyword::STR1, unit->userName));
}

void BattleMainManager::LogSystem(int turn, const std::string& text) {
    m_loggedTurns.insert(turn);
    // Up to turn 9 a dash keeps the turn numbers in one column.
    if (m_logWindow) m_logWindow->Log(turn, static_cast<int>(LogItem::eType::System), turn <= 9 ? "-" + text : text);
}

int BattleMainManager::GetFirstBattleTalk(const BattleUnitManager::List& units) const {
    const auto row = TalkRow(*m_battle);
    if (!row) return 0;
    const std::vector<bool>& told = PlayerData().finishedBattleTalk;
    for (std::size_t i = 0; i < row->m_BattleTalkID.size(); ++i) {
        if ((i < told.size() && told[i]) || row->m_BattleTalkID[i] <= 0) continue;
        if (HasParty(units, row->m_BattleTalkPartyID[i])) return row->m_BattleTalkID[i];
    }
    return 0;
}

void BattleMainManager::SaveTalk(int id) {
    const auto row = TalkRow(*m_battle);
    if (!row || id == row->m_StartBattleTalkID) return;
    std::vector<bool>& told = PlayerData().finishedBattleTalk;
    const auto entry = std::ranges::find(row->m_BattleTalkID, id);
    if (entry != row->m_BattleTalkID.end()) {
        const auto index = static_cast<std::size_t>(entry - row->m_BattleTalkID.begin());
        if (told.size() <= index) told.resize(CpuBattleTalkRow::kEntryCount, false);
        told[index] = true;
    }
    if (LocalSaveDataManager::IsExistInstance()) LocalSaveDataManager::Instance().Save();
}

int BattleMainManager::GetDeadBattleTalk(const BattleUnit& unit) const {
    const auto row = TalkRow(*m_battle);
    if (!row) return 0;
    for (std::size_t i = 0; i < row->m_BattleDTalkID.size(); ++i) {
        if (row->m_BattleDTalkID[i] > 0 && row->m_BattleTalkPartyID[i] == unit.partyID) return row->m_BattleDTalkID[i];
    }
    return 0;
}

void BattleMainManager::SetCurrentUnit(BattleUnit* unit) {
    if (m_battleUnit && m_battleUnit.get() != unit) CallUpMembers(*m_battleUnit);
    m_battleUnit = unit ? unit->shared_from_this() : nullptr;
}

void BattleMainManager::SetCurrentTargetUnit(BattleUnit* unit) {
    m_targetObject = unit ? unit->shared_from_this() : nullptr;
}

void BattleMainManager::ChangeSelectionMode(eSelectionMode mode, bool flag) {
    if (mode == m_selectionMode) return;
    m_selectionMode = mode;
    if (mode == eSelectionMode::Unknown) return;
    BattleUnitObject::SetAllTouchable(mode == eSelectionMode::Object ? flag : !flag);
}

void BattleMainManager::ActiveExclamationEffect(const BattleUnit& unit) {
    const Ref<BattleGridManager>& grid = m_GridManager;
    if (!m_animEffectManager || !grid || !m_ObjectBuilder) return;
    // Over the figure's head; a mounted unit stands taller.
    const bool mounted =
        unit.jobType == CardParam::eJobType::eCavalry || unit.jobType == CardParam::eJobType::eGunCavalry;
    const Vector2 x = grid->xAxis(), y = grid->yAxis();
    const Vector2 pos = grid->GridPosToBGPos(unit.GetGridPos()) + (2.0f * x + 3.0f * y) / 2.0f +
                        Vector2(0.5f * x.x, (mounted ? 1.5f : 1.0f) * x.y);
    const float zoom = BattleBGZoomController::Instance ? BattleBGZoomController::Instance->GetCurrentValue() : 1;
    const int handle =
        m_animEffectManager->ActivateExclamationEffect({pos, 0}, {zoom, zoom, 0}, m_ObjectBuilder->Object());
    if (handle > 0) m_exclamationHandles.push_back(handle);
}

void BattleMainManager::DeactiveExclamationEffect() {
    for (const int handle : std::exchange(m_exclamationHandles, {})) {
        if (m_animEffectManager) m_animEffectManager->Deactivate(handle);
    }
}

void BattleMainManager::SetOffsetBattleIcon(BattleUnit& unit, GridCell pos, float offset) {
    const Ref<BattleUnitIconManager> icons = GetIconManager();
    if (!icons) return;
    const bool crowded =
        std::ranges::any_of(std::array{GridCell{1, 1}, GridCell{0, -1}, GridCell{1, 0}}, [&](GridCell d) {
            const BattleUnit* other = m_battle->units.GetUnitByGridPos(pos + d, -1, false, true);
            return other && other != &unit;
        });
    icons->SetPos(unit, crowded ? offset : 0);
}

void BattleMainManager::SetOffsetBattleIcon_TargetPos(BattleUnit& unit, GridCell pos, float offset) {
    if (unit.GetGridPos() == pos) SetOffsetBattleIcon(unit, pos, offset);
    // The units in front of the cell may have stood aside for this one, or must now.
    for (const GridCell& d : {GridCell{-1, -1}, GridCell{0, 1}, GridCell{-1, 0}}) {
        BattleUnit* other = m_battle->units.GetUnitByGridPos(pos + d, -1, false, true);
        if (other && other != &unit) SetOffsetBattleIcon(*other, other->GetGridPos(), offset);
    }
}

void BattleMainManager::SetNoClipAdjust(bool flg) {
    if (m_GridManager) m_GridManager->SetNoClipAdjust(!flg);
}

bool BattleMainManager::ExistAutoClipSetting() const {
    if (!m_bgPanel) return false;
    const Ref<UIDraggablePanel> drag = m_bgPanel->Object()->GetComponent<UIDraggablePanel>();
    return drag && drag->IsEnabled();
}

void BattleMainManager::DisableUpperBarrier() {
    if (m_BGBarrierHi) m_BGBarrierHi->DisableCollider();
}

void BattleMainManager::SetTalkLayout(bool talking) {
    PlayTween(m_leftButtons2, talking, TWGRP_L_Buttons2);
    PlayTween(m_rightButtons4, talking, TWGRP_R_Buttons4);
}

}  // namespace tw
