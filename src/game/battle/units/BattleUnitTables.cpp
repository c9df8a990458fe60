/*
 * Holds the fixed figures for drawing battle units and looks them up by job, strike, picture and
 * facing. AttackVariant turns a job and its distance from the target into a strike number, which
 * indexes the strike arrays and also serves as the row for InWaterAnimOffset when the case is
 * Attack. WaveOf takes the job itself as its row in all three cases. Both water lookups pass the
 * facing through FacingIndex first and give a neutral result when it has no column. The tables are
 * constant and the functions keep no state, so calls may come in any order.
 */
#include "game/battle/units/BattleUnitTables.h"

#include <algorithm>
#include <array>

namespace tw::BattleUnitLook {
namespace {

using eJobType = CardParam::eJobType;
using Pair = std::array<float, 2>;
using Facings = std::array<Pair, 4>;

/// A row of waves, one per facing eLT, eRT, eRB, eLB: place then size.
struct WaveRow {
    // Both arrays are read with the same facing index, so a place and its size must stay in the
    // same column.
    Facings pos, scale;
};

// Each job's waves: archer, lancer, cavalry, artillery, ninja, gun horseman.
constexpr WaveRow INWATER_IDLE_WAVE[] = {
    {{{{4, 7}, {-7, 14}, {-6, 9}, {8, 10}}}, {{{64, 28}, {48, 20}, {54, 28}, {64, 28}}}},
    {{{{10, 16}, {-18, 15}, {-12, 9}, {20, 10}}}, {{{54, 20}, {54, 20}, {78, 28}, {64, 28}}}},
    {{{{14, 15}, {-8, 18}, {-14, 18}, {6, 14}}}, {{{92, 28}, {94, 32}, {88, 32}, {84, 32}}}},
    {{{{3, 12}, {-8, 14}, {2, 13}, {0, 12}}}, {{{48, 20}, {48, 20}, {48, 20}, {84, 24}}}},
    {{{{3, 13}, {0, 17}, {-3, 10}, {2, 14}}}, {{{58, 24}, {48, 20}, {54, 24}, {48, 24}}}},
    {{{{11, 16}, {-8, 16}, {-6, 13}, {6, 12}}}, {{{88, 28}, {92, 32}, {88, 32}, {88, 32}}}},
};
// Rows follow the same job order as the idle table, because WaveOf picks the table and the row
// independently.
constexpr WaveRow INWATER_MOVE_WAVE[] = {
    {{{{0, 7}, {-14, 8}, {-6, 12}, {12, 9}}}, {{{68, 28}, {54, 28}, {58, 28}, {64, 28}}}},
    {{{{12, 11}, {-19, 14}, {-10, 6}, {14, 8}}}, {{{54, 28}, {54, 24}, {68, 28}, {68, 28}}}},
    {{{{-2, 15}, {-8, 17}, {-4, 12}, {6, 15}}}, {{{92, 32}, {96, 32}, {104, 32}, {84, 32}}}},
    {{{{-2, 11}, {2, 12}, {0, 8}, {2, 8}}}, {{{70, 24}, {64, 24}, {58, 24}, {64, 24}}}},
    {{{{-1, 14}, {0, 14}, {2, 9}, {2, 11}}}, {{{58, 24}, {52, 20}, {54, 24}, {54, 24}}}},
    {{{{-4, 15}, {-4, 18}, {-4, 11}, {8, 16}}}, {{{96, 32}, {96, 32}, {96, 32}, {96, 32}}}},
};
// Rows here are jobs, not strikes: a ninja or gun horseman has one row whether or not it is next
// to its target, unlike the attack nudges below.
constexpr WaveRow INWATER_ATTACK_WAVE[] = {
    {{{{2, 15}, {-1, 19}, {2, 18}, {2, 16}}}, {{{64, 28}, {64, 20}, {60, 20}, {82, 28}}}},
    {{{{20, 13}, {-20, 17}, {0, 6}, {8, 9}}}, {{{84, 24}, {54, 20}, {108, 32}, {88, 28}}}},
    {{{{-2, 16}, {-8, 19}, {8, 16}, {10, 16}}}, {{{96, 32}, {114, 28}, {118, 32}, {114, 32}}}},
    {{{{5, 9}, {-10, 8}, {-6, 4}, {10, 9}}}, {{{64, 32}, {54, 32}, {64, 32}, {64, 32}}}},
    {{{{2, 12}, {-6, 12}, {-3, 9}, {8, 14}}}, {{{64, 24}, {68, 24}, {68, 24}, {68, 24}}}},
    {{{{4, 14}, {-8, 16}, {6, 13}, {6, 16}}}, {{{118, 32}, {114, 32}, {96, 32}, {118, 32}}}},
};

/// One nudged frame of a row: its nudges by facing eLT, eRT, eRB, eLB. The frames of a row not listed are not nudged.
struct Nudge {
    // The row is a job in the idle and move tables but a strike number in the attack table. Frames
    // count from 0.
    int row, frame;
    Facings by;
};

// Only picture 1 of rows 0, 2 and 5 moves; the other jobs stand still in the water.
constexpr Nudge INWATER_IDLE_ANIMOFFSET[] = {
    {0, 1, {{{0, -1}, {0, 0}, {0, -1}, {0, -1}}}},
    {2, 1, {{{0, 0}, {-1, 0}, {-1, 0}, {1, 0}}}},
    {5, 1, {{{0, 0}, {-1, 0}, {0, 0}, {1, 0}}}},
};

// The lancer steps are shared by walking and striking, so a change here shows in both. Walking
// uses them in the order 0, 1, 0, 3, and the eight pictures of the strike run through that order
// twice.
constexpr Facings kLancerStep0{{{0, 0}, {0, 0}, {0, -1}, {0, 0}}};
constexpr Facings kLancerStep1{{{2, -1}, {-2, -1}, {0, -2}, {-2, -1}}};
constexpr Facings kLancerStep3{{{1, -1}, {-1, -1}, {0, -2}, {-2, -1}}};
// The ninja steps serve walking and both ninja strikes. The strike next to the target has six
// pictures and goes 1, 2, 3, 2, 3 after its unnudged first one.
constexpr Facings kNinja1{{{0, 0}, {-1, -1}, {0, -2}, {0, 2}}};
constexpr Facings kNinja2{{{2, 0}, {-1, 1}, {0, -2}, {2, 3}}};
constexpr Facings kNinja3{{{1, 0}, {0, -1}, {0, -2}, {0, 2}}};

constexpr Nudge INWATER_MOVE_ANIMOFFSET[] = {
    {0, 1, {{{0, -1}, {0, 1}, {0, 1}, {0, 1}}}},
    {0, 2, {{{1, -2}, {0, 0}, {0, 0}, {0, 0}}}},
    {0, 3, {{{0, -3}, {-1, 1}, {0, 1}, {0, 0}}}},
    {1, 0, kLancerStep0},
    {1, 1, kLancerStep1},
    {1, 2, kLancerStep0},
    {1, 3, kLancerStep3},
    {2, 1, {{{0, 3}, {2, 5}, {0, 5}, {-3, 8}}}},
    {2, 2, {{{-1, 8}, {4, 18}, {-1, -3}, {-3, 4}}}},
    {2, 3, {{{-1, -1}, {2, 5}, {0, 0}, {1, -1}}}},
    {3, 1, {{{-4, -1}, {1, -1}, {4, 0}, {0, -1}}}},
    {3, 2, {{{-4, -1}, {-1, 2}, {1, -1}, {3, 0}}}},
    {3, 3, {{{-4, -1}, {0, -1}, {3, -1}, {0, -1}}}},
    {4, 1, kNinja1},
    {4, 2, kNinja2},
    {4, 3, kNinja3},
    {5, 1, {{{0, 2}, {0, 2}, {0, 7}, {0, 7}}}},
    {5, 2, {{{0, 9}, {0, 18}, {-1, -6}, {0, 5}}}},
    {5, 3, {{{0, -3}, {1, 4}, {-1, -1}, {1, -2}}}},
};

// Rows 4 and 5 are the ninja near and far, 6 and 7 the gun horseman near and far. Frame numbers
// stay below the ANIMATTACK_LENGTH of their row.
constexpr Nudge INWATER_ATTACK_ANIMOFFSET[] = {
    {0, 1, {{{2, 0}, {-4, 0}, {-2, 0}, {6, 0}}}},
    {1, 0, kLancerStep0},
    {1, 1, kLancerStep1},
    {1, 2, kLancerStep0},
    {1, 3, kLancerStep3},
    {1, 4, kLancerStep0},
    {1, 5, kLancerStep1},
    {1, 6, kLancerStep0},
    {1, 7, kLancerStep3},
    {2, 1, {{{0, 3}, {2, 0}, {0, 5}, {-3, 4}}}},
    {2, 2, {{{-1, 8}, {4, 5}, {-1, -3}, {-3, 4}}}},
    {2, 3, {{{-1, -1}, {2, 0}, {0, 0}, {1, -1}}}},
    {3, 1, {{{0, -8}, {1, -3}, {-7, -2}, {4, -1}}}},
    {3, 2, {{{-2, -5}, {0, -2}, {-2, -1}, {3, 0}}}},
    {4, 1, kNinja1},
    {4, 2, kNinja2},
    {4, 3, kNinja3},
    {4, 4, kNinja2},
    {4, 5, kNinja3},
    {5, 1, kNinja1},
    {5, 2, kNinja2},
    {5, 3, kNinja3},
    {6, 1, {{{0, 1}, {0, 2}, {0, 3}, {0, 7}}}},
    {6, 2, {{{0, 4}, {0, 0}, {-1, -2}, {0, 7}}}},
    {6, 3, {{{0, -1}, {1, 0}, {-1, -1}, {1, 4}}}},
    {7, 1, {{{0, 1}, {-4, 2}, {0, 0}, {4, 0}}}},
    {7, 2, {{{0, -6}, {-4, -2}, {-1, 0}, {5, 0}}}},
};

// Callers must test for -1 before they convert the result to an unsigned index.
int FacingIndex(eDirection dir) {
    const int index = static_cast<int>(dir);
    return index >= 0 && index < 4 ? index : -1;
}

}  // namespace

// A list with more than one entry has exactly as many as ANIMATTACK_LENGTH gives for that strike:
// strike 3 has three pictures, held 15, 3 and 5 frames. Strike 0 has two pictures and one entry,
// so both are held for 10.
const std::vector<int> ANIMATTACK_FRAME[kAttackVariants] = {
    {10}, {2}, {3}, {15, 3, 5}, {10, 1, 4, 2, 2, 10}, {10, 1, 2, 5}, {10, 1, 2, 5}, {15, 1, 5}};

// The first four jobs use their enum value as the strike number, so those values must keep
// matching the first rows of the strike arrays. The result can be -1 and has to be checked before
// it indexes them.
int AttackVariant(eJobType job, bool neighbouring) {
    switch (job) {
        case eJobType::eArcher:
        case eJobType::eLancer:
        case eJobType::eCavalry:
        case eJobType::eArtillery: return static_cast<int>(job);
        case eJobType::eNinja: return neighbouring ? 4 : 5;
        case eJobType::eGunCavalry: return neighbouring ? 6 : 7;
        default: return -1;
    }
}

// For Move, job row 1 and facing index 2, the result is place (-10, 6) and size (68, 28).
std::optional<Wave> WaveOf(eWaterCase what, eJobType job, eDirection dir) {
    const int row = static_cast<int>(job), facing = FacingIndex(dir);
    // The tables are reached through a plain pointer that carries no length, so this 6 is the only
    // bound on the row. A further job needs a new row in all three wave tables as well as a higher
    // limit here.
    if (row < 0 || row >= 6 || facing < 0) return std::nullopt;
    const WaveRow* const table = what == eWaterCase::Move     ? INWATER_MOVE_WAVE
                                 : what == eWaterCase::Attack ? INWATER_ATTACK_WAVE
                                                              : INWATER_IDLE_WAVE;
    const WaveRow& wave = table[row];
    const auto f = static_cast<size_t>(facing);
    return Wave{{wave.pos[f][0], wave.pos[f][1]}, {wave.scale[f][0], wave.scale[f][1]}};
}

// For Attack, row 4, frame 4 and facing index 3, the entry found is kNinja2 and the nudge is (2,
// 3). A row of -1 from AttackVariant matches no entry and gives zero.
Vector2 InWaterAnimOffset(eWaterCase what, int row, int frame, eDirection dir) {
    const int facing = FacingIndex(dir);
    if (facing < 0) return Vector2(0);
    // The three tables differ in length and so in type; the generic parameter keeps each one's
    // size for the search. The first match wins, so a second entry for the same row and frame
    // would have no effect.
    const auto find = [&](const auto& table) {
        const auto* const nudge =
            std::ranges::find_if(table, [&](const Nudge& n) { return n.row == row && n.frame == frame; });
        if (nudge == std::end(table)) return Vector2(0);
        const Pair& by = nudge->by[static_cast<size_t>(facing)];
        return Vector2(by[0], by[1]);
    };
    switch (what) {
        case eWaterCase::Idle: return find(INWATER_IDLE_ANIMOFFSET);
        case eWaterCase::Move: return find(INWATER_MOVE_ANIMOFFSET);
        case eWaterCase::Attack: return find(INWATER_ATTACK_ANIMOFFSET);
    }
    return Vector2(0);
}

}  // namespace tw::BattleUnitLook
