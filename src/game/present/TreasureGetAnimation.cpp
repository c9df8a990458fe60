/*
 * Presents one received treasure: it picks the picture, grows it to SCALE_UP_MAX while fading it
 * in, brings it back to its normal size, and flickers a glow until everything vanishes.
 * AtlasLoadRequest either orders a bundle picture, which UpdateLoading applies on arrival, or has
 * ShowIconAtHand set one at once. While m_bLoadingFlag is set, Update holds back the phases that
 * Play starts, so no animation time passes before the picture is there. The picture's own scale is
 * kept in m_fIconScale, which ApplyScale multiplies by the factor of the current phase.
 */
#include "game/present/TreasureGetAnimation.h"

#include <algorithm>

#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "game/core/assets/DynamicAssetMaker.h"
#include "game/data/town/BuildingUtil.h"
#include "game/master/BuildingParam.h"
#include "game/master/GearParam.h"
#include "game/master/item_param.h"
#include "game/ui/BuildingAtlasLoader.h"
#include "game/ui/ItemParam.h"
#include "widgets/Atlas.h"
#include "widgets/Sprite.h"

namespace tw {
namespace {

using Type = TreasureInfo::TreasureType;

constexpr const char* kPictureSuffix = "0000";
constexpr int kGeneralIconLow = 3110;
// The position in the array is the rank that FrameSpriteOfRank looks up, so the order must stay.
constexpr const char* kGearFrames[] = {"SmallGear_flame_C", "SmallGear_flame_B", "SmallGear_flame_A",
                                       "SmallGear_flame_S"};

}  // namespace

DEFINE_COMPONENT(TreasureGetAnimation) {
    BINDS(m_SpriteIconFrame, m_SpriteIcon, m_SpriteBGEffect);
}

// Rank 0 gives the C frame and rank 3 the S frame; a rank outside 0 to 3 gives an empty string, on
// which UpdateLoading leaves the frame's picture alone.
std::string TreasureGetAnimation::FrameSpriteOfRank(int rank) {
    return rank >= 0 && rank < static_cast<int>(std::size(kGearFrames)) ? kGearFrames[rank] : "";
}

// Forgets the ticket after handing it back, so a repeated call does nothing. AtlasLoadRequest
// calls it first, which keeps this component to one bundle at a time.
void TreasureGetAnimation::AtlasUnload() {
    if (m_unLoadAtlasHandle != kNoTicket && DynamicAssetMaker::Instance) {
        DynamicAssetMaker::Instance->DestroyAsset(m_unLoadAtlasHandle);
    }
    m_unLoadAtlasHandle = kNoTicket;
    m_bLoadingFlag = false;
}

// Loaded on first need and then kept. If the load yields nothing, the common atlas stands in and
// the next call tries again.
std::shared_ptr<Atlas> TreasureGetAnimation::CastleLow() {
    if (!m_AtlasCastleLow) m_AtlasCastleLow = Atlas::Load(ATLAS_CASTLE_LOW);
    return m_AtlasCastleLow ? m_AtlasCastleLow : Atlas::Common();
}

void TreasureGetAnimation::AtlasLoadRequest(const TreasureInfo& info) {
    AtlasUnload();
    // An id of -1, or one without a row, means there is no bundle to wait for: the loading flag
    // stays false and the icon is set at once below.
    const ABVersionParam::Ptr row = info.abVersionID != -1 ? ABVersionParam::Get(info.abVersionID) : nullptr;
    m_LoadABVersionParam = row ? std::optional(*row) : std::nullopt;
    if (row && DynamicAssetMaker::Instance) {
        const bool isCommander = info.type == Type::Busyou;
        m_unLoadAtlasHandle =
            DynamicAssetMaker::Instance->CreateAtlas(row->Path(), row->m_Version,
                                                     {.loadType = AtlasDynamicMaker::eLoadType::ABundle,
                                                      .order = kGeneralIconLow,
                                                      .cell = isCommander ? Vector2(0) : SPRITE_KAHOU_SCALE});
        m_bLoadingFlag = true;
    }
    // UpdateLoading needs the type, id and level later, to choose the scale and the gear's frame.
    m_LoadTreasureInfo = info;
    if (!m_bLoadingFlag) ShowIconAtHand(info);
    // For a bundle picture this scale is provisional; UpdateLoading sets the one for its type on
    // arrival.
    m_SpriteIcon->Object()->SetLocalScale({m_fIconScale.x, m_fIconScale.y, 1});
    // The frame belongs to gear alone, and UpdateLoading switches it on again once a gear's
    // picture has arrived.
    m_SpriteIconFrame->Object()->SetActive(false);
}

void TreasureGetAnimation::ShowIconAtHand(const TreasureInfo& info) {
    switch (info.type) {
        case Type::Ougon:
            m_SpriteIcon->SetAtlas(CastleLow());
            m_SpriteIcon->SetSpriteName(SPRITE_OUGON_NAME);
            m_fIconScale = ICON_OUGON_SCALE;
            break;
        case Type::Hougyoku:
            m_SpriteIcon->SetAtlas(CastleLow());
            m_SpriteIcon->SetSpriteName(SPRITE_HOUGYOKU_NAME);
            m_fIconScale = ICON_HOUGYOKU_SCALE;
            break;
        case Type::Item: ShowItemIcon(info.id); break;
        case Type::BUILDING: ShowBuildingIcon(info.id); break;
        // These two get their pictures from a bundle, so picture and scale are left as they were.
        case Type::Kahou:
        case Type::Busyou: break;
    }
}

void TreasureGetAnimation::ShowItemIcon(int itemID) {
    const item_param::eType kind = item_param::GetType(itemID);
    // These two kinds have fixed pictures in the common atlas; other items take theirs from the
    // large atlas that ItemParam holds a ticket for.
    if (kind == item_param::eType::e_GearLimitBreak || kind == item_param::eType::e_GearEnpower) {
        m_SpriteIcon->SetAtlas(Atlas::Common());
        m_SpriteIcon->SetSpriteName(kind == item_param::eType::e_GearLimitBreak ? SPRITE_GEAR_LIMITBREAK_ITEM
                                                                                : SPRITE_GEAR_ENPOWER_ITEM);
    } else if (const item_param::Ptr item = item_param::Get(itemID); item && ItemParam::Instance) {
        const AssetTicket handle = ItemParam::Instance->GetUIAtlasHandleLarge(item->m_LargeABVersionID);
        // A handle of 0 counts as no atlas: the list stays empty, and the sprite keeps its atlas
        // while only the name changes.
        const auto atlases = handle != 0 && DynamicAssetMaker::Instance
                                 ? DynamicAssetMaker::Instance->GetAtlasArray(handle)
                                 : AtlasDynamicMaker::Atlases{};
        if (!atlases.empty()) m_SpriteIcon->SetAtlas(atlases.front());
        m_SpriteIcon->SetSpriteName(ItemParam::GetGachaTicketIconTextureName(item->m_LargeABVersionID));
    }
    m_fIconScale = SPRITE_ITEM_SCALE;
}

void TreasureGetAnimation::ShowBuildingIcon(int buildingID) {
    const BuildingParam::Ptr building = BuildingParam::Get(buildingID);
    if (!building) return;
    const BuildingAtlasLoader& loader = BuildingAtlasLoader::GetInstance();
    const std::shared_ptr<Atlas> atlas = loader.GetAtlas(*building, BuildingAtlasLoader::Usage::eUI);
    m_SpriteIcon->SetAtlas(atlas);
    m_SpriteIcon->SetSpriteName(building->m_BuildingTextureID);
    // Held within 1 to 4 because SPRITE_SIZE_ARRAY is read at grid - 1; a building of size 6 is
    // scaled like one of size 4.
    const int grid = std::clamp(BuildingAtlasLoader::GetSpriteSize(*building), 1, 4);
    const glm::vec4 clipped =
        BuildingUtil::CalcClippedGeometry(grid, atlas ? atlas->GetSprite(building->m_BuildingTextureID) : nullptr);
    const Vector2 base = SPRITE_SIZE_ARRAY[grid - 1];
    const float quality = loader.quality == BuildingAtlasLoader::Quality::Low ? 2.0f : 1.0f;
    // With clipped.z at 0.5 and a base width of 100, the x scale is 50, or 100 at low quality.
    m_fIconScale = {clipped.z * base.x * quality, clipped.w * base.y * quality};
}

// Only sets the start values and hides the sprites; the picture comes from AtlasLoadRequest, and
// the first step waits until no load is pending.
void TreasureGetAnimation::Play(bool bShortcut) {
    m_eState = State::ScaleUpAnimation;
    m_DeltaTime = 0;
    SetAlphas(0, 0);
    // A shortcut halves all three durations alike, so the phases keep their proportions.
    const float part = bShortcut ? 0.5f : 1.0f;
    m_ScaleUpAnimationInterval = SCALE_UP_ANIMATION_INTERVAL * part;
    m_ScaleDownAnimationInterval = SCALE_DOWN_ANIMATION_INTERVAL * part;
    m_WaitTime = WAIT_TIME * part;
}

void TreasureGetAnimation::Update() {
    UpdateLoading();
    // Checked after UpdateLoading, so a picture that arrives in this frame starts to grow in the
    // same frame.
    if (!m_bLoadingFlag) UpdatePhases();
}

// A commander's picture is the card's; a gear's is the first cell of its bundle, in the frame of its rank.
void TreasureGetAnimation::UpdateLoading() {
    // Polled on each Update: until Sync reports the bundle ready, the flag stays set and the next
    // frame asks again.
    if (!m_bLoadingFlag || !DynamicAssetMaker::Instance->Sync(m_unLoadAtlasHandle)) return;
    const auto atlases = DynamicAssetMaker::Instance->GetAtlasArray(m_unLoadAtlasHandle);
    m_SpriteIcon->SetAtlas(atlases.empty() ? nullptr : atlases.front());
    m_SpriteIcon->SetSpriteName(m_LoadABVersionParam ? m_LoadABVersionParam->m_FileName + kPictureSuffix : "");
    const bool isGear = m_LoadTreasureInfo.type == Type::Kahou;
    m_fIconScale = isGear ? ICON_KAHOU_SCALE : ICON_BUSYO_SCALE;
    m_SpriteIcon->Object()->SetLocalScale({m_fIconScale.x, m_fIconScale.y, 1});
    if (isGear) {
        const GearParam::Ptr gear = GearParam::Get(m_LoadTreasureInfo.id, m_LoadTreasureInfo.level);
        const std::string frame = gear ? FrameSpriteOfRank(gear->m_Rank) : "";
        if (!frame.empty()) m_SpriteIconFrame->SetSpriteName(frame);
        m_SpriteIconFrame->Object()->SetActive(true);
    }
    m_bLoadingFlag = false;
}

void TreasureGetAnimation::SetAlphas(float frameAndIcon, float glow) {
    m_SpriteIconFrame->SetAlpha(frameAndIcon);
    m_SpriteIcon->SetAlpha(frameAndIcon);
    if (m_SpriteBGEffect) m_SpriteBGEffect->SetAlpha(glow);
}

// The icon and the frame each have a base scale of their own, so one factor keeps them in
// proportion; a factor of 1 is the normal size.
void TreasureGetAnimation::ApplyScale(float factor) {
    m_SpriteIconFrame->Object()->SetLocalScale({ICON_FRAME_SCALE.x * factor, ICON_FRAME_SCALE.y * factor, 1});
    m_SpriteIcon->Object()->SetLocalScale({m_fIconScale.x * factor, m_fIconScale.y * factor, 1});
}

// At most one phase ends per call, and the clock restarts from 0 at each change. A long frame can
// therefore finish the current phase but not skip the next one.
void TreasureGetAnimation::UpdatePhases() {
    switch (m_eState) {
        case State::Idle: return;
        case State::ScaleUpAnimation: {
            m_DeltaTime += Time::Delta();
            const float p = std::clamp(m_DeltaTime / m_ScaleUpAnimationInterval, 0.0f, 1.0f);
            m_SpriteIconFrame->SetAlpha(p);
            m_SpriteIcon->SetAlpha(p);
            ApplyScale(SCALE_UP_MAX * p);
            if (m_DeltaTime > m_ScaleUpAnimationInterval) {
                ApplyScale(SCALE_UP_MAX);
                m_SpriteIconFrame->SetAlpha(1);
                m_SpriteIcon->SetAlpha(1);
                m_DeltaTime = 0;
                m_eState = State::ScaleDownAnimation;
            }
            return;
        }
        case State::ScaleDownAnimation: {
            m_DeltaTime += Time::Delta();
            const float p = std::clamp(m_DeltaTime / m_ScaleDownAnimationInterval, 0.0f, 1.0f);
            // Runs from SCALE_UP_MAX down to 1: if the maximum were 1.2, halfway through the
            // factor would be 1.1.
            ApplyScale(SCALE_UP_MAX + (1 - SCALE_UP_MAX) * p);
            if (m_DeltaTime > m_ScaleDownAnimationInterval) {
                ApplyScale(1);
                m_DeltaTime = 0;
                m_eState = State::Wait;
            }
            return;
        }
        case State::Wait:
            m_DeltaTime += Time::Delta();
            // The glow flickers frame by frame while the thing is shown.
            if (m_SpriteBGEffect) m_SpriteBGEffect->SetAlpha(m_SpriteBGEffect->Alpha() < 1 ? 1.0f : 0.0f);
            if (m_DeltaTime > m_WaitTime) {
                // Everything is transparent again, and Idle does nothing further until the next
                // Play.
                SetAlphas(0, 0);
                m_eState = State::Idle;
            }
            return;
    }
}

}  // namespace tw
