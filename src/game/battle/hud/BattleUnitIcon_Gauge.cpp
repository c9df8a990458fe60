// The badge's soldiers' gauge, the damage or healing that a chosen act would do to it, and the target's ring
// round the face.
#include "game/battle/hud/BattleUnitIcon.h"

#include <algorithm>

#include "engine/Time.h"
#include "game/battle/flow/BattleMainManager.h"
#include "game/battle/hud/BattleUnitIconSupport.h"
#include "game/battle/view/BattleObject.h"
#include "game/rules/BattleUnit.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"
#include "widgets/Tweens.h"

namespace tw {
namespace {

constexpr Color kAboveMax{0, 1, 0, 1};
constexpr Color kRecovery{0, 1, 0.5529f, 1};
/// A preview that shows any damage shows at least this much; the lowest and highest damage take turns this often.
constexpr float kPreviewFloor = 0.02f, kMinMaxSeconds = 1.2f;
/// The hit-by-hit preview takes a hit this often, and pauses this long between its passes.
constexpr float kPingpongStep = 0.15f, kPingpongWaitMax = 1.5f, kPingpongPause = 0.75f;

}  // namespace

float BattleUnitIcon::GaugeFill(float ratio) {
    if (ratio <= 0) return 0;
    return std::max(ratio, MIN_GAGE_DISP);
}

float BattleUnitIcon::gaugeFill() const {
    return m_SpriteGage->FillAmount();
}

void BattleUnitIcon::SetGaugeColour(float ratio) {
    const Color colour = ratio > 1 ? kAboveMax : uniticon::kNameColour;
    m_SpriteGage->SetColor({colour.r, colour.g, colour.b, allAlpha()});
}

void BattleUnitIcon::SetHPGageDisp(float value) {
    m_bUpdate = false;
    SetGaugeColour(value);
    m_targetAmount = GaugeFill(value);
    m_SpriteGage->SetFillAmount(m_targetAmount);
}

void BattleUnitIcon::ChangeGageDisp(float value) {
    // The gauge keeps the pace of the skill effects: quicker when they play in their short form.
    const Ref<BattleMainManager> battle = BattleMainManager::Instance();
    const bool shortened = battle && battle->isSimpleSkillEffect();
    const float changeFrames = shortened ? 16.0f : 20.0f;
    m_WaitCnt = shortened ? 12.0f : 15.0f;
    m_ChangeCnt = changeFrames;
    SetGaugeColour(value);
    m_currentAmount = m_SpriteGage->FillAmount();
    m_targetAmount = GaugeFill(value);
    m_amountVelocity = (m_targetAmount - m_currentAmount) / changeFrames;
    m_bUpdate = true;
}

void BattleUnitIcon::SetDamageGageDisp(const std::vector<float>& value, bool dispDamage, std::array<Color, 2> color) {
    if (!m_SpritePreview || !m_SpriteLost) return;
    StopPingpong();
    m_bDispMinMax = false;
    if (!dispDamage || value.empty()) {
        m_SpriteLost->Object()->SetActive(false);
        m_SpritePreview->Object()->SetActive(false);
        return;
    }
    const float fill = m_SpriteGage->FillAmount();
    const float low = value[0];
    m_SpriteLost->Object()->SetActive(fill < 1 && low > 0);
    m_SpriteLost->SetFillAmount(1 - fill);
    m_SpritePreview->Object()->SetActive(true);
    const auto limited = [](float amount, float raw) {
        return raw > 0 ? std::clamp(amount, kPreviewFloor, 1.0f) : std::clamp(amount, 0.0f, 1.0f);
    };
    if (low >= 0) {
        // The damage eats the gauge from its right end.
        m_SpritePreview->SetDepth(m_depthBase + 4);
        m_SpritePreview->SetFillInverted(true);
        m_SpritePreview->SetFillAmount(limited(1 - fill + low, low));
        m_SpritePreview->SetColor(value.size() > 1 ? color[0] : color[1]);
        if (value.size() > 1) {
            m_minMaxColor = color;
            m_minDamageAmount = limited(1 - fill + low, low);
            m_maxDamageAmount = limited(1 - fill + value[1], value[1]);
            m_minMaxCnt = 0;
            m_showingMax = false;
            m_bDispMinMax = true;
        }
        return;
    }
    // Healing shows beyond the present fill, behind the gauge.
    m_SpritePreview->SetDepth(m_depthBase + 2);
    m_SpritePreview->SetFillInverted(false);
    m_SpritePreview->SetColor(kRecovery);
    m_SpritePreview->SetFillAmount(std::clamp(fill - low, kPreviewFloor, 1.0f));
}

void BattleUnitIcon::StopPingpong() {
    m_bPingpongAnim = false;
    for (std::vector<float>& pass : m_pingpongAmount) pass.clear();
    m_pingpongIndex = m_pingpongMinmaxIndex = 0;
    m_pingpongCnt = m_pingpongWaitCnt = 0;
}

void BattleUnitIcon::SetPingpongAnim(std::array<float, 2> damage, int atkCnt, int atkCntMax) {
    if (!m_SpritePreview || !m_SpriteLost) return;
    StopPingpong();
    if (atkCnt <= 0 && atkCntMax <= 0) {
        m_SpriteLost->Object()->SetActive(false);
        m_SpritePreview->Object()->SetActive(false);
        return;
    }
    const float fill = m_SpriteGage->FillAmount();
    m_SpriteLost->Object()->SetActive(fill < 1 && damage[0] > 0);
    m_SpriteLost->SetFillAmount(1 - fill);
    m_bDispMinMax = false;
    m_bPingpongAnim = true;
    // From the certain hits up to the most; a skill whose certain hits are its most steps from none up to them.
    const bool ranged = atkCnt < atkCntMax;
    const int steps = (ranged ? atkCntMax - atkCnt : atkCnt) + 1;
    for (int pass = 0; pass < 2; ++pass) {
        for (int j = 0; j < steps; ++j) {
            const int hits = ranged ? atkCnt + j : j;
            m_pingpongAmount[pass].push_back(
                std::clamp(1 - fill + static_cast<float>(hits) * damage[pass], kPreviewFloor, 1.0f));
        }
    }
    const Color black{0, 0, 0, 1};
    const auto opaque = [&](Color c) { return Color{c.r + black.r, c.g + black.g, c.b + black.b, c.a + black.a}; };
    m_minMaxColor = {opaque(BattleObject::m_colorSkillSub), opaque(BattleObject::m_colorSkill)};
    m_SpritePreview->Object()->SetActive(true);
    m_SpritePreview->SetDepth(m_depthBase + 4);
    m_SpritePreview->SetFillInverted(true);
    m_SpritePreview->SetColor(m_minMaxColor[0]);
    m_SpritePreview->SetFillAmount(m_pingpongAmount[0][0]);
}

void BattleUnitIcon::UpdatePingpong() {
    if (!m_bPingpongAnim || m_pingpongAmount[0].empty()) return;
    // On unscaled time, as the lowest and highest damage alternate.
    const float dt = Time::UnscaledDelta();
    if (m_pingpongWaitCnt > 0 && m_pingpongWaitCnt < kPingpongWaitMax) {
        m_pingpongWaitCnt += dt;
        return;
    }
    m_pingpongCnt += dt;
    if (m_pingpongCnt < kPingpongStep) return;
    m_pingpongCnt = 0;
    ++m_pingpongIndex;
    const int steps = static_cast<int>(m_pingpongAmount[0].size());
    if (m_pingpongIndex >= steps) {
        // The last hit stays a while before the next pass starts again from the first.
        if (m_pingpongWaitCnt < kPingpongWaitMax) {
            m_pingpongWaitCnt = kPingpongPause;
            m_pingpongIndex = steps - 1;
            return;
        }
        m_pingpongIndex = 0;
        m_pingpongMinmaxIndex = (m_pingpongMinmaxIndex + 1) % 2;
        m_pingpongWaitCnt = 0;
        m_SpritePreview->SetColor(m_minMaxColor[m_pingpongMinmaxIndex]);
    }
    m_SpritePreview->SetFillAmount(m_pingpongAmount[m_pingpongMinmaxIndex][m_pingpongIndex]);
}

void BattleUnitIcon::SetTargetDisp(const BattleUnit& unit, bool flg, bool isTweenAlpha) {
    if (!m_Target || (flg && unit.isDead())) return;
    if (flg) {
        m_TargetCircle->SetColor(TARGET_COLOR);
        const Ref<TweenAlpha> blink = m_TargetCircle->Object()->GetComponent<TweenAlpha>();
        const Ref<TweenScale> pulse = m_TargetWord->Object()->GetComponent<TweenScale>();
        m_TargetWord->Object()->SetActive(!isTweenAlpha);
        pulse->SetEnabled(!isTweenAlpha);
        if (isTweenAlpha) {
            blink->ForceReset(true);
            blink->Play(true);
        } else {
            blink->SetEnabled(false);
            blink->SetValue(1);
        }
    }
    m_Target->SetActive(flg);
}

void BattleUnitIcon::StopTargetTween() {
    if (!m_Target) return;
    m_TargetCircle->SetColor(TARGET_COLOR);
    if (const Ref<TweenAlpha> blink = m_TargetCircle->Object()->GetComponent<TweenAlpha>()) blink->ForceReset(true);
    m_Target->SetActive(false);
}

bool BattleUnitIcon::IsTargetShown() const {
    return m_Target && m_Target->IsActive();
}

bool BattleUnitIcon::IsDamagePreviewShown() const {
    return m_SpritePreview && m_SpritePreview->Object()->IsActive();
}

float BattleUnitIcon::previewFill() const {
    return m_SpritePreview ? m_SpritePreview->FillAmount() : 0;
}

void BattleUnitIcon::UpdateMinMax() {
    if (!m_bDispMinMax) return;
    // On unscaled time, so that the preview keeps its pace at every playback speed.
    m_minMaxCnt += Time::UnscaledDelta();
    if (m_minMaxCnt < kMinMaxSeconds) return;
    m_minMaxCnt = 0;
    m_showingMax = !m_showingMax;
    m_SpritePreview->SetFillAmount(m_showingMax ? m_maxDamageAmount : m_minDamageAmount);
    m_SpritePreview->SetColor(m_minMaxColor[m_showingMax ? 1 : 0]);
}

}  // namespace tw
