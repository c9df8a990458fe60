#pragma once

#include <optional>
#include <string>

#include "base/DateTime.h"
#include "engine/Component.h"

namespace tw {

class Label;

/// A balloon over a button of the town that counts down to the end of a time-limited offer, and takes the next offer
/// in its place once the shown one has run out.
class CastleTimeLimitBalloon : public Component {
    COMPONENT(CastleTimeLimitBalloon, Component);

public:
    enum class eState { eIdle, eDisp };

    /// Looks for the offer to show: shows the balloon for it, or hides the balloon when there is none.
    virtual void Setup();
    /// Shows the balloon and its time at once.
    void Disp();
    /// Shows the balloon counting down to `limit`, Japan time.
    void DispUntil(DateTime limit);
    void Hide();
    eState GetState() const { return m_State; }

    /// The time left in two units, from the largest of days, hours and minutes that is whole: "1日2時間", "3時間0分",
    /// "59分30秒".
    static std::string TimeText(TimeSpan remaining);

protected:
    void Update() override;
    /// The end of the offer that should be shown now, or none.
    virtual std::optional<DateTime> FindLimitTime() const = 0;

private:
    void UpdateTime();

    eState m_State = eState::eIdle;
    Ref<Label> m_LabelTime;
    /// Japan time.
    DateTime m_LimitTime;
};

}  // namespace tw
