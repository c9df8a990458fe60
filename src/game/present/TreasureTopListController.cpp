/*
 * Lists the treasure boxes and plays the opening of the taken ones before the receipt window
 * appears. ShowReceipt turns the taken boxes into a queue of TreasureInfo and puts the page into
 * eOpening; from then on AfterUpdateMain drives UpdateOpening, which moves m_OpeningState by at
 * most one step per call. Each queue entry goes through box, flash and picture and is then popped,
 * until OpenReceiptAfterOpening cleans up and opens the window with the state kept in
 * m_ReceiptState. The touch and skip handlers only set a flag or a step for the next update to act
 * on. The box textures are held through loaders made in AfterSetup, which need Release before they
 * are dropped.
 */
#include "game/present/TreasureTopListController.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/SceneObject.h"
#include "game/core/assets/DynamicAssetMaker.h"
#include "game/core/assets/EnpowerAnimBGLoader.h"
#include "game/data/GlobalData.h"
#include "game/effects/composite/TreasureBoxOpenAnimation.h"
#include "game/effects/runtime/FlashAnimation.h"
#include "game/master/ABVersionParam.h"
#include "game/master/BuildingParam.h"
#include "game/master/CardParam.h"
#include "game/master/GameMessage.h"
#include "game/master/GearParam.h"
#include "game/ui/ItemParam.h"
#include "game/ui/PartShown.h"
#include "messages/treasure_box.h"
#include "widgets/Atlas.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"

namespace tw {
namespace {

using Box = GameServer::eTreasureBoxType;

struct BoxLook {
    Box type;
    GameMessage::eID name;
    const char* sprite;
};
// Rows are found by type and not by position, so their order is free; the sprite numbers do not
// follow it either, as 05 and 06 stand before 04. A kind without a row here gets an empty title
// and sprite name in its cell.
constexpr BoxLook kBoxes[] = {
    {Box::IRON, Msg::PresentTreasureBoxNameIron, "UI_main_takara_00"},
    {Box::SILVER, Msg::PresentTreasureBoxNameSilver, "UI_main_takara_01"},
    {Box::GOLD, Msg::PresentTreasureBoxNameGold, "UI_main_takara_02"},
    {Box::MAKIE, Msg::PresentTreasureBoxNameMakie, "UI_main_takara_03"},
    {Box::MAKIE_BULE, Msg::PresentTreasureBoxNameBlueMakie, "UI_main_takara_05"},
    {Box::MAKIE_PURPLE, Msg::PresentTreasureBoxNamePurpleMakie, "UI_main_takara_06"},
    {Box::GEKITOH, Msg::PresentTreasureBoxNameGekitoh, "UI_main_takara_04"},
};

/// The first box's place, from the top middle of the list.
constexpr Vector2 kFirstCell{-306, -104};

using Kind = GameServer::ePresentKind;
using eOpening = TreasureTopListController::eOpeningState;
/// The queue of the box's pictures, among the town's textures.
constexpr int kCastleTexLow = 2100;
/// The opening's flash starts once the box's clip is half played.
constexpr float kFlashAt = 0.5f;

}  // namespace

// ---- A box

DEFINE_COMPONENT(TreasureTopCellController) {
    BINDS(m_LabelTitle, m_LabelLimit, m_SpriteTreasureIcon);
}

std::string TreasureTopCellController::LimitText(const DateTime& expireAt) {
    return fmt::format("受取期間 {}月{}日 {}時{}分", expireAt.Month(), expireAt.Day(), expireAt.Hour(),
                       expireAt.Minute());
}

// The cells are reused as the list scrolls, so title, icon and limit are written on each call,
// even for an unknown kind; otherwise the previous box's name and picture would stay on the cell.
void TreasureTopCellController::UpdateData(const RDHTypes::PresentBox& box) {
    const auto look = std::ranges::find(kBoxes, box.treasureBoxType, &BoxLook::type);
    m_LabelTitle->SetText(look == std::end(kBoxes) ? std::string() : GameMessage::Get(look->name));
    m_SpriteTreasureIcon->SetSpriteName(look == std::end(kBoxes) ? "" : look->sprite);
    m_LabelLimit->SetText(LimitText(box.expireAt));
}

// ---- The pictures of a kind of box

TreasureBoxModelTextureAssetBandleLoader::TreasureBoxModelTextureAssetBandleLoader(int treasureRarity)
    : m_nTreasureRarity(treasureRarity), m_eABVersionID(ABVersionParam::GetTreasureboxID(treasureRarity)) {}

// Must be called repeatedly: one call requests the atlas, later ones poll the ticket until Sync
// reports it done. Once complete, further calls do nothing.
void TreasureBoxModelTextureAssetBandleLoader::Update() {
    switch (m_eState) {
        case State::Idle: {
            const ABVersionParam::Ptr row = ABVersionParam::Get(m_eABVersionID);
            // A kind whose bundle the table lacks counts as loaded: waiting for it would hold every take of the tab for
            // ever.
            if (!row || !DynamicAssetMaker::Instance) {
                m_eState = State::LoadComplete;
                return;
            }
            m_unLoadAtlasHandle = DynamicAssetMaker::Instance->CreateAtlas(
                row->Path(), row->m_Version,
                {.loadType = AtlasDynamicMaker::eLoadType::ABWithTXT, .order = kCastleTexLow, .cell = Vector2(0)});
            m_eState = State::LoadWait;
            return;
        }
        case State::LoadWait:
            if (DynamicAssetMaker::Instance->Sync(m_unLoadAtlasHandle)) m_eState = State::LoadComplete;
            return;
        case State::LoadComplete: return;
    }
}

// Gives the ticket back and returns to Idle. An Update after this would request the atlas again,
// so the page drops its loaders right after releasing them. A second call finds kNoTicket and
// destroys nothing twice.
void TreasureBoxModelTextureAssetBandleLoader::Release() {
    if (m_unLoadAtlasHandle != kNoTicket && DynamicAssetMaker::Instance) {
        DynamicAssetMaker::Instance->DestroyAsset(m_unLoadAtlasHandle);
    }
    m_unLoadAtlasHandle = kNoTicket;
    m_eState = State::Idle;
}

std::shared_ptr<Atlas> TreasureBoxModelTextureAssetBandleLoader::GetTexture() const {
    // Complete without a ticket is the case of a kind that has no bundle, or of a missing asset
    // maker. The ticket test therefore also keeps the next line from using a null Instance in that
    // case.
    if (m_eState != State::LoadComplete || m_unLoadAtlasHandle == kNoTicket) return nullptr;
    const auto atlases = DynamicAssetMaker::Instance->GetAtlasArray(m_unLoadAtlasHandle);
    return atlases.empty() ? nullptr : atlases.front();
}

// ---- The list

DEFINE_COMPONENT(TreasureTopListController) {
    BINDS(m_TreasureCellArray, m_GachaAnim, m_TreasureBoxOpenAnimaiton, m_TreasureGetAnimation, m_FlashAnimation,
          m_SpriteBG, m_BGLoader);
    HANDLERS(OnClickSkipButton, OnTouchOpening);
}

// Maps the server's kind of present to what the opening can show. Only commanders and gear set
// abVersionID, as they alone have a large picture to load; for the other kinds it stays -1.
std::optional<TreasureInfo> TreasureTopListController::MakeInfo(const RDHTypes::PresentBox& box) {
    using Type = TreasureInfo::TreasureType;
    // The box type doubles as the key of its texture: a box of type 10 is later matched by
    // BoxTexture to the loader that was built from the 10 in BOX_TYPES.
    TreasureInfo info{.id = box.itemId, .level = box.level, .treasureRarity = static_cast<int>(box.treasureBoxType)};
    switch (box.kind) {
        case Kind::RYO:
        case Kind::UNLIMITED_RYO:
            info.type = Type::Hougyoku;
            info.count = box.amount;
            info.name = "宝玉";
            return info;
        case Kind::BUILDING: {
            info.type = Type::BUILDING;
            info.count = box.amount;
            if (const BuildingParam::Ptr row = BuildingParam::Get(box.itemId)) info.name = row->m_Name;
            return info;
        }
        case Kind::COMMANDER:
            info.type = Type::Busyou;
            info.count = 1;
            // A missing master row does not drop the thing from the opening: it is still shown
            // once, with an empty name and abVersionID left at -1.
            if (const CardParam::Ptr row = CardParam::Get(box.itemId)) {
                info.abVersionID = row->m_CardTextureID;
                info.name = row->m_Name;
            }
            return info;
        case Kind::ITEM:
            info.type = Type::Item;
            info.count = box.amount;
            info.name = ItemParam::GetItemName(box.itemId);
            return info;
        case Kind::GEAR:
            info.type = Type::Kahou;
            info.count = 1;
            // Gear rows are keyed by id and level together, so the same id at another level may
            // give another name and picture.
            if (const GearParam::Ptr row = GearParam::Get(box.itemId, box.level)) {
                info.abVersionID = row->m_CardTextureID;
                info.name = row->m_Name;
            }
            return info;
        case Kind::BATTLE_POINT:
            info.type = Type::Ougon;
            info.count = box.amount;
            info.name = "黄金";
            return info;
        // ShowReceipt leaves such a box out of the queue, so it has no opening of its own; the
        // receipt still follows.
        default: return std::nullopt;
    }
}

void TreasureTopListController::AfterSetup(CastleList::eState state) {
    Super::AfterSetup(state);
    // Done before the state test, so the opening's parts are hidden even when another tab is being
    // set up.
    HideOpening();
    if (state != ServedState()) return;
    // Releases the tickets of an earlier setup first. Without it, a second setup would append
    // another set of loaders to the old one.
    UnloadTreasureBoxModelTextureAssetBandle();
    for (const int type : BOX_TYPES) m_Loaders.emplace_back(type);
}

// The page can be torn down in the middle of an opening, so the thing's picture, the box textures
// and the background are all released here, before the base class does its own part.
void TreasureTopListController::AfterDelete() {
    if (m_TreasureGetAnimation) m_TreasureGetAnimation->AtlasUnload();
    HideOpening();
    m_OpeningState = eOpening::eNone;
    UnloadTreasureBoxModelTextureAssetBandle();
    if (m_BGLoader) m_BGLoader->Release();
    Super::AfterDelete();
}

void TreasureTopListController::UnloadTreasureBoxModelTextureAssetBandle() {
    // The loader has no destructor that returns its ticket, so clearing the vector alone would
    // leave the atlases loaded.
    for (TreasureBoxModelTextureAssetBandleLoader& loader : m_Loaders) loader.Release();
    m_Loaders.clear();
}

bool TreasureTopListController::AreBoxTexturesLoaded() const {
    // True for an empty list as well, so an opening without loaders does not wait.
    return std::ranges::all_of(m_Loaders, &TreasureBoxModelTextureAssetBandleLoader::IsComplete);
}

// Null when no loader has this rarity, when its atlas is still loading, or when the kind has no
// bundle.
std::shared_ptr<Atlas> TreasureTopListController::BoxTexture(int treasureRarity) const {
    const auto loader = std::ranges::find(m_Loaders, treasureRarity, &TreasureBoxModelTextureAssetBandleLoader::Rarity);
    return loader == m_Loaders.end() ? nullptr : loader->GetTexture();
}

void TreasureTopListController::HideOpening() {
    using PartShown::Show;
    if (m_GachaAnim) m_GachaAnim->SetActive(false);
    Show(m_TreasureBoxOpenAnimaiton, false);
    Show(m_TreasureGetAnimation, false);
    Show(m_FlashAnimation, false);
}

// ---- The opening

// The grant is applied; the boxes open one thing after another before the receipt tells what came. A take with
// nothing to show goes to the receipt at once.
void TreasureTopListController::ShowReceipt(eState next) {
    // Kept because the window opens many updates later, from OpenReceiptAfterOpening, where the
    // argument is no longer at hand.
    m_ReceiptState = next;
    m_TreasureInfoList.clear();
    for (const PresentPtr& box : TakenPresents(next)) {
        if (auto info = MakeInfo(*box)) m_TreasureInfoList.push_back(std::move(*info));
    }
    if (m_TreasureInfoList.empty() || !m_GachaAnim) return OpenReceiptWindow(next);
    if (m_BGLoader) m_BGLoader->Load();
    m_OpeningState = eOpening::eLoadBackgroundTexture;
    SetPageState(eState::eOpening);
}

void TreasureTopListController::AfterUpdateMain() {
    // The loaders run in every page state, so the textures start loading while the player is still
    // looking at the list. They run before the opening, which can thus go on in the same update in
    // which the last one completes.
    for (TreasureBoxModelTextureAssetBandleLoader& loader : m_Loaders) loader.Update();
    // While the opening runs, the base class's update is skipped.
    if (GetPageState() == eState::eOpening) return UpdateOpening();
    Super::AfterUpdateMain();
}

void TreasureTopListController::UpdateOpening() {
    using PartShown::Show;
    switch (m_OpeningState) {
        case eOpening::eLoadBackgroundTexture:
            // Both the background and the textures of all kinds of box must be ready, not just
            // those of the taken box. A page without a background loader waits for the textures
            // alone.
            if ((m_BGLoader && !m_BGLoader->IsEnd()) || !AreBoxTexturesLoaded()) return;
            if (m_SpriteBG && m_BGLoader) {
                m_SpriteBG->SetAtlas(m_BGLoader->GetAtlas());
                m_SpriteBG->SetSpriteName(SPRITE_BG);
            }
            m_OpeningState = eOpening::eTreasureBoxOpenAnimationStart;
            return;
        case eOpening::eTreasureBoxOpenAnimationStart: return UpdateOpenAnimationStart();
        case eOpening::eTreasureBoxOpenAnimationWait: return UpdateOpenAnimationWait();
        case eOpening::eFlashAnimationStart:
            Show(m_FlashAnimation, true);
            // The callback captures its own copy of the box reference and not the page, and hides
            // the box behind the flash.
            m_FlashAnimation->Play([box = m_TreasureBoxOpenAnimaiton] { Show(box, false); });
            m_OpeningState = eOpening::eFlashAnimationWait;
            return;
        case eOpening::eFlashAnimationWait: return UpdateFlashAnimationWait();
        case eOpening::eTreasureBoxGetAnimationStart:
            if (m_TreasureInfoList.empty()) return;
            // Hidden here whichever way led to this step, so the thing never appears with the box
            // still open behind it.
            Show(m_TreasureBoxOpenAnimaiton, false);
            Show(m_TreasureGetAnimation, true);
            m_TreasureGetAnimation->Play(m_ShortSkipFlag);
            m_OpeningState = eOpening::eTreasureBoxGetAnimationWait;
            return;
        case eOpening::eTreasureBoxGetAnimationWait: return UpdateGetAnimationWait();
        case eOpening::eTreasureGetWindowOpen: return OpenReceiptAfterOpening();
        case eOpening::eNone: return;
    }
}

// A box whose kind gives nothing to show goes on to its window at once, rather than wait with its opening hidden.
void TreasureTopListController::UpdateOpenAnimationStart() {
    if (m_TreasureInfoList.empty()) {
        m_OpeningState = eOpening::eTreasureGetWindowOpen;
        return;
    }
    const TreasureInfo& info = m_TreasureInfoList.front();
    // The texture is set before the clip plays; it may be null for a kind without a bundle.
    m_TreasureBoxOpenAnimaiton->SetTexture(BoxTexture(info.treasureRarity));
    m_GachaAnim->SetActive(true);
    PartShown::Show(m_TreasureBoxOpenAnimaiton, true);
    m_TreasureBoxOpenAnimaiton->Play();
    // Requested while the box is still opening, so that the clip and the flash cover the loading
    // time.
    m_TreasureGetAnimation->AtlasLoadRequest(info);
    // Cleared for each queue entry: a tap shortens only the thing now being opened, and the next
    // box plays at full length.
    m_ShortSkipFlag = false;
    m_OpeningState = eOpening::eTreasureBoxOpenAnimationWait;
}

void TreasureTopListController::UpdateOpenAnimationWait() {
    // Tested before the clip's time, so a tap leaves out the flash altogether. Without a tap, the
    // flash starts once the normalized time reaches 0.5, while the box is still playing its second
    // half.
    if (m_ShortSkipFlag) {
        PartShown::Show(m_TreasureBoxOpenAnimaiton, false);
        m_OpeningState = eOpening::eTreasureBoxGetAnimationStart;
        return;
    }
    if (m_TreasureBoxOpenAnimaiton->NormalizedTime() >= kFlashAt) m_OpeningState = eOpening::eFlashAnimationStart;
}

void TreasureTopListController::UpdateFlashAnimationWait() {
    using PartShown::Show;
    if (m_ShortSkipFlag) {
        Show(m_TreasureBoxOpenAnimaiton, false);
        Show(m_FlashAnimation, false);
        m_OpeningState = eOpening::eTreasureBoxGetAnimationStart;
        return;
    }
    if (m_FlashAnimation->IsPlaying()) return;
    Show(m_FlashAnimation, false);
    m_OpeningState = eOpening::eTreasureBoxGetAnimationStart;
}

// Moves on to the next entry. With two things queued, the first pop leaves one and the box opens
// again; the second pop leaves none and the receipt is next.
void TreasureTopListController::UpdateGetAnimationWait() {
    if (m_TreasureGetAnimation->IsPlaying()) return;
    PartShown::Show(m_TreasureGetAnimation, false);
    // Unloaded before the next entry makes its own request on the same component.
    m_TreasureGetAnimation->AtlasUnload();
    m_TreasureInfoList.pop_front();
    m_OpeningState =
        m_TreasureInfoList.empty() ? eOpening::eTreasureGetWindowOpen : eOpening::eTreasureBoxOpenAnimationStart;
}

// Reached both at the natural end and by the skip button, so the queue may still hold entries and
// a picture may still be loaded; everything is cleared here in either case.
void TreasureTopListController::OpenReceiptAfterOpening() {
    HideOpening();
    if (m_TreasureGetAnimation) m_TreasureGetAnimation->AtlasUnload();
    if (m_BGLoader) m_BGLoader->Release();
    // Lets go of the sprite's reference too, as the loader has just released the atlas.
    if (m_SpriteBG) m_SpriteBG->SetAtlas(nullptr);
    m_TreasureInfoList.clear();
    m_OpeningState = eOpening::eNone;
    OpenReceiptWindow(m_ReceiptState);
}

// Only the step is changed here; hiding, unloading and opening the window follow in the next
// UpdateOpening.
void TreasureTopListController::OnClickSkipButton() {
    switch (m_OpeningState) {
        case eOpening::eTreasureBoxOpenAnimationStart:
        case eOpening::eTreasureBoxOpenAnimationWait:
        case eOpening::eTreasureBoxGetAnimationStart:
        case eOpening::eTreasureBoxGetAnimationWait: m_OpeningState = eOpening::eTreasureGetWindowOpen; return;
        default: return;
    }
}

// The flag outlives the box and flash steps: it cuts them short and is then passed to Play, which
// shortens the growth of the thing as well. A tap at eFlashAnimationStart still lets the flash
// begin, and the following update ends it.
void TreasureTopListController::OnTouchOpening() {
    if (m_OpeningState == eOpening::eTreasureBoxOpenAnimationWait || m_OpeningState == eOpening::eFlashAnimationStart ||
        m_OpeningState == eOpening::eFlashAnimationWait) {
        m_ShortSkipFlag = true;
    }
}

PresentList& TreasureTopListController::List() {
    return GlobalData::GetInstance().treasureBoxList;
}

// The 16 cells in lines of 4 make four rows, each 200 high, which are reused for however many
// boxes the list holds.
void TreasureTopListController::LayOutCells() {
    const int count = static_cast<int>(List().size());
    SetupRoop(count, CELLNUM, CELLHEIGHT, CELLMAXPERLINE, CELLCHANGEOFFSET, CLIPRANGE, ScrollType::eVertical);
    LayOutCellGrid(kFirstCell, CELLWIDTH);
    // The panel measures the cells where they now stand, so that the first row rests at its top.
    ResetLoop();
}

void TreasureTopListController::UpdateCell(int cellIndex, int dataIndex) {
    if (cellIndex < 0 || cellIndex >= static_cast<int>(m_TreasureCellArray.size())) return;
    TreasureTopCellController& cell = *m_TreasureCellArray[static_cast<size_t>(cellIndex)];
    // A cell whose data index falls outside the list is hidden: with 5 boxes, indices 0 to 4 are
    // shown and a cell given 5 goes dark.
    const bool shown = dataIndex >= 0 && dataIndex < static_cast<int>(List().size());
    cell.Object()->SetActive(shown);
    if (shown) cell.UpdateData(*List()[static_cast<size_t>(dataIndex)]);
}

// Finds the cell by the identity of its scene object, then asks the loop which data it carries
// now; -1 means that the object is none of this list's cells.
int TreasureTopListController::DataIndexOf(const Ref<SceneObject>& cell) const {
    const auto found =
        std::ranges::find_if(m_TreasureCellArray, [&](const auto& each) { return each->Object() == cell.Get(); });
    return found == m_TreasureCellArray.end() ? -1
                                              : GetDataIndex(static_cast<int>(found - m_TreasureCellArray.begin()));
}

}  // namespace tw
