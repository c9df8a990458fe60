/*
 * Runs a fold-out menu with two battle shortcuts, frame by frame. Start and Update both go through
 * Step, whose order matters: availability is settled first, then the two battle kinds advance, and
 * the automatic opening, the texts and the carrier's movement work from those results. RaidMulti
 * and EastWest hand out a Kind that points into the members, so one set of methods serves both
 * battles. A tap switches the arrow and the touches at once, while m_ButtonsState keeps the
 * direction until UpdateButtonPosition has finished the movement and sets it back to Idle.
 */
#include "game/castle/hud/BattleShortcutMenu.h"

#include <fmt/format.h>

#include <cmath>

#include "base/Number.h"
#include "base/Text.h"
#include "game/api/PlayerApi.h"
#include "game/castle/banner/CastleBannerLoader.h"
#include "game/core/LocalClock.h"
#include "game/data/GlobalData.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/ui/PartShown.h"
#include "widgets/Button.h"
#include "widgets/Label.h"
#include "widgets/ScreenFit.h"
#include "widgets/Sprite.h"
#include "widgets/Tweens.h"

namespace tw {
namespace {

using State = BattleShortcutMenu::State;

constexpr const char* kArrowOpen = "▼";
constexpr const char* kArrowClosed = "▲";
constexpr int kColorParts = 3;
constexpr int kChannelMax = 255;
constexpr Color kWaitRaidMulti{1, 0, 0, 1};
constexpr Color kWaitEastWest{0, 1, 0, 1};

/// What a battle kind writes in one state: the state text, the word before the countdown, and whether the countdown
/// runs (to the start while entries are taken, to the end while the battle runs).
struct Texts {
    const char* state;
    const char* word;
};
// Indexed by the value of State, so the rows must stay in the order Wait, Entry, Open.
constexpr Texts kRaidMultiTexts[] = {{"待機中", "--"}, {"開催まで", "あと"}, {"開催中", "残り"}};
constexpr Texts kEastWestTexts[] = {{"待機中", "--"}, {"受付中", "残り"}, {"開催中", "残り"}};
constexpr const char* kNoCountdown = "--:--";

bool Within(const DateTime& from, const DateTime& now, const DateTime& to) {
    return from <= now && now <= to;
}

void SetText(const Ref<Label>& label, const std::string& text) {
    if (label) label->SetText(text);
}

void SetColor(const Ref<Label>& label, Color color) {
    // The label keeps its own opacity, because the fades write it separately and a plain colour
    // would undo them each frame.
    if (label) label->SetColor(color.WithAlpha(label->Alpha()));
}

/// Every sprite and label below `object` takes that opacity.
void SetAlphaBelow(const Ref<SceneObject>& object, float alpha) {
    if (!object) return;
    // Inactive widgets are included so that a part shown later already has the current opacity.
    // The value replaces whatever opacity a widget had of its own.
    for (const Ref<Widget>& widget : object->GetComponentsInChildren<Widget>(Search::IncludeInactive)) {
        widget->SetAlpha(alpha);
    }
}

}  // namespace

DEFINE_COMPONENT(BattleShortcutMenu) {
    BINDS(m_SpriteRaidMultiBannerIcon, m_SpriteEastWestBannerIcon, m_LabelRaidMultiTime, m_LabelRaidMultiTimeValue,
          m_LabelEastWestTime, m_LabelEastWestTimeValue, m_LabelRaidMultiButtonText, m_LabelEastWestButtonText,
          m_LabelOpenClose, m_ButtonPositionControlObject, m_UIButtonOpenClose, m_UISpriteButtonSheet,
          m_ButtonRaidMulti, m_UIButtonRaidMulti, m_UISpriteButtonRaidMulti, m_ButtonEastWest, m_UIButtonEastWest,
          m_UISpriteButtonEastWest);
    SETTINGS(m_ButtonPositionOpen, m_ButtonPositionClose);
    HANDLERS(OnClickOpenCloseButton);
}

BattleShortcutMenu::Kind BattleShortcutMenu::RaidMulti() {
    const auto& login = GlobalData::GetInstance().playerLogin();
    // The fields are filled by position and must follow the order of Kind. The pointers lead to
    // this object's members, so a write through the Kind changes the menu itself. Without a login
    // the periods are null, and UpdateState then stays in Wait. The Kind is built anew for each
    // use, so no pointer into the login data is kept between frames.
    return {&m_RaidMultiState,          &m_RaidMultiEntryTime,
            &m_RaidMultiStartTime,      &m_RaidMultiEndTime,
            m_UIButtonRaidMulti,        m_UISpriteButtonRaidMulti,
            m_LabelRaidMultiTime,       m_LabelRaidMultiTimeValue,
            m_LabelRaidMultiButtonText, login ? &login->battle_castle_info : nullptr};
}

BattleShortcutMenu::Kind BattleShortcutMenu::EastWest() {
    const auto& login = GlobalData::GetInstance().playerLogin();
    return {&m_EastWestState,          &m_EastWestEntryTime,
            &m_EastWestStartTime,      &m_EastWestEndTime,
            m_UIButtonEastWest,        m_UISpriteButtonEastWest,
            m_LabelEastWestTime,       m_LabelEastWestTimeValue,
            m_LabelEastWestButtonText, login ? &login->battle_camps_info : nullptr};
}

// ---- the interface

void BattleShortcutMenu::OnClickOpenCloseButton() {
    // Taps during a movement are dropped, not queued.
    if (IsBusy() || m_WtbUnlock == 0) return;
    onClickOpenCloseButton(!m_ButtonOpenFlag);
}

// UpdateAutoOpen comes here directly, without the checks made for a tap. The flag and the touches
// change at once, before the carrier has moved: the shortcuts answer while the menu is still
// opening and stop as soon as it begins to close.
void BattleShortcutMenu::onClickOpenCloseButton(bool open) {
    SetText(m_LabelOpenClose, open ? kArrowOpen : kArrowClosed);
    m_ButtonsState = open ? ButtonsState::Open : ButtonsState::Close;
    SetBattleButtonsEnabled(open);
    m_ButtonOpenFlag = open;
}

// The battle buttons take touches only while the menu is open.
void BattleShortcutMenu::SetBattleButtonsEnabled(bool enabled) {
    if (m_UIButtonRaidMulti) m_UIButtonRaidMulti->SetEnabled(enabled);
    if (m_UIButtonEastWest) m_UIButtonEastWest->SetEnabled(enabled);
}

Color BattleShortcutMenu::stringToColor(const std::string& text) {
    const std::vector<std::string> parts = Text::Split(text, ",");
    if (parts.size() < kColorParts) return Color::White();
    float channels[kColorParts];
    for (int i = 0; i < kColorParts; ++i) {
        // A colour that is not written in numbers leaves the button white.
        const std::optional<int> value = ParseInt(Text::Trim(parts[i]));
        if (!value) return Color::White();
        // Each part is clamped to 0..255 before it is scaled: "300,128,-5" gives 1, about 0.5 and
        // 0. Parts after the third are ignored, and the opacity is always 1.
        channels[i] = *value <= kChannelMax ? static_cast<float>(std::max(*value, 0)) / kChannelMax : 1.0f;
    }
    return {channels[0], channels[1], channels[2], 1};
}

std::string BattleShortcutMenu::CountdownText(const DateTime& moment, const DateTime& now) {
    const TimeSpan left = moment - now;
    // For a moment already past, the parts of the span are not positive, so each is held at zero.
    int minutes = std::max(left.Minutes(), 0);
    const int seconds = std::max(left.Seconds(), 0);
    // With 2 hours, 5 minutes and 30 seconds left, the minutes become 5 + 120 and the text reads
    // "125:30". Two digits are a minimum width, so longer counts are not cut.
    if (left.Hours() > 0) minutes += left.Hours() * 60;
    return fmt::format("{:02}:{:02}", minutes, seconds);
}

void BattleShortcutMenu::updateTimeLabel(const Ref<Label>& label, const DateTime& moment) {
    SetText(label, CountdownText(moment, LocalClock::GetNowTime()));
}

// ---- the frame

void BattleShortcutMenu::Start() {
    // Must come before the first Step, which writes m_ButtonPosition back to the carrier even when
    // nothing moves. Without it the carrier would jump to the origin.
    if (m_ButtonPositionControlObject) m_ButtonPosition = m_ButtonPositionControlObject->LocalPosition();
    Step();
    // The shortcuts take touches only in an open menu; the first step may have opened it already.
    SetBattleButtonsEnabled(m_ButtonOpenFlag);
    // Done before the slide's start is read below, so that a shift made here is part of it.
    ContentsSafeAreaSupport::AdjustBottomContents(Object());
    // The town's fade slides the menu down from where it stands now.
    if (const Ref<TweenPosition> slide = Object()->GetComponent<TweenPosition>()) {
        slide->from = {0, Object()->LocalPosition().y, 0};
    }
}

void BattleShortcutMenu::Update() {
    Step();
}

void BattleShortcutMenu::Step() {
    UpdateAvailability();
    LoadBannerIcons();
    FadeMainUI();
    UpdateState(RaidMulti());
    UpdateState(EastWest());
    UpdateAutoOpen();
    UpdateTexts();
    UpdateButtonPosition();
}

void BattleShortcutMenu::UpdateAvailability() {
    m_WtbUnlock = UserDataManager::Instance().GetPlayerDataManager().wtbUnlock;
    // Zero stands for "not there" in all later checks, so a menu that the login keeps shut looks
    // the same as one not yet unlocked. Both sources are read every frame, and a change takes
    // effect without a restart of the menu.
    if (!GlobalData::GetInstance().IsOpenRaidMultiBattleShortcutMenu()) m_WtbUnlock = 0;
}

// The two pictures come from the banners' atlas, once it has loaded.
void BattleShortcutMenu::LoadBannerIcons() {
    const std::shared_ptr<Atlas> atlas = CastleBannerLoader::GetInstance().BannerAtlas();
    // The first icon's atlas marks the work as done, so later frames stop here until the loader
    // offers a different atlas.
    if (!atlas || !m_SpriteRaidMultiBannerIcon || m_SpriteRaidMultiBannerIcon->GetAtlas() == atlas) return;
    for (const auto& [sprite, name] :
         {std::pair{m_SpriteRaidMultiBannerIcon, CastleBannerLoader::RAID_MULTI_SPRITE_NAME},
          std::pair{m_SpriteEastWestBannerIcon, CastleBannerLoader::EAST_WEST_SPRITE_NAME}}) {
        if (!sprite) continue;
        sprite->SetAtlas(atlas);
        sprite->SetSpriteName(name);
        sprite->Object()->SetLocalScale(BANNER_ICON_SCALE);
    }
}

void BattleShortcutMenu::FadeMainUI() {
    const bool available = m_WtbUnlock != 0;
    // Each frame covers a fifth of what is left: from 0 towards 1 it goes 0.2, 0.36, 0.488. The
    // step counts frames, not time.
    m_MainUIAlpha = Lerp(m_MainUIAlpha, available ? 1.0f : 0.0f, MOVE_RATE);
    SetAlphaBelow(m_ButtonPositionControlObject, m_MainUIAlpha);
    // The remembered value starts empty and equals neither true nor false, so the first frame
    // always applies the state.
    if (m_bShownAvailable == available) return;
    m_bShownAvailable = available;
    PartShown::Show(ObjectOf(m_UIButtonOpenClose), available);
    PartShown::Show(ObjectOf(m_UISpriteButtonSheet), available);
    if (m_UIButtonOpenClose) m_UIButtonOpenClose->SetAvailable(available);
    for (const Ref<Button>& button : {m_UIButtonRaidMulti, m_UIButtonEastWest}) {
        if (button) button->SetAvailable(available);
    }
}

// A battle kind waits for a period, takes entries until the period's start and runs until its end. The bounds belong
// to both sides, so the start itself still takes entries.
void BattleShortcutMenu::UpdateState(const Kind& kind) {
    const DateTime now = LocalClock::GetNowTime();
    switch (*kind.state) {
        case State::Wait:
            if (!kind.periods) return;
            for (const RDHTypes::BattleCampInfo& period : *kind.periods) {
                State found = State::Wait;
                // Entry is tested first, so at the exact start a waiting kind goes to Entry. If
                // periods overlap, the first one in the list wins.
                if (Within(period.entry_start_at, now, period.start_at)) {
                    found = State::Entry;
                } else if (Within(period.start_at, now, period.end_at)) {
                    found = State::Open;
                } else {
                    continue;
                }
                *kind.state = found;
                *kind.entryTime = period.entry_start_at;
                *kind.startTime = period.start_at;
                *kind.endTime = period.end_at;
                // The button's tint colours its picture.
                if (kind.button) {
                    // The tint is set only when a period is picked up and stays until the next
                    // one. While pressed, the colour is halved: 0.8 becomes 0.4.
                    const Color color = stringToColor(period.button_color);
                    kind.button->defaultColor = color;
                    kind.button->hoverColor = color;
                    kind.button->pressedColor = {color.r / 2, color.g / 2, color.b / 2, 1};
                    kind.button->UpdateColor(kind.button->IsAvailable());
                }
                return;
            }
            return;
        case State::Entry:
            // Works from the copied times, not from the list. With entries from 10:00, a start at
            // 12:00 and an end at 13:00, the kind is in Entry up to and including 12:00 and in
            // Open after that. A call makes one change at most, so a clock that jumps past 13:00
            // goes through Open for a frame before Wait.
            if (!Within(*kind.entryTime, now, *kind.startTime)) *kind.state = State::Open;
            return;
        case State::Open:
            if (!Within(*kind.startTime, now, *kind.endTime)) *kind.state = State::Wait;
            return;
    }
}

// Decided once, on the first frame on which the menu is there.
void BattleShortcutMenu::UpdateAutoOpen() {
    if (!m_AutoOpenFlag || m_WtbUnlock != 1) return;
    // The states must already be up to date, which is why Step runs UpdateState first. The flag is
    // spent even if both kinds are waiting, so a period that begins later does not open the menu.
    if (m_RaidMultiState != State::Wait || m_EastWestState != State::Wait) onClickOpenCloseButton(true);
    m_AutoOpenFlag = false;
}

void BattleShortcutMenu::UpdateTexts() {
    for (const auto& [kind, texts, waitColor] : {std::tuple{RaidMulti(), kRaidMultiTexts, kWaitRaidMulti},
                                                 std::tuple{EastWest(), kEastWestTexts, kWaitEastWest}}) {
        const State state = *kind.state;
        const Texts& shown = texts[static_cast<int>(state)];
        SetText(kind.stateText, shown.state);
        SetText(kind.word, shown.word);
        // Only the word and the countdown take the waiting colour; the state text keeps its own.
        const Color color = state == State::Wait ? waitColor : Color::White();
        SetColor(kind.word, color);
        SetColor(kind.countdown, color);
        switch (state) {
            case State::Wait: SetText(kind.countdown, kNoCountdown); break;
            case State::Entry: updateTimeLabel(kind.countdown, *kind.startTime); break;
            case State::Open: updateTimeLabel(kind.countdown, *kind.endTime); break;
        }
    }
}

// Opening lifts the carrier and brings the buttons in; closing lowers it and lets them go. Both end when the
// buttons' opacity is all but there.
void BattleShortcutMenu::UpdateButtonPosition() {
    if (m_ButtonsState != ButtonsState::Idle) {
        const bool opening = m_ButtonsState == ButtonsState::Open;
        const float targetY = opening ? m_ButtonPositionOpen.y : m_ButtonPositionClose.y;
        const float targetAlpha = opening ? 1.0f : 0.0f;
        m_ButtonPosition.y = Lerp(m_ButtonPosition.y, targetY, MOVE_RATE);
        m_ButtonIconAlpha = Lerp(m_ButtonIconAlpha, targetAlpha, MOVE_RATE);
        // The opacity alone decides the end, and the height is then set exactly. A full change
        // from 0 to 1 takes 21 frames, as 0.8 to the power of 21 is the first remainder below
        // 0.01. Until then IsBusy holds taps off.
        if (std::abs(m_ButtonIconAlpha - targetAlpha) < SNAP_DISTANCE) {
            m_ButtonPosition.y = targetY;
            m_ButtonIconAlpha = targetAlpha;
            m_ButtonsState = ButtonsState::Idle;
        }
    }
    if (m_ButtonPositionControlObject) m_ButtonPositionControlObject->SetLocalPosition(m_ButtonPosition);
    // Comes after FadeMainUI in the same frame, so for widgets that lie below both the carrier and
    // a battle button this opacity is the one that stays.
    SetAlphaBelow(m_ButtonRaidMulti, m_ButtonIconAlpha);
    SetAlphaBelow(m_ButtonEastWest, m_ButtonIconAlpha);
}

}  // namespace tw
