/*
 * Places a picture's rectangle within its atlas. SetTexture stores the atlas area of the picture,
 * and Check, through which the readers go, does this late for a rectangle whose fields were filled
 * without it.
 */
#include "game/effects/runtime/UVRect.h"

#include "game/effects/runtime/EffectManager.h"

namespace tw {

UVRect::UVRect(const std::string& texture, float u, float v, float uSize, float vSize)
    : m_u(u), m_v(v), m_uSize(uSize), m_vSize(vSize) {
    SetTexture(texture);
}

void UVRect::SetTexture(const std::string& texture) {
    m_texture = texture;
    m_baseUVRect =
        texture.empty() || !EffectManager::Instance ? Rect{0, 0, 1, 1} : EffectManager::Instance->GetUVRect(texture);
    m_rebased = true;
}

const UVRect& UVRect::Check() const {
    // Before the atlases exist the rectangle keeps waiting for them.
    if (!m_rebased && (EffectManager::Instance || m_texture.empty())) const_cast<UVRect*>(this)->SetTexture(m_texture);
    return *this;
}

std::shared_ptr<UVRect> UVRect::Create(bool revRL, bool revTB) const {
    const float u = revRL ? m_u + m_uSize : m_u;
    const float uSize = revRL ? -m_uSize : m_uSize;
    const float v = revTB ? m_v + m_vSize : m_v;
    const float vSize = revTB ? -m_vSize : m_vSize;
    if (m_texture.empty()) return std::make_shared<UVRect>(u, v, uSize, vSize);
    return std::make_shared<UVRect>(m_texture, u, v, uSize, vSize);
}

const std::shared_ptr<UVRect>& UVRect::zero() {
    static const auto zero = std::make_shared<UVRect>(0, 0, 0, 0);
    return zero;
}

}  // namespace tw
