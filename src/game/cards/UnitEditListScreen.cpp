/*
 * Runs a screen that lists the player's commanders and keeps the sort key, the direction and the
 * job filter between changes. Start shows the cards at once, or in preview loads the tables and
 * leaves the showing to Update. The job button and a decision in the sort window change the kept
 * values, and Refresh then sorts the list and rewrites the captions. Update also polls the sort
 * window for its answer.
 */
#include "game/cards/UnitEditListScreen.h"

#include <array>

#include "game/cards/UnitEditListController.h"
#include "game/cards/sort/UnitEditSortSelectController.h"
#include "game/core/clsCommonDefine.h"
#include "game/data/CardManager.h"
#include "game/data/DataBaseManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/data/town/CastleDataManager.h"
#include "game/ui/CommonBlackBoardController.h"
#include "widgets/Label.h"

namespace tw {

namespace {

/// The job filter's steps: every job, then one job at a time.
constexpr std::array<const char*, UnitEditListSort::eFilterJobMax + 1> kJobCaptions{
    "全兵科", "弓兵", "槍兵", "騎馬兵", "鉄砲兵", "忍者", "騎馬鉄砲"};

}  // namespace

DEFINE_COMPONENT(UnitEditListScreen) {
    BINDS(m_List, m_SortSelect, m_LabelSort, m_LabelOrder, m_LabelJob);
    SETTINGS(m_bPreview);
    HANDLERS(OnClickButton);
}

void UnitEditListScreen::Start() {
    if (!m_bPreview) {
        ShowCards();
        return;
    }
    // The preview stands in for a start that has loaded no tables and fetched no cards, so that the screen can be
    // looked at alone.
    if (!CardParam::GetKeys().empty()) return;
    // If no loader exists yet, this object gets one. The cards are not shown here; Update does
    // that once the tables have keys.
    Ref<DataBaseManager> loader = DataBaseManager::Instance;
    if (!loader) loader = Object()->AddComponent<DataBaseManager>();
    loader->Load();
}

// The sort window is served in every frame. The rest is for the preview and runs once, as
// ShowCards sets m_bShown.
void UnitEditListScreen::Update() {
    UpdateSortWindow();
    if (!m_bPreview || m_bShown || CardParam::GetKeys().empty()) return;
    // Imports only when the player holds no cards, so a collection that is already there is left
    // alone.
    if (OwnedCards().GetCardNum() == 0) OwnedCards().DebugImport();
    ShowCards();
}

// The list must be set up before it is given the marked cards, and Refresh comes last because it
// sorts what the earlier steps prepared.
void UnitEditListScreen::ShowCards() {
    m_bShown = true;
    m_List->SetUp(static_cast<UnitEditListSort::eSortState>(m_SortState));
    MarkServingCards();
    Refresh();
}

void UnitEditListScreen::MarkServingCards() {
    // Cards are matched by management id, so a record that stands for a lord will do.
    const auto byID = [](int managementID) {
        auto card = std::make_shared<CardData>();
        card->managementID = managementID;
        return card;
    };
    std::vector<CardPtr> sortie;
    for (const auto& deck : PlayerData().unitDataArray) {
        // A deck may have empty slots, either null or with management id 0.
        for (const CardPtr& slot : deck) {
            if (slot && slot->managementID != 0) sortie.push_back(slot);
        }
    }
    m_List->SetSortieCardArray(std::move(sortie));
    std::vector<CardPtr> lords;
    UserDataManager& user = UserDataManager::Instance();
    // Not every town number has data, so each is checked before it is read. A loadManageID of 0
    // means that the town has no lord.
    for (int town = 0; town < user.GetCastleDataManagerCount(); ++town) {
        if (!user.HasCastleData(town)) continue;
        if (const int lord = user.GetCastleDataManager(town).loadManageID; lord != 0) lords.push_back(byID(lord));
    }
    m_List->SetLordCardArray(std::move(lords));
}

void UnitEditListScreen::OnClickButton(Ref<SceneObject> button) {
    const std::string& name = button->Name();
    if (name == "ButtonSort") {
        OpenSortWindow();
        return;
    }
    if (name == "ButtonJob") {
        // Steps to the next caption and from the last one back to 0. The filter is one higher than
        // the job it shows: 0 switches every job on, 2 switches on jobs[1] alone.
        m_JobFilter = (m_JobFilter + 1) % static_cast<int>(kJobCaptions.size());
        std::array<bool, UnitEditListSort::eFilterJobMax> jobs{};
        for (int job = 0; job < UnitEditListSort::eFilterJobMax; ++job)
            jobs[job] = m_JobFilter == 0 || job == m_JobFilter - 1;
        m_List->Order().SetFilterJobState(jobs);
    } else {
        return;
    }
    Refresh();
}

void UnitEditListScreen::OpenSortWindow() {
    using WindowState = CommonWindowController::eWindowState;
    const Ref<CommonBlackBoardController>& dimmer = CommonBlackBoardController::Instance;
    // A second press closes the window without reading an answer, so the sorting stays as it is.
    if (m_SortSelect->GetWindowState() == WindowState::eOpen) {
        if (dimmer) dimmer->Hide();
        m_SortSelect->Close();
        return;
    }
    // A window that counts as open without being in eOpen is left alone, which avoids a second
    // Open and a second dimming.
    if (m_SortSelect->isOpen()) return;
    if (dimmer) dimmer->Disp(clsCommonDefine::UiFrontGame);
    m_SortSelect->SetSortState(static_cast<UnitEditListSort::eSortState>(m_SortState));
    m_SortSelect->Open();
}

// The answer is read only in the eOpen state. eNone means to go on waiting; any answer other than
// eDecide closes the window and keeps the old sorting.
void UnitEditListScreen::UpdateSortWindow() {
    if (m_SortSelect->GetWindowState() != CommonWindowController::eWindowState::eOpen) return;
    using Answer = UnitEditSortSelectController::eAnswer;
    const Answer answer = m_SortSelect->GetAnswer();
    if (answer == Answer::eNone) return;
    if (answer == Answer::eDecide) {
        m_SortState = m_SortSelect->GetSelectedSortState();
        m_SortType = m_SortSelect->GetSortType();
        Refresh();
    }
    if (const Ref<CommonBlackBoardController>& dimmer = CommonBlackBoardController::Instance) dimmer->Hide();
    m_SortSelect->Close();
}

// Call this after any change to the three kept values. m_SortState is also the index into
// SORTTYPE, and m_JobFilter the one into the captions, so both must stay within their tables. A
// m_SortType above 0 is captioned as descending, anything else as ascending.
void UnitEditListScreen::Refresh() {
    m_List->Sort(static_cast<UnitEditListSort::eSortState>(m_SortState), m_SortType);
    m_LabelSort->SetPlainText(UnitEditListSort::SORTTYPE[m_SortState]);
    m_LabelOrder->SetPlainText(m_SortType > 0 ? "降順" : "昇順");
    m_LabelJob->SetPlainText(kJobCaptions[m_JobFilter]);
}

}  // namespace tw
