/*
 * Draws one town cell in separate steps, of which Setup comes first. It restores strength, touch
 * and state text through SetActiveDisp, then switches the parts on, including the lock, so SetLock
 * and any greying have to follow it. UpdateData copies the figures and draws the castle, or hides
 * the whole cell when there is no town. CastleSelectDragIconController puts a name label beside
 * such a cell.
 */
#include "game/castle/select/CastleSelectIconController.h"

#include "game/castle/select/CastlePlayerInfoController.h"
#include "game/data/town/BuildingUtil.h"
#include "game/data/town/CastleDataManager.h"
#include "game/master/BuildingParam.h"
#include "game/shop/BuildingPicture.h"
#include "game/ui/BuildingAtlasLoader.h"
#include "widgets/Button.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"

namespace tw {
namespace {

constexpr float kGreyed = 0.5f;

}  // namespace

DEFINE_COMPONENT(CastleSelectIconController) {
    BINDS(m_SpriteBack, m_SpriteCastle, m_SpriteShadow, m_SpriteFrame, m_SpriteNew, m_SpriteLock, m_LabelState,
          m_ObjState);
    SETTINGS(m_DisableSencer, m_CastleFrame);
}

void CastleSelectIconController::Setup() {
    SetActiveDisp(true);
    AfterSetUp();
}

void CastleSelectIconController::AfterSetUp() {
    m_bCheckTutorial = false;
    // m_SpriteNew is not in this list, because UpdateData sets it from the town.
    for (const Ref<Sprite>& sprite : {m_SpriteBack, m_SpriteCastle, m_SpriteShadow, m_SpriteFrame, m_SpriteLock}) {
        if (sprite) sprite->Object()->SetActive(true);
    }
    // SetActiveDisp has just emptied the text, so nothing shows yet. Where the layout has a band,
    // SetActiveDisp switches only the band, so the label's own object must already be on for a
    // later text to appear.
    if (m_LabelState) m_LabelState->Object()->SetActive(true);
    if (m_DisableSencer) m_DisableSencer->SetActive(false);
    if (const Ref<Button> button = Object()->GetComponent<Button>()) button->SetAvailable(true);
}

void CastleSelectIconController::UpdateData(const CastleSelectDetailData* detail) {
    if (!detail || !detail->m_DataManager) {
        // Drops the earlier town, so that GetDetailData does not answer for a cell that is hidden.
        m_Detail.reset();
        Object()->SetActive(false);
        return;
    }
    // A copy, so the caller's object may go away afterwards; the town it points to is still
    // shared.
    m_Detail = *detail;
    // Needed after an earlier call without a town, since Setup switches on the parts but not the
    // cell's own object.
    Object()->SetActive(true);
    ShowCastle(*detail->m_DataManager);
    if (m_SpriteNew) m_SpriteNew->Object()->SetActive(detail->m_DataManager->bNewCastle);
}

void CastleSelectIconController::ShowCastle(const CastleDataManager& town) {
    if (!m_SpriteCastle) return;
    BuildingAtlasLoader& loader = BuildingAtlasLoader::GetInstance();
    const int castleID = CastlePlayerInfoController::CastleIDOf(town);
    const bool bOwn = castleID != CastlePlayerInfoController::kNoCastle;
    const BuildingParam::Ptr row = BuildingParam::Get(bOwn ? castleID : DEFAULT_CASTLE);
    m_bCheckTutorial = bOwn;
    if (!row) return;
    Sprite* shadow = bOwn ? m_SpriteShadow.Get() : nullptr;
    SetPictureSprite(*m_SpriteCastle, shadow, loader.GetAtlas(*row, BuildingAtlasLoader::Usage::eUI),
                     row->m_BuildingTextureID);
    // Measured on the atlas sprite set just above, so the order matters. With a frame of 80, a z
    // of 1 and a w of 0.75 give 80 by 60 units; an own castle at low quality gets 160 by 120.
    const glm::vec4 geometry =
        BuildingUtil::CalcClippedGeometry(static_cast<int>(CASTLE_SIZE_GROUP), m_SpriteCastle->GetAtlasSprite());
    // The stand-in castle keeps its picture's own scale, as the atlas holds it.
    const float quality = bOwn && loader.quality == BuildingAtlasLoader::Quality::Low ? 2.0f : 1.0f;
    SetPictureSize(*m_SpriteCastle, shadow, Vector2{geometry.z, geometry.w} * m_CastleFrame * quality);
}

// The text does not depend on the active flag: an active cell can carry one, and a greyed cell can
// go without.
void CastleSelectIconController::SetActiveDisp(bool active, const std::string& stateText) {
    m_bActive = active;
    Paint(active ? 1 : kGreyed);
    if (const Ref<Button> button = Object()->GetComponent<Button>()) button->SetAvailable(active);
    if (m_DisableSencer) m_DisableSencer->SetActive(!active);
    if (!m_LabelState) return;
    // An empty text is written too, which clears the old one; the band, or the label's object
    // where there is none, is then hidden.
    m_LabelState->SetPlainText(stateText);
    (m_ObjState ? m_ObjState : m_LabelState->Object())->SetActive(!stateText.empty());
}

void CastleSelectIconController::SetLock(bool locked) {
    if (!m_SpriteLock) return;
    m_SpriteLock->Object()->SetActive(locked);
    m_SpriteLock->SetColor(Color::White());
}

// Alpha stays 1, so a greyed cell gets darker and not transparent. The shadow, the new mark and
// the lock keep their colours.
void CastleSelectIconController::Paint(float strength) {
    const Color shade{strength, strength, strength, 1};
    for (const Ref<Sprite>& sprite : {m_SpriteBack, m_SpriteCastle, m_SpriteFrame}) {
        if (sprite) sprite->SetColor(shade);
    }
}

DEFINE_COMPONENT(CastleSelectDragIconController) {
    BINDS(m_Icon, m_Label);
}

void CastleSelectDragIconController::UpdateData(const CastleSelectDetailData* detail) {
    if (!m_Icon) return;
    m_Icon->Setup();
    m_Icon->UpdateData(detail);
    // The bare name, without the suffix that the summary adds. Without a town the cell is hidden,
    // but the label keeps its last name.
    if (m_Label && detail && detail->m_DataManager) m_Label->SetPlainText(detail->m_DataManager->name);
}

}  // namespace tw
