/*
 * Fills the card popup from one commander's data and turns its touches into a single pending
 * answer. UpdateData looks up the card's master row, writes the labels and shifts the lower part
 * of the layout when a second battle skill is shown. Clicks and the long touch leave a value in
 * m_Answer, which the host polls with GetAnswer. The favourite button answers only after the
 * server's reply, and the card's flag is not changed here: the host flips it and calls UpdateData
 * again. Opening and closing both clear the answer.
 */
#include "game/cards/deck/UnitEditDetailWindowController.h"

#include <array>

#include "game/api/CommanderApi.h"
#include "game/cards/UnitEditIconListButtonController.h"
#include "game/cards/UnitUtil.h"
#include "game/master/BattleSkillParam.h"
#include "game/master/CitySkillParam.h"
#include "game/net/GameServer.h"
#include "game/ui/ScreenKit.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"

namespace tw {

namespace {

/// Above this rarity, or aroused, a commander may use its second battle skill.
constexpr int kSecondSkillRarity = CardParam::eRarity_SSR;
constexpr float kCastleSkillX = -125;

// The skill id picks the skill and the intelligence picks its level row, so the same skill can
// show another level as the commander's intelligence changes.
std::string BattleSkillText(int skill, int intelligence) {
    if (skill == -1) return UnitEditDetailWindowController::kNoSkill;
    // Below the first level's intelligence there is no row, and the commander has no skill yet.
    const auto row = BattleSkillParam::GetByIntelligence(skill, intelligence);
    if (!row || row->m_Name.empty()) return UnitEditDetailWindowController::kNoSkill;
    return UnitEditDetailWindowController::SkillText(row->m_Name, row->m_Lv);
}

// Castle skills come from two tables split by id: ids up to kLastTownSkill are looked up in
// CitySkillParam, higher ones in CitySkillParam_Battle. An id of -1, or no row for the
// intelligence, gives kNoSkill.
std::string CastleSkillText(int skill, int intelligence) {
    if (skill == -1) return UnitEditDetailWindowController::kNoSkill;
    if (skill <= CitySkillParam::kLastTownSkill) {
        const auto row = CitySkillParam::GetByIntelligence(skill, intelligence);
        return row ? UnitEditDetailWindowController::SkillText(row->m_Name, row->m_Lv)
                   : UnitEditDetailWindowController::kNoSkill;
    }
    const auto row = CitySkillParam_Battle::GetByIntelligence(skill, intelligence);
    return row ? UnitEditDetailWindowController::SkillText(row->m_Name, row->m_Lv)
               : UnitEditDetailWindowController::kNoSkill;
}

}  // namespace

DEFINE_COMPONENT(UnitEditDetailWindowController) {
    BINDS(m_Icon, m_LabelName, m_LabelRarity, m_LabelLv, m_LabelCost, m_LabelSoldier, m_LabelAttack, m_LabelInteligence,
          m_LabelDefence, m_LabelAgility, m_LabelBattleSkill, m_LabelCastleSkill, m_ObjBattleSkill2, m_ObjCastleSkill,
          m_ObjButtons, m_SpriteInnerFrame, m_SpriteFavoriteButtonText, m_SpriteFavoriteButtonBack, m_Blocker);
    HANDLERS(OnClickButton, OnLongTouchIcon);
}

// A name "X" with level 3 gives "X Lv.3".
std::string UnitEditDetailWindowController::SkillText(const std::string& name, int level) {
    return name + " Lv." + std::to_string(level);
}

void UnitEditDetailWindowController::UpdateData(const CardPtr& data) {
    // Stored before the row is checked, so the buttons act on the new card even when it has no
    // master row, and a null card makes OnClickButton do nothing.
    m_Data = data;
    const CardParam::Ptr row = data ? data->Param() : nullptr;
    m_Icon->UpdateData(data);
    // Without a row the labels, layout and favourite sprites keep what the previous card left;
    // only the icon has been given the new data.
    if (!row) return;
    m_LabelName->SetPlainText(row->m_Name);
    m_LabelRarity->SetPlainText(UnitUtil::RarityName(row->m_Rarity, data->arousal));
    m_LabelLv->SetPlainText(std::to_string(data->lv));
    m_LabelCost->SetPlainText(std::to_string(data->cost));
    m_LabelSoldier->SetPlainText(std::to_string(data->soldier));
    m_LabelAttack->SetPlainText(std::to_string(data->attack));
    m_LabelInteligence->SetPlainText(std::to_string(data->inteligence));
    m_LabelDefence->SetPlainText(std::to_string(data->defence));
    m_LabelAgility->SetPlainText(std::to_string(data->agility));
    m_LabelBattleSkill[0]->SetPlainText(BattleSkillText(row->m_BattleSkill1, data->inteligence));

    // The comparison is strict: a commander of exactly kSecondSkillRarity needs an arousal of at
    // least 1, while a rarity above it shows the skill at arousal 0. A negative id means there is
    // no second skill in either case.
    const bool second = row->m_BattleSkill2 >= 0 && (row->m_Rarity > kSecondSkillRarity || data->arousal >= 1);
    m_ObjBattleSkill2->SetActive(second);
    if (second) m_LabelBattleSkill[1]->SetPlainText(BattleSkillText(row->m_BattleSkill2, data->inteligence));
    // With the second skill shown, the castle skill drops 33 units (-79 to -112), the buttons drop
    // 16 (10 to -6) and the frame grows by 32 (344 to 376). These values belong together, so
    // change them as a set.
    m_ObjCastleSkill->SetLocalPosition({kCastleSkillX, second ? CASTLESKILL_POS_Y_AROUSAL : CASTLESKILL_POS_Y, 0});
    m_ObjButtons->SetLocalPosition({0, second ? BUTTONS_POS_Y_AROUSAL : BUTTONS_POS_Y, 0});
    m_SpriteInnerFrame->Object()->SetLocalScale(
        {INNERFRAME_WIDTH, second ? INNERFRAME_HEIGHT_AROUSAL : INNERFRAME_HEIGHT, 1});
    m_LabelCastleSkill->SetPlainText(CastleSkillText(row->m_PoliticsSkill1, data->inteligence));

    m_SpriteFavoriteButtonBack->SetSpriteName(data->isFavorite ? SPRITE_NAME_BUTTON_BACK_FAVORITE_ON
                                                               : SPRITE_NAME_BUTTON_BACK_FAVORITE_OFF);
    m_SpriteFavoriteButtonText->SetSpriteName(data->isFavorite ? SPRITE_NAME_BUTTON_TEXT_FAVORITE_ON
                                                               : SPRITE_NAME_BUTTON_TEXT_FAVORITE_OFF);
}

void UnitEditDetailWindowController::OnClickButton(Ref<SceneObject> button) {
    // The button does nothing while a request is running, so a second tap cannot send the
    // favourite flip twice.
    if (GameServer::IsCalcRequest() || !m_Data) return;
    const std::string& name = button->Name();
    if (name == "ButtonFavorite") {
        kit::ShowBusy(true);
        GameServer::Commander::Favorite(
            [self = Ref<UnitEditDetailWindowController>(this)](RDHBase& reply) {
                // The busy mark goes before self is tested, so it is lifted even if the popup was
                // destroyed while the request ran.
                kit::ShowBusy(false);
                // A failed or refused request leaves m_Answer alone, so the host does not flip its
                // flag and the two sides stay in step.
                if (self && !reply.IsErrorHappened() && reply.Succeeded()) self->m_Answer = eAnswer::eFavorite;
            },
            {.enable = m_Data->isFavorite ? 0 : 1, .manageId = m_Data->managementID}, GameServer::eRetry::DialogRetry);
    } else if (name == "ButtonDetail") {
        m_Answer = eAnswer::eDetail;
    } else if (name == "ButtonUnitEdit") {
        m_Answer = eAnswer::eUnitEdit;
    } else if (name == "ButtonBack") {
        m_Answer = eAnswer::eBack;
    }
}

void UnitEditDetailWindowController::OnLongTouchIcon() {
    if (!GameServer::IsCalcRequest()) m_Answer = eAnswer::eDetail;
}

void UnitEditDetailWindowController::BeforeOpen() {
    // An answer left from the previous opening would otherwise be read by the host in the first
    // frame.
    m_Answer = eAnswer::eNone;
    if (m_Blocker) m_Blocker->SetActive(true);
    Object()->SetLocalPosition(Vector3(0));
}

void UnitEditDetailWindowController::BeforeClose() {
    // A touch made just before closing must not be answered once the window is on its way out.
    m_Answer = eAnswer::eNone;
}

void UnitEditDetailWindowController::JustClose() {
    if (m_Blocker) m_Blocker->SetActive(false);
}

}  // namespace tw
