/*
 * Leads a batch of drawn cards through the reveal as a state machine, of which UpdateMain runs one
 * state per call. The callers queue the cards, then Play or ShortPlay starts the batch: the first
 * picture and the backdrop load, the clip plays, and in the long form it stops for a swipe. After
 * each clip the card's detail may open, and UpdateSettle releases the picture and either moves to
 * the next card or hands the remaining tickets over for deletion. Cards, pictures and detail flags
 * sit in parallel queues, so every step that adds or takes an entry has to keep them aligned.
 */
#include "game/shop/gacha/ShopGachaAnimManager.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/SceneObject.h"
#include "engine/Scenes.h"
#include "engine/render/Material.h"
#include "game/core/SoundManager.h"
#include "game/core/assets/DynamicAssetMaker.h"
#include "game/core/screens/CommanderDetailView.h"
#include "game/master/CardParam.h"
#include "game/shop/gacha/GachaCardCell.h"
#include "game/shop/gacha/anim/ShopGachaAnimUIController.h"
#include "game/title/TutorialMainManager.h"
#include "game/ui/CommonBlackBoardController.h"
#include "game/ui/ConfirmWindow.h"
#include "game/ui/ScreenKit.h"
#include "widgets/Atlas.h"
#include "widgets/Label.h"
#include "widgets/Panel.h"
#include "widgets/Sprite.h"

namespace tw {
namespace {

/// A card's large picture is a bundle of one texture, whose sprite is its name and four digits.
constexpr const char* kPictureSuffix = "0000";

// A missing card or one without a master row counts as 0, which is still above the -1 that
// m_MaxRarity starts from.
int RarityOf(const CardPtr& card) {
    const CardParam::Ptr row = card ? CardParam::Get(card->cardID) : nullptr;
    return row ? row->m_Rarity : 0;
}

/// Below the tutorial's overlay, whose high root stands at depth -10 among the same layer's windows.
constexpr int kDetailDepthUnderTutorial = -20;

/// In the tutorial the detail lies under the tutorial's overlay, so that its barrier takes the touch that leaves the
/// detail and the navigator speaks over it; a panel on the detail's root keeps it there while the tutorial needs it.
void LayDetailUnderTutorial(const Ref<CommanderDetailView>& detail, bool under) {
    if (!detail) return;
    Ref<Panel> panel = detail->Object()->GetComponent<Panel>();
    // With no panel there is nothing to undo, so none is added merely to be switched off.
    if (!panel && !under) return;
    if (!panel) panel = detail->Object()->AddComponent<Panel>();
    panel->SetDepth(kDetailDepthUnderTutorial);
    panel->SetEnabled(under);
}

std::string NameOf(const CardPtr& card) {
    const CardParam::Ptr row = card ? CardParam::Get(card->cardID) : nullptr;
    return row ? row->m_Name : "";
}

}  // namespace

DEFINE_COMPONENT(ShopGachaAnimManager) {
    BINDS(m_Anim, m_AnimLayer, m_SkipObject, m_ShortBG, m_SpriteBG, m_UIController, m_LabelCount);
    HANDLERS(OnClickSkipButton);
}

Ref<ShopGachaAnimManager> ShopGachaAnimManager::Get() {
    if (Instance) return Instance;
    // Awake sets Instance while the layout is instantiated, so the return below gives the new
    // object, or an empty reference when the layout cannot be loaded.
    if (const auto layout = Template::Load(TEMPLATE_NAME)) layout->Instantiate();
    return Instance;
}

void ShopGachaAnimManager::Awake() {
    Instance = Ref<ShopGachaAnimManager>(this);
    Setup();
}

void ShopGachaAnimManager::OnDestroy() {
    // The test keeps the destruction of an older object from clearing a reference that already
    // points to a newer one.
    if (Instance.Get() == this) Instance = {};
}

void ShopGachaAnimManager::ShowLayer(bool shown) {
    if (m_AnimLayer) m_AnimLayer->SetActive(shown);
}

void ShopGachaAnimManager::Setup() {
    ShowLayer(false);
    if (m_UIController) m_UIController->Setup();
    m_TextureDataQueue.clear();
    m_TextureIDQueue.clear();
    m_CardDataQueue.clear();
    m_bDispDetailQueue.clear();
    m_DeleteTextureIDQueue.clear();
    // Any rarity from RarityOf that is 0 or more replaces this in SetCardData, so the first card
    // of a batch sets the maximum.
    m_MaxRarity = -1;
    if (m_SkipObject) m_SkipObject->SetActive(false);
    m_bPlayShort = false;
    if (m_ShortBG) m_ShortBG->SetActive(false);
}

void ShopGachaAnimManager::SetAnimKind(eKind kind) {
    if (m_Anim) m_Anim->SetKind(kind);
}

void ShopGachaAnimManager::SetCardData(const CardPtr& data, bool bDispDetail) {
    if (!data) return;
    m_CardDataQueue.push_back(data);
    const CardParam::Ptr row = CardParam::Get(data->cardID);
    const auto entry = row ? ABVersionParam::Get(row->m_CardTextureID) : nullptr;
    // A card without a picture still queues an empty entry; leaving it out would give the next
    // card's picture to this one.
    m_TextureDataQueue.push_back(entry ? std::optional(*entry) : std::nullopt);
    m_bDispDetailQueue.push_back(bDispDetail);
    // The maximum covers the whole batch and not the card on show: rarities 2, 5 and 3 leave 5,
    // which later picks the armour.
    m_MaxRarity = std::max(m_MaxRarity, RarityOf(data));
}

void ShopGachaAnimManager::SetDummyCardData(const CardPtr& data, const ABVersionParam::Element& abVersionParam,
                                            int maxRarity) {
    if (!data) return;
    m_CardDataQueue.push_back(data);
    m_TextureDataQueue.push_back(abVersionParam);
    m_bDispDetailQueue.push_back(false);
    // The caller's value replaces the maximum instead of being compared with it, so the last call
    // decides.
    m_MaxRarity = maxRarity;
}

void ShopGachaAnimManager::Start(bool isShort, bool isSingle) {
    // An empty batch stays idle. UpdateInitialize takes the front card without a test and depends
    // on this.
    m_State = m_CardDataQueue.empty() ? eState::eIdle : eState::eInitialize;
    m_bPlayShort = isShort;
    m_bSingle = isSingle;
    // The total is taken now, because the queue shrinks as cards are shown and the counter needs
    // the full number.
    m_Total = static_cast<int>(m_CardDataQueue.size());
    m_Shown = 0;
}

void ShopGachaAnimManager::Play() {
    Start(false, m_CardDataQueue.size() < 2);
    if (m_Anim) m_Anim->Initialize(0);
}

void ShopGachaAnimManager::ShortPlay() {
    Start(true, m_CardDataQueue.size() < 2);
}

void ShopGachaAnimManager::ShortPlayDummy() {
    // A dummy batch is never treated as single, even with one card, so the detail opens by the
    // queued flag alone.
    Start(true, false);
}

AssetTicket ShopGachaAnimManager::RequestPicture(const std::optional<ABVersionParam::Element>& entry) {
    // A missing entry gives kNoTicket, which callers queue like any other ticket. IsLoaded counts
    // it as ready, so a card without a picture cannot hold up the batch.
    if (!entry || !DynamicAssetMaker::Instance) return kNoTicket;
    return DynamicAssetMaker::Instance->CreateAtlas(
        entry->Path(), entry->m_Version,
        {.loadType = AtlasDynamicMaker::eLoadType::ABundle, .order = clsCommonDefine::BackGround, .cell = {512, 512}});
}

bool IsLoaded(AssetTicket ticket) {
    return ticket == kNoTicket || !DynamicAssetMaker::Instance || DynamicAssetMaker::Instance->Sync(ticket);
}

void ShopGachaAnimManager::UpdateMain() {
    switch (m_State) {
        case eState::eInitialize: UpdateInitialize(); break;
        case eState::eLoadInitialTexture:
            // Control goes back to eInitialize and not on to the clip: the second pass there finds
            // a queued ticket and starts playing.
            if (std::ranges::all_of(m_TextureIDQueue, IsLoaded) && IsLoaded(m_EnpowerAnimBGHandle)) {
                m_State = eState::eInitialize;
            }
            break;
        case eState::eZoomIn: UpdateZoomIn(); break;
        case eState::eWaitSwipe: UpdateWaitSwipe(); break;
        case eState::ePlayRest: UpdatePlayRest(); break;
        case eState::eCommanderDetail: UpdateCommanderDetail(); break;
        case eState::eAskOneMore: UpdateAskOneMore(); break;
        case eState::eSettle: UpdateSettle(); break;
        case eState::eWaitTextureCashing: UpdateWaitTextureCashing(); break;
        case eState::eWaitTextureDelete: UpdateWaitTextureDelete(); break;
        case eState::eIdle: return;
    }
    // The test uses the order of the enumerators, so a state placed between these two also loads
    // ahead. It reads m_State after the switch, so a call that has just entered ePlayRest already
    // requests the next picture.
    if (m_State >= eState::ePlayRest && m_State <= eState::eWaitTextureCashing) LoadAhead();
}

void ShopGachaAnimManager::LoadAhead() {
    // One request is made per call, and the queue is capped at TEXTURE_CASH_NUM, so a large batch
    // does not load all its pictures at once.
    if (m_TextureDataQueue.empty() || m_TextureIDQueue.size() >= TEXTURE_CASH_NUM) return;
    m_TextureIDQueue.push_back(RequestPicture(m_TextureDataQueue.front()));
    m_TextureDataQueue.pop_front();
}

void ShopGachaAnimManager::UpdateInitialize() {
    ShowLayer(true);
    // The first pass finds no ticket, requests the first picture and leaves to wait. The second
    // finds one in the queue, be it kNoTicket, and falls through to play. Without the test for an
    // empty ticket queue it would request the following card's picture and wait again.
    if (!m_TextureDataQueue.empty() && m_TextureIDQueue.empty()) {
        m_TextureIDQueue.push_back(RequestPicture(m_TextureDataQueue.front()));
        m_TextureDataQueue.pop_front();
        // The backdrop is requested once per batch; RegistDeleteTexture sets its handle back to
        // kNoTicket, which makes the next batch ask again.
        if (m_EnpowerAnimBGHandle == kNoTicket && DynamicAssetMaker::Instance) {
            m_EnpowerAnimBGHandle = DynamicAssetMaker::Instance->CreateAtlas(
                BG_ATLAS_PATH, 0, {.loadType = AtlasDynamicMaker::eLoadType::RSWithTXT, .order = 0});
        }
        kit::ShowBusy(true);
        m_State = eState::eLoadInitialTexture;
        return;
    }
    // The clip covers the whole screen, so the dimmer of the screen that started it goes.
    kit::ShowBusy(false);
    if (CommonBlackBoardController::Instance) CommonBlackBoardController::Instance->Hide();
    m_CurrentCardData = m_CardDataQueue.front();
    m_CardDataQueue.pop_front();
    m_LargeCharaHandle = m_TextureIDQueue.empty() ? kNoTicket : m_TextureIDQueue.front();
    if (!m_TextureIDQueue.empty()) m_TextureIDQueue.pop_front();
    // This has to come before the clip starts: Play reads the rarity to choose the get sound, and
    // PlayShort hides the ornaments that setting the rarity shows.
    ShowCurrentCard();
    if (m_SpriteBG && m_EnpowerAnimBGHandle != kNoTicket && DynamicAssetMaker::Instance) {
        m_SpriteBG->SetAtlas(DynamicAssetMaker::Instance->GetAtlas(m_EnpowerAnimBGHandle));
        m_SpriteBG->SetSpriteName(BG_SPRITE_NAME);
    }
    m_Anim->SetArmorRarity(m_MaxRarity);
    if (m_bPlayShort) {
        // In the short form skipping is possible at once; in the long form the button appears
        // after the swipe, in UpdateWaitSwipe.
        if (m_SkipObject) m_SkipObject->SetActive(true);
        if (m_ShortBG) m_ShortBG->SetActive(true);
        m_Anim->PlayShort(SHORT_PLAY_START_SEC);
        m_State = eState::ePlayRest;
    } else {
        m_Anim->Play(0);
        if (m_ShortBG) m_ShortBG->SetActive(false);
        m_State = eState::eZoomIn;
    }
    // The music stays down for the whole batch; UpdateSettle brings it back after the last card,
    // and UpdateWaitTextureDelete does so on the ways that bypass it.
    if (SoundManager::Instance) SoundManager::Instance->SetVolumBgm(0, 1);
}

void ShopGachaAnimManager::ShowCurrentCard() {
    ++m_Shown;
    // This takes one flag from the queue per card of a batch, so ShowCurrentCard must run exactly
    // once for each card.
    DecideDetail();
    const auto atlas = m_LargeCharaHandle != kNoTicket && DynamicAssetMaker::Instance
                           ? DynamicAssetMaker::Instance->GetAtlas(m_LargeCharaHandle)
                           : nullptr;
    const std::string sprite = atlas ? atlas->GetMaterial()->name + kPictureSuffix : "";
    const int rarity = RarityOf(m_CurrentCardData);
    m_Anim->SetRarity(rarity);
    m_Anim->SetCharaTexture(atlas, sprite);
    m_Anim->SetCharaCaption(NameOf(m_CurrentCardData), GachaCardCell::RarityText(rarity));
    // The third of ten cards reads "3/10"; a lone card has no counter.
    if (m_LabelCount) m_LabelCount->SetText(m_Total > 1 ? fmt::format("{}/{}", m_Shown, m_Total) : "");
}

void ShopGachaAnimManager::UpdateZoomIn() {
    // The clip is held on the first call that finds its time past the mark, so it may stand
    // slightly beyond it.
    if (m_Anim->GetAnimTime() <= PAUSE_SEC) return;
    m_Anim->Pause(true);
    if (m_UIController) m_UIController->EnableSwipeObject();
    m_State = eState::eWaitSwipe;
}

// Any release on the sensor opens the doors, whichever way the finger went.
void ShopGachaAnimManager::UpdateWaitSwipe() {
    // Without a UI controller there is no sensor to wait for, and the clip goes on at the next
    // call.
    if (m_UIController && !m_UIController->IsReleraseSencer()) return;
    if (m_UIController) m_UIController->DisableSwipeObject();
    m_Anim->Pause(false);
    if (m_SkipObject) m_SkipObject->SetActive(true);
    m_State = eState::ePlayRest;
}

void ShopGachaAnimManager::UpdatePlayRest() {
    // IsPlaying turns false when the clip's End runs, whether by itself or through the skip
    // button, so both ways arrive here.
    if (m_Anim->IsPlaying()) return;
    if (m_bShowDetail) return OpenDetail();
    // The clip's ground stays up for the next card, which may still be loading.
    if (m_SkipObject) m_SkipObject->SetActive(false);
    if (m_ShortBG) m_ShortBG->SetActive(false);
    m_State = eState::eSettle;
}

void ShopGachaAnimManager::DecideDetail() {
    // A lone card opens its detail whatever its flag says. In a larger batch the flag decides, and
    // a missing flag means no detail.
    m_bShowDetail = m_bSingle;
    if (!m_bSingle && !m_bDispDetailQueue.empty()) {
        m_bShowDetail = m_bDispDetailQueue.front();
        m_bDispDetailQueue.pop_front();
    }
}

void ShopGachaAnimManager::HideClip() {
    ShowLayer(false);
    if (m_SkipObject) m_SkipObject->SetActive(false);
    if (m_ShortBG) m_ShortBG->SetActive(false);
}

// The detail shows a copy of the picture that the clip has loaded, so that it needs no load of its own.
void ShopGachaAnimManager::OpenDetail() {
    const Ref<CommanderDetailView> detail = CommanderDetailView::Instance;
    // The ticket stays with this class while the detail is open; UpdateSettle releases it
    // afterwards.
    if (detail) detail->ShowCommanderWithPicture(m_CurrentCardData, m_LargeCharaHandle);
    HideClip();
    // If there is no detail view the batch moves on as if none had been asked for.
    m_State = detail ? eState::eCommanderDetail : eState::eSettle;
    if (!detail) return;
    if (const Ref<TutorialMainManager> tutorial = TutorialMainManager::Instance()) {
        // The tutorial's barrier takes the touches over the detail, and any touch leaves it.
        LayDetailUnderTutorial(detail, true);
        tutorial->ShowBarrierHi(true);
        return;
    }
    // A special commander has the navigator tell of him over his detail, the first time one is drawn.
    if (m_CurrentCardData && TutorialMainManager::StartSpecialBushoChapter({m_CurrentCardData->cardID}))
        LayDetailUnderTutorial(detail, true);
}

void ShopGachaAnimManager::UpdateCommanderDetail() {
    const Ref<CommanderDetailView> detail = CommanderDetailView::Instance;
    if (!detail) {
        m_State = eState::eSettle;
        return;
    }
    if (!detail->ReadBack()) return;
    const Ref<TutorialMainManager> tutorial = TutorialMainManager::Instance();
    if (!tutorial) {
        // The panel may have been switched on for the special commander's chapter, so it is
        // switched off here too; without a panel the call does nothing.
        LayDetailUnderTutorial(detail, false);
        detail->HideCommander();
        m_State = eState::eSettle;
        return;
    }
    tutorial->ShowBarrierHi(false);
    // The state changes before the tutorial is called, so whichever way the question is put, the
    // next call already looks for its answer.
    m_State = eState::eAskOneMore;
    // The tutorial's next step has the navigator speak first, then asks the question itself.
    if (tutorial->GetStep() == TutorialMainManager::eState::eGacha_05_TouchYes) return tutorial->gotoNextState();
    tutorial->AskKeepDrawnCommander();
}

// Yes keeps the commander and lets the tutorial go on. No goes back to his detail, which asks again when it is left,
// so that the tutorial cannot be left standing without its commander.
void ShopGachaAnimManager::UpdateAskOneMore() {
    ConfirmWindow* confirm = ConfirmWindow::Instance.Get();
    // The answer is read only while the window is open, so one that is still opening or closing is
    // not taken for a reply.
    if (!confirm || confirm->GetWindowState() != CommonWindowController::eWindowState::eOpen) return;
    const ConfirmWindow::eAnswer answer = confirm->GetAnswer();
    if (answer != ConfirmWindow::eAnswer::eYes && answer != ConfirmWindow::eAnswer::eNo) return;
    if (CommonBlackBoardController::Instance) CommonBlackBoardController::Instance->Hide();
    confirm->Close();
    const Ref<TutorialMainManager> tutorial = TutorialMainManager::Instance();
    // The detail was never hidden, so going back needs just the barrier and the state. Without a
    // tutorial either answer goes on to settle the card.
    if (answer == ConfirmWindow::eAnswer::eNo && tutorial) {
        tutorial->ShowBarrierHi(true);
        m_State = eState::eCommanderDetail;
        return;
    }
    if (const Ref<CommanderDetailView> detail = CommanderDetailView::Instance) {
        detail->HideCommander();
        LayDetailUnderTutorial(detail, false);
    }
    m_State = eState::eSettle;
    if (answer == ConfirmWindow::eAnswer::eYes && tutorial) tutorial->gotoNextState();
}

// A later card of the same commander shares the ticket, which stays until that card is done.
void ShopGachaAnimManager::UpdateSettle() {
    // With ticket 7 on show and 7 and 9 waiting, 7 is kept; when its last card settles, the queue
    // no longer holds it and it is released. The count sees requested tickets only, not entries
    // still waiting in m_TextureDataQueue.
    const bool isShared = std::ranges::count(m_TextureIDQueue, m_LargeCharaHandle) > 0;
    if (!isShared && m_LargeCharaHandle != kNoTicket && DynamicAssetMaker::Instance) {
        DynamicAssetMaker::Instance->DestroyAsset(m_LargeCharaHandle);
    }
    if (m_CardDataQueue.empty()) {
        if (SoundManager::Instance) SoundManager::Instance->SetVolumBgm(1, 1);
        RegistDeleteTexture();
        m_MaxRarity = -1;
        m_State = eState::eWaitTextureDelete;
        return;
    }
    m_CurrentCardData = m_CardDataQueue.front();
    m_CardDataQueue.pop_front();
    // LoadAhead has run on each call since ePlayRest, so the next card's ticket is normally here.
    // An empty queue gives kNoTicket, and the card plays without a picture.
    m_LargeCharaHandle = m_TextureIDQueue.empty() ? kNoTicket : m_TextureIDQueue.front();
    if (!m_TextureIDQueue.empty()) m_TextureIDQueue.pop_front();
    // A picture that is ready starts the next clip in this same call, without the busy sign.
    if (IsLoaded(m_LargeCharaHandle)) return NextCard();
    kit::ShowBusy(true);
    m_State = eState::eWaitTextureCashing;
}

void ShopGachaAnimManager::UpdateWaitTextureCashing() {
    if (!IsLoaded(m_LargeCharaHandle)) return;
    kit::ShowBusy(false);
    NextCard();
}

void ShopGachaAnimManager::NextCard() {
    ShowCurrentCard();
    m_State = eState::ePlayRest;
    if (m_bPlayShort) {
        m_Anim->PlayShort(SHORT_PLAY_START_SEC);
        if (m_ShortBG) m_ShortBG->SetActive(true);
    } else {
        // The card's rarity was set by ShowCurrentCard above, and this reads it. The sound is set
        // up separately because Play adds its own cues only when it starts from 0.
        m_Anim->PlayShortSE();
        m_Anim->Play(ROOP_START_SEC);
        if (m_ShortBG) m_ShortBG->SetActive(false);
    }
    // OpenDetail hides the layer, so it has to be shown again for the card that follows a detail.
    ShowLayer(true);
    if (m_SkipObject) m_SkipObject->SetActive(true);
}

void ShopGachaAnimManager::RegistDeleteTexture() {
    const auto add = [this](AssetTicket ticket) {
        // Cards of the same commander may share a ticket, so repeats are dropped: 7 on show, 5 for
        // the backdrop and 7 and 9 waiting give 7, 5, 9.
        if (ticket != kNoTicket && std::ranges::count(m_DeleteTextureIDQueue, ticket) == 0) {
            m_DeleteTextureIDQueue.push_back(ticket);
        }
    };
    add(m_LargeCharaHandle);
    add(m_EnpowerAnimBGHandle);
    for (const AssetTicket ticket : m_TextureIDQueue) add(ticket);
    // The empty queue and the cleared handles make UpdateInitialize start the next batch with
    // fresh requests.
    m_TextureIDQueue.clear();
    m_LargeCharaHandle = kNoTicket;
    m_EnpowerAnimBGHandle = kNoTicket;
}

void ShopGachaAnimManager::UpdateWaitTextureDelete() {
    if (DynamicAssetMaker::Instance) {
        for (const AssetTicket ticket : m_DeleteTextureIDQueue) {
            if (DynamicAssetMaker::Instance->Sync(ticket)) DynamicAssetMaker::Instance->DestroyAsset(ticket);
        }
    }
    m_DeleteTextureIDQueue.clear();
    // The sprite lets go of the backdrop's atlas, whose ticket was in the list above.
    if (m_SpriteBG) m_SpriteBG->SetAtlas(nullptr);
    ShowLayer(false);
    kit::ShowBusy(false);
    // The skip button and EndNow come here without passing UpdateSettle, so the music is raised
    // here as well.
    if (SoundManager::Instance) SoundManager::Instance->SetVolumBgm(1, 1);
    m_State = eState::eIdle;
}

void ShopGachaAnimManager::EndNow() {
    if (m_State == eState::eIdle) return;
    if (m_Anim) m_Anim->End();
    if (m_UIController) m_UIController->DisableSwipeObject();
    HideClip();
    // This has to be read before the last call below sets the state to idle. In other states the
    // detail is left alone, as this class has not opened it.
    const bool detailOpen = m_State == eState::eCommanderDetail || m_State == eState::eAskOneMore;
    if (const Ref<CommanderDetailView> detail = CommanderDetailView::Instance; detail && detailOpen) {
        detail->HideCommander();
        LayDetailUnderTutorial(detail, false);
    }
    // The tickets are collected first, and the delete step is called directly at the end, so the
    // batch is over when this returns and needs no further UpdateMain.
    RegistDeleteTexture();
    m_CardDataQueue.clear();
    m_TextureDataQueue.clear();
    m_bDispDetailQueue.clear();
    m_MaxRarity = -1;
    UpdateWaitTextureDelete();
}

void ShopGachaAnimManager::OnClickSkipButton() {
    // While the clip is held for the swipe, a detail is open or a picture is loading, the button
    // has no effect.
    if (m_State != eState::ePlayRest) return;
    if (m_bSingle) {
        // The only card ends at once, and its detail opens as after the whole clip.
        m_Anim->End();
        return;
    }
    if (m_SkipObject) m_SkipObject->SetActive(false);
    m_Anim->End();
    if (m_ShortBG) m_ShortBG->SetActive(false);
    RegistDeleteTexture();
    // Skipping a batch drops the cards not yet shown, and no detail opens for the current one
    // either. The next UpdateMain deletes the tickets and hides the layer.
    m_CardDataQueue.clear();
    kit::ShowBusy(true);
    m_State = eState::eWaitTextureDelete;
}

}  // namespace tw
