#pragma once

#include <string>

#include "game/castle/hub/clsCastleManage.h"
#include "game/master/BuildingParam.h"
#include "game/master/GameMessage.h"
#include "game/ui/CastleListState.h"
#include "game/ui/ListHintLine.h"

namespace tw {

class Label;
class TweenPosition;

/// The one-line hint that scrolls from right to left along the bottom of a castle screen. Each screen holds its own
/// line and says what it shows: a text of its own, or its state, from which the line takes a text of the message table.
/// Every call restarts the scroll, with the new text already in view near the left part of the screen.
class CastleBottomTextController : public ListHintLine {
    COMPONENT(CastleBottomTextController, ListHintLine);

public:
    /// The scroll speed in units a second, and the scroll's ends on a screen of 960 by 640.
    static constexpr int TEXT_SPEED_SEC = 80;
    static constexpr Vector3 START_POS{500, -5, 0};
    static constexpr Vector3 END_POS{-500, -5, 0};
    /// The label's font size, by which its relative width becomes units.
    static constexpr float kFontUnits = 20;
    static constexpr float kStartDelay = 1.0f;

    void UpdateText(const std::string& text) override;
    void UpdateText(CastleList::eState state) override;
    void UpdateText(clsCastleManage::eState state);
    void UpdateText(BuildingParam::eBuildingItem eItem);

    /// The texts of a hub list state, of a castle scene state and of a building kind; the town's own text for any
    /// other. The ranking pages name the consecutive battles' ranking when the hub was opened from that list.
    static GameMessage::eID TextOf(CastleList::eState state, bool fromConsecutiveList);
    static GameMessage::eID TextOf(clsCastleManage::eState state);
    static GameMessage::eID TextOf(BuildingParam::eBuildingItem eItem);

protected:
    void Start() override;

private:
    Ref<Label> m_LabelText;
    Ref<TweenPosition> m_Tween;
};

}  // namespace tw
