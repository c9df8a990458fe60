/*
 * Runs a skill's cut-in as a timeline counted in frames. Play shows the band, asks for the emblem
 * and light pictures and enters Init; Update then stays in UpdateLoad until the pending pictures
 * have come, and only afterwards does UpdateTimeline count the frames that open and close the
 * layers. The user's picture has its own ticket and is polled in either state, so it holds nothing
 * up. Settle can end the run at any point: it restores the tween settings that the last frame
 * changes and gives the tickets back.
 */
#include "game/battle/effect/BattleSkillEffectController.h"

#include "game/battle/effect/BattlePictures.h"
#include "game/battle/flow/BattleMainManager.h"
#include "game/core/assets/DynamicAssetMaker.h"
#include "game/core/clsCommonDefine.h"
#include "game/master/ABVersionParam.h"
#include "game/ui/PartShown.h"
#include "widgets/Sprite.h"
#include "widgets/Tweens.h"

namespace tw {

DEFINE_COMPONENT(BattleSkillEffectController) {
    BINDS(m_BG, m_LargeImage, m_BGEmblem, m_BGLight, m_EmblemSprite, m_LightSprite, m_LargeIcon);
}

namespace {

// Frames from Play.
constexpr int kEmblemAt = 5;
constexpr int kImageAt = 10;
constexpr int kLightAt = 15;
constexpr int kEmblemOutAt = 43;
// The timeline stops at this count, and Settle compares with it to tell a finished run from one
// cut short.
constexpr int kEndAt = 60;
/// Where the user's picture stands on the plate, and higher when no skill's name is shown under it.
constexpr Vector3 kLargeIconAt{0, 0, -1}, kLargeIconAtPlain{0, 64, -1};
constexpr int kLargeIconCell = 512;

/// Whether the ticket's picture has come; it then goes on the sprite.
bool TakePicture(AssetTicket ticket, const Ref<Sprite>& sprite, const std::string& name) {
    // A missing maker and a ticket still loading both read as not yet come, so the caller asks
    // again on a later frame.
    if (!DynamicAssetMaker::Instance || !DynamicAssetMaker::Instance->Sync(ticket)) return false;
    if (sprite) {
        sprite->SetAtlas(DynamicAssetMaker::Instance->GetAtlas(ticket));
        sprite->SetSpriteName(name);
    }
    return true;
}

}  // namespace

void BattleSkillEffectController::Awake() {
    Instance = this;
    m_Cnt = 0;
    m_emblemHandle = m_lightHandle = kNoTicket;
    // The state is Init before the first Play too, so the first Update passes on to Run; this flag
    // is what keeps the timeline idle until then.
    m_bUpdate = false;
    for (const Ref<SceneObject>& layer : {m_BG, m_LargeImage, m_BGEmblem, m_BGLight}) PartShown::Show(layer, false);
}

void BattleSkillEffectController::OnDestroy() {
    ReleasePictures();
    // Another controller may have registered itself since, and its entry must stay.
    if (Instance.Get() == this) Instance = {};
}

void BattleSkillEffectController::Play(bool dispEffect) {
    m_bUpdate = true;
    PartShown::Show(m_BG, true);
    PlayTween(m_BG, true, kLayerGroup);
    m_dispEffect = dispEffect;
    if (dispEffect) {
        // A ticket still held is not asked for twice. If the request gives no ticket the load flag
        // stays false, so the cut-in runs without that picture instead of waiting for it.
        if (m_emblemHandle == kNoTicket) {
            m_emblemHandle = RequestBattlePicture(EMBLEM_ATLAS, 224);
            m_loadEmblem = m_emblemHandle != kNoTicket;
        }
        if (m_lightHandle == kNoTicket) {
            m_lightHandle = RequestBattlePicture(LIGHT_ATLAS, 256);
            m_loadLight = m_lightHandle != kNoTicket;
        }
    }
    m_Cnt = 0;
    // Init sends the next Update to the load check even when nothing is pending, so the count
    // starts one Update later at the earliest.
    m_State = eState::Init;
}

void BattleSkillEffectController::SetLargeImage(const ABVersionRow* record, bool dispEffect) {
    if (!m_LargeIcon) return;
    // Clears the sprite's atlas as well as the ticket: Update takes a new picture only while the
    // sprite has no atlas.
    ReleaseLargeImage();
    m_LargeIcon->Object()->SetLocalPosition(dispEffect ? kLargeIconAt : kLargeIconAtPlain);
    if (!record) return;
    m_largeName = record->m_FileName + "0000";
    m_largeHandle =
        DynamicAssetMaker::RequestCells(record->Path(), record->m_Version, AtlasDynamicMaker::eLoadType::ABundle,
                                        clsCommonDefine::CharactersLow, kLargeIconCell);
}

bool BattleSkillEffectController::HasLargeImage() const {
    return m_LargeIcon && m_LargeIcon->Object()->IsActive() && m_LargeIcon->GetAtlas();
}

void BattleSkillEffectController::Update() {
    // The user's picture joins the plate whenever it comes.
    if (m_largeHandle != kNoTicket && m_LargeIcon && !m_LargeIcon->GetAtlas() &&
        TakePicture(m_largeHandle, m_LargeIcon, m_largeName))
        m_LargeIcon->Object()->SetActive(true);
    // The frame that finishes loading does not count; the timeline's frame 1 comes with the next
    // Update.
    if (m_State == eState::Init) return UpdateLoad();
    if (m_bUpdate) UpdateTimeline();
}

// Takes the emblem first and looks at the light only once the emblem is there. The count stays at
// 0 meanwhile, while the band is already on screen.
void BattleSkillEffectController::UpdateLoad() {
    if (m_loadEmblem) {
        if (!TakePicture(m_emblemHandle, m_EmblemSprite, "battle_skill_010000")) return;
        m_loadEmblem = false;
    }
    if (m_loadLight) {
        if (!TakePicture(m_lightHandle, m_LightSprite, "battle_skill_020000")) return;
        m_loadLight = false;
    }
    m_State = eState::Run;
}

void BattleSkillEffectController::UpdateTimeline() {
    // Counting comes before the comparisons and goes up by one, so each step below is met once per
    // Play.
    ++m_Cnt;
    if (m_Cnt == kEmblemAt && m_dispEffect) {
        for (const Ref<SceneObject>& layer : {m_BGEmblem, m_BGLight}) {
            PartShown::Show(layer, true);
            PlayTween(layer, true, kLayerGroup);
        }
    }
    if (m_Cnt == kImageAt) {
        PartShown::Show(m_LargeImage, true);
        PlayTween(m_LargeImage, true, kImageGroup);
    }
    if (m_Cnt == kLightAt && m_dispEffect) SetLightTween(true);
    if (m_Cnt == kEmblemOutAt && m_dispEffect) {
        PlayTween(m_BGEmblem, false, kLayerGroup);
        PlayTween(m_BGLight, false, kLayerGroup);
        HideSkillString();
        SetLightTween(false);
    }
    if (m_Cnt != kEndAt) return;
    // The count stays at 60 from here on, which tells Settle that the band is already closing by
    // its own tween.
    m_bUpdate = false;
    PlayTween(m_BG, false, kLayerGroup);
    if (m_LargeImage) {
        if (const Ref<TweenScale> scale = FindTween<TweenScale>(m_LargeImage, kImageGroup))
            scale->method = UITweener::Method::Linear;
        if (const Ref<TweenAlpha> alpha = FindTween<TweenAlpha>(m_LargeImage, kImageGroup)) alpha->duration = 0.2f;
    }
    PlayTween(m_LargeImage, false, kImageGroup);
}

// Also works during loading: the state stays Init, but with the load flags cleared the next Update
// only moves it to Run, and the timeline does not start because the update flag is off.
void BattleSkillEffectController::Settle() {
    m_bUpdate = false;
    for (const Ref<SceneObject>& layer : {m_LargeImage, m_BGEmblem, m_BGLight}) PartShown::Show(layer, false);
    SetLightTween(false);
    if (m_LargeImage) {
        if (const Ref<TweenScale> scale = FindTween<TweenScale>(m_LargeImage, kImageGroup)) {
            // The closing frame set this scale tween to Linear and the fade to 0.2 seconds for the
            // way out; the next cut-in's plate needs its bounce and 0.25 seconds again.
            scale->from = {1.05f, 1.05f, 0};
            scale->to = {0.8f, 0.8f, 0};
            scale->method = UITweener::Method::BounceIn;
        }
        if (const Ref<TweenAlpha> alpha = FindTween<TweenAlpha>(m_LargeImage, kImageGroup)) alpha->duration = 0.25f;
    }
    // Cut short before its end the band would stay over the field: it goes too.
    if (m_BG && m_Cnt < kEndAt) {
        StopTween(m_BG, kLayerGroup);
        PartShown::Show(m_BG, false);
    }
    HideSkillString();
    ReleasePictures();
}

// The sprite lets go of the atlas before the asset behind it is destroyed. The ticket is forgotten
// even when the maker is already gone.
void BattleSkillEffectController::ReleaseLargeImage() {
    if (m_LargeIcon) {
        m_LargeIcon->SetAtlas(nullptr);
        m_LargeIcon->Object()->SetActive(false);
    }
    if (DynamicAssetMaker::Instance && m_largeHandle != kNoTicket)
        DynamicAssetMaker::Instance->DestroyAsset(m_largeHandle);
    m_largeHandle = kNoTicket;
}

void BattleSkillEffectController::ReleasePictures() {
    ReleaseLargeImage();
    if (m_EmblemSprite) m_EmblemSprite->SetAtlas(nullptr);
    if (m_LightSprite) m_LightSprite->SetAtlas(nullptr);
    if (DynamicAssetMaker::Instance) {
        if (m_emblemHandle != kNoTicket) DynamicAssetMaker::Instance->DestroyAsset(m_emblemHandle);
        if (m_lightHandle != kNoTicket) DynamicAssetMaker::Instance->DestroyAsset(m_lightHandle);
    }
    m_emblemHandle = m_lightHandle = kNoTicket;
    // A load still pending must not be waited for by the next Play, which asks again.
    m_loadEmblem = m_loadLight = false;
}

void BattleSkillEffectController::HideSkillString() {
    if (const Ref<BattleMainManager> battle = BattleMainManager::Instance()) battle->HideSkillString();
}

void BattleSkillEffectController::SetLightTween(bool on) {
    if (!m_LightSprite) return;
    if (const Ref<TweenAlpha> alpha = m_LightSprite->Object()->GetComponent<TweenAlpha>()) alpha->SetEnabled(on);
}

}  // namespace tw
