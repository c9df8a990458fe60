/*
 * Loads the town's background atlas and then its effect, one after the other, through a small
 * state machine stepped by Update. A Setup call requests the atlas and enters eLoadTexture; once
 * the ticket is ready the picture is swapped, the old atlas is let go and the remembered effect is
 * started. eLoadEffect then waits for that effect, tints it for the time of day and falls back to
 * eIdle. The static day state picks the picture, the tint and the fireworks, so it has to be set
 * before the texture step runs.
 */
#include "game/castle/CastleBGManager.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/render/Screen.h"
#include "game/core/assets/DynamicAssetMaker.h"
#include "game/core/clsCommonDefine.h"
#include "game/data/town/CastleDataManager.h"
#include "game/effects/runtime/EffectManagerEx.h"
#include "game/master/ABVersionParam.h"
#include "game/master/BGParam.h"
#include "widgets/Panel.h"
#include "widgets/Sprite.h"

namespace tw {

DEFINE_COMPONENT(CastleBGManager) {
    BINDS(m_SpriteBG);
    SETTINGS(m_Fireworks);
}

namespace {

const std::string kFolder = "BackGround/";
const std::string kDaySuffix = "0000";
const std::string kNightSuffix = "0001";
constexpr int kCherryBlossoms = 1001;

}  // namespace

// The ticket in use moves to m_OldAtlusHandle instead of being destroyed, so the old picture stays
// up until UpdateLoadTexture has the new one. When a table row or the asset maker is missing, only
// m_bFailed changes and the current background stays.
bool CastleBGManager::LoadAtlas(int id) {
    const auto row = BGParam::Get(id);
    const auto bundle = row ? ABVersionParam::Get(row->m_AtlasABID_Day) : nullptr;
    if (!bundle || !DynamicAssetMaker::Instance) {
        m_bFailed = true;
        return false;
    }
    m_bFailed = false;
    m_BGID = id;
    m_OldAtlusHandle = m_AtlusHandle;
    m_AtlasName = bundle->m_FileName;
    m_AtlusHandle = DynamicAssetMaker::Instance->CreateAtlas(kFolder + m_AtlasName, bundle->m_Version,
                                                             {.loadType = AtlasDynamicMaker::eLoadType::ABundle,
                                                              .order = clsCommonDefine::BackGround,
                                                              .cell = {BG_ATLAS_WIDTH, BG_ATLAS_HEIGHT}});
    return true;
}

void CastleBGManager::Setup(int id) {
    if (id == m_BGID) return;
    if (!LoadAtlas(id)) return;
    // An effect that is playing belongs to the old background and is forgotten with it. An id that
    // is remembered but not yet started is kept, and starts once the new picture is there.
    if (m_EffectHandle != kNone) {
        DeleteEffect();
        m_EffectID = -1;
    }
    m_State = eState::eLoadTexture;
}

void CastleBGManager::Setup(const CastleDataManager& town) {
    // A town of another player may name a background that is not in the table: it falls back to the first.
    const int id = BGParam::Get(town.bgID) ? town.bgID : BGParam::kDefault;
    if (!LoadAtlas(id)) return;
    // The effect still playing is not deleted here: UpdateLoadTexture replaces it when the new
    // picture arrives, so both change together.
    m_EffectID = town.effectID;
    m_State = eState::eLoadTexture;
}

void CastleBGManager::Update() {
    switch (m_State) {
        case eState::eLoadTexture: UpdateLoadTexture(); break;
        case eState::eLoadEffect: UpdateLoadEffect(); break;
        case eState::eIdle: break;
    }
}

void CastleBGManager::UpdateLoadTexture() {
    DynamicAssetMaker& maker = *DynamicAssetMaker::Instance;
    if (!maker.Sync(m_AtlusHandle)) return;
    // If the same ticket came back for the new request, destroying the old one would take away the
    // atlas about to be shown.
    if (m_OldAtlusHandle != kNone && m_OldAtlusHandle != m_AtlusHandle) maker.DestroyAsset(m_OldAtlusHandle);
    m_OldAtlusHandle = kNone;
    if (m_SpriteBG) m_SpriteBG->SetAtlas(maker.GetAtlas(m_AtlusHandle));
    SetDayState();
    // Set before PlayEffect, which may start nothing; UpdateLoadEffect then finds no ticket and
    // goes idle on the next frame.
    m_State = eState::eLoadEffect;
    if (m_EffectHandle != kNone) DeleteEffect();
    PlayEffect();
}

void CastleBGManager::UpdateLoadEffect() {
    if (m_EffectHandle == kNone) {
        m_State = eState::eIdle;
        return;
    }
    if (!EffectManagerEx::Instance->Sync(m_EffectHandle)) return;
    m_State = eState::eIdle;
    if (const Ref<SceneObject> effect = EffectManagerEx::Instance->GetEffect(m_EffectHandle)) TintEffect(*effect);
}

void CastleBGManager::TintEffect(SceneObject& effect) const {
    const Color tint = s_DayState == LocalClock::eDayState::eNight ? NIGHT_EFFECT_COLOR : Color::White();
    for (const Ref<ParticleSystem>& particles :
         effect.GetComponentsInChildren<ParticleSystem>(Search::IncludeInactive)) {
        // Only the colour is replaced, while the alpha of each particle system survives. Inactive
        // systems are included so that they have the tint when they are switched on later.
        particles->SetStartColor(tint.WithAlpha(particles->startColor().a));
    }
}

// The sprite name is the atlas name plus a suffix: an atlas called "town" shows "town0000" by day
// and "town0001" by night. One atlas therefore has to hold both pictures.
void CastleBGManager::SetDayState() {
    if (m_Fireworks) m_Fireworks->SetActive(s_DayState == LocalClock::eDayState::eNight);
    if (!m_SpriteBG) return;
    if (s_DayState == LocalClock::eDayState::eDay) m_SpriteBG->SetSpriteName(m_AtlasName + kDaySuffix);
    if (s_DayState == LocalClock::eDayState::eNight) m_SpriteBG->SetSpriteName(m_AtlasName + kNightSuffix);
}

void CastleBGManager::SetEffectID(int id) {
    if (m_EffectHandle == kNone) m_EffectID = id;
}

void CastleBGManager::PlayEffect() {
    // An effect already created blocks a second one, so a caller that wants another has to stop
    // the first.
    if (m_EffectHandle != kNone || m_EffectID == -1 || !EffectManagerEx::Instance) return;
    const auto row = CastleEffectParam::Get(m_EffectID);
    const auto bundle = row ? ABVersionParam::Get(row->m_ABID) : nullptr;
    if (!bundle) return;
    EffectParams params;
    if (row->m_TownFlag) {
        // It scrolls and zooms with the town, under the background's parent.
        if (const Ref<SceneObject> parent = Object()->Parent()) params.push_back(parent);
        m_EffectHandle =
            EffectManagerEx::Instance->Create(bundle->m_FileName, bundle->m_Version, clsCommonDefine::UiLowestGame,
                                              EffectManagerEx::eType::Particles, {0, 0, 0}, params);
    } else {
        m_EffectHandle =
            EffectManagerEx::Instance->Create(bundle->m_FileName, bundle->m_Version, clsCommonDefine::EffectMiddleGame,
                                              EffectManagerEx::eType::Particles, {0, 0, 0});
    }
    m_State = eState::eLoadEffect;
}

void CastleBGManager::PlayCherryBlossomsEffect() {
    if (m_EffectHandle == kNone) m_EffectID = kCherryBlossoms;
    PlayEffect();
}

// Keeps m_EffectID, which lets UpdateLoadTexture delete the old effect and start the remembered
// one straight after. Callers that want no effect afterwards reset the id themselves.
void CastleBGManager::DeleteEffect() {
    if (EffectManagerEx::Instance) EffectManagerEx::Instance->Delete(m_EffectHandle);
    m_EffectHandle = kNone;
}

void CastleBGManager::StopEffect() {
    if (m_EffectHandle == kNone) return;
    DeleteEffect();
    m_EffectID = -1;
    m_State = eState::eIdle;
}

void CastleBGManager::ReleaseBG() {
    if (m_AtlusHandle == kNone) return;
    if (DynamicAssetMaker::Instance) DynamicAssetMaker::Instance->DestroyAsset(m_AtlusHandle);
    m_AtlusHandle = kNone;
    // Without this reset, Setup(int) would take the released background for the one on show and
    // return without loading.
    m_BGID = -1;
}

void CastleBGManager::DestructForReturnTitle() {
    if (m_AtlusHandle != kNone && DynamicAssetMaker::Instance) DynamicAssetMaker::Instance->DestroyAsset(m_AtlusHandle);
    if (m_EffectHandle != kNone) {
        DeleteEffect();
        m_EffectID = -1;
    }
}

// ---- the clip

DEFINE_COMPONENT(BGPanelClipingSizeAdjuster) {
    BINDS(m_Panel);
}

void BGPanelClipingSizeAdjuster::AdjustClipingSize() {
    if (!m_Panel) return;
    Vector4 clip = m_Panel->ClipRange();
    // Only width and height change; x and y of the clip stay. A 1024x768 screen gives 1024 * 640 /
    // 768, about 853, while 2400x1080 gives about 1422 and is cut to 1138.
    clip.z = ClipWidth({static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())});
    clip.w = HEIGHT;
    m_Panel->SetClipRange(clip);
}

}  // namespace tw
