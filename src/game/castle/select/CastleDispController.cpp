/*
 * Writes the figures of a CastleSelectDetailData into the summary's labels, and looks up the lord
 * and the introduction through the user's data. UpdateData handles the icon first, because a null
 * detail must still hide it, and then returns with the labels keeping their last texts. Labels
 * that the layout does not bind are skipped by the helpers.
 */
#include "game/castle/select/CastleDispController.h"

#include <cmath>

#include "game/castle/select/CastleLordSkillText.h"
#include "game/castle/select/CastleSelectDetailData.h"
#include "game/castle/select/CastleSelectIconController.h"
#include "game/data/CardManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/data/town/CastleDataManager.h"
#include "game/master/CardParam.h"
#include "widgets/Label.h"

namespace tw {
namespace {

// Deep enough to read on the summary's paper.
constexpr Color kSkillGreen{0.18f, 0.49f, 0.18f, 1};
constexpr Color kSkillYellow{0.78f, 0.55f, 0.0f, 1};
constexpr const char* kPerHour = "/1時間";

void Write(const Ref<Label>& label, const std::string& text) {
    if (label) label->SetPlainText(text);
}

// The colour is set on each write, since the label is reused and would otherwise keep the yellow
// of a town shown before.
void WriteSkill(const Ref<Label>& label, const LordSkillLine& line) {
    if (!label) return;
    label->SetPlainText(line.text);
    label->SetColor(line.bMax ? kSkillYellow : kSkillGreen);
}

// Rounds up, so that a town making 0.2 an hour shows 1 and not 0, while 120.0 stays 120.
std::string PerHour(float product) {
    return std::to_string(static_cast<int64_t>(std::ceil(product))) + kPerHour;
}

}  // namespace

DEFINE_COMPONENT(CastleDispController) {
    BINDS(m_Icon, m_LabelTownName, m_LabelMealProduct, m_LabelCommerceProduct, m_LabelMealNum, m_LabelCommerceNum,
          m_LabelDecolationNum, m_LabelEmpty, m_LabelLordName, m_LabelBattleSkill, m_LabelPoliticsSkil,
          m_LabelIntroduction);
}

void CastleDispController::UpdateData(const CastleSelectDetailData* detail) {
    if (m_Icon) {
        // Setup switches the icon's parts on, the lock among them, so SetLock(false) has to come
        // after it.
        m_Icon->Setup();
        m_Icon->UpdateData(detail);
        m_Icon->SetLock(false);
    }
    if (!detail || !detail->m_DataManager) return;
    const CastleDataManager& town = *detail->m_DataManager;
    Write(m_LabelTownName, town.name + "城");
    Write(m_LabelMealProduct, PerHour(detail->m_MealProduct));
    Write(m_LabelCommerceProduct, PerHour(detail->m_CommerceProduct));
    Write(m_LabelMealNum, std::to_string(detail->m_MealBuildingNum));
    Write(m_LabelCommerceNum, std::to_string(detail->m_CommerceBuildingNum));
    Write(m_LabelDecolationNum, std::to_string(detail->m_DecorationBuildingNum));
    Write(m_LabelEmpty, std::to_string(detail->m_EnptyGridNum));
    UserDataManager& user = UserDataManager::Instance();
    // An id of 0 or below means that the town has no lord; a null card from the lookup takes the
    // same path below.
    const CardPtr lord =
        town.loadManageID > 0 ? user.GetCardManager().GetCardDataByManageId(town.loadManageID) : nullptr;
    if (!lord) {
        Write(m_LabelLordName, NO_LORD);
        // bMax keeps its default of false, so the dashes are green.
        WriteSkill(m_LabelBattleSkill, {NO_LORD});
        WriteSkill(m_LabelPoliticsSkil, {NO_LORD});
    } else {
        const CardParam::Ptr row = CardParam::Get(lord->cardID);
        // Without a master row the name falls back to dashes, while the two skill lines fall back
        // to their own no-skill texts.
        Write(m_LabelLordName, row ? row->m_Name : NO_LORD);
        WriteSkill(m_LabelBattleSkill, CastleLordSkillText::BattleSkill(*lord));
        WriteSkill(m_LabelPoliticsSkil, CastleLordSkillText::PoliticsSkill(*lord));
    }
    // Read from the player's data and not from the town, so it is written for a town without a
    // lord too.
    Write(m_LabelIntroduction, user.GetPlayerDataManager().introduction);
}

}  // namespace tw
