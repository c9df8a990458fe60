#pragma once

#include "engine/Component.h"
#include "game/master/CardData.h"

namespace tw {

class Atlas;
class Label;
class Sprite;

/// The small square icon of one commander wherever a single commander is shown outside the card lists: battle unit
/// icons and windows, drops, detail windows and squad cells. It draws from plain values and keeps a record of what it
/// shows. Any of its parts may be missing from a layout; each step leaves a missing part alone.
class UnitIcon : public Component {
    COMPONENT(UnitIcon, Component);

public:
    // The parts, from the layout; any may be missing.
    Ref<Label> m_labelLv;
    Ref<Label> m_labelRarity;
    Ref<Sprite> m_spriteFrame;
    Ref<Sprite> m_spriteBlank;
    Ref<Sprite> m_spriteBG;
    Ref<Sprite> m_spriteChara;
    Ref<Sprite> m_spriteJobIcon;
    Ref<Sprite> m_spriteSPIcon;
    Ref<Sprite> m_spriteRareEffect;

    const CardPtr& cardData() const { return m_cardData; }
    /// The portrait sprite is switched off: what shows is the empty slot.
    bool isEmpty() const;

    /// Shows a commander. A card id that the table lacks changes nothing; card id 0 shows an empty slot. With
    /// management id 0 the present record is worked out again in place, so holders of cardData see the new values.
    void Set(int cardID, int level, bool dispSpIcon, int breakcnt, int preBreakcnt, int spreBreakcnt, int arousal,
             int manageId);
    /// Shows a battle object's picture from the atlas given; the record stays.
    void SetBuildingIcon(const std::string& spriteName, const std::shared_ptr<Atlas>& atlas = nullptr);
    void Empty();
    /// A commander at level 1 with his special mark, as the screens below the cards ask by message.
    void ShowCommander(int cardID);
    /// Lets the job mark blink, or stops it and makes it white.
    void SetJobIconTween(bool flg);

protected:
    void Awake() override;
    void Update() override;

private:
    void ShowParts(bool commander);
    void SetCollider(bool enabled);

    CardPtr m_cardData = std::make_shared<CardData>();
    bool m_bBlink = false;
};

}  // namespace tw
