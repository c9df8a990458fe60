/*
 * Builds the rates list for one rarity tab and job filter, and shows it through a few recycled
 * cells. Setup copies the matching commanders into m_CardInfoList, places the cells and starts the
 * base class's loop; UpdateCell then binds a cell to a list entry, and the cell controller formats
 * it. Setup has to run again whenever the tab, the filter or the lineup changes, since the list is
 * a copy.
 */
#include "game/shop/gacha/GachaRateListController.h"

#include <fmt/format.h>

#include <array>

#include "engine/SceneObject.h"
#include "game/core/assets/SmallIconLoader.h"
#include "game/master/CardParam.h"
#include "game/master/GameMessage.h"
#include "messages/gacha.h"
#include "widgets/Label.h"
#include "widgets/Panel.h"
#include "widgets/ScrollBar.h"
#include "widgets/Sprite.h"
#include "widgets/UIDraggablePanel.h"

namespace tw {
namespace {

// Tabs run from the highest rarity down: tab 0 is UR, tab 4 is R.
constexpr std::array<int, 5> kTabRarities = {CardParam::eRarity_UR, CardParam::eRarity_SSR, CardParam::eRarity_SR,
                                             CardParam::eRarity_HR, CardParam::eRarity_R};
/// The jobs of the filter window's buttons after "all": lancer, archer, cavalry, gun, ninja, mounted gun.
constexpr std::array<int, 6> kFilterJobs = {1, 0, 2, 3, 4, 5};
constexpr const char* kIconFrame = "UI_iconframe_00_00b3";

}  // namespace

DEFINE_COMPONENT(GachaRateListCellController) {
    BINDS(m_SpriteIcon, m_SpriteIconFrame, m_LabelRarity, m_SpriteJobType, m_LabelName, m_LabelRate, m_LabelBonus);
}

std::string GachaRateListCellController::RarityText(int rarity, int arousal) {
    return CardParam::RarityName(rarity, arousal);
}

// The job numbers of archer (0) and lancer (1) are swapped in the frame names; 2 to 5 keep their
// number and anything else uses frame 00. An archer of SR without arousal gets
// "card_frame_01_00a"; any arousal, or UR, turns the final a into b.
std::string GachaRateListCellController::JobFrame(int type, int rarity, int arousal) {
    const bool isSetB = arousal > 0 || rarity >= CardParam::eRarity_UR;
    // The frames are numbered lancer first: 00 lancer, 01 archer, then by job.
    const int frame = type == 0 ? 1 : type == 1 ? 0 : type >= 2 && type <= 5 ? type : 0;
    return fmt::format("card_frame_{:02}_00{}", frame, isSetB ? 'b' : 'a');
}

// The rate is already a percentage and is not multiplied: 1.5 becomes "1.500%".
std::string GachaRateListCellController::RateText(float rate) {
    return fmt::format("{:.3f}%", rate);
}

void GachaRateListCellController::UpdateGachaRateInfo(const RDHTypes::GachaCommander& commander, bool showsRate) {
    if (CardParam::Get(commander.id)) {
        const auto atlas = SmallIconLoader::GetInstance().GetIcon(commander.id);
        m_SpriteIcon->SetAtlas(atlas);
        if (atlas) m_SpriteIcon->SetSpriteName(SmallIconLoader::GetSpriteName(commander.id));
        m_SpriteIconFrame->SetSpriteName(kIconFrame);
    }
    m_LabelRarity->SetText(RarityText(commander.rarity, commander.arousal));
    m_SpriteJobType->SetSpriteName(JobFrame(commander.type, commander.rarity, commander.arousal));
    std::string bonus;
    // Pickup wins when both flags are set, since the label has room for one text. The rate below
    // still stays hidden in that case, because it depends on omake_flag alone.
    if (commander.pickup_flag == 1) {
        bonus = GameMessage::Get(Msg::GachaRateGetCardPickup);
    } else if (commander.omake_flag == 1) {
        bonus = GameMessage::Get(Msg::GachaRateGetCardBonus);
    }
    m_LabelBonus->SetText(bonus);
    m_LabelName->SetText(commander.name);
    const bool rateShown = commander.omake_flag != 1 && showsRate;
    m_LabelRate->Object()->SetActive(rateShown);
    m_LabelRate->SetText(RateText(commander.rate));
}

DEFINE_COMPONENT(GachaRateListController) {
    BINDS(m_ButtonArray);
}

void GachaRateListController::Start() {
    if (m_ScrollBar) {
        m_ScrollBar->onScroll = [self = Ref<GachaRateListController>(this)](float value) {
            if (self) self->SetPosScrollBar(value);
        };
    }
}

// A tab outside the table falls back to SSR.
int GachaRateListController::RarityOfTab(int selectIndex) {
    return selectIndex >= 0 && selectIndex < static_cast<int>(kTabRarities.size()) ? kTabRarities[selectIndex]
                                                                                   : CardParam::eRarity_SSR;
}

int GachaRateListController::convertToJobType(int filterType) {
    // Filter 0, "all", and values out of range give -1, which createList reads as no job limit.
    // Button 1, lancer, gives job 1, and button 2, archer, gives job 0.
    return filterType >= 1 && filterType <= static_cast<int>(kFilterJobs.size()) ? kFilterJobs[filterType - 1] : -1;
}

std::vector<RDHTypes::GachaCommander> GachaRateListController::createList(int rarity, int filterType,
                                                                          const RDHGachaGet_Commander_List& lineup) {
    const int job = convertToJobType(filterType);
    std::vector<RDHTypes::GachaCommander> list;
    for (const RDHTypes::GachaCommander& commander : lineup.commanders) {
        if (commander.rarity == rarity && (job < 0 || commander.type == job)) list.push_back(commander);
    }
    return list;
}

void GachaRateListController::Setup(int selectIndex, int filterType, const RDHGachaGet_Commander_List& lineup,
                                    bool showsRate) {
    m_bShowsRate = showsRate;
    // Filled before SetupRoop and UpdateCell, which work from the new list's entries.
    m_CardInfoList = createList(RarityOfTab(selectIndex), filterType, lineup);
    const int cells = static_cast<int>(m_CellArray.size());
    for (int c = 0; c < cells; ++c) {
        // Centres each cell in its row, downwards from the top: with a height of 100 the first
        // stands at -50 and the second at -150. The half height passed to SetupRoop matches this
        // offset.
        m_CellArray[c]->SetLocalPosition({0, -static_cast<float>(CELLHEIGHT_ICON) * (static_cast<float>(c) + 0.5f), 0});
    }
    m_CurrentLoopNum = 0;
    m_CurrentScrollValue = 0;
    if (m_DraggablePanel) {
        // Stops a fling still under way, which would otherwise carry the new list away from its
        // top.
        m_DraggablePanel->SetCurrentMomentum(Vector3(0));
        m_DraggablePanel->ResetPosition();
    }
    const Vector4 clip = m_DraggablePanel ? m_DraggablePanel->GetPanel()->ClipRange() : Vector4(0);
    SetupRoop(GetCardInfoCount(), cells, CELLHEIGHT_ICON, 1, CELLHEIGHT_ICON / 2, clip, ScrollType::eVertical);
    // The data indices come from the loop, so this has to follow SetupRoop.
    for (int c = 0; c < cells; ++c) UpdateCell(c, GetDataIndex(c));
    // Cells have just been shown or hidden, so the panel must measure its content anew.
    if (m_DraggablePanel) m_DraggablePanel->InvalidateBounds();
}

// A short list leaves cells without an entry, and these are hidden. m_ButtonArray runs parallel to
// m_CellArray, so one index serves both.
void GachaRateListController::UpdateCell(int cellIndex, int dataIndex) {
    if (cellIndex < 0 || cellIndex >= static_cast<int>(m_CellArray.size())) return;
    const bool shown = dataIndex >= 0 && dataIndex < GetCardInfoCount();
    m_CellArray[cellIndex]->SetActive(shown);
    if (shown && cellIndex < static_cast<int>(m_ButtonArray.size())) {
        m_ButtonArray[cellIndex]->UpdateGachaRateInfo(m_CardInfoList[dataIndex], m_bShowsRate);
    }
}

}  // namespace tw
