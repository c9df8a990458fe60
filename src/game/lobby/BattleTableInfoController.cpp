// The battle table's info panel.
#include "game/lobby/BattleTableInfoController.h"

#include <fmt/format.h>
#include <algorithm>

#include "engine/SceneObject.h"
#include "game/cards/UnitIcon.h"
#include "game/cards/detail/CommanderDetailController.h"
#include "game/core/LocalClock.h"
#include "game/core/screens/LobbyScreens.h"
#include "game/data/BattleEntryInfo.h"
#include "game/data/GlobalData.h"
#include "game/data/MissionData.h"
#include "game/data/UserDataManager.h"
#include "game/data/mission/MissionManager.h"
#include "game/master/CardParam.h"
#include "game/master/CitySkillParam.h"
#include "game/master/GameMessage.h"
#include "game/master/PrefParam.h"
#include "game/master/cpu_battle_drop.h"
#include "game/master/cpu_battle_list.h"
#include "game/master/cpu_party_list.h"
#include "game/ui/IconPool.h"
#include "game/ui/PartShown.h"
#include "messages/battle_hud.h"
#include "messages/lobby.h"
#include "widgets/Button.h"
#include "widgets/Grid.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"
#include "widgets/UIDraggablePanel.h"

namespace tw {
namespace {

constexpr Color kTabUnselected = Color::FromBytes(104, 27, 0);
constexpr Color kTabSelected = Color::FromBytes(52, 14, 0);
constexpr const char* kTabActive = "UI_main_window_menu_07";
constexpr const char* kTabInactive = "UI_main_window_menu_08";
constexpr const char* kRankingPlate = "UI_main_button_12";
constexpr const char* kCancelPlate = "UI_main_button_10";

/// A percentage with up to seven significant digits and no trailing zeros.
std::string Percent(float value) {
    // Seven digits hide the noise of float arithmetic: a strength of 1.1 becomes 10.000002 after
    // the subtraction and multiplication in ExplainText, and prints as "10".
    return fmt::format("{:.7g}", value);
}

/// The drops that the tab shows without scrolling: three rows of four.
constexpr int kDropsInView = 12;
// CPULimitedInfoAt divides by this, so it has to agree with the number of columns that the icon
// grid lays out.
constexpr int kIconsPerRow = 4;
/// How far the information tab's limited jobs go down for each complete row of special commanders.
constexpr float kSpecialRowStep = 80;
// The first place is the start for a block under special commanders, before any step down; the
// second is used when there are none and the block can move up.
constexpr Vector3 kLimitedUnderSpecial{-170, -144, 0};
constexpr Vector3 kLimitedAlone{-170, -78, 0};
/// Where the icon grid stands for the drops and for the special commanders: the top edge of its first line, from
/// which the icons hang.
constexpr Vector3 kDropsGridAt{-132, 158, 0};
constexpr Vector3 kSpecialGridAt{-132, -62, 0};
/// The gap between the parts of a field battle's terms, and the rewards' half height.
constexpr float kFieldGap = 10;
constexpr float kRewardsHalfHeight = 12;

// Fills the sprites from the left with the icons of the mask and switches off the rest. Icons
// beyond the last sprite are dropped, and a null sprite uses up its position, so the icon of that
// index is not shown.
void ShowJobIcons(const std::vector<Ref<Sprite>>& sprites, int mask) {
    const std::vector<std::string> icons = BattleTableInfoController::LimitedJobIcons(mask);
    for (size_t i = 0; i < sprites.size(); ++i) {
        if (!sprites[i]) continue;
        sprites[i]->Object()->SetActive(i < icons.size());
        if (i < icons.size()) sprites[i]->SetSpriteName(icons[i]);
    }
}

// A missing, inactive or empty label counts as 0, so a caller that stacks blocks can subtract the
// result without testing the label first.
float PrintedHeight(const Ref<Label>& label) {
    return label && label->Object()->IsActive() && !label->Text().empty() ? label->PrintedSize().y : 0;
}

}  // namespace

DEFINE_COMPONENT(BattleTableInfoController) {
    BINDS(m_LabelTitle, m_InfoEWObject, m_InfoCPUObject, m_CPUInfoTab, m_CPUBushoIconRoot, m_LabelCPUInfo,
          m_LabelDropEmpty, m_SpriteCPUInfoTabBG, m_CPUInfoTabLabel, m_LabelEmpty, m_LabelMainDetail, m_LabelRewards,
          m_EntryButtons, m_ButtonEntry, m_ControlButtons, m_ControlButtonRightText, m_ControlButtonRightBG,
          m_StartedButtons, m_WatchingButtons, m_ButtonWatching, m_ButtonEast, m_LabelEastNum, m_ButtonWest,
          m_LabelWestNum, m_ButtonRand, m_LabelRandNum, m_ButtonEntrySingle, m_AllyButtons, m_InfoObject, m_ScrollBar,
          m_CPUBushoIconsDefault, m_CPULimitedInfo, m_SpriteCPUEastIcons, m_SpriteCPUWestIcons,
          m_LabelCPULimitedInfoText, m_LimitedInfo, m_SpriteEastIcons, m_SpriteWestIcons, m_LabelLimitedInfoText);
    HANDLERS(OnClickCPUInfoTab_Drops, OnClickCPUInfoTab_Info, OnClickCPUInfoTab_Explain);
}

void BattleTableInfoController::Start() {
    // The layout's icons become the first entries of the working list, without the null ones, and
    // start hidden until ShowIcons fills them. A list that already has entries is left alone, so
    // the same icons are not added twice.
    if (m_CPUBushoIcons.empty()) {
        for (const Ref<UnitIcon>& icon : m_CPUBushoIconsDefault) {
            if (!icon) continue;
            m_CPUBushoIcons.push_back(icon);
            icon->Object()->SetActive(false);
        }
    }
    // Paints the tabs from the default type, so that one tab looks chosen even before a battle
    // arrives.
    SetTabs();
    const std::array texts = {Msg::BattleTableCPUTab_Drops, Msg::BattleTableCPUTab_Info,
                              Msg::BattleTableCPUTab_Explain};
    // Both sizes bound the loop: a layout with fewer labels than texts, or more, is filled only as
    // far as the two match.
    for (size_t i = 0; i < m_CPUInfoTabLabel.size() && i < texts.size(); ++i) {
        if (m_CPUInfoTabLabel[i]) m_CPUInfoTabLabel[i]->SetText(GameMessage::Get(texts[i]));
    }
    if (m_LabelDropEmpty) m_LabelDropEmpty->SetText(GameMessage::Get(Msg::BattleTableCPU_DropEmpty));
}

void BattleTableInfoController::SetTabs() {
    // The enum's value serves as the index, so the layout's backgrounds and labels must stand in
    // the order Drops, Info, Explain, the same order as the captions in Start.
    const int chosen = static_cast<int>(m_CPUInfoType);
    for (int i = 0; i < static_cast<int>(m_SpriteCPUInfoTabBG.size()); ++i) {
        if (m_SpriteCPUInfoTabBG[i]) m_SpriteCPUInfoTabBG[i]->SetSpriteName(i == chosen ? kTabActive : kTabInactive);
        if (i < static_cast<int>(m_CPUInfoTabLabel.size()) && m_CPUInfoTabLabel[i]) {
            m_CPUInfoTabLabel[i]->SetColor(i == chosen ? kTabSelected : kTabUnselected);
        }
    }
}

std::string BattleTableInfoController::RuleText(const RDHTypes::BattleRegulation& data) {
    using GameServer::eBattleRule;
    switch (data.rule) {
        case eBattleRule::Extermination: return GameMessage::Get(Msg::BattleRule_Extermination);
        case eBattleRule::Occupy: return GameMessage::Get(Msg::BattleRule_Occupy);
        case eBattleRule::BossBattle: {
            // A field battle of the server has no row here: the leader's name then stays empty.
            const auto row = cpu_battle_list::Get(data.battle_id);
            // The boss is named after the battle's first party. A missing row or party leaves the
            // name empty but still gives the sentence around it.
            const auto party = row ? cpu_party_list::Get(row->m_Party[0]) : nullptr;
            return GameMessage::Get(Msg::BattleRule_BossBattle, GameMessage::eKeyword::STR1,
                                    party ? party->m_Name : "");
        }
        case eBattleRule::TurnElapsed:
            return GameMessage::Get(Msg::BattleRule_TurnElapsed, GameMessage::eKeyword::NUM1,
                                    std::to_string(data.turn_max));
        default: return {};
    }
}

std::string BattleTableInfoController::ExplainText(const RDHTypes::BattleRegulation& data) {
    std::string text = "■合戦説明\n　" + data.description;
    if (data.change_strength != 0 || data.city_skill_ID > 0) text += "\n■特殊条件\n";
    // The strength has two encodings. A negative value is the share lost: -0.25 prints as -25%. A
    // value above 1 is a multiplier: 1.5 prints as +50%. Zero means no change and adds no heading
    // of its own.
    if (data.change_strength < 0) text += "　味方部隊 兵力 -" + Percent(data.change_strength * -100.0f) + "%\n";
    if (data.change_strength > 1) text += "　味方部隊 兵力 +" + Percent((data.change_strength - 1.0f) * 100.0f) + "%\n";
    if (data.city_skill_ID > 0) {
        // A skill id without a row adds nothing after the heading.
        if (const auto skill = CitySkillParam_Battle::Get(data.city_skill_ID)) text += skill->m_Explanation;
    }
    return text;
}

std::string BattleTableInfoController::LimitedJobsText(const RDHTypes::BattleRegulation& data, bool cpu) {
    // Asks the same list that ShowJobIcons draws from, so "無し" is written exactly when the mask
    // gives no icon. Otherwise the line is left blank as the place for the icons. Both forms end
    // in a line break, which ShowLimitedJobs relies on.
    const auto line = [](int mask) { return LimitedJobIcons(mask).empty() ? std::string("　無し\n") : "\n"; };
    return "■東兵科限定\n" + line(data.east_type) + (cpu ? "\n" : "") + "■西兵科限定\n" + line(data.west_type);
}

std::vector<std::string> BattleTableInfoController::LimitedJobIcons(int mask) {
    const auto& names = CommanderDetailController::JOB_ICON_NAME_ARRAY[0];
    std::vector<std::string> icons;
    for (const int job : BattleRegulations::SearchLimitedJobType(mask)) {
        // A job number outside the name table is skipped instead of being used as an index, so the
        // list may be shorter than the jobs found in the mask.
        if (job >= 0 && job < std::ssize(names)) icons.emplace_back(names[static_cast<size_t>(job)]);
    }
    return icons;
}

Vector3 BattleTableInfoController::CPULimitedInfoAt(int specialShown) {
    if (specialShown <= 0) return kLimitedAlone;
    // The division drops the remainder: 3 commanders leave the block at y -144, 4 to 7 put it at
    // -224, and 8 at -304.
    return kLimitedUnderSpecial - Vector3{0, kSpecialRowStep * static_cast<float>(specialShown / kIconsPerRow), 0};
}

std::string BattleTableInfoController::SeriesRecordText(int seriesID) {
    const GlobalData& session = GlobalData::GetInstance();
    // A turn count below 1 means that no record exists; it is shown in words, not as zero turns.
    const auto record = [](int turns) { return turns < 1 ? std::string("記録なし") : fmt::format("{}ターン", turns); };
    return fmt::format("■全{}戦\n■今日の記録\n　総クリアターン：　{}\n■最速記録\n　総クリアターン：　{}",
                       cpu_battle_list::GetConsecutiveBattleList(seriesID).size(),
                       record(session.GetConsecutiveTurn(seriesID, true)),
                       record(session.GetConsecutiveTurn(seriesID, false)));
}

// Walks the battle's parties, passes the leader and then the commanders of each to one filter, and
// sorts what is left. An unknown battle gives an empty list, and so does a drop type without a
// rate row, because the filter then refuses each card.
std::vector<BattleTableInfoController::Drop> BattleTableInfoController::DropCandidates(int battleID) {
    const auto battle = cpu_battle_list::Get(battleID);
    if (!battle) return {};
    const auto rates = cpu_battle_drop_card::Get(battle->m_DropCardType);
    struct Candidate {
        Drop drop;
        long long key;
    };
    std::vector<Candidate> candidates;
    const auto consider = [&](int cardID, int level, int arousal) {
        const auto card = CardParam::Get(cardID);
        if (!card || !rates || card->m_DropDisable) return;
        // The rarity is an index into the rates, so its range is checked before the lookup below.
        if (card->m_Rarity < 0 || card->m_Rarity >= static_cast<int>(rates->m_rates.size())) return;
        // A rate of zero or less means that cards of this rarity do not drop here.
        if (rates->m_rates[card->m_Rarity] <= 0) return;
        // A card counts as a repeat when both id and level match. The arousal is not compared, so
        // the first one met is kept; the same card at another level gets its own entry.
        const bool known = std::ranges::any_of(
            candidates, [&](const Candidate& c) { return c.drop.cardID == cardID && c.drop.level == level; });
        if (known) return;
        // Packs the sort order into one number: rarity first, then level, then the lower job type.
        // Rarity 3, level 20, job 2 gives 400000 + 2000 + 8 = 402008, ahead of job 5 with 402005
        // and of rarity 2 at level 99, job 0, with 309910. Rarity leads only while levels stay
        // below 1000, since level 1000 adds as much as a whole rarity step.
        const long long key = (card->m_Rarity + 1) * 100000LL + level * 100LL + 10 - static_cast<int>(card->m_JobType);
        candidates.push_back({{cardID, level, arousal}, key});
    };
    for (const int partyID : battle->m_Party) {
        // Party id 0 is an empty slot. A party whose leader has no card is passed over whole, its
        // commanders included.
        const auto party = partyID != 0 ? cpu_party_list::Get(partyID) : nullptr;
        if (!party || !CardParam::Get(party->m_LeaderID)) continue;
        consider(party->m_LeaderID, party->m_LeaderLv, party->m_LeaderArousal);
        for (size_t i = 0; i < party->m_CommanderID.size(); ++i) {
            // The level and arousal lists may be shorter than the list of commanders; the missing
            // entries count as level 1 and arousal 0.
            const int level = i < party->m_CommanderLv.size() ? party->m_CommanderLv[i] : 1;
            const int arousal = i < party->m_CommanderArousal.size() ? party->m_CommanderArousal[i] : 0;
            consider(party->m_CommanderID[i], level, arousal);
        }
    }
    // The sort is stable, so cards with equal keys stay in the order in which the parties list
    // them.
    std::ranges::stable_sort(candidates, std::greater<>{}, &Candidate::key);
    std::vector<Drop> drops;
    for (const Candidate& c : candidates) drops.push_back(c.drop);
    return drops;
}

void BattleTableInfoController::UpdateData(BattleRegulations::RegulationPtr data, std::vector<int> SPBushoIds) {
    // Stored before any view is drawn, because FillInfo reads the special commanders from the
    // member.
    m_SPBushoIds = std::move(SPBushoIds);
    // Compared by id while m_data still holds the battle shown before. A refresh of the same
    // battle gives false, and ShowCPU then leaves the tab's content as it is. Going to or from the
    // empty view counts as a change.
    const bool changed = !m_data || !data || m_data->id != data->id;
    if (!data) {
        // One-to-one battles, types below kCpuFirst, limited field battles and members of a series
        // share the page of terms. The series test is needed because a series battle may have a
        // type that would otherwise lead to the tabs.
        ShowEmpty();
    } else if (data->type == BattleRegulations::kSingle || data->type < BattleRegulations::kCpuFirst ||
               data->type == BattleRegulations::kFieldLimited || data->consecutive_battle_id >= 1) {
        ShowField(*data);
    } else {
        ShowCPU(*data, changed);
    }
    // Moving from one battle to another keeps the place that the lord scrolled to.
    if (!m_data) ResetContent();
    // Replaced last, since the comparison and the scroll test above need the old value. The tab
    // handlers read this member, and after a null battle they do nothing.
    m_data = std::move(data);
}

void BattleTableInfoController::ResetContent() {
    if (m_InfoObject) m_InfoObject->ResetPosition();
}

// Like ShowField and ShowCPU, this sets the panel's groups whether or not they should be visible,
// because they still stand as the previous battle left them.
void BattleTableInfoController::ShowEmpty() {
    using PartShown::Show;
    if (m_LabelTitle) m_LabelTitle->SetText("------");
    Show(m_InfoEWObject, false);
    Show(m_InfoCPUObject, false);
    Show(m_CPUInfoTab, false);
    Show(m_LabelEmpty, true);
    Show(m_StartedButtons, false);
    Show(m_ControlButtons, false);
    Show(m_AllyButtons, false);
    Show(m_EntryButtons, true);
    Show(m_WatchingButtons, false);
    ShowEntryButton(nullptr);
    // The common entry button stays in sight in the empty view but cannot be pressed. ShowCPU and
    // ShowFieldGroups set its availability again for a battle.
    if (m_ButtonEntry) m_ButtonEntry->SetAvailable(false);
    Show(m_ScrollBar, false);
    Show(m_LabelDropEmpty, false);
}

void BattleTableInfoController::ShowField(const RDHTypes::BattleRegulation& data) {
    using PartShown::Show;
    const bool series = data.consecutive_battle_id >= 1;
    const bool single = data.type == BattleRegulations::kSingle;
    single ? BattleEntryInfo::SwitchSingle() : BattleEntryInfo::SwitchNormal();
    Show(m_InfoEWObject, true);
    Show(m_InfoCPUObject, false);
    Show(m_CPUInfoTab, false);
    Show(m_LabelEmpty, false);
    std::string text;
    // A one-to-one battle prints the extermination text whatever its rule field says. A series has
    // no line for the victory condition.
    if (!series)
        text += "■勝利条件　" + (single ? GameMessage::Get(Msg::BattleRule_Extermination) : RuleText(data)) + "\n";
    if (series) {
        // The player's own side decides which unit limit is the allied one.
        const int own = BattleRegulations::IsPlayerWest() ? data.west_unit_max : data.east_unit_max;
        text += fmt::format("■味方部隊　{}部隊\n", own);
        text += SeriesRecordText(data.consecutive_battle_id) + "\n";
    } else {
        // With no lower level, an upper level of 0, 999 or 9999 stands for no limit at all. The
        // cost limit below applies to limited field battles only, and only from 1 to 998.
        const bool noBounds = data.lv_min == 0 && (data.lv_max == 0 || data.lv_max == 999 || data.lv_max == 9999);
        const bool costLimit = data.type == BattleRegulations::kFieldLimited && data.cost >= 1 && data.cost <= 998;
        if (noBounds) {
            text += costLimit ? fmt::format("■参加条件　部隊コスト上限 {}", data.cost) : "■参加条件　なし";
        } else {
            // Equal bounds print one level, so 30 and 30 read "30", except for a one-to-one
            // battle, which keeps the form "30~30". A lower bound of 0 is printed as 1: 0 and 50
            // read "1~50".
            if (data.lv_min == data.lv_max && !single) {
                text += fmt::format("■参加条件　城主レベル{}", data.lv_max);
            } else if (data.lv_min != 0) {
                text += fmt::format("■参加条件　城主レベル{}~{}", data.lv_min, data.lv_max);
            } else {
                text += fmt::format("■参加条件　城主レベル1~{}", data.lv_max);
            }
            if (costLimit) text += fmt::format("\n　　　　　　部隊コスト上限 {}", data.cost);
        }
        text += "\n";
        text += fmt::format("■合戦規模　西軍{} vs 東軍{}\n", data.west_entries_max, data.east_entries_max);
        if (!single) {
            // The start time takes the first line, and the break with its wide spaces sets the
            // turn length under it. A one-to-one battle names no start time and keeps the turn
            // length on the caption's line.
            text += fmt::format("■合戦時間　{}:{:02} ~ \n　　　　　　", data.battle_start_date.Hour(),
                                data.battle_start_date.Minute());
        } else {
            text += "■合戦時間　";
        }
        // The turn time is held in seconds: 300 prints as 5 minutes.
        text += fmt::format("1ターン{}分", data.turn_time / 60);
    }
    // The series text ends in a line break, which would add an empty line to the height that
    // StackFieldView measures. The other text ends in the turn length and is not cut.
    if (!text.empty() && text.back() == '\n') text.pop_back();
    // A series takes its name and explanation from its own row; without a row, those of the single
    // battle are shown.
    const auto seriesRow = series ? cpu_consecutive_battle_list::Get(data.consecutive_battle_id) : nullptr;
    const std::string title = seriesRow ? seriesRow->m_Name : data.name;
    const std::string explain = seriesRow ? seriesRow->m_Explanation : data.description;
    if (m_LabelTitle) m_LabelTitle->SetText(title);
    if (!m_LabelMainDetail.empty() && m_LabelMainDetail[0]) m_LabelMainDetail[0]->SetText(text);
    if (m_LabelMainDetail.size() > 1 && m_LabelMainDetail[1]) m_LabelMainDetail[1]->SetText("■合戦説明\n　" + explain);
    // A series shows neither limited jobs nor rewards. The block is switched off before the
    // stacking, which tests whether it is active.
    Show(m_LimitedInfo, !series);
    if (!series) ShowLimitedJobs(data, false);
    if (m_LabelRewards) {
        m_LabelRewards->SetText(series ? ""
                                       : fmt::format("両 {}　米 {}　黄金 {}", data.zeni, data.kome, data.battle_point));
    }
    // Has to follow the texts and the visibility above, because the places are worked out from
    // printed heights and active blocks.
    StackFieldView();
    Show(m_ScrollBar, true);
    single ? ShowSingleGroups(data) : ShowFieldGroups(data, series);
}

void BattleTableInfoController::ShowLimitedJobs(const RDHTypes::BattleRegulation& data, bool cpu) {
    const Ref<Label>& label = cpu ? m_LabelCPULimitedInfoText : m_LabelLimitedInfoText;
    // The last line's break would only lengthen the block by an empty line.
    std::string text = LimitedJobsText(data, cpu);
    // LimitedJobsText ends in a line break for both sides and both layouts, so there is a
    // character to remove.
    text.pop_back();
    if (label) label->SetText(text);
    ShowJobIcons(cpu ? m_SpriteCPUEastIcons : m_SpriteEastIcons, data.east_type);
    ShowJobIcons(cpu ? m_SpriteCPUWestIcons : m_SpriteWestIcons, data.west_type);
}

void BattleTableInfoController::StackFieldView() {
    const Ref<Label> terms = m_LabelMainDetail.empty() ? Ref<Label>() : m_LabelMainDetail[0];
    const Ref<Label> explain = m_LabelMainDetail.size() > 1 ? m_LabelMainDetail[1] : Ref<Label>();
    if (!terms) return;
    // The terms are the fixed point, and their local position is used for the other blocks, which
    // must therefore share its coordinate space. With the terms at y 100 and 200 high, the limited
    // jobs go to -110; if these are 60 high, the explanation goes to -180; if that is 50 high, the
    // rewards go to -252.
    const Vector3 top = terms->Object()->LocalPosition();
    float y = top.y - PrintedHeight(terms) - kFieldGap;
    // A hidden block takes neither height nor gap, so the explanation moves up directly under the
    // terms.
    if (m_LimitedInfo && m_LimitedInfo->IsActive()) {
        m_LimitedInfo->SetLocalPosition({top.x, y, top.z});
        y -= PrintedHeight(m_LabelLimitedInfoText) + kFieldGap;
    }
    if (explain) {
        explain->Object()->SetLocalPosition({top.x, y, top.z});
        y -= PrintedHeight(explain) + kFieldGap;
    }
    // Placed by its middle, hence the extra half height, and centred at x 0 where the other blocks
    // use the terms' x.
    if (m_LabelRewards) m_LabelRewards->Object()->SetLocalPosition({0, y - kRewardsHalfHeight, 0});
    // The blocks have moved, so the extent that the panel scrolls over has to be worked out again.
    if (m_InfoObject) m_InfoObject->InvalidateBounds();
}

void BattleTableInfoController::ShowEntryButton(const RDHTypes::BattleRegulation* field) {
    using PartShown::Show;
    // A drawn battle has one button for both sides and takes precedence. Otherwise only the button
    // of the player's own side is shown, and a null field leaves just the common button.
    const bool drawn = field && field->rand_matching != 0;
    const bool east = field && !drawn && !BattleRegulations::IsPlayerWest();
    const bool west = field && !drawn && BattleRegulations::IsPlayerWest();
    Show(m_ButtonEntry, !field);
    Show(m_ButtonEntrySingle, false);
    Show(m_ButtonRand, drawn);
    Show(m_ButtonEast, east);
    Show(m_ButtonWest, west);
    if (!field) return;
    if (drawn && m_LabelRandNum) m_LabelRandNum->SetText(fmt::format("{} / {}", field->entries, field->entries_max));
    if (east && m_LabelEastNum) {
        m_LabelEastNum->SetText(fmt::format("{} / {}", field->east_entries, field->east_entries_max));
    }
    if (west && m_LabelWestNum) {
        m_LabelWestNum->SetText(fmt::format("{} / {}", field->west_entries, field->west_entries_max));
    }
}

bool BattleTableInfoController::IsConsecutiveView() {
    // Depends on how the table was opened, not on the battle shown. It is therefore separate from
    // the series flag of ShowField, which comes from the battle's own series id.
    return BattleTableScreen::opening.conditionIndex == BattleTableOpening::ConditionIndex_Consecutive;
}

void BattleTableInfoController::ShowControls(bool consecutiveView) {
    using PartShown::Show;
    Show(m_ControlButtons, true);
    if (m_ControlButtonRightText) m_ControlButtonRightText->SetText(consecutiveView ? "番付" : "取消");
    // The series' ranking is green; calling an entry back is the vermilion of an action that cannot be undone.
    if (m_ControlButtonRightBG) m_ControlButtonRightBG->SetSpriteName(consecutiveView ? kRankingPlate : kCancelPlate);
}

void BattleTableInfoController::ShowFieldGroups(const RDHTypes::BattleRegulation& data, bool series) {
    using PartShown::Show;
    const DateTime now = LocalClock::GetNowTime();
    const BattleEntryInfo::BattleInfo& entry = BattleEntryInfo::normal();
    // The entry must belong to this very field; an entry to another one leaves this field as not
    // entered.
    const bool entered = entry.isEntry && entry.regulation && entry.battleFieldId() == data.id;
    const bool consecutiveView = IsConsecutiveView();
    ShowEntryButton(series ? nullptr : &data);
    const bool beforeStart = now < data.battle_start_date;
    // Chooses between entering and watching for a lord who is not in this field. With a start at
    // 12:00, a field shows the entry group at 11:50 and the watching group from 12:00 on. A series
    // has no start to wait for and keeps the entry group.
    const bool entering = !consecutiveView && !entered && (series || beforeStart);
    Show(m_ControlButtons, false);
    // For an entered field the end date switches the groups: the control pair before it, the
    // started group from that moment on. The series view shows the control pair and hides the
    // other groups.
    if (consecutiveView || (entered && now < data.end_date)) ShowControls(consecutiveView);
    Show(m_StartedButtons, !consecutiveView && entered && now >= data.end_date);
    Show(m_AllyButtons, !consecutiveView && !series && entered);
    Show(m_EntryButtons, entering);
    Show(m_WatchingButtons, !consecutiveView && !entered && !entering);
    // A series stays open, while the entry buttons of a field can be pressed only before its end
    // date.
    const bool open = series || now < data.end_date;
    for (const Ref<Button>& button : {m_ButtonEntry, m_ButtonEast, m_ButtonWest, m_ButtonRand}) {
        if (button) button->SetAvailable(open);
    }
    // A field that has begun may be watched while the lord is in no other field.
    if (m_ButtonWatching) m_ButtonWatching->SetAvailable(!BattleEntryInfo::normal().isEntry);
}

// A one-to-one table is entered once it has opened; before that it can only be watched, and not yet. Once entered,
// the lord goes to his battle from it.
void BattleTableInfoController::ShowSingleGroups(const RDHTypes::BattleRegulation& data) {
    using PartShown::Show;
    const DateTime now = LocalClock::GetNowTime();
    const BattleEntryInfo::BattleInfo& entry = BattleEntryInfo::single();
    const bool hasSide = GlobalData::GetInstance().GetBattleCorps() != PrefParam::eCorps::e_Invalid;
    // When the sides are drawn or the lord already has a side, there is nothing to choose, so the
    // single entry button replaces the others.
    if (data.rand_matching != 0 || hasSide) {
        for (const Ref<Button>& button : {m_ButtonEntry, m_ButtonEast, m_ButtonWest, m_ButtonRand}) {
            Show(button, false);
        }
        Show(m_ButtonEntrySingle, true);
    }
    // All groups go off first, so each branch below, early returns included, only switches on what
    // it needs.
    Show(m_AllyButtons, false);
    Show(m_ControlButtons, false);
    Show(m_StartedButtons, false);
    Show(m_WatchingButtons, false);
    Show(m_EntryButtons, false);
    if (IsConsecutiveView()) return ShowControls(true);
    if (entry.isEntry && entry.regulation) {
        // Matched by battle_id, where the field version compares the field's own id. The lord's
        // own table shows the started group; another table shows the entry group with its single
        // button.
        const bool ours = entry.regulation->battle_id == data.battle_id;
        Show(m_StartedButtons, ours);
        Show(m_EntryButtons, !ours);
        Show(m_ButtonEntrySingle, !ours);
        return;
    }
    // The comparison is strict: at the exact start time the table does not yet count as opened.
    const bool opened = data.battle_start_date < now;
    Show(m_EntryButtons, opened);
    Show(m_WatchingButtons, !opened);
    if (opened) {
        for (const Ref<Button>& button : {m_ButtonEntry, m_ButtonEast, m_ButtonWest, m_ButtonEntrySingle}) {
            if (button) button->SetAvailable(now < data.end_date);
        }
    } else if (m_ButtonWatching) {
        // This branch runs only while the start is not yet past, so the button is greyed until the
        // very moment of the start.
        m_ButtonWatching->SetAvailable(data.battle_start_date <= now);
    }
}

void BattleTableInfoController::ShowCPU(const RDHTypes::BattleRegulation& data, bool changed) {
    using PartShown::Show;
    const auto mission =
        UserDataManager::Instance().GetMissionManager().GetLimitChallengeMissionDataOfBattle(data.battle_id);
    BattleEntryInfo::SwitchNormal();
    Show(m_InfoEWObject, false);
    Show(m_InfoCPUObject, true);
    Show(m_CPUInfoTab, true);
    Show(m_LabelEmpty, false);
    Show(m_ControlButtons, false);
    Show(m_StartedButtons, false);
    Show(m_AllyButtons, false);
    Show(m_EntryButtons, true);
    Show(m_WatchingButtons, false);
    ShowEntryButton(nullptr);
    if (m_LabelTitle) m_LabelTitle->SetText(data.name);
    // Only a battle that belongs to a limited challenge can run out of attempts; without such a
    // mission the button stays available.
    if (m_ButtonEntry) m_ButtonEntry->SetAvailable(!mission || mission->GetData(MissionManager::kChallengesLeft) > 0);
    // The type is kept from the battle before, so moving through the list stays on the chosen tab.
    // Filling only on a change spares the lookups and icon updates on a mere refresh.
    if (changed) ChangeCPUInfoType(data, m_CPUInfoType);
}

void BattleTableInfoController::ChangeCPUInfoType(const RDHTypes::BattleRegulation& data, eCPUInfoType type) {
    using PartShown::Show;
    // Set before the content is filled, because SetTabs at the end paints the tabs from this
    // member.
    m_CPUInfoType = type;
    switch (type) {
        case eCPUInfoType::Drops: FillDrops(data); break;
        case eCPUInfoType::Info: FillInfo(data); break;
        case eCPUInfoType::Explain:
            // The three tabs share the same icon root, text label, limited block, empty notice and
            // scroll bar. Each branch has to set all five, or parts of the previous tab would stay
            // in view.
            Show(m_CPUBushoIconRoot, false);
            Show(m_CPULimitedInfo, false);
            Show(m_LabelCPUInfo, true);
            Show(m_LabelDropEmpty, false);
            Show(m_ScrollBar, false);
            if (m_LabelCPUInfo) m_LabelCPUInfo->SetText(ExplainText(data));
            break;
    }
    SetTabs();
}

void BattleTableInfoController::ShowIcons(const std::vector<Drop>& drops) {
    // Makes enough icons before the loop. The list keeps its extra icons when a shorter selection
    // follows; the loop hides them, and a later long list can use them again.
    IconPool::Grow(m_CPUBushoIcons, drops.size(), m_CPUBushoIconRoot, "Drop");
    for (size_t i = 0; i < m_CPUBushoIcons.size(); ++i) {
        const auto& icon = m_CPUBushoIcons[i];
        if (!icon) continue;
        icon->Object()->SetActive(i < drops.size());
        if (i < drops.size()) icon->Set(drops[i].cardID, drops[i].level, false, 0, 0, 0, drops[i].arousal, 0);
    }
    // Runs after the icons have been switched on or off, so the grid arranges the current
    // selection.
    if (const Ref<Grid> grid = ComponentOf<Grid>(m_CPUBushoIconRoot)) grid->Reposition();
}

void BattleTableInfoController::FillDrops(const RDHTypes::BattleRegulation& data) {
    using PartShown::Show;
    Show(m_CPUBushoIconRoot, true);
    // The drops and the special commanders use one grid, so each fill moves it to its own place
    // first.
    if (m_CPUBushoIconRoot) m_CPUBushoIconRoot->SetLocalPosition(kDropsGridAt);
    Show(m_LabelCPUInfo, false);
    Show(m_CPULimitedInfo, false);
    const std::vector<Drop> drops = DropCandidates(data.id);
    Show(m_LabelDropEmpty, drops.empty());
    ShowIcons(drops);
    // Twelve drops fit without a scroll bar; the thirteenth brings it up.
    Show(m_ScrollBar, static_cast<int>(drops.size()) > kDropsInView);
}

void BattleTableInfoController::FillInfo(const RDHTypes::BattleRegulation& data) {
    using PartShown::Show;
    Show(m_LabelCPUInfo, true);
    Show(m_LabelDropEmpty, false);
    const bool west = BattleRegulations::IsPlayerWest();
    std::string text = "■勝利条件　" + RuleText(data);
    text += fmt::format("\n\n■味方部隊　{}部隊", west ? data.west_unit_max : data.east_unit_max);
    // The allied figure above is a limit on the player's own side, while this one counts the
    // entries of the opposite side.
    text += fmt::format("\n\n■敵部隊数　{}部隊", west ? data.east_entries : data.west_entries);
    text += "\n\n■特攻武将\n　";
    // Only the icons that the layout holds show the special commanders: the list grows for drops alone.
    std::vector<Drop> special;
    for (const int id : m_SPBushoIds) {
        // The limit is the list's length at this moment, so ShowIcons has an icon for each
        // commander without making more. An id without a card is skipped and takes no place.
        if (special.size() >= m_CPUBushoIcons.size()) break;
        // Special commanders are drawn at the card's highest level with arousal 0, not with the
        // values of a real party.
        if (const auto card = CardParam::Get(id)) special.push_back({id, card->m_MaxLv, 0});
    }
    if (special.empty()) text += "なし";
    Show(m_CPUBushoIconRoot, !special.empty());
    if (m_CPUBushoIconRoot) m_CPUBushoIconRoot->SetLocalPosition(kSpecialGridAt);
    ShowIcons(special);
    if (m_LabelCPUInfo) m_LabelCPUInfo->SetText(text);
    Show(m_CPULimitedInfo, true);
    // Uses the number of commanders that were really shown, not the number of ids received, so
    // skipped ids leave no gap.
    if (m_CPULimitedInfo) m_CPULimitedInfo->SetLocalPosition(CPULimitedInfoAt(static_cast<int>(special.size())));
    ShowLimitedJobs(data, true);
    Show(m_ScrollBar, true);
}

const UnitIcon* BattleTableInfoController::GetIconOf(const Ref<SceneObject>& button) const {
    for (const Ref<UnitIcon>& icon : m_CPUBushoIcons) {
        // Compares the scene object itself, so the caller must pass the icon's own object and not
        // a child of it. The pointer returned does not own the icon; the panel's list holds it.
        if (icon && icon->Object() == button) return icon.Get();
    }
    return nullptr;
}

void BattleTableInfoController::OnClickCPUInfoTab_Drops() {
    // Pressing the chosen tab again does nothing and keeps the scroll position. Without a battle
    // there is nothing to fill.
    if (m_CPUInfoType == eCPUInfoType::Drops || !m_data) return;
    ChangeCPUInfoType(*m_data, eCPUInfoType::Drops);
    // A new tab starts at its top, because a position scrolled to in the old content has no
    // meaning in the new one. It comes after the fill, once the new content stands.
    ResetContent();
}
void BattleTableInfoController::OnClickCPUInfoTab_Info() {
    if (m_CPUInfoType == eCPUInfoType::Info || !m_data) return;
    ChangeCPUInfoType(*m_data, eCPUInfoType::Info);
    ResetContent();
}
void BattleTableInfoController::OnClickCPUInfoTab_Explain() {
    if (m_CPUInfoType == eCPUInfoType::Explain || !m_data) return;
    ChangeCPUInfoType(*m_data, eCPUInfoType::Explain);
    ResetContent();
}

}  // namespace tw
