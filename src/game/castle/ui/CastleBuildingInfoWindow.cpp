/*
 * Shows one building's details, with either a production countdown or a storehouse gauge, and
 * records the press of the confirm button. SetupData fills the labels and hands the shared groups
 * to m_Contents; UpdateMain then keeps the countdown or the gauge current, choosing by the display
 * kind that SetupCommon settled. SetupData therefore has to run before UpdateMain can show a
 * building's figures. The answer has to be read before BeforeClose resets it.
 */
#include "game/castle/ui/CastleBuildingInfoWindow.h"

#include "game/data/town/BuildingData.h"
#include "game/data/town/BuildingUtil.h"
#include "game/ui/CommonGageController.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"

namespace tw {

DEFINE_COMPONENT(CastleBuildingInfoWindow) {
    BINDS(m_Contents, m_TextBuildingName, m_TextBuildingType, m_LabelChild, m_LabelParent, m_TextExplain,
          m_SpriteBuilding, m_SpriteBuildingShadow, m_TouchBlocker);
    BUTTONS(OnClickButton, ButtonConfirm);
}

namespace {

constexpr Vector2 kOutlineOffset{2, 2};

/// The maximum's style by the lord's storehouse skill: outlined green or red, or plain black.
void StyleMaximum(Label& label, int skill) {
    if (skill == 0) {
        // Both branches set the effect and the colour, since RefreshGauge styles the same label
        // again and again.
        label.SetEffect(LabelEffect::None);
        label.SetColor({0, 0, 0, 1});
        return;
    }
    label.SetEffect(LabelEffect::Outline);
    label.SetEffectDistance(kOutlineOffset);
    label.SetEffectColor({0, 0, 0, 1});
    label.SetColor(skill > 0 ? Color{0, 1, 0, 1} : Color{1, 0, 0, 1});
}

}  // namespace

void CastleBuildingInfoWindow::Awake() {
    Instance = this;
    Super::Awake();
}

void CastleBuildingInfoWindow::SetupData(const BuildingData& data, const CardData* lordData, bool bFriend) {
    const auto row = BuildingParam::Get(data.buildingID());
    // SetupCommon has to succeed before the lines below ask for the display kind.
    if (!row || !m_Contents->SetupCommon(data, lordData, bFriend)) return;
    m_TextBuildingName->SetText(row->m_Name + " Lv." + std::to_string(row->m_BuildingLv));
    // A kind without a caption gives an empty part rather than reading past the table.
    m_TextBuildingType->SetText(std::string(BuildingUtil::ItemText(row->m_Item)) + "・" +
                                std::string(BuildingUtil::ClassText(row->m_Class)));
    if (m_Contents->GetDispState() == eDispState::eNormal) {
        // An ally's building or a production time of 0 gets no countdown.
        const bool bProduct = !bFriend && row->m_ProductTime > 0;
        m_Contents->SetProductTimer(bProduct, data.NextProductTime(), row->m_ProductTime);
        if (bProduct) m_Contents->UpdateTime(true);
    } else {
        RefreshGauge();
    }
    SetupPicture(data);
    m_TextExplain->SetText(row->m_Explanation);
}

void CastleBuildingInfoWindow::RefreshGauge() {
    CastleBuildingInfo::StoreFigures figures = CastleBuildingInfo::CurrentStoreFigures(m_Contents->GetDispState());
    // The figures come from the selected town, so for an ally's building the stored amount is
    // replaced by 0.
    if (m_Contents->IsFriend()) figures.amount = 0;
    StyleMaximum(*m_LabelParent, figures.skill);
    // The cast comes before the division: 250 of 1000 gives 0.25 where whole numbers would give 0.
    // A maximum of 0 gives an empty gauge.
    const float ratio = figures.max > 0 ? static_cast<float>(figures.amount) / static_cast<float>(figures.max) : 0;
    m_Contents->GetStoreGage()->AdjustSize(ratio);
    m_LabelChild->SetText(std::to_string(figures.amount));
    m_LabelParent->SetText(std::to_string(figures.max));
}

void CastleBuildingInfoWindow::SetupPicture(const BuildingData& data) {
    if (const auto row = BuildingParam::Get(data.buildingID())) {
        CastleBuildingInfo::SetupBuildingPicture(*m_SpriteBuilding, *m_SpriteBuildingShadow, *row, true);
    }
}

void CastleBuildingInfoWindow::UpdateMain() {
    if (m_Contents->GetDispState() == eDispState::eNormal) {
        if (!m_Contents->IsProduct()) return;
        // Goes first, so that UpdateTime writes the span of this call.
        m_Contents->StepTimer();
        m_Contents->UpdateTime(true);
    } else if (!m_Contents->IsFriend()) {
        // An ally's gauge is not redrawn here and keeps what SetupData drew.
        RefreshGauge();
    }
}

void CastleBuildingInfoWindow::OnButtonConfirm() {
    m_AnswerState = eAnswerState::eClose;
}

void CastleBuildingInfoWindow::BeforeOpen() {
    m_AnswerState = eAnswerState::eNone;
    // Remains active until JustClose switches it off.
    if (m_TouchBlocker) m_TouchBlocker->SetActive(true);
    Super::BeforeOpen();
}

void CastleBuildingInfoWindow::BeforeClose() {
    m_AnswerState = eAnswerState::eNone;
    Super::BeforeClose();
}

void CastleBuildingInfoWindow::JustClose() {
    if (m_TouchBlocker) m_TouchBlocker->SetActive(false);
    Super::JustClose();
}

}  // namespace tw
