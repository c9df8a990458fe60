// The tutorial's guidance overlay: the dimmed screen with a hole around the one control to touch, the barriers that
// let touches reach only that control, the arrow beside the hole, the zoom of the town, and the overlay's own dimming
// behind a message.
#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/input/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/core/assets/DynamicAssetMaker.h"
#include "game/core/screens/CommanderDetailView.h"
#include "game/core/screens/TownScreen.h"
#include "game/effects/runtime/EffectManagerEx.h"
#include "game/master/ABVersionParam.h"
#include "game/master/BGParam.h"
#include "game/net/GameServer.h"
#include "game/title/TutorialMainManager.h"
#include "game/title/TutorialSupport.h"
#include "game/title/tutorial/GuideLayout.h"
#include "game/ui/CommonBlackBoardController.h"
#include "game/ui/ConfirmWindow.h"
#include "game/ui/ErrorWindow.h"
#include "game/ui/PartShown.h"
#include "widgets/Button.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"
#include "widgets/Tweens.h"
#include "widgets/UICamera.h"
#include "widgets/UIRoot.h"

namespace tw {
namespace {

/// The tint of the dimming, which the mask's picture shares.
constexpr Color kDimColor = Color::FromBytes(0, 0, 0, 145);
constexpr const char* kArrowSprite = "tutorial_arrow";
/// The hole starts this much too large and shrinks onto its target.
constexpr float kCircleStartFactor = 1.1f;

/// Half the touch box of a control, measured along the axes of `space`: the box of its first shown part that takes
/// touches, the part whose centre the circle is drawn round.
std::optional<Vector2> TouchHalfIn(const Ref<SceneObject>& control, const SceneObject& space) {
    std::vector<Ref<SceneObject>> parts = control->GetChildrenRecursive();
    parts.insert(parts.begin(), control);
    for (const Ref<SceneObject>& part : parts) {
        const Ref<BoxCollider> box = part->GetComponent<BoxCollider>();
        if (!box || !part->IsActiveInTree()) continue;
        const Vector3 half = box->Size() / 2.0f;
        const Vector2 across = glm::abs(Vector2(space.InverseTransformVector(part->TransformVector({half.x, 0, 0}))));
        const Vector2 up = glm::abs(Vector2(space.InverseTransformVector(part->TransformVector({0, half.y, 0}))));
        return across + up;
    }
    return std::nullopt;
}

/// The box round every shown part of a control that takes touches, in the axes of `space`: none when no part does.
std::optional<guide::BarrierRect> TouchBoxIn(const Ref<SceneObject>& control, const SceneObject& space) {
    std::vector<Ref<SceneObject>> parts = control->GetChildrenRecursive();
    parts.insert(parts.begin(), control);
    std::optional<Vector2> low;
    std::optional<Vector2> high;
    for (const Ref<SceneObject>& part : parts) {
        const Ref<BoxCollider> box = part->GetComponent<BoxCollider>();
        if (!box || !box->IsEnabled() || !part->IsActiveInTree()) continue;
        const Vector3 half = box->Size() / 2.0f;
        for (const float x : {-half.x, half.x}) {
            for (const float y : {-half.y, half.y}) {
                const Vector3 corner = part->TransformPoint(box->Center() + Vector3(x, y, 0));
                const Vector2 at = Vector2(space.InverseTransformPoint(corner));
                low = low ? glm::min(*low, at) : at;
                high = high ? glm::max(*high, at) : at;
            }
        }
    }
    if (!low) return std::nullopt;
    return guide::BarrierRect{(*low + *high) / 2.0f, *high - *low};
}

}  // namespace

Vector2 TutorialMainManager::ScreenExtent() const {
    // The dimming counts the screen's pixels as units. In a window smaller than the layout the pixels are fewer than
    // the units, and the virtual size is taken so that the dimming and the barriers still cover the screen.
    const Vector2 pixels = Screen::Size();
    const float unitsHigh = UIRoot::kHeight;
    const Vector2 units{pixels.y > 0 ? pixels.x * unitsHigh / pixels.y : pixels.x, unitsHigh};
    return glm::max(pixels, units);
}

void TutorialMainManager::HideOverlay() {
    using PartShown::Show;
    HideScopeDisp();
    for (const Ref<SceneObject>& barrier : m_UIBarriers) Show(barrier, false);
    SetFrontBarrier(false);
    Show(m_BarrierHi, false);
    Show(m_Arrow, false);
    Show(m_SubArrow, false);
    Show(m_alphaBlackEffect, false);
    Show(m_BigGG, false);
    if (m_BlackFade) {
        m_BlackFade->SetAlpha(0);
        Show(m_BlackFade, false);
    }
}

void TutorialMainManager::UpdateMaskAtlas() {
    DynamicAssetMaker* maker = DynamicAssetMaker::Instance.Get();
    if (!maker || !maker->Sync(m_MaskAtlasTicket)) return;
    const std::shared_ptr<Atlas> atlas = maker->GetAtlas(m_MaskAtlasTicket);
    if (m_MaskBG) {
        m_MaskBG->SetAtlas(atlas);
        m_MaskBG->SetSpriteName("maskTex0000");
        m_MaskBG->SetColor(kDimColor);
    }
    for (const Ref<SceneObject>& object : {m_Arrow, m_SubArrow}) {
        if (!object) continue;
        if (const Ref<Sprite> arrow = object->GetComponent<Sprite>()) {
            arrow->SetAtlas(atlas);
            arrow->SetSpriteName(kArrowSprite);
        }
    }
    mbLoadingMaskAtlas = false;
}

// ---- Zoom of the town

void TutorialMainManager::StartScaling(float targetValue, float centerPos_x, float centerPos_y, bool flg) {
    m_Mode = eMode::Scaling;
    m_simpleScaling = flg;
    m_ScalingCnt = 0;
    const Ref<TownScreen> town = tutorial::Town();
    if (town) town->SetNoClipAdjust(true);
    m_currentScale = town ? town->GetZoom() : m_currentScale;
    m_ScalingCenterPos = {centerPos_x, centerPos_y};
    m_velocityScale = (targetValue - m_currentScale) / SCALING_TIME;
    m_targetScale = targetValue;
}

void TutorialMainManager::ApplyZoom(float scale) {
    if (const Ref<TownScreen> town = tutorial::Town()) town->SetZoom(scale, m_ScalingCenterPos, m_simpleScaling);
}

void TutorialMainManager::Scaling() {
    const float delta = Time::Delta();
    m_ScalingCnt += delta;
    const Ref<TownScreen> town = tutorial::Town();
    const float now = town ? town->GetZoom() : m_currentScale;
    m_currentScale = now + m_velocityScale * delta;
    ApplyZoom(m_currentScale);
    if (m_ScalingCnt < SCALING_TIME) return;
    m_currentScale = m_targetScale;
    if (town) town->SetNoClipAdjust(false);
    ApplyZoom(m_targetScale);
    m_Mode = eMode::Proc;
}

// ---- The guidance circle

void TutorialMainManager::StartCircleScope() {
    m_Mode = eMode::Scope;
    m_bSetArrow = false;
    m_bScopeAdjust = true;
    m_bDispScope = true;
    m_bEnableScope = true;
    SetFrontBarrier(true);
    if (m_MaskBG) m_MaskBG->Object()->SetPosition({nextTouchablePos, 0});
    if (m_CircleTween) {
        m_CircleTween->from = {nextTouchableSize * kCircleStartFactor, 0};
        m_CircleTween->to = {nextTouchableSize, 0};
        m_CircleTween->ForceReset(true);
        m_CircleTween->Play(true);
    }
    PartShown::Show(m_Arrow, false);
}

void TutorialMainManager::Scope() {
    if (!m_MaskBG || !m_CircleTween) {
        m_Mode = eMode::Proc;
        return;
    }
    SceneObject& mask = *m_MaskBG->Object();
    if (m_bScopeAdjust) {
        const Vector2 offset = guide::CenterOffset(GetState());
        mask.SetLocalPosition(mask.LocalPosition() + Vector3(-offset.x, offset.y, 0));
        m_bScopeAdjust = false;
    }
    const Vector3 scale = m_CircleTween->Object()->LocalScale();
    SetScope(mask.LocalPosition().x, mask.LocalPosition().y, scale.x, scale.y, 0);
    if (!m_bDispScope) HideScopeDisp();
    if (m_CircleTween->IsEnabled()) return;
    if (!m_bSetArrow) {
        SetArrow(mask.LocalPosition().x, mask.LocalPosition().y, 0, !m_bNoArrow);
        PartShown::Show(m_SubArrow, false);
        m_bSetArrow = true;
    }
    SetFrontBarrier(false);
    if (m_bEnableScope) SetScopeCollision(false);
    m_Mode = eMode::Proc;
}

void TutorialMainManager::SetScope(float pos_x, float pos_y, float scale_x, float scale_y, float offset) {
    const auto rects = guide::LayoutDimming(ScreenExtent(), {pos_x, pos_y}, {scale_x, scale_y});
    if (m_MaskBG) {
        m_MaskBG->Object()->SetLocalScale({scale_x + offset, scale_y + offset, 1});
        PartShown::Show(m_MaskBG, true);
    }
    for (size_t side = 0; side < rects.size(); ++side) {
        const Ref<Sprite>& sprite = m_BG[side];
        if (!sprite) continue;
        PartShown::Show(sprite, rects[side].has_value());
        if (!rects[side]) continue;
        SceneObject& object = *sprite->Object();
        object.SetLocalPosition({rects[side]->topLeft, 0});
        object.SetLocalScale({rects[side]->size, 1});
    }
}

void TutorialMainManager::SetScopeCollision(bool isAllClear) {
    if (isAllClear || !m_MaskBG) {
        for (const Ref<SceneObject>& barrier : m_UIBarriers) PartShown::Show(barrier, false);
        return;
    }
    const SceneObject& mask = *m_MaskBG->Object();
    const Ref<SceneObject> space = mask.Parent();
    const std::optional<guide::BarrierRect> control =
        m_holeControl && space ? TouchBoxIn(m_holeControl, *space) : std::nullopt;
    const auto barriers =
        guide::LayoutBarriers(ScreenExtent(), Vector2(mask.LocalPosition()), Vector2(mask.LocalScale()), control);
    for (size_t side = 0; side < barriers.size(); ++side) {
        const Ref<SceneObject>& barrier = m_UIBarriers[side];
        if (!barrier) continue;
        barrier->SetActive(barriers[side].has_value());
        if (!barriers[side]) continue;
        barrier->SetLocalPosition({barriers[side]->center, 0});
        barrier->SetLocalScale({barriers[side]->size, 1});
    }
}

void TutorialMainManager::HideScopeDisp() {
    PartShown::Show(m_MaskBG, false);
    for (const Ref<Sprite>& sprite : m_BG) PartShown::Show(sprite, false);
}

void TutorialMainManager::HideCircleScope(bool isBlockFront) {
    HideScopeDisp();
    for (const Ref<SceneObject>& barrier : m_UIBarriers) PartShown::Show(barrier, false);
    SetFrontBarrier(isBlockFront);
    PartShown::Show(m_Arrow, false);
}

bool TutorialMainManager::IsFrontBarrierShown() const {
    return m_BarrierFront && m_BarrierFront->IsActiveInTree();
}

void TutorialMainManager::ShowFrontBarrier() {
    SetFrontBarrier(true);
}

void TutorialMainManager::SetFrontBarrier(bool shown) {
    m_bFrontYielded = false;
    PartShown::Show(m_BarrierFront, shown);
}

void TutorialMainManager::YieldFrontBarrierToAnswers() {
    // A request may fail in any step, not only in those that wait on it: a progress note refused for a maintenance,
    // a reward whose claim comes back as the step after it waits. Its error window, or its question whether to send
    // it again, then waits for the lord's answer and covers the screen with its own blocker, so the front barrier
    // steps aside for it and comes back once it has closed, unless the step has set the barrier meanwhile.
    const auto open = [](const CommonWindowController* window) {
        return window && window->GetWindowState() == CommonWindowController::eWindowState::eOpen;
    };
    const bool asking =
        open(ErrorWindow::Instance.Get()) || (GameServer::IsOpenDialog() && open(ConfirmWindow::Instance.Get()));
    if (!asking) {
        if (std::exchange(m_bFrontYielded, false)) PartShown::Show(m_BarrierFront, true);
        return;
    }
    if (!m_BarrierFront || !m_BarrierFront->IsActive()) return;
    m_BarrierFront->SetActive(false);
    m_bFrontYielded = true;
}

void TutorialMainManager::SetScopeLayer(int layer) {
    if (!m_BGroot) return;
    m_BGroot->SetParent(layer == tutorial::kHighLayer ? m_Hroot : m_Froot);
    m_BGroot->SetLayer(layer);
    if (m_MaskBG) m_MaskBG->Object()->SetLayer(layer);
    for (const Ref<Sprite>& sprite : m_BG) {
        if (sprite) sprite->Object()->SetLayer(layer);
    }
}

// ---- The arrow

void TutorialMainManager::SetArrow(float basePos_x, float basePos_y, float /*basePos_z*/, bool disp) {
    if (!m_Arrow) return;
    m_Arrow->SetActive(disp);
    if (!disp || !m_CircleTween) return;
    const Vector2 hole = Vector2(m_CircleTween->to) / 2.0f;
    const Vector2 arrow = Vector2(m_Arrow->LocalScale()) / 2.0f;
    const auto place = [this](const guide::ArrowPlace& at) {
        m_Arrow->SetLocalEulerAngles({0, 0, at.angle});
        m_Arrow->SetLocalPosition({at.position, 0});
    };
    // The tip goes into the pointed control itself, where the circle is drawn round one.
    const Ref<SceneObject> space = m_Arrow->Parent();
    const std::optional<Vector2> target =
        m_pointedControl && space ? TouchHalfIn(m_pointedControl, *space) : std::nullopt;
    const Vector2 base{basePos_x, basePos_y};
    const std::vector<std::pair<Rect, int>> covers = ArrowCovers();
    // The first place that covers least of what the player must read or may want to touch; where every place beside
    // the hole covers something, the arrow is turned and moved aside further.
    std::optional<guide::ArrowPlace> best;
    int bestCost = 0;
    const auto weigh = [&](const std::vector<guide::ArrowPlace>& choices) {
        for (const guide::ArrowPlace& choice : choices) {
            place(choice);
            const int cost = ArrowCoverCost(covers);
            if (best && cost >= bestCost) continue;
            best = choice;
            bestCost = cost;
            if (cost == 0) return;
        }
    };
    weigh(guide::ArrowChoices(GetState(), base, hole, arrow, target));
    if (bestCost > 0) weigh(guide::ArrowWiderChoices(base, hole, arrow, target));
    place(*best);
}

std::optional<TutorialMainManager::ArrowOnScreen> TutorialMainManager::ArrowShapeOnScreen(
    const Ref<SceneObject>& arrow) {
    const Ref<Sprite> sprite = ComponentOf<Sprite>(arrow);
    const Ref<Camera> camera = arrow ? Camera::ForLayer(arrow->Layer()) : nullptr;
    if (!sprite || !camera) return std::nullopt;
    const Rect bounds = sprite->LocalBounds();
    const auto onScreen = [bounds, camera, arrow](Vector2 share) {
        const Vector3 local{bounds.x + share.x * bounds.width, bounds.y + share.y * bounds.height, 0};
        return Vector2(camera->WorldToScreenPoint(arrow->TransformPoint(local)));
    };
    ArrowOnScreen shape{.toScreen = onScreen};
    for (size_t i = 0; i < shape.corners.size(); ++i) shape.corners[i] = onScreen(guide::ARROW_OUTLINE[i]);
    shape.edge = glm::length(onScreen({guide::ARROW_EDGE, 0}) - onScreen({0, 0}));
    return shape;
}

namespace {
// What one point of the arrow costs: off the screen, over a text, over a text's icon, over another control's touch
// area.
constexpr int kOffScreen = 100;
constexpr int kOverText = 10;
constexpr int kOverIcon = 3;
constexpr int kOverControl = 1;

/// How far the arrow keeps off the circled control's own texts, as a share of the screen's height.
constexpr float kOwnTextMargin = 8.0f / 640;
/// How far its tip stays off the control's caption, which it points at.
constexpr float kCaptionMargin = 4.0f / 640;

using Covers = std::vector<std::pair<Rect, int>>;

/// What the arrow's places are weighed against, taken once from the scene for every place.
struct CoverScene {
    /// The overlay, whose own parts the arrow may cover.
    SceneObject* overlay;
    /// The circled control, if any, and whether the hole is round a control at all rather than a place on the board.
    const Ref<SceneObject>& pointed;
    bool circlesControl;
    /// The part of the hole that takes touches, and the circled control's touch area, on the screen.
    std::optional<Rect> hole;
    std::optional<Rect> control;
    Rect screen;
    /// kOwnTextMargin and kCaptionMargin on this screen.
    float margin;
    float gap;

    bool OnPointed(const SceneObject& object) const { return pointed && object.IsInside(pointed); }
};

/// Every text is read. Those of other controls count as they stand. The circled control's caption under the middle of
/// the hole, as a button's caption lies, counts with a gap that keeps the tip off it: the tip points at the button
/// beside it. Its other texts, the figures of a squad's card, count row by row, each figure together with the texts
/// beside it, its name, so that the arrow does not stand in the gap between a name and its number either, and with a
/// margin that keeps the arrow's point off them: a point that stops at a figure points at the figure. Gives every
/// text's rectangle, for the pictures read with a text.
std::vector<Rect> CoverTexts(const CoverScene& at, Covers& covers) {
    const auto joined = [](const Rect& a, const Rect& b) {
        return Rect::FromCorners(glm::min(a.Min(), b.Min()), glm::max(a.Max(), b.Max()));
    };
    std::map<const SceneObject*, Rect> ownRows;
    std::vector<Rect> texts;
    for (const Ref<Label>& label : SceneObject::Top().GetComponentsInChildren<Label>()) {
        if (!label->IsRunning() || label->VisibleText().empty() || label->Object()->IsInside(at.overlay)) continue;
        const Rect rect = label->ScreenRect();
        texts.push_back(rect);
        if (!at.OnPointed(*label->Object())) {
            covers.emplace_back(rect, kOverText);
        } else if (at.hole && rect.Contains(at.hole->Center())) {
            covers.emplace_back(guide::Grown(rect, at.gap), kOverText);
        } else {
            const auto [row, fresh] = ownRows.try_emplace(label->Object()->Parent().Get(), rect);
            if (!fresh) row->second = joined(row->second, rect);
        }
    }
    for (const auto& [row, rect] : ownRows) covers.emplace_back(guide::Grown(rect, at.margin), kOverText);
    return texts;
}

/// The circled control's caption where it is a picture, drawn on a picture of its own or painted on the button's
/// face, is read as a written one.
void CoverPictureCaptions(const CoverScene& at, Covers& covers) {
    if (!at.hole || !at.control) return;
    const Vector2 middle = at.hole->Center();
    std::vector<Rect> writings;
    for (const Ref<Label>& label : at.pointed->GetComponentsInChildren<Label>()) {
        if (label->IsRunning() && !label->VisibleText().empty()) writings.push_back(label->ScreenRect());
    }
    std::vector<Rect> pictures;
    for (const Ref<Sprite>& picture : at.pointed->GetComponentsInChildren<Sprite>()) {
        if (picture->IsRunning()) pictures.push_back(picture->ScreenRect());
    }
    for (const Rect& picture : pictures) {
        if (guide::IsCaptionPicture(picture, middle, *at.control))
            covers.emplace_back(guide::Grown(picture, at.gap), kOverText);
    }
    for (size_t i = 0; i < pictures.size(); ++i) {
        std::vector<Rect> others = pictures;
        others.erase(others.begin() + std::ptrdiff_t(i));
        if (const std::optional<Rect> painted =
                guide::PaintedCaption(pictures[i], middle, *at.control, writings, others))
            covers.emplace_back(*painted, kOverText);
    }
}

/// A picture read with a text is read too: a text's icon, and at a place on the board, where no control is circled,
/// the plate that carries a text, as the name plate over a figure, with the face on it: an arrow over a neighbour's
/// plate points at the neighbour.
void CoverTextPictures(const CoverScene& at, const std::vector<Rect>& texts, Covers& covers) {
    for (const Ref<Sprite>& picture : SceneObject::Top().GetComponentsInChildren<Sprite>()) {
        if (!picture->IsRunning() || picture->Object()->IsInside(at.overlay)) continue;
        const Rect rect = picture->ScreenRect();
        const auto read = [&rect, &texts](bool (*with)(const Rect&, const Rect&)) {
            return std::ranges::any_of(texts, [&](const Rect& text) { return with(rect, text); });
        };
        if (read(guide::IsIconOf) || (!at.circlesControl && read(guide::IsPlateOf)))
            covers.emplace_back(guide::Grown(rect, at.gap), kOverIcon);
    }
}

/// The other buttons of the circled control's own row carry their captions on their faces, pictures or not: an arrow
/// over one of them points at it as much as at its neighbour.
void CoverRowNeighbours(const CoverScene& at, Covers& covers) {
    if (!at.pointed || !at.pointed->Parent()) return;
    for (const Ref<SceneObject>& next : at.pointed->Parent()->GetChildren()) {
        if (next == at.pointed || !next->IsActiveInTree() || !next->GetComponent<Button>()) continue;
        if (const std::optional<Rect> face = UICamera::TouchRect(next)) covers.emplace_back(*face, kOverText);
    }
}

/// The touch areas of other controls than the circled one and the overlay's; blockers and the areas that drag a
/// list lie under everything, wherever the arrow stands, and do not count.
void CoverOtherControls(const CoverScene& at, Covers& covers) {
    for (const Ref<BoxCollider>& box : SceneObject::Top().GetComponentsInChildren<BoxCollider>()) {
        if (!box->IsRunning() || box->Object()->IsInside(at.overlay) || at.OnPointed(*box->Object())) continue;
        const std::optional<Rect> touch = UICamera::TouchRect(box->Object());
        if (touch && touch->width * touch->height < at.screen.width * at.screen.height / 4)
            covers.emplace_back(*touch, kOverControl);
    }
}
}  // namespace

std::vector<std::pair<Rect, int>> TutorialMainManager::ArrowCovers() const {
    const Rect screen{0, 0, float(Screen::Width()), float(Screen::Height())};
    const CoverScene at{
        .overlay = Object(),
        .pointed = m_pointedControl,
        .circlesControl = m_pointedControl || m_holeControl,
        .hole = HoleTouchOnScreen(),
        .control = m_pointedControl ? UICamera::TouchRect(m_pointedControl) : std::nullopt,
        .screen = screen,
        .margin = kOwnTextMargin * screen.height,
        .gap = kCaptionMargin * screen.height,
    };
    Covers covers;
    const std::vector<Rect> texts = CoverTexts(at, covers);
    CoverPictureCaptions(at, covers);
    CoverTextPictures(at, texts, covers);
    CoverRowNeighbours(at, covers);
    CoverOtherControls(at, covers);
    return covers;
}

int TutorialMainManager::ArrowCoverCost(const std::vector<std::pair<Rect, int>>& covered) const {
    const std::optional<ArrowOnScreen> shape = ArrowShapeOnScreen(m_Arrow);
    if (!shape) return 0;
    // Points of a grid over the arrow that lie inside its outline, on the screen, and its very tip, which the grid
    // passes by.
    std::vector<Vector2> points;
    for (int i = 1; i < 10; ++i) {
        for (int j = 0; j < 10; ++j) {
            const Vector2 share{0.1f * float(i), 0.05f + 0.1f * float(j)};
            if (guide::WithinArrow(share)) points.push_back(shape->toScreen(share));
        }
    }
    points.push_back(shape->corners[0]);
    const Rect screen{0, 0, float(Screen::Width()), float(Screen::Height())};
    int cost = 0;
    for (const Vector2& point : points) {
        if (!screen.Contains(point)) cost += kOffScreen;
    }
    for (const auto& [rect, weight] : covered) {
        const int inside = int(std::ranges::count_if(points, [&rect](Vector2 point) { return rect.Contains(point); }));
        // A text or an icon that the arrow's outline reaches between the grid's points counts as one point.
        const bool read = weight >= kOverIcon;
        cost += weight * (inside == 0 && read ? int(guide::ArrowMeets(shape->corners, shape->edge, rect)) : inside);
    }
    return cost;
}

std::optional<Rect> TutorialMainManager::HoleTouchOnScreen() const {
    if (!m_MaskBG || !m_CircleTween) return std::nullopt;
    const SceneObject& mask = *m_MaskBG->Object();
    const Ref<SceneObject> space = mask.Parent();
    const Ref<Camera> camera = Camera::ForLayer(mask.Layer());
    if (!space || !camera) return std::nullopt;
    const Vector2 middle = Vector2(mask.LocalPosition());
    const Vector2 half = Vector2(m_CircleTween->to) * (guide::TOUCHABLE_SHARE / 2);
    const auto onScreen = [&](Vector2 local) {
        return Vector2(camera->WorldToScreenPoint(space->TransformPoint({local, 0})));
    };
    const Vector2 a = onScreen(middle - half), b = onScreen(middle + half);
    return Rect::FromCorners(glm::min(a, b), glm::max(a, b));
}

Vector3 TutorialMainManager::TouchCentre(const Ref<SceneObject>& control) {
    std::vector<Ref<SceneObject>> parts = control->GetChildrenRecursive();
    parts.insert(parts.begin(), control);
    for (const Ref<SceneObject>& part : parts) {
        const Ref<BoxCollider> box = part->GetComponent<BoxCollider>();
        if (box && part->IsActiveInTree()) return part->TransformPoint(box->Center());
    }
    return control->Position();
}

void TutorialMainManager::EnableArrow() {
    PartShown::Show(m_Arrow, true);
}

void TutorialMainManager::DisableArrow() {
    PartShown::Show(m_Arrow, false);
}

// ---- Dimming behind a message

void TutorialMainManager::DispBlackEffect() {
    using eDimmer = CommonBlackBoardController::eState;
    if (const auto* dimmer = CommonBlackBoardController::Instance.Get()) {
        if (dimmer->GetState() == eDimmer::eDisping || dimmer->GetState() == eDimmer::eDisp) return;
    }
    if (!m_alphaBlackEffect) return;
    PartShown::Show(m_alphaBlackEffect, true);
    if (const Ref<TweenAlpha> fade = m_alphaBlackEffect->Object()->GetComponent<TweenAlpha>()) {
        fade->Reset();
        fade->Play(true);
    }
}

void TutorialMainManager::HideBlackEffect() {
    if (!m_alphaBlackEffect) return;
    if (const Ref<TweenAlpha> fade = m_alphaBlackEffect->Object()->GetComponent<TweenAlpha>()) fade->Play(false);
}

void TutorialMainManager::SetObjectColor(const Ref<SceneObject>& object, Color color) {
    if (!object) return;
    for (const Ref<Sprite>& sprite : object->GetComponentsInChildren<Sprite>()) sprite->SetColor(color);
    // A button's plate and caption are drawn under the button's own tint, which a sprite's colour does not reach:
    // a greyed button takes its dull look (its touches are the caller's to switch).
    const bool dull = color != Color::White();
    for (const Ref<Button>& button : object->GetComponentsInChildren<Button>())
        button->UpdateColor(!dull && button->IsAvailable());
}

// ---- The town's scrolling and the blossoms

void TutorialMainManager::EnableBGPanel() {
    if (const Ref<TownScreen> town = tutorial::Town()) town->SetDragEnabled(true);
}

void TutorialMainManager::DisableBGPanel() {
    if (const Ref<TownScreen> town = tutorial::Town()) town->SetDragEnabled(false);
}

void TutorialMainManager::PlayCherryBlossomsEffect() {
    if (m_EffectHandle != kNoTicket || !EffectManagerEx::Instance) return;
    const auto effect = CastleEffectParam::Get(CastleEffectParam::kCherryBlossoms);
    if (!effect) return;
    const auto bundle = ABVersionParam::Get(effect->m_ABID);
    if (!bundle) return;
    m_EffectHandle =
        EffectManagerEx::Instance->Create(bundle->m_FileName, bundle->m_Version, clsCommonDefine::EffectMiddleGame,
                                          EffectManagerEx::eType::Particles, Vector3(0));
}

void TutorialMainManager::DeleteCherryBlossomsEffect() {
    if (m_EffectHandle == kNoTicket) return;
    if (EffectManagerEx::Instance) EffectManagerEx::Instance->Delete(m_EffectHandle);
    m_EffectHandle = kNoTicket;
}

void TutorialMainManager::ShowBarrierHi(bool shown) {
    PartShown::Show(m_BarrierHi, shown);
}

void TutorialMainManager::onClickBarrierHi() {
    // Over the drawn commander's detail the high barrier stands for the detail's way back.
    if (m_State != eState::eGacha_05_TouchYes && m_State != eState::eGacha_06_TouchClose) return;
    if (CommanderDetailView::Instance) CommanderDetailView::Instance->PressBack();
    if (m_BarrierHi) m_BarrierHi->SetActive(false);
}

}  // namespace tw
