/*
 * Shows a tower on the battle map in its building, finished and hidden states, and keeps the
 * ground chip beneath it in step. Build copies a record and then goes through BuildImmediate or
 * BuildBase, while PreBuild shares the construction look with another tint. Hiding is only a
 * request that Update carries out later, whereas showing happens at once. The ground chip is found
 * through m_GridPos, so the cell must be set before any of these states is shown.
 */
#include "game/battle/view/BattleBuildingObject.h"

#include <fmt/format.h>

#include "engine/input/BoxCollider.h"
#include "game/api/records/Battle.h"
#include "game/battle/view/BattleGridManager.h"
#include "game/battle/view/BattleMapChipManager.h"
#include "game/rules/BattleMapObject.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"

namespace tw {
namespace {

// In a tower record this value means "not given", and the building keeps what it had.
constexpr int kUnknown = -1;
/// A building draws just in front of the chip of its cell, and once built, well in front of the ground.
constexpr float kInFrontOfChip = 0.1f;
constexpr float kInFrontOfGround = 10;

}  // namespace

DEFINE_COMPONENT(BattleBuildingObject) {
    SETTINGS(m_Gage, m_LabelLastTime, m_underConstructionTextureName, m_eastTextureName, m_westTextureName);
}

void BattleBuildingObject::AfterSetUp(int id) {
    BattleObject::AfterSetUp(id);
    if (m_Gage) m_Gage->SetActive(false);
}

bool BattleBuildingObject::Build(const RDHTypes::TowerData& td) {
    corps = td.belonging;
    if (td.hp != kUnknown) HP = td.hp;
    // The turn count is taken over only together with the maximum HP.
    if (td.maxhp != kUnknown) {
        maxHP = td.maxhp;
        buildRemain = td.buildRemain;
    }
    if (td.kind != kUnknown) kind = td.kind;
    if (td.belonging != kUnknown) belonging = td.belonging;
    // An unknown count prints the general construction text; a count of 3 prints "3ターン".
    if (m_LabelLastTime)
        m_LabelLastTime->SetText(buildRemain == kUnknown ? "建設中" : fmt::format("{}ターン", buildRemain));
    SetGridPos({td.x, td.y});
    // Only a count of exactly 0 is finished; -1 leads to the construction look.
    const bool finished = td.buildRemain == 0;
    if (finished) {
        BuildImmediate();
    } else {
        BuildBase();
    }
    // Must come after the branch, because BuildBase sets the depth outright through SetupDepth and
    // would wipe out an earlier shift. A later SetupDepth call drops this shift again.
    Object()->SetLocalPosZ(Object()->LocalPosition().z - kInFrontOfGround);
    UpdateMapChip(true);
    return finished;
}

void BattleBuildingObject::ShowUnderConstruction(Color tint) {
    setHidden(false);
    m_State = eState::UnderConstruction;
    // The collider is off during construction, so the building can't be touched.
    if (const Ref<BoxCollider> box = GetComponent<BoxCollider>()) box->SetEnabled(false);
    if (m_Sprite) {
        m_Sprite->SetColor(tint);
        m_Sprite->SetSpriteName(m_underConstructionTextureName);
    }
    ShowTurnsLeft(true);
    SetupDepth();
    UpdateMapChip(true);
}

void BattleBuildingObject::PreBuild() {
    ShowUnderConstruction(m_prebuildColor);
}

void BattleBuildingObject::BuildBase() {
    // White replaces the tint that an earlier PreBuild may have left on the sprite.
    ShowUnderConstruction(Color::White());
}

void BattleBuildingObject::BuildImmediate() {
    // Showing switches on every child object, so the gauge and the turn count are switched off
    // after it.
    setHidden(false);
    BattleObject::BuildImmediate();
    if (m_Gage) m_Gage->SetActive(false);
    ShowTurnsLeft(false);
    ShowSidePicture();
    UpdateMapChip(true);
}

// Any side other than east or west gets the general picture in m_textureName.
void BattleBuildingObject::ShowSidePicture() {
    const std::string& finished = belonging == kEast   ? m_eastTextureName
                                  : belonging == kWest ? m_westTextureName
                                                       : m_textureName;
    if (m_Sprite) m_Sprite->SetSpriteName(finished);
}

void BattleBuildingObject::ChangeBelonging(int side) {
    belonging = corps = side;
    // Both sides' pictures are drawn to the same size, which the sprite keeps.
    if (IsBuildingFinished()) ShowSidePicture();
}

// Does nothing without a chip manager or a chip on the cell.
void BattleBuildingObject::UpdateMapChip(bool build) {
    if (!BattleMapChipManager::Instance) return;
    const Ref<BattleObject> chip = BattleMapChipManager::Instance->Get(m_GridPos);
    if (!chip) return;
    const int ground = build ? BattleMapObject::eTowerArea2 : BattleMapObject::eTowerArea1;
    chip->SetTextureNameDirect(BattleMapObject::SpriteName(ground));
}

// A hide followed by a show before the next Update never becomes visible. Showing leaves the chip
// to the caller, as BuildImmediate does.
void BattleBuildingObject::setHidden(bool hidden) {
    hiddenRequest = hidden;
    if (!hidden) Show(true);
}

// Only the children are switched; the building's own object is left as it is.
void BattleBuildingObject::Show(bool shown) {
    m_shown = shown;
    for (const Ref<SceneObject>& child : Object()->GetChildren()) child->SetActive(shown);
}

void BattleBuildingObject::ShowTurnsLeft(bool shown) {
    if (m_LabelLastTime) m_LabelLastTime->SetActive(shown);
}

void BattleBuildingObject::Update() {
    // The m_shown test makes the hiding run once per request, not in each frame.
    if (!hiddenRequest || !m_shown) return;
    Show(false);
    UpdateMapChip(false);
}

void BattleBuildingObject::Relocation() {
    if (s_Grid) Object()->SetLocalPosition({s_Grid->GridPosToBGPos(m_GridPos), 0});
    // The new position has a depth of 0, so the depth has to be set again afterwards.
    SetupDepth();
}

void BattleBuildingObject::SetupDepth() {
    // The depth is computed afresh, not shifted, so repeated calls don't add up.
    Object()->SetLocalPosZ(CalcDepth() - kInFrontOfChip);
}

}  // namespace tw
