// The content panels of the navigator window, the counts of its reward gauges, and the icons of backgrounds and
// effects that its grid shows.
#include <algorithm>
#include <cstdint>

#include <fmt/format.h>

#include "base/Text.h"
#include "engine/Time.h"
#include "engine/assets/AssetBundle.h"
#include "engine/render/Material.h"
#include "game/api/LocationApi.h"
#include "game/api/records/Search.h"
#include "game/cards/UnitUtil.h"
#include "game/castle/navi/CastleCharaWindowController.h"
#include "game/castle/navi/LevelUpRewardBuildContents.h"
#include "game/core/ConnectionError.h"
#include "game/core/LocalClock.h"
#include "game/core/assets/ABInfo.h"
#include "game/core/assets/CommonAssetBundle.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/master/ABVersionParam.h"
#include "game/master/BGParam.h"
#include "game/master/BuildingParam.h"
#include "game/master/CardParam.h"
#include "game/master/GearParam.h"
#include "game/master/LevelParam.h"
#include "game/master/MissionParam.h"
#include "game/master/SearchParam.h"
#include "game/master/item_param.h"
#include "game/search/SearchCardController.h"
#include "game/ui/CommonGageController.h"
#include "game/ui/ErrorWindow.h"
#include "game/ui/ScreenKit.h"
#include "messages/castle_navi.h"
#include "widgets/Atlas.h"
#include "widgets/Label.h"
#include "widgets/TextInput.h"
#include "widgets/UITweener.h"

namespace tw {
namespace {

// Used twice for a mission's period, joined by "-" and a line break, so the start stands on one
// line and the end on the next.
constexpr const char* kLimitFormat = "yyyy年MM月dd日 HH:mm";
constexpr const char* kLocationTitle = "報酬獲得";
constexpr const char* kDownloadErrorTitle = "UI_main_text_030";
// Names two assets of the bundle at once: IconAtlasOf looks up the picture and the sprite list by
// this same name and tells them apart by kind.
constexpr const char* kIconTemplate = "ShopBGEffectIcon";
/// The half-width of one character of the item line, and the gap between the line's three labels.
constexpr int kItemCharHalfWidth = 11;
constexpr int kItemGap = 10;
// Marks "no reward" in a mission row's card, building, background and effect columns, and the
// entries to drop from a search's lists. The gear and item columns are tested with >= 1 instead.
constexpr int kEmptyEntry = -1;

/// A gauge's fill; an empty store (a maximum of 0) fills nothing instead of dividing by zero.
float Ratio(int value, int maximum) {
    // Both sides become float before the division, since integers would give 0 for a partly filled
    // store: 250 of 1000 is 0.25. The result is not limited to 1 here; CountGaugeRow limits the
    // value before it asks.
    return maximum > 0 ? static_cast<float>(value) / static_cast<float>(maximum) : 0.0f;
}

/// From `from` to `to` at `p`, in single precision and truncated toward zero; at the end exactly `to`, which a float
/// cannot hold for every large count.
int Lerp(int from, int to, float p) {
    if (p >= 1) return to;
    // The difference is taken in float, so two distant counts cannot overflow an int subtraction.
    // From 100 to 250 at 0.5 this gives 175.
    const float value = static_cast<float>(from) + (static_cast<float>(to) - static_cast<float>(from)) * p;
    return static_cast<int>(value);
}

// The sign is fixed text, so a reward of 0 reads "+0".
std::string Plus(int value) {
    return fmt::format("+{}", value);
}

std::string Quoted(const std::string& name) {
    return "『" + name + "』";
}

// Order and duplicates stay as they were: {-1, 12, -1, 7} becomes {12, 7}, and a list of nothing
// but empty entries becomes an empty list.
std::vector<int> WithoutEmpty(const std::vector<int>& ids) {
    std::vector<int> kept;
    std::copy_if(ids.begin(), ids.end(), std::back_inserter(kept), [](int id) { return id != kEmptyEntry; });
    return kept;
}

// Returns a copy, with a default row for an unknown level, so the callers read the store maxima
// without a null check.
LevelRow LevelRowOf(int level) {
    const auto row = LevelParam::Get(level);
    return row ? *row : LevelRow{};
}

// The rarity's name goes inside the brackets, straight after the card's name. An unknown card
// still yields the empty brackets rather than an empty string.
std::string CardName(int cardId) {
    const auto card = CardParam::Get(cardId);
    return card ? Quoted(card->m_Name + UnitUtil::RarityName(card->m_Rarity, 0)) : Quoted("");
}

std::string GearName(int gearId) {
    const auto gear = GearParam::Get(gearId, 1);
    return Quoted(gear ? gear->m_Name : "");
}

/// The icon atlas that the bundle of background and effect icons holds: its picture and its sprite list.
std::shared_ptr<Atlas> IconAtlasOf(const AssetBundle& bundle, const std::string& name) {
    const AssetBundle::Asset* picture = bundle.Find(name, AssetBundle::Kind::Texture);
    const AssetBundle::Asset* sprites = bundle.Find(name, AssetBundle::Kind::Text);
    // Both assets are needed; with either one absent there is no atlas at all.
    if (!picture || !sprites) return nullptr;
    auto material = std::make_shared<Material>();
    material->name = name;
    material->texture = picture->LoadTexture();
    if (!material->texture) return nullptr;
    auto atlas = std::make_shared<Atlas>(std::move(material));
    // A sprite list that cannot be read also gives null, so a caller never receives an atlas with
    // a picture but no usable sprites.
    return atlas->LoadSpriteList(sprites->bytes) ? atlas : nullptr;
}

/// A reward row with a gauge: the value on its way from `from` to `to`, kept within the level's maximum, and what is
/// still to come.
template <class Gauge, class Text>
void CountGaugeRow(const Gauge& gauge, const Text& value, const Text& added, int from, int to, int maximum, float p) {
    // std::clamp needs its upper bound not to be below the lower one, hence the inner max for a
    // negative maximum. Going from 900 to 1300 with a maximum of 1000, the midpoint 1100 is shown
    // as 1000 and the gauge is full.
    const int shown = std::clamp(Lerp(from, to, p), 0, std::max(maximum, 0));
    gauge->AdjustSize(Ratio(shown, maximum));
    value->SetText(std::to_string(shown));
    // Counts down the whole reward without regard to the maximum: a gain of 400 reads "+200"
    // halfway and "+0" at the end, even when the store filled up earlier.
    added->SetText(Plus(Lerp(to - from, 0, p)));
}

/// A reward row without a gauge.
template <class Text>
void CountRow(const Text& value, const Text& added, int from, int to, float p) {
    // The remainder is taken from the truncated value, so the two labels add up to the end value
    // at any moment: from 10 to 15 at 0.5 they read 12 and "+3".
    const int shown = Lerp(from, to, p);
    value->SetText(std::to_string(shown));
    added->SetText(Plus(to - shown));
}

}  // namespace

// ---- the mission detail

void CastleCharaWindowController::SetMissionID(int missionId, bool bDispTitle) {
    // An unknown mission leaves the panel's texts as they are; the gauge set-up at the end still
    // runs.
    const auto row = MissionParam::Get(missionId);
    if (row) {
        // One scenario id selects both the text and the face that goes with it.
        const auto scenario = GameMessage::eID{row->m_ScenarioID};
        SetMessage(GameMessage::Get(scenario), GameMessage::GetExpression(scenario),
                   row->IsEventChara(LocalClock::GetNowTime()));
        m_TitleObject->SetActive(bDispTitle);
        m_LabelTitle->SetPlainText(row->m_Name);
        // A mission without a period only hides the panel; the label keeps its earlier text,
        // unseen.
        const bool limited = row->m_LimitPeriodID > 0;
        m_LimitObject->SetActive(limited);
        if (limited) {
            m_LabelLimit->SetText(row->m_LimitStartDateTime.ToString(kLimitFormat) + "-\n" +
                                  row->m_LimitEndDateTime.ToString(kLimitFormat));
        }

        const PlayerDataManager& player = PlayerData();
        const LevelRow level = LevelRowOf(player.level);
        // The names cross over here: the Ryo gauge and labels show player.zeni, capped by
        // trade_max, while player.ryo goes to the Houju labels. The Kome gauge is capped by
        // food_max.
        const auto zeni = static_cast<int32_t>(player.zeni);
        const auto kome = static_cast<int32_t>(player.kome);
        m_GageRyo->AdjustSize(Ratio(zeni, level.trade_max));
        m_LabelMissionRyoNum->SetText(std::to_string(zeni));
        m_LabelMissionRyoAddNum->SetText(Plus(row->m_RewardZeni));
        m_GageKome->AdjustSize(Ratio(kome, level.food_max));
        m_LabelMissionKomeNum->SetText(std::to_string(kome));
        m_LabelMissionKomeAddNum->SetText(Plus(row->m_RewardRice));
        m_LabelMissionHoujuNum->SetText(std::to_string(player.ryo));
        m_LabelMissionHoujuAddNum->SetText(Plus(row->m_RewardRyo));
        m_LabelMissionBattlePointNum->SetText(std::to_string(player.battlePoint));
        m_LabelMissionBattlePointAddNum->SetText(Plus(row->m_RewardBattlePoint));
        m_LabelMissionEXPNum->SetText(std::to_string(row->m_RewardEXP));

        // The line must be filled before it is centred, because the centring measures the item
        // label's text.
        FillRewardItemLine(*row);
        CentreRewardItemLine();
        // Replaces whatever the input held, including a player's edits for an earlier mission.
        m_InputTweetText->SetText(Text::Format(GameMessage::Get(Msg::MissionTweet), row->m_Name));
    }
    // Passing 0 for the level gems makes the Houju count start from the player's present amount.
    SetUpRewardGageAnimation(missionId, 0);
}

void CastleCharaWindowController::ShowRewardsInGrid(std::vector<int> buildings, std::vector<int> bgs,
                                                    std::vector<int> effects) {
    // The lists move into members before the grid sees them: the grid keeps references, and the
    // parameters end with this call. All three are handed over, so the empty ones clear what an
    // earlier reward had put there.
    m_RewardBuildingIDs = std::move(buildings);
    m_RewardBGIDs = std::move(bgs);
    m_RewardEffectIDs = std::move(effects);
    m_BuildingContents->SetBuildingIDList(m_RewardBuildingIDs);
    m_BuildingContents->SetBGIDList(m_RewardBGIDs);
    m_BuildingContents->SetEffectIDList(m_RewardEffectIDs);
}

// The first reward of the row that has a name; only an opened building, background or effect goes into the grid.
void CastleCharaWindowController::FillRewardItemLine(const MissionRow& row) {
    // All three start empty, so a row without any reward blanks the line instead of leaving the
    // last mission's text.
    std::string kind, item, verb;
    // The order of the tests is the precedence. A row with both a card and a building names only
    // the card, and the grid is not touched.
    if (row.m_RewardCardID != kEmptyEntry) {
        kind = "武将カード", item = CardName(row.m_RewardCardID), verb = "獲得";
    } else if (row.m_RewardBuildingID != kEmptyEntry) {
        const auto building = BuildingParam::Get(row.m_RewardBuildingID);
        kind = "建物", item = Quoted(building ? building->m_Name : ""), verb = "開放";
        ShowRewardsInGrid({row.m_RewardBuildingID}, {}, {});
    } else if (row.m_RewardBGID != kEmptyEntry) {
        const auto bg = BGParam::Get(row.m_RewardBGID);
        kind = "背景", item = Quoted(bg ? bg->m_Name : ""), verb = "開放";
        ShowRewardsInGrid({}, {row.m_RewardBGID}, {});
    } else if (row.m_RewardEffectID != kEmptyEntry) {
        const auto effect = CastleEffectParam::Get(row.m_RewardEffectID);
        kind = "演出", item = Quoted(effect ? effect->m_Name : ""), verb = "開放";
        ShowRewardsInGrid({}, {}, {row.m_RewardEffectID});
    } else if (row.m_RewardGearID >= 1) {
        // Gear and item ids count from 1, so both 0 and -1 mean there is none.
        kind = "家宝", item = GearName(row.m_RewardGearID), verb = "獲得";
    } else if (row.m_RewardItemID >= 1) {
        const auto itemRow = item_param::Get(row.m_RewardItemID);
        kind = "アイテム", item = Quoted(itemRow ? itemRow->m_Name : ""), verb = "獲得";
    }
    m_LabelMissionItemType->SetText(kind);
    m_LabelMissionItem->SetPlainText(item);
    m_LabelMissionItemEnd->SetText(verb);
}

// The kind and the verb stand either side of the item, which grows from the middle by its length.
void CastleCharaWindowController::CentreRewardItemLine() {
    // For a three-character item such as 『城』 the offset is 11 * 3 - 10 = 23, putting the kind at
    // -23 and the verb at 23. A named reward has at least its two brackets, so its offset is 12 or
    // more; the offset turns negative only when all three labels are empty.
    const int n = Text::Length(m_LabelMissionItem->Text());
    const auto d = static_cast<float>(kItemCharHalfWidth * n - kItemGap);
    m_LabelMissionItemType->Object()->SetLocalPosition({-d, 0, 0});
    m_LabelMissionItemEnd->Object()->SetLocalPosition({d, 0, 0});
}

std::string CastleCharaWindowController::GetTweetText() const {
    return m_InputTweetText->Text();
}

// ---- the reward gauges

void CastleCharaWindowController::SetUpRewardGageAnimation(int missionID, int levelGems) {
    const PlayerDataManager& player = PlayerData();
    // Recorded ahead of the row check. For an unknown mission the values and the elapsed time of
    // the previous set-up remain.
    m_CurrentLv = player.level;
    const auto row = MissionParam::Get(missionID);
    if (!row) return;
    m_CurrentRyoNum = static_cast<int32_t>(player.zeni);
    // The sum may exceed the store's maximum; the cap is applied when the row is drawn.
    m_NextRyoNum = m_CurrentRyoNum + row->m_RewardZeni;
    m_CurrentKomeNum = static_cast<int32_t>(player.kome);
    m_NextKomeNum = m_CurrentKomeNum + row->m_RewardRice;
    // The level gems are treated as already contained in player.ryo, so they are taken off the
    // start only. With 50 held, 5 level gems and a reward of 10, the count runs from 45 to 60.
    m_CurrentHoujuNum = player.ryo - levelGems;
    m_NextHoujuNum = player.ryo + row->m_RewardRyo;
    m_CurrentBattlePointNum = player.battlePoint;
    m_NextBattlePointNum = player.battlePoint + row->m_RewardBattlePoint;
    // The Begin functions do not reset the time, so a set-up has to precede each count. Otherwise
    // an elapsed time of 0.8 seconds or more would finish the new count on its first step.
    m_RewardAnimationTime = 0;
}

void CastleCharaWindowController::SetUpRewardGageAnimation(const RDHTypes::SearchRewardData& data) {
    const PlayerDataManager& player = PlayerData();
    m_CurrentLv = player.level;
    m_CurrentRyoNum = static_cast<int32_t>(player.zeni);
    m_NextRyoNum = m_CurrentRyoNum + data.zeni;
    m_CurrentKomeNum = static_cast<int32_t>(player.kome);
    m_NextKomeNum = m_CurrentKomeNum + data.food;
    // Zeni and food arrive as gains to add to the player's record, but ryo_total is the amount
    // after the reward, so the start is found by subtraction: a total of 120 with a gain of 20
    // counts from 100.
    m_CurrentHoujuNum = data.ryo_total - data.ryo;
    m_NextHoujuNum = data.ryo_total;
    // Only the start is recorded; StepRewardGage reads the end from the player's record as it
    // draws.
    m_CurrentBattlePointNum = player.battlePoint;
    m_RewardAnimationTime = 0;
}

void CastleCharaWindowController::BeginRewardGageAnimation() {
    m_bRewardAnimate = true;
    UpdateMain();
}

void CastleCharaWindowController::BeginLocationRewardGageAnimation() {
    // This count shares the level, the Ryo and battle point values and the elapsed time with the
    // mission count. The two must not run together, or both would advance the same clock.
    m_bLocationRewardAnimate = true;
    UpdateMain();
}

// The values hold for a moment, then move for ANIMATION_TIME_REWARD seconds.
float CastleCharaWindowController::GageProgress() const {
    // With a hold of 0.3 and a length of 0.5 seconds, the progress is 0 up to 0.3, 0.5 at 0.55 and
    // 1 from 0.8 on.
    return std::clamp((m_RewardAnimationTime - kRewardHold) / ANIMATION_TIME_REWARD, 0.0f, 1.0f);
}

void CastleCharaWindowController::StepRewardGage() {
    const float p = GageProgress();
    // Dropping the flag does not end this step: the rows below are still drawn at 1, which leaves
    // the exact end values on the labels.
    if (p >= 1) m_bRewardAnimate = false;
    // The caps come from the level noted at set-up, so a level gained while the count runs does
    // not move them.
    const LevelRow level = LevelRowOf(m_CurrentLv);

    CountGaugeRow(m_GageKome, m_LabelMissionKomeNum, m_LabelMissionKomeAddNum, m_CurrentKomeNum, m_NextKomeNum,
                  level.food_max, p);
    CountGaugeRow(m_GageRyo, m_LabelMissionRyoNum, m_LabelMissionRyoAddNum, m_CurrentRyoNum, m_NextRyoNum,
                  level.trade_max, p);
    CountRow(m_LabelMissionHoujuNum, m_LabelMissionHoujuAddNum, m_CurrentHoujuNum, m_NextHoujuNum, p);
    // The reward's reply updates the record while the count runs, so the end follows it.
    m_NextBattlePointNum = PlayerData().battlePoint;
    // As long as the record still holds the starting amount, this row shows that amount and "+0".
    CountRow(m_LabelMissionBattlePointNum, m_LabelMissionBattlePointAddNum, m_CurrentBattlePointNum,
             m_NextBattlePointNum, p);

    // Time advances after the drawing, so the first step after a set-up shows the starting values.
    m_RewardAnimationTime += Time::Delta();
}

void CastleCharaWindowController::StepLocationRewardGage() {
    const float p = GageProgress();
    if (p >= 1) m_bLocationRewardAnimate = false;
    const LevelRow level = LevelRowOf(m_CurrentLv);

    CountGaugeRow(m_LocationGageRyo, m_LabelLocationRyoNum, m_LabelLocationRyoAddNum, m_CurrentRyoNum, m_NextRyoNum,
                  level.trade_max, p);
    CountRow(m_LabelLocationGachaPNum, m_LabelLocationGachaPAddNum, m_CurrentGachaPNum, m_NextGachaPNum, p);
    // Here the end stays the one given at set-up; the player's record is not consulted.
    CountRow(m_LabelLocationBattlePointNum, m_LabelLocationBattlePointAddNum, m_CurrentBattlePointNum,
             m_NextBattlePointNum, p);

    m_RewardAnimationTime += Time::Delta();
}

// ---- the check-in rewards

void CastleCharaWindowController::SetUpLocationRewardGageAnimation(int currentRyoNum, int nextRyoNum,
                                                                   int currentGachaPNum, int nextGachaPNum,
                                                                   const RDHTypes::DeckCard* card,
                                                                   const RDHTypes::DeckGear* gear,
                                                                   int currentBattlePointNum, int nextBattlePointNum) {
    m_CurrentLv = PlayerData().level;
    m_CurrentRyoNum = currentRyoNum, m_NextRyoNum = nextRyoNum;
    m_CurrentGachaPNum = currentGachaPNum, m_NextGachaPNum = nextGachaPNum;
    m_CurrentBattlePointNum = currentBattlePointNum, m_NextBattlePointNum = nextBattlePointNum;
    // Switched both ways on each set-up, so a card or gear from an earlier check-in does not stay
    // visible.
    m_LocationRewardCardObject->SetActive(card != nullptr);
    if (card) m_LabelLocationCardName->SetPlainText(CardName(card->cardId));
    m_LocationRewardGearObject->SetActive(gear != nullptr);
    if (gear) m_LabelLocationGearName->SetPlainText(GearName(gear->gearId));
    m_RewardAnimationTime = 0;

    // The starting values are written now, so the panel is already filled in before
    // BeginLocationRewardGageAnimation is called.
    const LevelRow level = LevelRowOf(m_CurrentLv);
    m_LocationGageRyo->AdjustSize(Ratio(currentRyoNum, level.trade_max));
    m_LabelLocationRyoNum->SetText(std::to_string(currentRyoNum));
    m_LabelLocationRyoAddNum->SetText(Plus(nextRyoNum - currentRyoNum));
    m_LabelLocationGachaPNum->SetText(std::to_string(currentGachaPNum));
    m_LabelLocationGachaPAddNum->SetText(Plus(nextGachaPNum - currentGachaPNum));
    m_LabelLocationBattlePointNum->SetText(std::to_string(currentBattlePointNum));
    m_LabelLocationBattlePointAddNum->SetText(Plus(nextBattlePointNum - currentBattlePointNum));
}

void CastleCharaWindowController::SetLocationInfo(const RDHLocationCheckin& /*reply*/, const std::string& tweetText) {
    m_TitleObject->SetActive(true);
    m_LabelTitle->SetText(kLocationTitle);
    // The same input serves the mission's post text, so GetTweetText returns whichever was set
    // last, with the player's edits.
    m_InputTweetText->SetText(tweetText);
}

// ---- the search results

void CastleCharaWindowController::SetSearchID(const RDHTypes::SearchRewardData& data, bool /*bDispTitle*/) {
    // Buildings come before backgrounds, and those before effects: with building 12 and background
    // 3 only the building is shown. The choice looks at the lists as received, before the empty
    // entries are dropped.
    if (!data.buildingIds.empty()) {
        ShowRewardsInGrid(WithoutEmpty(data.buildingIds), {}, {});
    } else if (!data.bgIds.empty()) {
        ShowRewardsInGrid({}, WithoutEmpty(data.bgIds), {});
    } else if (!data.effectIds.empty()) {
        ShowRewardsInGrid({}, {}, WithoutEmpty(data.effectIds));
    } else {
        // With nothing opened the grid is left alone and only the item label is blanked.
        m_LabelMissionItem->SetText("");
    }
}

void CastleCharaWindowController::SetSearchFailed(const RDHTypes::SearchRewardData& data, bool bDispTitle) {
    const std::string leader = PlayerData().GetCommanderName(data.deck_id);
    // The leader's name fills the STR1 keyword of the text. The final false keeps the navigator as
    // speaker instead of an event character.
    SetMessage(GameMessage::Get(Msg::SearchText_Failed_Text, GameMessage::eKeyword::STR1, leader), eEmission::eSad,
               false);
    m_TitleObject->SetActive(bDispTitle);
    const auto search = SearchParam::Get(data.search_id);
    // An unknown search gives an empty title, though the title object still follows bDispTitle.
    m_LabelTitle->SetPlainText(search ? search->m_Name : "");
}

// ---- what a search found

void CastleCharaWindowController::SetSearchCardList(const std::vector<std::shared_ptr<CardData>>& cards,
                                                    const RDHTypes::SearchResultData& result) {
    // The chosen icon belongs to the previous list. GetSearchCard looks a card up by it, so it is
    // dropped before the new cards are set up.
    m_CardIcon = {};
    m_GearData = {};
    if (m_SearchCard) m_SearchCard->Setup(cards, result);
}

void CastleCharaWindowController::PlaySearchCardAnim() {
    if (m_CardObject) StopTween(m_CardObject, 0);
    if (m_SearchCard) m_SearchCard->PlayCardAnim();
}

bool CastleCharaWindowController::IsEndSearchCardAnim() const {
    // Without a card controller there is nothing to play, so the animation counts as ended and a
    // caller waiting for it can go on.
    return !m_SearchCard || m_SearchCard->IsEnd();
}

std::shared_ptr<CardData> CastleCharaWindowController::GetSearchCard() const {
    return m_SearchCard ? m_SearchCard->CardOfIcon(m_CardIcon) : nullptr;
}

// ---- the icons of backgrounds and effects

void CastleCharaWindowController::StartLoadBGEffectIcon() {
    if (m_AtlasBGEffect) return;
    const auto row = ABVersionParam::Get(ABVersionParam::eABVersion_ShopBGEffectIcon);
    // Without a version row or the bundle loader no download starts, and neither the loading state
    // nor the busy sign changes.
    if (!row || !CommonAssetBundle::Instance) return;
    const std::string address =
        ABInfo::ASSETSERVER_URL() + "AssetBundles_Android/" + row->m_FolderName + row->m_FileName + ".pklod";
    m_BGEffectIconHandle = CommonAssetBundle::Instance->mDownLoad(address, row->m_Version, eCacheType::name);
    // The state and the busy sign are set together; downloadAsset clears both when the download
    // ends.
    m_LoadingState = eLoadingState::eLoading;
    kit::ShowBusy(true);
}

// While the error window is up the download is not looked at; the answer to the error that this window showed starts
// the download again.
bool CastleCharaWindowController::downloadAsset() {
    if (m_DownloadError.Dismissed()) {
        // The restart stores a new ticket, so the next call looks at the new download rather than
        // the failed one.
        StartLoadBGEffectIcon();
        return true;
    }
    ErrorWindow* error = ErrorWindow::Instance.Get();
    if (error && error->isOpen()) return true;
    using eDownLoadState = CommonAssetBundle::eDownLoadState;
    const eDownLoadState state = CommonAssetBundle::Instance->mGetDownLoadState(m_BGEffectIconHandle);
    if (state == eDownLoadState::end) {
        const auto bundle = CommonAssetBundle::Instance->mGetAssetBundle(m_BGEffectIconHandle);
        // Null when the bundle is absent or incomplete. Loading still ends in that case, and
        // because the atlas stays empty the next StartLoadBGEffectIcon fetches again.
        m_AtlasBGEffect = bundle ? IconAtlasOf(*bundle, kIconTemplate) : nullptr;
        // The ticket is given back only after the atlas has been built, since building it reads
        // from the bundle.
        CommonAssetBundle::Instance->mLoadEnd(m_BGEffectIconHandle);
        kit::ShowBusy(false);
        m_LoadingState = eLoadingState::eNone;
        return false;
    }
    if (state == eDownLoadState::error) {
        if (error) m_DownloadError.Open(kConnectionRetryText, kDownloadErrorTitle);
        // The busy sign goes away while the player's press is awaited, and a restart shows it
        // again. The loading state stays eLoading, so the driver keeps calling and the retry can
        // be noticed.
        kit::ShowBusy(false);
    }
    return true;
}

}  // namespace tw
