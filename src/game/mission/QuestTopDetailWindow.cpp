/*
 * Fills the detail window of one mission from a QuestTopDispData record and keeps the player's tap
 * until it is asked for. The window's UpdateData writes the heading and hands one CellData to each
 * row controller, which picks its labels by display state. The click handlers store an answer, and
 * for a tapped row its index too; GetAnswer hands the answer over and resets it. Opening and
 * closing also clear it, so it must be read before the close begins.
 */
#include "game/mission/QuestTopDetailWindow.h"

#include <algorithm>

#include "base/Number.h"
#include "game/core/Helper.h"
#include "game/master/MissionParam.h"
#include "game/mission/QuestTopShared.h"
#include "game/title/TutorialMainManager.h"
#include "game/ui/CommonGageController.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"
#include "widgets/UIDraggablePanel.h"

namespace tw {
namespace {

using Disp = QuestTopDispData::eNumDispState;

// Holds as soon as TutorialMainManager has an instance, whatever step the tutorial is at.
bool IsTutorialRunning() {
    return static_cast<bool>(TutorialMainManager::Instance());
}

}  // namespace

// ---- A row

DEFINE_COMPONENT(QuestTopDetailWindowListCellController) {
    BINDS(m_LabelTitle, m_LabelNum, m_LabelNumOnGage, m_LabelRestNum, m_LabelRestTitle, m_GageRate, m_SpriteBG,
          m_SpriteComplete, m_Unattainable, m_TouchBlocker);
}

void QuestTopDetailWindowListCellController::UpdateData(const QuestTopDispData::CellData& data, bool jumpEnabled) {
    using QuestTop::Show;
    if (m_LabelTitle) m_LabelTitle->SetText(data.m_Title);
    const Disp disp = data.m_NumDispState;
    // Row objects are filled again and again, so visibility is set both ways for each label;
    // otherwise a figure from an earlier mission could stay beside the new one.
    Show(m_LabelNum, disp == Disp::eDistance || disp == Disp::eNone);
    Show(m_LabelNumOnGage, disp == Disp::eNormal);
    Show(m_LabelRestNum, disp == Disp::eRest);
    Show(m_LabelRestTitle, disp == Disp::eRest);
    switch (disp) {
        case Disp::eNormal:
            if (m_LabelNumOnGage) {
                m_LabelNumOnGage->SetText(Helper::getFractionString(static_cast<int64_t>(data.m_CurrentNum),
                                                                    static_cast<int64_t>(data.m_DestNum)));
            }
            break;
        case Disp::eDistance:
            if (m_LabelNum) m_LabelNum->SetText(FormatNumber(data.m_CurrentNum, "F1") + "km");
            break;
        case Disp::eRest: {
            // With 320 gained of 500 the row reads 180 under 残り. At 500 the rest is 0, and both
            // labels switch to the finished wording.
            const float rest = data.m_DestNum - data.m_CurrentNum;
            if (m_LabelRestNum) m_LabelRestNum->SetText(rest > 0 ? FormatNumber(rest) : std::string("達成"));
            if (m_LabelRestTitle) {
                m_LabelRestTitle->SetText(rest > 0 ? "残り" : "項目");
                m_LabelRestTitle->Object()->SetLocalScale(rest > 0 ? Vector3{16, 16, 1} : Vector3{20, 20, 1});
            }
            break;
        }
        case Disp::eNone:
            if (m_LabelNum) m_LabelNum->SetText("");
            break;
    }
    if (m_GageRate) {
        const bool gauge = disp == Disp::eNormal || disp == Disp::eRest;
        m_GageRate->Object()->SetActive(gauge);
        // A row without a target has an empty gauge rather than a division by zero.
        const float bar = data.m_DestNum > 0 ? data.m_CurrentNum / data.m_DestNum : 0;
        // The second value includes the first: 6 finished and 3 under way of 10 give bar 0.6 and
        // progress 0.9.
        const float progress = data.m_DestNum > 0 ? bar + data.m_ProgressNum / data.m_DestNum : 0;
        if (gauge) m_GageRate->AdjustSize(bar, progress);
    }
    Show(m_TouchBlocker, !jumpEnabled);
    if (m_SpriteBG) m_SpriteBG->SetSpriteName(jumpEnabled ? TEXTURE_NAME_JUMP_ENABLE : TEXTURE_NAME_JUMP_DISABLE);
    Show(m_SpriteComplete, data.m_bComplete);
    Show(m_Unattainable, !data.m_OpendBuilding);
}

// ---- The window

DEFINE_COMPONENT(QuestTopDetailWindow) {
    BINDS(m_TouchBlocker, m_LabelTitle, m_LabelExplain, m_LabelCompleteNum, m_DraggablePanel, m_CellArray);
    HANDLERS(OnClickListButton, OnClickConfirmButton, OnClickRewardButton);
}

void QuestTopDetailWindow::UpdateData(const QuestTopDispData& record) {
    const MissionParam::Ptr row = MissionParam::Get(record.m_MissionID);
    // An unknown mission id leaves the window's earlier contents untouched.
    if (!row) return;
    if (m_LabelTitle) m_LabelTitle->SetText(row->m_Name);
    if (m_LabelExplain) m_LabelExplain->SetText(row->m_Explain);
    const auto& rows = record.m_CellDataList;
    for (size_t i = 0; i < m_CellArray.size(); ++i) {
        if (!m_CellArray[i]) continue;
        // Row i of the record goes to slot i and surplus slots are switched off. OnClickListButton
        // relies on this pairing, because the slot index it stores also serves as the index into
        // m_CellDataList.
        const bool shown = i < rows.size();
        m_CellArray[i]->Object()->SetActive(shown);
        if (shown) m_CellArray[i]->UpdateData(rows[i], record.m_bJumpEnabled);
    }
    const auto complete = std::ranges::count_if(rows, [](const auto& cell) { return cell.m_bComplete; });
    if (m_LabelCompleteNum) {
        m_LabelCompleteNum->SetText(Helper::getFractionString(complete, static_cast<int64_t>(rows.size())));
    }
}

void QuestTopDetailWindow::OnClickListButton(Ref<SceneObject> row) {
    if (IsTutorialRunning()) return;
    // Slots may be null, so each is tested before its object is compared with the tapped one.
    const auto found =
        std::ranges::find_if(m_CellArray, [&](const auto& cell) { return cell && cell->Object() == row; });
    if (found == m_CellArray.end()) return;
    m_SelectedIndex = static_cast<int>(found - m_CellArray.begin());
    m_Answer = eAnswer::eJump;
}

void QuestTopDetailWindow::OnClickConfirmButton() {
    if (!IsTutorialRunning()) m_Answer = eAnswer::eConfirm;
}

void QuestTopDetailWindow::OnClickRewardButton() {
    if (!IsTutorialRunning()) m_Answer = eAnswer::eReward;
}

void QuestTopDetailWindow::BeforeOpen() {
    m_Answer = eAnswer::eNone;
    // The blocker goes up before the window opens and comes down only in JustClose, so it also
    // covers both transitions.
    QuestTop::Show(m_TouchBlocker, true);
}

void QuestTopDetailWindow::JustOpen() {
    if (m_DraggablePanel) m_DraggablePanel->ResetPosition();
}

void QuestTopDetailWindow::JustClose() {
    QuestTop::Show(m_TouchBlocker, false);
}

}  // namespace tw
