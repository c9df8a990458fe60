// Set-up of every battle kind but the united siege: the state of the last battle is reset, the screen's groups are
// shown for the kind, and the main loop goes on from mode SetUp with the map and the battle's information.
#include <fmt/format.h>

#include "game/battle/flow/BattleLaunch.h"
#include "game/battle/flow/BattleMainManager.h"
#include "game/battle/hud/BattleUnitIconManager.h"
#include "game/battle/hud/LogWindow.h"
#include "game/battle/hud/PlayerListWindow.h"
#include "game/battle/hud/ReplayWindow.h"
#include "game/battle/playback/PlaybackSupport.h"
#include "game/battle/siege/BattleSiegeFlow.h"
#include "game/battle/units/BattleBuildingUnitObject.h"
#include "game/battle/units/BattleUnitObject.h"
#include "game/battle/view/BattleGridManager.h"
#include "game/core/Frame.h"
#include "game/core/LocalClock.h"
#include "game/core/assets/DynamicAssetMaker.h"
#include "game/core/screens/TutorialFlow.h"
#include "game/data/GlobalData.h"
#include "game/data/LocalSaveDataManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/SystemDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/master/ABVersionParam.h"
#include "game/master/cpu_battle_list.h"
#include "game/master/cpu_special_busho.h"
#include "game/master/cpu_talk.h"
#include "game/net/GameServer.h"
#include "game/rules/turn/LocalBattle.h"
#include "game/ui/BGBarrierController.h"
#include "game/ui/LoadingIndicater.h"
#include "game/ui/PartShown.h"
#include "widgets/Button.h"
#include "widgets/Sprite.h"
#include "widgets/Tweens.h"

#include "widgets/UITweener.h"

namespace tw {
namespace {

/// The side that the lord's entry names: a lord of the West fights for the West.
BattleUtil::eCorps CorpsOfEntrySide() {
    const bool west = BattleEntryInfo::battleEntrySide() == static_cast<int>(BattleEntryInfo::eSide::West);
    return west ? BattleUtil::eCorps::West : BattleUtil::eCorps::East;
}

}  // namespace

void BattleMainManager::Setup() {
    // A united siege that the server runs has a flow of its own over the common set-up; a local raid is played by
    // the device's resolver as a battle against the computer.
    m_siegeFlow.reset();
    m_curtainAsFound = true;
    Setup_notUS();
    if (BattleEntryInfo::isUnitedSiege() && !BattleEntryInfo::vsCPU()) {
        m_siegeFlow = std::make_unique<BattleSiegeFlow>(*this);
        m_siegeFlow->Setup();
    }
    SetUpSiegeButtons();
    PlaceTurnTime(BattleEntryInfo::isUnitedSiege());
    PlaceRaidButtons(IsLocalRaid());
    // A siege's log drawer takes in the player list, and its comment stands on the waiting bar.
    if (BattleEntryInfo::isUnitedSiege() && m_logWindow) m_logWindow->InitUnitedSiege(m_playerListWindow);
    SystemDataManager& system = LocalSaveDataManager::GetSystemData();
    if (system.battleSkillEffect == 0) {
        system.battleSkillEffect = 1;
        LocalSaveDataManager::Instance().SaveSystem();
    }
}

void BattleMainManager::Setup_notUS() {
    // A united siege, the server's or a local raid, plays every skill in its short form. Elsewhere the login says
    // whether status changes are shown short. The rules read the second switch too (which side a computer's skill is
    // for), so a local raid's resolver counts as the siege's server does.
    const bool siege = BattleEntryInfo::isUnitedSiege();
    m_bSimpleSkillEffect = siege;
    m_bSimpleIndirectSkillEffect = siege || GlobalData::GetInstance().IsSimpleIndirectEffectAll();
    const auto regulation = BattleEntryInfo::regulation();
    const bool vsCPU = BattleEntryInfo::vsCPU();
    // Each battle lists its own special commanders; those of an earlier battle are no longer special.
    m_SPBushoList.clear();
    if (vsCPU && regulation) {
        PlayerDataManager& player = PlayerData();
        if (player.finishedBattleTalk.empty()) {
            // A battle without a dialogue row has no dialogue to remember.
            if (const auto talk = cpu_battle_list_talk::Get(regulation->id)) {
                player.finishedBattleTalk.assign(talk->m_BattleTalkID.size(), false);
            }
        }
        UpdateJoinCnt();
        if (const auto row = cpu_battle_list::Get(regulation->battle_id)) {
            BattleEntryInfo::playBGMnumber = row->m_playBGMnumber;
            BattleEntryInfo::settingBGMnumber = row->m_setBGMnumber;
        }
        for (const auto& special : cpu_special_busho::Get(regulation->battle_id)) {
            if (special && special->m_bushoID >= 1) m_SPBushoList.push_back(special->m_bushoID);
        }
    }
    BattleEntryInfo::BattleInfo* slot = BattleEntryInfo::current();
    m_turnCount = slot ? slot->localTurn : 0;
    // A one-to-one's turns end when a side ends them, not on the regulation's fixed times: until the server names
    // the running turn's end, the clock shows none rather than a guess from those times.
    m_turnChangeTime = BattleEntryInfo::isSingle() ? DateTime{} : BattleEntryInfo::getTurnEndTime(m_turnCount);

    if (m_buttonRTCastle) {
        m_buttonRTCastle->Object()->SetLocalScale({1.25f, 1.25f, 1});
        m_buttonRTCastle->Object()->SetLocalPosition({48, 273, 0});
    }
    if (m_buttonDispDangerRange) {
        m_buttonDispDangerRange->Object()->SetLocalPosition({48, 195, 0});
        PartShown::Show(m_buttonDispDangerRange, GlobalData::GetInstance().IsOpenDangerRangeButton());
    }
    m_focusOwn_AtStartTurn = false;
    // A lesson left halfway holds no board of the battle after it.
    m_lessonHoldsBoard = false;
    CommonInit();
    // The lord's city battle skill goes into the rules' settings with the battle's information (SetUpLocalBattle).
    ShowLoading(true);
    LoadIcon();
    SetUpKind();
    PartShown::Show(m_rightButtons4, true);
    GetConfig();
    HideTurnUI(!watchingMode, true, true);
    m_startTurnCount = -1;
    ApplyBattleSpeed();
}

void BattleMainManager::SetUpKind() {
    const bool entered = BattleEntryInfo::isEntry();
    if (entered && BattleEntryInfo::vsCPU()) return SetUpVsComputer();
    if (entered) return SetUpEntered();
    if (BattleEntryInfo::battleFieldId() >= 1) SetUpWatching();
}

void BattleMainManager::SetUpVsComputer() {
    using PartShown::Show;
    Show(m_rightButtons, false);
    Show(m_rightButtons3, true);
    Show(m_leftButtons2, true);
    Show(m_buttonUpdate, false);
    Show(m_buttonRTCastle, true);
    if (m_turnCount < 1) m_waitedBattleStart = true;
    m_enablePlayerAI = OpensUnderAutomaticPlay();
    ChangeAutoButtonState(m_enablePlayerAI);
    // A lord of the West fights for the West against the computer too: the regulation's first side and the
    // tutorial's written turns count him there, so an East corps gave his first turn to the computer.
    m_ownCorps = CorpsOfEntrySide();
    // The desktop never sleeps the screen, so automatic play needs nothing to keep it awake.
}

bool BattleMainManager::OpensUnderAutomaticPlay() {
    if (IsTutorial()) return false;
    // A raid's lords act each on his own time in its line, and the raid has no switch of automatic play: the lord's
    // setting for battles against the computer is not his choice for it. Only the developers' launcher has the
    // computer play a raid for him.
    if (IsLocalRaid()) return LaunchedRaidPlaysItself();
    return LocalSaveDataManager::GetSystemData().AI_ON_inCPU;
}

void BattleMainManager::SetUpEntered() {
    using PartShown::Show;
    if (BattleEntryInfo::isSingle()) {
        Show(m_rightButtons, false);
        Show(m_rightButtons3, true);
        Show(m_leftButtons2, false);
        m_enablePlayerAI = false;
        if (m_turnCount < 1) m_waitedBattleStart = true;
    } else {
        Show(m_rightButtons, true);
        Show(m_rightButtons3, false);
        // The turns of a field battle end on the clock: there is no turn for the player to end.
        Show(m_leftButtons2, false);
        m_enablePlayerAI = m_configData.autoplay == 1;
    }
    // Low beside the view button, under the West's status window, which a unit of the West looked at in the lord's
    // turn brings up beside it.
    PlaceUpdateButton({150, 70});
    Show(m_buttonRTCastle, true);
    ChangeAutoButtonState(m_enablePlayerAI);
    // The player's own side, which a server battle may have put in the West.
    m_ownCorps = CorpsOfEntrySide();
}

void BattleMainManager::SetUpWatching() {
    using PartShown::Show;
    watchingMode = true;
    Show(m_rightButtons, true);
    Show(m_rightButtons3, false);
    Show(m_buttonUpdate, true);
    // Beside the list of turns, which a watcher has open at the left, and over the replay's controls.
    PlaceUpdateButton({360, 112});
    Show(m_buttonRTCastle, false);
    Show(m_leftButtons2, false);
    m_enablePlayerAI = false;
    ChangeAutoButtonState(false);
    const bool west = GlobalData::GetInstance().GetBattleCorps() != PrefParam::eCorps{};
    BattleEntryInfo::SetBattleEntrySide(west ? 2 : 1);
    m_ownCorps = west ? BattleUtil::eCorps::West : BattleUtil::eCorps::East;
}

void BattleMainManager::PlaceUpdateButton(Vector2 place) {
    if (!m_buttonUpdate) return;
    const float x = place.x;
    m_buttonUpdate->Object()->SetLocalPosition({x, place.y, m_buttonUpdate->Object()->LocalPosition().z});
    // Its slide out takes it off the screen from wherever it stands: a button's width beyond the left edge.
    if (!m_BLeftButtons) return;
    constexpr float kPastTheEdge = 120;
    const float out = -(x + kPastTheEdge);
    for (const Ref<TweenPosition>& slide : m_BLeftButtons->GetComponents<TweenPosition>()) {
        if (slide->tweenGroup == TWGRP_ButtomL_Button) slide->to.x = std::min(slide->to.x, out);
    }
}

void BattleMainManager::CommonInit() {
    SetMode(eMode::SetUp, true);
    m_loggedTurns.clear();
    m_bPlayerCommandable.assign(GlobalData::GetInstance().GetDeckAndHelperNum(), false);
    m_MoveState = -1;
    ResetCommandControls();
    m_QuakeTweenPitch = false;
    m_busyFieldLoads = 0;
    m_waitedBattleStart = m_WaitCallByCommand = m_NoMoveAttack = m_WaitSkipTouch = m_bPressFF = false;
    m_waitConfirmProc = m_GetTurnHistoryWatching = m_loadMapData = m_noGridFocusPlayer = isFinished = false;
    PartShown::Show(m_BGBarrier, false);
    PartShown::Show(m_BGBarrierFF, false);
    m_updateMessageInGetTurnInfo = m_focusBeforeUnitMove = m_pauseStartInWatching = true;
    m_waitReviveTurn = -1;
    m_playlistAfterHistory.reset();
    m_mapID = 0;
    replayMode = eReplayMode::None;
    ClearProc();
    hiddenUIMode = ehiddenUIType::None;
    m_GetZeniNum = m_GetKomeNum = 0;
    m_GetTreasureNum = m_GetGearNum = 0;
    // The screen stays for the next battle of a series and for a retry, whose counters start from nothing again.
    m_estateCounts = {};
    SetUpHud();
    ResetDrawers();
    StartAfresh();
}

void BattleMainManager::ResetCommandControls() {
    for (const Ref<SceneObject>& hidden : {m_BGBarrierCommand, m_root, m_DecideCancelCommandList, m_attackCommandList,
                                           m_rootCommandList, m_bottomButtons}) {
        PartShown::Show(hidden, false);
    }
    PartShown::Show(m_leftButtons2, true);
    PlayTween(m_leftButtons2, false, TWGRP_L_Buttons2);
    PlayTween(m_rightButtons4, false, TWGRP_R_Buttons4);

    for (const Ref<TweenPosition>& quake : m_QuakeTween) {
        if (!quake) continue;
        quake->Reset();
        quake->SetEnabled(false);
    }
}

void BattleMainManager::ResetDrawers() {
    // The drawers start closed and off screen, to come on with the first turn's controls.
    if (m_logWindow) m_logWindow->DispOff();
    if (m_playerListWindow) {
        m_playerListWindow->Init();
        m_playerListWindow->CloseImmediate();
        m_playerListWindow->DispOff();
        m_playerListWindow->PlaceTab(BattleEntryInfo::isUnitedSiege());
    }
    if (m_replayWindow) m_replayWindow->Init();
}

void BattleMainManager::StartAfresh() {
    // The figures, buildings, chips and icons of the board take the battle's atlases by name as they are made, and
    // each atlas is loaded once for the whole run, so there is nothing to hand them here or to take back at the end.
    BattleEntryInfo::Turns& turns = turnHistories();
    if (turns.empty()) turns.assign(TURN_SLOTS, nullptr);
    m_dispedLogLengh.fill(0);
    watchingMode = continuationWatch = false;
    m_localBattle.reset();
    // The figures and icons of a battle that this screen played before (the last of a series, or one fought again)
    // hold that battle's units, which lose their battle here.
    BattleUnitObject::DeleteAll();
    BattleBuildingUnitObject::DeleteAll();
    if (m_iconManager) m_iconManager->Clear();
    m_battle = std::make_unique<Battle>();
    // How far agility and statuses let a unit avoid is the server's tuning, told at the login.
    if (const GlobalData& global = GlobalData::GetInstance(); global.playerLogin()) {
        m_battle->settings.avoidRate = global.GetAvoidRate();
        m_battle->settings.avoidMax = global.GetAvoidMax();
        m_battle->settings.avoidSkillMax = global.GetAvoidSkillMax();
    }
}

void BattleMainManager::LoadIcon() {
    // The status windows, the player list and the unit detail window take each face from the shared small-icon
    // pages when they show it, so there is nothing to hand them here.
    if (!m_skillIconHandle && DynamicAssetMaker::Instance) {
        const auto row = ABVersionParam::Get(ABVersionParam::eABVersion_BattleSkillIcon);
        if (!row) return;
        const AtlasDynamicMaker::Options options{.loadType = AtlasDynamicMaker::eLoadType::ABWithTXT,
                                                 .order = 5100,
                                                 .cell = {512, 512},
                                                 .padding = 0,
                                                 .shader = AtlasDynamicMaker::eShader::ZOff};
        m_skillIconHandle = DynamicAssetMaker::Instance->CreateAtlas("SkillIcon/SkillIcon", row->m_Version, options);
    }
    m_loadSkillIcon = true;
    m_assetWaitTime = 0;
}

void BattleMainManager::GetConfig() {
    if (IsTutorial()) {
        m_getConfig = false;
        return;
    }
    // The switch that the battle's 自動 shows: a one-to-one battle's own, or the field battles'.
    GameServer::Battle::Getconfig(
        Bind(this, &BattleMainManager::CallbackGetConfig),
        {.singlebattle = BattleEntryInfo::isSingle() ? kSingleBattleAutoplay : kFieldBattlesAutoplay},
        GameServer::eRetry::DialogRetry);
    ShowLoading(true);
    m_getConfig = true;
}

void BattleMainManager::CallbackGetConfig(RDHBattleGetconfig& reply) {
    if (m_mode == eMode::None) return;
    if (LoadingIndicater::Instance) LoadingIndicater::Instance->Deactivate();
    // The main loop waits on the flag, so it is cleared whatever came back.
    m_getConfig = false;
    if (reply.IsErrorHappened() || !reply.Succeeded()) return;
    m_configData = reply;
    if (BattleEntryInfo::vsCPU()) {
        m_enablePlayerAI = OpensUnderAutomaticPlay();
    } else if (BattleEntryInfo::isSingle()) {
        // The battle opens with its 自動 off, also when the lord left it on and comes back; its first press then
        // switches it on, as the button shows, and does not turn over the switch that the server kept.
        m_enablePlayerAI = false;
        m_configData.autoplay = 0;
    } else {
        m_enablePlayerAI = m_configData.autoplay == 1;
    }
    ChangeAutoButtonState(m_enablePlayerAI);
}

void BattleMainManager::UpdateJoinCnt() {
    const BattleEntryInfo::BattleInfo* slot = BattleEntryInfo::current();
    if (slot && slot->turnHistories && !slot->turnHistories->empty()) return;
    const int battleID = BattleEntryInfo::regulation()->battle_id;
    std::vector<BattleUtil::JoinCnt> counts = PlayerData().battleJoinCnt;
    bool counted = false;
    for (BattleUtil::JoinCnt& count : counts) {
        if (count.battle_id != battleID) continue;
        ++count.cnt;
        counted = true;
    }
    if (!counted) counts.push_back({.battle_id = battleID, .cnt = 1});
    PlayerData().battleJoinCnt = std::move(counts);
    LocalSaveDataManager::Instance().Save(0);
}

void BattleMainManager::ApplyBattleSpeed() {
    SystemDataManager& system = LocalSaveDataManager::GetSystemData();
    if (system.battleSpeed < 1 || system.battleSpeed > PROC_SPEED_ID_MAX) {
        system.battleSpeed = 1;
        LocalSaveDataManager::Instance().SaveSystem();
    }
    if (m_spriteSpeed) m_spriteSpeed->SetSpriteName(SPEED_BUTTON_NAME[system.battleSpeed]);
    Frame::FrameControl(PROC_SPEED[system.battleSpeed]);
}

std::string BattleMainManager::TimeOfDayBackground(int hour) {
    const int part = hour >= 6 && hour <= 15 ? 1 : hour >= 16 && hour <= 18 ? 2 : 3;
    return fmt::format("BackGround_b00{}", part);
}

void BattleMainManager::LoadFixedBG(const std::string& name) {
    m_loadBGName = name;
    if (!DynamicAssetMaker::Instance) return;
    const AtlasDynamicMaker::Options options{.loadType = AtlasDynamicMaker::eLoadType::Resource,
                                             .order = 1000,
                                             .cell = {16, 256},
                                             .padding = 0,
                                             .shader = AtlasDynamicMaker::eShader::ZOn_Normal};
    m_fixedBgHandle = DynamicAssetMaker::Instance->CreateAtlas("Texture/Battle/" + name, 0, options);
    m_loadFixedBG = true;
    m_assetWaitTime = 0;
}

void BattleMainManager::SetFixedBGAtlas(const std::shared_ptr<Atlas>& atlas) {
    if (!m_spriteFixedBG || !atlas) return;
    m_spriteFixedBG->SetAtlas(atlas);
    m_spriteFixedBG->SetSpriteName(m_loadBGName + "0000");
}

}  // namespace tw
