/*
 * Builds two fixed towns from tables. InitialTown copies rows that spell out id, chip and times.
 * ShowcaseTown scans a plan of characters, where a mark finds its building through the legend or,
 * for roads, walls and the like, through the marks beside it; ChipOf then derives the chip from
 * the id, and the facing follows from the chip. Both fill in the buildings and leave the rest of
 * the record at its defaults, so neither town holds rice or coins.
 */
#include <limits>
#include <map>

#include "base/Lists.h"
#include "game/master/BuildingParam.h"
#include "game/master/TownRecord.h"

namespace tw {
namespace {

// The lowest count of seconds that an encoded record can hold, about 68 years before StandardTime.
// The clamp in the encoder leaves it as it is.
constexpr int kNever = std::numeric_limits<int32_t>::min();

struct InitialBuilding {
    // Facing and chip are the numbers of eDirection and eConnectChipItem, and the seconds count
    // from StandardTime. Where a row has a real build end, its next product comes 1800 seconds
    // later, as with 16564427 and 16566227.
    int id, x, y, facing, chip, buildEndSeconds, nextProductSeconds;
};

// Chips are not derived here, so a wall's id and chip must change together: 2401001 goes with chip
// 0, 2402001 with 1, and so on to 2406001 with 5.
constexpr InitialBuilding kInitialBuildings[] = {
    {1001, 13, 13, 3, 0, kNever, 16567757},      {200001, 10, 10, 3, 0, kNever, kNever},
    {201001, 10, 14, 3, 0, kNever, kNever},      {2402001, 13, 12, 2, 1, 16564427, 16566227},
    {2406001, 12, 12, 2, 5, 16564429, 16566229}, {2401001, 12, 13, 3, 0, 16564433, 16566233},
    {2401001, 12, 14, 3, 0, 16564434, 16566234}, {2401001, 12, 15, 3, 0, 16564435, 16566235},
    {2401001, 12, 16, 3, 0, 16564435, 16566235}, {2404001, 12, 17, 2, 3, 16564447, 16566247},
    {2402001, 13, 17, 2, 1, 16564450, 16566250}, {2402001, 14, 17, 2, 1, 16564450, 16566250},
    {2402001, 15, 17, 2, 1, 16564451, 16566251}, {2402001, 16, 17, 2, 1, 16564451, 16566251},
    {2405001, 17, 17, 2, 4, 16564452, 16566252}, {2401001, 17, 16, 3, 0, 16564454, 16566254},
    {2401001, 17, 15, 3, 0, 16564455, 16566255}, {2401001, 17, 14, 3, 0, 16564455, 16566255},
    {2401001, 17, 13, 3, 0, 16564456, 16566256}, {2403001, 17, 12, 2, 2, 16564457, 16566257},
    {2402001, 16, 12, 2, 1, 16564460, 16566260}, {2402001, 15, 12, 2, 1, 16564460, 16566260},
    {2502001, 14, 12, 2, 1, 16564411, 16566211}, {2201001, 14, 11, 3, 0, 16564423, 16566223},
    {2201001, 14, 10, 3, 0, 16564423, 16566223}, {2201001, 14, 9, 3, 0, 16564426, 16566226},
    {2201001, 14, 8, 3, 0, 16564428, 16566228},
};

/// One line for each y and one mark for each x. A dot is a further cell of a large building.
// clang-format off
constexpr std::array<std::string_view, 30> kShowcasePlan = {
    "O.V.y=O.N.d=M.X.:L.B. =C.F. i ",
    "....t=.... =....:....x=....G..",
    "X.pr =S.M.o=W..r:T..B.=C.A....",
    "..o9.=....o=... :.....=.......",
    "d  ..=ve t =...t:...ii=jxi iC.",
    "================:===========..",
    "L.V.t=M.Q.q=R.O.:tV.R.=H.C.F.@",
    ".... =.... =....:o....=......i",
    "~~~~~-~~~~~-~~~~^~~~~~-~~~~~~~",
    "sssvw=ses7.=svsr: sysv=xI.@J.x",
    "yyvy = t ..=vtp : y so= ..@..x",
    "===========::::::::::::=====C.",
    "e U..=T..Y.:%%%%^%%%%%:2..$...",
    "r ...=.....:%###_####%:.....gg",
    "X....=...Z.:%#ak:ksz#%:...F.p ",
    ".. et= tr..:%#aK...s#%:D.v.. s",
    "::::::::::::<|:....p#%:..m   c",
    "fsr! =  V.s:%#s....s#%:3.. spp",
    "L. ! =al.. :%#a....p#%:...&.bb",
    "..f0.=5.m  :%#zpspsz#%:.....cm",
    "mV...=..r4.:%########%:D.F.D.b",
    "f..r =hsa..:%%%%%%%%%%:......b",
    "===========::::::::::::=====  ",
    "b6..l=?l bp=8.hgb3..ug=7.p  m ",
    "h... = 1..u=..l g...ff=..m bpc",
    "s...h=s...s=lffgu...gm= b ccbm",
    "g p h=h...m=u2.. lugs =cpbcc  ",
    "gb cb=  cgb= ...c  gcp=scgc  g",
    "gsc  mscm cc ...mp bmg pspggs ",
    "g  ccscb  m m   pc  cmgc scsgb",
};
// clang-format on

const std::map<char, BuildingParam::eID> kShowcaseLegend = {
    {'K', 1005},    {'Y', 200005},  {'Z', 201005},  {'A', 300003},  {'B', 301002},  {'C', 301003},  {'D', 304003},
    {'F', 306003},  {'G', 307002},  {'H', 3001003}, {'I', 3101002}, {'J', 3202002}, {'L', 3301002}, {'M', 3402003},
    {'N', 3501002}, {'O', 3702003}, {'Q', 3902001}, {'R', 4001002}, {'S', 4102002}, {'T', 4201003}, {'U', 4301002},
    {'V', 4701001}, {'W', 4802002}, {'X', 5002001}, {'0', 5402001}, {'1', 5501002}, {'2', 5601001}, {'3', 5602002},
    {'4', 500001},  {'5', 504001},  {'6', 426001},  {'7', 408001},  {'8', 425001},  {'9', 430001},  {'$', 5701001},
    {'&', 5801001}, {'p', 400002},  {'s', 401002},  {'m', 402001},  {'g', 403001},  {'w', 404001},  {'b', 405002},
    {'c', 406002},  {'u', 407001},  {'f', 409001},  {'a', 410001},  {'h', 411001},  {'l', 420001},  {'e', 421001},
    {'k', 422001},  {'j', 424001},  {'r', 427001},  {'d', 3601001}, {'t', 4501002}, {'v', 4502001}, {'y', 4402002},
    {'o', 4601002}, {'q', 502001},  {'z', 503002},  {'i', 302001},  {'x', 309003},  {'@', 308003},  {'!', 6201001},
    {'?', 501001},  {'-', 2002001}, {'^', 6302001}, {'<', 6301001}, {'_', 2502001}, {'|', 2501001},
};

/// A mark whose chip follows from the marks beside it.
struct JoiningMark {
    char mark;
    int kind;
    // The marks that count as a connection. '^' is in the lists of paving, canal and moat but has
    // no row of its own, so they join it while its own id is fixed by the legend.
    std::string_view joins;
};

constexpr JoiningMark kJoiningMarks[] = {
    {'=', 2200, "=:-"},     // Road.
    {':', 2300, ":=^<_|"},  // Paving.
    {'#', 2400, "#_|"},     // Wall.
    {'~', 2800, "~-^"},     // Canal.
    {'%', 2900, "%^<"},     // Moat.
};

char MarkAt(glm::ivec2 cell) {
    // Marks on the border also ask about cells outside the plan. The blank stands in there, and
    // since it is in no joins list, a road ends at the edge.
    return At(At(kShowcasePlan, cell.y), cell.x, ' ');
}

BuildingParam::eID ShowcaseBuildingAt(glm::ivec2 cell) {
    const char mark = MarkAt(cell);
    for (const JoiningMark& joining : kJoiningMarks) {
        if (joining.mark != mark) continue;
        int flags = 0;
        // The '=' at x 5, y 5 has '=' on its four sides and connects to them all; the one at x 5,
        // y 0 has a road just below it and joins on that side alone.
        for (const ConnectChip::Step& side : ConnectChip::kSides) {
            if (Contains(joining.joins, MarkAt(cell + side.offset))) flags |= side.bit;
        }
        const auto chip = ConnectChip::CrossChip(flags, true, eDirection::eLB, eConnectChipItem::eNone);
        return BuildingParam::FirstIDOfSpec(joining.kind + static_cast<int>(chip));
    }
    // Throws for a mark that the legend lacks, so a new mark in the plan needs an entry there or
    // in kJoiningMarks.
    return kShowcaseLegend.at(mark);
}

/// The chips and facings of a kind that turns are the kinds that follow it.
eConnectChipItem ChipOf(BuildingParam::eID id) {
    // Dividing by 1000 leaves the kind. With a first kind of 2401, id 2406001 gives 2406 - 2401 =
    // 5, the chip that the initial town stores for it. A first kind that is a multiple of 100
    // skips the subtraction.
    const int first = BuildingParam::FirstIDOfSpec(BuildingParam::SpecID(id, true)) / 1000;
    return first % 100 == 0 ? eConnectChipItem::eLBLine : static_cast<eConnectChipItem>(id / 1000 - first);
}

}  // namespace

TownRecord TownRecord::InitialTown() {
    TownRecord town;
    for (const InitialBuilding& building : kInitialBuildings) {
        town.buildings.push_back({.buildingID = building.id,
                                  .gridX = static_cast<float>(building.x),
                                  .gridY = static_cast<float>(building.y),
                                  .direction = static_cast<eDirection>(building.facing),
                                  .chipState = static_cast<eConnectChipItem>(building.chip),
                                  .state = eBuildingState::eIdle,
                                  .buildEndTime = StandardTime().AddSeconds(building.buildEndSeconds),
                                  .nextProductTime = StandardTime().AddSeconds(building.nextProductSeconds)});
    }
    return town;
}

TownRecord TownRecord::ShowcaseTown() {
    TownRecord town;
    for (int y = 0; y < std::ssize(kShowcasePlan); ++y) {
        for (int x = 0; x < std::ssize(kShowcasePlan[y]); ++x) {
            // Dots are passed over like blanks, so a large building enters once, at its mark. The
            // mark must therefore stand on the covered cell with the smallest x and y, as the 'O'
            // at 0, 0 does with its dots at higher x and y.
            if (MarkAt({x, y}) == ' ' || MarkAt({x, y}) == '.') continue;
            const BuildingParam::eID id = ShowcaseBuildingAt({x, y});
            const eConnectChipItem chip = ChipOf(id);
            // Both times are the start of the count and so encode as 0; eIdle keeps the building
            // out of IsUnderWork.
            town.buildings.push_back(
                {.buildingID = id,
                 .gridX = static_cast<float>(x),
                 .gridY = static_cast<float>(y),
                 .direction = chip == eConnectChipItem::eRBLine ? eDirection::eRB : eDirection::eLB,
                 .chipState = chip,
                 .state = eBuildingState::eIdle,
                 .buildEndTime = StandardTime(),
                 .nextProductTime = StandardTime()});
        }
    }
    return town;
}

}  // namespace tw
