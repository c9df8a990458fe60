// What the battle's units cost in a frame: eleven commanders against thirty on the largest map, each with five
// soldiers in formation, walking L-shaped routes through water and over land, drawn from the units' atlas, each with
// its badge over it: face, name, soldier gauge and the gauge's moves as the units lose soldiers. The board is laid as
// the battle screen lays it: the backdrop, the map's chips, whose manager also sets the size of every piece on them
// (the units' own budgets leave the chips out), and the pieces; the skill animations play over the board, as the
// battle's effect manager plays them.
#include <GLES3/gl3.h>
#include <fmt/format.h>

#include <cstdlib>
#include <functional>
#include <vector>

#include "Budget.h"
#include "engine/Scenes.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/render/DrawList.h"
#include "engine/render/Graphics.h"
#include "engine/render/Screen.h"
#include "game/battle/effect/skill/BattleSkillArmy.h"
#include "game/battle/hud/BattleUnitIconManager.h"
#include "game/battle/units/BattleUnitObject.h"
#include "game/battle/view/BattleGridManager.h"
#include "game/battle/view/BattleLook.h"
#include "game/battle/view/BattleMapChipManager.h"
#include "game/battle/view/BattleObject.h"
#include "game/battle/view/BattleObjectBuilder.h"
#include "game/rules/Battle.h"
#include "game/rules/BattleUnit.h"
#include "game/rules/turn/Headless.h"
#include "support/MasterData.h"
#include "widgets/Stacking.h"

namespace tw {
namespace {

constexpr int kMapSide = 40;
constexpr int kEast = 11, kWest = 30;
constexpr int kCard = 2000;

/// Whether the map's chips are laid on the board, or only the size that they give the pieces is set.
enum class Ground { Bare, Chips };

/// A board of the largest map with a river across it, and `east` and `west` commanders of five soldiers each.
class Board {
public:
    Board(int east, int west, Ground ground = Ground::Bare) {
        Screen::SetSize(1136, 640);
        LoadMasterData();
        std::vector<int> chips(kMapSide * kMapSide, BattleMapObject::ePlain1);
        // Rows 19 to 21 are a river that every route wades through.
        for (int y = 19; y < 22; ++y)
            for (int x = 0; x < kMapSide; ++x) chips[static_cast<size_t>(y * kMapSide + x)] = BattleMapObject::eRiver2;
        (void)m_battle.map.Init(OpenChipCosts(), BattleMapData::MakeRecord(kMapSide, kMapSide, chips));
        m_battle.settings.vsCPU = true;
        const Ref<SceneObject> root = Scenes::Load("BattleBoardOverBackdrop");
        World::Step();
        const Ref<BattleGridManager> grid = root->FindRecursive("Grid")->GetComponent<BattleGridManager>();
        grid->Setup(kMapSide, kMapSide, BattleUtil::kDefaultMapScale, BattleUtil::kDefaultMapChipScale);
        BattleObject::s_Grid = grid;
        LayChips(*root, ground);
        const Ref<SceneObject> layer = root->FindRecursive("Builder");
        m_icons = SceneObject::Create("UnitIcons", layer)->AddComponent<BattleUnitIconManager>();
        for (int n = 0; n < east + west; ++n) {
            const bool own = n < east;
            auto unit = std::make_shared<BattleUnit>(m_battle,
                                                     own ? BattleUtil::eCorps::East : BattleUtil::eCorps::West, kCard);
            unit->userID = own ? 1000 : 2000;
            unit->deckID = n;
            unit->unitID = kCard;
            unit->deckCards.assign(6, {.cardId = kCard, .lv = 1});
            unit->SetupMembers(1, cpu_battle_list::eAIType::Advance);
            unit->HP = unit->maxHP = 1000;
            // In rows around the middle of the map, which the view shows.
            const GridCell cell{static_cast<float>(8 + (n * 3) % 24), static_cast<float>(13 + (n % 4))};
            unit->SetGridPos(cell);
            BattleUnit& placed = m_battle.units.Add(std::move(unit));
            const Ref<BattleUnitObject> figure = BattleUnitObject::Create(layer, placed);
            figure->DeployMembers();
            m_icons->CreateIcon(placed);
            m_figures.push_back({&placed, figure, cell});
        }
        m_effects = root->FindRecursive("AnimEffects");
        for (int frame = 0; frame < 10; ++frame) World::Step();
    }

    ~Board() {
        BattleUnitObject::DeleteAll();
        BattleObject::s_Grid = {};
        World::Clear();
    }

    /// Sends every unit that stands still on its L-shaped way across the river and back.
    void KeepWalking() {
        for (Standing& standing : m_figures) {
            if (standing.figure->IsMoving()) continue;
            // Each arrival costs the unit soldiers, which its badge's gauge shows moving down.
            standing.unit->HP = standing.unit->HP > 100 ? standing.unit->HP - 50 : standing.unit->maxHP;
            m_icons->ChangeGageDisp(*standing.unit);
            const GridCell from = standing.unit->GetGridPos();
            const bool out = from == standing.home;
            const GridCell corner{from.x + (out ? 3.f : -3.f), from.y};
            const GridCell to{corner.x, out ? from.y + 10 : standing.home.y};
            standing.figure->BeginMoving({from, corner, to});
            standing.unit->SetGridPos(to);
        }
    }

    /// Where the skill animations play.
    const Ref<SceneObject>& Effects() const { return m_effects; }

    /// One frame of the game and the batching of what it draws.
    void Frame() {
        World::Step();
        DrawList list;
        Stacking::PaintAll(list);
    }

private:
    struct Standing {
        BattleUnit* unit;
        Ref<BattleUnitObject> figure;
        GridCell home;
    };

    /// A chip on every cell of the map, as the battle screen builds them.
    void LayChips(SceneObject& root, Ground ground) {
        const Ref<BattleMapChipManager> chips = root.FindRecursive("Chips")->GetComponent<BattleMapChipManager>();
        const Ref<BattleObjectBuilder> builder = root.FindRecursive("Builder")->GetComponent<BattleObjectBuilder>();
        chips->Setup(kMapSide, kMapSide, BattleUtil::kDefaultMapScale, BattleUtil::kDefaultMapChipScale);
        if (ground == Ground::Bare) return;
        for (int y = kMapSide - 1; y >= 0; --y) {
            for (int x = kMapSide - 1; x >= 0; --x) {
                const Ref<BattleObject> chip =
                    builder->CreateTerrain(m_battle.map.getMapData({x, y}))->GetComponent<BattleObject>();
                chip->SetGridPos({x, y});
                chip->BuildImmediate();
                chips->Add(chip);
            }
        }
    }

    Battle m_battle;
    Ref<SceneObject> m_effects;
    Ref<BattleUnitIconManager> m_icons;
    std::vector<Standing> m_figures;
};

/// Where the frame's drawing goes: the median time of each of its draw calls over a few frames, each finished by
/// itself.
void PrintCallTimes() {
    constexpr int kFrames = 7;
    std::vector<std::vector<Graphics::CallTime>> frames;
    for (int frame = 0; frame < kFrames; ++frame) frames.push_back(Graphics::DrawTimingEachCall());
    for (size_t call = 0; call < frames.front().size(); ++call) {
        std::vector<double> times;
        for (const auto& frame : frames)
            if (call < frame.size()) times.push_back(frame[call].milliseconds);
        const Graphics::CallTime& first = frames.front()[call];
        fmt::print(stderr, "  {:>6.2f} ms  {} triangles of {}\n", Median(times), first.triangles, first.texture);
    }
}

double FrameOverReference(int east, int west, Ground ground = Ground::Bare) {
    Board board(east, west, ground);
    return InTurns([&] { board.Frame(); }, ReferenceWork, [&] { board.KeepWalking(); }).ratio;
}

}  // namespace

BUDGET(BattleUnitsFrame, "ms", 3) {
    Board board(kEast, kWest);
    board.KeepWalking();
    return Milliseconds([&] {
        board.KeepWalking();
        board.Frame();
    });
}

/// The frame of 41 units against the fixed reference work, so that the budget holds on a faster or busier machine: a
/// third above the worst of ten runs (1.77; the frame itself took 0.35 to 0.64 ms).
BUDGET(BattleUnitsFrameOverReference, "ratio", 2.36) {
    return FrameOverReference(kEast, kWest);
}

/// Twice the units cost about twice as much: a frame of 82 units over one of 41, each against the reference work, a
/// third above the worst of ten runs (2.29; 1.97 to 2.29).
BUDGET(BattleUnitsFrameGrowth, "ratio", 3.05) {
    const double single = FrameOverReference(kEast, kWest);
    const double doubled = FrameOverReference(2 * kEast, 2 * kWest);
    return doubled / single;
}

/// The same frame on the board as the battle screen lays it, with a chip on each of the 1,600 cells, of which the view
/// shows a few hundred: the chips outside it are left out of the drawing before they are tested, and the chips are
/// asked whether they are drawn only after something changed. A third above the worst of twenty runs in two sets of
/// ten (2.77; 2.51 to 2.63 in one, 2.55 to 2.77 in the other), against 1.75 to 1.79 without the chips, and 3.82 to
/// 3.94 in three runs while every chip was walked and tested each frame.
BUDGET(BattleBoardWithChipsFrameOverReference, "ratio", 3.7) {
    return FrameOverReference(kEast, kWest, Ground::Chips);
}

/// The units' sprites and shadows come from one atlas and stand in one panel: 2 calls.
BUDGET(BattleUnitsDrawCalls, "calls", 60) {
    Board board(kEast, kWest);
    board.KeepWalking();
    for (int frame = 0; frame < 20; ++frame) board.Frame();
    Graphics::Prepare();
    return Graphics::DrawCallCount();
}

namespace {

/// Runs `measure` on the whole frame as the player sees it, in software GL that draws on the game's own thread: the
/// backdrop, the map, the 41 units walking with their badges, and the army's charge, the skill animation with the most
/// soldiers, at its fullest over them. `measure` is given one frame to time.
double WithSkillOverBoard(const std::function<double(const std::function<void()>& frame)>& measure) {
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    setenv("LP_NUM_THREADS", "0", 1);
    Board board(kEast, kWest, Ground::Chips);
    DrawOffscreen();
    const Ref<BattleSkillKingsArmy> army =
        Template::Load("BattleSkillKingsArmy")->Instantiate(board.Effects())->GetComponent<BattleSkillKingsArmy>();
    BattleSkillParam::Element skill;
    skill.m_EffectColor = BattleSkillParam::eEffectColor::Red;
    army->SetParams({0, 0, 0}, &skill, nullptr, {0, 0});
    // Until the field is full of soldiers.
    for (int frame = 0; frame < 75; ++frame) World::Step();
    return measure([&] {
        board.KeepWalking();
        World::Step(Time::kFrameSeconds, Graphics::Draw);
        glFinish();
    });
}

}  // namespace

/// The game runs at 30 frames a second, which the frame must keep.
FLOOR(BattleFrameWithSkillInSoftwareGlOnOneCore, "fps", 30) {
    return WithSkillOverBoard([](const std::function<void()>& frame) {
        const double milliseconds = Milliseconds(frame);
        fmt::print(stderr, "BattleFrameWithSkillInSoftwareGlOnOneCore: {:.2f} ms in {} calls\n", milliseconds,
                   Graphics::DrawCallCount());
        PrintCallTimes();
        return 1000 / milliseconds;
    });
}

/// The same frame against the fixed reference work, so that what it costs now holds on a busier machine: a third above
/// the worst of ten runs (64.5; 52.7 to 64.5, while the frame took 15 to 23 ms on a busy machine).
BUDGET(BattleFrameWithSkillOverReference, "ratio", 86) {
    return WithSkillOverBoard([](const std::function<void()>& frame) {
        constexpr int kPairs = 40;
        const auto nothing = [] {};
        return InTurns(frame, ReferenceWork, nothing, nothing, kPairs).ratio;
    });
}

}  // namespace tw
