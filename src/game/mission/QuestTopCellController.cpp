/*
 * Fills a mission's cell from its master row, its success state and, once started, its display
 * record. SetMissionID resets the common parts, branches on the state and then hands the rewards
 * to QuestTopCellReward, which asks for the state again itself. For a limited mission ShowStarted
 * stores the end date, and Update works out the remaining time from it. Expiry is kept only as the
 * visibility of its mark, which IsExpired reads.
 */
#include "game/mission/QuestTopCellController.h"

#include <fmt/format.h>

#include <algorithm>

#include "base/Number.h"
#include "base/Text.h"
#include "engine/render/Material.h"
#include "game/cards/CardUtil.h"
#include "game/core/LocalClock.h"
#include "game/core/assets/DynamicAssetMaker.h"
#include "game/core/assets/GearIconLoader.h"
#include "game/core/assets/SmallIconLoader.h"
#include "game/core/clsCommonDefine.h"
#include "game/data/UserDataManager.h"
#include "game/data/mission/MissionManager.h"
#include "game/gear/GearUtil.h"
#include "game/master/BGParam.h"
#include "game/master/BuildingParam.h"
#include "game/master/CardParam.h"
#include "game/master/GameMessage.h"
#include "game/master/GearParam.h"
#include "game/master/MissionParam.h"
#include "game/master/item_param.h"
#include "game/mission/QuestTopDispData.h"
#include "game/mission/QuestTopShared.h"
#include "game/ui/CommonGageController.h"
#include "game/ui/ItemParam.h"
#include "messages/mission.h"
#include "widgets/Atlas.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"

namespace tw {
namespace {

using Success = MissionManager::eSuccessState;

/// The category's picture, by MissionManager::eCategory: the town's own button for that kind of work.
constexpr const char* kCategorySprites[] = {"hud_quest",  "hud_shop",   "hud_friend", "hud_location",
                                            "hud_search", "hud_battle", "hud_other"};

// The text is dropped when the page has no such label.
void SetText(const Ref<Label>& label, std::string text) {
    if (label) label->SetText(std::move(text));
}

/// The one thing a reward gives besides its amounts, named as the shop and the card list name it.
std::string ThingName(const MissionRow& row) {
    // The first id that also has a master row wins, in the order commander, building, gear,
    // background, effect, item. An id without a row falls through to the next kind. The empty
    // string at the end makes Setup hide the name.
    if (row.m_RewardCardID > 0) {
        if (const CardParam::Ptr card = CardParam::Get(row.m_RewardCardID)) return "武将「" + card->m_Name + "」";
    }
    if (row.m_RewardBuildingID > 0) {
        if (const BuildingParam::Ptr building = BuildingParam::Get(row.m_RewardBuildingID)) {
            return "建物「" + building->m_Name + "」";
        }
    }
    if (row.m_RewardGearID > 0) {
        if (const GearParam::Ptr gear = GearParam::Get(row.m_RewardGearID, 1)) return "家宝「" + gear->m_Name + "」";
    }
    if (row.m_RewardBGID > 0) {
        if (const BGParam::Ptr background = BGParam::Get(row.m_RewardBGID)) return "背景「" + background->m_Name + "」";
    }
    if (row.m_RewardEffectID > 0) {
        if (const CastleEffectParam::Ptr effect = CastleEffectParam::Get(row.m_RewardEffectID)) {
            return "演出「" + effect->m_Name + "」";
        }
    }
    if (row.m_RewardItemID > 0) {
        if (const item_param::Ptr item = item_param::Get(row.m_RewardItemID)) return "道具「" + item->m_Name + "」";
    }
    return std::string();
}

}  // namespace

// ---- The rewards

DEFINE_COMPONENT(QuestTopCellReward) {
    BINDS(m_LabelRewardItems, m_Item, m_SpriteItem, m_Card, m_CardSpriteChara, m_CardSpriteFrame, m_Gear, m_GearSprite,
          m_GearSpriteFrame, m_Thing, m_LabelThing, m_BG, m_BGSprite, m_Effect, m_EffectSprite);
}

void QuestTopCellReward::Setup(int missionId, const MissionRow& row, const std::shared_ptr<Atlas>& bgEffectAtlas) {
    using QuestTop::Show;
    // Only a mission under way shows what it will bring; a cleared one shows its reward button there instead.
    const bool shown = QuestTop::Missions().GetSuccessState(missionId) == Success::eStarted;
    // Hiding the whole object is enough for a mission that is not under way: the old contents stay
    // in it unseen until the cell shows a started mission again.
    Object()->SetActive(shown);
    if (!shown) return;
    const int amounts[] = {row.m_RewardRyo, row.m_RewardBattlePoint, row.m_RewardEXP};
    // The amounts stand in the order of eReward. The shorter of the two lists ends the loop, so a
    // page with fewer labels works too.
    for (size_t i = 0; i < m_LabelRewardItems.size() && i < std::size(amounts); ++i) {
        SetText(m_LabelRewardItems[i], std::to_string(amounts[i]));
    }
    // Item kinds 1 to 3 have pictures; any other kind shows none.
    const int kind = row.m_RewardItemID > 0 ? static_cast<int>(item_param::GetType(row.m_RewardItemID)) : 0;
    bool itemShown = false;
    if (kind >= 1 && kind <= 3 && m_SpriteItem) {
        // This must come before ShowItem, which may put a ticket's atlas on the sprite. It is
        // taken once, so later fills of the cell still find the page's own atlas.
        if (!m_PageItemAtlas) m_PageItemAtlas = m_SpriteItem->GetAtlas();
        itemShown = ShowItem(*m_SpriteItem, row.m_RewardItemID, m_PageItemAtlas);
    }
    Show(m_Item, itemShown);
    if (itemShown) {
        // Kinds count from 1 and the arrays from 0: kind 2 takes index 1, which gives a scale of
        // 68.9 by 79.3 and a place 7.64 up.
        const auto index = static_cast<size_t>(kind - 1);
        const Vector2 size = ITEM_SPRITE_SIZE_ARRAY[index];
        m_SpriteItem->Object()->SetLocalScale({size.x, size.y, 1});
        const Vector2 at = ITEM_SPRITE_POSITION_ARRAY[index];
        m_SpriteItem->Object()->SetLocalPosition({at.x, at.y, 0});
    }
    // The pointer is null both for no commander and for an id without a row. The Show below runs
    // in either case, so a commander from an earlier fill does not stay.
    const CardParam::Ptr card = row.m_RewardCardID > 0 ? CardParam::Get(row.m_RewardCardID) : nullptr;
    Show(m_Card, card != nullptr);
    if (card && m_CardSpriteChara) {
        m_CardSpriteChara->SetAtlas(SmallIconLoader::GetInstance().GetIcon(row.m_RewardCardID));
        m_CardSpriteChara->SetSpriteName(SmallIconLoader::GetSpriteName(row.m_RewardCardID));
    }
    if (card && m_CardSpriteFrame) {
        m_CardSpriteFrame->SetSpriteName(
            CardUtil::CreateCardIconFrameTextureName(card->m_JobType, false, false, false));
    }
    const GearParam::Ptr gear = row.m_RewardGearID > 0 ? GearParam::Get(row.m_RewardGearID, 1) : nullptr;
    Show(m_Gear, gear != nullptr);
    if (gear && m_GearSprite) {
        m_GearSprite->SetAtlas(GearIconLoader::GetInstance().GetIcon(row.m_RewardGearID, 1));
        m_GearSprite->SetSpriteName(GearUtil::CreateGearIconTextureName(gear->m_IconTextureID));
    }
    if (gear && m_GearSpriteFrame)
        m_GearSpriteFrame->SetSpriteName(GearUtil::CreateGearIconFrameTextureName(gear->m_Rank));
    // A background or an effect shows its icon where no commander, gear or item stands.
    const bool iconShown = itemShown || card || gear;
    const BGParam::Ptr background = row.m_RewardBGID > 0 ? BGParam::Get(row.m_RewardBGID) : nullptr;
    const CastleEffectParam::Ptr effect =
        row.m_RewardEffectID > 0 ? CastleEffectParam::Get(row.m_RewardEffectID) : nullptr;
    // The background goes before the effect, so at most one of the two icons shows. A ticket whose
    // picture has not loaded leaves iconShown false and does not hold the place.
    const bool showBG = bgEffectAtlas && background && !iconShown;
    const bool showEffect = bgEffectAtlas && effect && !iconShown && !showBG;
    Show(m_BG, showBG);
    Show(m_Effect, showEffect);
    const auto icon = [&](const Ref<Sprite>& sprite, const std::string& name) {
        if (!sprite) return;
        sprite->SetAtlas(bgEffectAtlas);
        sprite->SetSpriteName(name);
    };
    if (showBG) icon(m_BGSprite, background->m_IconName);
    if (showEffect) icon(m_EffectSprite, effect->m_IconName);
    // The name is chosen apart from the icons. A building, for which there is no picture here, is
    // still named.
    const std::string thing = ThingName(row);
    Show(m_Thing, !thing.empty());
    SetText(m_LabelThing, thing);
}

bool QuestTopCellReward::ShowItem(Sprite& sprite, int itemId, const std::shared_ptr<Atlas>& pageAtlas) {
    const item_param::Ptr item = item_param::Get(itemId);
    if (!item) return false;
    switch (item->m_Type) {
        case item_param::eType::e_GachaTicket: {
            // A ticket's icon is in the atlas of its own bundle, which the held items load with the town.
            const AssetTicket handle =
                ItemParam::Instance ? ItemParam::Instance->GetUIAtlasHandleLarge(item->m_LargeABVersionID) : 0;
            // All the tests for a ticket come before the first change to the sprite, so a false
            // result leaves it untouched. The caller then hides the item.
            if (handle == 0 || !DynamicAssetMaker::Instance) return false;
            const AtlasDynamicMaker::Atlases atlases = DynamicAssetMaker::Instance->GetAtlasArray(handle);
            if (atlases.empty() || !atlases.front()) return false;
            sprite.SetAtlas(atlases.front());
            sprite.SetSpriteName(ItemParam::GetGachaTicketIconTextureName(item->m_LargeABVersionID));
            return true;
        }
        case item_param::eType::e_GearEnpower:
        case item_param::eType::e_GearLimitBreak:
            sprite.SetAtlas(pageAtlas);
            // e_GearEnpower is 2 and e_GearLimitBreak 3, so they take the names at index 1 and 2.
            // Index 0 belongs to tickets, which the case above handles.
            sprite.SetSpriteName(ITEM_SPRITE_NAME_ARRAY[static_cast<size_t>(item->m_Type) - 1]);
            return true;
        default: return false;
    }
}

// ---- The cell

DEFINE_COMPONENT(QuestTopCellController) {
    BINDS(m_LabelTitle, m_LabelRateNum, m_LabelTime, m_LabelLimitChallenge, m_GageRate, m_RateObject, m_SpriteComplete,
          m_SpriteReward, m_RewardItems, m_Background, m_Unattainable, m_LimitChallengeObject,
          m_LabelTimeLimitExceMission, m_SpriteCategory, m_EventIconObject, m_EventIcon);
}

void QuestTopCellController::SetMissionID(int missionId, const QuestTopDispData* record) {
    using QuestTop::Show;
    const MissionParam::Ptr row = MissionParam::Get(missionId);
    // An unknown mission leaves the cell exactly as it was, including m_MissionID.
    if (!row) return;
    m_MissionID = missionId;
    SetText(m_LabelTitle, row->m_Name);
    const int state = QuestTop::Missions().GetSuccessState(missionId);

    Show(m_Background, true);
    Show(m_Unattainable, true);
    // Takes down the expiry mark of the mission shown before; otherwise IsExpired would stay true
    // for the new one.
    Show(m_LabelTimeLimitExceMission, false);
    Show(m_LimitChallengeObject, row->m_LimitChallengeNum > 0);
    if (row->m_LimitChallengeNum > 0) {
        if (const MissionManager::Record progress = QuestTop::Missions().SeachMissionData(missionId)) {
            SetText(m_LabelLimitChallenge,
                    fmt::format("挑戦可能回数　{}/{}", progress->GetData(MissionParam::e_LimitChallengeNum),
                                row->m_LimitChallengeNum));
        }
    }

    const auto finished = [&](bool complete, bool rewardReady) {
        Show(m_SpriteComplete, complete);
        Show(m_SpriteReward, rewardReady);
        Show(m_Unattainable, false);
        // Stops Update from calling UpdateTime, which would write the time back into the label
        // cleared below and, past the end date, put the expiry mark on a finished mission.
        m_bTimeLimitMission = false;
        SetText(m_LabelTime, "");
    };
    if (state == Success::eStarted) {
        ShowStarted(*row, record);
    } else if (state == Success::eWaitComplete || state == Success::eConplete) {
        // Both states look the same: the reward sprite is up, and the gauge and text are set to
        // full without counting anything.
        finished(false, true);
        Show(m_RateObject, true);
        if (m_GageRate) m_GageRate->AdjustSize(1, 1);
        SetText(m_LabelRateNum, "達成率 100%");
    } else if (state >= Success::eWaitSNS && state <= Success::eEnd) {
        // The test above takes every state from eWaitSNS to eEnd, so it depends on the order of
        // eSuccessState. A new value placed between them would land here as well.
        finished(true, false);
        Show(m_RateObject, false);
    }
    // Uses the atlas stored at this moment, so SetBGEffectAtlas has to be called before
    // SetMissionID.
    if (m_RewardItems) m_RewardItems->Setup(missionId, *row, m_AtlasBGEffect);
    if (m_SpriteCategory) {
        const auto category = static_cast<size_t>(MissionManager::GetMissionCategory(row->m_ConditionID));
        // A category beyond the table leaves the sprite as it is.
        if (category < std::size(kCategorySprites)) m_SpriteCategory->SetSpriteName(kCategorySprites[category]);
    }
}

void QuestTopCellController::ShowStarted(const MissionRow& row, const QuestTopDispData* record) {
    using QuestTop::Show;
    Show(m_SpriteComplete, false);
    Show(m_SpriteReward, false);
    Show(m_RateObject, true);
    // Without a record there are no counts to work with, so a fixed "0/1" and an empty gauge stand
    // in. The return also means that the time limit is not followed.
    if (!record) {
        m_bTimeLimitMission = false;
        if (m_GageRate) m_GageRate->AdjustSize(0, 0);
        SetText(m_LabelRateNum, "0/1");
        return;
    }
    m_bTimeLimitMission = row.m_LimitPeriodID > 0;
    // Must be set before UpdateTime below, which subtracts the current time from it.
    m_MissionEndDate = row.m_LimitEndDateTime;
    if (m_bTimeLimitMission) {
        UpdateTime();
    } else {
        SetText(m_LabelTime, "");
    }
    const bool locked = IsNotOpendBuilding(record);
    // The record decides between the two looks: one locked row shows the unattainable part in
    // place of the background.
    Show(m_Unattainable, locked);
    Show(m_Background, !locked);
    UpdateRate(record);
}

void QuestTopCellController::SetEventCharaIcon(const std::shared_ptr<Atlas>& atlas) {
    // With no atlas the icon is hidden, so a character set earlier does not remain on the cell.
    if (!atlas || !m_EventIcon) return DisableEventCharaIcon();
    m_EventIcon->SetAtlas(atlas);
    // A picture made at run time names its one sprite after its material.
    m_EventIcon->SetSpriteName(fmt::format("{}{:04}", atlas->GetMaterial()->name, 0));
    QuestTop::Show(m_EventIconObject, true);
}

void QuestTopCellController::DisableEventCharaIcon() {
    QuestTop::Show(m_EventIconObject, false);
}

bool QuestTopCellController::IsNotOpendBuilding(const QuestTopDispData* record) {
    // One locked row is enough to lock the mission. An empty list locks nothing.
    return record &&
           std::ranges::any_of(record->m_CellDataList, [](const auto& cell) { return !cell.m_OpendBuilding; });
}

void QuestTopCellController::UpdateRate(const QuestTopDispData* record) {
    int progress = 0, dest = 0, current = 0;
    if (record) {
        // The counts are added up before dividing, so large targets weigh more: 1 of 2 and 3 of 8
        // make 4 of 10, or 40%, not the mean of the two rates.
        for (const QuestTopDispData::CellData& cell : record->m_CellDataList) {
            progress += static_cast<int>(cell.m_ProgressNum);
            dest += static_cast<int>(cell.m_DestNum);
            current += static_cast<int>(cell.m_CurrentNum);
        }
    }
    // Keeps the division below from a zero target, which an empty list or a missing record also
    // gives.
    if (dest <= 0) {
        if (m_GageRate) m_GageRate->AdjustSize(0, 0);
        SetText(m_LabelRateNum, "達成率 0.0%");
        return;
    }
    const float ratio = static_cast<float>(current) / static_cast<float>(dest);
    // The second value adds the work in progress to what is reached: with current 4, progress 2
    // and target 10 the gauge gets 0.4 and 0.6, while the text says 40.0%. Nothing here limits
    // either value to 1.
    if (m_GageRate) m_GageRate->AdjustSize(ratio, ratio + static_cast<float>(progress) / static_cast<float>(dest));
    SetText(m_LabelRateNum, "達成率 " + FormatNumber(ratio * 100, "0.0") + "%");
}

std::string QuestTopCellController::RemainingText(TimeSpan span) {
    std::string amount;
    // Only the largest unit is shown and the rest is cut off, not rounded: 1 day and 23 hours
    // reads as 1 day. A span of zero falls through to 0 seconds.
    if (span.Days() >= 1) {
        amount = std::to_string(span.Days()) + clsCommonDefine::STRING_DAY;
    } else if (span.Hours() >= 1) {
        amount = std::to_string(span.Hours()) + clsCommonDefine::STRING_HOUR;
    } else if (span.Minutes() >= 1) {
        amount = std::to_string(span.Minutes()) + clsCommonDefine::STRING_MIN;
    } else {
        amount = std::to_string(span.Seconds()) + clsCommonDefine::STRING_SEC;
    }
    return Text::Format(GameMessage::Get(Msg::QuestTopCell_LabelTime_Limit), amount);
}

bool QuestTopCellController::IsExpired() const {
    // Whoever shows or hides this mark also changes the result. A page without the mark never
    // counts as expired.
    return m_LabelTimeLimitExceMission && m_LabelTimeLimitExceMission->IsActive();
}

void QuestTopCellController::Update() {
    if (m_bTimeLimitMission) UpdateTime();
}

void QuestTopCellController::UpdateTime() {
    using QuestTop::Show;
    const TimeSpan span = m_MissionEndDate - LocalClock::GetNowTime();
    // A span of exactly zero still counts as time left. After expiry m_bTimeLimitMission stays
    // set, so each Update comes back here and sets the same things again until the cell is filled
    // anew.
    if (span < TimeSpan()) {
        SetText(m_LabelTime, "");
        Show(m_Background, true);
        Show(m_Unattainable, true);
        Show(m_LabelTimeLimitExceMission, true);
        return;
    }
    SetText(m_LabelTime, RemainingText(span));
}

}  // namespace tw
