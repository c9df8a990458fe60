#pragma once

#include "engine/Component.h"

namespace tw {

class Label;
class Sprite;

/// The merchant's balloon. Merchants do not call at the town, so it stays hidden; its hour and minute groups are laid
/// out for the day they do.
class CastleTraderBalloonController : public Component {
    COMPONENT(CastleTraderBalloonController, Component);

public:
    enum class eDispState { eHour, eMin, eMax };

    void Setup() { Hide(); }
    void Disp() { Hide(); }
    void Hide();
    void SetDispState(eDispState) {}

private:
    Ref<Sprite> m_SpriteBack;
    Ref<Label> m_LabelTitle;
    Ref<SceneObject> m_HourObject;
    Ref<Label> m_LabelHourNum;
    Ref<Label> m_LabelHour;
    Ref<SceneObject> m_MinObject;
    Ref<Label> m_LabelMinNum;
    Ref<Label> m_LabelSecNum;
};

}  // namespace tw
