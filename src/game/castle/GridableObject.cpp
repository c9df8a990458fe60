/*
 * Passes a requested size on to the object's sprite and ignores it without one.
 */
#include "game/castle/GridableObject.h"

#include "widgets/Sprite.h"

namespace tw {

DEFINE_COMPONENT(GridableObject) {}
DEFINE_COMPONENT(GridableObjectBuilder) {}

void GridableObject::SetSpriteSize(Vector2 size) {
    if (m_Sprite) m_Sprite->SetSize(size);
}

}  // namespace tw
