// One present of the box: its title, what it gives (a currency icon and amount, or a text) and until when it can be
// taken.
#pragma once

#include "engine/Component.h"
#include "game/api/records/Shop.h"

namespace tw {

class Label;
class Sprite;

class PresentTopCellController : public Component {
    COMPONENT(PresentTopCellController, Component);

public:
    void UpdateData(const RDHTypes::PresentBox& present);

private:
    Ref<Label> m_LabelTitle;
    Ref<Label> m_LabelReward;
    Ref<SceneObject> m_MaterialObject;
    Ref<Sprite> m_SpriteMaterialIcon;
    Ref<Label> m_LabelMaterialNum;
    Ref<Label> m_LabelTime;
};

}  // namespace tw
