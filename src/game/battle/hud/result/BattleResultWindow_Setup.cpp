// The result window set up for each kind of battle: the banner and the army badges, the battle's name, which tabs
// there are, the record of a series, the fierce points and treasure boxes of a siege with the clear bonus of the last
// box, the ranking, the single battle's score rows, and the first display state.
#include <fmt/format.h>

#include <algorithm>
#include <optional>

#include "engine/Time.h"
#include "game/battle/effect/BattleAnimEffectManager.h"
#include "game/battle/flow/BattleMainManager.h"
#include "game/battle/flow/BattleResults.h"
#include "game/battle/hud/BattleStatus.h"
#include "game/battle/hud/result/BattleResultWindow.h"
#include "game/battle/hud/result/ResultRankList.h"
#include "game/data/BattleEntryInfo.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/master/GameMessage.h"
#include "game/master/cpu_battle_list.h"
#include "game/ui/PartShown.h"
#include "messages/battle_result.h"
#include "widgets/Button.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"
#include "widgets/Tweens.h"

namespace tw {
namespace {

/// The banner of a win or a loss, and the wider one of a draw or a stopped battle.
constexpr float kBannerWidth = 144, kWideBannerWidth = 256, kBannerHeight = 80;
// Distance of each badge from the middle, mirrored left and right. Both banners leave the same gap
// beside them: 110 - 144/2 and 166 - 256/2 are both 38, so a new banner width needs a new badge
// distance.
constexpr float kBadgeX = 110, kWideBadgeX = 166;
constexpr float kHeadlineY = 17;
/// The plate behind the battle's name is this much wider than the name.
constexpr float kTitlePlateMargin = 64;
/// The boxes of a siege pop in one after another; the last of a won siege then takes the clear bonus.
constexpr float kBoxFirstDelay = 0.2f, kBoxStep = 0.4f;
// Counted from the moment the last box is due, not from the opening of the window.
constexpr float kClearBonusLength = 2.5f;
/// Where the treasure-box panel stands beside the card row, and its box.
constexpr Vector3 kBoxPanelPos{250, -112, 0};
constexpr Vector3 kSiegeBoxPanelPos{0, -90, 0};
constexpr Vector3 kTreasureLabelPos{0, 76, 0};
constexpr Vector3 kSiegeTreasureLabelPos{0, -76, 0};
// Places of the two reward rows that a siege shows; PlaceRewardRows puts them back for an ordinary
// result.
constexpr Vector3 REWARD_GOLD_POS_US{0, 70, 0};
constexpr Vector3 REWARD_HOGYOKU_POS_US{0, 30, 0};
/// The rows of the single battle's score: a longer gap after rows 1 and 3.
constexpr float kScoreRowStep = 35, kScoreGroupStep = 55, kSkippedRowStep = 20;
// The delay between two rows is longer than a pop, so each row has settled before the next one
// starts.
constexpr float kScorePopDelay = 0.6f, kScorePopLength = 0.2f;
/// The shown tabs stand side by side from the left; the boxes of a siege side by side about the middle.
constexpr float kTabStep = 132, kBoxStepX = 104;

// Moves an object sideways only, keeping its y and z; an empty reference is passed over.
void SetX(const Ref<SceneObject>& object, float x) {
    if (!object) return;
    Vector3 at = object->LocalPosition();
    at.x = x;
    object->SetLocalPosition(at);
}

void SetText(const Ref<Label>& label, const std::string& text) {
    if (label) label->SetText(text);
}

}  // namespace

// Writes the name into the label and its shadow, then fits the plate to it. Without a regulation
// the name is empty and only the margin is left of the plate's width.
void BattleResultWindow::SetTitle() {
    const auto regulation = BattleEntryInfo::regulation();
    const std::string name = regulation ? regulation->name : std::string();
    if (m_labelTitle) m_labelTitle->SetPlainText(name);
    if (m_labelTitleShadow) m_labelTitleShadow->SetPlainText(name);
    if (m_spriteTitleBG && m_labelTitle) {
        // The width is measured from the label, so the text has to be set before this; the plate
        // keeps its height.
        const float width = m_labelTitle->PrintedSize().x + kTitlePlateMargin;
        m_spriteTitleBG->SetSize({width, m_spriteTitleBG->Size().y});
    }
}

// Sets the sprites and places of the banner and both badges. Only the width varies between
// banners; a part the layout lacks is skipped without affecting the others.
void BattleResultWindow::SetBanner(const char* sprite, float width, float badgeX, const char* leftBadge,
                                   const char* rightBadge) {
    if (m_spriteResult) {
        m_spriteResult->SetSpriteName(sprite);
        m_spriteResult->SetSize({width, kBannerHeight});
        m_spriteResult->Object()->SetLocalPosition({0, kHeadlineY, 0});
    }
    if (m_spriteCoprsL) {
        m_spriteCoprsL->SetSpriteName(leftBadge);
        m_spriteCoprsL->Object()->SetLocalPosition({-badgeX, kHeadlineY, 0});
    }
    if (m_spriteCoprsR) {
        m_spriteCoprsR->SetSpriteName(rightBadge);
        m_spriteCoprsR->Object()->SetLocalPosition({badgeX, kHeadlineY, 0});
    }
}

// ---- An ordinary result

void BattleResultWindow::SetResult(const RDHBattleGetresult& result) {
    using PartShown::Show;
    // The state stays at none while the parts are laid out; the ChangeState near the end picks the
    // first real one.
    m_DispState = eDispState::eNone;
    m_siegeResult = false;
    // SetupTreasureBox raises this again when the result carries a box, so the flag has to be
    // cleared before that call.
    m_bUSClearBonusAnimate = false;
    Show(m_FPObject, false);
    const bool vsCPU = BattleEntryInfo::vsCPU();
    if (m_buttonSell) m_buttonSell->Object()->SetActive(vsCPU);
    SetSellEnabled(false);
    // The setup methods below read the result from this member, not from the argument, so it is
    // stored before any of them runs.
    m_param = result;
    // The usual starting set of roots. ShowResultTabs swaps root 0 for root 4 in a limited single
    // battle, so these calls must stay ahead of it.
    ShowRoot(0, true);
    ShowRoot(3, false);
    ShowRoot(4, false);

    ShowResultTabs();
    Show(m_DropGearObject, false);
    // LayTabsOut skips tabs that are not active, so it can only run once ShowResultTabs has
    // decided which are shown.
    LayTabsOut();
    SetResultBanner();

    const auto regulation = BattleEntryInfo::regulation();
    SetNextEnabled(false);
    // The button offers the next battle only after a win and only when the regulation names one
    // with an id of 1 or more; otherwise it leads back to the castle town.
    const bool next = regulation && regulation->next_battle_id >= 1 && result.result == GameServer::eBattleResult::Win;
    SetText(m_labelBtnNext, next ? "次へ" : "城下町へ戻る");
    // Has to follow ShowResultTabs, which may fill in an empty regulation name that is printed
    // here.
    SetTitle();

    // The card row starts in the middle; SetupTreasureBox then moves it aside if there is a box.
    // In the other order the row would end up in the middle beside the box panel.
    SetX(m_CardRow, 0);
    Show(m_CardRow, true);
    PlaceRewardRows();
    SetupTreasureBox();
    m_descSetup = false;
    SetupDesc();
    SetupRanking();

    if (regulation && regulation->isLimited) {
        if (m_singleScoreObject) {
            if (const Ref<SceneObject> rows = m_singleScoreObject->FindRecursive("Point_root")) {
                // The rows are shrunk to nothing in x and y, so that none is seen before
                // PlayScoreAnim pops it in.
                for (const Ref<SceneObject>& row : rows->GetChildren()) row->SetLocalScale({0, 0, 1});
            }
        }
        ChangeState(eDispState::eWaitToSingleScore);
    } else {
        ChangeState(m_bIncreaseAnimation ? eDispState::eWaitToDesc : eDispState::eDesc);
    }
    // A result set while the window already stands open (one that came late, after the window's opening) has missed
    // the opening that starts its gauges and lets the player go on: it starts them now.
    if (GetWindowState() == eWindowState::eOpen) JustOpen();
}

// Chooses the tabs from the kind of battle. Against the CPU, a series shows tabs 0 and 3 and a
// lone battle shows 0 and 2 if gear dropped; against players it is 0 and 1, a single battle losing
// tab 1 and a limited one gaining tab 4.
void BattleResultWindow::ShowResultTabs() {
    const bool vsCPU = BattleEntryInfo::vsCPU();
    const auto regulation = BattleEntryInfo::regulation();
    const bool series = regulation && regulation->consecutive_battle_id >= 1;
    if (vsCPU) {
        ShowTab(1, false);
        ShowTab(4, false);
        if (!series) {
            // With no gear dropped, tabs 0 and 2 go as well, which leaves none of tabs 0 to 4
            // shown.
            const bool gear = !m_param.dropGears.empty();
            ShowTab(0, gear);
            ShowTab(2, gear);
            ShowTab(3, false);
            if (regulation && regulation->name.empty()) regulation->name = "CPU合戦　１";
        } else {
            ShowTab(0, true);
            ShowTab(2, false);
            ShowTab(3, true);
            // The record is filled only here, where the regulation is known to belong to a series.
            SetupRecord();
        }
    } else {
        ShowTab(0, true);
        ShowTab(1, true);
        ShowTab(2, false);
        ShowTab(3, false);
        ShowTab(4, false);
        if (BattleEntryInfo::isSingle()) {
            ShowTab(1, false);
            if (regulation && regulation->isLimited) {
                if (m_TabLabels.size() > 4) SetText(m_TabLabels[4], GameMessage::Get(Msg::BattleResultTabSingleScore));
                ShowTab(4, true);
                ShowRoot(4, true);
                // The score root takes the place of root 0, which SetResult had just shown.
                ShowRoot(0, false);
            }
        }
    }
}

// Picks banner and badges from the stored result. The player's own army stands on both sides,
// whoever the rival was.
void BattleResultWindow::SetResultBanner() {
    using enum GameServer::eBattleResult;
    const Ref<BattleMainManager> manager = BattleMainManager::Instance();
    // Without a battle manager the player counts as West.
    const BattleUtil::eCorps corps = manager ? manager->ownCorps() : BattleUtil::eCorps::West;
    const char* army =
        PlayerSideIsEast(BattleEntryInfo::battleEntrySide(), corps) ? "UI_battle_army_00" : "UI_battle_army_01";
    if (m_param.result == Win || m_param.result == Lose) {
        SetBanner(m_param.result == Win ? "UI_battle_result_00" : "UI_battle_result_01", kBannerWidth, kBadgeX, army,
                  army);
    } else {
        // Reached when the result is neither a win nor a loss. The zero value of the reason
        // selects the banner of a stopped battle, any other reason that of a draw.
        const bool stopped = m_param.reason == GameServer::eBattleResultReason{};
        SetBanner(stopped ? "UI_battle_result_04" : "UI_battle_result_02", kWideBannerWidth, kWideBadgeX, army, army);
    }
}

void BattleResultWindow::PlaceRewardRows() {
    // Every row but the gems', where the layout put it: a siege's result moves two of them.
    if (m_rewardRowHome.empty()) {
        // The places are recorded once and reused on later calls. A missing row still gets an
        // entry, so that an index means the same row in both lists.
        for (const Ref<SceneObject>& row : m_objBattleReward)
            m_rewardRowHome.push_back(row ? row->LocalPosition() : Vector3{});
    }
    for (int row = 0; row < std::ssize(m_objBattleReward); ++row) {
        if (!m_objBattleReward[row]) continue;
        // The gems' row is hidden here, while a siege shows it; each kind of result sets every
        // row's visibility again, so nothing carries over from the one before.
        m_objBattleReward[row]->SetActive(static_cast<eDispReward>(row) != eDispReward::Hogyoku);
        m_objBattleReward[row]->SetLocalPosition(m_rewardRowHome[row]);
    }
}

// Closes the gaps that hidden tabs would leave. If only tabs 0 and 3 are shown, they stand at the
// home x and at home x + 132.
void BattleResultWindow::LayTabsOut() {
    int shown = 0;
    for (const Ref<Button>& tab : m_TabButtons) {
        if (!tab) continue;
        const Ref<SceneObject> object = tab->Object();
        // Home is the place of the first tab that exists, taken before the check for being shown,
        // so a hidden first tab still marks the left end. It is kept after the first call, so
        // repeated layouts do not drift.
        if (!m_tabHome) m_tabHome = object->LocalPosition();
        if (!object->IsActive()) continue;
        object->SetLocalPosition({m_tabHome->x + kTabStep * static_cast<float>(shown++), m_tabHome->y, 0});
    }
}

// Fills the three rows of a series' record: the position in the series, the turns of this battle,
// and the turns of the series so far.
void BattleResultWindow::SetupRecord() {
    const auto regulation = BattleEntryInfo::regulation();
    if (!regulation) return;
    const int id = regulation->consecutive_battle_id;
    const auto battles = cpu_battle_list::GetConsecutiveBattleList(id);
    const auto row = cpu_consecutive_battle_list::Get(id);
    const std::string seriesName = row ? row->m_Name : std::string();
    const GameMessage::eID captions[] = {Msg::BattleResultRecord_Progress, Msg::BattleResultRecord_Turn,
                                         Msg::BattleResultRecord_TotalTurn};
    // Matched by index with the captions: the first and third rows name the series, the middle one
    // this battle.
    const std::string names[] = {seriesName, regulation->name, seriesName};
    // Position counts from 1: a battle at index 2 of a list of 5 reads "3/5". Empty entries never
    // match, but they count in both numbers.
    const auto at = std::ranges::find_if(
        battles, [&](const auto& battle) { return battle && battle->m_ID == regulation->battle_id; });
    const int position = static_cast<int>(at - battles.begin()) + 1;
    const bool won = m_param.result == GameServer::eBattleResult::Win;
    const Ref<BattleMainManager> manager = BattleMainManager::Instance();
    const int turns = manager ? manager->turnCount_fixed() : 0;
    for (int i = 0; i < 3 && i < std::ssize(m_labelRecordLeft); ++i) {
        SetText(m_labelRecordLeft[i], GameMessage::Get(captions[i], GameMessage::eKeyword::STR1, names[i]));
        if (i >= std::ssize(m_labelRecordRight) || !m_labelRecordRight[i]) continue;
        const Ref<Label>& right = m_labelRecordRight[i];
        if (i == 0) {
            right->SetText(fmt::format("{}/{}", position, battles.size()));
            continue;
        }
        const Ref<SceneObject> parent = right->Object()->Parent();
        // The two turn rows are shown after a win only. The label's parent is switched when it has
        // one, so that whatever else hangs under it goes too.
        PartShown::Show(parent ? parent : right->Object(), won);
        if (!won) continue;
        // This battle's turns are added to those stored for the player: with 12 stored and 5
        // fought here, row 1 reads 5 and row 2 reads 17.
        right->SetText(fmt::format("{}ターン", i == 1 ? turns : PlayerData().consecutiveTurn + turns));
    }
}

// An ordinary result has at most one box, put in the first slot with the clear bonus waiting on
// it. A box id below 1 means there is none.
void BattleResultWindow::SetupTreasureBox() {
    const auto noBox = m_labelEmpty.size() > 2 ? m_labelEmpty[2] : Ref<Label>();
    if (m_param.treasureBoxId < 1) {
        PartShown::Show(m_objRewardUS, false);
        // An index of -1 stands for no box; UpdateUSClearBonusAnim ends the bonus at once when it
        // meets it.
        m_ClearBonusIndex = -1;
        return;
    }
    if (m_objRewardUS) {
        m_objRewardUS->SetActive(true);
        m_objRewardUS->SetLocalPosition(kBoxPanelPos);
    }
    SetX(m_CardRow, RAID_CARD_REWARD_POS_X);
    m_ClearBonusIndex = 0;
    for (int i = 0; i < std::ssize(m_spriteTreasureBox); ++i) {
        const Ref<Sprite>& box = m_spriteTreasureBox[i];
        if (!box) continue;
        // The other slots are hidden because a siege's result may have filled them.
        box->Object()->SetActive(i == 0);
        if (i != 0) continue;
        box->Object()->SetLocalPosition({0, 0, 0});
        box->SetSpriteName(BattleStatus::GetTreasureboxSpriteName(m_param.treasureBoxId));
        box->SetDepth(2);
        for (const Ref<UITweener>& tween : box->Object()->GetComponents<UITweener>()) {
            // A siege gives these tweens delays of their own; they are cleared because
            // UpdateUSClearBonusAnim does the timing and plays the fade and the growth itself.
            tween->forwardDelay = tween->reverceDelay = 0;
            tween->ForceReset(true);
        }
    }
    PartShown::Show(noBox, false);
    if (m_labelTreasure) {
        m_labelTreasure->Object()->SetActive(true);
        m_labelTreasure->SetText("獲得宝箱");
        m_labelTreasure->Object()->SetLocalPosition(kTreasureLabelPos);
    }
    // The clock and the flag are set together: for box 0 the bonus then starts after 0.2 seconds
    // and ends after 2.7.
    m_USClearBonusAnimationTime = 0;
    m_bUSClearBonusAnimate = true;
}

void BattleResultWindow::SetupRanking() {
    if (!m_RankListController) return;
    const Ref<BattleMainManager> manager = BattleMainManager::Instance();
    if (manager) {
        // The callback hands over a player's units on request. It refers to the local manager, so
        // it may only be used while ChooseRows runs.
        ResultRankListController::Rows rows = ResultRankListController::ChooseRows(
            m_param.ranking, manager->playerID(),
            [&](int player) { return manager->GetUnitManager().GetUnitList(player); });
        m_RankListController->SetRankDataArray(std::move(rows));
    }
    // Runs even without a manager, in which case no new rows have been given to the list.
    m_RankListController->AfterSetup();
}

// ---- The single battle's score

void BattleResultWindow::PlayScoreAnim() {
    // Plays once; the flag turns later calls away.
    if (m_scoreAnimated || !m_singleScoreObject) return;
    m_scoreAnimated = true;
    const Ref<SceneObject> root = m_singleScoreObject->FindRecursive("Point_root");
    if (!root) return;
    const std::vector<Ref<SceneObject>> rows = root->GetChildren();
    // In the order of the children of Point_root: row i takes entry i, so reordering either side
    // mixes up captions and values. A row beyond the six keeps its own text but still pops in.
    const std::pair<GameMessage::eID, std::string> texts[] = {
        {Msg::BattleResultSPMyRate, std::to_string(m_param.specialMyRate)},
        {Msg::BattleResultSPEnemyRate, std::to_string(m_param.specialEnemyRate)},
        {Msg::BattleResultSPBonusRate, std::to_string(m_param.bonusRate) + "%"},
        {Msg::BattleResultSPEntryRate, std::to_string(m_param.retPointBase)},
        {Msg::BattleResultSPRate, std::to_string(m_param.specialRateBase)},
        {Msg::BattleResultSPTotalRate, std::to_string(m_param.specialRate)},
    };
    float y = 0;
    int animated = 0;
    for (int i = 0; i < std::ssize(rows); ++i) {
        const Ref<SceneObject>& row = rows[i];
        if (i < std::ssize(texts)) {
            if (const Ref<SceneObject> caption = row->FindRecursive("Label_00"))
                if (const Ref<Label> label = caption->GetComponent<Label>())
                    label->SetText(GameMessage::Get(texts[i].first));
            if (const Ref<SceneObject> value = row->FindRecursive("Label_01"))
                if (const Ref<Label> label = value->GetComponent<Label>()) label->SetText(texts[i].second);
        }
        // The entry row is left out when its value is zero, and a short gap replaces its long one.
        // The rows normally stand at 0, -35, -90, -125, -180 and -215; without row 3 the last two
        // stand at -145 and -180.
        if (i == 3 && m_param.retPointBase == 0) {
            row->SetActive(false);
            y -= kSkippedRowStep;
            continue;
        }
        row->SetActive(true);
        row->SetLocalPosition({0, y, 0});
        y -= i == 1 || i == 3 ? kScoreGroupStep : kScoreRowStep;
        Ref<TweenScale> pop = row->GetComponent<TweenScale>();
        if (!pop) {
            pop = row->AddComponent<TweenScale>();
            // Only a tween added here gets this end scale; one that the layout brought keeps its
            // own.
            pop->to = {1, 1, 1};
        }
        pop->from = {1, 1.1f, 1};
        pop->duration = kScorePopLength;
        // Counts the shown rows only, so a hidden row causes no pause: six rows start at 0, 0.6
        // and so on up to 3.0 seconds, five rows end with a start at 2.4.
        pop->forwardDelay = kScorePopDelay * static_cast<float>(animated++);
        // The last row starts last, so the end of its pop tells the window that the whole score is
        // out.
        if (i == std::ssize(rows) - 1) {
            pop->eventReceiver = Object();
            pop->callWhenFinished = "OnEndScoreAnim";
        }
        pop->ForceReset(true);
        pop->Play(true);
    }
}

// ---- A united siege's result

void BattleResultWindow::SetResult(const RDHWtbResult& result, const std::vector<std::string>& boxSprites) {
    m_DispState = eDispState::eNone;
    m_siegeResult = true;
    if (m_buttonSell) m_buttonSell->Object()->SetActive(false);
    // A siege's result has its own member; m_param is left as it was, so the siege's setup must
    // not read it.
    m_paramUS = result;
    for (int tab = 0; tab < TAB_COUNT; ++tab) ShowTab(tab, false);
    PartShown::Show(m_DropGearObject, false);
    PartShown::Show(m_singleScoreObject, false);

    const Ref<BattleMainManager> manager = BattleMainManager::Instance();
    using enum GameServer::eWTBattleResult;
    const BattleUtil::eCorps corps = manager ? manager->ownCorps() : BattleUtil::eCorps::East;
    // A united front counts as won whatever the result says. Otherwise the winning side must be
    // the player's own, and every other result shows the banner of a loss.
    const bool victory = (manager && manager->isUnitedFront()) ||
                         (result.result == WIN_EAST && corps == BattleUtil::eCorps::East) ||
                         (result.result == WIN_WEST && corps == BattleUtil::eCorps::West);
    // West's badge stands on the left and East's on the right; a siege in which only one side had places has no
    // rival, so its side's badge stands on both, as an ordinary result shows the player's army on both.
    const std::optional<int> sole = manager ? manager->soleSiegeSide() : std::nullopt;
    // Side 0 is East with badge 00, side 1 is West with badge 01. With no sole side both
    // comparisons fail, which leaves 01 on the left and 00 on the right.
    const char* west = sole == 0 ? "UI_battle_army_00" : "UI_battle_army_01";
    const char* east = sole == 1 ? "UI_battle_army_01" : "UI_battle_army_00";
    SetBanner(victory ? "UI_battle_result_00" : "UI_battle_result_01", kBannerWidth, kBadgeX, west, east);
    SetTitle();

    ShowFiercePoints();
    SetNextEnabled(false);

    PlaceSiegeRewards();
    // Sets m_ClearBonusIndex, which the bonus flag below depends on, so the order of these lines
    // matters.
    LaySiegeBoxesOut(boxSprites, victory);
    m_bIncreaseAnimation = false;
    m_bUSClearBonusAnimate = victory && m_ClearBonusIndex >= 0;
    m_USClearBonusAnimationTime = 0;
    // The totals come straight from the player's data with an increase of zero, in keeping with
    // the increase animation switched off above. The second pair of labels takes the player's ryo.
    SetText(m_LabelBPointNum, std::to_string(PlayerData().battlePoint));
    SetText(m_LabelBPointAddNum, "+0");
    SetText(m_LabelHoGyokuNum, std::to_string(PlayerData().ryo));
    SetText(m_LabelHoGyokuAddNum, "+0");
    ChangeState(eDispState::eDesc);
}

void BattleResultWindow::ShowFiercePoints() {
    // The fierce points, a digit to a label from the units up; a united front has none, and a siege in which only one
    // side had places shows that side's alone, in the middle.
    const Ref<BattleMainManager> manager = BattleMainManager::Instance();
    const bool front = manager && manager->isUnitedFront();
    PartShown::Show(m_FPObject, !front);
    // Without a manager there are no points to read, and the digits stay as they are.
    if (front || !manager) return;
    // Index 0 is East and 1 is West, the same numbering that soleSiegeSide and fiercePoint use.
    const std::vector<Ref<Label>>* sides[] = {&m_labelEastFP, &m_labelWestFP};
    const std::optional<int> sole = manager->soleSiegeSide();
    Vector3 at = m_FPObject ? m_FPObject->LocalPosition() : Vector3{};
    // With both sides shown the panel returns to the middle, undoing a shift made for an earlier
    // siege with a sole side.
    at.x = 0;
    for (int side = 0; side < 2; ++side) {
        if (sides[side]->empty() || !(*sides[side])[0]) continue;
        const Ref<SceneObject>& group = (*sides[side])[0]->Object()->Parent();
        PartShown::Show(group, !sole || *sole == side);
        // The whole panel is moved against the group's offset: a group at x 120 puts the panel at
        // -120 and so lands in the middle itself.
        if (sole == side && group) at.x = -group->LocalPosition().x;
    }
    if (m_FPObject) m_FPObject->SetLocalPosition(at);
    for (int side = 0; side < 2; ++side) {
        int power = 1;
        for (int k = 0; k < std::ssize(*sides[side]) && k < 5; ++k, power *= 10) {
            const int points = manager->fiercePoint[side];
            // The remainder cuts off the higher digits and the division the lower ones. For 4307
            // the labels get 7, 0, 3, 4 and 0 from the units up, so leading zeros are shown.
            SetText((*sides[side])[k], std::to_string(points % (power * 10) / power));
        }
    }
}

// Leaves just the gold and gem rows, moves the box panel to its siege place and hides the cards.
void BattleResultWindow::PlaceSiegeRewards() {
    using PartShown::Show;
    for (int row = 0; row < std::ssize(m_objBattleReward); ++row) {
        const auto kind = static_cast<eDispReward>(row);
        const Ref<SceneObject>& object = m_objBattleReward[row];
        const bool shown = kind == eDispReward::Gold || kind == eDispReward::Hogyoku;
        Show(object, shown);
        if (!object || !shown) continue;
        object->SetLocalPosition(kind == eDispReward::Gold ? REWARD_GOLD_POS_US : REWARD_HOGYOKU_POS_US);
    }
    if (m_objRewardUS) {
        m_objRewardUS->SetActive(true);
        m_objRewardUS->SetLocalPosition(kSiegeBoxPanelPos);
    }
    Show(m_CardRow, false);
    // All the notes for empty places go first; LaySiegeBoxesOut then brings back the one for boxes
    // if there are none, so it has to run after this.
    for (const Ref<Label>& label : m_labelEmpty) Show(label, false);
}

void BattleResultWindow::LaySiegeBoxesOut(const std::vector<std::string>& boxSprites, bool victory) {
    // Only as many boxes as there are places for: a longer row would reach past the last one.
    const int boxes = std::min(static_cast<int>(boxSprites.size()), static_cast<int>(m_spriteTreasureBox.size()));
    // Index of the last box, or -1 without boxes. It is set after a loss too; the caller decides
    // from the victory whether the bonus plays.
    m_ClearBonusIndex = boxes - 1;
    for (int i = 0; i < std::ssize(m_spriteTreasureBox); ++i) {
        const Ref<Sprite>& box = m_spriteTreasureBox[i];
        if (!box) continue;
        box->Object()->SetActive(i <= m_ClearBonusIndex);
        if (i > m_ClearBonusIndex) continue;
        box->SetSpriteName(boxSprites[i]);
        // Centres the row for odd and even counts alike: three boxes stand at -104, 0 and 104, two
        // at -52 and 52.
        const float middle = static_cast<float>(m_ClearBonusIndex) / 2;
        box->Object()->SetLocalPosition({kBoxStepX * (static_cast<float>(i) - middle), 0, 0});
        const Ref<TweenScale> grow = box->Object()->GetComponent<TweenScale>();
        const Ref<TweenAlpha> fade = box->Object()->GetComponent<TweenAlpha>();
        // The last box of a won siege is reset but not played, since UpdateUSClearBonusAnim starts
        // its tweens. With three boxes the first two come in at 0.2 and 0.6 seconds, and the last
        // waits for that method until 1.0.
        const bool last = victory && i == m_ClearBonusIndex;
        const float delay = last ? 0 : kBoxFirstDelay + kBoxStep * static_cast<float>(i);
        // Either tween may be missing from a box; the other still runs.
        for (UITweener* tween : {static_cast<UITweener*>(grow.Get()), static_cast<UITweener*>(fade.Get())}) {
            if (!tween) continue;
            tween->forwardDelay = tween->reverceDelay = delay;
            tween->ForceReset(true);
            if (!last) tween->Play(true);
        }
        // The box with the bonus is drawn above its neighbours.
        box->SetDepth(last ? 2 : 1);
    }
    if (m_labelEmpty.size() > 2) PartShown::Show(m_labelEmpty[2], m_ClearBonusIndex == -1);
    if (m_labelTreasure) {
        m_labelTreasure->Object()->SetActive(m_ClearBonusIndex >= 0);
        m_labelTreasure->SetText("宝箱はプレゼントボックスに入ります");
        m_labelTreasure->Object()->SetLocalPosition(kSiegeTreasureLabelPos);
    }
}

// ---- The clear bonus of the last box

void BattleResultWindow::UpdateUSClearBonusAnim() {
    const int a = m_ClearBonusIndex;
    // With no box to animate the bonus is ended rather than just skipped, because ending it is
    // what enables the next button.
    if (a < 0 || a >= std::ssize(m_spriteTreasureBox) || !m_spriteTreasureBox[a]) {
        EndClearBonus();
        return;
    }
    m_USClearBonusAnimationTime += Time::Delta();
    const Ref<SceneObject> box = m_spriteTreasureBox[a]->Object();
    // The same formula as the delays in LaySiegeBoxesOut, so the last box follows the others in
    // step: index 2 starts at 1.0 and ends at 3.5 seconds. Change both together.
    const float start = kBoxStep * static_cast<float>(a) + kBoxFirstDelay;
    // The bonus starts once its moment has come, even after a frame long enough to pass over its whole window.
    if (m_AnimEffectHandle == 0) {
        if (m_USClearBonusAnimationTime <= start) return;
        if (const Ref<TweenAlpha> fade = box->GetComponent<TweenAlpha>()) fade->Play(true);
        // The sparkle stands over the box in a united siege, over the raid's single box otherwise; without it the
        // bonus still runs its time.
        constexpr float kRaidBoxX = 255;
        const Ref<BattleAnimEffectManager> effects = BattleAnimEffectManager::Instance();
        const float x = BattleEntryInfo::isUnitedSiege() ? box->LocalPosition().x : kRaidBoxX;
        const int sparkle = effects ? effects->ActivateUSClearBonus(x) : -1;
        // Zero means not yet started, a positive number a running sparkle, and -1 a bonus started
        // without one. Storing zero here would start the bonus again on the next frame.
        m_AnimEffectHandle = sparkle > 0 ? sparkle : -1;
    }
    // Checked in the same call as the start, so one very long frame can both begin and finish the
    // bonus.
    if (m_USClearBonusAnimationTime <= start + kClearBonusLength) return;
    if (const Ref<TweenScale> grow = box->GetComponent<TweenScale>()) grow->Play(true);
    EndClearBonus();
}

// Takes the sparkle away and resets the bonus; if one was running, it also hands control back to
// the player.
void BattleResultWindow::EndClearBonus() {
    // Read before the flag is cleared below. When no bonus was running, the call only tidies up
    // and leaves the next button as it is.
    const bool running = m_bUSClearBonusAnimate;
    const Ref<BattleAnimEffectManager> effects = BattleAnimEffectManager::Instance();
    if (effects && m_AnimEffectHandle > 0) effects->Deactivate(m_AnimEffectHandle);
    m_AnimEffectHandle = 0;
    m_bUSClearBonusAnimate = false;
    if (!running) return;
    if (m_TouchAnyWhere) m_TouchAnyWhere->SetActive(false);
    SetNextEnabled(true);
}

}  // namespace tw
