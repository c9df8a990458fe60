// Lets the driver look at the skill record window without playing up to a buffed unit: a commander of the game stands
// on a small field of its own with status changes of every kind, each caused by a skill of the game's table, and the
// window opens on the page that the scene names. The two buttons of the scene turn the pages.
#pragma once

#include <memory>

#include "engine/Component.h"
#include "game/cards/skill/SkillRecordText.h"
#include "game/core/assets/AssetTicket.h"

namespace tw {

class Battle;
class BattleUnit;

class SkillRecordPreview : public Component {
    COMPONENT(SkillRecordPreview, Component);

public:
    SkillRecordPreview();
    ~SkillRecordPreview() override;

    void OnClickNextPage();

protected:
    void Update() override;

private:
    void MakeUnit();

    int m_page = 0;
    bool m_bOpened = false;
    AssetTicket m_ticket = kNoTicket;
    std::unique_ptr<Battle> m_battle;
    std::shared_ptr<BattleUnit> m_unit;
};

}  // namespace tw
