// The receipt's counting panel: each currency that came in counts up from the player's value while what is still to
// be added counts down to nothing.
#pragma once

#include <array>
#include <vector>

#include "engine/Component.h"
#include "game/present/PresentReceipt.h"

namespace tw {

class Label;
class PlayerDataManager;

/// Open shows the panel still; the first tap starts the count, a tap during the count ends it on the next frame, and
/// a tap after it hides the panel.
class PresentGetParams : public Component {
    COMPONENT(PresentGetParams, Component);

public:
    enum class State { Idle, Countup, End };
    /// A count from start to end; current is the value shown.
    struct AnimationParam {
        float start = 0;
        float end = 0;
        float current = 0;
    };

    static constexpr float POS_X = -135;
    static constexpr std::array<float, 6> POS_Y_TABLE{15, 40, 65, 90, 115, 140};
    static constexpr float OFFSET_Y = 50;

    /// Lays the rows out and sets the counts, from the player's values before the take is applied.
    void SetupPresentParams(const ReceiptParams& params, const PlayerDataManager& player);
    void Open();
    /// The tap.
    void Close();
    bool IsClose() const { return !Object()->IsActive(); }
    State GetState() const { return m_eState; }
    float GetCountupInterval() const { return m_CountupInterval; }

protected:
    void Update() override;

private:
    void DrawLabels();

    std::vector<Ref<SceneObject>> m_Rows;
    std::vector<Ref<Label>> m_LabelValues;
    std::vector<Ref<Label>> m_LabelAddValues;

    static constexpr size_t kRows = static_cast<size_t>(eReceiptRow::eCount);
    std::array<bool, kRows> m_Shown{};
    std::array<AnimationParam, kRows> m_AddAnimation{};
    std::array<AnimationParam, kRows> m_SubAnimation{};
    State m_eState = State::Idle;
    float m_DeltaTime = 0;
    float m_CountupInterval = 1;
};

}  // namespace tw
