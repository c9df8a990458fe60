#include "game/cards/detail/CastleDragIconController.h"

#include "base/DateTime.h"
#include "game/cards/CardUtil.h"
#include "game/cards/UnitEditIconListButtonController.h"
#include "game/master/ClanParam.h"
#include "widgets/Label.h"

namespace tw {

DEFINE_COMPONENT(CastleDragIconController) {
    BINDS(m_Icon, m_Label);
}

void CastleDragIconController::UpdateData(const CardPtr& card, UnitEditListSort::eSortState sortState) {
    m_Icon->Setup();
    m_Icon->UpdateData(card);
    m_Label->SetPlainText(card ? LabelText(*card, sortState) : "");
}

std::string CastleDragIconController::LabelText(const CardData& card, UnitEditListSort::eSortState sortState) {
    using S = UnitEditListSort;
    const CardParam::Ptr row = card.Param();
    const std::string name = row ? row->m_Name : "";
    const auto number = [](const char* caption, int value) { return caption + std::to_string(value); };
    switch (sortState) {
        case S::eLevel: return number("Lv.", card.lv);
        case S::eCost: return number("コスト:", card.cost);
        case S::eRarity: return "レア度:" + UnitUtil::RarityName(row ? row->m_Rarity : -1, card.arousal);
        case S::eSoldier: return number("兵力:", card.soldier);
        case S::eAttack: return number("武力:", card.attack);
        case S::eDefence: return number("防御力:", card.defence);
        case S::eInteligence: return number("知力:", card.inteligence);
        case S::eJob: return "兵科:" + CardUtil::JobName(row ? row->m_JobType : CardParam::eJobType::eInvalid);
        case S::eFamily: return row ? ClanParam::Get(row->m_Family1) : "";
        case S::eGet: return DateTime::FromTicks(card.getDate).ToString("yyyy/MM/dd");
        case S::eFamily2: return row ? ClanParam::Get(row->m_Family2) : "";
        default: return name;
    }
}

}  // namespace tw
