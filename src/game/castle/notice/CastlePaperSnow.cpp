/*
 * Two components share one particle system: CastlePaperSnow emits the scraps and moves them, and
 * CastlePaperScraps paints them as quads. Each frame LateUpdate emits the scraps that have fallen
 * due, then sets the sideways speed and colour of all that are in the air. Positions, speeds and
 * sizes are kept in world units, so the sizes given in UI units are multiplied by the root's scale
 * on the way in and divided by it again when painted.
 */
#include "game/castle/notice/CastlePaperSnow.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "base/MathFunc.h"
#include "engine/Time.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Material.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "widgets/Painter.h"

namespace tw {
namespace {

// Vermilion, white, gold and pale pink paper.
constexpr std::array<Pixel, 4> kPaper{Pixel{214, 58, 40, 255}, Pixel{250, 246, 236, 255}, Pixel{232, 186, 74, 255},
                                      Pixel{244, 170, 186, 255}};
constexpr float kTurnSpeed = 5.0f;
constexpr float kSwaySpeed = 1.7f;
constexpr float kLifetime = 9.0f;

// A scrap's own values ride in the rotation, which the renderer does not use: x the phase, y the sway's share and z
// the paper's colour.
float ScrapPhase(const Particle& scrap) {
    return scrap.rotation3D.x;
}

}  // namespace

DEFINE_COMPONENT(CastlePaperSnow) {}

void CastlePaperSnow::Awake() {
    m_System = GetComponent<ParticleSystem>();
}

void CastlePaperSnow::LateUpdate() {
    if (!m_System || !m_System->IsPlaying()) return;
    // World units per UI unit, from the UI root's scale.
    const float unit = (Object()->TransformPoint({1, 0, 0}) - Object()->Position()).x;
    m_Time += Time::Delta();
    // The fraction is carried over, so the rate holds at any frame rate: a frame of 0.1 s makes
    // 1.8 due, emits one scrap and leaves 0.8 for the next.
    m_Due += RATE * Time::Delta();
    const int count = static_cast<int>(m_Due);
    m_Due -= static_cast<float>(count);
    EmitScraps(count, unit);
    Flutter(unit);
}

void CastlePaperSnow::EmitScraps(int count, float unit) {
    if (count <= 0) return;
    // Half the screen's width in UI units, with the height counted as 640: a screen of 1280 by 640
    // gives 640. A height of 0 is taken as 1 to keep the division defined.
    const float halfWidth =
        SCREEN_HEIGHT * static_cast<float>(Screen::Width()) / static_cast<float>(std::max(Screen::Height(), 1)) / 2;
    const Vector3 top = Object()->Position();
    for (int i = 0; i < count; ++i) {
        const int before = m_System->particleCount();
        m_System->Emit(1);
        // When the system takes no more particles the count stays as it was, and the last element
        // would be a scrap already in flight.
        if (m_System->particleCount() == before) return;
        std::vector<Particle> scraps(m_System->Particles());
        Particle& scrap = scraps.back();
        const float x = MathFunc::RandomRange(-halfWidth, halfWidth);
        const float fall = MathFunc::RandomRange(FALL_MIN, FALL_MAX);
        scrap.position = top + Vector3(x * unit, 0, 0);
        scrap.velocity = Vector3(0, -fall * unit, 0);
        scrap.startSize = MathFunc::RandomRange(SCRAP_SMALL, SCRAP_LARGE) * unit;
        scrap.remainingLifetime = scrap.startLifetime = kLifetime;
        const int paper = MathFunc::RandomRange(0, static_cast<int>(kPaper.size()) - 1);
        scrap.rotation3D = {MathFunc::RandomRange(0.0f, 6.28f), MathFunc::RandomRange(0.4f, 1.0f),
                            static_cast<float>(paper)};
        scrap.color = kPaper[static_cast<size_t>(paper)];
        m_System->SetParticles(scraps);
    }
}

void CastlePaperSnow::Flutter(float unit) {
    std::vector<Particle> scraps(m_System->Particles());
    for (Particle& scrap : scraps) {
        const float age = scrap.startLifetime - scrap.remainingLifetime;
        // Only the sideways speed is replaced, so the fall set at emission stays. Its peak lies
        // between 16 and 40 UI units a second, by the scrap's share of 0.4 to 1.
        scrap.velocity.x = std::sin(age * kSwaySpeed + ScrapPhase(scrap)) * SWAY * scrap.rotation3D.y * unit;
        // A turning scrap shows its face and its edge in turn, so its light comes and goes.
        const float light = 0.7f + 0.3f * std::abs(std::cos(age * kTurnSpeed + ScrapPhase(scrap)));
        const Pixel& paper = kPaper[static_cast<size_t>(scrap.rotation3D.z) % kPaper.size()];
        // The light lies between 0.7 and 1, so the products fit a byte. They start from the
        // paper's own colour, as dimming the current one would darken the scrap further each
        // frame.
        scrap.color = Pixel{static_cast<uint8_t>(paper.r * light), static_cast<uint8_t>(paper.g * light),
                            static_cast<uint8_t>(paper.b * light), paper.a};
    }
    m_System->SetParticles(scraps);
}

DEFINE_COMPONENT(CastlePaperScraps) {
    SETTINGS(m_texture);
}

void CastlePaperScraps::Awake() {
    m_System = GetComponent<ParticleSystem>();
    m_material = std::make_shared<Material>();
    m_material->name = m_texture;
    if (!m_texture.empty()) m_material->texture = Texture::Load(m_texture);
}

void CastlePaperScraps::Paint(Painter& painter) const {
    if (!m_System || !m_material->texture) return;
    const SceneObject& object = *Object();
    // The scraps fly in the world; the painter takes the object's own space.
    const float unit = (object.TransformPoint({1, 0, 0}) - object.Position()).x;
    // The size below is divided by the scale, so a root scaled to zero draws nothing.
    if (unit <= 0) return;
    const Color tint = GetColor();
    for (const Particle& scrap : m_System->Particles()) {
        const Vector3 centre = object.InverseTransformPoint(scrap.position);
        const float half = scrap.startSize / unit / 2;
        const Color color = Color::FromBytes(scrap.color.r, scrap.color.g, scrap.color.b, scrap.color.a) * tint;
        painter.Quad(*m_material, {centre.x - half, centre.y - half, half * 2, half * 2}, {0, 0, 1, 1}, color);
    }
}

void CastlePaperScraps::Validate(std::vector<std::string>& problems) const {
    if (m_texture.empty() || !Texture::Load(m_texture)) problems.push_back("there is no texture " + m_texture);
}

}  // namespace tw
