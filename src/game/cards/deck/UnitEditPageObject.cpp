/*
 * Registers the deck page component and binds its widget references; it has no behaviour of its
 * own, so the code that edits decks works on the public members.
 */
#include "game/cards/deck/UnitEditPageObject.h"

#include "game/cards/UnitEditIconGearListButtonController.h"
#include "game/cards/UnitEditIconListButtonController.h"
#include "game/gear/GearExtraAbilityDispController.h"
#include "widgets/Button.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"

namespace tw {

DEFINE_COMPONENT(UnitEditPageObject) {
    // currentIntelligence is plain state, not a reference, and so stays out.
    BINDS(m_UnitDispArray, m_SameIcon, m_SpriteGeneralFrame, m_ObjFollow, m_ObjGearInfo, m_ObjSkill, m_LabelValues,
          m_LabelBattleSkill, m_ObjSkillFlash, m_LabelSkillExplain, m_ButtonBattleSkill, m_TabSkill, m_GearDisp,
          m_LabelGearNameText, m_LabelGearExplainText, m_LabelGearLevelText, m_LabelGearValues,
          m_ExtraAbilityDispController);
}

}  // namespace tw
