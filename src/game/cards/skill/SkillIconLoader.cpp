/*
 * Runs the atlas load as a small state machine that Update steps once per call. LoadStart turns a
 * ticket from Request into LoadSync, and LoadSync polls the asset maker with that ticket until the
 * atlas can be fetched. Destroy gives the ticket back and drops the atlas.
 */
#include "game/cards/skill/SkillIconLoader.h"

#include "game/core/assets/DynamicAssetMaker.h"
#include "game/core/clsCommonDefine.h"
#include "game/master/ABVersionParam.h"

namespace tw {

DEFINE_COMPONENT(SkillIconLoader) {}

AssetTicket SkillIconLoader::Request() {
    const auto row = ABVersionParam::Get(ABVersionParam::eABVersion_BattleSkillIcon);
    if (!row) return kNoTicket;
    return DynamicAssetMaker::RequestCells(kAtlasFile, row->m_Version, AtlasDynamicMaker::eLoadType::ABWithTXT,
                                           clsCommonDefine::CommonTexLow, kAtlasSize);
}

void SkillIconLoader::Update() {
    switch (m_eState) {
        case State::LoadStart:
            m_SkillIconHandle = Request();
            // Without a ticket the state stays, so the next update asks again.
            if (m_SkillIconHandle != kNoTicket) m_eState = State::LoadSync;
            break;
        case State::LoadSync:
            if (DynamicAssetMaker::Instance && DynamicAssetMaker::Instance->Sync(m_SkillIconHandle)) {
                m_AtlasSkillIcon = DynamicAssetMaker::Instance->GetAtlas(m_SkillIconHandle);
                m_eState = State::LoadComplete;
            }
            break;
        case State::LoadComplete: break;
    }
}

void SkillIconLoader::Destroy() {
    // An unfinished load keeps its ticket, which LoadSync still needs.
    if (!m_AtlasSkillIcon) return;
    if (DynamicAssetMaker::Instance) DynamicAssetMaker::Instance->DestroyAsset(m_SkillIconHandle);
    m_SkillIconHandle = kNoTicket;
    m_AtlasSkillIcon = nullptr;
}

}  // namespace tw
