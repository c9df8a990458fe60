/*
 * Counts its own updates and acts on two of them: the first places the layouts that the list or
 * the drawer needs, the third opens the overlay chosen by m_show. The gap lets the first updates
 * of the windows pass before anything opens. The other overlays are reached through their Instance
 * or searched for by type, so the scene must already hold them.
 */
#include "game/ui/UIKitSheet.h"

#include "engine/Scenes.h"
#include "engine/World.h"
#include "game/core/clsUiRenderSupport.h"
#include "game/ui/CommonBlackBoardController.h"
#include "game/ui/CommonFitToTextConfirmWindow.h"
#include "game/ui/CommonGageController.h"
#include "game/ui/CommonItemDescriptionController.h"
#include "game/ui/CommonPullTabController.h"
#include "game/ui/CommonSliderController.h"
#include "game/ui/ConfirmWindow.h"
#include "game/ui/ErrorWindow.h"
#include "game/ui/LoadAnimManager.h"
#include "game/ui/LoadingGage.h"
#include "game/ui/LoadingIndicater.h"
#include "game/ui/PressBalloon.h"
#include "game/ui/ScrollDirectionController.h"
#include "game/ui/SimpleLogWindow.h"
#include "game/ui/TextListController.h"
#include "game/ui/WaitConfirmWindow.h"

namespace tw {
namespace {

// Update increments before it compares, so these count from 1: Place runs in the first update and
// Show in the third.
constexpr int kPlaceFrame = 1;
constexpr int kOpenFrame = 3;
constexpr const char* kTitle = "UI_main_text_030";
using eLayer = clsCommonDefine::eLayer;

// Puts up the shared black board; the four window cases call this before they open their window.
void Dim() {
    CommonBlackBoardController::Instance->Disp(eLayer::UiHeightGame);
}

}  // namespace

DEFINE_COMPONENT(UIKitSheet) {
    SETTINGS(m_show);
}

// Each step runs once, because the counter is compared for equality. Changing m_show after the
// third update has no effect.
void UIKitSheet::Update() {
    ++m_frames;
    if (m_frames == kPlaceFrame) Place();
    if (m_frames == kOpenFrame) Show();
}

// The list, the drawer and the switch belong to screens, so they come from their layouts onto the sample screen.
void UIKitSheet::Place() {
    // The parent for whatever is placed. The lookup runs for every choice, though only the list
    // and the drawer use it.
    const Ref<SceneObject> screen = World::Find("SheetScreen");
    const auto add = [&](const char* layout, Vector3 at) {
        const Ref<SceneObject> object = Template::Load(layout)->Instantiate(screen);
        object->SetLocalPosition(at);
        clsUiRenderSupport::DispOn(object);
    };
    if (m_show == eShow::List) add("TextListController", Vector3(0));
    // The drawer sample shows two controls at once, so the slider is set apart from the pull tab
    // at the origin.
    if (m_show == eShow::Drawer) {
        add("CommonPullTabController", Vector3(0));
        add("CommonSliderController", {300, 160, 0});
    }
}

void UIKitSheet::Show() {
    switch (m_show) {
        case eShow::Confirm: {
            Dim();
            ConfirmWindow& window = *ConfirmWindow::Instance;
            window.SetSubTitle("出陣の確認");
            window.SetText("この部隊で出陣しますか？\n米を 120 消費します。");
            window.Open(kTitle);
            break;
        }
        case eShow::FitToText: {
            Dim();
            CommonFitToTextConfirmWindow& window = *CommonFitToTextConfirmWindow::Instance;
            window.SetText(
                "小判 10 枚を 宝玉 1 個と交換しました。\n交換した宝玉は 商店で使えます。\n"
                "交換できるのは 一日に 五回までです。");
            window.Open(kTitle);
            break;
        }
        case eShow::Error: {
            Dim();
            ErrorWindow::Instance->SetText("通信エラーが発生しました。\n電波の良い所で もう一度お試しください。");
            ErrorWindow::Instance->Open(kTitle);
            break;
        }
        // This window opens without a title, unlike the three above, and its button captions are
        // chosen here: eYes and eNo select entries 0 and 1 of YesNoWindow's sprite table.
        case eShow::WaitConfirm: {
            Dim();
            WaitConfirmWindow& window = *WaitConfirmWindow::Instance;
            window.SetSubTitle("待機");
            window.SetText("この部隊を待機させますか？");
            window.SetYesButtonText(YesNoWindow::eButtonText::eYes);
            window.SetNoButtonText(YesNoWindow::eButtonText::eNo);
            window.Open();
            break;
        }
        case eShow::Banner: ShowBanner(); break;
        case eShow::Balloons: ShowBalloons(); break;
        // Three overlays are shown together: the indicator, the gauge and the log. The gauge takes
        // its caption and its fill separately, so "62%" and 0.62 must be changed together.
        case eShow::Loading: {
            LoadingIndicater::Instance->Activate(true);
            LoadingGage& gauge = *LoadingGage::Instance;
            gauge.SetActive(true);
            gauge.SetData("62%", 0.62f);
            // Inactive objects are included, since a log that is switched off would otherwise not
            // be found.
            const Ref<SimpleLogWindow> log = World::FindComponent<SimpleLogWindow>(Search::IncludeInactive);
            log->Disp();
            log->Log(SimpleLogItem::eType::System, 0, "第三ターン 開始");
            log->Log(SimpleLogItem::eType::East, 1, "織田信長隊の攻撃");
            log->Log(SimpleLogItem::eType::Damage, 2, "今川義元隊に 320 の損害");
            log->Log(SimpleLogItem::eType::Skill, 1, "鉄砲三段撃ち 発動");
            log->Log(SimpleLogItem::eType::West, 2, "今川義元隊の反撃");
            log->Log(SimpleLogItem::eType::Died, 3, "足軽隊 壊滅");
            break;
        }
        case eShow::LoadCover: LoadAnimManager::Instance->FadeIn(true); break;
        case eShow::List: ShowList(); break;
        case eShow::Drawer:
            // These are the objects that Place instantiated two updates earlier. Each is tested on
            // its own, so a missing one does not keep the other from being shown.
            if (const auto drawer = World::FindComponent<CommonPullTabController>()) drawer->Open();
            if (const auto slider = World::FindComponent<CommonSliderController>()) slider->SetState(true);
            break;
    }
}

// Sets all three parts of the text before Begin starts the banner. The outer two take the
// controller's standard x positions, the middle one takes 0.
void UIKitSheet::ShowBanner() {
    ScrollDirectionController& banner = *ScrollDirectionController::Instance;
    banner.SetTextState(ScrollDirectionController::eTextState::eLevel);
    banner.SetForwardText("城主の位が上がりました", ScrollDirectionController::FORWARDTEXT_STANDARD_POS_X);
    banner.SetMiddleText("足軽大将", 0, {});
    banner.SetEndText("に昇格", ScrollDirectionController::ENDTEXT_STANDARD_POS_X);
    banner.Begin(true, true, eLayer::UiFrontGame);
}

// Shows two popups at once: the press balloon at a fixed position, and the item description, which
// is given the scene's "HeldItem" object.
void UIKitSheet::ShowBalloons() {
    PressBalloon& balloon = *PressBalloon::Instance;
    balloon.SetUp("槍衾 Lv.3", "敵の突撃を防ぎ騎馬隊に大きな損害を与える\n隣の味方も守る。", {-300, 40, 0}, {1, 0, 0});
    balloon.Open();
    const Ref<SceneObject> item = World::Find("HeldItem");
    CommonItemDescriptionController::Instance->Disp(item, "兵糧丸", "部隊の兵を三割回復する", false);
}

// Builds 10 sections of 100 rows, 1000 rows in all. The number runs on across sections: the first
// ends at 100, the second starts at 101 and the last row is 1000, so a row's number is its index
// over all sections plus one.
void UIKitSheet::ShowList() {
    const Ref<TextListController> list = World::FindComponent<TextListController>();
    const char* const kCastles[] = {"尾張", "美濃", "近江", "山城", "大和", "摂津", "甲斐", "越後", "駿河", "相模"};
    std::vector<TextListController::Section> sections;
    int number = 1;
    for (const char* province : kCastles) {
        TextListController::Section section{.title = std::string(province) + "の城"};
        for (int i = 0; i < 100; ++i) section.rows.push_back(fmt::format("{}　第{}砦", province, number++));
        sections.push_back(std::move(section));
    }
    list->SetSections(std::move(sections));
}

}  // namespace tw
