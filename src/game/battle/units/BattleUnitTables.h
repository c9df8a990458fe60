// The tables that tune how a battle unit and its soldiers are drawn: the strikes' pictures and blows, the nudges and
// the wave of a soldier standing in water, and a few single values. Every lookup is bounded: a job or a variant
// outside the tables gives the neutral value.
#pragma once

#include <optional>
#include <vector>

#include "engine/Math.h"
#include "game/master/CardParam.h"
#include "game/master/GridCell.h"

namespace tw::BattleUnitLook {

/// The eight strikes: archer, lancer, cavalry, artillery as themselves, then the ninja next to its target and not,
/// and the gun horseman next to its target and not.
inline constexpr int kAttackVariants = 8;
/// Pictures of each strike, how long each is held in frames (one entry holds them all alike), when its blow lands and
/// how long before its end a soldier's strike counts as played, in seconds.
inline constexpr int ANIMATTACK_LENGTH[kAttackVariants] = {2, 8, 4, 3, 6, 4, 4, 3};
extern const std::vector<int> ANIMATTACK_FRAME[kAttackVariants];
inline constexpr float HIT_FRAME[kAttackVariants] = {0, 0.25f, 0.2f, 0.35f, 0.55f, 0.4f, 0.2f, 0.35f};
inline constexpr float CUT_DOWN_END_FRAME[kAttackVariants] = {0.3f, 0.3f, 0.3f, 0.6f, 0.6f, 0.4f, 0.3f, 0.6f};

/// The strike of a job, by whether it stands next to its target; -1 for a job without one.
int AttackVariant(CardParam::eJobType job, bool neighbouring);

/// The centre of a unit's picture above its cell, as a share of the picture.
inline constexpr Vector2 BARYCENTER{0, 0.845f};
/// How high a ninja's knife leaves the hand.
inline constexpr float KUNAI_OFFSETY_MIN = 10, KUNAI_OFFSETY_MAX = 18;
/// The order in which the members' strikes follow each other: lancers first, artillery last.
inline constexpr CardParam::eJobType PLAYBACK_ORDER_OF_TYPE[] = {
    CardParam::eJobType::eLancer, CardParam::eJobType::eCavalry, CardParam::eJobType::eArcher,
    CardParam::eJobType::eArtillery};

/// What a soldier in water is doing, which chooses its wave and nudges.
enum class eWaterCase { Idle, Move, Attack };

/// The wave around a soldier in water: its place and size, in the pixels of a 128-wide picture.
struct Wave {
    Vector2 pos, scale;
};
/// None for a job outside the six or no facing.
std::optional<Wave> WaveOf(eWaterCase what, CardParam::eJobType job, eDirection dir);

/// How far picture `frame` of a clip is nudged while the soldier stands in water, in the pixels of a 128-wide
/// picture: by job for standing and walking, by attack variant for striking. Unlisted frames are not nudged.
Vector2 InWaterAnimOffset(eWaterCase what, int row, int frame, eDirection dir);

}  // namespace tw::BattleUnitLook
