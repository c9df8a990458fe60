#include "game/battle/units/BattleDamageNumber.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/Time.h"
#include "game/battle/units/BattleShot.h"
#include "game/battle/view/BattleMapChipManager.h"
#include "widgets/Atlas.h"
#include "widgets/Label.h"
#include "widgets/Panel.h"
#include "widgets/Sprite.h"

namespace tw {
namespace {

/// A plain number (look size 0.1) stands 44 chip pixels high, to read on a board zoomed out; a digit is narrower.
constexpr float kPixelsPerSize = 440;
constexpr float kDigitWidth = 0.62f;
/// It pops in larger, rises this far (in its own heights) and fades at the end.
constexpr float kPopSeconds = 0.15f, kPopScale = 1.5f, kRise = 0.6f, kFadeSeconds = 0.35f;
/// A number stays this long after its delay; a damage number counts up from 0 over the first part of it.
constexpr float kNumberSeconds = 1.5f, kCountUpSeconds = 0.5f;
/// Damage numbers at most this large show at once.
constexpr int kCountUpFrom = 10;
/// A number that comes up where earlier ones still stand lifts them by this share of its height.
constexpr float kStackStep = 0.8f;
constexpr Color kTextEdge = Color::FromBytes(0x1a, 0x12, 0x0c);
/// Numbers draw over every figure and missile of the board.
constexpr int kNumberDepth = 2000;

float Px() {
    return BattleMapChipManager::chipScale();
}

/// Where a number asked for at `at` in `parent` stands. The units' own layer is a panel that draws as one, below the
/// badges over the units, which would cover a number inside it; such a number stands beside the layer instead, at the
/// same place on the board.
std::pair<Ref<SceneObject>, Vector3> OverTheBadges(const Ref<SceneObject>& parent, Vector3 at) {
    const Ref<SceneObject> board = parent->Parent();
    if (!board || !parent->GetComponent<Panel>()) return {parent, at};
    return {board, board->InverseTransformPoint(parent->TransformPoint(at))};
}

Ref<BattleDamageNumber> MakeNumber(const Ref<SceneObject>& parent, Vector3 at) {
    const auto [shownIn, place] = OverTheBadges(parent, at);
    const Ref<BattleDamageNumber> number = SceneObject::Create("Number", shownIn)->AddComponent<BattleDamageNumber>();
    number->Object()->SetLocalPosition(place);
    return number;
}

}  // namespace

DEFINE_COMPONENT(BattleDamageNumber) {}

Ref<BattleDamageNumber> BattleDamageNumber::ShowNumber(const Ref<SceneObject>& parent, Vector3 at, int value,
                                                       BattleHitLook::NumberLook look, float delay) {
    const Ref<BattleDamageNumber> number = MakeNumber(parent, at);
    const Ref<SceneObject> object = number->Object();
    number->m_value = std::max(value, 0);
    number->m_countUp = look.color == BattleHitLook::eNumColor::Damage && number->m_value > kCountUpFrom;
    number->m_color = BattleHitLook::NumberColor(look.color);
    number->m_height = look.size * kPixelsPerSize * Px();
    number->m_seconds = kNumberSeconds;
    number->m_delay = delay;
    number->m_start = object->LocalPosition();
    const std::string digits = std::to_string(number->m_value);
    const float width = number->m_height * kDigitWidth;
    const float left = -width * static_cast<float>(digits.size() - 1) / 2;
    for (size_t i = 0; i < digits.size(); ++i) {
        const Ref<SceneObject> digit = SceneObject::Create("Digit", object);
        const Ref<Sprite> sprite = digit->AddComponent<Sprite>();
        sprite->SetAtlas(Atlas::Load(BattleShot::AtlasName()));
        sprite->SetSpriteName(std::string("BattleHits_num_") + digits[i]);
        sprite->SetPivot(Pivot::Bottom);
        sprite->SetDepth(kNumberDepth);
        sprite->SetSize({width * 1.25f, number->m_height});
        digit->SetLocalPosition({left + width * static_cast<float>(i), 0, 0});
    }
    if (delay <= 0) number->LiftEarlierOnes();
    number->Apply();
    return number;
}

Ref<BattleDamageNumber> BattleDamageNumber::ShowText(const Ref<SceneObject>& parent, Vector3 at,
                                                     const std::string& text, Color color, float scale, float seconds,
                                                     float delay) {
    const Ref<BattleDamageNumber> number = MakeNumber(parent, at);
    const Ref<SceneObject> object = number->Object();
    number->m_color = color;
    number->m_height = scale * 0.1f * kPixelsPerSize * Px() * 0.6f;
    number->m_seconds = seconds;
    number->m_delay = delay;
    number->m_start = object->LocalPosition();
    const Ref<SceneObject> line = SceneObject::Create("Text", object);
    const Ref<Label> label = line->AddComponent<Label>();
    label->SetPlainText(text);
    label->SetDepth(kNumberDepth);
    label->SetPivot(Pivot::Bottom);
    label->SetEffect(LabelEffect::Outline);
    label->SetEffectColor(kTextEdge);
    label->SetFontSize(1);
    if (delay <= 0) number->LiftEarlierOnes();
    number->Apply();
    return number;
}

void BattleDamageNumber::Update() {
    if (m_delay > 0) {
        m_delay -= Time::Delta();
        if (m_delay > 0) return Apply();
        LiftEarlierOnes();
    }
    // A number first shows with the time of the frame that shows it already counted, so that a damage number that
    // counts up never stands, popped large, at a lone 0, which reads as a hit that did nothing.
    m_shown = true;
    m_age += Time::Delta();
    Apply();
    if (m_age >= m_seconds) Object()->Destroy();
}

int BattleDamageNumber::ShownValue() const {
    if (!m_countUp) return m_value;
    return static_cast<int>(static_cast<float>(m_value) * std::min(m_age / kCountUpSeconds, 1.f));
}

void BattleDamageNumber::LiftEarlierOnes() {
    // A run of hits on one unit reads as a column, the newest at the bottom, instead of one number over another.
    const Ref<SceneObject> parent = Object()->Parent();
    if (!parent) return;
    for (const Ref<SceneObject>& child : parent->GetChildren()) {
        const Ref<BattleDamageNumber> other = child->GetComponent<BattleDamageNumber>();
        if (!other || other.Get() == this || other->m_delay > 0 || other->m_age >= other->m_seconds) continue;
        if (glm::distance(Vector2(other->m_start), Vector2(m_start)) > m_height / 2) continue;
        other->m_lift += m_height * kStackStep;
    }
}

void BattleDamageNumber::ShowDigits() const {
    // The digits stand in the places of the whole number, the ones at the right; places above the value shown so
    // far stay empty.
    const std::string digits = std::to_string(ShownValue());
    const std::vector<Ref<SceneObject>> places = Object()->GetChildren();
    for (size_t place = 0; place < places.size(); ++place) {
        const Ref<Sprite> sprite = places[place]->GetComponent<Sprite>();
        if (!sprite) continue;
        const size_t fromRight = places.size() - 1 - place;
        const bool shown = fromRight < digits.size();
        places[place]->SetActive(shown);
        if (shown) sprite->SetSpriteName(std::string("BattleHits_num_") + digits[digits.size() - 1 - fromRight]);
    }
}

void BattleDamageNumber::Apply() {
    const bool shown = m_shown;
    const float pop = m_age < kPopSeconds ? kPopScale - (kPopScale - 1) * m_age / kPopSeconds : 1;
    const float rise = std::min(m_age / m_seconds, 1.f) * kRise * m_height;
    const float fadeFrom = m_seconds - kFadeSeconds;
    const float alpha = !shown ? 0 : m_age <= fadeFrom ? 1 : std::max(1 - (m_age - fadeFrom) / kFadeSeconds, 0.f);
    Object()->SetLocalPosition(m_start + Vector3(0, rise + m_lift, 0));
    if (m_value >= 0 && shown) ShowDigits();
    for (const Ref<SceneObject>& child : Object()->GetChildren()) {
        if (const Ref<Sprite> sprite = child->GetComponent<Sprite>()) {
            child->SetLocalScale(
                {child->LocalScale().x / std::max(child->LocalScale().y, 1e-6f) * m_height * pop, m_height * pop, 1});
            sprite->SetColor(m_color.WithAlpha(alpha));
        } else if (const Ref<Label> label = child->GetComponent<Label>()) {
            label->SetFontSize(m_height * pop);
            label->SetColor(m_color.WithAlpha(alpha));
            label->SetEffectColor(kTextEdge.WithAlpha(alpha));
        }
    }
}

}  // namespace tw
