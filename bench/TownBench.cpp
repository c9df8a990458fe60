// What a full town costs in a frame: 900 buildings on the castle scene's grid, each with its sprite on the panel of
// its depth, its collider, tweens, gauge and label.
#include <chrono>
#include <vector>

#include "Budget.h"
#include "engine/Scenes.h"
#include "engine/World.h"
#include "engine/render/DrawList.h"
#include "engine/render/Graphics.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "game/castle/BuildingObjectManager.h"
#include "game/castle/CastleMainManager.h"
#include "game/castle/GridManager.h"
#include "game/core/LocalClock.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/SystemDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/data/town/CastleDataManager.h"
#include "game/master/TownRecord.h"
#include "support/MasterData.h"
#include "widgets/Atlas.h"
#include "widgets/Stacking.h"
#include "widgets/UICamera.h"

namespace tw {

namespace {

constexpr int kTownSide = 30;
// A one-cell paddy in three levels, so that the town shows more than one picture.
constexpr int kPaddies[] = {302001, 302002, 302003};

/// The castle scene with a town of 900 one-cell buildings, all created, drawn from one atlas as the town's group of
/// one-cell pictures is.
Ref<BuildingObjectManager> BuildTown(int side = kTownSide) {
    Screen::SetSize(1136, 640);
    LoadMasterData();
    UserDataManager::Create();
    SystemDataManager::Create();
    PlayerData().level = 1;
    CastleDataManager& town = UserDataManager::Instance().GetSelectedCastleDataManager();
    town.ClearBuilding();
    for (int x = 0; x < side; ++x) {
        for (int y = 0; y < side; ++y) {
            auto data = std::make_shared<BuildingData>();
            data->Make(kPaddies[(x + y) % 3]);
            data->SetPos({x, y});
            data->SetState(eBuildingState::eIdle);
            data->SetDirection(eDirection::eLB);
            data->SetNextProductTime(LocalClock::GetNowTime().AddDays(1));
            town.AddBuilding(data);
        }
    }
    Scenes::Load("CastleMaster");
    GridManager::Instance->Setup();
    GridManager::Instance->ChangeGridSize(kTownSide);
    Ref<BuildingObjectManager> manager = BuildingObjectManager::Instance;
    manager->Setup(kTownSide);
    while (!manager->IsEndCreateBuilding()) manager->CreateFromSaveData();
    auto atlas = std::make_shared<Atlas>(Atlas::Common()->GetMaterial());
    for (const int id : kPaddies) atlas->AddSprite(BuildingParam::Get(id)->m_BuildingTextureID, {0, 0, 80, 40});
    for (const Ref<BuildingObject>& building : manager->GetObjectArray()) building->SetAtlasNormal(atlas);
    World::Step();
    World::Step();
    return manager;
}

void Frame() {
    World::Step();
    DrawList list;
    Stacking::PaintAll(list);
}

double FrameMilliseconds() {
    return Milliseconds(Frame);
}

}  // namespace

/// The frame of the full town against the fixed reference work timed beside it, so that the budget holds on a faster
/// or busier machine: a third above the worst of ten runs on a busy machine (4.3 to 7.2; 3.8 to 5.3 on a quieter one;
/// the frame itself took 1.2 to 4.9 ms).
BUDGET(TownFrameWithNineHundredBuildingsOverReference, "ratio", 9.6) {
    const auto manager = BuildTown();
    if (manager->GetObjectCount() != kTownSide * kTownSide) return 1e9;
    const Turns turns = InTurns(Frame, ReferenceWork);
    fmt::print(stderr, "TownFrameWithNineHundredBuildings: {:.3f} ms, the reference {:.3f} ms\n", turns.first,
               turns.second);
    return turns.ratio;
}

BUDGET(TownDrawCallsWithNineHundredBuildings, "calls", 100) {
    BuildTown();
    World::Step();
    Graphics::Prepare();
    return Graphics::DrawCallCount();
}

/// The showcase town's 560 buildings of all four sizes, each size from an atlas of its own, as in the game.
BUDGET(TownDrawCallsOfTheShowcase, "calls", 100) {
    BuildTown(1);
    CastleDataManager& town = UserDataManager::Instance().GetSelectedCastleDataManager();
    town.ImportBinary(TownRecord::ShowcaseTown().Encode());
    const Ref<BuildingObjectManager> manager = BuildingObjectManager::Instance;
    manager->DestroyAll();
    World::Step();
    manager->Setup(kTownSide);
    manager->MappingCastle();
    while (!manager->IsEndCreateBuilding()) manager->CreateFromSaveData();
    std::shared_ptr<Atlas> groups[4];
    for (int group = 0; group < 4; ++group) {
        auto material = std::make_shared<Material>(*Atlas::Common()->GetMaterial());
        material->texture = std::make_shared<Texture>(fmt::format("Building{}", group + 1), Image(256, 256));
        groups[group] = std::make_shared<Atlas>(material);
    }
    for (const Ref<BuildingObject>& building : manager->GetObjectArray()) {
        const auto row = BuildingParam::Get(building->GetID());
        std::shared_ptr<Atlas>& atlas = groups[static_cast<int>(building->GetSize().x) - 1];
        for (const std::string& name : {row->m_BuildingTextureID, row->m_ConstructTextureID}) {
            atlas->AddSprite(name, {0, 0, 80, 40});
        }
        building->SetAtlasNormal(atlas);
    }
    World::Step();
    World::Step();
    if (manager->GetObjectCount() < 500) return 1e9;
    Graphics::Prepare();
    return Graphics::DrawCallCount();
}

/// A quarter of the buildings should cost about a quarter of the frame: the cost grows with the town, no faster. The
/// two towns cannot stand at once, so they are built in turns and the median of the turns' ratios is kept: a busy
/// machine that slows one measurement moves one ratio, not the result.
BUDGET(TownFrameGrowthFromTwoHundredTwentyFiveToNineHundred, "ratio", 5) {
    std::vector<double> ratios;
    for (int turn = 0; turn < 5; ++turn) {
        BuildTown(kTownSide / 2);
        const double quarter = FrameMilliseconds();
        World::Clear();
        BuildTown(kTownSide);
        const double full = FrameMilliseconds();
        World::Clear();
        ratios.push_back(full / std::max(quarter, 1e-3));
    }
    return Median(ratios);
}

/// A finger dragging a building that is being moved across the town, one cell a step: the town screen's drag step
/// (target cell, fit test, decide controls, sprite) and the frame after it.
BUDGET(TownDragStepWithNineHundredBuildings, "ms", 4) {
    const auto manager = BuildTown();
    const Ref<CastleMainManager> screen = CastleMainManager::Instance;
    screen->GetBuildingObjectList().Setup(kTownSide);
    const Ref<BuildingObject> moved = manager->GetObjectByGridPos({15, 15});
    screen->addBuildingList(moved);
    screen->editBuildingMove();
    UITouch& finger = UICamera::GetTouch(0);
    finger.isDown = true;
    finger.pos = screen->getBuildingPressPos();
    screen->OnPressBuilding(moved->GetTouchObject());
    const Vector2 start = finger.pos;
    const Vector2 cellStep = screen->getGridCellSize();
    const GridCell home = moved->GetGridPos();
    int step = 0;
    bool followed = false;
    const double ms = Milliseconds([&] {
        ++step;
        finger.pos = start + cellStep * static_cast<float>(step % 8 - 4);
        screen->OnDragBuilding(moved->GetTouchObject());
        World::Step();
        followed |= moved->GetGridPos() != home;
    });
    return followed ? ms : 1e9;
}

}  // namespace tw
