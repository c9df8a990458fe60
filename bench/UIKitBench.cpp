// What the shared lists cost while they scroll.
#include <limits>

#include "Budget.h"
#include "engine/Scenes.h"
#include "engine/World.h"
#include "engine/render/Screen.h"
#include "game/ui/TextListController.h"
#include "widgets/UIDraggablePanel.h"

namespace tw {
namespace {

/// A list of 10,000 rows in 100 titled sections, scrolled 40 units a frame for 300 frames, as a long fling does.
/// Its nine cells are all that it draws and refills, so a frame costs what a short list's does.
BUDGET(TenThousandRowListScrollFrame, "ms", 0.5) {
    Screen::SetSize(1136, 640);
    const Ref<SceneObject> root = Scenes::LoadText("Bench", R"(<UIRoot name="Root" layer="12"/>)");
    const Ref<TextListController> list =
        Template::Load("TextListController")->Instantiate(root)->GetComponent<TextListController>();
    World::Step();
    std::vector<TextListController::Section> sections(100);
    for (int s = 0; s < 100; ++s) {
        sections[s].title = fmt::format("第{}組", s);
        for (int r = 0; r < 100; ++r) sections[s].rows.push_back(fmt::format("第{}砦", s * 100 + r));
    }
    list->SetSections(std::move(sections));
    World::Step();
    UIDraggablePanel& panel = *list->GetDraggablePanel();
    constexpr int kFrames = 300;
    const double ms = Milliseconds(
        [&] {
            for (int i = 0; i < kFrames; ++i) {
                panel.MoveRelative({0, 40, 0});
                World::Step();
            }
        },
        3);
    // A list that did not turn its ring has measured nothing.
    return list->GetCurrentLoopNum() > 100 ? ms / kFrames : std::numeric_limits<double>::infinity();
}

}  // namespace
}  // namespace tw
