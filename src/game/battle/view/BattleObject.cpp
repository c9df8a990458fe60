#include "game/battle/view/BattleObject.h"

#include "engine/input/BoxCollider.h"
#include "game/battle/view/BattleGridManager.h"
#include "game/battle/view/BattleMapChipManager.h"
#include "widgets/Sprite.h"

namespace tw {

DEFINE_COMPONENT(BattleObject) {
    SETTINGS(m_textureName);
}

void BattleObject::AfterSetUp([[maybe_unused]] int id) {
    SetTextureNameDirect(m_textureName);
    if (m_Sprite) m_Sprite->SetColor(Color::White());
    corps = 0;
}

void BattleObject::SetGridPos(GridCell gridPos) {
    m_GridPos = gridPos;
    Relocation();
}

void BattleObject::Relocation() {
    if (s_Grid) Object()->SetLocalPosition({s_Grid->GridPosToBGPos(m_GridPos), 0});
    SetupDepth();
}

void BattleObject::SetupDepth() {
    Object()->SetLocalPosZ(CalcDepth());
}

float BattleObject::CalcDepth() const {
    return s_Grid ? s_Grid->CalcMapDepth(m_GridPos) : 0;
}

void BattleObject::SetSpriteSize(Vector2 size) {
    m_requestedSize = size;
    const Vector2 scaled = size * BattleMapChipManager::chipScale();
    m_chipSize = scaled.x;
    GridableObject::SetSpriteSize(scaled);
    // A touch box over the lower half of the picture, where the cell's face lies.
    if (const Ref<BoxCollider> box = GetComponent<BoxCollider>()) {
        box->SetSize({scaled / 2.0f, 0});
        box->SetCenter({0, scaled.y / 4, 0});
    }
    Relocation();
}

void BattleObject::BuildImmediate() {
    m_State = eState::Idle;
    if (m_Sprite) m_Sprite->SetColor(Color::White());
    SetTextureNameDirect(m_textureName);
    SetupDepth();
}

void BattleObject::SetTextureNameDirect(std::string textureName) {
    m_textureName = std::move(textureName);
    if (m_Sprite) m_Sprite->SetSpriteName(m_textureName);
}

void BattleObject::proc() {
    // TODO(battlescreens): fade the chip's skill-area colour in and out, then return it to Idle.
}

}  // namespace tw
