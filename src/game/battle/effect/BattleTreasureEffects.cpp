/*
 * Plays the treasure box that appears on the board and the announcement of what was won from it.
 * Both effects advance `m_StateCnt` by the time scale and compare it with fixed counts, so double
 * speed shortens them. Pictures are requested by ticket during set-up, and the count stands still
 * until they have arrived. At its end an effect only raises `killRequest`. `SetPos` has to come
 * before `Activate`, and `SetParams` before the announcement is started.
 */
#include "game/battle/effect/BattleTreasureEffects.h"

#include "engine/Scenes.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "game/battle/effect/BattlePictures.h"
#include "game/core/Frame.h"
#include "game/core/SoundManager.h"
#include "game/core/assets/DynamicAssetMaker.h"
#include "widgets/Label.h"
#include "widgets/Panel.h"
#include "widgets/Sprite.h"
#include "widgets/UIRoot.h"
#include "widgets/UITweener.h"

namespace tw {

DEFINE_COMPONENT(BattleTreasureEffect) {
    BINDS(m_Box, m_lid, m_BoxMeshRenderer, m_BoxUSMeshRenderer, m_kageMeshRenderer, m_circleSprite, m_SaturatedSprite);
}
DEFINE_COMPONENT(BattleGetTreasureEffect) {
    SETTINGS(m_labelTemplate);
    BINDS(m_circleSprite, m_lightSprite, m_SaturatedSprite, m_TreasureSprite, m_root);
}

namespace {

using eSE = SoundManager::eSE;

/// Whether a picture that was asked for is still to come; once it has, it goes on the sprite.
bool StillLoading(bool& loading, AssetTicket ticket, const Ref<Sprite>& sprite, const std::string& name) {
    // `loading` is true only while a valid ticket is outstanding, so a picture that was never
    // requested, or whose request gave no ticket, holds nothing up. The sprite is set once, on the
    // call where `Sync` first succeeds.
    if (!loading) return false;
    if (!DynamicAssetMaker::Instance || !DynamicAssetMaker::Instance->Sync(ticket)) return true;
    if (sprite) {
        sprite->SetAtlas(DynamicAssetMaker::Instance->GetAtlas(ticket));
        sprite->SetSpriteName(name);
    }
    loading = false;
    return false;
}

// The ticket is reset even when the asset maker is already gone, so a second call does nothing.
void Free(AssetTicket& ticket) {
    if (ticket != kNoTicket && DynamicAssetMaker::Instance) DynamicAssetMaker::Instance->DestroyAsset(ticket);
    ticket = kNoTicket;
}

void PlaySe(eSE se) {
    if (SoundManager::Instance) SoundManager::Instance->PlaySe(se);
}

// The box's frames at normal speed.
constexpr float kAppearSoundAt = 3;
constexpr float kOpenAt = 25;
constexpr float kLightAt = 29;
constexpr float kLightFullAt = 33;
constexpr float kLightScrollFrom = 30;
constexpr float kLightScrollTo = 90;
// Added on each update, multiplied by the counts since 29, so the scroll speeds up: -0.0005 at
// count 30, -0.0305 at count 90. In single steps that adds up to about -0.95, nearly one width of
// the picture.
constexpr float kLightStep = -0.0005f;
constexpr float kSiegeBoxClosesAt = 20;
/// How far the box stands above its cell, times the board's zoom.
constexpr float kLift = 48;
constexpr int kGlowFromIndex = 3;

}  // namespace

// ---- BattleTreasureEffect

void BattleTreasureEffect::Awake() {
    AnimEffectBase::Awake();
    // The light's picture scrolls sideways and wraps.
    for (const Ref<MeshRenderer>& mesh : m_BoxMeshRenderer) {
        if (mesh && mesh->OwnMaterial().texture) mesh->OwnMaterial().texture->SetRepeats(true);
    }
}

// In counts, not seconds. A type outside the list gives 0 and so ends on its first update.
float BattleTreasureEffect::EndCount(eType type) {
    switch (type) {
        case eType::Normal: return 240;
        case eType::US_UnOpen: return 45;
        case eType::US_Open: return 80;
    }
    return 0;
}

// Chooses the box for the type and clears the event flags; the count itself is reset in
// `Activate`. A normal box needs no loaded pictures and returns early. For the siege types a null
// `tex` leaves the materials' textures as they are.
void BattleTreasureEffect::SetPos(Vector3 pos, float zoom_scale, eType type, const std::shared_ptr<Texture>& tex,
                                  int index) {
    Object()->SetPosition(pos);
    m_scale = zoom_scale;
    m_type = type;
    m_eventFlag.fill(false);
    const bool siege = type != eType::Normal;
    if (m_Box[0]) m_Box[0]->SetActive(!siege);
    if (m_Box[1]) m_Box[1]->SetActive(siege);
    if (!siege) {
        // The light starts invisible; `UpdateNormal` fades it in from count 29.
        SetLightColor(0);
        return;
    }
    if (m_kageMeshRenderer.size() > 1 && m_kageMeshRenderer[1]) m_kageMeshRenderer[1]->Object()->SetActive(false);
    for (size_t i = 0; i < 2 && i < m_BoxUSMeshRenderer.size(); ++i) {
        if (m_BoxUSMeshRenderer[i] && tex) m_BoxUSMeshRenderer[i]->OwnMaterial().texture = tex;
    }
    // A ticket already held is kept, so a repeated call does not request the picture twice.
    if (m_circleHandle == kNoTicket) {
        m_circleHandle = RequestBattlePicture("Texture/Battle/battle_eff_02", 128);
        m_loadCircle = m_circleHandle != kNoTicket;
    }
    // The glow is requested from index 3 upwards; with index 2 `m_loadSaturated` is not set here
    // and `UpdateSiege` has no glow to wait for.
    if (index >= kGlowFromIndex && m_saturatedHandle == kNoTicket) {
        m_saturatedHandle = RequestBattlePicture("Texture/Battle/battle_eff_00", 256);
        m_loadSaturated = m_saturatedHandle != kNoTicket;
    }
}

void BattleTreasureEffect::Activate() {
    m_StateCnt = 0;
    Object()->SetLocalScale({1, 1, 1});
    // The lift is added to the present position, so `SetPos` must have set both position and zoom
    // beforehand. At a zoom of 0.5 the box rises by 24.
    Object()->SetLocalPosition(Object()->LocalPosition() + Vector3(0, m_scale * kLift, 0));
}

void BattleTreasureEffect::Update() {
    if (killRequest) return;
    if (m_type == eType::Normal) {
        UpdateNormal();
    } else if (!UpdateSiege()) {
        // Leaving here skips the count, so a siege box starts its timing only once its pictures
        // are in.
        return;
    }
    if (m_StateCnt >= EndCount(m_type)) killRequest = true;
    m_StateCnt += Frame::GetTimeScale();
}

// Returns true only on the call that plays the sound. Testing for "at or after" catches counts
// that are stepped over: at double speed the counts run 0, 2, 4, and the sound set for 3 plays at
// 4.
bool BattleTreasureEffect::PlayOnce(int index, float at, int se) {
    bool& played = m_eventFlag[static_cast<size_t>(index)];
    if (played || m_StateCnt < at) return false;
    played = true;
    PlaySe(static_cast<eSE>(se));
    return true;
}

void BattleTreasureEffect::UpdateNormal() {
    const float c = m_StateCnt;
    // One sound a frame at most, so that none drowns another at double speed. The lid lifts with its sound.
    if (PlayOnce(0, kAppearSoundAt, static_cast<int>(eSE::eDrop_DispTreasureBox))) {
    } else if (PlayOnce(1, kOpenAt, static_cast<int>(eSE::eDrop_OpenTreasureBox))) {
        PlayTween(m_lid, true, kLidGroup);
    } else {
        PlayOnce(2, kLightAt, static_cast<int>(eSE::eDrop_LightTreasureBox));
    }
    // Alpha rises by 0.2 per count: 0 at 29, 0.4 at 31, 0.8 at 33. Nothing changes it afterwards,
    // so the light keeps the last value.
    if (c >= kLightAt && c <= kLightFullAt) SetLightColor((c - kLightAt) * 0.2f);
    if (c >= kLightScrollFrom && c <= kLightScrollTo) {
        for (const Ref<MeshRenderer>& light : m_BoxMeshRenderer) {
            if (!light) continue;
            Vector2& offset = light->OwnMaterial().offset;
            offset = {offset.x + (c - kLightAt) * kLightStep, 0};
        }
    }
}

// Returns false while a picture is missing. The circle is waited for first, then the glow.
bool BattleTreasureEffect::UpdateSiege() {
    if (StillLoading(m_loadCircle, m_circleHandle, m_circleSprite, "battle_eff_020000")) return false;
    if (m_circleSprite) m_circleSprite->Object()->SetLocalScale({128, 128, 1});
    if (StillLoading(m_loadSaturated, m_saturatedHandle, m_SaturatedSprite, "battle_eff_000000")) return false;
    // Switches between 0 and 1 on each update, which makes the glow flicker; any other starting
    // alpha goes to 1 first.
    if (m_SaturatedSprite) m_SaturatedSprite->SetAlpha(m_SaturatedSprite->Alpha() == 1 ? 0 : 1);
    PlayOnce(0, kAppearSoundAt, static_cast<int>(eSE::eDrop_DispTreasureBox));
    // Flag 1 marks the stopped tween here, whereas `UpdateNormal` uses it for the opening sound.
    // The two never meet, since one type is played at a time.
    if (m_type == eType::US_UnOpen && m_StateCnt >= kSiegeBoxClosesAt && !m_eventFlag[1]) {
        m_eventFlag[1] = true;
        StopTween(m_Box[1], 0);
    }
    return true;
}

void BattleTreasureEffect::SetLightColor(float alpha) {
    for (const Ref<MeshRenderer>& light : m_BoxMeshRenderer) {
        if (light) light->OwnMaterial().color = {1, 1, 1, alpha};
    }
}

// Drops the textures that `SetPos` put on the siege materials, so that these no longer share
// ownership of them. A normal box was given none.
void BattleTreasureEffect::Deactivate() {
    AnimEffectBase::Deactivate();
    if (m_type == eType::Normal) return;
    for (size_t i = 0; i < 2 && i < m_BoxUSMeshRenderer.size(); ++i) {
        if (m_BoxUSMeshRenderer[i]) m_BoxUSMeshRenderer[i]->OwnMaterial().texture = nullptr;
    }
}

// ---- BattleGetTreasureEffect

Ref<Label> BattleGetTreasureEffect::MakeLabel(Vector2 pos, Vector2 scale, Color color) {
    // Without a template the result is null, which is why callers test each label before using it.
    if (!m_labelTemplate) return {};
    const Ref<SceneObject> object = m_labelTemplate->Instantiate(m_root ? m_root : Object());
    object->SetLocalPosition({pos * m_magni, 0});
    object->SetLocalScale({scale * m_magni, 1});
    const Ref<Label> label = object->GetComponent<Label>();
    if (label) label->SetColor(color);
    return label;
}

void BattleGetTreasureEffect::SetParams(eTreasureType type, long long value) {
    // Must be set before the labels are made, since `MakeLabel` multiplies position and scale by
    // it.
    m_magni = 1;
    m_MessageLabel = MakeLabel(MESSAGE_POS, MESSAGE_SCALE, MESSAGE_COLOR);
    if (m_MessageLabel) {
        m_MessageLabel->SetEffect(LabelEffect::Shadow);
        m_MessageLabel->SetEffectDistance({5, 5});
        m_MessageLabel->SetEffectColor(MESSAGE_SHADOWCOLOR);
    }
    m_IncreaseLabel = MakeLabel(INCREASE_POS, INCREASE_SCALE, INCREASE_COLOR);
    if (m_IncreaseLabel) m_IncreaseLabel->SetEffect(LabelEffect::None);
    std::string increase, message;
    // Only the first two types show `value`; cards and gear ignore it. An unlisted type returns
    // before any picture is requested.
    switch (type) {
        case eTreasureType::Zeni:
            m_itemName = "battle_item_01", increase = "+" + std::to_string(value), message = "両を獲得しました！";
            break;
        case eTreasureType::Kome:
            m_itemName = "battle_item_00", increase = "+" + std::to_string(value), message = "米を獲得しました！";
            break;
        case eTreasureType::Card: m_itemName = "battle_item_02", message = "武将カードを獲得しました！"; break;
        case eTreasureType::Gear: m_itemName = "battle_item_03", message = "家宝を獲得しました！"; break;
        default: return;
    }
    m_known = true;
    if (m_IncreaseLabel) m_IncreaseLabel->SetText(increase);
    if (m_MessageLabel) m_MessageLabel->SetText(message);
    const auto request = [](AssetTicket& ticket, bool& loading, const std::string& path, float size) {
        if (ticket != kNoTicket) return;
        ticket = RequestBattlePicture(path, size);
        loading = ticket != kNoTicket;
    };
    request(m_circleHandle, m_loadCircle, "Texture/Battle/battle_eff_02", 128);
    request(m_itemHandle, m_loadItem, "Texture/Battle/" + m_itemName, 256);
    request(m_saturatedHandle, m_loadSaturated, "Texture/Battle/battle_eff_00", 256);
    request(m_lightHandle, m_loadLight, "Texture/Battle/battle_eff_01", 256);
    m_RootPanel = Object()->GetComponent<Panel>();
    // Keeps the whole announcement hidden until `UpdateLoad` has everything ready.
    if (m_RootPanel) m_RootPanel->SetAlpha(0);
    m_StateCnt = 0;
    // Cleared here, so a start given before this call is lost.
    m_startAct = false;
    m_eventFlag.fill(false);
    m_State = eState::Init;
}

void BattleGetTreasureEffect::Update() {
    if (m_State == eState::Init) return UpdateLoad();
    UpdateShow();
}

void BattleGetTreasureEffect::UpdateLoad() {
    if (StillLoading(m_loadCircle, m_circleHandle, m_circleSprite, "battle_eff_020000")) return;
    if (m_circleSprite) m_circleSprite->Object()->SetLocalScale(Vector3(128, 128, 1) * m_magni);
    // Read before `StillLoading` clears the flag, so the block below runs just once, on the frame
    // the picture arrives, and not on later frames spent waiting for the start.
    const bool itemCame = m_loadItem;
    if (StillLoading(m_loadItem, m_itemHandle, m_TreasureSprite, m_itemName + "0000")) return;
    if (itemCame && m_TreasureSprite) {
        m_TreasureSprite->Object()->SetLocalScale(Vector3(256, 256, 1) * m_magni);
        m_TreasureSprite->Object()->SetActive(false);
    }
    if (StillLoading(m_loadSaturated, m_saturatedHandle, m_SaturatedSprite, "battle_eff_000000")) return;
    if (StillLoading(m_loadLight, m_lightHandle, m_lightSprite, "battle_eff_010000")) return;
    if (m_lightSprite) m_lightSprite->Object()->SetLocalScale(Vector3(256, 256, 1) * m_magni);
    if (!m_known || !m_startAct) return;
    // The show begins at 15, where the panel's fade-in already gives (15 - 10) * 0.2 = 1. Flags 0
    // and 1 therefore both fire on the first frame of `UpdateShow`.
    m_StateCnt = 15;
    if (m_RootPanel) m_RootPanel->SetAlpha(1);
    if (m_TreasureSprite) {
        m_TreasureSprite->Object()->SetActive(true);
        m_TreasureSprite->SetAlpha(0);
        m_TreasureSprite->Object()->SetLocalScale({0, 0, 0});
    }
    m_State = eState::Show;
}

void BattleGetTreasureEffect::UpdateShow() {
    const float c = m_StateCnt;
    const float size = 256 * m_magni;
    // The item pops in: from 15 to 22 it grows from nothing to 1.2 times its size, 307.2 at a
    // magnification of 1. It is still 1.2 times at 23 and settles at 256 at 24.
    if (c <= 15) {
        if (m_RootPanel) m_RootPanel->SetAlpha((c - 10) * 0.2f);
    } else if (c <= 22 && m_TreasureSprite) {
        m_TreasureSprite->SetAlpha((c - 15) * 0.14285715f);
        const float s = size * (c - 15) * 0.17142858f;
        m_TreasureSprite->Object()->SetLocalScale({s, s, 1});
    } else if (c <= 24 && m_TreasureSprite) {
        const float s = size * (1.4f - (c - 22) * 0.2f);
        m_TreasureSprite->Object()->SetLocalScale({s, s, 1});
    }
    if (!m_eventFlag[0] && c >= 1) {
        m_eventFlag[0] = true;
        if (m_SaturatedSprite) {
            const Vector2 screen = Screen::Size() * UIRoot::PixelSizeAdjustment();
            m_SaturatedSprite->Object()->SetLocalScale({screen, 1});
        }
    }
    if (!m_eventFlag[1] && c >= 15) {
        m_eventFlag[1] = true;
        if (m_TreasureSprite) {
            m_TreasureSprite->Object()->SetActive(true);
            m_TreasureSprite->SetAlpha(0);
            m_TreasureSprite->Object()->SetLocalScale({0, 0, 0});
        }
    }
    // Completes the fade when count 22 is stepped over: going from 21 to 23 would otherwise leave
    // alpha at about 0.86.
    if (!m_eventFlag[2] && c >= 22) {
        m_eventFlag[2] = true;
        if (m_TreasureSprite) m_TreasureSprite->SetAlpha(1);
    }
    if (m_SaturatedSprite) m_SaturatedSprite->SetAlpha(m_SaturatedSprite->Alpha() == 1 ? 0 : 1);
    // Fades from 0.9 at 111 to 0 at 120. Count 120 itself belongs to this branch, so the end is
    // requested on the first count beyond it.
    if (c > 110 && c <= 120) {
        if (m_RootPanel) m_RootPanel->SetAlpha(1 - (c - 110) * 0.1f);
    } else if (c >= 120) {
        killRequest = true;
    }
    m_StateCnt += Frame::GetTimeScale();
}

void BattleGetTreasureEffect::Deactivate() {
    AnimEffectBase::Deactivate();
    Release();
}

void BattleGetTreasureEffect::OnDestroy() {
    Release();
    AnimEffectBase::OnDestroy();
}

// Runs from both `Deactivate` and `OnDestroy`, so it must bear being called twice. Sprites let go
// of their atlases before the tickets are freed, so none still points at a destroyed one. Clearing
// the loading flags stops a later update from waiting on a freed ticket.
void BattleGetTreasureEffect::Release() {
    for (const Ref<Sprite>& sprite : {m_circleSprite, m_lightSprite, m_SaturatedSprite, m_TreasureSprite}) {
        if (sprite) sprite->SetAtlas(nullptr);
    }
    Free(m_circleHandle);
    Free(m_itemHandle);
    Free(m_lightHandle);
    Free(m_saturatedHandle);
    m_loadCircle = m_loadItem = m_loadLight = m_loadSaturated = false;
    for (const Ref<Label>& label : {m_MessageLabel, m_IncreaseLabel}) {
        if (label) label->Object()->Destroy();
    }
    m_MessageLabel = m_IncreaseLabel = {};
}

}  // namespace tw
