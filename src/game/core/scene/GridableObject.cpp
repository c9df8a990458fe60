/*
 * Passes depth and size through to the grid object's sprite; without a sprite the depth reads 0
 * and the setters do nothing.
 */
#include "game/core/scene/GridableObject.h"

#include "widgets/Sprite.h"

namespace tw {

DEFINE_COMPONENT(GridableObject) {}
DEFINE_COMPONENT(GridableObjectBuilder) {}

int GridableObject::GetSpriteDepth() const {
    return m_Sprite ? m_Sprite->Depth() : 0;
}

void GridableObject::SetSpriteDepth(int iDepth) {
    if (m_Sprite) m_Sprite->SetDepth(iDepth);
}

void GridableObject::SetSpriteSize(Vector2 size) {
    if (m_Sprite) m_Sprite->SetSize(size);
}

}  // namespace tw
