/*
 * Measures how much value has been collected towards the next item and shows it as text and a
 * gauge. Each gear's rank gives its worth, the filled slots are summed, and that sum joins the
 * value already used. UpdateData hands the three numbers to ProgressOf, which touches no widget,
 * and then paints the result.
 */
#include "game/gear/enpower/GearGenerateItemController.h"

#include <algorithm>

#include "game/master/GearParam.h"
#include "game/ui/CommonGageController.h"
#include "widgets/Label.h"

namespace tw {

namespace {

constexpr Color kReachedColor{0, 1, 0, 1};
constexpr const char* kReachedText = "兎の炎生成できます";
constexpr const char* kShortText = "兎の炎生成まであと ";

}  // namespace

DEFINE_COMPONENT(GearGenerateItemController) {
    BINDS(m_LabelMessage, m_LabelRestGenerate, m_Gage);
}

// A need of 0 or less, before the server has said or when it says so, fills nothing rather than dividing by it.
GearGenerateItemController::Progress GearGenerateItemController::ProgressOf(int useCount, int slotsValue,
                                                                            int requireCount) {
    Progress progress;
    progress.reached = slotsValue + useCount >= requireCount;
    if (requireCount > 0) {
        // The fills are not capped here. With 30 used, 50 in the slots and a need of 100, they are
        // 0.3 and 0.8.
        progress.usedFill = static_cast<float>(useCount) / static_cast<float>(requireCount);
        progress.withSlotsFill = static_cast<float>(slotsValue + useCount) / static_cast<float>(requireCount);
    }
    // The same numbers leave "20". With 60 used and 50 in the slots the remainder would be -10, so
    // it is held at "0".
    if (useCount < requireCount) progress.rest = std::to_string(std::max(0, requireCount - slotsValue - useCount));
    return progress;
}

int GearGenerateItemController::DisassemblyCount(const GearData& gear) {
    // Looked up by id without the gear's level, so levelling a gear does not raise its worth here.
    const GearParam::Ptr row = GearParam::Get(gear.gearId);
    if (!row) return 0;
    return GenerateItemParam::ValueOfRank(GenerateItemParam::Terms(), row->m_Rank);
}

int GearGenerateItemController::GetTotalCount(const std::vector<GearPtr>& slots) {
    int total = 0;
    for (const GearPtr& gear : slots) {
        if (!gear) break;
        total += DisassemblyCount(*gear);
    }
    return total;
}

void GearGenerateItemController::Setup(int useCount) {
    // Replaces the used value, whereas CalcUseCount adds the slots to it.
    m_UseCount = useCount;
}

bool GearGenerateItemController::IsAchieveRequire(const std::vector<GearPtr>& slots) const {
    return GetTotalCount(slots) + m_UseCount >= m_RequireCount;
}

void GearGenerateItemController::UpdateData(const std::vector<GearPtr>& slots) {
    const Progress progress = ProgressOf(m_UseCount, GetTotalCount(slots), m_RequireCount);
    // Message and remainder share one colour, so both turn green together.
    const Color color = progress.reached ? kReachedColor : Color::White();
    m_LabelMessage->SetPlainText(progress.reached ? kReachedText : kShortText);
    m_LabelMessage->SetColor(color);
    m_LabelRestGenerate->SetPlainText(progress.rest);
    m_LabelRestGenerate->SetColor(color);
    m_Gage->AdjustSize(progress.usedFill, progress.withSlotsFill);
}

}  // namespace tw
