// What the widgets cost in a frame.
#include "Budget.h"
#include "engine/World.h"
#include "engine/render/DrawList.h"
#include "engine/render/Graphics.h"
#include "engine/render/Screen.h"
#include "widgets/Label.h"
#include "widgets/Panel.h"
#include "widgets/Sprite.h"
#include "widgets/Stacking.h"
#include "widgets/UICamera.h"
#include "widgets/UIRoot.h"

namespace tw {
namespace {

constexpr int kWidgetSprites = 1000;
constexpr int kPerPanel = 50;

/// A screen of 1,000 sliced sprites in 20 panels, and a label on every tenth. The labels draw from the glyph pages, so
/// they cost calls of their own where they overlap sprites.
Ref<SceneObject> BuildScreen() {
    Screen::SetSize(1136, 640);
    const Ref<SceneObject> root = SceneObject::Create("Root");
    root->AddComponent<UIRoot>();
    Ref<SceneObject> panel;
    for (int i = 0; i < kWidgetSprites; ++i) {
        if (i % kPerPanel == 0) {
            panel = SceneObject::Create("Panel", root);
            panel->AddComponent<Panel>()->SetDepth(i / kPerPanel);
        }
        const Ref<SceneObject> cell = SceneObject::Create("Cell", panel);
        cell->SetLocalPosition({static_cast<float>(i % 40) * 28 - 560, static_cast<float>(i / 40) * 24 - 300, 0});
        const Ref<Sprite> sprite = cell->AddComponent<Sprite>();
        sprite->SetSpriteName("button_main");
        sprite->SetSize({26, 22});
        if (i % 10 == 0) {
            const Ref<Label> label = SceneObject::Create("Label", panel)->AddComponent<Label>();
            label->SetText("出陣");
            label->SetFontSize(16);
        }
    }
    World::Step();
    return root;
}

}  // namespace

BUDGET(PaintThousandWidgets, "ms", 8) {
    BuildScreen();
    return Milliseconds([] {
        DrawList list;
        Stacking::PaintAll(list);
    });
}

BUDGET(DrawCallsForThousandWidgets, "calls", 12) {
    BuildScreen();
    Graphics::Prepare();
    return Graphics::DrawCallCount();
}

BUDGET(HitTestAmongThousandWidgets, "ms", 3) {
    BuildScreen();
    return Milliseconds([] { UICamera::HitTest({568, 320}); });
}

}  // namespace tw
