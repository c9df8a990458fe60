/*
 * Gives the shared materials their render queues at start and hands them out by eMaterialNum. The
 * enum, kQueues and the scene's material list share one index, so a change to the order of one has
 * to be made in all three.
 */
#include "game/core/CommonManage.h"

#include "engine/render/Material.h"
#include "game/core/clsCommonDefine.h"

namespace tw {
namespace {

// In the order of eMaterialNum.
constexpr int kQueues[] = {
    clsCommonDefine::GameFontLow,      clsCommonDefine::SystemFontLow,      clsCommonDefine::GameFontHeight,
    clsCommonDefine::SystemFontHeight, clsCommonDefine::CommonTexLow,       clsCommonDefine::CommonTexHeight,
    clsCommonDefine::TitleTexLow,      clsCommonDefine::TitleTexHeight,     clsCommonDefine::CastleTexLow,
    clsCommonDefine::CastleTexHeight,  clsCommonDefine::BattleTexLow,       clsCommonDefine::BattleTexHeight,
    clsCommonDefine::GeneralBackLow,   clsCommonDefine::GeneralBackHeight,  clsCommonDefine::GeneralRareEffect,
    clsCommonDefine::GeneralFrameLow,  clsCommonDefine::GeneralFrameHeight, clsCommonDefine::FadeTexFront};
// Catches an entry added on one side alone, but not two entries that are swapped.
static_assert(std::size(kQueues) == static_cast<size_t>(CommonManage::eMaterialNum::Max));

}  // namespace

DEFINE_COMPONENT(CommonManage) {
    SETTINGS(m_MaterialRenderList, debugFont);
}

void CommonManage::Awake() {
    if (!Instance) Instance = this;
}

// The tile and battle materials are optional; every other entry of the list must be there.
void CommonManage::Start() {
    // The shorter length wins: a list of 5 sets 5 queues, a list of 20 stops at 18.
    const size_t count = std::min(m_MaterialRenderList.size(), std::size(kQueues));
    for (size_t index = 0; index < count; ++index) {
        if (const auto& material = m_MaterialRenderList[index]) material->queue = kQueues[index];
    }
}

std::shared_ptr<Material> CommonManage::GetMaterial(eMaterialNum index) const {
    // A negative index turns into a huge unsigned number, so the one comparison below rejects it
    // too.
    const auto at = static_cast<size_t>(index);
    return at < m_MaterialRenderList.size() ? m_MaterialRenderList[at] : nullptr;
}

}  // namespace tw
