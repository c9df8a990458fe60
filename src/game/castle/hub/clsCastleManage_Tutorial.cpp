// The end of the scripted tutorial, which the hub takes over: the first deck, the whole save on the server, the age
// check, and the download of the second batch of bundles.
#include "game/api/CommanderApi.h"
#include "game/api/PlayerApi.h"
#include "game/castle/CastleMainManager.h"
#include "game/castle/hub/CastleHubParts.h"
#include "game/core/ConnectionError.h"
#include "game/core/assets/BundleDownloaders.h"
#include "game/core/clsGameMaster.h"
#include "game/data/CardManager.h"
#include "game/data/GlobalData.h"
#include "game/data/LocalSaveDataManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/title/DownloadConfirmWindow.h"
#include "game/title/TutorialMainManager.h"
#include "game/ui/ErrorWindow.h"
#include "game/ui/LoadAnimManager.h"
#include "game/ui/ScreenKit.h"

namespace tw {

using eState = clsCastleManage::eState;

namespace {

/// The lord card that the first deck is built around.
constexpr int kLordCardID = 1000001;
constexpr int kTutorialChapter02End = 138;
/// A tutorial older than this starts the game over at the title.
constexpr TimeSpan kTutorialMaxAge = TimeSpan::FromHours(24);

constexpr const char* kFirstDeckName = "部隊";

/// Whether the clock was set back since the tutorial began. The clock follows the server's replies and may step back
/// by a moment when a reply corrects it; only a step back that the clock would itself refuse counts.
bool IsSetBack(DateTime start, DateTime now) {
    return start > now && LocalClock::IsTimeDifferentLarge(static_cast<float>((now - start).TotalSeconds()));
}

CardPtr FindLordCard() {
    for (const CardPtr& card : OwnedCards().GetAllCardArray()) {
        if (card && card->cardID == kLordCardID) return card;
    }
    return std::make_shared<CardData>();
}

clsCastleManage& Hub() {
    return clsCastleManage::Instance();
}

void HideTownBarrier() {
    const Ref<CastleMainManager> town = CastleHub::Town();
    if (town && town->GetUIBarrier()) town->GetUIBarrier()->SetActive(false);
}

}  // namespace

void clsCastleManage::DeckSave_TutorialEndProc() {
    const GlobalData& global = GlobalData::GetInstance();
    const int decks = global.GetDeckNum();
    const int cards = global.GetDeckCardNum();
    const CardPtr lord = FindLordCard();

    // Row 0 opens with the lord; every other place holds an empty card.
    CardDecks layout(decks);
    for (int row = 0; row < decks; ++row) {
        for (int place = 0; place < cards; ++place) {
            layout[row].push_back(row == 0 && place == 0 ? lord : std::make_shared<CardData>());
        }
    }
    PlayerData().unitDataArray = std::move(layout);
    LocalSaveDataManager::Instance().Save(0);

    DecksBody body;
    body.decks.resize(decks);
    body.decks[0] = RDHTypes::Deck{.id = 0,
                                   .name = kFirstDeckName + std::to_string(0),
                                   .battle_entry = 0,
                                   .manageIds = {lord->managementID},
                                   .gear_manageid = 0};
    GameServer::Commander::Setdecks([](RDHBase&) { Hub().CallbackSetDecks(); }, body,
                                    GameServer::eRetry::DialogRetryAll);
    mState = eState::WaitTutorialSkip_SetDeck;
}

void clsCastleManage::CallbackSetDecks() {
    GameServer::Player::Save([](RDHBase&) { Hub().CallbackPlayerSave(); },
                             {.data = UserDataManager::Instance().ExportJson(false)},
                             GameServer::eRetry::DialogRetryAll);
}

void clsCastleManage::CallbackPlayerSave() {
    if (const Ref<TutorialMainManager> tutorial = CastleHub::Tutorial()) tutorial->Delete();
    TutorialMainManager::EndTutorial();
    kit::ShowBusy(false);

    const DateTime now = LocalClock::GetNowTime();
    if (IsSetBack(tutorialStartTime, now) || now >= tutorialStartTime + kTutorialMaxAge) {
        // A day-old tutorial, or one whose clock was set back: the game starts over at the title.
        DeleteTown();
        HideTownBarrier();
        clsGameMaster::SetMasterMode(clsGameMaster::eGameMasterMode::Title);
        mState = eState::Main;
        return;
    }
    if (m_ABManager && m_ABManager->Setup(FirstAssetBundleManager::eDownloadKind::eSecond) > 0) {
        kit::ShowBusy(false);
        if (DownloadConfirmWindow* window = DownloadConfirmWindow::Instance.Get()) {
            m_Modal.Open(
                *window,
                [this, window] {
                    window->SetSize(m_ABManager->GetSize());
                    window->Open();
                },
                clsCommonDefine::UiFrontGame);
        }
        mState = eState::ConfirmLoadAB;
        if (LoadAnimManager::Instance) LoadAnimManager::Instance->FadeIn(true);
        return;
    }
    HideTownBarrier();
    PlayerData().tutorialState = kTutorialChapter02End;
    TutorialMainManager::KickTutorialProgress();
    mState = eState::Main;
}

void clsCastleManage::UpdateConfirmLoadAB() {
    DownloadConfirmWindow* window = DownloadConfirmWindow::Instance.Get();
    if (!window) return;
    // Only a yes leads on, and the download starts as the window begins to close.
    m_Modal.Answer(*window, [this](DownloadConfirmWindow& confirm) {
        using eAnswer = DownloadConfirmWindow::eAnswerState;
        if (confirm.GetAnswerState() != eAnswer::eYes) return eAnswer::eNone;
        if (m_ABManager) m_ABManager->Download();
        mState = eState::WaitLoadAB;
        return eAnswer::eYes;
    });
}

void clsCastleManage::UpdateWaitLoadAB() {
    if (!m_ABManager) return;
    switch (m_ABManager->GetAnswer()) {
        case BundleBatchDownloader::eAnswer::eDone:
            if (LoadAnimManager::Instance) LoadAnimManager::Instance->FadeOut(true);
            PlayerData().tutorialState = kTutorialChapter02End;
            TutorialMainManager::KickTutorialProgress();
            mState = eState::WaitFadeOut;
            return;
        case BundleBatchDownloader::eAnswer::eError: {
            // Only a failed connection is worth another try; a bundle that cannot be had would fail for ever.
            const std::string& lost = m_ABManager->GetLostBundle();
            if (ErrorWindow::Instance) {
                m_Modal.OpenMessage(lost.empty() ? kConnectionRetryText : BundleLostText(lost),
                                    clsCommonDefine::UiFrontGame);
            }
            mState = lost.empty() ? eState::ErrorABLoad : eState::ErrorABLost;
            return;
        }
        case BundleBatchDownloader::eAnswer::eNone: return;
    }
}

void clsCastleManage::UpdateErrorABLoad() {
    if (!m_Modal.MessageDone()) return;
    if (m_ABManager) {
        m_ABManager->Setup(FirstAssetBundleManager::eDownloadKind::eSecond);
        m_ABManager->Download();
    }
    mState = eState::WaitLoadAB;
}

void clsCastleManage::UpdateErrorABLost() {
    const auto leave = [this] {
        ToTitle();
        mState = eState::Main;
    };
    // Without the shared windows, as in a test of the hub alone, there is nothing to wait for.
    if (!ErrorWindow::Instance) return leave();
    // The way to the title starts as the message begins to close.
    if (!m_Modal.MessageAnswered()) return;
    m_Modal.MessageDone();
    leave();
}

}  // namespace tw
