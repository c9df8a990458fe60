/*
 * Fills the tooltip, picks one of three fixed placements from the sign of an offset, and moves the
 * balloon, its plate, labels and arrow there. SetUp measures the explanation before wrapping it,
 * because the unwrapped width decides whether the plate is the wide kind, and Place then applies
 * the chosen table. Place also writes the ends of the scale tweens, so SetUp belongs before the
 * window opens. The opening and closing hooks run the arrow's tweens and the touch blocker.
 */
#include "game/ui/PressBalloon.h"

#include <optional>

#include "base/Text.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"
#include "widgets/Tweens.h"

namespace tw {

/// Where the balloon, its plate and its arrow go for one side of the pressed spot.
struct PressBalloon::Placement {
    // Added to the pressed position, as arrowOffset is: a press at (100, 200, 0) with kRight puts
    // the balloon at (174, 168, -1) and the arrow at (62, 195, -5).
    Vector3 balloonOffset;
    // The ends of the unfolding scale: the side placements start at zero width, the upper one at
    // zero height.
    Vector3 balloonFrom, balloonTo;
    float textX;
    /// No value leaves the plate's size as it is.
    std::optional<float> plateWidth;
    Pivot platePivot;
    Vector3 platePosition;
    /// How far a wide explanation lowers the plate.
    float wideDrop;
    float arrowAngle;
    Pivot arrowPivot;
    Vector3 arrowOffset;
    Vector3 arrowFrom, arrowTo;
};

namespace {

constexpr float kPlateHeight = 148;
constexpr float kWidePlateHeight = 168;
constexpr float kWideDrop = 30;
constexpr float kTitlePlateInset = 40;

// clang-format off
const PressBalloon::Placement kRight{
    {74, -32, -1}, {0, 1, 0}, {1, 1, 0}, 18, 328, Pivot::BottomLeft, {0, 0, 0}, kWideDrop,
    -90, Pivot::BottomRight, {-38, -5, -5}, {0, 64, 0}, {64, 128, 0}};
const PressBalloon::Placement kLeft{
    {-64, -32, -1}, {0, 1, 0}, {1, 1, 0}, -308, 328, Pivot::BottomRight, {0, 0, 0}, kWideDrop,
    90, Pivot::BottomRight, {19, -5, -5}, {0, 64, 0}, {-64, 98, 0}};
const PressBalloon::Placement kAbove{
    {-120, 120, -1}, {1, 0, 0}, {1, 1, 0}, -108, std::nullopt, Pivot::Bottom, {36, 0, 0}, 0,
    0, Pivot::Bottom, {24, 42, -5}, {-64, 0, 0}, {-64, 98, 0}};
// clang-format on

const PressBalloon::Placement* PlacementFor(Vector3 offset) {
    // Only the signs count and x is tried before y, so (1, 500) still goes to the right.
    if (offset.x > 0) return &kRight;
    if (offset.x < 0) return &kLeft;
    if (offset.y > 0) return &kAbove;
    return nullptr;
}

}  // namespace

DEFINE_COMPONENT(PressBalloon) {
    BINDS(m_LabelTitle, m_LabelExpla, m_SpriteTitle, m_SpriteBack, m_SpriteArrow, m_TouchBlocker);
    SETTINGS(m_tweenPos);
}

void PressBalloon::Awake() {
    Instance = this;
}

void PressBalloon::SetUp(const std::string& title, const std::string& expla, Vector3 fromPos, Vector3 offsetPos) {
    std::string explanation = expla;
    if (!title.empty()) explanation = Text::Replace(Text::Replace(explanation, "\r", "、"), "\n", "、");
    // Takes off the wrapping that an earlier SetUp left, which would falsify the width measured
    // below.
    m_LabelExpla->SetLineWidth(0);
    m_LabelTitle->SetText(title);
    m_SpriteTitle->SetActive(!title.empty());
    m_LabelExpla->SetText(explanation);
    // The relative size is in ems and the label's scale is the size of one: 16 ems at scale 28
    // make 448, which is over kWideExplanation.
    const float unwrappedWidth = m_LabelExpla->RelativeSize().x * m_LabelExpla->Object()->LocalScale().x;
    m_LabelExpla->SetLineWidth(kExplanationWidth);
    // Has to come before Place, which replaces x but keeps the y set here.
    m_LabelExpla->Object()->SetLocalPosition(title.empty() ? EXPLA_POS_NOTITLE : EXPLA_POS_DEFAULT);
    if (const Placement* placement = PlacementFor(offsetPos)) {
        Place(*placement, fromPos, unwrappedWidth > kWideExplanation);
    }
}

void PressBalloon::Place(const Placement& placement, Vector3 fromPos, bool wide) {
    Object()->SetLocalPosition(fromPos + placement.balloonOffset);
    if (const Ref<TweenScale> unfold = GetComponent<TweenScale>()) {
        unfold->from = placement.balloonFrom;
        unfold->to = placement.balloonTo;
    }
    for (SceneObject* label : {m_LabelExpla->Object(), m_LabelTitle->Object()}) {
        label->SetLocalPosition({placement.textX, label->LocalPosition().y, -1});
    }
    // The title's plate keeps its place against the title.
    SceneObject& titlePlate = *m_SpriteTitle->Object();
    titlePlate.SetLocalPosX(placement.textX - kTitlePlateInset);
    SceneObject& plate = *m_SpriteBack->Object();
    // Without a plate width the height is left alone too, so the balloon above takes no notice of
    // `wide`; its wideDrop is 0 as well.
    if (placement.plateWidth) plate.SetLocalScale({*placement.plateWidth, wide ? kWidePlateHeight : kPlateHeight, 1});
    m_SpriteBack->SetPivot(placement.platePivot);
    plate.SetLocalPosition(placement.platePosition - Vector3(0, wide ? placement.wideDrop : 0, 0));

    SceneObject& arrow = *m_SpriteArrow->Object();
    arrow.SetLocalEulerAngles({0, 0, placement.arrowAngle});
    m_SpriteArrow->SetPivot(placement.arrowPivot);
    arrow.SetLocalPosition(fromPos + placement.arrowOffset);
    if (const Ref<TweenScale> grow = arrow.GetComponent<TweenScale>()) {
        grow->from = placement.arrowFrom;
        grow->to = placement.arrowTo;
    }
}

void PressBalloon::PlayArrow(bool forward) {
    SceneObject& arrow = *m_SpriteArrow->Object();
    if (const Ref<TweenAlpha> fade = arrow.GetComponent<TweenAlpha>()) fade->Play(forward);
    if (const Ref<TweenScale> grow = arrow.GetComponent<TweenScale>()) grow->Play(forward);
}

void PressBalloon::BeforeOpen() {
    m_TouchBlocker->SetActive(true);
    PlayArrow(true);
}

void PressBalloon::BeforeClose() {
    PlayArrow(false);
}

void PressBalloon::JustClose() {
    // Dropped here and not in BeforeClose, so that touches stay blocked while the balloon is still
    // closing.
    m_TouchBlocker->SetActive(false);
}

}  // namespace tw
