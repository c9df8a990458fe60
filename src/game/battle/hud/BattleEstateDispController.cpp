/*
 * Shows what the battle has won, as four running counters outside a united siege and as a row of
 * boxes inside one. Setup picks the kind and clears the display, and the UpdateDisp overloads then
 * take new totals or boxes and may slide the panel in. Counters move only in Update, which runs
 * them while m_bUpdate is set and at last closes the panel. FitBeside is independent of this and
 * only moves and scales the counters' column.
 */
#include "game/battle/hud/BattleEstateDispController.h"

#include <algorithm>
#include <cmath>

#include "base/Number.h"
#include "engine/Time.h"
#include "game/battle/hud/BattleStatus.h"
#include "game/data/BattleEntryInfo.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"
#include "widgets/Tweens.h"
#include "widgets/UIRoot.h"
#include "widgets/UITweener.h"

namespace tw {
namespace {

/// The groups of the four counters come first in the panel's objects; the siege's box row is last.
constexpr size_t kBoxRow = 4;
/// The counters' width at full size, and the gap they keep from a window beside them and from the screen's edge.
constexpr float kCountersWidth = 120, kGap = 6, kEdge = 8;

/// The scale that leaves the counters whole in the room right of a window of `windowWidth` in the middle of the view;
/// full size with no window.
float FitScale(float viewWidth, float windowWidth) {
    if (windowWidth <= 0) return 1;
    // The window stands in the middle, so half of what it leaves is on the right. A view of 960
    // and a window of 760 give 100 - 14 = 86, hence a scale of about 0.72; a window of 900 leaves
    // 16, and the scale stops at 0.25.
    const float room = (viewWidth - windowWidth) / 2 - kGap - kEdge;
    return std::clamp(room / kCountersWidth, 0.25f, 1.0f);
}

}  // namespace

DEFINE_COMPONENT(BattleEstateDispController) {
    BINDS(m_ObjNum, m_spriteUS);
    SETTINGS(m_LabelMoneyNum, m_LabelRiceNum, m_LabelTreasureNum, m_LabelEquipNum, m_Counters);
}

float BattleEstateDispController::Counter::Shown() const {
    // From 100 to 400, 0.3 s gives 250; past 0.6 s the clamp holds the value at next.
    return Lerp(base, next, std::clamp(seconds / ANIM_SEC, 0.0f, 1.0f));
}

const Ref<Label>& BattleEstateDispController::LabelOf(int counter) const {
    // The order must match eCounter, which is the index. Pointers are stored so that the returned
    // reference is to the member and not to an element of this local array.
    const std::array<const Ref<Label>*, eCount> labels{&m_LabelMoneyNum, &m_LabelRiceNum, &m_LabelTreasureNum,
                                                       &m_LabelEquipNum};
    return *labels[static_cast<size_t>(counter)];
}

void BattleEstateDispController::Show(int counter, float value) const {
    if (const Ref<Label>& label = LabelOf(counter))
        label->SetText(FormatNumber(static_cast<int64_t>(std::trunc(value))));
}

void BattleEstateDispController::Setup() {
    m_bUpdate = false;
    const bool siege = BattleEntryInfo::isUnitedSiege();
    for (size_t i = 0; i < m_ObjNum.size(); ++i) {
        // In a siege the two sides agree for index 4 alone; otherwise they agree for every index
        // but 4.
        if (m_ObjNum[i]) m_ObjNum[i]->SetActive(siege == (i == kBoxRow));
    }
    m_USNum = 0;
    for (const Ref<Sprite>& box : m_spriteUS) {
        if (box) box->Object()->SetActive(false);
    }
    if (siege) return;
    FitBeside(0);
    m_counters = {};
    for (int counter = 0; counter < eCount; ++counter) Show(counter, 0);
}

void BattleEstateDispController::UpdateDisp(int treasureNum, bool isDisp, bool isAnime, int64_t zeni, int64_t kome,
                                            int equipNum) {
    const std::array<float, eCount> totals{static_cast<float>(zeni), static_cast<float>(kome),
                                           static_cast<float>(treasureNum), static_cast<float>(equipNum)};
    for (int counter = 0; counter < eCount; ++counter) {
        Counter& c = m_counters[static_cast<size_t>(counter)];
        // A counter at rest has its last total in base already, so it needs no new starting point.
        if (isAnime) {
            // A count that is still running goes on from the number on screen.
            if (c.running) c.base = c.Shown();
            c.seconds = 0;
            c.running = true;
            c.next = totals[static_cast<size_t>(counter)];
        } else {
            c.running = false;
            // Setting base as well keeps BaseNum right and gives the next count-up its start.
            c.base = c.next = totals[static_cast<size_t>(counter)];
            Show(counter, c.next);
        }
    }
    if (isDisp && (zeni != 0 || kome != 0 || treasureNum != 0 || equipNum != 0)) {
        m_bUpdate = true;
        Open();
    }
}

void BattleEstateDispController::UpdateDisp(int num, bool isDisp, int type) {
    m_USNum = std::clamp(num, 0, US_MAX);
    for (size_t i = 0; i < m_spriteUS.size(); ++i) {
        const Ref<Sprite>& box = m_spriteUS[i];
        if (!box) continue;
        box->Object()->SetActive(static_cast<int>(i) < m_USNum);
        // Just the newest box gets a sprite here; the ones before it keep theirs from earlier
        // calls.
        if (static_cast<int>(i) == m_USNum - 1) box->SetSpriteName(BattleStatus::GetTreasureboxSpriteName(type));
    }
    if (isDisp) Open();
}

void BattleEstateDispController::ShowBoxes(const std::vector<int>& types) {
    // The smaller of the two counts also keeps types[i] below in range.
    m_USNum = std::min(static_cast<int>(types.size()), US_MAX);
    for (size_t i = 0; i < m_spriteUS.size(); ++i) {
        const Ref<Sprite>& box = m_spriteUS[i];
        if (!box) continue;
        box->Object()->SetActive(static_cast<int>(i) < m_USNum);
        if (static_cast<int>(i) < m_USNum) box->SetSpriteName(BattleStatus::GetTreasureboxSpriteName(types[i]));
    }
}

void BattleEstateDispController::UpdateDisp(const std::vector<int>& types) {
    ShowBoxes(types);
    if (m_USNum > 0) Open();
}

void BattleEstateDispController::UpdateAllDisp(const std::vector<int>& types) {
    ShowBoxes(types);
    Open();
}

void BattleEstateDispController::FitBeside(float windowWidth) {
    if (!m_Counters) return;
    // Taken once, because later calls would otherwise measure from a column that is already shrunk
    // and moved.
    if (!m_countersAt) m_countersAt = m_Counters->LocalPosition();
    const float scale = FitScale(UIRoot::ViewSize().x, windowWidth);
    // The column keeps its right edge, and its first row its height, where they stand at full size.
    const Vector3 at = *m_countersAt;
    const float right = at.x + kCountersWidth / 2;
    // With at.x = 0 the right edge is 60; at scale 0.5 the centre moves to 30 and the column spans
    // 0 to 60.
    m_Counters->SetLocalPosition({right - kCountersWidth / 2 * scale, at.y, at.z});
    m_Counters->SetLocalScale({scale, scale, 1});
}

void BattleEstateDispController::Open(bool reset) {
    Object()->SetActive(true);
    if (reset) ResetTween(Object(), true, TWEEN_GROUP);
    PlayTween(Object(), true, TWEEN_GROUP);
}

void BattleEstateDispController::Close() {
    PlayTween(Object(), false, TWEEN_GROUP);
}

bool BattleEstateDispController::IsSliding() const {
    const Ref<TweenPosition> slide = Object()->GetComponent<TweenPosition>();
    return slide && slide->IsEnabled();
}

bool BattleEstateDispController::IsPlayAnim() const {
    return std::ranges::any_of(m_counters, [](const Counter& c) { return c.running; });
}

void BattleEstateDispController::Update() {
    // A siege's row is not timed here, so it stays until something calls Close.
    if (BattleEntryInfo::isUnitedSiege() || !m_bUpdate) return;
    const float seconds = Time::Delta();
    for (int counter = 0; counter < eCount; ++counter) {
        Counter& c = m_counters[static_cast<size_t>(counter)];
        if (!c.running) continue;
        // The end is tested before drawing and the time is added after it, so a finished counter
        // is drawn once more at exactly its total before it rests.
        if (c.seconds >= ANIM_SEC) {
            c.running = false;
            c.base = c.next;
        }
        Show(counter, c.Shown());
        c.seconds += seconds;
    }
    // The panel stays while anything counts, and slides out after ten quiet seconds.
    if (IsPlayAnim()) return;
    m_StateCnt += seconds;
    if (m_StateCnt < CLOSE_TIME) return;
    m_StateCnt = 0;
    m_bUpdate = false;
    Close();
}

}  // namespace tw
