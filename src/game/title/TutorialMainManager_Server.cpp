// The tutorial's requests: the free draw's list and the draw, the lord's profile, the version check, the side and
// the invitation code. Each retries by entering again the step that sends it.
#include "game/api/AppApi.h"
#include "game/api/GachaApi.h"
#include "game/api/PlayerApi.h"
#include "game/core/Version.h"
#include "game/data/CardManager.h"
#include "game/data/GlobalData.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/data/town/CastleDataManager.h"
#include "game/net/GameServer.h"
#include "game/title/CharaMessage.h"
#include "game/title/TitleFlowSupport.h"
#include "game/title/TutorialMainManager.h"
#include "game/title/TutorialPurse.h"
#include "game/title/TutorialSupport.h"
#include "game/ui/CommonBlackBoardController.h"
#include "game/ui/ConfirmWindow.h"
#include "game/ui/LoadingIndicater.h"

namespace tw {
namespace {

using eID = CharaMessageParam::eID;

constexpr const char* kIntroduction = "よろしくお願いします";
constexpr const char* kCodeUsedText = "入力された招待IDはすでに使われています。\nもう一度IDを入力しますか？";
constexpr const char* kCodeWrongText = "入力された招待IDが間違っています。\nもう一度IDを入力しますか？";

}  // namespace

void TutorialMainManager::Say(int id, bool appearEffect) {
    // A line is answered with a touch, so nothing of the overlay may stand in front of it.
    HideCircleScope(false);
    m_charaMesIndex = id;
    if (!CharaMessage::Instance) return;
    CharaMessage::Instance->SetUp(static_cast<eID>(id), true, appearEffect, true);
    CharaMessage::Instance->Open();
}

void TutorialMainManager::EnterAgain(eState before) {
    m_State = before;
    gotoNextState();
}

void TutorialMainManager::KickGetFlyingGetGachaRewardsList() {
    GameServer::Gacha::Flyingget_List(Bind(this, &TutorialMainManager::CallBackGetFlyinggetList),
                                      GameServer::eRetry::DialogRetry);
}

void TutorialMainManager::CallBackGetFlyinggetList(RDHGachaFlyingget_List& reply) {
    m_RDHGachaFlyingget_List = std::make_shared<RDHGachaFlyingget_List>(reply);
    tutorial::LoadingOff();
    if (title::Failed(reply)) return EnterAgain(eState::ePrologue_031_Explanation);
    SayDimmed(10090, m_bGGAppearEffect);
}

void TutorialMainManager::KickGetFlyingGetGacha(int id) {
    GameServer::Gacha::Flyingget(Bind(this, &TutorialMainManager::CallBackFlyinggetGacha), {.cardIds = {id}},
                                 GameServer::eRetry::DialogRetry);
}

void TutorialMainManager::CallBackFlyinggetGacha(CommandersReply& reply) {
    using GameServer::eResult;
    tutorial::LoadingOff();
    if (reply.IsErrorHappened()) return EnterAgain(eState::eGacha_06_TouchClose);
    switch (reply.resultCode) {
        case eResult::SUCCESS:
            for (const RDHTypes::DeckCard& drawn : reply.commanders) {
                const auto card = std::make_shared<CardData>(drawn);
                OwnedCards().Add(card);
                OwnedCards().AddAutoFavorite(card);
            }
            break;
        // The draw was made before, or cannot be made: the tutorial goes on as if it were done.
        case eResult::GACHA_COUNT_EXCEEDED:
        case eResult::GACHA_FLYING_GET_LIMIT_EXCEEDED:
        case eResult::GACHA_FLYING_CARD_NOT_EXIST: break;
        default: return EnterAgain(eState::eGacha_06_TouchClose);
    }
    SayDimmed(10120, false);
}

void TutorialMainManager::KickPlayerProfileSet() {
    const PlayerDataManager& player = PlayerData();
    GameServer::Player::Set(Bind(this, &TutorialMainManager::CallBackPlayerProfileSet),
                            {.name = m_newPlayerName,
                             .wtbUnlock = player.wtbUnlock,
                             .introduction = kIntroduction,
                             .zeni = static_cast<int>(TutorialPurse::OwnZeni(player)),
                             .gender = player.gender,
                             .location = m_newPref,
                             .food = static_cast<int>(TutorialPurse::OwnKome(player))},
                            GameServer::eRetry::DialogRetry);
}

void TutorialMainManager::CallBackPlayerProfileSet(RDHBase& reply) {
    tutorial::LoadingOff();
    if (title::Failed(reply)) {
        // A refused name is typed again; any other failure asks for the prefecture again.
        m_State = !reply.IsErrorHappened() && reply.resultCode == GameServer::eResult::NG_WORD
                      ? eState::eInputInfo_00_Explanation
                      : eState::eInputInfo_011_Explanation;
    } else {
        RenameLord(m_newPlayerName);
        PlayerData().pref = m_newPref;
        // The navigator has praised the name; the lord panel over the town shows it from now on.
        if (const Ref<TownScreen> town = tutorial::Town()) town->RefreshLordPanel();
    }
    gotoNextState();
}

void TutorialMainManager::RenameLord(const std::string& name) {
    UserDataManager& user = UserDataManager::Instance();
    // A town is named after its lord when it is made; the towns that still carry his old name take the new one,
    // and the next login hands them to the server with the rest of the towns.
    for (int index = 0; index < user.GetCastleDataManagerCount(); ++index) {
        if (!user.HasCastleData(index)) continue;
        CastleDataManager& town = user.GetCastleDataManager(index);
        if (town.name == PlayerData().name) town.name = name;
    }
    PlayerData().name = name;
}

void TutorialMainManager::KickCheckVersion() {
    GameServer::App::Check_Version(
        Bind(this,
             [](RDHAppCheck_Version& reply) {
                 if (!reply.IsErrorHappened() && reply.resultCode == GameServer::eResult::APPLYING)
                     Version::IsApplying = true;
             }),
        {.appVersion = Version::CurrentVersion,
         .platform = static_cast<GameServer::eDevicePlatform>(title::kDevicePlatform)},
        GameServer::eRetry::None);
}

void TutorialMainManager::kickCorpsChange() {
    if (LoadingIndicater::Instance) LoadingIndicater::Instance->Activate(true);
    const GameServer::eSide side = m_SelectCorps == 1   ? GameServer::eSide::East
                                   : m_SelectCorps == 2 ? GameServer::eSide::West
                                                        : GameServer::eSide::Unknown;
    GameServer::Player::Change_Side(Bind(this, &TutorialMainManager::callbackCorpsChange), {.side = side},
                                    GameServer::eRetry::None);
}

void TutorialMainManager::callbackCorpsChange(GemReply& reply) {
    tutorial::LoadingOff();
    const bool sameSide =
        !reply.IsErrorHappened() && reply.resultCode == GameServer::eResult::PLAYER_SAME_SIDE_SPECIFIED;
    if (title::Failed(reply) && !sameSide) return EnterAgain(eState::eReduceTime_05_GetKomeRyo);
    if (const auto& player = GlobalData::GetInstance().playerGet)
        player->side = static_cast<GameServer::eSide>(m_SelectCorps);
}

void TutorialMainManager::KickInvitationCode() {
    GameServer::Player::Enter_Invitation_Code(
        Bind(this, &TutorialMainManager::CallBackInvitationCode), {.code = m_InvitaionCode},
        GameServer::eRetry::DialogCancel,
        {GameServer::eResult::INVALID_PARAMETERS, GameServer::eResult::INVITATION_CODE_ALREADY_USED});
}

void TutorialMainManager::CallBackInvitationCode(RDHBase& reply) {
    tutorial::LoadingOff();
    if (!title::Failed(reply)) {
        if (CommonBlackBoardController::Instance) CommonBlackBoardController::Instance->Hide();
        return SayDimmed(10280, false);
    }
    const bool used = !reply.IsErrorHappened() && reply.resultCode == GameServer::eResult::INVITATION_CODE_ALREADY_USED;
    const bool wrong = !reply.IsErrorHappened() && reply.resultCode == GameServer::eResult::INVALID_PARAMETERS;
    if (used || wrong) {
        ConfirmWindow& confirm = *ConfirmWindow::Instance;
        confirm.SetSubTitle("確認");
        confirm.SetText(used ? kCodeUsedText : kCodeWrongText);
        confirm.SetYesButtonText(YesNoWindow::eButtonText::eYes);
        confirm.SetNoButtonText(YesNoWindow::eButtonText::eNo);
        confirm.Open("UI_main_text_030");
        // Step 98 reads the answer; it is entered without its entry.
        m_State = eState::eInputInfo_051_SelectRetry;
        return;
    }
    EnterAgain(eState::eInputInfo_03_AskInviteID);
}

}  // namespace tw
