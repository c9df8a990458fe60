#include "game/battle/units/BattleUnitLook.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>

namespace tw::BattleUnitLook {
namespace {

using eJobType = CardParam::eJobType;
using eCorps = BattleUtil::eCorps;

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

/// Each attack variant's number of pictures and how long each is held (one entry holds them all alike): archer,
/// lancer, cavalry, artillery, ninja next to its target and not, gun cavalry next to its target and not.
constexpr int ANIMATTACK_LENGTH[] = {2, 8, 4, 3, 6, 4, 4, 3};
const std::vector<int> ANIMATTACK_FRAME[] = {{10},          {2},           {3},       {15, 3, 5}, {10, 1, 4, 2, 2, 10},
                                             {10, 1, 2, 5}, {10, 1, 2, 5}, {15, 1, 5}};

/// The attack variant of a job and the number of its first attack picture: lancers and horsemen strike from 3, the
/// others from 7; the ninja's and the gun horseman's strikes from afar ("_lA") have pictures of their own.
Clip AttackClip(eJobType job, std::string_view clipName) {
    const bool ranged = Contains(clipName, "_lA");
    int variant = 0, first = 7;
    switch (job) {
        case eJobType::eArcher:
        case eJobType::eArtillery: variant = static_cast<int>(job); break;
        case eJobType::eLancer:
        case eJobType::eCavalry: variant = static_cast<int>(job), first = 3; break;
        case eJobType::eNinja: variant = ranged ? 5 : 4, first = ranged ? 13 : 7; break;
        case eJobType::eGunCavalry: variant = ranged ? 7 : 6, first = ranged ? 11 : 7; break;
        default: return {};
    }
    return {first, ANIMATTACK_LENGTH[variant], ANIMATTACK_FRAME[variant]};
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
const std::vector<Formation>* const FORMATIONS[] = {&FORMATION1_POS, &FORMATION2_POS, &FORMATION3_POS,
                                                    &FORMATION4_POS, &FORMATION5_POS, &FORMATION6_POS};

}  // namespace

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
    const Formation& formation = table[static_cast<size_t>(std::clamp(type, 0, static_cast<int>(table.size()) - 1))];
    std::vector<Vector2> places;
    for (const Vector2& offset : formation) places.push_back(RotLTtoDir(offset * scale, dir));
    return places;
}

float HitSeconds(eJobType job, bool ranged) {
    // Archer, lancer, cavalry, artillery, ninja next to its target and not, gun cavalry next to its target and not.
    constexpr float HIT_FRAME[] = {0, 0.25f, 0.2f, 0.35f, 0.55f, 0.4f, 0.2f, 0.35f};
    switch (job) {
        case eJobType::eArcher: return -1;
        case eJobType::eLancer:
        case eJobType::eCavalry:
        case eJobType::eArtillery: return HIT_FRAME[static_cast<int>(job)];
        case eJobType::eNinja: return HIT_FRAME[ranged ? 5 : 4];
        case eJobType::eGunCavalry: return HIT_FRAME[ranged ? 7 : 6];
        default: return -1;
    }
}

bool StrikesFromAfar(eJobType job, GridCell from, GridCell to) {
    const bool either = job == eJobType::eNinja || job == eJobType::eGunCavalry;
    return either && std::abs(from.x - to.x) + std::abs(from.y - to.y) > 1.5f;
}

Clip ClipOf(eJobType job, std::string_view clipName) {
    if (Contains(clipName, "idle")) return {1, 2, {10}};
    if (Contains(clipName, "move")) return {3, 4, {job == eJobType::eNinja ? 2 : 3}};
    if (Contains(clipName, "attack")) return AttackClip(job, clipName);
    return {};
}

std::string UnitSpriteName(eCorps corps, eJobType job, std::string_view clipName, int i) {
    int number = ClipOf(job, clipName).first + i;
    if (job == eJobType::eLancer && number > 6) number -= 4;
    return fmt::format("unit_{}{}{}{:02}", CorpsColour(corps), JobPrefix(job), FacingLetter(clipName), number);
}

std::string ShadowSpriteName(eJobType job) {
    const bool horse = job == eJobType::eCavalry || job == eJobType::eGunCavalry;
    return horse ? "unit_shadow_l_00" : "unit_shadow_s_00";
}

std::string ClipName(const char* const (&names)[4], eDirection direction) {
    const int index = static_cast<int>(direction);
    return names[index >= 0 && index < 4 ? index : 0];
}

}  // namespace tw::BattleUnitLook
