// The ring on the ground under each of the player's own units: yellow and lit while the unit may still act in the
// player's turn, small and grey once it has, and blinking while the unit is the chosen one. One ring for each deck and
// helper slot, made on the board's object layer with the first unit, so that it scrolls and zooms with the board.
#include <fmt/format.h>
#include <algorithm>

#include "game/battle/flow/BattleMainManager.h"
#include "game/battle/hud/BattlePlayerSettingController.h"
#include "game/battle/hud/BattleUnitIconManager.h"
#include "game/battle/view/BattleGridManager.h"
#include "game/battle/view/BattleLook.h"
#include "game/battle/view/BattleMapChipManager.h"
#include "game/battle/view/BattleObject.h"
#include "game/battle/view/BattleObjectBuilder.h"
#include "widgets/Atlas.h"
#include "widgets/Panel.h"
#include "widgets/Sprite.h"
#include "widgets/Tweens.h"

namespace tw {
namespace {

constexpr Color kCommandable = Color::FromBytes(0xff, 0xd8, 0x3c);
constexpr Color kSpent = Color::FromBytes(0x9a, 0x98, 0x9e);
constexpr Vector3 kCommandableScale{0.9f, 0.9f, 1}, kSpentScale{0.5f, 0.5f, 1};
/// The ring's size in chip pixels at scale 1: a little wider than a unit's formation.
constexpr Vector2 kRingSize{112, 58};
/// Units draw from 725 down by 12 for each step towards the viewer (BattleUnitObject); the ring lies under the
/// figures and shadows of its own cell and over the ground.
constexpr int kUnitDepthOrigin = 725, kUnitDepthStep = 12;

float Px() {
    return BattleMapChipManager::chipScale();
}

Ref<Sprite> MakeRingPart(const Ref<SceneObject>& parent, const char* name, const char* sprite) {
    const Ref<Sprite> part = SceneObject::Create(name, parent)->AddComponent<Sprite>();
    part->SetAtlas(Atlas::Load("BattleHud"));
    part->SetSpriteName(sprite);
    part->SetSize(kRingSize * Px());
    return part;
}

}  // namespace

Ref<SceneObject> BattleMainManager::PlayerMarkOf(const BattleUnit& unit) {
    if (unit.userID != m_battle->settings.playerID || unit.deckID < 0 || !m_ObjectBuilder) return {};
    const size_t slot = static_cast<size_t>(unit.deckID);
    if (slot >= m_bPlayerCommandable.size()) return {};
    if (m_PlayerMarks.size() < m_bPlayerCommandable.size()) {
        m_PlayerMarks.resize(m_bPlayerCommandable.size());
        m_PlayerMarkSprites.resize(m_bPlayerCommandable.size());
        m_PlayerMarkGlows.resize(m_bPlayerCommandable.size());
        m_PlayerMarkCells.resize(m_bPlayerCommandable.size(), GridCell{-1, -1});
    }
    if (!m_PlayerMarks[slot]) {
        // The rings order among the figures in the units' own layer of the board, which the first figure makes.
        Ref<SceneObject> layer = m_ObjectBuilder->Object()->Find("Units");
        if (!layer) {
            layer = SceneObject::Create("Units", m_ObjectBuilder->Object());
            layer->AddComponent<Panel>();
        }
        const Ref<SceneObject> mark = SceneObject::Create(fmt::format("PlayerMark_{}", slot), layer);
        // The light inside the ring comes while the unit may act, and goes once it has.
        const Ref<Sprite> glow = MakeRingPart(mark, "Glow", "UI_battle_player_mark_glow");
        glow->SetColor(kCommandable);
        const Ref<TweenAlpha> light = glow->Object()->AddComponent<TweenAlpha>();
        light->from = 0;
        light->to = 0.45f;
        light->duration = 0.3f;
        light->tweenGroup = TWGRP_PlayerMark;
        light->SetEnabled(false);
        glow->SetAlpha(0);
        // The ring itself blinks while its unit is the chosen one.
        const Ref<Sprite> ring = MakeRingPart(mark, "Ring", "UI_battle_player_mark");
        const Ref<TweenAlpha> blink = ring->Object()->AddComponent<TweenAlpha>();
        blink->from = 1;
        blink->to = 0.3f;
        blink->duration = 0.45f;
        blink->style = UITweener::Style::PingPong;
        blink->method = UITweener::Method::EaseInOut;
        blink->SetEnabled(false);
        mark->SetActive(false);
        m_PlayerMarks[slot] = mark;
        m_PlayerMarkSprites[slot] = ring;
        m_PlayerMarkGlows[slot] = glow;
        HidePlayerCommandable(unit);
    }
    return m_PlayerMarks[slot];
}

Ref<Sprite> BattleMainManager::PlayerMarkSprite(const BattleUnit& unit) {
    if (!PlayerMarkOf(unit)) return {};
    return m_PlayerMarkSprites[static_cast<size_t>(unit.deckID)];
}

bool BattleMainManager::IsPlayerMarkShown(const BattleUnit& unit) {
    const Ref<SceneObject> mark = PlayerMarkOf(unit);
    return mark && mark->IsActive();
}

void BattleMainManager::SetPlayerMarkDepth(const BattleUnit& unit, GridCell cell) {
    const int depth = kUnitDepthOrigin - kUnitDepthStep * (static_cast<int>(cell.x) + static_cast<int>(cell.y)) - 2;
    if (!PlayerMarkOf(unit)) return;
    const size_t slot = static_cast<size_t>(unit.deckID);
    m_PlayerMarkSprites[slot]->SetDepth(depth);
    m_PlayerMarkGlows[slot]->SetDepth(depth - 1);
}

void BattleMainManager::InitPlayerMark() {
    for (BattleUnit* unit : GetPlayerUnit()) {
        if (!unit) continue;
        if (unit->isDead() || unit->noMoveCnt == 1) {
            PlayerMarkDeactivate(*unit);
            continue;
        }
        HidePlayerCommandable(*unit);
        PutPlayerMark(*unit);
    }
}

void BattleMainManager::PutPlayerMark(const BattleUnit& unit) {
    if (replayMode != eReplayMode::None) return;
    // A local raid marks only the lord's own unit.
    if (BattleEntryInfo::isUnitedSiege() && BattleEntryInfo::vsCPU() && unit.deckID != 0) return;
    const Ref<SceneObject> mark = PlayerMarkOf(unit);
    const Ref<BattleGridManager>& grid = BattleObject::s_Grid;
    if (!mark || !grid) return;
    const GridCell cell = unit.GetGridPos();
    // The top face of the cell, where the figures stand.
    const float lift = (BattleUtil::gridXAxis.y + BattleUtil::gridThickness.y) * Px();
    const Vector2 feet = grid->GridPosToBGPos(cell) + Vector2(0, lift);
    mark->SetActive(true);
    mark->SetLocalPosition({feet.x, feet.y, 0});
    SetPlayerMarkDepth(unit, cell);
    m_PlayerMarkCells[static_cast<size_t>(unit.deckID)] = cell;
}

void BattleMainManager::PlayerMarkDeactivate(const BattleUnit& unit) {
    if (const Ref<SceneObject> mark = PlayerMarkOf(unit)) mark->SetActive(false);
}

void BattleMainManager::PlayerMarkDeactivate() {
    for (BattleUnit* unit : GetPlayerUnit()) {
        if (unit) PlayerMarkDeactivate(*unit);
    }
}

void BattleMainManager::DispPlayerCommandable(const BattleUnit& unit) {
    const bool myTurn = m_battle->GetTurnCorps(turnCount()) == m_ownCorps;
    if (!myTurn || unit.enteredMove || unit.enteredAction) return;
    const Ref<SceneObject> mark = PlayerMarkOf(unit);
    if (!mark) return;
    const size_t slot = static_cast<size_t>(unit.deckID);
    m_PlayerMarkSprites[slot]->SetColor(kCommandable);
    PlayTween(mark, true, TWGRP_PlayerMark);
    mark->SetLocalScale(kCommandableScale);
    if (m_playerSettingController) m_playerSettingController->UpdateButton(unit, false);
    m_bPlayerCommandable[slot] = true;
}

void BattleMainManager::HidePlayerCommandable(const BattleUnit& unit) {
    const Ref<SceneObject> mark = PlayerMarkOf(unit);
    if (!mark) return;
    const size_t slot = static_cast<size_t>(unit.deckID);
    const Ref<Sprite>& ring = m_PlayerMarkSprites[slot];
    ring->SetColor(kSpent);
    BlinkPlayerMark(unit, false);
    PlayTween(mark, false, TWGRP_PlayerMark);
    mark->SetLocalScale(kSpentScale);
    if (m_playerSettingController) m_playerSettingController->UpdateButton(unit, true);
    m_bPlayerCommandable[slot] = false;
}

void BattleMainManager::SetPlayerCommandable_US(const BattleUnit& unit, bool acting) {
    if (unit.userID != m_battle->settings.playerID || unit.UnitType != eUnitType::Normal) return;
    if (const Ref<BattleUnitIconManager> icons = GetIconManager()) icons->SetActionColor(unit, acting);
    const Ref<SceneObject> mark = PlayerMarkOf(unit);
    if (!mark) return;
    const size_t slot = static_cast<size_t>(unit.deckID);
    const bool was = m_bPlayerCommandable[slot];
    const Ref<Sprite>& ring = m_PlayerMarkSprites[slot];
    if (acting) {
        ring->SetColor(kCommandable);
    } else {
        ring->SetColor(kSpent);
        BlinkPlayerMark(unit, false);
    }
    if (was != acting) PlayTween(mark, acting, TWGRP_PlayerMark);
    mark->SetLocalScale(acting ? kCommandableScale : kSpentScale);
    if (m_playerSettingController) m_playerSettingController->UpdateButton(unit, !acting);
    m_bPlayerCommandable[slot] = acting;
}

void BattleMainManager::BlinkPlayerMark(const BattleUnit& unit, bool blink) {
    if (unit.userID != m_battle->settings.playerID) return;
    const Ref<Sprite> ring = PlayerMarkSprite(unit);
    if (!ring) return;
    const Ref<TweenAlpha> tween = ring->Object()->GetComponent<TweenAlpha>();
    if (!tween) return;
    if (blink) return ReplayTween(tween);
    tween->SetEnabled(false);
    tween->ForceReset(true);
    ring->SetAlpha(1);
}

void BattleMainManager::UpdatePlayerMarkPos() {
    if (!m_battle) return;
    const std::vector<BattleUnit*> units = GetPlayerUnit();
    if (units.empty()) return;
    if (m_waitedBattleStart && BattleEntryInfo::regulation() && BattleEntryInfo::regulation()->rand_matching == 1)
        return;
    for (BattleUnit* unit : units) {
        if (!unit) continue;
        if (unit->isDead() || unit->noMoveCnt == 1) {
            PlayerMarkDeactivate(*unit);
        } else {
            PutPlayerMark(*unit);
        }
    }
}

void BattleMainManager::FollowPlayerMarks() {
    if (!m_battle || m_PlayerMarks.empty()) return;
    // A ring stays on the cell where it was laid: while its unit walks off it, it waits out of sight until the step
    // that moved the unit lays it again.
    for (BattleUnit* unit : GetPlayerUnit()) {
        if (!unit || unit->deckID < 0 || static_cast<size_t>(unit->deckID) >= m_PlayerMarks.size()) continue;
        const size_t slot = static_cast<size_t>(unit->deckID);
        const Ref<SceneObject>& mark = m_PlayerMarks[slot];
        if (mark && mark->IsActive() && m_PlayerMarkCells[slot] != unit->GetGridPos()) mark->SetActive(false);
    }
}

}  // namespace tw
