/*
 * Draws one deck of the sortie screen: the leader's portrait, the deck's values and cost, and the
 * band, shade and marks that tell whether it can go. UpdateData works the figures out from the
 * cards, the gear and the battle held in tempBattleEntryInfo, and leaves m_bCostOver, m_bLordSkill
 * and m_PortraitName behind. UpdateState turns a display state into visible objects using the
 * first two, and SetCharaAtlas cuts the portrait by the third. For a deck with cards UpdateData
 * therefore has to run first, or the others work from the values of an earlier call.
 */
#include "game/lobby/sortie/BattleUnitSelectCommanderDispController.h"

#include <fmt/format.h>
#include <algorithm>

#include "game/cards/UnitEditIconListButtonController.h"
#include "game/cards/deck/UnitEditStrength.h"
#include "game/data/GlobalData.h"
#include "game/data/UserDataManager.h"
#include "game/data/search/SearchManager.h"
#include "game/gear/GearUtil.h"
#include "game/master/ABVersionParam.h"
#include "game/master/BattleSkillParam.h"
#include "game/master/CitySkillParam.h"
#include "game/master/cpu_special_busho.h"
#include "game/rules/BattleUtil.h"
#include "widgets/Atlas.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"

namespace tw {

DEFINE_COMPONENT(BattleUnitSelectCommanderDispController) {
    BINDS(m_LabelUnitName, m_Leader, m_SpriteFrame, m_StandByObject, m_Indicater, m_Band, m_LabelBand,
          m_RootObjectParams, m_LabelValues, m_StandByParams, m_LabelPoint, m_LabelCost, m_LabelOverCost, m_Shade,
          m_Reserve, m_SpriteSetGear, m_SpriteFixedLv, m_LordIcon);
}

// Null while the cell or anything above it in the tree is inactive, so a caller gets only a cell
// that is active on the scene.
Ref<SceneObject> BattleUnitSelectCommanderDispController::LeaderCell() const {
    return m_Leader && m_Leader->Object()->IsActiveInTree() ? m_Leader->Object() : Ref<SceneObject>();
}

namespace {

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kRed{1, 0, 0, 1};
/// The frame of a chosen deck glows vermilion.
constexpr Color kChosenFrame{1, 98.0f / 255, 0, 1};
constexpr int kRegulationLevel = 30;
/// The leader cell's picture, within the cell.
constexpr std::string_view kPortraitPath = "Chara";

// Null both when no battle is being entered and when the entry has no regulation, so callers need
// one test. The pointer is borrowed from the entry and must not be kept beyond it.
const RDHTypes::BattleRegulation* Regulation() {
    const auto& entry = GlobalData::GetInstance().tempBattleEntryInfo;
    return entry && entry->regulation ? entry->regulation.get() : nullptr;
}

/// Under the level-30 rule the values come from copies worked out at level 30; the deck keeps its cards.
std::vector<CardPtr> ShownCards(const std::vector<CardPtr>& cards) {
    const RDHTypes::BattleRegulation* regulation = Regulation();
    if (!regulation || !regulation->is30) return cards;
    std::vector<CardPtr> copies = cards;
    for (CardPtr& card : copies) {
        // Empty slots stay in the list untouched, so an index still means the same deck slot.
        if (!card || card->cardID == 0) continue;
        // Copying the vector copied only the shared pointers. The card itself has to be cloned
        // before CalcParameterByLevel, or the player's own card would be recalculated at level 30.
        card = std::make_shared<CardData>(*card);
        card->CalcParameterByLevel(kRegulationLevel);
    }
    return copies;
}

/// The battle being entered, as the town lord's mark weighs it.
sortie::LordMarkBattle LordMarkBattleOf() {
    const auto& entry = GlobalData::GetInstance().tempBattleEntryInfo;
    const RDHTypes::BattleRegulation* regulation = Regulation();
    // The three flags are set independently, so more than one can be true at once.
    return {.vsCPU = entry && entry->vsCPU,
            .search = UserDataManager::Instance().GetSearchManager().GetSelectedData() != nullptr,
            .raid = regulation && regulation->rb_id > 0};
}

/// Whether a one-to-one battle favours the commander who leads the deck.
bool IsSingleSpecialLeader(const CardPtr& leader) {
    const auto& entry = GlobalData::GetInstance().tempBattleEntryInfo;
    const RDHTypes::BattleRegulation* regulation = Regulation();
    if (!entry || !regulation || !entry->isSingle() || !leader) return false;
    return std::ranges::any_of(ps_special_busho::Get(regulation->battle_id),
                               [&](const auto& row) { return row && row->m_bushoID == leader->cardID; });
}

/// The commanders that the battle being entered favours.
UnitEditStrength::Specials SpecialsOf(const std::vector<CardPtr>& cards) {
    UnitEditStrength::Specials specials{};
    const auto& entry = GlobalData::GetInstance().tempBattleEntryInfo;
    const RDHTypes::BattleRegulation* regulation = Regulation();
    if (!entry || !regulation) return specials;
    // Slots past the end of the fixed array are ignored, and a slot without a card keeps its null
    // entry.
    for (size_t slot = 0; slot < cards.size() && slot < specials.size(); ++slot) {
        const CardPtr& card = cards[slot];
        if (!card || card->cardID == 0) continue;
        // The raid test comes first: a raid looks the card up by its id alone, even when vsCPU is
        // set, while another battle against the CPU also needs its battle id. A battle that is
        // neither leaves every slot null.
        if (regulation->rb_id > 0)
            specials[slot] = cpu_special_busho::GetWTBElem(card->cardID);
        else if (entry->vsCPU)
            specials[slot] = cpu_special_busho::Get(std::vector<int>{regulation->battle_id}, card->cardID);
    }
    return specials;
}

/// A limit of 1 to 998 binds the battle; 0 and 999 are none.
bool HasCostLimit() {
    const RDHTypes::BattleRegulation* regulation = Regulation();
    return regulation && sortie::HasCostLimit(regulation->cost);
}

bool IsLimitedSingle() {
    const auto& entry = GlobalData::GetInstance().tempBattleEntryInfo;
    const RDHTypes::BattleRegulation* regulation = Regulation();
    return entry && regulation && regulation->isLimited && entry->isSingle();
}

}  // namespace

// Decides which rows the deck shows. With a cost limit only Point is hidden; without one Cst goes,
// together with Agi in a limited one-to-one battle or Point in any other. A set with the limit is
// thus one row longer, which is what LayOutRows evens out with its starting height.
std::array<bool, static_cast<size_t>(BattleUnitSelectCommanderDispController::eStandByPram::Num)>
BattleUnitSelectCommanderDispController::ShownRows(bool costLimit, bool limitedSingle) {
    using enum eStandByPram;
    std::array<bool, static_cast<size_t>(Num)> shown{};
    shown.fill(true);
    const auto hide = [&](eStandByPram row) { shown[static_cast<size_t>(row)] = false; };
    if (costLimit) {
        hide(Point);
    } else {
        hide(Cst);
        hide(limitedSingle ? Agi : Point);
    }
    return shown;
}

void BattleUnitSelectCommanderDispController::LayOutRows() {
    const bool costLimit = HasCostLimit();
    const auto shown = ShownRows(costLimit, IsLimitedSingle());
    // A set without the cost row starts a row lower, so that both end on the root.
    float y = costLimit ? STANDBYPARAM_START_Y : STANDBYPARAM_START_Y - STANDBYPARAM_H;
    // The same index picks the object and its flag, so m_StandByParams must be bound in the order
    // of eStandByPram.
    for (size_t row = 0; row < m_StandByParams.size() && row < shown.size(); ++row) {
        const Ref<SceneObject>& object = m_StandByParams[row];
        object->SetActive(shown[row]);
        if (!shown[row]) continue;
        // A hidden row is skipped before y moves down, so the shown rows close up without a gap.
        object->SetLocalPosition({0, y, 0});
        y -= STANDBYPARAM_H;
    }
}

Rect BattleUnitSelectCommanderDispController::ViewRect(int dispPos) {
    Rect view = SPRITE_VIEW_RECT;
    // The division is an integer one: each position shifts the view by 1, and every fifteenth adds
    // 10 more. Position 14 gives 14, 15 gives 25 and 30 gives 50.
    view.x += static_cast<float>(dispPos + 10 * (dispPos / 15));
    return view;
}

Ref<Sprite> BattleUnitSelectCommanderDispController::Portrait() const {
    const Ref<SceneObject> chara = m_Leader->Object()->Find(kPortraitPath);
    return chara ? chara->GetComponent<Sprite>() : Ref<Sprite>();
}

// Returns true only when the strip was really set. A null atlas, an empty m_PortraitName or a name
// the atlas lacks hides the portrait and gives false.
bool BattleUnitSelectCommanderDispController::SetCharaAtlas(const std::shared_ptr<Atlas>& atlas, int dispPos) {
    const Ref<Sprite> portrait = Portrait();
    const AtlasSprite* picture = atlas && !m_PortraitName.empty() ? atlas->GetSprite(m_PortraitName) : nullptr;
    if (!portrait) return false;
    // Without the large picture the icon would stand stretched in the strip's shape. The strip's atlas holds the
    // picture's texture, so it is let go with the picture.
    portrait->Object()->SetActive(picture != nullptr);
    if (!picture) {
        portrait->SetAtlas(nullptr);
        return false;
    }
    // The strip is a sprite of the card's own over the same texture, so that others who draw the whole picture from
    // the shared atlas still see all of it.
    Rect view = ViewRect(dispPos);
    // ViewRect counts from the picture's corner, so the picture's own place in the texture is
    // added. A picture at x 100 shown at position 15 starts 125 to the right of
    // SPRITE_VIEW_RECT.x.
    view.x += picture->outer.x;
    view.y += picture->outer.y;
    auto strip = std::make_shared<Atlas>(atlas->GetMaterial());
    // The strip is registered under the whole picture's name but in an atlas of its own, so the
    // portrait finds the cut version under that name.
    strip->AddSprite(m_PortraitName, view);
    portrait->SetAtlas(std::move(strip));
    portrait->SetSpriteName(m_PortraitName);
    return true;
}

// An empty text means no band, and UpdateState hides the band by it. eCantSelect has none, so such
// a deck is shaded without a word of explanation.
const char* BattleUnitSelectCommanderDispController::BandText(sortie::eDispState state) {
    using sortie::eDispState;
    switch (state) {
        case eDispState::eSortie: return "出陣";
        case eDispState::eSearch: return "探索へ";
        case eDispState::eSearchLock: return "探索中";
        case eDispState::eRaidLock: return "討伐中";
        case eDispState::eBattleLock: return "合戦中";
        case eDispState::eOverCost: return "コスト超過";
        case eDispState::eDuplication: return "武将重複";
        case eDispState::eLocked: return "封印";
        default: return "";
    }
}

void BattleUnitSelectCommanderDispController::SetDisp(bool shown) {
    if (Object()->IsActive() != shown) Object()->SetActive(shown);
}

void BattleUnitSelectCommanderDispController::UpdateState(int deckNo, sortie::eDispState state) {
    using sortie::eDispState;
    m_DispState = state;
    // All three states have no leader to show, but only eEmpty keeps the parameter rows, filled
    // with dashes further down; the other two hide them altogether.
    const bool empty = state == eDispState::eEmpty || state == eDispState::eReserve || state == eDispState::eLocked;
    m_LabelUnitName->SetPlainText(state == eDispState::eLocked ? "封印" : BattleUnitUtil::GetUnitName(deckNo));
    m_LabelUnitName->SetColor(state == eDispState::eLocked ? TEXT_COLOR_LOCKED : TEXT_COLOR_UNLOCKED);
    const bool chosen = state == eDispState::eSortie || state == eDispState::eSearch;
    // The frame tells a deck that can be chosen now from one that cannot, or that holds none.
    m_SpriteFrame->SetSpriteName(chosen                          ? SPRITE_NAME_FRAME_SORTIE
                                 : state == eDispState::eStandBy ? SPRITE_NAME_FRAME_STANDBY
                                                                 : SPRITE_NAME_FRAME_LOCKED);
    m_SpriteFrame->SetColor(chosen ? kChosenFrame : kWhite);
    m_StandByObject->SetActive(!chosen && state != eDispState::eReserve && state != eDispState::eLocked);
    m_Indicater->SetActive(chosen);
    m_Leader->Object()->SetActive(!empty);
    m_RootObjectParams->SetActive(state != eDispState::eReserve && state != eDispState::eLocked);
    m_Reserve->SetActive(state == eDispState::eReserve);
    // A deck that cannot go is shaded, so that the decks that can stand out.
    const bool barred = state == eDispState::eSearchLock || state == eDispState::eRaidLock ||
                        state == eDispState::eBattleLock || state == eDispState::eCantSelect ||
                        state == eDispState::eOverCost || state == eDispState::eDuplication;
    m_Shade->SetActive(barred);
    const std::string band = BandText(state);
    m_Band->SetActive(!band.empty());
    m_LabelBand->SetPlainText(band);
    // UpdateData writes this label only under a cost limit. Asking for m_bCostOver as well keeps
    // an old text from showing when the last figures were not over the limit.
    m_LabelOverCost->Object()->SetActive(state == eDispState::eOverCost && m_bCostOver);
    // The marks belong to a deck that exists: its gear, the level rule of the battle, the lord's skill.
    const GearManager::Decks& gear = OwnedGear().GetDeckArray();
    // deckNo may lie outside the gear list and a slot may be null, so both are ruled out before
    // the id is read.
    const bool hasGear = deckNo >= 0 && deckNo < std::ssize(gear) && gear[deckNo] && gear[deckNo]->gear_manageid > 0;
    m_SpriteSetGear->SetActive(!empty && hasGear);
    const RDHTypes::BattleRegulation* regulation = Regulation();
    m_SpriteFixedLv->SetActive(!empty && regulation && regulation->is30 &&
                               GlobalData::GetInstance().IsEnableDeck(deckNo));
    // A deck out on a search loses the lord's mark, and one that cannot be selected keeps it only
    // if the deck is enabled. The raid and battle locks do not affect it.
    const bool lordShown = m_bLordSkill && !empty && state != eDispState::eSearchLock &&
                           (state != eDispState::eCantSelect || GlobalData::GetInstance().IsEnableDeck(deckNo));
    m_LordIcon->SetActive(lordShown);
    // UpdateData returns early for a deck without cards, so the figures of an earlier deck are
    // overwritten here, colours included, and the rows are laid out from here too.
    if (empty) {
        for (const Ref<Label>& label : m_LabelValues) {
            label->SetPlainText("-----");
            label->SetColor(kWhite);
        }
        for (const Ref<Label>& label : {m_LabelPoint, m_LabelCost}) {
            label->SetPlainText("-----");
            label->SetColor(kWhite);
        }
        LayOutRows();
    }
}

bool BattleUnitSelectCommanderDispController::LordSkillWorks(const CityBattleSkillRow& lordSkill, const CardRow& leader,
                                                             const std::vector<CardPtr>& cards) {
    // The lord's skill would change the leader's battle skill at the level that the deck's intelligence reaches
    // before its gear.
    const UnitEditStrength ungeared = UnitEditStrength::Calc(
        cards, nullptr, GlobalData::GetInstance().GetSameFollowerCoef(), &lordSkill, SpecialsOf(cards));
    // Calc was given the lord's skill but a null gear, so this intelligence, and the skill level
    // chosen by it, can differ from the value on the label.
    const BattleSkillParam::Ptr own =
        BattleSkillParam::GetByIntelligence(leader.m_BattleSkill1, ungeared.value[kIntelligence]);
    const std::array families{leader.m_Family1, leader.m_Family2};
    return sortie::LordSkillWorks(lordSkill, static_cast<int>(leader.m_JobType), families, own.get(),
                                  LordMarkBattleOf());
}

void BattleUnitSelectCommanderDispController::UpdateData(const std::vector<CardPtr>& cards, int gearManageID) {
    // Without a leader nothing is touched: labels, flags and portrait name stay as they were, and
    // UpdateState puts in the dashes.
    if (cards.empty() || !cards.front() || cards.front()->managementID == 0) return;
    // Strength, leader cell and marks use these cards, which may be level-30 copies; both costs
    // below are counted from the deck's own cards.
    const std::vector<CardPtr> shown = ShownCards(cards);
    const GearPtr gear = gearManageID > 0 ? OwnedGear().GetGearDataByManageId(gearManageID) : nullptr;
    const CitySkillParam_Battle::Ptr lordSkill = UnitEditStrength::LordBattleSkill();
    const UnitEditStrength strength = UnitEditStrength::Calc(
        shown, gear, GlobalData::GetInstance().GetSameFollowerCoef(), lordSkill.get(), SpecialsOf(shown));
    for (int k = 0; k < kValueNum && k < std::ssize(m_LabelValues); ++k) {
        // A value never reads below 1, so 0 or -5 appears as 1. The colour comes from the trend
        // and is not affected by this floor.
        m_LabelValues[k]->SetPlainText(std::to_string(std::max(1, strength.value[k])));
        const int trend = strength.trend[k];
        m_LabelValues[k]->SetColor(trend > 0   ? GearUtil::LABELCOLOR_UP
                                   : trend < 0 ? GearUtil::LABELCOLOR_DOWN
                                               : kWhite);
    }
    m_Leader->UpdateData(shown.front());
    const CardParam::Ptr leaderRow = shown.front()->Param();
    const auto picture = leaderRow ? ABVersionParam::Get(leaderRow->m_CardTextureID) : nullptr;
    // A file name "abc" gives the sprite name "abc0000". Without a picture row the name is empty,
    // which makes SetCharaAtlas hide the portrait.
    m_PortraitName = picture ? picture->m_FileName + "0000" : "";
    const UnitEditStrength::Specials specials = SpecialsOf(shown);
    // The mark sits on the leader's cell but speaks for the whole deck: one favoured card in any
    // slot lights it, while the one-to-one rule looks at the leader alone.
    m_Leader->ShowSpecialMark(std::ranges::any_of(specials, [](const auto& row) { return row != nullptr; }) ||
                              IsSingleSpecialLeader(shown.front()));
    // Kept for UpdateState, which decides by the deck's state whether the mark is shown. No lord
    // skill or no leader row makes it false.
    m_bLordSkill = lordSkill && leaderRow && LordSkillWorks(*lordSkill, *leaderRow, shown);

    m_LabelPoint->SetPlainText(std::to_string(sortie::PlainDeckCost(cards)));
    m_LabelPoint->SetColor(kWhite);
    const int cost = sortie::DeckCost(cards);
    const RDHTypes::BattleRegulation* regulation = Regulation();
    const int limit = regulation ? regulation->cost : 0;
    // A cost equal to the limit still passes: with a limit of 50, 50 is within it and 51 is over.
    // Without a binding limit the flag is false whatever the cost.
    m_bCostOver = HasCostLimit() && cost > limit;
    // Without a limit the cost row is hidden and its label left as it was.
    if (HasCostLimit()) {
        m_LabelCost->SetPlainText(std::to_string(cost));
        m_LabelCost->SetColor(m_bCostOver ? kRed : kWhite);
        // A cost of 51 against a limit of 50 reads 51/50, with the colour tag placed between the
        // cost and the slash.
        m_LabelOverCost->SetText(fmt::format("{}[ffffff]/{}", cost, limit));
    }
    LayOutRows();
}

}  // namespace tw
