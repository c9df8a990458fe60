/*
 * Turns a unit's side, job, facing, clip and frame into sprite names and timings, and places its
 * soldiers in formation and along a route. Clip names drive the picture side: ClipOf and
 * FacingLetter search them for substrings, and UnitSpriteName joins the results into one name,
 * whose exact spelling FillInWater later compares. Formations are stored for a single facing and
 * turned by RotLTtoDir for the others. The functions keep no state between calls, and the attack
 * lengths, holds and hit times come from tables indexed by AttackVariant.
 */
#include "game/battle/units/BattleUnitLook.h"

#include "game/battle/units/BattleUnitTables.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>

namespace tw::BattleUnitLook {
namespace {

using eJobType = CardParam::eJobType;
using eCorps = BattleUtil::eCorps;

// The search is case-sensitive, which keeps the "_lA" of a strike from afar apart from the facings
// "_lb" and "_lt".
bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

std::string_view CorpsColour(eCorps corps) {
    switch (corps) {
        case eCorps::East: return "red_";
        case eCorps::West: return "blue_";
        case eCorps::Enemy: return "purple_";
        default: return "";
    }
}

std::string_view JobPrefix(eJobType job) {
    switch (job) {
        case eJobType::eArcher: return "yumi_";
        case eJobType::eLancer: return "yari_";
        case eJobType::eCavalry: return "uma_";
        case eJobType::eArtillery: return "teppo_";
        case eJobType::eNinja: return "ninja_";
        case eJobType::eGunCavalry: return "teppouma_";
        default: return "";
    }
}

std::string_view FacingLetter(std::string_view clipName) {
    if (Contains(clipName, "_lb")) return "a";
    if (Contains(clipName, "_rb")) return "b";
    if (Contains(clipName, "_lt")) return "c";
    if (Contains(clipName, "_rt")) return "d";
    return "";
}

/// The attack variant of a job and the number of its first attack picture: lancers and horsemen strike from 3, the
/// others from 7; the ninja's and the gun horseman's strikes from afar ("_lA") have pictures of their own.
Clip AttackClip(eJobType job, std::string_view clipName) {
    // The variant picks the row in both attack tables, so they must stay in step. A negative
    // variant returns a default Clip, which equals the idle one: pictures 1 and 2, held 10 frames
    // each.
    const bool ranged = Contains(clipName, "_lA");
    const int variant = AttackVariant(job, !ranged);
    if (variant < 0) return {};
    int first = 7;
    if (job == eJobType::eLancer || job == eJobType::eCavalry) first = 3;
    if (ranged && job == eJobType::eNinja) first = 13;
    if (ranged && job == eJobType::eGunCavalry) first = 11;
    const auto v = static_cast<size_t>(variant);
    return {first, ANIMATTACK_LENGTH[v], ANIMATTACK_FRAME[v]};
}

using Formation = std::vector<Vector2>;

// Each member count's formations, written for eLT: the commander first, then member slots 0, 1, ...
const std::vector<Formation> FORMATION1_POS = {{{0, 0}}, {{0, 0}}};
const std::vector<Formation> FORMATION2_POS = {{{0, 0.05f}, {0.2f, -0.15f}}, {{0, 0.05f}, {-0.2f, -0.15f}}};
const std::vector<Formation> FORMATION3_POS = {{{0, 0.05f}, {-0.2f, -0.15f}, {0.25f, -0.15f}}};
const std::vector<Formation> FORMATION4_POS = {{{0, 0.15f}, {-0.2f, 0}, {0, -0.2f}, {0.2f, 0}}};
const std::vector<Formation> FORMATION5_POS = {{{0, 0.15f}, {-0.2f, 0}, {0.2f, 0}, {-0.2f, -0.2f}, {0.2f, -0.2f}}};
const std::vector<Formation> FORMATION6_POS = {
    {{0, 0.15f}, {-0.25f, 0.25f}, {0.25f, 0.25f}, {-0.25f, -0.25f}, {0, -0.25f}, {0.25f, -0.25f}},
    {{0, 0.15f}, {-0.25f, 0.125f}, {0.25f, 0.125f}, {-0.25f, -0.25f}, {0, 0}, {0.25f, -0.25f}},
    {{0, 0.175f}, {-0.2f, 0}, {0.2f, 0}, {-0.2f, -0.15f}, {0, -0.15f}, {0.2f, -0.15f}},
    {{0, 0.175f}, {-0.25f, 0.125f}, {0.25f, 0.125f}, {-0.2f, -0.125f}, {0, -0.25f}, {0.2f, -0.125f}}};
// Indexed by the number of members without the commander, so entry n holds formations of n + 1
// places.
const std::vector<Formation>* const FORMATIONS[] = {&FORMATION1_POS, &FORMATION2_POS, &FORMATION3_POS,
                                                    &FORMATION4_POS, &FORMATION5_POS, &FORMATION6_POS};

}  // namespace

// Quarter turns about the unit's cell: (0.2, -0.15) becomes (-0.15, -0.2) for eRT, (-0.2, 0.15)
// for eRB and (0.15, 0.2) for eLB. Any other direction leaves the offset as written.
Vector2 RotLTtoDir(Vector2 pos, eDirection dir) {
    switch (dir) {
        case eDirection::eRT: return {pos.y, -pos.x};
        case eDirection::eRB: return {-pos.x, -pos.y};
        case eDirection::eLB: return {-pos.y, pos.x};
        default: return pos;
    }
}

std::vector<Vector2> GetFormationAllMembers(int members, int type, float scale, eDirection dir) {
    const std::vector<Formation>& table = *FORMATIONS[members >= 0 && members <= 5 ? members : 0];
    // The clamp needs at least one variant in each table; an empty one would make its upper bound
    // -1.
    const Formation& formation = table[static_cast<size_t>(std::clamp(type, 0, static_cast<int>(table.size()) - 1))];
    std::vector<Vector2> places;
    for (const Vector2& offset : formation) places.push_back(RotLTtoDir(offset * scale, dir));
    return places;
}

// Reads the place once in the written facing and turns that, so the four results are the same spot
// seen from each side.
std::array<Vector2, 4> GetFormationAllDir(int members, int type, float scale, int memberIdx) {
    const std::vector<Vector2> formation = GetFormationAllMembers(members, type, scale, eDirection::eLT);
    const Vector2 place =
        formation[static_cast<size_t>(std::clamp(memberIdx, 0, static_cast<int>(formation.size()) - 1))];
    return {RotLTtoDir(place, eDirection::eLT), RotLTtoDir(place, eDirection::eRT), RotLTtoDir(place, eDirection::eRB),
            RotLTtoDir(place, eDirection::eLB)};
}

// Each leg adds its start but not its end, so a shared corner appears once, and the last corner is
// added on its own. Corners (0,0), (3,0), (3,2) give (0,0), (1,0), (2,0), (3,0), (3,1), (3,2).
// Legs must run straight along x or y. Repeated corners collapse into one cell, and an empty route
// stays empty.
std::vector<GridCell> CreateDetailRoute(const std::vector<GridCell>& corners) {
    std::vector<GridCell> cells;
    for (size_t i = 0; i < corners.size(); ++i) {
        const GridCell corner = corners[i];
        if (i + 1 == corners.size()) {
            cells.push_back(corner);
            break;
        }
        const GridCell next = corners[i + 1];
        if (next == corner) continue;
        // Along x when the corners differ in x, else along y, up to the next corner.
        const bool alongX = next.x != corner.x;
        const float from = alongX ? corner.x : corner.y, to = alongX ? next.x : next.y;
        const float step = to > from ? 1.f : -1.f;
        const int count = static_cast<int>(std::abs(to - from));
        for (int k = 0; k < count; ++k) {
            const float along = from + step * static_cast<float>(k);
            cells.push_back(alongX ? GridCell(along, corner.y) : GridCell(corner.x, along));
        }
    }
    return cells;
}

float HitSeconds(eJobType job, bool ranged) {
    // Variant 0 and negative variants both end in -1, so the first entry of HIT_FRAME is not read
    // here.
    const int variant = AttackVariant(job, !ranged);
    // An archer's blow lands with its arrows.
    if (variant <= 0) return -1;
    return HIT_FRAME[static_cast<size_t>(variant)];
}

// Distance is counted in steps along x and y: a neighbour at 1 is struck close up, while a
// diagonal cell at 2 already counts as afar.
bool StrikesFromAfar(eJobType job, GridCell from, GridCell to) {
    const bool either = job == eJobType::eNinja || job == eJobType::eGunCavalry;
    return either && std::abs(from.x - to.x) + std::abs(from.y - to.y) > 1.5f;
}

// The first match wins, and an unknown name falls back to the default Clip, so callers always get
// at least one hold.
Clip ClipOf(eJobType job, std::string_view clipName) {
    if (Contains(clipName, "idle")) return {1, 2, {10}};
    if (Contains(clipName, "move")) return {3, 4, {job == eJobType::eNinja ? 2 : 3}};
    if (Contains(clipName, "attack")) return AttackClip(job, clipName);
    return {};
}

// A West archer in "move_rt" at i = 2 gives 3 + 2 = 5, hence "unit_blue_yumi_d05". The index is
// not wrapped to the clip's length here.
std::string UnitSpriteName(eCorps corps, eJobType job, std::string_view clipName, int i) {
    int number = ClipOf(job, clipName).first + i;
    // With attack pictures starting at 3, i = 4 gives 7 and becomes 3 again. The subtraction
    // happens once, so it covers numbers up to 10.
    if (job == eJobType::eLancer && number > 6) number -= 4;
    return fmt::format("unit_{}{}{}{:02}", CorpsColour(corps), JobPrefix(job), FacingLetter(clipName), number);
}

float FillInWater(eJobType job, std::string_view sprite) {
    if (job != eJobType::eCavalry && job != eJobType::eGunCavalry) return 0.64f;
    // The horses' deeper pictures are told apart by the red side's names alone, so that the other sides' horses
    // always stand at the middle depth.
    constexpr std::string_view deeper[] = {"unit_red_uma_a04",      "unit_red_uma_b04",      "unit_red_uma_c05",
                                           "unit_red_teppouma_a04", "unit_red_teppouma_b04", "unit_red_teppouma_c05"};
    // Whole names are compared, so a change to the prefixes, facing letters or number format in
    // UnitSpriteName would silently drop these pictures to 0.7.
    if (std::ranges::find(deeper, sprite) != std::end(deeper)) return 0.75f;
    if (sprite == "unit_red_uma_d05" || sprite == "unit_red_teppouma_d05") return 0.85f;
    return 0.7f;
}

std::string ShadowSpriteName(eJobType job) {
    const bool horse = job == eJobType::eCavalry || job == eJobType::eGunCavalry;
    return horse ? "unit_shadow_l_00" : "unit_shadow_s_00";
}

// The direction's numeric value is the index, so the enum must keep the order of the name arrays.
// Values outside 0 to 3 take the first name.
std::string ClipName(const char* const (&names)[4], eDirection direction) {
    const int index = static_cast<int>(direction);
    return names[index >= 0 && index < 4 ? index : 0];
}

}  // namespace tw::BattleUnitLook
