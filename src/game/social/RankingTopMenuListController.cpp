/*
 * Offers the rankings open to the lord as a grid of buttons and turns a tap into the page's
 * answer. AfterSetup starts the icon load, AfterUpdateMain repeats the check until the icons are
 * built, and only then does ShowMenu fill the cells. m_ButtonList ties captions, marks and taps
 * together by index. The loading cover is lifted when the menu is ready, or after a short
 * countdown for a consecutive battle, and comes in again on a tap.
 */
#include "game/social/RankingTopMenuListController.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/Time.h"
#include "game/core/assets/SharedIcons.h"
#include "game/data/GlobalData.h"
#include "game/master/GameMessage.h"
#include "game/master/cpu_battle_list.h"
#include "game/ui/ListArrowController.h"
#include "game/ui/LoadAnimManager.h"
#include "game/ui/ScreenKit.h"
#include "messages/ranking.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"
#include "widgets/UIDraggablePanel.h"

namespace tw {
namespace {

using eKind = RankingTopMenuListController::eAnswerState;

/// The button texts of the kinds 1 to 8.
constexpr GameMessage::eID INIT_MENUTEXT_ARRAY[] = {
    Msg::Ranking_Iine_Text,
    Msg::Ranking_Visitor_Text,
    Msg::Ranking_Distance_Text,
    Msg::Ranking_Speciality_Text,
    Msg::Ranking_Kills_Text,
    Msg::Ranking_ActivePoint_Text,
    Msg::Ranking_ConsecutiveBattleTurn_Text,
    Msg::Ranking_SingleBattle_Text,
};

/// The mark on each kind's button, for the kinds 1 to 8.
constexpr const char* kMarks[] = {"hud_friend", "hud_friend", "hud_location", "hud_speciality",
                                  "hud_battle", "hud_heroic", "hud_heroic",   "hud_battle"};

/// The series of the battle being chosen in the lobby, or 0.
int ChosenSeries() {
    // 0 stands for no series, and the code that takes the id tests for 1 and above.
    const auto& entry = GlobalData::GetInstance().tempBattleEntryInfo;
    return entry && entry->regulation ? entry->regulation->consecutive_battle_id : 0;
}

// Packs the session flags 0 to 7 into one number, one bit for each of the kinds 1 to 8. Flags 0
// and 2 give 1 + 4 = 5, which ButtonList reads as eIine and eDistance.
int64_t LoginFlag() {
    const GlobalData& session = GlobalData::GetInstance();
    int64_t flag = 0;
    for (int bit = 0; bit < 8; ++bit) {
        if (session.IsFlagSet(bit)) flag |= int64_t{1} << bit;
    }
    return flag;
}

void FadeOutCover() {
    // A cover that has not come in fully is left alone.
    if (LoadAnimManager::Instance && LoadAnimManager::Instance->IsEndFadeIn()) LoadAnimManager::Instance->FadeOut(true);
}

}  // namespace

DEFINE_COMPONENT(RankingTopMenuListController) {
    BINDS(m_LabelButtonArray, m_TouchBlocker);
    SETTINGS(m_SpriteMarkArray);
    HANDLERS(OnClickButton);
}

std::vector<eKind> RankingTopMenuListController::ButtonList(int64_t loginFlag, int consecutiveBattleID) {
    std::vector<eKind> kinds;
    for (int kind = static_cast<int>(eKind::eIine); kind <= static_cast<int>(eKind::eSingleBattle); ++kind) {
        const bool series = kind == static_cast<int>(eKind::eConsecutiveBattleTurn);
        // Without a series, the consecutive battle kind is left out even if its bit is set: a flag
        // of 65 has bits 0 and 6, for the kinds 1 and 7, and yields eIine alone. With a series,
        // the flag is not looked at.
        const bool enabled = consecutiveBattleID >= 1 ? series : !series && (loginFlag >> (kind - 1) & 1) != 0;
        if (enabled) kinds.push_back(static_cast<eKind>(kind));
    }
    return kinds;
}

std::string RankingTopMenuListController::ButtonText(eKind kind, int consecutiveBattleID) {
    const int index = static_cast<int>(kind) - 1;
    // eList gives -1 and eMax gives 8, both outside the eight texts, so they get an empty caption.
    if (index < 0 || index >= static_cast<int>(std::size(INIT_MENUTEXT_ARRAY))) return "";
    const std::string text = GameMessage::Get(INIT_MENUTEXT_ARRAY[index]);
    if (consecutiveBattleID < 1) return text;
    const auto series = cpu_consecutive_battle_list::Get(consecutiveBattleID);
    // A series without master data leaves the heading blank but keeps the lines below it in place.
    return fmt::format("{}\n\n{}\nランキング", series ? series->m_Name : "", text);
}

void RankingTopMenuListController::AfterSetup(CastleList::eState state) {
    if (state != CastleList::eState::eRankingTop) {
        Object()->SetActive(false);
        return;
    }
    Object()->SetActive(true);
    // The table's rows show each lord's commander: a town without a lord of its own has loaded the icons without
    // building their atlases, and a row filled before they are built shows an empty frame.
    const bool loading = SharedIcons::Load();
    // Remembers that this page put the busy sign up, so that HideBusy takes down no sign but its
    // own.
    m_bBusy = loading;
    if (loading) kit::ShowBusy(true);
    m_State = eState::eLoadTexture;
    // Tried at once, so that icons already built bring up the menu without waiting for an update.
    UpdateLoadTexture();
}

void RankingTopMenuListController::UpdateLoadTexture() {
    // Until this succeeds the state stays eLoadTexture, and AfterUpdateMain calls again.
    if (!SharedIcons::BuildWhenLoaded()) return;
    HideBusy();
    m_State = eState::eMain;
    ShowMenu();
}

void RankingTopMenuListController::HideBusy() {
    // The exchange clears the mark as it reads it, so the second call, from AfterDelete after a
    // finished load, does nothing.
    if (std::exchange(m_bBusy, false)) kit::ShowBusy(false);
}

void RankingTopMenuListController::ShowMenu() {
    const int series = ChosenSeries();
    m_ButtonList = ButtonList(LoginFlag(), series);
    const int count = static_cast<int>(m_ButtonList.size());
    SetupRoop(count, CELLNUM, CELLHEIGHT, CELLMAXPERLINE, CELLCHANGEOFFSET, CLIPRANGE, ScrollType::eVertical);
    LayOutCellGrid(FIRST_CELL, CELLWIDTH);
    // OnClickButton takes a tap only while the answer is eMax, so an old answer would leave the
    // menu dead.
    m_AnswerState = eAnswerState::eMax;
    selectAnswerState = eAnswerState::eMax;
    for (size_t index = 0; index < m_CellArray.size(); ++index) {
        // There are at most eight kinds for nine cells, so a cell's index is also its button's
        // index here.
        const bool shown = static_cast<int>(index) < count;
        m_CellArray[index]->SetActive(shown);
        if (shown && index < m_LabelButtonArray.size()) {
            m_LabelButtonArray[index]->SetText(ButtonText(m_ButtonList[index], series));
        }
        if (shown && index < m_SpriteMarkArray.size()) {
            // The marks begin at kind 1, hence the minus one. ButtonList yields only the kinds 1
            // to 8, which keeps the index within 0 to 7.
            m_SpriteMarkArray[index]->SetSpriteName(kMarks[static_cast<int>(m_ButtonList[index]) - 1]);
        }
    }
    if (m_ArrowController) m_ArrowController->Show(false);
    // Coming from the consecutive battle list, whose own screen is still going away, the cover lifts a little later.
    m_bFadeInUpdate = series >= 1;
    m_fadeInStartCnt = FADEIN_DELAY;
    if (!m_bFadeInUpdate) FadeOutCover();
}

void RankingTopMenuListController::AfterUpdateMain() {
    // The countdown does not run while icons are loading; ShowMenu starts it afterwards.
    if (m_State == eState::eLoadTexture) return UpdateLoadTexture();
    if (!m_bFadeInUpdate) return;
    // From 0.25 with updates of 0.1 seconds, 0.15 and 0.05 remain, and the third update falls
    // below zero and lifts the cover.
    m_fadeInStartCnt -= Time::Delta();
    if (m_fadeInStartCnt > 0) return;
    m_bFadeInUpdate = false;
    FadeOutCover();
}

void RankingTopMenuListController::AfterDelete() {
    // The page can be closed while icons are still loading, and then nothing else here would take
    // the busy sign down.
    HideBusy();
    if (m_DraggablePanel) {
        m_DraggablePanel->restrictWithinPanel = true;
        m_DraggablePanel->dragEffect = UIDraggablePanel::DragEffect::MomentumAndSpring;
    }
    m_State = eState::eMain;
    m_AnswerState = eAnswerState::eMax;
}

void RankingTopMenuListController::OnClickButton(Ref<SceneObject> button) {
    // The first tap wins: further ones are ignored until GetAnswer has read the answer and put
    // eMax back.
    if (m_State != eState::eMain || m_AnswerState != eAnswerState::eMax) return;
    for (size_t cell = 0; cell < m_CellArray.size(); ++cell) {
        if (m_CellArray[cell] != button) continue;
        const int data = GetDataIndex(static_cast<int>(cell));
        if (data < 0 || data >= static_cast<int>(m_ButtonList.size())) return;
        selectAnswerState = m_ButtonList[static_cast<size_t>(data)];
        m_AnswerState = selectAnswerState;
        // If the cover is already moving it is not started again, but the choice stands.
        if (LoadAnimManager::Instance && !LoadAnimManager::Instance->IsPlaying())
            LoadAnimManager::Instance->FadeIn(true);
        return;
    }
}

}  // namespace tw
