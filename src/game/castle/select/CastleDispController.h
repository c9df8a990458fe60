#pragma once

#include "engine/Component.h"

namespace tw {

class CastleSelectDetailData;
class CastleSelectIconController;
class Label;

/// The summary of the town picked in the town selection: its icon and name, its production per hour, its building
/// counts and free cells, its lord with the lord's skills, and the lord's introduction. Names that players typed are
/// written as they are, never as markup.
class CastleDispController : public Component {
    COMPONENT(CastleDispController, Component);

public:
    static constexpr const char* NO_LORD = "----";

    /// Hides the icon and leaves the labels.
    void Setup() { UpdateData(nullptr); }
    void UpdateData(const CastleSelectDetailData* detail);

private:
    Ref<CastleSelectIconController> m_Icon;
    Ref<Label> m_LabelTownName;
    Ref<Label> m_LabelMealProduct;
    Ref<Label> m_LabelCommerceProduct;
    Ref<Label> m_LabelMealNum;
    Ref<Label> m_LabelCommerceNum;
    Ref<Label> m_LabelDecolationNum;
    Ref<Label> m_LabelEmpty;
    Ref<Label> m_LabelLordName;
    Ref<Label> m_LabelBattleSkill;
    Ref<Label> m_LabelPoliticsSkil;
    Ref<Label> m_LabelIntroduction;
};

}  // namespace tw
