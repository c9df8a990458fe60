/*
 * Fills the cells and detail panels of the exchange screens from two sources: the server's record
 * of a good, and the master row found by that good's itemId. The server's record gives price, kind
 * and amount; the master row gives name, picture and figures. A panel whose row is missing returns
 * before it writes anything, so it keeps what it showed before. Pictures of tickets and items go
 * through the two shared icon functions, so cells and the item panel draw them alike. The large
 * gear picture is the one part that takes several frames: choosing a gear just files a request,
 * and a small state machine driven by Update carries it out.
 */
#include "game/exchange/ExchangeWidgets.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "base/Text.h"
#include "engine/render/Material.h"
#include "game/cards/CardUtil.h"
#include "game/cards/UnitUtil.h"
#include "game/core/assets/DynamicAssetMaker.h"
#include "game/core/assets/GearIconLoader.h"
#include "game/core/assets/SmallIconLoader.h"
#include "game/data/town/BuildingUtil.h"
#include "game/gear/GearUtil.h"
#include "game/master/BattleSkillParam.h"
#include "game/master/BuildingParam.h"
#include "game/master/CardData.h"
#include "game/master/CitySkillParam.h"
#include "game/master/GearParam.h"
#include "game/master/item_param.h"
#include "game/shop/BuildingPicture.h"
#include "game/ui/ItemParam.h"
#include "widgets/Atlas.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"

namespace tw {
namespace {

// Stands in both skill lines of the card panel when the card has no skill, or when the lookup of
// its skill finds no row.
constexpr const char* kNoSkill = "なし";
/// The render order of a gear's large picture.
constexpr int kLargeGearOrder = 3110;

// For labels that a panel may lack: a null reference is skipped, where a direct call would go
// through null.
void SetText(const Ref<Label>& label, const std::string& text) {
    if (label) label->SetText(text);
}

/// The panels stand on paper, where the white of an unchanged value would not read: it is written in ink instead.
Color OnPaper(Color color) {
    // Just an exact white is swapped. The colours for raised and lowered values pass through
    // unchanged, so they still tell the player which way a bonus goes.
    constexpr Color kInk = Color::FromBytes(0x33, 0x26, 0x1c);
    return color == Color::White() ? kInk : color;
}

// Null means that the type has no mallet sprite; ShowItemIcon then leaves the sprite name alone.
const char* MalletOf(item_param::eType type) {
    switch (type) {
        case item_param::eType::e_GearGrantExtraAbility: return "UI_main_koduchi_03";
        case item_param::eType::e_GearLimitBreak: return "UI_main_koduchi_02";
        case item_param::eType::e_GearEnpower: return "UI_main_koduchi";
        default: return nullptr;
    }
}

}  // namespace

namespace exchange {

// The tests all come before the first write, so a false result means that neither atlas nor sprite
// name was touched. The icon is loaded at run time, so false can be a passing state and a later
// call may succeed.
bool ShowTicketIcon(Sprite& sprite, int itemId) {
    const item_param::Ptr row = item_param::Get(itemId);
    if (!row || !ItemParam::Instance || !DynamicAssetMaker::Instance) return false;
    const AssetTicket handle = ItemParam::Instance->GetUIAtlasHandleLarge(row->m_LargeABVersionID);
    if (handle == 0) return false;
    const AtlasDynamicMaker::Atlases atlases = DynamicAssetMaker::Instance->GetAtlasArray(handle);
    if (atlases.empty() || !atlases.front()) return false;
    sprite.SetAtlas(atlases.front());
    sprite.SetSpriteName(ItemParam::GetGachaTicketIconTextureName(row->m_LargeABVersionID));
    return true;
}

void ShowItemIcon(Sprite& sprite, int itemId, Vector3 ticketScale, Vector3 itemScale) {
    const item_param::eType type = item_param::GetType(itemId);
    if (type == item_param::eType::e_GachaTicket) {
        // The scale changes only together with the icon. If the ticket's atlas is not there yet,
        // the old picture stays at its own scale and is not stretched to the ticket's.
        if (ShowTicketIcon(sprite, itemId)) sprite.Object()->SetLocalScale(ticketScale);
        return;
    }
    sprite.SetAtlas(Atlas::Common());
    sprite.Object()->SetLocalScale(itemScale);
    if (const char* mallet = MalletOf(type)) sprite.SetSpriteName(mallet);
}

}  // namespace exchange

// ---- The list button

DEFINE_COMPONENT(ExchangeListButtonController) {
    BINDS(m_LockObject, m_SpriteSelectCursor, m_SpriteFrame, m_SpriteIcon, m_SpriteLockIcon, m_SpriteSoldOut,
          m_LabelName, m_LabelDescription, m_LabelCount, m_LabelValue);
    // The cost icon is tested for null before use, in UpdateCostSprite, while the sprites and
    // labels bound above are used without a test.
    SETTINGS(m_SpriteCostIcon, m_bGemSet);
}

void ExchangeListButtonController::UpdateInfo(const ExchangeItemPtr& item, bool select) {
    using GameServer::ePresentKind;
    // Stored before the test below, so after a call with an empty item GetItemInfo reports that
    // empty item although the cell still shows its earlier texts.
    m_ItemInfo = item;
    if (!item || !item->m_Item) return;
    const RDHTypes::ExchangeShopItem& good = *item->m_Item;
    // Must come before the switch: the functions called there overwrite this name with the master
    // row's, and when the row is missing this one remains.
    m_LabelName->SetText(good.name);
    // ShowCommander and ShowGear set only the sprite name of the frame, so the atlas in which that
    // name is looked up has to be in place before them. The building and item functions set it
    // themselves, in the gem set too.
    if (!m_bGemSet) m_SpriteFrame->SetAtlas(Atlas::Common());
    switch (good.kind) {
        case ePresentKind::COMMANDER: ShowCommander(good.itemId); break;
        case ePresentKind::GEAR: ShowGear(good.itemId); break;
        case ePresentKind::BUILDING: ShowBuilding(good.itemId); break;
        // Items, and the gem exchange's other goods, which are items too, show the item's picture: a reused cell
        // would otherwise keep the picture of the good that it showed before.
        case ePresentKind::ITEM:
        case ePresentKind::OTHER: ShowItem(good.itemId); break;
        default: break;
    }
    // With a master row this repeats the scale already set. Without one, ShowCommander or ShowGear
    // returned before scaling, and this is the line that gives the icon its size.
    if (!m_bGemSet && (good.kind == ePresentKind::COMMANDER || good.kind == ePresentKind::GEAR))
        m_SpriteIcon->Object()->SetLocalScale(SPRITE_SIZE_ARRAY_GEAR_OR_COMMADER);
    m_LabelDescription->SetText(exchange::EndText(*item));
    m_LabelCount->SetText(exchange::CountText(*item));
    m_LabelValue->SetText(std::to_string(good.cost));
    // Reads the good from m_ItemInfo, not from a parameter, and so depends on the assignment at
    // the top.
    ShowCover();
    Select(select);
}

void ExchangeListButtonController::ShowCommander(int cardId) {
    const CardParam::Ptr row = CardParam::Get(cardId);
    if (!row) return;
    m_SpriteIcon->SetAtlas(SmallIconLoader::GetInstance().GetIcon(cardId));
    m_SpriteIcon->SetSpriteName(SmallIconLoader::GetSpriteName(cardId));
    m_SpriteIcon->Object()->SetLocalScale(SPRITE_SIZE_ARRAY_GEAR_OR_COMMADER);
    m_SpriteFrame->SetSpriteName(CardUtil::CreateCardIconFrameTextureName(row->m_JobType, false, false, false));
    m_SpriteFrame->Object()->SetLocalScale(FRAME_SIZE_COMMANDER);
    m_LabelName->SetText(row->m_Name);
}

void ExchangeListButtonController::ShowGear(int gearId) {
    // Row and icon are both asked for at level 1, the level at which the gear panel shows the good
    // as well.
    const GearParam::Ptr row = GearParam::Get(gearId, 1);
    if (!row) return;
    m_SpriteIcon->SetAtlas(GearIconLoader::GetInstance().GetIcon(gearId, 1));
    m_SpriteIcon->SetSpriteName(GearUtil::CreateGearIconTextureName(row->m_IconTextureID));
    m_SpriteIcon->Object()->SetLocalScale(SPRITE_SIZE_ARRAY_GEAR_OR_COMMADER);
    m_SpriteFrame->SetSpriteName(GearUtil::CreateGearIconFrameTextureName(row->m_Rank));
    m_SpriteFrame->Object()->SetLocalScale(FRAME_SIZE_GEAR);
    m_LabelName->SetText(row->m_Name);
}

void ExchangeListButtonController::ShowBuilding(int buildingId) {
    const BuildingParam::Ptr row = BuildingParam::Get(buildingId);
    if (!row) return;
    // The icon's parent is scaled down with the rest of the picture; the building's size is meant on screen.
    const Ref<SceneObject> parent = m_SpriteIcon->Object()->Parent();
    const Vector3 scale = parent ? parent->LocalScale() : Vector3{1, 1, 1};
    PictureSizes sizes = SPRITE_SIZE_ARRAY_BUILDING;
    // Dividing by the parent's scale cancels it. Under a parent scaled to 0.5, a width of 82 is
    // set as 164 and comes out as 82 again. Both scale components must therefore be other than
    // zero.
    for (Vector2& size : sizes) size = {size.x / scale.x, size.y / scale.y};
    // A cell has no shadow sprite, hence the null; the building panel passes its own if it has
    // one.
    ShowBuildingPicture(*m_SpriteIcon, nullptr, *row, sizes);
    m_SpriteFrame->SetAtlas(Atlas::Common());
    m_SpriteFrame->SetSpriteName(BUILDING_FRAME);
    m_SpriteFrame->Object()->SetLocalScale(FRAME_SIZE_BUILDING);
    m_LabelName->SetText(row->m_Name);
}

void ExchangeListButtonController::ShowItem(int itemId) {
    const item_param::Ptr row = item_param::Get(itemId);
    if (!row) return;
    m_LabelName->SetText(row->m_Name);
    exchange::ShowItemIcon(*m_SpriteIcon, itemId, SPRITE_SIZE_ARRAY_TICKET, SPRITE_SIZE_ARRAY_KODUCHI);
    m_SpriteFrame->SetAtlas(Atlas::Common());
    m_SpriteFrame->SetSpriteName(ITEM_FRAME);
}

void ExchangeListButtonController::ShowCover() {
    const bool soldOut = m_ItemInfo->IsSoldOut();
    // Sold out wins over locked: a good that is both gets the sold-out mark, since the lock icon
    // shows only when soldOut is false. In the gem set the lock flag is not looked at, so a locked
    // good with stock left stays uncovered.
    const bool covered = soldOut || (!m_bGemSet && m_ItemInfo->m_bLock);
    m_LockObject->SetActive(covered);
    if (!covered) return;
    m_SpriteSoldOut->Object()->SetActive(soldOut);
    m_SpriteLockIcon->Object()->SetActive(!soldOut);
}

void ExchangeListButtonController::Select(bool select) {
    m_SpriteSelectCursor->Object()->SetActive(select);
}

void ExchangeListButtonController::UpdateCostSprite(int ticketID) {
    // An id of zero or less stands for no paying ticket and leaves the cost icon as it is. The
    // result is dropped, so if the ticket's icon has not arrived, this has to be called again for
    // it to appear.
    if (m_SpriteCostIcon && ticketID > 0) exchange::ShowTicketIcon(*m_SpriteCostIcon, ticketID);
}

// ---- The building panel

DEFINE_COMPONENT(ExchangeBuildingInfo) {
    BINDS(m_SpriteBuilding, m_LabelName, m_LabelType, m_LabelMoney, m_LabelBuildingTime, m_LabelKome,
          m_LabelProductTime, m_LabelExplain);
    // Both sprites may be absent, and UpdateInfo tests each one before it uses it.
    SETTINGS(m_SpriteShadow, m_SpriteExplainBG);
}

void ExchangeBuildingInfo::UpdateInfo(const ExchangeItemPtr& item) {
    if (!item || !item->m_Item) return;
    const BuildingParam::Ptr row = BuildingParam::Get(item->m_Item->itemId);
    if (!row) return;
    if (m_SpriteShadow) m_SpriteShadow->Object()->SetActive(true);
    ShowBuildingPicture(*m_SpriteBuilding, m_SpriteShadow ? m_SpriteShadow.Get() : nullptr, *row, SPRITE_SIZE_ARRAY);
    m_LabelName->SetText(row->m_Name);
    m_LabelType->SetText(
        fmt::format("{}・{}", BuildingUtil::ItemText(row->m_Item), BuildingUtil::ClassText(row->m_Class)));
    m_LabelMoney->SetText(std::to_string(row->m_Commerce));
    m_LabelKome->SetText(std::to_string(row->m_Meal));
    m_LabelProductTime->SetText(exchange::TimeText(row->m_ProductTime));
    m_LabelBuildingTime->SetText(exchange::TimeText(row->m_BuildingTime));
    // The breaks have to be turned into newlines before the count below, which looks for newlines
    // only.
    const std::string explanation = Text::Replace(row->m_Explanation, "<br>", "\n");
    m_LabelExplain->SetText(explanation);
    if (m_SpriteExplainBG) {
        const auto breaks = std::ranges::count(explanation, '\n');
        Vector3 size = m_SpriteExplainBG->Object()->LocalScale();
        // Counts breaks, not lines: three breaks, which make four lines, give the height of 120,
        // and two breaks give 100. Lines that the label wraps by itself are not counted.
        size.y = breaks >= 3 ? EXPLAIN_BG_TALL_HEIGHT : EXPLAIN_BG_SHORT_HEIGHT;
        m_SpriteExplainBG->Object()->SetLocalScale(size);
    }
}

// ---- The card panel

DEFINE_COMPONENT(ExchangeCardInfo) {
    BINDS(m_SpriteFrame, m_SpriteIcon, m_SpriteJobIcon, m_LabelName, m_LabelRarity, m_LabelCost, m_LabelLevel,
          m_LabelAgility, m_LabelSoldier, m_LabelAttack, m_LabelDefence, m_LabelInteligence, m_LabelBattleSkill,
          m_LabelCastleSkill);
}

void ExchangeCardInfo::UpdateInfo(const ExchangeItemPtr& item) {
    if (!item || !item->m_Item) return;
    const int cardId = item->m_Item->itemId;
    const CardParam::Ptr row = CardParam::Get(cardId);
    if (!row) return;
    // A level 1 card built just for this panel. The statistics come from it and not from the row,
    // and its intelligence also selects the skill rows further down.
    const CardData card(cardId, 1);
    m_SpriteIcon->SetAtlas(SmallIconLoader::GetInstance().GetIcon(cardId));
    m_SpriteIcon->SetSpriteName(SmallIconLoader::GetSpriteName(cardId));
    m_SpriteFrame->SetSpriteName(CardUtil::CreateCardIconFrameTextureName(row->m_JobType, false, false, false));
    // The flag turns true from rarity 6 on; a card of rarity 5 still gets the plain choice.
    m_SpriteJobIcon->SetSpriteName(UnitUtil::JobIconName(static_cast<int>(row->m_JobType), row->m_Rarity > 5));
    m_LabelName->SetText(row->m_Name);
    m_LabelRarity->SetText(UnitUtil::RarityName(row->m_Rarity, 0));
    m_LabelCost->SetText(std::to_string(row->m_Cost));
    m_LabelLevel->SetText(std::to_string(card.lv));
    m_LabelAgility->SetText(std::to_string(card.agility));
    m_LabelSoldier->SetText(std::to_string(card.soldier));
    m_LabelAttack->SetText(std::to_string(card.attack));
    m_LabelDefence->SetText(std::to_string(card.defence));
    m_LabelInteligence->SetText(std::to_string(card.inteligence));
    // Both lines are reset first because the panel is reused: a card without skills would
    // otherwise keep those of the card shown before it.
    m_LabelBattleSkill->SetText(kNoSkill);
    m_LabelCastleSkill->SetText(kNoSkill);
    // An id of -1 means no skill. For other ids the card's intelligence picks the row, and with it
    // the level that is printed.
    if (row->m_BattleSkill1 != -1) {
        if (const auto skill = BattleSkillParam::GetByIntelligence(row->m_BattleSkill1, card.inteligence))
            m_LabelBattleSkill->SetText(fmt::format("{} Lv.{}", skill->m_Name, skill->m_Lv));
    }
    const int city = row->m_PoliticsSkill1;
    if (city == -1) return;
    // The two kinds of castle skill live in separate tables, and the id decides which one is
    // asked. The bound itself is excluded: 10001000 is looked up in CitySkillParam, 10001001 in
    // CitySkillParam_Battle.
    if (city > CITY_BATTLE_SKILL_FIRST) {
        if (const auto skill = CitySkillParam_Battle::GetByIntelligence(city, card.inteligence))
            m_LabelCastleSkill->SetText(fmt::format("{} Lv.{}", skill->m_Name, skill->m_Lv));
    } else if (const auto skill = CitySkillParam::GetByIntelligence(city, card.inteligence)) {
        m_LabelCastleSkill->SetText(fmt::format("{} Lv.{}", skill->m_Name, skill->m_Lv));
    }
}

// ---- The gear panel

DEFINE_COMPONENT(ExchangeGearInfo) {
    BINDS(m_SpriteFrame, m_SpriteIcon, m_SpriteGearTargetJobArray, m_LabelName, m_LabelLevel, m_LabelAgility,
          m_LabelSoldier, m_LabelAttack, m_LabelDefence, m_LabelInteligence, m_LabelDescription1, m_LabelDescription2);
}

void ExchangeGearInfo::UpdateInfo(const ExchangeItemPtr& item) {
    if (!item || !item->m_Item) return;
    const int gearId = item->m_Item->itemId;
    const GearParam::Ptr row = GearParam::Get(gearId, 1);
    if (!row) return;
    // The picture shows, in its frame, once it has loaded: an empty frame would look broken meanwhile.
    m_eLoadGearID = gearId;
    // Also hides the picture when the same gear is chosen again; GearIconLoading then finds that
    // the ids match and shows it once more without a new load.
    ShowPicture(false, false);
    m_SpriteFrame->SetSpriteName(GearUtil::CreateGearIconFrameTextureName(row->m_Rank));
    for (size_t job = 0; job < m_SpriteGearTargetJobArray.size(); ++job) {
        // m_Job is a bit mask whose bit n belongs to sprite n, so the order of the sprite array
        // matters. The shift binds tighter than the and: a mask of 5 (binary 101) lights sprites 0
        // and 2 and dims the others.
        const bool fits = (row->m_Job >> job & 1) != 0;
        m_SpriteGearTargetJobArray[job]->SetColor(fits ? SPRITE_COLOR_ENABLED : SPRITE_COLOR_DISABLED);
    }
    using eStat = GearParam::eStat;
    m_LabelName->SetText(row->m_Name);
    m_LabelLevel->SetText("1");
    m_LabelAgility->SetText(std::to_string(row->m_Agility_fix));
    // Agility is a signed flat figure, coloured here by its sign: 3 gets the colour for up, -2 the
    // one for down, and 0 goes through white to ink. The four bonuses below get text and colour
    // from the gear's own functions instead.
    m_LabelAgility->SetColor(OnPaper(row->m_Agility_fix > 0   ? GearUtil::LABELCOLOR_UP
                                     : row->m_Agility_fix < 0 ? GearUtil::LABELCOLOR_DOWN
                                                              : Color::White()));
    const std::pair<Ref<Label>&, eStat> bonuses[] = {{m_LabelSoldier, eStat::Strength},
                                                     {m_LabelAttack, eStat::Attack},
                                                     {m_LabelDefence, eStat::Defence},
                                                     {m_LabelInteligence, eStat::Intelligence}};
    for (const auto& [label, stat] : bonuses) {
        label->SetText(GearParam::GetAddValueText(row, stat, "倍"));
        label->SetColor(OnPaper(GearUtil::GetAddValueColor(row, stat)));
    }
    m_LabelDescription1->SetText(Text::Replace(row->m_Desc, "<br>", "\n"));
    m_LabelDescription2->SetText(Text::Replace(row->m_Desc_effect, "<br>", "\n"));
}

// Makes one transition at most per call. Suppose gear B is chosen while A loads: A's load runs to
// its end, LoadComplete sees that the ids differ and releases A, the next call takes up B from
// Idle, and the one after that starts its load. Of several gears chosen meanwhile, only the last
// is loaded, since the request holds a single id.
void ExchangeGearInfo::GearIconLoading() {
    switch (m_eLoadState) {
        case LoadState::Idle:
            if (m_eLoadGearID < 0) return;
            // Taking the request also clears it, so an id of zero or more seen later means that a
            // gear was chosen after this load began.
            m_eCurrentGearID = std::exchange(m_eLoadGearID, -1);
            m_eLoadState = LoadState::LoadStart;
            return;
        case LoadState::LoadStart: return StartLoad();
        case LoadState::Loading: return ShowLoaded();
        case LoadState::LoadComplete:
            if (m_eLoadGearID < 0) return;
            if (m_eLoadGearID == m_eCurrentGearID) {
                // The same gear chosen again keeps its picture, which its choice has hidden.
                m_eLoadGearID = -1;
                ShowPicture(true, true);
                return;
            }
            // The next step loads the gear asked for.
            ReleasePicture();
            return;
    }
}

void ExchangeGearInfo::StartLoad() {
    // A null row and a missing picture row end in the same branch below, which returns to Idle; a
    // gear chosen in the meantime is still taken up from there.
    const GearParam::Ptr row = GearParam::Get(m_eCurrentGearID, 1);
    const auto picture = row ? ABVersionParam::Get(row->m_CardTextureID) : nullptr;
    if (!picture || !DynamicAssetMaker::Instance) {
        // Nothing to wait for: the frame of its rank stands alone.
        ShowPicture(false, true);
        m_eCurrentGearID = -1;
        m_eLoadState = LoadState::Idle;
        return;
    }
    // Kept as a copy because the file name is needed again in ShowLoaded, which runs in a later
    // frame.
    m_LoadABVersionParam = *picture;
    m_unLoadHandle = DynamicAssetMaker::Instance->CreateAtlas(
        picture->Path(), picture->m_Version,
        {.loadType = AtlasDynamicMaker::eLoadType::ABundle, .order = kLargeGearOrder, .cell = Vector2(256)});
    m_eLoadState = LoadState::Loading;
}

void ExchangeGearInfo::ShowLoaded() {
    // While the load is running the state stays Loading, so the next Update asks again.
    if (!DynamicAssetMaker::Instance->Sync(m_unLoadHandle)) return;
    const auto atlases = DynamicAssetMaker::Instance->GetAtlasArray(m_unLoadHandle);
    const std::shared_ptr<Atlas> atlas = atlases.empty() ? nullptr : atlases.front();
    m_SpriteIcon->SetAtlas(atlas);
    // The sprite's name is the file's name followed by 0000, so a file called abc is looked up as
    // abc0000.
    m_SpriteIcon->SetSpriteName(m_LoadABVersionParam->m_FileName + "0000");
    ShowPicture(true, true);
    // Uses the same order that was handed over when the atlas was created; change both through the
    // constant.
    if (atlas && atlas->GetMaterial()) atlas->GetMaterial()->queue = kLargeGearOrder;
    m_eLoadState = LoadState::LoadComplete;
}

void ExchangeGearInfo::ShowPicture(bool icon, bool frame) {
    m_SpriteIcon->Object()->SetActive(icon);
    m_SpriteFrame->Object()->SetActive(frame);
}

void ExchangeGearInfo::ReleasePicture() {
    // The ticket is reset below, so a second call, such as OnDestroy after a release, does not
    // destroy the same asset twice. The maker is tested because this also runs during teardown.
    if (m_unLoadHandle != kNoTicket && DynamicAssetMaker::Instance)
        DynamicAssetMaker::Instance->DestroyAsset(m_unLoadHandle);
    m_unLoadHandle = kNoTicket;
    m_eCurrentGearID = -1;
    m_eLoadState = LoadState::Idle;
}

void ExchangeGearInfo::GearIconDestroy() {
    ReleasePicture();
    // ReleasePicture leaves the request standing; without this line the next step from Idle would
    // begin loading it again.
    m_eLoadGearID = -1;
}

// ---- The item panel

DEFINE_COMPONENT(ExchangeItemPanel) {
    BINDS(m_SpriteItem, m_SpriteFrame, m_LabelName);
    // These two labels may be absent, so UpdateInfo writes them through SetText, which skips a
    // null one.
    SETTINGS(m_LabelDescription, m_LabelAmount);
}

std::string ExchangeItemPanel::AmountText(const RDHTypes::ExchangeShopItem& good) {
    // The server hands over `amount` of the item for each exchange; a good that names none brings one.
    const int amount = std::max(good.amount, 1);
    const bool ticket = item_param::GetType(good.itemId) == item_param::eType::e_GachaTicket;
    return fmt::format("{}{}", amount, ticket ? "枚" : "個");
}

void ExchangeItemPanel::UpdateInfo(const ExchangeItemPtr& item) {
    if (!item || !item->m_Item) return;
    const item_param::Ptr row = item_param::Get(item->m_Item->itemId);
    if (!row) return;
    m_LabelName->SetText(row->m_Name);
    SetText(m_LabelDescription, row->m_Description);
    SetText(m_LabelAmount, AmountText(*item->m_Item));
    exchange::ShowItemIcon(*m_SpriteItem, row->m_ItemId, SPRITE_SIZE_ARRAY_TICKET, SPRITE_SIZE_ARRAY_KODUCHI);
    // Shares the cell's frame name, so the chosen item looks the same in list and panel. Only the
    // name is set here; the frame's atlas is left as it is.
    m_SpriteFrame->SetSpriteName(ExchangeListButtonController::ITEM_FRAME);
}

}  // namespace tw
