/*
 * Gathers the small tools that playback steps share: weak handles on units, running an inner step,
 * panning the board, cell geometry and the end of an ambush. The pan functions look the board
 * panel up afresh on each call and treat a missing controller or panel as a pan of zero or as
 * nothing to do. Code that goes straight through Manager() needs ProcessBase::s_battleMgr to be
 * set already.
 */
#include "game/battle/playback/PlaybackSupport.h"

#include <algorithm>
#include <cmath>

#include "engine/Time.h"
#include "engine/render/Screen.h"
#include "game/battle/flow/BattleMainManager.h"
#include "game/battle/hud/BattleStatusText.h"
#include "game/battle/hud/BattleUnitIconManager.h"
#include "game/battle/playback/GenericSteps.h"
#include "game/battle/units/BattleUnitObject.h"
#include "game/core/screens/TutorialFlow.h"
#include "game/master/GameMessage.h"
#include "game/ui/ScreenKit.h"
#include "messages/skill_window.h"
#include "widgets/Panel.h"

namespace tw {

UnitHandle HandleOf(BattleUnit* unit) {
    return unit ? unit->weak_from_this() : UnitHandle();
}

bool RunInner(const ProcessPtr& step) {
    // A null step passes as done, so an owner with nothing to focus on moves straight on. A
    // finished step is not executed again.
    if (!step || step->isFinished()) return true;
    step->Exec();
    // Asked again after Exec, so the owner can go on in the very frame in which the inner step
    // ends.
    return step->isFinished();
}

ProcessPtr MakeGridFocus(GridCell cell, float xOffset, float yOffset, float wait) {
    return std::make_shared<PROC_GridFocusing>(cell, xOffset, yOffset, wait);
}

ProcessPtr MakeGridScaling(float scale) {
    return std::make_shared<PROC_GridScaling>(scale);
}

Vector2 BoardPan() {
    const Ref<Panel> panel = ProcessBase::s_battleMgr ? Manager().bgPanel() : Ref<Panel>{};
    return panel ? Vector2(panel->Object()->LocalPosition()) : Vector2(0);
}

Vector2 BoardPanPlacing(Vector2 shown, Vector2 wanted) {
    const Ref<Panel> panel = ProcessBase::s_battleMgr ? Manager().bgPanel() : Ref<Panel>{};
    if (!panel) return BoardPan();
    const Vector2 screen = Screen::Size();
    const Vector4 clip = panel->ClipRange();
    // The distance is rescaled from screen pixels to panel units. With a clip 1000 wide on a
    // screen 2000 wide, moving something 200 pixels to the right adds 100 to the pan.
    return Vector2(clip.z, clip.w) / screen * (wanted - shown) + BoardPan();
}

Vector2 FollowShift(Vector2 shown, Vector2 screen) {
    // Thirds of whole pixels, as the screen counts them.
    const float third = static_cast<float>(static_cast<int>(screen.x) / 3);
    // On a screen 1920 wide the third is 640: a unit at 500 gives 140, one at 1000 gives 0 and one
    // at 1400 gives -120.
    const float across = shown.x < third ? third - shown.x : shown.x > 2 * third ? 2 * third - shown.x : 0;
    return {across, static_cast<float>(static_cast<int>(screen.y) / 3) - shown.y};
}

void SetBoardPan(Vector2 pos) {
    const Ref<Panel> panel = ProcessBase::s_battleMgr ? Manager().bgPanel() : Ref<Panel>{};
    if (!panel) return;
    panel->Object()->SetLocalPosition({pos, 0});
    const Vector4 clip = panel->ClipRange();
    panel->SetClipRange({-pos.x, -pos.y, clip.z, clip.w});
}

GridCell GroupCentre(const BattleMapData& map, const std::vector<BattleUnit*>& units) {
    // The bounds start crossed so that the first unit sets them. An empty list leaves them crossed
    // and yields the map's middle: a width of 20 gives 20 + (0 - 20) / 2 = 10.
    int minX = map.mapWidth(), minY = map.mapHeight(), maxX = 0, maxY = 0;
    for (const BattleUnit* unit : units) {
        const int x = static_cast<int>(unit->GetGridPos().x), y = static_cast<int>(unit->GetGridPos().y);
        minX = std::min(minX, x);
        minY = std::min(minY, y);
        maxX = std::max(maxX, x);
        maxY = std::max(maxY, y);
    }
    // Halves round towards the lower cell: columns 3 and 8 give 3 + 5 / 2 = 5.
    return {minX + (maxX - minX) / 2, minY + (maxY - minY) / 2};
}

eDirection FacingTowards(GridCell from, GridCell to) {
    const GridCell d = to - from;
    if (d.x == 0 && d.y == 0) return eDirection::eNone;
    // A tie goes to the x axis, so a move of (2, -2) faces eRT.
    if (std::abs(d.x) >= std::abs(d.y)) return d.x > 0 ? eDirection::eRT : eDirection::eLB;
    return d.y > 0 ? eDirection::eLT : eDirection::eRB;
}

bool IsTutorial() {
    return static_cast<bool>(TutorialFlow::Instance);
}

void EndAmbush(BattleUnit& unit) {
    // The hidden state is held both in the status and in the change records, so both are cleared
    // before the icon is refreshed.
    RDHTypes::StatusChange status = unit.GetStatusChange();
    status.incubation = 0;
    unit.SetStatusChange(status);
    std::erase_if(unit.statusChangeRecord, [](const RDHTypes::StatusChangeRecord& record) {
        return record.changeType == static_cast<int>(BattleSkillParam::eValueType::Incubation);
    });
    if (ProcessBase::s_battleMgr) {
        if (const Ref<BattleUnitIconManager> icons = Manager().GetIconManager()) icons->SetPUPIcon(unit);
    }
    // The figure takes its plain look from its status at once; the unit says that its ambush is over.
    BattleUnitObject::UnitMessage(unit, {.text = GameMessage::Get(Msg::BattleText_DispRecord1_Ambush) + "解除！",
                                         .color = BattleStatusText::LABELCOLOR_DOWN,
                                         .delay = 0.25f,
                                         .duration = 1.5f});
    if (SoundManager::Instance) SoundManager::Instance->PlaySe(SoundManager::eSE::eGacha_Fusuma_Open, 1, 0.75f);
}

BattleUnit* FirstPlayerUnit() {
    const std::vector<BattleUnit*> players = Manager().GetPlayerUnit();
    return players.empty() ? nullptr : players.front();
}

float FrameUnits() {
    // Clamped so that a counter fed from this never runs backwards; a time scale of 0 holds it
    // still.
    return std::max(Time::Scale(), 0.0f);
}

std::vector<BattleUnit*> Units(const std::vector<UnitHandle>& handles) {
    std::vector<BattleUnit*> units;
    for (const UnitHandle& handle : handles) {
        // The lock lasts only for this round, so the raw pointers are good only while the battle
        // keeps its units. Lost units are skipped, which shifts the later indices against the
        // handles.
        if (const auto unit = handle.lock()) units.push_back(unit.get());
    }
    return units;
}

ProcessPtr MakeCallback(std::string name, std::function<void(BattleMainManager&)> code) {
    return std::make_shared<PROC_Callback>(
        [self = BattleMainManager::Instance(), code = std::move(code)] {
            if (self) code(*self);
        },
        std::move(name));
}

BattleMainManager& Manager() {
    return *ProcessBase::s_battleMgr;
}

}  // namespace tw
