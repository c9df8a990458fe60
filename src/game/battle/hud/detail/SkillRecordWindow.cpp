// The skill record window of the battle: what changes a unit's values, and for how long.
#include "game/battle/hud/detail/SkillRecordWindow.h"

#include <algorithm>

#include "engine/Time.h"
#include "game/battle/flow/BattleMainManager.h"
#include "game/battle/hud/BattlePlayerSettingController.h"
#include "game/battle/hud/BattleUnitIcon.h"
#include "game/battle/hud/BattleUnitIconManager.h"
#include "game/battle/hud/BattleUnitStatusWindow.h"
#include "game/battle/hud/LogWindow.h"
#include "game/battle/hud/PlayerListWindow.h"
#include "game/battle/hud/ReplayWindow.h"
#include "game/battle/playback/GenericSteps.h"
#include "game/master/GameMessage.h"
#include "game/ui/CommonBlackBoardController.h"
#include "game/ui/ListControler.h"
#include "game/ui/PartShown.h"
#include "messages/skill_record.h"
#include "widgets/Atlas.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"
#include "widgets/Tweens.h"
#include "widgets/UIDraggablePanel.h"
#include "widgets/UIRoot.h"

namespace tw {
namespace {

using eValueType = BattleSkillParam::eValueType;

// DispIcon tints the icon frame with these two: orange when the icon's up flag is set, light blue
// when it is not.
constexpr Color LABELCOLOR_UP{1, 0.5f, 0, 1};
constexpr Color LABELCOLOR_DOWN{0, 0.75f, 1, 1};
constexpr const char* kIconFrame = "UI_battle_ui_007";
constexpr float kIconPopSeconds = 0.25f;
constexpr float kIconStamp = 2.8f;
/// Where the board puts a unit whose record is read: right of the middle for the west side, whose window stands left.
constexpr float kWestFocus = 0.75f, kOtherFocus = 0.25f, kFocusDown = 0.25f;

// The icons of these three types come from the "Common" atlas, while the other types use the
// battle's skill atlas. A new type whose sprite lives in "Common" has to be added here, or
// DispIcon looks for its name in the skill atlas.
bool IsCurrency(eValueType type) {
    return type == eValueType::DropCardRate || type == eValueType::DropZeniRate || type == eValueType::DropKomeRate;
}

}  // namespace

DEFINE_COMPONENT(SkillRecordWindow) {
    BINDS(m_root, m_Panel, m_Blocker, m_LabelTitle, m_ObjIcon, m_SpriteIcon, m_SpriteIconFrame, m_ColliderClipArea,
          m_Text, m_Arrow);
    HANDLERS(OnClickClose);
}

// Registers the window so that the static OnPressStatusMark can find it. The clip is read here,
// before any page has scrolled, because SetUp puts the panel back to this value.
void SkillRecordWindow::Awake() {
    Super::Awake();
    Instance = this;
    if (m_Panel) m_clip = m_Panel->GetPanel()->ClipRange();
}

// Clears Instance only while it still points here, so the end of an older window does not
// unregister a newer one.
void SkillRecordWindow::OnDestroy() {
    if (Instance == this) Instance = nullptr;
    Super::OnDestroy();
}

Vector3 SkillRecordWindow::RootPosition(BattleUtil::eCorps corps, Vector2 viewSize) {
    // A view narrower than the layout's 3:2 moves the window in by a quarter of what it lacks.
    const float lack = std::max(viewSize.y / 640.0f * 960.0f - viewSize.x, 0.0f);
    // On a 960 by 720 view the 3:2 width would be 1080, so 120 are lacking: the west side gets x =
    // 30 - 460 = -430 and the other side -30. A wider view lacks nothing and gives -460 or 0.
    const float x = corps == BattleUtil::eCorps::West ? lack * 0.25f - WINDOW_WIDTH : -lack * 0.25f;
    return {x, -92, 0};
}

// Only the first atlas is used: for the frames at once, and for the skill icons whenever DispIcon
// fills a slot. An empty list leaves the frames as they are.
void SkillRecordWindow::SetAtlasArray(std::vector<std::shared_ptr<Atlas>> atlas) {
    m_skillIconAtlas = std::move(atlas);
    if (m_skillIconAtlas.empty()) return;
    for (const Ref<Sprite>& frame : m_SpriteIconFrame) {
        if (frame) frame->SetAtlas(m_skillIconAtlas[0]);
    }
}

// Refills everything from scratch, so it serves both a first opening and a change of page. The
// unit is held weakly: the window does not keep it alive, and unit() gives null once it is gone.
void SkillRecordWindow::SetUp(BattleUnit& unit, eRoughType type) {
    m_dispType = type;
    m_unit = unit.weak_from_this();
    const SkillRecordText text(unit, type);
    m_recordStr = text.right();
    // Both columns are written or neither, so a line on the left cannot stand beside a line of an
    // earlier page on the right.
    if (m_Text.size() > 1 && m_Text[0] && m_Text[1]) {
        m_Text[0]->SetText(text.left());
        m_Text[1]->SetText(m_recordStr);
    }
    // The page before may have used more slots than this one, so all are hidden before the needed
    // ones are shown again.
    HideIcons();
    int slot = 0;
    for (const SkillRecordText::Icon& icon : text.icons()) {
        // More status lines than slots keep their lines and go without an icon.
        if (slot >= static_cast<int>(m_ObjIcon.size())) break;
        slot = DispIcon(icon, slot);
    }
    // Thirteen lines still stand fixed; the fourteenth makes the page scroll. A fresh page begins
    // at its top, so only the arrow down can show at first.
    const bool scrolls = text.LineCount() > kLineMax;
    SetArrow(1, scrolls);
    SetArrow(0, false);
    if (m_Panel) {
        // A page may be changed in the middle of a scroll, so momentum, position and clip all go
        // back to the start. The bounds are invalidated last, after the labels have taken their
        // new text.
        m_Panel->SetEnabled(scrolls);
        m_Panel->SetCurrentMomentum(Vector3(0));
        m_Panel->Object()->SetLocalPosition({0, 0, 0});
        m_Panel->GetPanel()->SetClipRange(m_clip);
        m_Panel->InvalidateBounds();
    }
    // Whether this object is active is also what UpdateMain checks before it looks at the arrows.
    PartShown::Show(m_ColliderClipArea, scrolls);
    if (m_LabelTitle) {
        // The kind is added to the number of the first title, so the title messages must follow
        // one another in the order of eRoughType.
        m_LabelTitle->SetText(GameMessage::Get(Msg::BattleText_DispRecord_RTTitle_PUP + static_cast<int>(type)));
    }
}

int SkillRecordWindow::DispIcon(const SkillRecordText::Icon& icon, int index) {
    const Ref<SceneObject>& slot = m_ObjIcon[index];
    // A slot missing from the layout still uses up its number, which keeps the slot, sprite and
    // frame lists in step for the icons that follow.
    if (!slot) return index + 1;
    slot->SetActive(true);
    // Beside its status line: the labels' lines are a font size high and their spacing apart.
    if (m_Text.size() > 0 && m_Text[0]) {
        const Label& left = *m_Text[0];
        const float pitch = left.FontSize() * (1 + Label::kDefaultSpacing);
        const float top = left.Object()->LocalPosition().y;
        slot->SetLocalPosition({slot->LocalPosition().x, top - (static_cast<float>(icon.line) + 0.5f) * pitch, 0});
    }
    if (index < static_cast<int>(m_SpriteIcon.size()) && m_SpriteIcon[index]) {
        Sprite& sprite = *m_SpriteIcon[index];
        // The atlas is chosen anew for each icon, since the slot may still carry the other one
        // from the page before.
        if (IsCurrency(icon.type)) {
            sprite.SetAtlas(Atlas::Load("Common"));
        } else if (!m_skillIconAtlas.empty()) {
            sprite.SetAtlas(m_skillIconAtlas[0]);
        }
        sprite.SetSpriteName(std::string(BattleSkillParam::IconSpriteName[icon.type]));
    }
    if (index < static_cast<int>(m_SpriteIconFrame.size()) && m_SpriteIconFrame[index]) {
        m_SpriteIconFrame[index]->SetSpriteName(kIconFrame);
        m_SpriteIconFrame[index]->SetColor(icon.up ? LABELCOLOR_UP : LABELCOLOR_DOWN);
    }
    PlayTweenAnime(*slot, index);
    return index + 1;
}

// The tween is made on the first use of a slot and kept; later calls renew only its delays and
// start it over.
void SkillRecordWindow::PlayTweenAnime(SceneObject& slot, int index) {
    Ref<TweenScale> pop = slot.GetComponent<TweenScale>();
    if (!pop) {
        // Stamped on: large at first, then settling to its size.
        pop = slot.AddComponent<TweenScale>();
        pop->from = {kIconStamp, kIconStamp, 1};
        pop->to = {1, 1, 1};
        pop->duration = kIconPopSeconds;
        pop->method = UITweener::Method::EaseInOut;
        pop->style = UITweener::Style::Once;
    }
    // Each icon a little after the one before it, and all of them later while the window still opens.
    float delay = kIconInterval * static_cast<float>(index);
    // The fourth icon, index 3, waits 0.15 s on a window that is already open and 0.55 s
    // otherwise. SetUp runs before Open on a first touch, so that page takes the longer wait and a
    // change of page the shorter.
    if (GetWindowState() != eWindowState::eOpen) delay += kIconOpeningDelay;
    pop->forwardDelay = delay;
    pop->reverceDelay = delay;
    pop->ForceReset(true);
    // Hidden until its turn comes.
    slot.SetLocalScale({0, 0, 1});
    pop->Play(true);
}

void SkillRecordWindow::HideIcons() {
    for (const Ref<SceneObject>& slot : m_ObjIcon) PartShown::Show(slot, false);
}

// Arrow 0 points up and arrow 1 down. The flag changes together with the object, so UpdateMain can
// compare against the flag; an arrow missing from the layout leaves its flag alone.
void SkillRecordWindow::SetArrow(int which, bool shown) {
    if (which >= static_cast<int>(m_Arrow.size()) || !m_Arrow[which]) return;
    bool& flag = which == 0 ? m_dispButtonUp : m_dispButtonDown;
    flag = shown;
    m_Arrow[which]->Object()->SetActive(shown);
}

// Does nothing on a page that does not scroll. Otherwise it switches an arrow only in the frame in
// which the list reaches or leaves that end.
void SkillRecordWindow::UpdateMain() {
    if (!m_ColliderClipArea || !m_ColliderClipArea->IsActive() || !m_Panel) return;
    const bool up = !ListControler::IsTopEnd(*m_Panel);
    const bool down = !ListControler::IsBottomEnd(*m_Panel);
    if (up != m_dispButtonUp) SetArrow(0, up);
    if (down != m_dispButtonDown) SetArrow(1, down);
}

// Puts the other windows aside and notes in a flag each one that it really moved; RunClosing reads
// these flags to undo just that. SetUp must have run before, because without a unit this stops
// right after raising the blocker.
void SkillRecordWindow::BeforeOpen() {
    const Ref<BattleMainManager> battle = BattleMainManager::Instance();
    BattleUnit* shown = unit();
    PartShown::Show(m_Blocker, true);
    // Entry 0 stands for the player list and entry 1 for the log.
    m_closeWithTabs = {false, false};
    if (!battle || !shown) return;
    if (const Ref<PlayerListWindow>& list = battle->playerListWindow();
        list && list->m_root && list->m_root->IsActive()) {
        list->DispOff();
        m_closeWithTabs[0] = true;
    }
    if (const Ref<LogWindow>& log = battle->logWindow(); log && log->m_root && log->m_root->IsActive()) {
        log->DispOff();
        m_closeWithTabs[1] = true;
    }
    // The text panel has no size while the window opens; JustOpen gives it back.
    if (m_Panel) m_Panel->Object()->SetLocalScale({0, 0, 0});
    // The status window deploys the unit's members; closing gathers them again.
    m_openWithDelpoy = !battle->IsUnitDeployed(*shown);
    // A status window that already shows this unit is left alone and also stays after closing.
    // Otherwise the current unit, if there is one, is remembered so that its status can come back.
    if (battle->IsDispUnitStatus(shown)) {
        m_openWithStatus = false;
    } else {
        BattleUnit* current = battle->GetCurrentUnit();
        m_dispUnit = current ? current->weak_from_this() : std::weak_ptr<BattleUnit>();
        battle->DispUnitStatus(shown, true, false);
        m_openWithStatus = true;
    }
    if (m_root) m_root->SetLocalPosition(RootPosition(shown->corps, UIRoot::ViewSize()));
    const Ref<BattlePlayerSettingController>& buttons = battle->playerSettingController();
    m_openWithPlayerButtonsClose = buttons && buttons->disp();
    if (m_openWithPlayerButtonsClose) battle->HideBottomButtons();
    const Ref<ReplayWindow>& replay = battle->replayWindow();
    m_openWithReplayClose = replay && replay->m_root && replay->m_root->IsActive();
    if (m_openWithReplayClose) replay->DispOff();
}

void SkillRecordWindow::JustOpen() {
    if (m_Panel) m_Panel->Object()->SetLocalScale({1, 1, 1});
}

// Acts only on a fully open window, so a second click during the closing cannot run RunClosing
// again.
void SkillRecordWindow::OnClickClose() {
    if (GetWindowState() != eWindowState::eOpen) return;
    if (CommonBlackBoardController::Instance) CommonBlackBoardController::Instance->Hide();
    PartShown::Show(m_Blocker, false);
    Close();
    RunClosing();
}

// A window still on its way in is not closed, and the answer is then false. One that was already
// closing gives true.
bool SkillRecordWindow::Hide() {
    OnClickClose();
    return GetWindowState() == eWindowState::eClosing;
}

// Undoes BeforeOpen step by step and clears each flag as it goes, so nothing is restored twice. If
// the unit is gone by now, the steps that need it are skipped and the other windows still come
// back.
void SkillRecordWindow::RunClosing() {
    const Ref<BattleMainManager> battle = BattleMainManager::Instance();
    const std::shared_ptr<BattleUnit> shown = m_unit.lock();
    if (!battle) return;
    if (shown && m_openWithDelpoy) battle->CallUpMembers(*shown);
    m_openWithDelpoy = false;
    // Even if this window hid the buttons, they stay away while the battle's wait effect has a
    // handle or the battle waits for the turn to change.
    if (m_openWithPlayerButtonsClose && battle->m_battleWatingTimeEffHandler == 0 &&
        !battle->m_waitRealtimeChangeTurn) {
        battle->DispBottomButtons();
    }
    m_openWithPlayerButtonsClose = false;
    if (m_closeWithTabs[0] && battle->playerListWindow()) battle->playerListWindow()->DispOn();
    const bool playing =
        battle->mode() == BattleMode::PlayingAllyAction || battle->mode() == BattleMode::PlayingEnemyAction;
    // The log stays away while an action is being played, although this window had put it aside.
    if (m_closeWithTabs[1] && battle->logWindow() && !playing) battle->logWindow()->DispOn();
    m_closeWithTabs = {false, false};
    if (m_openWithStatus) {
        if (shown) {
            if (const Ref<BattleUnitStatusWindow> window = battle->GetUnitStatusWindow(*shown)) window->Close();
        }
        // The status closed above belonged to the unit of this window; the one that was current
        // before may now show its own again.
        if (const std::shared_ptr<BattleUnit> before = m_dispUnit.lock())
            battle->DispUnitStatus(before.get(), true, false);
        m_dispUnit.reset();
        m_openWithStatus = false;
    }
    if (m_openWithReplayClose && battle->replayWindow()) battle->replayWindow()->DispOn();
    m_openWithReplayClose = false;
    if (shown) {
        if (const Ref<BattleUnitIcon> icon =
                battle->GetIconManager() ? battle->GetIconManager()->Get(shown.get()) : Ref<BattleUnitIcon>()) {
            icon->ResetStatusMarks(shown->isDead());
        }
    }
    HideIcons();
    if (const Ref<BattleUnitIconManager> icons = battle->GetIconManager()) icons->SetAllUnitIconAlpha(1);
}

void SkillRecordWindow::OnPressStatusMark(BattleUnit& unit, eRoughType type) {
    const Ref<BattleMainManager> battle = BattleMainManager::Instance();
    const Ref<SkillRecordWindow> window = Instance;
    if (!battle || !window) return;
    // Only while the battle waits for the player, or while a replay stands paused.
    if (battle->replayMode == BattleReplayMode::None && !battle->isEndProc()) return;
    if (battle->replayMode == BattleReplayMode::Normal) {
        if (!battle->replayWindow() || !battle->replayWindow()->pause()) return;
    } else if ((battle->state() != BattleState::Main && battle->state() != BattleState::None) ||
               (battle->mode() != BattleMode::EastTurn && battle->mode() != BattleMode::WestTurn)) {
        // A turn starts with no command state, which is the board with nothing chosen.
        return;
    }
    if (const Ref<BattleUnitIconManager> icons = battle->GetIconManager()) {
        // All icons are faded first and the touched one brought back after; the other order would
        // hide it too. RunClosing returns them all to full.
        icons->SetAllUnitIconAlpha(0);
        icons->SetAlpha(unit, 1);
    }
    const eWindowState state = window->GetWindowState();
    if (state == eWindowState::eOpen) {
        if (window->dispType() != type) window->SetUp(unit, type);
        return;
    }
    if (state != eWindowState::eClose) return;
    // The board brings the unit to the side that the window leaves free.
    const float across = unit.corps == BattleUtil::eCorps::West ? kWestFocus : kOtherFocus;
    battle->PushProc(std::make_shared<PROC_GridFocusing>(unit.GetGridPos(), across, kFocusDown, 0));
    // SetUp has to come before Open, because BeforeOpen asks unit() whom to show and on which side
    // to stand.
    window->SetUp(unit, type);
    window->Open();
}

}  // namespace tw
