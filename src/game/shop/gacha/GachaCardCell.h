#pragma once

#include <string>

#include "engine/Component.h"
#include "game/master/CardData.h"

namespace tw {

class Atlas;
class Label;
class Sprite;

/// A drawn commander in the result grid or the present row: the small portrait in its frame, the glow of its
/// rarity, its name and rarity, and the mark of a commander new to the player.
class GachaCardCell : public Component {
    COMPONENT(GachaCardCell, Component);

public:
    /// Shows a card; null shows an empty cell.
    void UpdateData(const CardPtr& card, bool isNew);
    const CardPtr& Card() const { return m_Card; }

    /// "N" to "UR"; empty for an unknown rarity.
    static std::string RarityText(int rarity);

private:
    Ref<Sprite> m_SpriteChara;
    Ref<Sprite> m_SpriteRareEffect;
    Ref<Sprite> m_SpriteFrame;
    Ref<Label> m_LabelName;
    Ref<Label> m_LabelRarity;
    Ref<Sprite> m_SpriteNew;
    Ref<Label> m_LabelCount;
    CardPtr m_Card;
};

}  // namespace tw
