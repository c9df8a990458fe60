/*
 * Counts the frames of a run and applies the creator's size arguments; it draws nothing itself.
 * Awake and Play make the effect active, Update requests it and counts, and at kEndFrame
 * KillRequest clears the active flag so that the run does not restart by itself.
 */
#include "game/effects/composite/EffectRising01.h"

#include "base/Log.h"
#include "engine/particles/ParticleSystem.h"

namespace tw {
namespace {

constexpr int kResized = 3;

std::optional<float> AsNumber(const MessageArgument& argument) {
    // A whole number is accepted too, so a scale passed as 1 works like 1.0.
    if (const auto f = argument.As<float>()) return f;
    if (const auto i = argument.As<int>()) return static_cast<float>(*i);
    return std::nullopt;
}

}  // namespace

DEFINE_COMPONENT(EffectRising01) {
    SETTINGS(m_particle, m_healing);
}

void EffectRising01::Awake() {
    m_count = 0;
    m_isActive = true;
}

void EffectRising01::Update() {
    if (IsActive()) Request();
    if (!IsAlive()) return;
    if (++m_count == kEndFrame) {
        m_count = 0;
        KillRequest();
    }
}

bool EffectRising01::Request() {
    if (m_unsized) return false;
    m_isAlive = true;
    return true;
}

bool EffectRising01::KillRequest() {
    m_isActive = false;
    if (!IsAlive()) return false;
    m_isAlive = false;
    return true;
}

bool EffectRising01::Kill() {
    KillRequest();
    return EffectBase::Kill();
}

void EffectRising01::Play() {
    m_count = 0;
    m_isActive = true;
}

void EffectRising01::SetParams(const EffectParams& objs) {
    if (objs.size() != 2) Log::Info("EffectRising01 : param num error");
    const std::optional<int> k = objs.size() >= 2 ? objs[0].As<int>() : std::nullopt;
    const std::optional<float> s = objs.size() >= 2 ? AsNumber(objs[1]) : std::nullopt;
    if (!k || !s) {
        // Nothing to size by: the run ends rather than showing at a size nobody asked for.
        m_unsized = true;
        Kill();
        return;
    }
    if (!m_particle.empty() && m_particle[0]) {
        // Read once before the loop changes it: the first system's size is the base for the others
        // too. With a size of 2 and s = 1.5, each one resized is set to 3.
        const float z = m_particle[0]->startSize();
        for (size_t i = 0; i < m_particle.size() && i < kResized; ++i) {
            if (m_particle[i]) m_particle[i]->SetStartSize(*s * z);
        }
    }
    if (*s == 1) return;
    // Integer division: k = 4 and k = 5 both give n = 1. With s = 2 the height is then -0.01 *
    // (102 - 192) = 0.9, and with s = 0.5 it is -0.54.
    const int n = *k / 2 - 1;
    const float fn = static_cast<float>(n);
    Object()->SetLocalPosition({0, -0.01f * (38 * fn + 64 - 4 * *s * (9 * fn + 15)), 0});
}

}  // namespace tw
