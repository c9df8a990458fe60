// What the commander list costs: a thousand cards, sorted and filtered by the dearest keys, and scrolled.
#include <algorithm>
#include <limits>

#include "Budget.h"
#include "base/Random.h"
#include "engine/Scenes.h"
#include "engine/World.h"
#include "engine/render/Screen.h"
#include "game/cards/UnitEditListController.h"
#include "game/cards/UnitEditListSort.h"
#include "game/data/CardManager.h"
#include "game/data/UserDataManager.h"
#include "platform/Settings.h"
#include "support/MasterData.h"
#include "widgets/UIDraggablePanel.h"

namespace tw {
namespace {

constexpr int kCards = 1000;
constexpr int kFewCards = 100;
/// One frame at 30 steps a second.
constexpr double kFrameMs = 1000.0 / 30;

std::vector<CardPtr> MakeCards(int count = kCards) {
    const auto& ids = CardParam::GetKeys();
    std::vector<CardPtr> cards;
    for (int i = 0; i < count; ++i) {
        auto card = std::make_shared<CardData>();
        card->managementID = i + 1;
        card->cardID = ids[(i * 7919) % ids.size()];
        card->lv = 1 + (i * 31) % 60;
        card->cost = 2 + (i * 13) % 29;
        card->getDate = (i * 104729) % 100003;
        cards.push_back(std::move(card));
    }
    return cards;
}

/// The slowest of the name, clan and skill keys, with archers and N cards filtered out.
BUDGET(SortAndFilterThousandCards, "ms", kFrameMs) {
    LoadMasterData();
    UnitEditListSort sort;
    sort.SetCardList(MakeCards(), kCards);
    auto jobs = sort.GetFilterJobState();
    jobs[static_cast<int>(UnitEditListSort::eFilterJobState::eArcher)] = false;
    sort.SetFilterJobState(jobs);
    auto rarities = sort.GetFilterRarityState();
    rarities[static_cast<int>(UnitEditListSort::eFilterRarityState::eN)] = false;
    sort.SetFilterRarityState(rarities);
    double slowest = 0;
    for (const auto key :
         {UnitEditListSort::eName, UnitEditListSort::eFamily, UnitEditListSort::eSkillSearch, UnitEditListSort::eGet}) {
        int direction = 1;
        slowest = std::max(slowest, Milliseconds([&] {
                               sort.Sort(key, direction);
                               direction = -direction;
                           }));
    }
    return slowest;
}

/// The milliseconds of a frame while the list screen's commanders scroll by, 30 units a frame, there and back.
double ScrollFrame(int cards) {
    World::Clear();
    UserDataManager::Create();
    for (const CardPtr& card : MakeCards(cards)) OwnedCards().Add(card);
    Screen::SetSize(1136, 640);
    // The portraits' downloads find no server and leave the cells without pictures, which costs nothing here.
    Settings::Set("asset_url", "http://127.0.0.1:9/");
    Scenes::LoadText(
        "Assets",
        R"(<Object name="Assets" script="CommonAssetBundle AtlasDynamicMaker DynamicAssetMaker"><Blocker name="AssetTouchBlocker" bind="m_TouchBlocker" active="false"/></Object>)");
    Scenes::Load("UnitEditList");
    World::Step();
    World::Step();
    const Ref<UnitEditListController> list = World::FindComponent<UnitEditListController>();
    UIDraggablePanel& panel = *list->GetDraggablePanel();
    constexpr int kFrames = 60;
    int turns = 0;
    const double ms = Milliseconds(
        [&] {
            for (int i = 0; i < kFrames; ++i) {
                panel.MoveRelative({0, i < kFrames / 2 ? 30.0f : -30.0f, 0});
                World::Step();
                turns = std::max(turns, list->GetCurrentLoopNum());
            }
        },
        5);
    // A list that did not turn its ring has measured nothing.
    return turns > 0 ? ms / kFrames : std::numeric_limits<double>::infinity();
}

}  // namespace

/// A frame of scrolling with 1,000 commanders against one with 100: the list draws and refills its 32 cells whatever
/// it holds, so the ratio stays near 1.
BUDGET(CardListScrollThousandAgainstHundred, "x", 1.3) {
    LoadMasterData();
    const double few = ScrollFrame(kFewCards);
    const double many = ScrollFrame(kCards);
    return many / few;
}

}  // namespace tw
