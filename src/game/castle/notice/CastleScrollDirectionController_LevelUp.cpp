// The lord's level rising, one notice per level, what the level opens, and the one-time notices of the level-up and
// build bonuses.
#include "game/castle/CastleMainManager.h"
#include "game/castle/GridManager.h"
#include "game/castle/effects/CastleGridFlicker.h"
#include "game/castle/navi/CastleCharaWindowController.h"
#include "game/castle/notice/CastleScrollDirectionController.h"
#include "game/data/LocalSaveDataManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/data/mission/MissionManager.h"
#include "game/data/town/BGManager.h"
#include "game/data/town/BuildingLockManager.h"
#include "game/data/town/CastleDataManager.h"
#include "game/master/GameMessage.h"
#include "game/master/GlobalParam.h"
#include "game/master/LevelParam.h"
#include "messages/castle_notice.h"

namespace tw {
namespace {

using Navi = CastleCharaWindowController;
constexpr int kSeLevelUp = 53;

// The fallback row is static so that the returned reference outlives the call. A level without a
// row in the table yields this empty row, which spares callers a null test, for instance when the
// level after the last one is looked up.
const LevelRow& LevelOf(int level) {
    static const LevelRow kNone{};
    const LevelParam::Ptr row = LevelParam::Get(level);
    return row ? *row : kNone;
}

}  // namespace

// Tells exactly one level per run, counted from notifiedLevel and not from the player's real
// level. With notifiedLevel at 4, before is row 4, after is row 5 and the banner reads レベル5, even
// if the player already stands at 7.
void CastleScrollDirectionController::StepInitLevelDirection() {
    PlayerDataManager& player = PlayerData();
    UserDataManager& user = UserDataManager::Instance();
    // Both numbers are copied before ReachNextLevel() runs, so the text, the grid sizes and the
    // banner keep speaking of the same pair of levels whatever that call changes in the player
    // data.
    const int level = player.notifiedLevel;
    const int next = level + 1;
    const LevelRow& before = LevelOf(level);
    const LevelRow& after = LevelOf(next);

    if (CastleMainManager::Instance && CastleMainManager::Instance->GetGridManager()) {
        CastleMainManager::Instance->GetGridManager()->ChangeGridSize(after.grid_num);
    }
    // The flicker needs the old size as well as the new one, whereas the grid above takes only the
    // new one.
    if (m_GridFlicker) m_GridFlicker->SetSize(before.grid_num, after.grid_num);

    const std::string text = LevelUpText(before, after, next, GlobalParam::castleLevelUpBonus());
    user.ReachNextLevel();
    // The level, the purse and the new town are the user's data, so the user save is written with the device's.
    if (LocalSaveDataManager::IsExistInstance()) LocalSaveDataManager::Instance().SaveBoth();

    SetBanner("城主レベルが", FORWARD_X, "レベル" + std::to_string(next), "にアップしました!!", END_X,
              eTextState::eLevel);
    // Has to follow ReachNextLevel(), so that the building and mission lists are made from the
    // state of the level just reached, and has to precede the hand-over of the ID lists to the
    // navigator window below.
    CreateBuildingIDList();
    user.GetMissionManager().CreateMissionList();
    NaviText(text, eEmission::eHappy);
    if (m_CharaWindow) {
        m_CharaWindow->SetBuildingIDList(m_BuildingIDList);
        m_CharaWindow->SetBGIDList(m_BGIDList);
        m_CharaWindow->SetEffectIDList(m_EffectIDList);
    }
    BeginBanner();
    m_State = eState::eWaitLevelUpParamForward;
    PlayPaperSnow();
    PlaySe(kSeLevelUp);
    // Raised while the steps still run: it reports changed player data, not the end of the notice.
    m_Anser = eAnswer::eUpdatePlayerState;
}

void CastleScrollDirectionController::StepWaitLevelUpParamEnd() {
    if (!IsEnded()) return;
    if (m_BuildingIDList.empty()) return FinishLevelNotice();
    // The counts come from the navigator window, which received its lists in
    // StepInitLevelDirection(). One background or one effect is enough to set the flag.
    const bool icons =
        m_CharaWindow && (m_CharaWindow->GetBGIDListCount() > 0 || m_CharaWindow->GetEffectIDListCount() > 0);
    BeginOpenedBanner(icons);
    m_State = eState::eWaitLevelUpItemForward;
}

void CastleScrollDirectionController::StepWaitLevelUpItemForward() {
    // Holds until the banner has come to its pause. An absent banner counts as arrived, so the
    // notice cannot hang on it.
    const Ref<ScrollDirectionController> banner = Banner();
    if (banner && banner->GetAnswer() != ScrollDirectionController::eAnswer::ePauseOn) return;
    if (m_CharaWindow) {
        m_CharaWindow->SetDispState(Navi::eDispState::eLevelUpBuilding, false);
        m_CharaWindow->Disp(clsCommonDefine::UiHeightGame);
    }
    m_State = eState::eDispLevelUpItem;
}

void CastleScrollDirectionController::StepWaitLevelUpItemEnd() {
    if (!IsEnded()) return;
    // A castleLevelUpBonus of 0 switches this notice off, and the saved flag keeps it from being
    // told twice. When it is told, FinishLevelNotice() is reached later through
    // StepWaitSpecialBonusEnd().
    if (GlobalParam::castleLevelUpBonus() >= 1 && !PlayerData().notifiedLevelupSpecialBonus) {
        m_State = eState::eInitNotifiedLevelUpSpecialBonusDirection;
        return;
    }
    FinishLevelNotice();
}

// Returns early while more directions remain, leaving the paper snow on, so consecutive levels
// share one snowfall. It is stopped just before the closing Finish().
void CastleScrollDirectionController::FinishLevelNotice() {
    if (isRemainDirection()) return;
    StopPaperSnow();
    Finish();
}

// ---- The one-time bonuses

void CastleScrollDirectionController::StepInitNotifiedLevelUpSpecialBonus() {
    const std::string level = std::to_string(GlobalParam::castleLevelUpBonus());
    using GameMessage::eKeyword;
    NaviText(GameMessage::Get(Msg::NotifiedLevelupSpecialBonus, eKeyword::NUM1, level), eEmission::eHappy);
    SetBanner("", 0, GameMessage::Get(Msg::NotifiedLevelupSpecialBonusTitle, eKeyword::NUM1, level), "", 0,
              eTextState::eNone);
    BeginBanner();
    m_State = eState::eWaitNotifiedLevelUpSpecialBonusForward;
}

void CastleScrollDirectionController::StepDispNotifiedLevelUpSpecialBonus() {
    StepDisp(eState::eWaitNotifiedLevelUpSpecialBonusEnd, true);
    // StepDisp() changes m_State once the notice has been closed, so this comparison lets the
    // lines below run on that one pass only. The flag is therefore set after the player has closed
    // the notice; an app quit before that shows it again.
    if (m_State != eState::eWaitNotifiedLevelUpSpecialBonusEnd) return;
    PlayerData().notifiedLevelupSpecialBonus = true;
    if (LocalSaveDataManager::IsExistInstance()) LocalSaveDataManager::Instance().Save(0);
}

void CastleScrollDirectionController::StepInitNotifiedBuildSpecialBonus() {
    const std::string level = std::to_string(GlobalParam::buildBonusCastleLv());
    using GameMessage::eKeyword;
    NaviText(GameMessage::Get(Msg::NotifiedBuildSpecialBonus, eKeyword::NUM1, level), eEmission::eHappy);
    SetBanner("", 0, GameMessage::Get(Msg::NotifiedBuildSpecialBonusTitle, eKeyword::NUM1, level), "", 0,
              eTextState::eNone);
    BeginBanner();
    m_State = eState::eWaitNotifiedBuildSpecialBonusForward;
}

void CastleScrollDirectionController::StepDispNotifiedBuildSpecialBonus() {
    StepDisp(eState::eWaitNotifiedBuildSpecialBonusEnd, true);
    // The same test as in the level-up bonus: the flag is stored on the pass in which StepDisp()
    // moves to the end state.
    if (m_State != eState::eWaitNotifiedBuildSpecialBonusEnd) return;
    PlayerData().notifiedBuildSpecialBonus = true;
    if (LocalSaveDataManager::IsExistInstance()) LocalSaveDataManager::Instance().Save(0);
}

void CastleScrollDirectionController::StepWaitSpecialBonusEnd() {
    // Going through FinishLevelNotice() gives directions that still remain their turn after the
    // bonus notice.
    if (IsEnded()) FinishLevelNotice();
}

}  // namespace tw
