#pragma once

#include <vector>

#include "game/master/CardData.h"
#include "game/ui/CommonWindowController.h"

namespace tw {

class Label;
class Sprite;
class UnitEditIconListButtonController;

/// The small popup that shows one owned commander over a card list: its portrait, name, rarity, level, cost, five
/// values and skills, with buttons to mark it a favourite, to open the full detail, to go to the deck editor and to go
/// back. It sends the favourite request itself; every other answer is its host's to act on.
class UnitEditDetailWindowController : public CommonWindowController {
    COMPONENT(UnitEditDetailWindowController, CommonWindowController);

public:
    enum class eAnswer { eNone, eFavorite, eDetail, eUnitEdit, eBack };

    static constexpr const char* SPRITE_NAME_BUTTON_TEXT_FAVORITE_ON = "UI_main_text_135";
    static constexpr const char* SPRITE_NAME_BUTTON_TEXT_FAVORITE_OFF = "UI_main_text_134";
    static constexpr const char* SPRITE_NAME_BUTTON_BACK_FAVORITE_ON = "UI_main_button_11";
    static constexpr const char* SPRITE_NAME_BUTTON_BACK_FAVORITE_OFF = "UI_main_button_13";
    static constexpr float CASTLESKILL_POS_Y = -79;
    static constexpr float CASTLESKILL_POS_Y_AROUSAL = -112;
    static constexpr float BUTTONS_POS_Y = 10;
    static constexpr float BUTTONS_POS_Y_AROUSAL = -6;
    static constexpr float INNERFRAME_HEIGHT = 344;
    static constexpr float INNERFRAME_HEIGHT_AROUSAL = 376;
    static constexpr float INNERFRAME_WIDTH = 460;
    static constexpr const char* kNoSkill = "なし";

    void UpdateData(const CardPtr& data);
    /// The answer, cleared by reading.
    eAnswer GetAnswer() { return std::exchange(m_Answer, eAnswer::eNone); }
    /// Ignored while a request is in flight. "ButtonFavorite" sends the flip and answers once the server agrees.
    void OnClickButton(Ref<SceneObject> button);
    void OnLongTouchIcon();

    /// "{name} Lv.{level}".
    static std::string SkillText(const std::string& name, int level);

protected:
    void BeforeOpen() override;
    void BeforeClose() override;
    void JustClose() override;

private:
    eAnswer m_Answer = eAnswer::eNone;
    CardPtr m_Data;
    Ref<UnitEditIconListButtonController> m_Icon;
    Ref<Label> m_LabelName, m_LabelRarity, m_LabelLv, m_LabelCost;
    Ref<Label> m_LabelSoldier, m_LabelAttack, m_LabelInteligence, m_LabelDefence, m_LabelAgility;
    std::vector<Ref<Label>> m_LabelBattleSkill;
    Ref<Label> m_LabelCastleSkill;
    Ref<SceneObject> m_ObjBattleSkill2;
    Ref<SceneObject> m_ObjCastleSkill;
    Ref<SceneObject> m_ObjButtons;
    Ref<Sprite> m_SpriteInnerFrame;
    Ref<Sprite> m_SpriteFavoriteButtonText;
    Ref<Sprite> m_SpriteFavoriteButtonBack;
    Ref<SceneObject> m_Blocker;
};

}  // namespace tw
