/*
 * Fills the lord panel from one of two sources: UpdateDisp reads the user's own data, and
 * FriendDisp reads the reply of a visit. Both end in ShowLord and ShowCastle, with the castle's
 * building id handed in by the caller. ShowCastle keeps that id in m_CastleID, which is what lets
 * RefreshCastle draw the same castle again.
 */
#include "game/castle/select/CastlePlayerInfoController.h"

#include "game/api/TownApi.h"
#include "game/castle/select/CastleLordSkillText.h"
#include "game/core/assets/SmallIconLoader.h"
#include "game/data/CardManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/data/town/BuildingUtil.h"
#include "game/data/town/CastleDataManager.h"
#include "game/master/BuildingParam.h"
#include "game/master/CardData.h"
#include "game/master/LevelParam.h"
#include "game/shop/BuildingPicture.h"
#include "game/ui/BuildingAtlasLoader.h"
#include "game/ui/CommonGageController.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"

namespace tw {
namespace {

constexpr int kCastleSizeGroup = 4;

}  // namespace

DEFINE_COMPONENT(CastlePlayerInfoController) {
    SETTINGS(m_LabelLv, m_LabelName, m_GageExp, m_SpriteLord, m_SpriteCastle, m_SpriteCastleShadow, m_LabelSkil);
}

// Buildings whose id has no master row are passed over, so a castle without one also gives
// kNoCastle.
int CastlePlayerInfoController::CastleIDOf(const CastleDataManager& town) {
    for (const BuildingDataPtr& building : town.GetBuildingList()) {
        const BuildingParam::Ptr row = BuildingParam::Get(building->buildingID());
        if (row && row->m_Item == BuildingParam::eBuildingItem::eCastle) return building->buildingID();
    }
    return kNoCastle;
}

float CastlePlayerInfoController::ExpRatio(int exp, int level) {
    const LevelParam::Ptr row = LevelParam::Get(level);
    // The top level has no way to the next: the gauge stays empty rather than taking a division by zero.
    if (!row || row->exp_next <= 0) return 0;
    // row->exp is the experience at which the level starts, so the difference is the progress
    // within the level. With a start of 300 and 200 to the next level, 350 gives 50 / 200 = 0.25.
    // The cast keeps the division from being done in integers, which would give 0.
    return static_cast<float>(exp - row->exp) / static_cast<float>(row->exp_next);
}

void CastlePlayerInfoController::SetExp(float ratio) {
    if (m_GageExp) m_GageExp->AdjustSize(ratio);
}

void CastlePlayerInfoController::UpdateDisp(int castleID) {
    UserDataManager& user = UserDataManager::Instance();
    const PlayerDataManager& player = user.GetPlayerDataManager();
    const CastleDataManager& town = user.GetSelectedCastleDataManager();
    if (m_LabelName) m_LabelName->SetPlainText(town.name + "城");
    if (m_LabelLv) m_LabelLv->SetText(std::to_string(player.level));
    SetExp(ExpRatio(player.exp, player.level));
    if (town.loadManageID < 1) {
        ShowLord(nullptr, 0);
    } else {
        const CardPtr lord = user.GetCardManager().GetCardDataByManageId(town.loadManageID);
        if (m_SpriteLord) m_SpriteLord->Object()->SetActive(true);
        // A lord card that is no longer owned keeps the panel as it was.
        if (!lord) return;
        ShowLord(lord.get(), lord->cardID);
    }
    // Not reached when the lord's card is missing, so the picture and m_CastleID then stay those
    // of the last call.
    ShowCastle(castleID);
}

void CastlePlayerInfoController::FriendDisp(int castleID, const std::string&, int, const RDHTownVisit& visit) {
    if (m_LabelName) m_LabelName->SetPlainText(visit.name + "城");
    if (m_LabelLv) m_LabelLv->SetText(std::to_string(visit.level));
    // The gauge is emptied, or it would keep the share that an earlier UpdateDisp set for the own
    // lord.
    SetExp(0);
    if (visit.commanderId < 1) {
        ShowLord(nullptr, 0);
    } else {
        // commanderId is passed on as a card id, unlike loadManageID above, which first has to be
        // looked up among the owned cards. The pointer is only good for this statement if
        // ShownCommander returns a temporary, so ShowLord must not keep it.
        ShowLord(ShownCommander(visit).get(), visit.commanderId);
    }
    ShowCastle(castleID);
}

void CastlePlayerInfoController::ShowLord(const CardData* lord, int cardID) {
    // Switched both ways, because the panel is reused and an earlier town without a lord may have
    // hidden the portrait.
    if (m_SpriteLord) m_SpriteLord->Object()->SetActive(lord != nullptr);
    if (!lord) {
        if (m_LabelSkil) m_LabelSkil->SetText(NO_LORD);
        return;
    }
    if (m_SpriteLord) {
        m_SpriteLord->SetAtlas(SmallIconLoader::GetInstance().GetIcon(cardID));
        m_SpriteLord->SetSpriteName(SmallIconLoader::GetSpriteName(cardID));
    }
    if (m_LabelSkil) m_LabelSkil->SetPlainText(CastleLordSkillText::PoliticsSkill(*lord).text);
}

void CastlePlayerInfoController::ShowCastle(int castleID) {
    // Stored before the checks, so that RefreshCastle works with the last castle asked for even if
    // it could not be drawn now.
    m_CastleID = castleID;
    const BuildingParam::Ptr row = BuildingParam::Get(castleID);
    if (!row || !m_SpriteCastle) return;
    BuildingAtlasLoader& loader = BuildingAtlasLoader::GetInstance();
    SetPictureSprite(*m_SpriteCastle, m_SpriteCastleShadow.Get(),
                     loader.GetAtlas(*row, BuildingAtlasLoader::Usage::eUI), row->m_BuildingTextureID);
    // The geometry is measured on the sprite just set, so this has to follow SetPictureSprite. Its
    // z and w are scaled by the frame: 1 and 0.5 give 58 by 29 units, and 116 by 58 with the
    // factor for low quality.
    const glm::vec4 geometry = BuildingUtil::CalcClippedGeometry(kCastleSizeGroup, m_SpriteCastle->GetAtlasSprite());
    const float quality = loader.quality == BuildingAtlasLoader::Quality::Low ? 2.0f : 1.0f;
    SetPictureSize(*m_SpriteCastle, m_SpriteCastleShadow.Get(),
                   Vector2{geometry.z, geometry.w} * CASTLE_FRAME * quality);
}

}  // namespace tw
