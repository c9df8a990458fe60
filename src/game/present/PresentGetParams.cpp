/*
 * Runs the counting panel as three states: still, counting, ended. SetupPresentParams must come
 * before Open, since it fixes the rows, the start and end values and the length of the count. Taps
 * come in through Close, which starts the count, cuts it short or hides the panel, while Update
 * moves the numbers and alone enters the ended state.
 */
#include "game/present/PresentGetParams.h"

#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "widgets/Label.h"

namespace tw {

DEFINE_COMPONENT(PresentGetParams) {
    BINDS(m_Rows, m_LabelValues, m_LabelAddValues);
}

void PresentGetParams::SetupPresentParams(const ReceiptParams& params, const PlayerDataManager& player) {
    m_CountupInterval = CountSeconds(params);
    m_DeltaTime = 0;
    m_eState = State::Idle;
    // The first row starts higher the more rows there are, which keeps the block centred on 15:
    // three rows start at 65 and stand at 65, 15 and -35. The max keeps the index at 0 when no row
    // counts.
    float y = POS_Y_TABLE[static_cast<size_t>(std::max(params.Count(), 1) - 1)];
    for (size_t row = 0; row < kRows && row < m_Rows.size(); ++row) {
        const auto kind = static_cast<eReceiptRow>(row);
        const int64_t sum = params.Sum(kind);
        const ReceiptCount count = CountOf(kind, params, player);
        m_Shown[row] = sum > 0;
        m_AddAnimation[row] = {static_cast<float>(count.from), static_cast<float>(count.to),
                               static_cast<float>(count.from)};
        // The added part runs from the whole sum to 0 even when a cap stops the value short of the
        // full sum.
        m_SubAnimation[row] = {static_cast<float>(sum), 0, static_cast<float>(sum)};
        m_Rows[row]->SetActive(m_Shown[row]);
        if (!m_Shown[row]) continue;
        m_Rows[row]->SetLocalPosition({POS_X, y, 0});
        y -= OFFSET_Y;
        m_LabelValues[row]->SetText(std::to_string(count.from));
        m_LabelAddValues[row]->SetText(fmt::format("+{}", sum));
    }
}

void PresentGetParams::Open() {
    m_eState = State::Idle;
    Object()->SetActive(true);
}

void PresentGetParams::Close() {
    switch (m_eState) {
        case State::Idle: m_eState = State::Countup; return;
        // Only moves the clock to the end; the next Update draws the final values and changes the
        // state.
        case State::Countup: m_DeltaTime = m_CountupInterval; return;
        case State::End: Object()->SetActive(false); return;
    }
}

void PresentGetParams::Update() {
    if (m_eState != State::Countup) return;
    const float progress = std::clamp(m_DeltaTime / m_CountupInterval, 0.0f, 1.0f);
    for (size_t row = 0; row < kRows; ++row) {
        for (AnimationParam* animation : {&m_AddAnimation[row], &m_SubAnimation[row]}) {
            animation->current = animation->start + (animation->end - animation->start) * progress;
        }
    }
    DrawLabels();
    m_DeltaTime += Time::Delta();
    if (m_DeltaTime < m_CountupInterval) return;
    m_DeltaTime = m_CountupInterval;
    for (size_t row = 0; row < kRows; ++row) {
        // Sets the exact end values, so that no rounding of the interpolated floats is left on the
        // labels.
        m_AddAnimation[row].current = m_AddAnimation[row].end;
        m_SubAnimation[row].current = m_SubAnimation[row].end;
    }
    DrawLabels();
    m_eState = State::End;
}

// Whole numbers, the fraction dropped; what is still to be added shows without its plus.
void PresentGetParams::DrawLabels() {
    for (size_t row = 0; row < kRows && row < m_Rows.size(); ++row) {
        if (!m_Shown[row]) continue;
        m_LabelValues[row]->SetText(std::to_string(static_cast<int64_t>(m_AddAnimation[row].current)));
        m_LabelAddValues[row]->SetText(std::to_string(static_cast<int64_t>(m_SubAnimation[row].current)));
    }
}

}  // namespace tw
