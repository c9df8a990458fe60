/*
 * Runs a retreat announcement as a state machine that `Update` steps. `UpdateInfo` requests the
 * picture and enters `Loading`; the picture then tweens in, the shared scroll banner is taken over
 * once it is free, and the picture tweens out, after which `killRequest` is raised. From
 * `BeginBanner` on, the two `_past` vectors hold the banner's earlier layout, and `Release` reads
 * them both as the data to restore and as the sign that there is something to restore.
 */
#include "game/battle/effect/BattleDeadAnimeController.h"

#include "engine/Time.h"
#include "game/battle/flow/BattleMainManager.h"
#include "game/core/Frame.h"
#include "game/core/SoundManager.h"
#include "game/core/assets/DynamicAssetMaker.h"
#include "game/master/ABVersionParam.h"
#include "game/master/CardParam.h"
#include "game/rules/Battle.h"
#include "game/rules/BattleUnit.h"
#include "game/ui/ScrollDirectionController.h"
#include "widgets/Panel.h"
#include "widgets/Sprite.h"
#include "widgets/Tweens.h"

namespace tw {

DEFINE_COMPONENT(BattleDeadAnimeController) {
    BINDS(m_BushoSprite, m_root);
}

namespace {

// The banner's front, forward, middle and end lines while the retreat is announced: the front line is not shown and
// "撤退" is the largest.
const std::vector<Vector3> kTextPos{{0, 0, 0}, {-345, 12, -1}, {-205, -28, -1}, {-20, -24, -1}};
const std::vector<Vector3> kTextSize{{0, 0, 0}, {24, 24, 1}, {36, 36, 1}, {24, 24, 1}};
constexpr Color kRetreatColor{0.3f, 0.8f, 1, 1};
constexpr float kBannerWidth = 200;

}  // namespace

// Joins colour tag, side, name and particle into one string. "敵将" replaces the army only in a
// computer battle under the boss rule, for a unit flagged as boss. The polite "さん" is left off
// only for a unit facing the player in a computer battle: with own corps East, an ordinary West
// unit reads "[4c80ff]西軍 [000000]", its name and " が". Without a manager the own corps counts as
// East.
std::string BattleDeadAnimeController::ForwardText(const BattleUnit& unit) {
    const Battle& battle = unit.GetBattle();
    const bool east = unit.corps == BattleUtil::eCorps::East;
    std::string side = east ? "[ff4c4c]東軍 [000000]" : "[4c80ff]西軍 [000000]";
    if (battle.settings.vsCPU && battle.settings.regulation &&
        battle.settings.regulation->rule == GameServer::eBattleRule::BossBattle && unit.isBoss)
        side = east ? "[ff4c4c]敵将 [000000]" : "[4c80ff]敵将 [000000]";
    const Ref<BattleMainManager> manager = BattleMainManager::Instance();
    const BattleUtil::eCorps own = manager ? manager->ownCorps() : BattleUtil::eCorps::East;
    const bool enemyOfComputer = battle.settings.vsCPU && unit.corps != own;
    return side + unit.userName + (enemyOfComputer ? " が" : "さん が");
}

bool BattleDeadAnimeController::UpdateInfo(BattleUnit* unit, int id, bool) {
    // Held weakly because the banner begins only after loading and the tween in; `BeginBanner`
    // checks that the unit still exists.
    m_unit = unit ? unit->weak_from_this() : std::weak_ptr<BattleUnit>{};
    const auto card = CardParam::Get(id);
    m_TextureData = card ? ABVersionParam::Get(card->m_CardTextureID) : nullptr;
    // Without a card or its picture's row there is nothing to load, and the retreat is announced all the same.
    if (m_TextureData && m_ABHandle == kNoTicket && DynamicAssetMaker::Instance) {
        // A ticket already held is not asked for again, so `Release` has a single one to give
        // back.
        m_ABHandle = DynamicAssetMaker::Instance->CreateAtlas(m_TextureData->Path(), m_TextureData->m_Version,
                                                              {.loadType = AtlasDynamicMaker::eLoadType::ABundle,
                                                               .order = clsCommonDefine::CharactersLow,
                                                               .cell = {512, 512},
                                                               .padding = 0,
                                                               .shader = AtlasDynamicMaker::eShader::ZOff,
                                                               .cacheType = eCacheType::name});
        m_bLoadTexture = true;
    }
    m_panel = ComponentOf<Panel>(m_root);
    if (m_panel) m_panel->SetAlpha(0);
    if (m_root) {
        // `UpdateDispScroll` alters these same tweens for the exit, so the entrance values are
        // written each time.
        if (const Ref<TweenAlpha> alpha = FindTween<TweenAlpha>(m_root, kTweenGroup)) alpha->duration = 0.5f;
        if (const Ref<TweenScale> scale = FindTween<TweenScale>(m_root, kTweenGroup)) {
            scale->duration = 0.5f;
            scale->method = UITweener::Method::BounceIn;
            scale->from = {1.1f, 1.1f, 0};
        }
    }
    m_bEventFlag = false;
    m_loadWait = 0;
    m_State = eState::Loading;
    return true;
}

void BattleDeadAnimeController::Update() {
    switch (m_State) {
        case eState::Loading: UpdateLoading(); break;
        case eState::Update: UpdateWaitBanner(); break;
        case eState::DispScroll: UpdateDispScroll(); break;
        case eState::EndAlpha:
            if (PanelAlpha() <= 0) {
                killRequest = true;
                m_State = eState::idle;
            }
            break;
        case eState::idle: break;
    }
}

void BattleDeadAnimeController::UpdateLoading() {
    if (m_bLoadTexture) {
        const bool ready = DynamicAssetMaker::Instance && DynamicAssetMaker::Instance->Sync(m_ABHandle);
        // Real seconds, so the limit is not stretched or shortened by the game's time scale.
        m_loadWait += Time::UnscaledDelta();
        // A picture that does not come must not hold the battle: the banner goes on without it.
        if (!ready && m_loadWait <= kPictureWaitMax) return;
        if (ready) {
            ShowPicture();
        } else if (m_BushoSprite) {
            m_BushoSprite->Object()->SetActive(false);
        }
        m_bLoadTexture = false;
    } else if (m_BushoSprite && !m_BushoSprite->GetAtlas()) {
        m_BushoSprite->Object()->SetActive(false);
    }
    PlayTween(m_root, true, kTweenGroup);
    m_State = eState::Update;
}

// Needs a finished load: `UpdateLoading` calls it only after `Sync` succeeded, which also shows
// that the loader exists. The suffix "0000" picks cell 0 of the atlas.
void BattleDeadAnimeController::ShowPicture() {
    if (!m_BushoSprite || !m_TextureData) return;
    m_BushoSprite->SetAtlas(DynamicAssetMaker::Instance->GetAtlas(m_ABHandle));
    m_BushoSprite->SetSpriteName(m_TextureData->m_FileName + "0000");
    m_BushoSprite->Object()->SetActive(true);
}

void BattleDeadAnimeController::UpdateWaitBanner() {
    const Ref<ScrollDirectionController>& banner = ScrollDirectionController::Instance;
    // The banner is shared, so a message still running is left to finish before this one
    // overwrites its texts.
    if (PanelAlpha() < 1 || (banner && banner->IsPlay())) return;
    BeginBanner();
    m_stateCnt = 0;
    if (SoundManager::Instance) SoundManager::Instance->PlaySe(SoundManager::eSE::eDeadAnime);
    m_State = eState::DispScroll;
}

void BattleDeadAnimeController::BeginBanner() {
    const Ref<ScrollDirectionController>& banner = ScrollDirectionController::Instance;
    const auto unit = m_unit.lock();
    // Returning here leaves the `_past` vectors empty, so `Release` will not touch a banner that
    // was not taken. The state still advances, and with no banner playing `UpdateDispScroll`
    // starts the exit on its next call.
    if (!banner || !unit) return;
    if (banner->SpriteText()) banner->SpriteText()->Object()->SetActive(false);
    banner->SetForwardText(ForwardText(*unit), -355);
    banner->SetMiddleText("撤退", -190, {kRetreatColor});
    banner->SetEndText("しました！！", -15);
    banner->SetPos({0, -144, -12});
    // Sized to the four entries beforehand; the setters below fill them with the layout in place
    // until now, which `Release` sets again.
    ScrollDirectionTextPos_past.assign(kTextPos.size(), {});
    ScrollDirectionTextSize_past.assign(kTextSize.size(), {});
    banner->SetTextPosition(kTextPos, ScrollDirectionTextPos_past);
    banner->SetTextSize(kTextSize, ScrollDirectionTextSize_past);
    banner->Begin(false, kBannerWidth, false, false, clsCommonDefine::UiFrontGame);
}

void BattleDeadAnimeController::UpdateDispScroll() {
    // Counts frames weighted by the time scale: at a scale of 2 the release at 45 comes on the
    // 23rd call and the latest exit at 75 on the 38th.
    m_stateCnt += Frame::GetTimeScale();
    const Ref<ScrollDirectionController>& banner = ScrollDirectionController::Instance;
    if (!m_bEventFlag && m_stateCnt >= kReleaseAt) {
        if (banner) banner->PauseOff();
        m_bEventFlag = true;
    }
    if (m_stateCnt < kLeaveAt && banner && banner->IsPlay()) return;
    m_stateCnt = 0;
    if (m_root) {
        if (const Ref<TweenAlpha> alpha = FindTween<TweenAlpha>(m_root, kTweenGroup)) alpha->duration = 0.25f;
        if (const Ref<TweenScale> scale = FindTween<TweenScale>(m_root, kTweenGroup)) {
            scale->duration = 0.5f;
            scale->method = UITweener::Method::Linear;
            // Played backwards, the tween ends at `from`, so the picture shrinks to 0.9 as it
            // goes. `EndAlpha` watches only the fade, which at 0.25 seconds is done halfway
            // through the scaling.
            scale->from = {0.9f, 0.9f, 0};
        }
    }
    PlayTween(m_root, false, kTweenGroup);
    m_State = eState::EndAlpha;
}

void BattleDeadAnimeController::Deactivate() {
    AnimEffectBase::Deactivate();
    Release();
}

void BattleDeadAnimeController::OnDestroy() {
    // Destroyed without a deactivation (the registry's DestroyAll): the banner and the picture are given back too.
    Release();
    AnimEffectBase::OnDestroy();
}

// The emptied vectors and `kNoTicket` mark the work as done, so a call from `OnDestroy` after
// `Deactivate` restores and frees nothing more.
void BattleDeadAnimeController::Release() {
    // The sprite lets go of the atlas before its ticket is destroyed below.
    if (m_BushoSprite) m_BushoSprite->SetAtlas(nullptr);
    if (const Ref<ScrollDirectionController>& banner = ScrollDirectionController::Instance;
        banner && !ScrollDirectionTextPos_past.empty()) {
        // The picture leaves on its own clock, at double speed before the banner has rolled up: the banner goes with
        // it, or it would roll up empty under the title that its last user had set.
        if (banner->IsPlay()) banner->EndImmediate();
        if (banner->SpriteText()) banner->SpriteText()->Object()->SetActive(true);
        banner->SetForwardText("", -355);
        banner->SetMiddleText("", -190, {});
        banner->SetEndText("", -15);
        // The setters also hand back the layout they replace; that is the retreat's own and is
        // thrown away.
        std::vector<Vector3> dropped(ScrollDirectionTextPos_past.size());
        banner->SetTextPosition(ScrollDirectionTextPos_past, dropped);
        banner->SetTextSize(ScrollDirectionTextSize_past, dropped);
    }
    ScrollDirectionTextPos_past.clear();
    ScrollDirectionTextSize_past.clear();
    if (m_ABHandle != kNoTicket && DynamicAssetMaker::Instance) DynamicAssetMaker::Instance->DestroyAsset(m_ABHandle);
    m_ABHandle = kNoTicket;
    m_bLoadTexture = false;
}

float BattleDeadAnimeController::PanelAlpha() const {
    return m_panel ? m_panel->Alpha() : 1;
}

}  // namespace tw
