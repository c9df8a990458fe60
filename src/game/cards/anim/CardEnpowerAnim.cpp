#include "game/cards/anim/CardEnpowerAnim.h"

#include "engine/SceneObject.h"
#include "game/cards/UnitEditIconListButtonController.h"
#include "game/gear/anim/CardEnpowerAnimUIObject.h"

namespace tw {

namespace C = EnpowerAnimCurves;

namespace {

/// The card being generated stands grey until it has gathered its total.
constexpr Color kGrey{0.5f, 0.5f, 0.5f, 1};

}  // namespace

DEFINE_COMPONENT(CardEnpowerAnim) {
    BINDS(m_RendererChara, m_RendererCharaEffect);
    SETTINGS(m_RootIcon, m_RootEffectIcon, m_MaterialIcons);
}

DEFINE_COMPONENT(CardSpecialArousalAnim) {
    HANDLERS(SwitchTexture);
}

void CardEnpowerAnim::SetRootCard(const CardPtr& card) {
    if (!card) return;
    if (m_RootIcon) m_RootIcon->UpdateData(card);
    if (m_RootEffectIcon) m_RootEffectIcon->UpdateData(card);
}

void CardEnpowerAnim::SetMaterialCard(int id, const CardPtr& card) {
    if (!card || id < 0 || id >= static_cast<int>(m_MaterialIcons.size())) return;
    if (m_MaterialIcons[static_cast<size_t>(id)]) m_MaterialIcons[static_cast<size_t>(id)]->UpdateData(card);
}

std::vector<C::SEData> CardEnpowerAnim::CueTable() const {
    return C::MakeCueTable(FLIGHT_FRAMES);
}

std::vector<C::SEData> CardEnpowerAnim::AddSeData() {
    constexpr struct {
        int frame;
        float pitch, volume;
    } kCues[] = {{185, 0.3f, 1.75f}, {187, 0.35f, 1.5f}, {189, 0.37f, 1.5f},
                 {292, 0.4f, 1.5f},  {295, 0.45f, 1.5f}, {298, 0.47f, 1.75f}};
    std::vector<C::SEData> cues;
    for (const auto& cue : kCues) {
        cues.emplace_back(SoundManager::eSE::eGameStart, C::FrameSec(cue.frame), cue.pitch, cue.volume);
    }
    return cues;
}

std::vector<C::SEData> CardEnpowerAnim::ExtraCues() const {
    return m_bSPremiumLimitBreakFlag ? AddSeData() : std::vector<C::SEData>{};
}

void CardEnpowerAnim::PrepareCaption() {
    if (!m_UIObject) return;
    m_UIObject->Prepare(m_bFever, m_bLimitBleak, m_bPremiumLimitBreakFlag, m_bSPremiumLimitBreakFlag, m_bArousalFlag,
                        false, m_bGenerate, false);
}

void CardEnpowerAnim::OnPlay() {
    Tint(m_RendererChara, m_bGenerate ? kGrey : Color::White());
}

Color CardEnpowerAnim::FinalRootColor() const {
    return m_bGenerate && !m_bCompleteGenerate ? kGrey : Color::White();
}

void CardSpecialArousalAnim::SwitchTexture() {
    if (!m_Card) return;
    if (const Ref<CardEnpowerAnim> anim = Object()->GetComponentInParent<CardEnpowerAnim>()) anim->SetRootCard(m_Card);
}

}  // namespace tw
