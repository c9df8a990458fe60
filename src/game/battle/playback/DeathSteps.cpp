/*
 * Plays a unit's fall and what comes of it: the death, its animation or banner, the dropped
 * reward, survival and revival. The steps are small state machines: Init starts the show,
 * ExecLocal moves m_localState on until it reaches a finished value, and a step that defines Abort
 * cleans up and jumps there. PROC_Dead chains several of them as inner steps, from the focus on
 * the cell through talk, fall and animation to the drop. Steps may be constructed well before they
 * play, so they keep units by handle and lock it at each use, and what a constructor changes takes
 * effect ahead of Init.
 */
#include "game/battle/playback/DeathSteps.h"

#include "base/Text.h"
#include "engine/Time.h"
#include "game/battle/effect/BattleAnimEffectManager.h"
#include "game/battle/effect/BattleBGZoomController.h"
#include "game/battle/effect/BattleDeadAnimeController.h"
#include "game/battle/effect/BattleTreasureEffects.h"
#include "game/battle/flow/BattleMainManager.h"
#include "game/battle/hud/BattleEstateDispController.h"
#include "game/battle/hud/BattleStatusText.h"
#include "game/battle/hud/BattleUnitIconManager.h"
#include "game/battle/hud/BattleUnitStatusWindow.h"
#include "game/battle/hud/BattleWaitPlayerController.h"
#include "game/battle/hud/ReplayWindow.h"
#include "game/battle/playback/TalkStep.h"
#include "game/battle/units/BattleBuildingUnitObject.h"
#include "game/battle/units/BattleFiercePoints.h"
#include "game/battle/units/BattleLifeShow.h"
#include "game/battle/units/BattleUnitObject.h"
#include "game/core/SoundManager.h"
#include "game/core/assets/DynamicAssetMaker.h"
#include "game/core/screens/TutorialFlow.h"
#include "game/master/ABVersionParam.h"
#include "game/master/GameMessage.h"
#include "game/ui/ScreenKit.h"
#include "game/ui/ScrollDirectionController.h"
#include "messages/battle_playback.h"
#include "messages/battle_skill.h"
#include "widgets/Sprite.h"

namespace tw {
namespace {

using eLayer = clsCommonDefine::eLayer;

/// The tutorial explains the box at these steps, with the queue paused.
constexpr int kTutorialBoxShown = 193;
constexpr int kTutorialBoxTaken = 195;

// Pauses the queue only while the tutorial stands at exactly this state; outside the tutorial it
// does nothing.
void PauseForTutorial(int tutorialState) {
    if (TutorialFlow::Instance && TutorialFlow::Instance->GetState() == tutorialState) Manager().pauseProc(true);
}

}  // namespace

// ---- PROC_UnitDie

PROC_UnitDie::PROC_UnitDie(BattleUnit* unit, BattleUnit* assailant)
    : m_unit(HandleOf(unit)), m_assailant(HandleOf(assailant)) {
    // Builders that run after this one in the same pass read the unit as dead.
    if (unit) unit->HPinAI = 0;
}

// Starts the fall and returns. A tower is left out, so nothing is shown for it here, yet the step
// still ends through ExecLocal.
void PROC_UnitDie::Init() {
    const auto unit = m_unit.lock();
    if (!unit) return;
    if (unit->UnitType == eUnitType::Tower) return;
    BattleUnitObject::Die(*unit);
    BattleLifeShow::ShowFall(*unit);
    // With no assailant, or one that is gone, Start receives null. The temporary from lock() keeps
    // the unit alive until the call returns.
    BattleFierceRise::Start(*unit, m_assailant.lock().get());
}

// Ends on its first run, so the queue does not wait here for the fall to be shown. The 0 that the
// constructor put in HPinAI served the builders; now it goes back to maxHP.
void PROC_UnitDie::ExecLocal() {
    if (const auto unit = m_unit.lock()) unit->HPinAI = unit->maxHP;
    m_localState = eLocalState::FinishedEffect;
}

// ---- PROC_DeadAnime

PROC_DeadAnime::PROC_DeadAnime(BattleUnit* unit, bool isAnnihilation)
    : m_isAnnihilation(isAnnihilation), m_isBuilding(unit && unit->IsBuilding()), m_unit(HandleOf(unit)) {}

// Words the fall from the side of ownCorps: the loss of a headquarters reads as a defeat for its
// own corps and as a success for the others. A unit type without a case of its own is named by its
// userName.
std::string PROC_DeadAnime::FallText(const BattleUnit& unit, BattleUtil::eCorps ownCorps) {
    const bool ours = unit.corps == ownCorps;
    switch (unit.UnitType) {
        case eUnitType::Headquarters: return ours ? "本陣が落とされました。" : "本陣を落としました。";
        case eUnitType::Tower:
            return ours || unit.corps == BattleUtil::eCorps::Enemy ? "矢倉を制圧しました。" : "矢倉が制圧されました。";
        case eUnitType::FoodStorehouse: return ours ? "兵糧庫が破壊されました。" : "兵糧庫を破壊しました。";
        default: return unit.userName + "が陥落しました。";
    }
}

// The dimming comes before the handle is checked, so ExecLocal must reach Finish even when the
// unit is gone. It does: an empty m_anim ends the step at once, and a building's banner time runs
// out regardless.
void PROC_DeadAnime::Init() {
    m_time = 0;
    Manager().HideUnitStatus();
    Manager().HideTargetUnitStatus();
    kit::Dim();
    const auto unit = m_unit.lock();
    if (!unit) return;
    // The kind was noted at construction, so it is still known when the handle has expired.
    if (!m_isBuilding) {
        if (const Ref<BattleAnimEffectManager> effects = BattleAnimEffectManager::Instance())
            m_animHandle = effects->ActivateDeadAnimeEffect(m_anim, unit.get(), unit->unitID, m_isAnnihilation);
        return;
    }
    ScrollDirectionController* banner = ScrollDirectionController::Instance.Get();
    if (!banner) return;
    const std::string text = FallText(*unit, Manager().ownCorps());
    constexpr float kMiddleFontSize = 27;
    banner->SetTextState(ScrollDirectionController::eTextState::eNone);
    banner->SetPos({0, 195, 0});
    banner->SetForwardText("", -355);
    banner->SetMiddleText(text, -190, {});
    banner->SetEndText("", -15);
    // The width follows the length of the text: a length of 10 gives 27 * 10 - 100 = 170.
    const float width = kMiddleFontSize * static_cast<float>(Text::Length(text)) - 100;
    banner->Begin(false, static_cast<float>(static_cast<int>(width)), eLayer::UiFrontGame);
    // Set only after Begin, so that ExecLocal and Abort release the banner on this step's account
    // only when this step began it.
    m_bannerShown = true;
}

// A commander's step ends with its animation, a building's by time alone, once BUILDING_BANNER_SEC
// has passed.
void PROC_DeadAnime::ExecLocal() {
    if (m_localState != eLocalState::WaitDeadAnime) return;
    m_time += Time::Delta();
    if (!m_isBuilding) {
        constexpr float kSkippableAfter = 0.5f;
        using eAnim = BattleDeadAnimeController::eState;
        // An effect that never started leaves m_anim empty. That counts as finished, since
        // otherwise the step would hold the queue without end.
        if (!m_anim || m_anim->state() == eAnim::idle) {
            DeactivateAnime();
            Finish();
        } else if (Manager().m_bPressFF && m_time > kSkippableAfter) {
            // Skip may still refuse, for example while the animation loads. The flag is read again
            // each frame, so a fast-forward that stays on takes effect later.
            Skip();
        }
    } else if (m_time > BUILDING_BANNER_SEC) {
        if (m_bannerShown && ScrollDirectionController::Instance) ScrollDirectionController::Instance->PauseOff();
        Finish();
    }
}

// Clearing the handle makes a second call harmless, and Skip reads 0 as nothing left to cut.
void PROC_DeadAnime::DeactivateAnime() {
    if (m_animHandle > 0 && BattleAnimEffectManager::Instance())
        BattleAnimEffectManager::Instance()->Deactivate(m_animHandle);
    m_animHandle = 0;
    m_anim = {};
}

// Skip, Abort and the normal end all pass here, so the Undim answers the Dim of Init once.
void PROC_DeadAnime::Finish() {
    kit::Undim();
    m_localState = eLocalState::FinishedDeadAnime;
}

void PROC_DeadAnime::Skip() {
    // Only a commander's animation skips; a building's banner holds.
    if (m_isBuilding || m_localState != eLocalState::WaitDeadAnime || m_animHandle == 0) return;
    using eAnim = BattleDeadAnimeController::eState;
    // An animation that still loads is not cut, and an idle one is left to ExecLocal, which ends
    // the step on that state itself.
    if (m_anim && (m_anim->state() == eAnim::Loading || m_anim->state() == eAnim::idle)) return;
    DeactivateAnime();
    if (ScrollDirectionController::Instance && ScrollDirectionController::Instance->IsPlay()) {
        ScrollDirectionController::Instance->PauseOff();
        ScrollDirectionController::Instance->EndImmediate();
    }
    Finish();
}

// Before Init nothing is dimmed or shown, so there is nothing to undo. Unlike the normal end,
// which only lifts the banner's pause, an abort also cuts the banner off.
void PROC_DeadAnime::Abort() {
    ProcessBase::Abort();
    if (m_localState == eLocalState::FinishedDeadAnime || !m_init) return;
    DeactivateAnime();
    if (m_bannerShown && ScrollDirectionController::Instance) {
        ScrollDirectionController::Instance->PauseOff();
        ScrollDirectionController::Instance->EndImmediate();
    }
    Finish();
}

// ---- PROC_Drop

namespace {
// In frame units.
constexpr float kBoxAppears = 20, kBoxHurried = 40, kBoxShown = 35;
// Each hurried value lies beyond the limit that ends its phase: 40 over 35, 55 over 50 and 130
// over 120. A skip thus ends the phase by its ordinary test, with the ordinary clean-up. Keep that
// order when changing a number.
constexpr float kBoxSkippableFrom = 10, kBoxHurriedTo = 55, kBoxOpens = 50;
constexpr float kRewardHurriedTo = 130, kRewardSoundAt = 15, kRewardEnds = 120;
}  // namespace

// Takes the amounts out of the drop, so the pointer is needed only during construction. A card or
// gear counts as one piece whatever its id. A drop without any reward does not enter
// LoadAnimation, and Init then shows nothing.
PROC_Drop::PROC_Drop(const RDHTypes::DropData* drop, BattleUnit* unit) : m_unit(HandleOf(unit)) {
    if (!drop) return;
    if (drop->kome >= 1) m_kome = drop->kome;
    if (drop->zeni >= 1) m_zeni = drop->zeni;
    if (drop->cardId >= 1) m_cardNum = 1;
    if (drop->gearId >= 1) m_gearNum = 1;
    if (m_kome || m_zeni || m_cardNum || m_gearNum) m_localState = eLocalState::LoadAnimation;
}

// Finds the box whose uid is the unit's serialID. No unit, no match or a type below 1 leaves the
// step without a box to show.
PROC_Drop::PROC_Drop(const std::vector<RDHTypes::TreasureBoxDropData>& drops, BattleUnit* unit)
    : m_unit(HandleOf(unit)) {
    const auto box = std::ranges::find_if(drops, [&](const auto& d) { return unit && d.uid == unit->serialID; });
    m_texIndex = box == drops.end() ? 0 : box->type;
    if (m_texIndex >= 1) m_localState = eLocalState::LoadAnimation;
}

// Picks the one reward to display when a drop holds several, in the order zeni, kome, card, gear.
// With 500 zeni and a card the effect shows the 500 zeni, while CreditCounters still adds both.
PROC_Drop::eReward PROC_Drop::Reward() const {
    if (m_zeni >= 1) return eReward::Zeni;
    if (m_kome >= 1) return eReward::Kome;
    return m_cardNum >= 1 ? eReward::Card : eReward::Gear;
}

// Reading uses up the touch, so one touch hurries one phase at most. The fast-forward flag is left
// alone and hurries phase after phase. Call it once per frame.
bool PROC_Drop::Skipped() {
    BattleMainManager& mgr = Manager();
    const bool skipped = mgr.m_WaitSkipTouch || mgr.m_bPressFF;
    mgr.m_WaitSkipTouch = false;
    return skipped;
}

void PROC_Drop::Init() {
    if (m_localState != eLocalState::LoadAnimation) return;
    // Under the player's AI outside a siege the reward is booked without any show. Neither the
    // barrier nor the dimming has been set yet, so this exit may bypass Finish.
    if (Manager().m_enablePlayerAI && !Manager().battle().isUnitedSiege()) {
        CreditCounters(true);
        m_localState = eLocalState::FinishedGetTreasure;
        return;
    }
    Manager().HideUnitStatus();
    Manager().ShowBGBarrier(true);
    const auto unit = m_unit.lock();
    GridCell box = unit ? unit->GetGridPos() : GridCell{0, 0};
    // A large unit's position is moved inward so that the focus falls on its body: at 10,6 a unit
    // 4 wide is focused at 12,8 and one 3 wide at 11,7. Other sizes keep their own cell.
    if (unit && unit->size.x == 4) box += GridCell{2, 2};
    if (unit && unit->size.x == 3) box += GridCell{1, 1};
    m_focusProc = MakeGridFocus(box);
    m_eventFlag = {};
}

void PROC_Drop::ExecLocal() {
    switch (m_localState) {
        case eLocalState::LoadAnimation: ExecBoxAppears(); break;
        case eLocalState::WaitLoadTreasureBoxTex: ExecWaitBoxPicture(); break;
        case eLocalState::WaitTreasureBox: ExecBoxOpens(); break;
        case eLocalState::WaitGetTreasure: ExecRewardShown(); break;
        case eLocalState::WaitMoveInit:
        case eLocalState::WaitMove: ExecSiegeBox(); break;
        default: break;
    }
}

// The count starts only after the focus has run its course. Each flag in m_eventFlag lets its
// event fire once, at the first frame past its mark, however far that frame jumps.
void PROC_Drop::ExecBoxAppears() {
    if (!RunInner(m_focusProc)) return;
    m_stateCnt += FrameUnits();
    if (!m_eventFlag[0] && m_stateCnt >= 15) {
        m_eventFlag[0] = true;
        PauseForTutorial(kTutorialBoxShown);
    }
    if (!m_eventFlag[1] && m_stateCnt >= kBoxAppears) {
        m_eventFlag[1] = true;
        kit::Dim();
    }
    // Skipped is asked first on purpose of the order: a touch before the mark at 20 is used up
    // without effect. After it the count jumps to 40, past 35, and the phase ends in this same
    // frame.
    if (Skipped() && m_stateCnt > kBoxAppears) m_stateCnt = kBoxHurried;
    if (m_stateCnt <= kBoxShown) return;
    m_stateCnt = 0;
    // A siege box needs its own picture, so loading comes in between. If no picture can be
    // requested the state still moves on, since the next one gives up after PICTURE_WAIT_MAX.
    if (Manager().battle().isUnitedSiege()) {
        const auto picture = ABVersionParam::Get(ABVersionParam::GetTreasureboxID(m_texIndex));
        if (picture && DynamicAssetMaker::Instance)
            m_TreasureBoxTexHandle = DynamicAssetMaker::Instance->CreateTexture(picture->Path(), picture->m_Version);
        m_localState = eLocalState::WaitLoadTreasureBoxTex;
        return;
    }
    ShowBox(static_cast<int>(BattleTreasureEffect::eType::Normal), nullptr);
    if (const Ref<BattleAnimEffectManager> effects = BattleAnimEffectManager::Instance()) {
        using eKind = BattleGetTreasureEffect::eTreasureType;
        const eReward reward = Reward();
        const long long amount = reward == eReward::Zeni   ? m_zeni
                                 : reward == eReward::Kome ? m_kome
                                 : reward == eReward::Card ? m_cardNum
                                                           : m_gearNum;
        // The reward is passed by its number, so the values of eReward must stay in step with
        // those of eTreasureType.
        m_GetTreasureHandle = effects->ActivateGetTreasureEffect(m_bgt_eff, static_cast<eKind>(reward), amount);
    }
    m_localState = eLocalState::WaitTreasureBox;
}

void PROC_Drop::ExecWaitBoxPicture() {
    // A picture that does not come leaves the box without it.
    m_stateCnt += Time::UnscaledDelta();
    // In this state m_stateCnt adds up unscaled time instead of frame units, which is why it is
    // reset both on entering and on leaving.
    const bool ready = DynamicAssetMaker::Instance && DynamicAssetMaker::Instance->Sync(m_TreasureBoxTexHandle);
    if (!ready && m_stateCnt <= PICTURE_WAIT_MAX) return;
    ShowBox(static_cast<int>(BattleTreasureEffect::eType::US_UnOpen),
            ready ? DynamicAssetMaker::Instance->GetTexture(m_TreasureBoxTexHandle) : nullptr);
    m_stateCnt = 0;
    m_localState = eLocalState::WaitTreasureBox;
}

// Outside a siege the phase also waits for the reward effect to report isStartProc, so a skip
// hides the box but cannot outrun that effect. A siege has no such effect and goes on to the box's
// flight.
void PROC_Drop::ExecBoxOpens() {
    m_stateCnt += FrameUnits();
    if (Skipped() && m_stateCnt > kBoxSkippableFrom) {
        m_stateCnt = kBoxHurriedTo;
        StopBox();
    }
    if (m_stateCnt > kBoxOpens && Manager().battle().isUnitedSiege()) {
        kit::Undim();
        if (BattleEstateDispController* estate = Manager().estateDisp()) estate->Open(false);
        m_stateCnt = 0;
        m_localState = eLocalState::WaitMoveInit;
    } else if (m_stateCnt > kBoxOpens && (!m_bgt_eff || m_bgt_eff->isStartProc())) {
        if (m_bgt_eff) m_bgt_eff->startAct(true);
        StopBox();
        m_stateCnt = 0;
        m_eventFlag = {};
        m_localState = eLocalState::WaitGetTreasure;
    }
}

// A skip sets the count to 130, which passes the sound's mark at 15 as well, so the sound is still
// heard if it had not played yet.
void PROC_Drop::ExecRewardShown() {
    if (Skipped() && m_stateCnt > kBoxSkippableFrom) m_stateCnt = kRewardHurriedTo;
    m_stateCnt += FrameUnits();
    if (!m_eventFlag[0] && m_stateCnt >= kRewardSoundAt) {
        m_eventFlag[0] = true;
        const bool item = m_cardNum >= 1 || m_gearNum >= 1;
        if (SoundManager::Instance)
            SoundManager::Instance->PlaySe(item ? SoundManager::eSE::eDrop_GetCard
                                                : SoundManager::eSE::eDrop_GetZeniOrKome);
    }
    // The effect may end the phase before the 120 units are up. With no effect running the handle
    // is 0 and time alone decides.
    const bool rewardShown = m_GetTreasureHandle > 0 && BattleAnimEffectManager::Instance() &&
                             !BattleAnimEffectManager::Instance()->IsPlaying(m_GetTreasureHandle);
    if (m_stateCnt <= kRewardEnds && !rewardShown) return;
    StopReward();
    // A leftover touch is dropped here so that it does not skip the step that follows.
    Manager().m_WaitSkipTouch = false;
    kit::Undim();
    CreditCounters(true);
    PauseForTutorial(kTutorialBoxTaken);
    DestroyTex();
    Finish();
}

// Two states share this method: WaitMoveInit prepares the flight to the estate row, and WaitMove
// lets it land and updates the row.
void PROC_Drop::ExecSiegeBox() {
    constexpr float kRiseAt = 4, kLandsAt = 40, kEnds = 50;
    // The box rises this far over the fallen unit before it flies, in the board's pixels at zoom 1.
    constexpr float kRise = 96;
    BattleEstateDispController* estate = Manager().estateDisp();
    const Ref<BattleAnimEffectManager> effects = BattleAnimEffectManager::Instance();
    if (m_localState == eLocalState::WaitMoveInit) {
        // The target's position is read on the first counted frame, so counting waits until the
        // row has stopped sliding.
        if (estate && estate->IsSliding()) return;
        // Counts whole calls, not frame units, so the test for 1 below is met exactly once and the
        // flight begins on the fourth call.
        m_stateCnt += 1;
        if (m_stateCnt == 1 && estate) {
            // A full row starts over with this box.
            if (estate->USNum() >= BattleEstateDispController::US_MAX) estate->UpdateDisp(0, false, m_texIndex);
            // The number of boxes already in the row is also the index of the next free place:
            // with 3 boxes the new one flies to m_spriteUS[3]. The bounds check guards that index.
            const int slot = estate->USNum();
            const auto unit = m_unit.lock();
            const Ref<BattleUnitObject> figure = unit ? BattleUnitObject::Of(*unit) : Ref<BattleUnitObject>();
            if (effects && figure && slot < std::ssize(estate->m_spriteUS) && estate->m_spriteUS[slot]) {
                const SceneObject& space = *effects->Object();
                const float zoom =
                    BattleBGZoomController::Instance ? BattleBGZoomController::Instance->GetCurrentValue() : 1;
                // Both ends are converted to the local space of the effects' object. The lift
                // scales with the board, so at zoom 0.5 the 96 pixels become 48.
                m_riseFrom = space.InverseTransformPoint(figure->Object()->Position()) + Vector3(0, kRise * zoom, 0);
                m_riseTo = space.InverseTransformPoint(estate->m_spriteUS[slot]->Object()->Position());
                m_rises = true;
            }
        }
        if (m_stateCnt < kRiseAt) return;
        StopBox();
        // Without a figure or a target there is no flight, but the timing runs on and the row
        // still gains its box.
        if (m_rises && effects) {
            m_CurveMoveHandle =
                effects->ActivateRisingEffect(m_riseFrom, m_riseTo, {}, Color::White(), true, 1, true, 1);
        }
        m_stateCnt = 0;
        m_eventFlag = {};
        m_localState = eLocalState::WaitMove;
        return;
    }
    m_stateCnt += FrameUnits();
    if (!m_eventFlag[0] && m_stateCnt >= kLandsAt) {
        m_eventFlag[0] = true;
        // The row changes at 40 units, not at the start of the flight, so the box does not appear
        // in its place ahead of the flying one.
        if (estate) estate->UpdateDisp(estate->USNum() + 1, false, m_texIndex);
        if (SoundManager::Instance) SoundManager::Instance->PlaySe(SoundManager::eSE::eEnpower_Crack);
    }
    if (m_stateCnt <= kEnds) return;
    StopRise();
    Manager().m_WaitSkipTouch = false;
    DestroyTex();
    Finish();
}

void PROC_Drop::StopRise() {
    if (m_CurveMoveHandle > 0 && BattleAnimEffectManager::Instance())
        BattleAnimEffectManager::Instance()->Deactivate(m_CurveMoveHandle);
    m_CurveMoveHandle = 0;
}

// Without effects or a figure nothing is shown and the handle keeps its value; the calling states
// go on by time, so the reward is not held up.
void PROC_Drop::ShowBox(int type, const std::shared_ptr<Texture>& tex) {
    const Ref<BattleAnimEffectManager> effects = BattleAnimEffectManager::Instance();
    const auto unit = m_unit.lock();
    const Ref<BattleUnitObject> figure = unit ? BattleUnitObject::Of(*unit) : Ref<BattleUnitObject>();
    if (!effects || !figure) return;
    const float zoom = BattleBGZoomController::Instance ? BattleBGZoomController::Instance->GetCurrentValue() : 1;
    m_TreasureBoxHandle = effects->ActivateTreasureBoxEffect(
        figure->Object()->Position(), zoom, static_cast<BattleTreasureEffect::eType>(type), tex, m_texIndex);
}

// Can be called repeatedly, because a handle of 0 means no box is running. A hurried ExecBoxOpens
// relies on this when it stops the box and then passes the normal end in the same frame.
void PROC_Drop::StopBox() {
    if (m_TreasureBoxHandle > 0 && BattleAnimEffectManager::Instance())
        BattleAnimEffectManager::Instance()->Deactivate(m_TreasureBoxHandle);
    m_TreasureBoxHandle = 0;
}

// The reference to the effect is dropped together with its handle, so no later frame reaches an
// effect that was given back.
void PROC_Drop::StopReward() {
    if (m_GetTreasureHandle > 0 && BattleAnimEffectManager::Instance())
        BattleAnimEffectManager::Instance()->Deactivate(m_GetTreasureHandle);
    m_GetTreasureHandle = 0;
    m_bgt_eff = {};
}

// The ticket is reset after the release, so the texture is not destroyed twice when Abort or
// another ending passes here again.
void PROC_Drop::DestroyTex() {
    if (m_TreasureBoxTexHandle != kNoTicket && DynamicAssetMaker::Instance)
        DynamicAssetMaker::Instance->DestroyAsset(m_TreasureBoxTexHandle);
    m_TreasureBoxTexHandle = kNoTicket;
}

// Adds the whole drop to the battle's totals, once: m_credited blocks a second booking when
// several endings of the step meet. countUp is handed on to the display, and Abort passes false.
void PROC_Drop::CreditCounters(bool countUp) {
    if (m_credited) return;
    m_credited = true;
    BattleMainManager& mgr = Manager();
    mgr.m_estateCounts.treasure += m_cardNum;
    mgr.m_estateCounts.zeni += m_zeni;
    mgr.m_estateCounts.kome += m_kome;
    mgr.m_estateCounts.gear += m_gearNum;
    mgr.ShowEstateCounts(countUp);
}

void PROC_Drop::Finish() {
    Manager().ShowBGBarrier(false);
    m_localState = eLocalState::FinishedGetTreasure;
}

// A finished step has booked its drop and taken down its show, so it is left alone. Otherwise the
// effects stop first, then the texture they may use is released.
void PROC_Drop::Abort() {
    ProcessBase::Abort();
    if (m_localState == eLocalState::FinishedGetTreasure) return;
    StopBox();
    StopReward();
    StopRise();
    // The drop is credited all the same.
    CreditCounters(false);
    DestroyTex();
    kit::Undim();
    Finish();
}

// ---- PROC_SurviveEffect

namespace {
constexpr float kSurviveShown = 2.0f;
}

// Ids that match no unit are dropped here, so an empty list means there is nothing to show and
// Init ends the step.
PROC_SurviveEffect::PROC_SurviveEffect(const std::vector<int>& unitIds) {
    for (const int id : unitIds) {
        if (BattleUnit* unit = Manager().GetUnitManager().GetUnitByUniqueID(id)) m_targetUnit.push_back(HandleOf(unit));
    }
}

void PROC_SurviveEffect::Init() {
    if (m_targetUnit.empty()) {
        m_localState = eLocalState::FinishedProcess;
        return;
    }
    for (const UnitHandle& handle : m_targetUnit) {
        const auto unit = handle.lock();
        if (!unit) continue;
        BattleUnitObject::Survive(*unit, 1);
        BattleLifeShow::ShowSurvival(*unit);
        BattleUnitObject::UnitMessage(*unit, {.text = GameMessage::Get(Msg::BattleText_SuｒviveInvocate),
                                              .color = BattleStatusText::LABELCOLOR_UP,
                                              .delay = 0.4f,
                                              .duration = 1.5f,
                                              .ignoreTimeScale = false});
    }
    // The time covers the message, which starts after 0.4 and stays 1.5, together 1.9 of the 2.0.
    m_stateCnt = kSurviveShown;
    m_localState = eLocalState::WaitEffect;
}

void PROC_SurviveEffect::ExecLocal() {
    if (m_localState != eLocalState::WaitEffect) return;
    m_stateCnt -= Time::Delta();
    if (m_stateCnt > 0) return;
    // A unit may have gone while the effect was shown, so each handle is locked afresh and a
    // missing figure is passed over.
    for (const UnitHandle& handle : m_targetUnit) {
        const auto unit = handle.lock();
        if (const Ref<BattleUnitObject> figure = unit ? BattleUnitObject::Of(*unit) : Ref<BattleUnitObject>{})
            figure->DeleteEffects();
    }
    m_localState = eLocalState::FinishedProcess;
}

// ---- PROC_Revive

PROC_Revive::PROC_Revive(BattleUnit* unit, GridCell pos, int hp, std::shared_ptr<RDHTypes::StatusChange> sc,
                         std::optional<std::vector<RDHTypes::StatusChangeRecord>> record)
    : m_unit(HandleOf(unit)),
      m_pos(pos),
      m_HP(hp),
      m_statusChange(std::move(sc)),
      m_statusChangeRecord(std::move(record)) {
    // This acts when the step is built, not when it plays: in a siege the fallen unit's figure is
    // hidden at once and stays out of sight until Init revives it.
    if (unit && Manager().battle().isUnitedSiege() && unit->HP == 0) {
        unit->presenceState = 0;
        unit->avoidState = 0;
        if (const Ref<BattleUnitObject> figure = BattleUnitObject::Of(*unit)) figure->Hide();
    }
}

// Without a unit the step ends before the spotlight is set, so the ground is not left dark.
void PROC_Revive::Init() {
    const auto unit = m_unit.lock();
    if (!unit) {
        m_localState = eLocalState::FinishedEffect;
        return;
    }
    // A spotlight on the revival cell: the ground around it at half brightness until the unit stands again.
    BattleMainManager& mgr = Manager();
    mgr.InitSkillArea();
    mgr.SetSkillArea(m_pos);
    mgr.HideSkillArea(false);
    mgr.SetColorToAreaMapChip(0.5f);
    if (Manager().battle().isUnitedSiege()) {
        // Read before SetStatusChange below replaces the old status. The gear flag survives if
        // either the old or the new status still grants a revival; after the replacement the old
        // one could no longer be asked.
        const bool revives = unit->GetStatusChange().revive || (m_statusChange && m_statusChange->revive);
        if (unit->reviveGearFlg == 1 && !revives) unit->reviveGearFlg = 0;
        if (m_statusChange) unit->SetStatusChange(m_statusChange);
        if (m_statusChangeRecord) unit->statusChangeRecord = *m_statusChangeRecord;
    }
    // Applies only to a return with fewer soldiers than maxHP, say 300 of 1000. ExecLocal tests
    // the same condition before switching the setting on again, so the two must be changed
    // together.
    if (!Manager().battle().isUnitedSiege() && m_HP < unit->maxHP) Manager().SetAutoClipSetting(false);
    BattleUnitObject::Revive(*unit, m_pos, m_HP, true);
    BattleLifeShow::ShowRevival(*unit);
    // The soldiers that come back fill the icon's gauge, and outside a siege the gauge of the side's window from 0.
    if (const Ref<BattleUnitIconManager> icons = mgr.GetIconManager()) icons->ChangeGageDisp(*unit);
    if (!mgr.battle().isUnitedSiege()) {
        const Ref<BattleUnitStatusWindow>& window =
            unit->corps == BattleUtil::eCorps::East ? mgr.eastUnitStatusWindow() : mgr.westUnitStatusWindow();
        if (window) window->AnimDamageGage(*unit, 0);
    }
    unit->reviveTurn = 0;
}

void PROC_Revive::ExecLocal() {
    const auto unit = m_unit.lock();
    m_spotlight += Time::Delta();
    const Ref<BattleUnitObject> figure = unit ? BattleUnitObject::Of(*unit) : Ref<BattleUnitObject>{};
    // The figure must be idle before a touch or the fast-forward counts, so a skip shortens the
    // spotlight but never the figure's own movement.
    if (figure && !figure->IsIdle()) return;
    if (m_spotlight < kSpotlightSeconds && !Manager().m_WaitSkipTouch && !Manager().m_bPressFF) return;
    if (unit && !Manager().battle().isUnitedSiege() && m_HP < unit->maxHP) Manager().SetAutoClipSetting(true);
    // In a siege the revived unit gets its icon in the waiting bar only now, once it stands on the
    // board.
    if (unit && Manager().battle().isUnitedSiege()) {
        if (const Ref<BattleWaitPlayerController>& bar = Manager().waitPlayerController()) bar->AddUnitIcon(*unit);
    }
    Manager().SetColorToAreaMapChip(1);
    m_localState = eLocalState::FinishedEffect;
}

// Puts the ground's brightness back to 1 if Init has run; a step that never began or has already
// finished changed nothing that is still open.
void PROC_Revive::Abort() {
    ProcessBase::Abort();
    if (!m_init || m_localState == eLocalState::FinishedEffect) return;
    Manager().SetColorToAreaMapChip(1);
    m_localState = eLocalState::FinishedEffect;
}

// ---- PROC_Dead

PROC_Dead::PROC_Dead(BattleUnit* player, BattleUnit* unit, std::vector<RDHTypes::DropData> drops)
    : m_player(HandleOf(player)), m_unit(HandleOf(unit)), m_drops(std::move(drops)) {}

// Only the focus is prepared here. The fall waits for ExecLocal, so that the unit does not die
// before the view has reached it.
void PROC_Dead::Init() {
    if (const Ref<ReplayWindow>& replay = Manager().replayWindow()) replay->CloseBottomButton();
    Manager().SetAutoClipSetting(false);
    const auto unit = m_unit.lock();
    m_focusProc = unit ? MakeGridFocus(unit->GetNextGridPos(false, -1)) : nullptr;
    m_localState = eLocalState::Focus;
}

// A tower does not die as a figure, but the state moves on for it too, so its animation and drop
// still follow.
void PROC_Dead::Die() {
    if (const auto unit = m_unit.lock(); unit && unit->UnitType != eUnitType::Tower) BattleUnitObject::Die(*unit);
    m_localState = eLocalState::WaitUnitDie;
}

// The drop is shown only when the player's own unit made the kill, and only the first record that
// names the fallen unit is used. Any other case ends the step here.
void PROC_Dead::ToDrop() {
    const auto unit = m_unit.lock();
    const auto player = m_player.lock();
    if (unit && player && player->isSelf) {
        for (const RDHTypes::DropData& drop : m_drops) {
            if (!unit->IsSameUnit(drop.playerId, drop.deckId)) continue;
            // PROC_Drop copies the amounts while it is built, so the pointer into m_drops need not
            // outlive this line.
            m_dropProc = std::make_shared<PROC_Drop>(&drop, unit.get());
            m_localState = eLocalState::WaitDrop;
            return;
        }
    }
    Finish();
}

// The order is Focus, DeadTalk, WaitUnitDie, WaitDeadAnime, WaitDrop. The talk is left out when
// its number is below 1, the animation under the player's AI, and the drop when ToDrop finds none.
void PROC_Dead::ExecLocal() {
    switch (m_localState) {
        case eLocalState::Focus:
            if (!RunInner(m_focusProc)) return;
            if (const auto unit = m_unit.lock(); unit && Manager().GetDeadBattleTalk(*unit) >= 1) {
                m_talkProc = std::make_shared<PROC_Talk>(Manager().GetDeadBattleTalk(*unit), false);
                m_localState = eLocalState::DeadTalk;
            } else {
                Die();
            }
            break;
        case eLocalState::DeadTalk:
            if (RunInner(m_talkProc)) Die();
            break;
        case eLocalState::WaitUnitDie:
            // Both the unit's and the building's fall must be reported as shown. Until then the
            // state stays as it is and the question is asked again next frame; a unit that is gone
            // is not waited for.
            if (const auto unit = m_unit.lock();
                unit && (!BattleUnitObject::IsFallShown(*unit) || !BattleBuildingUnitObject::IsFallShown(*unit)))
                return;
            // Under the player's AI the animation is passed over. The drop is still made, and
            // outside a siege it books itself without a show.
            if (Manager().m_enablePlayerAI) {
                ToDrop();
            } else {
                m_deadAnimProc = std::make_shared<PROC_DeadAnime>(m_unit.lock().get(), false);
                m_localState = eLocalState::WaitDeadAnime;
            }
            break;
        case eLocalState::WaitDeadAnime:
            if (RunInner(m_deadAnimProc)) ToDrop();
            break;
        case eLocalState::WaitDrop:
            if (RunInner(m_dropProc)) Finish();
            break;
        default: break;
    }
}

// Switches the automatic clipping that Init turned off back on; the normal end and Abort both come
// through here.
void PROC_Dead::Finish() {
    Manager().SetAutoClipSetting(true);
    m_localState = eLocalState::FinishedProc;
}

// Only the death animation can be skipped from outside; the drop reads touch and fast-forward for
// itself.
void PROC_Dead::Skip() {
    if (m_localState == eLocalState::WaitDeadAnime && m_deadAnimProc) m_deadAnimProc->Skip();
}

// The inner step that is running must be aborted too, as it alone can undo its own dimming,
// effects and barrier. An aborted drop is still credited that way.
void PROC_Dead::Abort() {
    ProcessBase::Abort();
    if (!m_init || m_localState == eLocalState::FinishedProc) return;
    // The conversions to ProcessPtr give the branches one common type, as pointers to different
    // step classes have none. WaitUnitDie runs no inner step and yields null.
    const ProcessPtr running = m_localState == eLocalState::Focus           ? m_focusProc
                               : m_localState == eLocalState::DeadTalk      ? ProcessPtr(m_talkProc)
                               : m_localState == eLocalState::WaitDeadAnime ? ProcessPtr(m_deadAnimProc)
                               : m_localState == eLocalState::WaitDrop      ? ProcessPtr(m_dropProc)
                                                                            : nullptr;
    if (running) running->Abort();
    if (const Ref<ReplayWindow>& replay = Manager().replayWindow()) replay->OpenBottomButton();
    Finish();
}

}  // namespace tw
