// The town selection's requests: the town's save for a move and for a new name, the introduction, and a town bought
// with gems; and what their replies change.
#include "game/api/PlayerApi.h"
#include "game/api/TownApi.h"
#include "game/castle/select/CastleSelectInputWindow.h"
#include "game/castle/select/CastleSelectListController.h"
#include "game/castle/select/CastleSelectManager.h"
#include "game/core/ConnectionError.h"
#include "game/core/assets/SmallIconLoader.h"
#include "game/core/clsCommonDefine.h"
#include "game/data/CardManager.h"
#include "game/data/GlobalData.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/data/town/CastleDataManager.h"
#include "game/net/GameServer.h"
#include "game/title/TutorialMainManager.h"
#include "game/ui/CastleEstateDispController.h"
#include "game/ui/LoadAnimManager.h"
#include "game/ui/ScreenKit.h"

namespace tw {
namespace {

constexpr const char* kTooLong = "文字数制限を超過しました";

// The result is looked at only when the connection brought a reply without an error.
bool Succeeded(const RDHBase& reply) {
    return !reply.IsErrorHappened() && reply.GetResult() == GameServer::eResult::SUCCESS;
}

}  // namespace

int CastleSelectManager::WireAmount(int64_t amount) {
    // An amount of 3,000,000,000 goes out as 2,147,483,647 and a negative one as 0; a plain cast
    // could turn a large purse into a negative number.
    return static_cast<int>(std::clamp<int64_t>(amount, 0, INT32_MAX));
}

int CastleSelectManager::LordForSave(const CastleDataManager& town) const {
    // A negative id falls back on the player's selected commander, while 0 is sent as it stands.
    return town.loadManageID < 0 ? PlayerData().selectedCommanderID : town.loadManageID;
}

// ---- moving

void CastleSelectManager::KickTownSaveForCastleMove() {
    CastleDataManager* town = PickedTown();
    // Without a record no request goes out, but the callback still runs and puts the busy
    // indicator away. The temporary reply lives until the end of the whole expression, so it
    // outlasts the call.
    if (!town) return CallbackTownSaveForCastleMove(*std::make_unique<RDHBase>());
    // Towns count from 0 here and from 1 in the request: id 3 is sent as 4. Sending the picked
    // town as the selected one too is what makes this save a move.
    const int code = m_SelectedTownID + 1;
    GameServer::Town::Save(
        Bind(this, &CastleSelectManager::CallbackTownSaveForCastleMove),
        {.name = town->name,
         .gridData = town->ExportBinary(),
         .townCd = code,
         .playersCommanderId = LordForSave(*town),
         .selectedTownCd = code},
        TutorialMainManager::Instance() ? GameServer::eRetry::DialogRetryAll : GameServer::eRetry::DialogCancel);
}

// The busy indicator goes on every outcome, so that a failed save leaves the screen usable.
void CastleSelectManager::CallbackTownSaveForCastleMove(RDHBase& reply) {
    kit::ShowBusy(false);
    // After a failure the player data are untouched, so the lord stays in the old town.
    if (!Succeeded(reply)) {
        if (LoadAnimManager::Instance) LoadAnimManager::Instance->FadeOut(true);
        BackToMain();
        return;
    }
    m_Modal.End();
    UserDataManager& user = UserDataManager::Instance();
    PlayerDataManager& player = user.GetPlayerDataManager();
    // The current town changes only after the server has taken the save, and before the lookup
    // below, which is to give the new town.
    player.selectedTownID = m_SelectedTownID;
    const CastleDataManager& town = user.GetSelectedCastleDataManager();
    // A town without a lord of its own leaves the selected commander unchanged.
    if (town.loadManageID > 0) player.selectedCommanderID = town.loadManageID;
    m_State = eState::eCastleMain;
    const CardPtr lord =
        town.loadManageID > 0 ? user.GetCardManager().GetCardDataByManageId(town.loadManageID) : nullptr;
    SmallIconLoader& icons = SmallIconLoader::GetInstance();
    // LoadAll is called only if there is a lord whose icon is not ready. When it returns true the
    // method leaves before the move state is set, so the castle does not change towns while the
    // icons load; when it returns false the move goes ahead without them.
    if (lord && (!icons.IsCreatedAtlasAll() || !icons.GetIcon(lord->cardID)) && icons.LoadAll()) {
        kit::ShowBusy(true);
        m_State = eState::eWaitLoadSmallIconFromTownSave;
        return;
    }
    m_MoveState = MOVE_CASTLE_CHANGED;
}

// ---- renaming

void CastleSelectManager::KickTownSaveForCastleName() {
    CastleDataManager* town = PickedTown();
    if (!town) return CallbackTownSaveForCastleName(*std::make_unique<RDHBase>());
    // The selected town stays the current one, so a rename does not move the lord: with town 0
    // current and town 3 picked, the codes are 4 for the town and 1 for the selection.
    GameServer::Town::Save(Bind(this, &CastleSelectManager::CallbackTownSaveForCastleName),
                           {.name = m_InputText,
                            .gridData = town->ExportBinary(),
                            .townCd = m_SelectedTownID + 1,
                            .playersCommanderId = LordForSave(*town),
                            .selectedTownCd = PlayerData().selectedTownID + 1},
                           GameServer::eRetry::DialogCancel);
}

void CastleSelectManager::CallbackTownSaveForCastleName(RDHBase& reply) {
    kit::ShowBusy(false);
    if (Succeeded(reply)) {
        // The record takes the name only on success, and before ShowSummary, which works from the
        // record. After a failure the old name stays and the screen just returns to idle.
        if (CastleDataManager* town = PickedTown()) town->name = m_InputText;
        ShowSummary();
        if (m_CastleIconList) m_CastleIconList->UpdateCell();
    }
    BackToMain();
}

// ---- the introduction

void CastleSelectManager::KickPlayerSetForIntroduction() {
    const PlayerDataManager& player = PlayerData();
    // The request carries the other profile values along with the new introduction, so they are
    // filled with what the player has now.
    GameServer::Player::Set(Bind(this, &CastleSelectManager::CallbackPlayerSetForIntroduction),
                            {.name = player.name,
                             .wtbUnlock = player.wtbUnlock,
                             .introduction = m_InputText,
                             .zeni = WireAmount(player.zeni),
                             .gender = player.gender,
                             .location = player.pref,
                             .food = WireAmount(player.kome)},
                            GameServer::eRetry::DialogCancel);
}

void CastleSelectManager::CallbackPlayerSetForIntroduction(RDHBase& reply) {
    kit::ShowBusy(false);
    // A connection error returns before the result is read. The error paths go through ShowError
    // and its state, not through BackToMain.
    if (reply.IsErrorHappened())
        return ShowError(kConnectionErrorText, eState::eCommonError, clsCommonDefine::UiHeightGame);
    if (reply.GetResult() == GameServer::eResult::SUCCESS) {
        PlayerData().introduction = m_InputText;
        ShowSummary();
    }
    // Any other refusal shows no message and falls through to the idle state.
    if (reply.GetResult() == GameServer::eResult::LONG_WORD)
        return ShowError(kTooLong, eState::eCommonError, clsCommonDefine::UiHeightGame);
    BackToMain();
}

// ---- buying a town

void CastleSelectManager::KickPlayerIncleaseTownCapacity() {
    GameServer::Player::Increase_Town_Capacity(Bind(this, &CastleSelectManager::CallbackPlayerIncleaseTownCapacity),
                                               GameServer::eRetry::DialogCancel);
}

void CastleSelectManager::CallbackPlayerIncleaseTownCapacity(RDHPlayerIncrease_Town_Capacity& reply) {
    kit::ShowBusy(false);
    if (!reply.IsErrorHappened()) {
        GlobalData& session = GlobalData::GetInstance();
        // The extra-town data are taken from a refused purchase too, since the reply carries them
        // whatever the result.
        session.UpdateTownExtra(reply.townExtra);
        if (reply.GetResult() == GameServer::eResult::SUCCESS) {
            int bought = 1;
            // The count is raised first, because the id below and the list's SetUp are both worked
            // out from it. The second purchase raises 1 to 2 and gets the id 2 + 3 - 1 = 4.
            // Without playerGet the town counts as the first one, with the id 3.
            if (session.playerGet) bought = ++session.playerGet->extraTownCapacity;
            PlayerData().ryo = reply.Ryo();
            if (m_EstateDisp) m_EstateDisp->UpdateDisp();
            UserDataManager& user = UserDataManager::Instance();
            // Bought towns are numbered from 3: the n-th has the id n + 2.
            const int id = bought + CastleSelectListController::FIRST_BOUGHT_TOWN_ID - 1;
            // Ids start at 0, so id 4 needs at least five records.
            if (user.GetCastleDataManagerCount() < id + 1) user.AddCastleDataManager(id + 1);
            if (id < user.GetCastleDataManagerCount() && user.HasCastleData(id)) {
                user.GetCastleDataManager(id).Initialize();
            }
            if (m_CastleIconList) {
                // The cells are reset and the list is built again after the record exists, so that
                // the new town's cell can find it.
                m_CastleIconList->Delete();
                m_CastleIconList->SetUp();
            }
            // Unlike the test in UpdateCell this one has no level condition, so a purchase below
            // level 50 can open the chapter too.
            if (TutorialMainManager::IsStartNewCastleTutorial()) StartNewCastleTutorial();
        }
    }
    // Reached after a success, a refusal and a connection error alike, so the screen does not stay
    // in its waiting state.
    BackToMain();
}

}  // namespace tw
