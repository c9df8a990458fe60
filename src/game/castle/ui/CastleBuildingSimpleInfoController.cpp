/*
 * Fills the small panel beside a selected building and keeps it attached to that building on
 * screen. SetupData passes the building to the shared contents, whose display state then decides
 * between the production timer and the storehouse gauge. Update advances the one that applies,
 * moves the panel to its target and pushes it back inside the view. An ally's gauge is filled once
 * in SetupData and not refreshed afterwards.
 */
#include "game/castle/ui/CastleBuildingSimpleInfoController.h"

#include "game/data/town/BuildingData.h"
#include "game/data/town/BuildingUtil.h"
#include "game/master/StoreParam.h"
#include "game/ui/CommonGageController.h"
#include "widgets/Label.h"
#include "widgets/UIRoot.h"

namespace tw {

DEFINE_COMPONENT(CastleBuildingSimpleInfoController) {
    BINDS(m_Contents, m_Object, m_TextLevel, m_TextBuildingName, m_LabelStoreNum);
    SETTINGS(m_Target);
}

namespace {

/// The body's place by the building's cells; other cell counts keep it where it is.
std::optional<Vector3> BodyOffset(int gridNum) {
    // The body sits higher the more cells the building takes: y rises by 60 a step, from 120 for 1
    // cell to 300 for 16.
    switch (gridNum) {
        case 1: return CastleBuildingSimpleInfoController::OFFSET_1;
        case 4: return CastleBuildingSimpleInfoController::OFFSET_2;
        case 9: return CastleBuildingSimpleInfoController::OFFSET_3;
        case 16: return CastleBuildingSimpleInfoController::OFFSET_4;
        default: return std::nullopt;
    }
}

}  // namespace

void CastleBuildingSimpleInfoController::SetupData(const BuildingData& data, const CardData* lordData, bool bFriend) {
    const auto row = BuildingParam::Get(data.buildingID());
    // SetupCommon has to succeed before anything below reads the contents; on failure the panel
    // keeps its former texts.
    if (!row || !m_Contents->SetupCommon(data, lordData, bFriend)) return;
    m_TextBuildingName->SetText(row->m_Name);
    m_TextLevel->SetText("Lv." + std::to_string(row->m_BuildingLv));
    if (m_Contents->GetDispState() == eDispState::eNormal) {
        // A timer needs a producing state and at least one positive yield, so a coefficient of
        // zero cancels the commerce or meal value it multiplies.
        const bool productive = BuildingUtil::IsProductableState(data.GetDataRaw()) &&
                                (m_Contents->GetCoinCoefficient() * static_cast<float>(row->m_Commerce) > 0 ||
                                 m_Contents->GetRiceCoefficient() * static_cast<float>(row->m_Meal) > 0);
        const bool bProduct = !bFriend && productive;
        m_Contents->SetProductTimer(bProduct, data.NextProductTime(), row->m_ProductTime);
        if (bProduct) m_Contents->UpdateTime(false);
    } else {
        RefreshGauge();
    }
    if (const auto offset = BodyOffset(row->m_GridNum)) m_Object->SetLocalPosition(*offset);
}

void CastleBuildingSimpleInfoController::RefreshGauge() {
    const eDispState state = m_Contents->GetDispState();
    if (m_Contents->IsFriend()) {
        // Any state other than eZeniStore is treated as the rice store.
        const auto storeClass = state == eDispState::eZeniStore ? BuildingParam::eBuildingClass::eMoneyStore
                                                                : BuildingParam::eBuildingClass::eRiceStore;
        const auto store = StoreParam::Get(m_Contents->GetBuildingLv(), storeClass);
        m_Contents->GetStoreGage()->AdjustSize(0);
        // A missing storehouse row shows as "0/0".
        m_LabelStoreNum->SetText("0/" + std::to_string(store ? store->m_StoreMax : 0));
        return;
    }
    const auto figures = CastleBuildingInfo::CurrentStoreFigures(state);
    const std::string amount = std::to_string(figures.amount);
    const std::string max = std::to_string(figures.max);
    // The sign of the skill colours the maximum through inline label tags: amount 50, maximum 120
    // and a positive skill give "50/[00FF00]120[-]", which draws 120 in green.
    if (figures.skill > 0) {
        m_LabelStoreNum->SetText(amount + "/[00FF00]" + max + "[-]");
    } else if (figures.skill < 0) {
        m_LabelStoreNum->SetText(amount + "/[FF0000]" + max + "[-]");
    } else {
        m_LabelStoreNum->SetText(amount + "/" + max);
    }
    // A maximum of zero gives an empty gauge instead of a division by zero; 50 of 200 gives 0.25.
    const float ratio = figures.max > 0 ? static_cast<float>(figures.amount) / static_cast<float>(figures.max) : 0;
    m_Contents->GetStoreGage()->AdjustSize(ratio);
}

const std::string& CastleBuildingSimpleInfoController::GetStoreText() const {
    return m_LabelStoreNum->Text();
}

void CastleBuildingSimpleInfoController::Update() {
    if (m_Contents->GetDispState() == eDispState::eNormal) {
        if (m_Contents->IsProduct()) {
            m_Contents->StepTimer();
            m_Contents->UpdateTime(false);
        }
    } else if (!m_Contents->IsFriend()) {
        RefreshGauge();
    }
    if (m_Target) {
        const Vector3 target = m_Target->Position();
        // Starting again from the target each frame keeps the shifts of KeepOnScreen from adding
        // up. The panel keeps its own z, so its depth does not follow the building.
        Object()->SetPosition({target.x, target.y, Object()->Position().z});
        KeepOnScreen();
    }
}

void CastleBuildingSimpleInfoController::KeepOnScreen() {
    const Vector2 half = UIRoot::ViewSize() / 2.0f * UIRoot::kUnit;
    // Both corners go through the body's transform, so its offset and scale count towards the
    // edges being compared.
    const Vector3 low = m_Object->TransformPoint({-BODY_HALF_SIZE.x, -BODY_HALF_SIZE.y, 0});
    const Vector3 high = m_Object->TransformPoint({BODY_HALF_SIZE.x, BODY_HALF_SIZE.y, 0});
    const float top = half.y - HEADER_HEIGHT * UIRoot::kUnit;
    Vector3 shift(0);
    if (high.y > top) shift.y = top - high.y;
    // The left edge is tested first and wins if the body overlaps both sides. With a half width of
    // 3 and a left edge at -3.2, the shift is +0.2.
    if (low.x < -half.x) {
        shift.x = -half.x - low.x;
    } else if (high.x > half.x) {
        shift.x = half.x - high.x;
    }
    // The whole panel is moved, not the body, so the body keeps the offset chosen by cell count.
    if (shift != Vector3(0)) Object()->SetPosition(Object()->Position() + shift);
}

}  // namespace tw
