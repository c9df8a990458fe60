// The list of united sieges on the siege table: its rows, their states and their running pictures.
#include "game/lobby/siege/RaidMultiTableList.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/SceneObject.h"
#include "game/core/LocalClock.h"
#include "game/data/GlobalData.h"
#include "game/master/GameMessage.h"
#include "game/ui/PartShown.h"
#include "messages/siegetable.h"
#include "widgets/Label.h"
#include "widgets/Panel.h"
#include "widgets/ScrollBar.h"
#include "widgets/Sprite.h"
#include "widgets/UIDraggablePanel.h"

namespace tw {
namespace {

using State = RaidMultiRow::State;
using eCorps = RaidMultiRow::eCorps;

// The y position of the state logo in its row; the slide moves just x.
constexpr float kLogoHeight = 27;
constexpr Color kTitleOnPaper = Color::FromBytes(62, 52, 36);
/// Under two minutes left a running siege calls louder.
constexpr int kHurryMinutes = 2;

// The fraction is clamped, so a frame that runs past the end of a phase lands exactly on `to`:
// from -40 to 0 at 1.2 gives 0, not 8.
float Lerp01(float from, float to, float fraction) {
    return from + (to - from) * std::clamp(fraction, 0.0f, 1.0f);
}

// A label that the scene does not bind is skipped, so callers need no test of their own.
void SetText(const Ref<Label>& label, const std::string& text) {
    if (label) label->SetText(text);
}

// The name is compared first because the rows are redrawn every frame and mostly ask for the
// picture they already have.
void SetSprite(const Ref<Sprite>& sprite, const char* name) {
    if (sprite && sprite->SpriteName() != name) sprite->SetSpriteName(name);
}

// Read anew at each call and not kept in a row, so a change of corps shows with the next redraw.
eCorps PlayerCorps() {
    return GlobalData::GetInstance().GetBattleCorps();
}

}  // namespace

// ---- The animators

TextScaleAnimation::TextScaleAnimation(float base, float min, float max, float interval)
    : textScale(base), baseTextScale(base), textScaleMin(min), textScaleMax(max), interval(interval) {}

// State 0 grows the text from min to max and state 1 shrinks it back, both as factors of the base
// scale. With min 0.8, max 1.0, a base of 30 and half of the interval gone, state 0 gives 0.9 * 30
// = 27. The interval must be above zero, as it is the divisor.
void TextScaleAnimation::Step(float frameTime) {
    const float fraction = deltaTime / interval;
    const float factor =
        state == 0 ? Lerp01(textScaleMin, textScaleMax, fraction) : Lerp01(textScaleMax, textScaleMin, fraction);
    textScale = factor * baseTextScale;
    // Time is added after the scale is worked out, so a phase starts exactly at its first value.
    deltaTime += frameTime;
    if (deltaTime >= interval) {
        // The surplus of a long frame is dropped, so a hitch delays the beat and cannot skip a
        // phase.
        deltaTime = 0;
        state = 1 - state;
    }
}

SpriteScaleAnimation::SpriteScaleAnimation(float min, float max, float switchInterval, float scaleInterval)
    : spriteScaleMin(min),
      spriteScaleMax(max),
      spriteSwitchInterval(switchInterval),
      spriteScaleInterval(scaleInterval) {}

// Runs through three states: a wait, a growth from min to max, then a shrink back to min. Each
// change of state sets the clock to zero, so each interval counts from the start of its own phase.
void SpriteScaleAnimation::Step(float frameTime) {
    deltaTime += frameTime;
    switch (state) {
        case 0:
            if (deltaTime < spriteSwitchInterval) return;
            spriteScale = 1;
            // The type alternates between 0 and 1 once per round, as the wait ends and the growth
            // is about to begin.
            spriteType = 1 - spriteType;
            state = 1;
            deltaTime = 0;
            return;
        case 1:
            spriteScale = Lerp01(spriteScaleMin, spriteScaleMax, deltaTime / spriteScaleInterval);
            if (deltaTime < spriteScaleInterval) return;
            state = 2;
            deltaTime = 0;
            return;
        // The shrink takes as long as the growth, so a full round lasts the switch interval plus
        // twice the scale interval.
        default:
            spriteScale = Lerp01(spriteScaleMax, spriteScaleMin, deltaTime / spriteScaleInterval);
            if (deltaTime < spriteScaleInterval) return;
            state = 0;
            deltaTime = 0;
            return;
    }
}

SpriteSlideAnimation::SpriteSlideAnimation(float offsetX, float switchInterval, float slideInterval)
    : spriteSlideOffsetX(offsetX), spriteSwitchInterval(switchInterval), spriteSlideInterval(slideInterval) {}

// A picture comes in from the negative offset while it fades in, rests, then leaves towards the
// positive offset while it fades out. A round takes two slide intervals and one switch interval:
// slides of 0.5 and a rest of 3 make 4 seconds for each picture.
void SpriteSlideAnimation::Step(float frameTime) {
    deltaTime += frameTime;
    const float fraction = deltaTime / spriteSlideInterval;
    switch (state) {
        case 0:
            offsetPosX = Lerp01(-spriteSlideOffsetX, 0, fraction);
            alpha = Lerp01(0, 1, fraction);
            if (deltaTime < spriteSlideInterval) return;
            state = 1;
            deltaTime = 0;
            return;
        // The rest sets neither offset nor alpha: the last step of the slide in has left them at
        // exactly 0 and 1 through the clamp.
        case 1:
            if (deltaTime < spriteSwitchInterval) return;
            state = 2;
            deltaTime = 0;
            return;
        default:
            offsetPosX = Lerp01(0, spriteSlideOffsetX, fraction);
            alpha = Lerp01(1, 0, fraction);
            if (deltaTime < spriteSlideInterval) return;
            state = 0;
            deltaTime = 0;
            // The type changes when alpha has reached 0, so the swap of the picture is not seen.
            // Flipping it earlier would change the logo in plain view.
            spriteType = 1 - spriteType;
            return;
    }
}

// The second text animator differs from the first just in its interval; rows in state Entry2 take
// it for their quicker or slower beat, the other open rows take the first.
RaidMultiAnimationParam::RaidMultiAnimationParam(int id)
    : id(id),
      spriteScaleAnimation(SPRITE_SCALE_MIN, SPRITE_SCALE_MAX, SPRITE_SCALE_SWITCH_INTERVAL, SPRITE_SCALE_INTERVAL),
      spriteScaleAnimation2(SPRITE_SCALE_MIN, SPRITE_SCALE_MAX, SPRITE_SCALE_INTERVAL, SPRITE_SCALE_INTERVAL * 0.7f),
      spriteSlideAnimation(SPRITE_SLIDE_OFFSET_X, SPRITE_SLIDE_SWITCH_INTERVAL, SPRITE_SLIDE_INTERVAL),
      textScaleAnimation(BASE_TEXT_SCALE, TEXT_SCALE_MIN, TEXT_SCALE_MAX, SCALE_ANIMATION_INTERVAL),
      textScaleAnimation2(BASE_TEXT_SCALE, TEXT_SCALE_MIN, TEXT_SCALE_MAX, SCALE_ANIMATION_INTERVAL2) {}

// Takes the time since the last call, in the unit of the intervals. The animators share no state,
// so their order here does not matter.
void RaidMultiAnimationParam::Step(float frameTime) {
    textScaleAnimation.Step(frameTime);
    textScaleAnimation2.Step(frameTime);
    spriteSlideAnimation.Step(frameTime);
    spriteScaleAnimation.Step(frameTime);
    spriteScaleAnimation2.Step(frameTime);
}

// Logos 0 to 3 are the two pairs of a running siege, which slide in turn.
Vector3 RaidMultiAnimationParam::CalcSpriteLocalPosition(int logoID) const {
    return {logoID <= 3 ? spriteSlideAnimation.offsetPosX : 0, kLogoHeight, 0};
}

// Follows the same split as the position: a logo that does not slide stays fully opaque, whatever
// phase the slide is in.
float RaidMultiAnimationParam::CalcSpriteAlpha(int logoID) const {
    return logoID <= 3 ? spriteSlideAnimation.alpha : 1;
}

// Logo 4, the one of a full siege, is the only one that pulses. The caller passes the present
// scale so that its z survives while x and y are replaced.
Vector3 RaidMultiAnimationParam::CalcSpriteScale(int logoID, Vector3 current) const {
    const float s = logoID == 4 ? spriteScaleAnimation.spriteScale : 1;
    return {SPRITE_SCALE_X * s, SPRITE_SCALE_Y * s, current.z};
}

// ---- What a row shows

namespace RaidMultiRow {

// The comparison covers END and any status ordered after it, so a new status must be placed in the
// enum with this in mind.
bool IsEnded(const RDHTypes::WTBListData& siege) {
    return siege.status >= GameServer::eWTBattleStatus::END;
}

// Free places are the first figure of the side less the second, held at zero: 50 and 42 leave 8,
// 50 and 53 leave 0. East is side 0 and West side 1. A player without a corps has no free place
// anywhere.
int EmptyCount(const RDHTypes::WTBListData& siege, eCorps corps) {
    if (corps == eCorps::e_Invalid) return 0;
    const auto& side = siege.entries[corps == eCorps::e_East ? 0 : 1];
    return std::max(side[0] - side[1], 0);
}

// Sums the third figure of both sides, so unlike the free places it does not depend on the
// player's corps: 12 and 9 give 21.
int TotalEntryCount(const RDHTypes::WTBListData& siege) {
    return siege.entries[0][2] + siege.entries[1][2];
}

// The order of the tests is the priority: an ended siege stays ended even if the player is in it,
// and one he is in is not shown as full. Since EmptyCount gives 0 without a corps, such a player
// sees EntryMax for a siege that is neither ended nor joined.
State GetState(const RDHTypes::WTBListData& siege, eCorps corps, const DateTime& now) {
    if (IsEnded(siege)) return State::End;
    if (siege.is_in != 0) return State::EntryDisable;
    if (EmptyCount(siege, corps) <= 0) return State::EntryMax;
    if (siege.status == GameServer::eWTBattleStatus::ENTRY) return State::EntryWait;
    // The whole time left counts: an hour and a minute is not about to close.
    const double minutes = (siege.end_date - now).TotalMinutes();
    // The limit itself still counts as calm: 2:00 left gives Entry1 and 1:59 gives Entry2. A siege
    // past its end date but not yet reported as ended has negative minutes and stays in Entry2.
    return minutes < kHurryMinutes ? State::Entry2 : State::Entry1;
}

// Green while there is time, orange when it runs short, red when the player cannot enter, and
// white for an ended siege.
Color TextColor(State state) {
    switch (state) {
        case State::EntryWait:
        case State::Entry1: return {0, 1, 0, 1};
        case State::Entry2: return {1, 164.0f / 255, 0, 1};
        case State::EntryMax:
        case State::EntryDisable: return {1, 0, 0, 1};
        case State::End: break;
    }
    return {1, 1, 1, 1};
}

// Minutes are not split into hours, so 1 hour, 1 minute and 5 seconds reads 61:05. Both parts are
// held at zero, so a moment that has passed never shows a minus sign.
std::string CountdownText(const DateTime& moment, const DateTime& now) {
    const TimeSpan left = moment - now;
    const long long minutes = std::max<long long>(static_cast<long long>(left.TotalMinutes()), 0);
    const int seconds = std::max(left.Seconds(), 0);
    return fmt::format("{}:{:02}", minutes, seconds);
}

// The result indexes SPRITE_NAME and also decides the motion: the Calc methods of
// RaidMultiAnimationParam slide 0 to 3 and pulse 4. Renumbering a logo means changing all three
// places. With slide type 1, Entry1 gives 1 and Entry2 gives 3.
int LogoID(State state, int slideSpriteType) {
    const int pair = slideSpriteType != 0 ? 1 : 0;
    switch (state) {
        case State::EntryWait: return 7;
        case State::Entry1: return pair;
        case State::Entry2: return 2 + pair;
        case State::EntryMax: return 4;
        case State::EntryDisable: return 6;
        case State::End: break;
    }
    return 5;
}

// The name comes with the size that fits it, because the pictures of a corps victory are wider
// than the others. For an EAST_WEST siege the corps plays no part and just an enemy victory
// changes the picture.
ResultSprite BattleResultSprite(const RDHTypes::WTBListData& siege, eCorps corps) {
    using GameServer::eWTBattleResult;
    using Cell = RaidMultiTableListCellController;
    const float scale = Cell::BATTLE_RESULT_SPRITE_SCALE;
    const float narrow = Cell::DEFAULT_BATTLE_RESULT_SPRITE_WIDTH * scale;
    const float wide = Cell::EAST_WEST_BATTLE_RESULT_SPRITE_WIDTH * scale;
    const float height = Cell::DEFAULT_BATTLE_RESULT_SPRITE_HEIGHT * scale;
    if (siege.friend_side == GameServer::eWTBFriendSide::EAST_WEST) {
        return {siege.result == eWTBattleResult::WIN_ENEMY ? "UI_battle_result_01" : "UI_battle_result_00", narrow,
                height};
    }
    // Without a corps there is no side to have won or lost, so this must come before the
    // comparisons with the winning side.
    if (corps == eCorps::e_Invalid) return {"UI_battle_result_00", narrow, height};
    if (corps == eCorps::e_East && siege.result == eWTBattleResult::WIN_EAST) {
        return {"UI_battle_result_05", wide, height};
    }
    if (corps == eCorps::e_West && siege.result == eWTBattleResult::WIN_WEST) {
        return {"UI_battle_result_06", wide, height};
    }
    // Reached by every result that is not a victory of the player's own corps, not just by a
    // victory of the other one.
    return {"UI_battle_result_01", narrow, height};
}

}  // namespace RaidMultiRow

// ---- A row

DEFINE_COMPONENT(RaidMultiTableListCellController) {
    BINDS(m_ButtonSprite, m_LSpriteBattleType, m_LSpriteState, m_LLabelBattleTitleName, m_LLabelLevelValue,
          m_CLLabelState, m_CLLabelLimit, m_CLLabelTimeCount, m_CLSpriteResult, m_CRLabelState, m_CRLabelLimit,
          m_CRLabelEmptyCount, m_RLabelState, m_RSpriteEntryIcon);
}

// Puts the row back to a hidden, empty one. The state End goes with the cleared data until
// UpdateParameter brings a siege.
void RaidMultiTableListCellController::Setup() {
    Object()->SetActive(false);
    m_Parameter = {};
    m_eState = State::End;
}

// Looks at the free places of the player's corps alone; the state of the row is not consulted.
bool RaidMultiTableListCellController::IsEntry() const {
    return RaidMultiRow::EmptyCount(m_Parameter, PlayerCorps()) > 0;
}

// Copies the siege into the row and redraws all of it but the logo, which UpdateAnimation sets.
// The state is worked out here and kept, so between two calls the countdown moves on while state
// and colors stay.
void RaidMultiTableListCellController::UpdateParameter(const RDHTypes::WTBListData& siege) {
    const eCorps corps = PlayerCorps();
    m_Parameter = siege;
    m_eState = RaidMultiRow::GetState(siege, corps, LocalClock::GetNowTime());
    // A full siege still counts as open here: it keeps the bright plate and tells of its fullness
    // by text and color.
    const bool open = m_eState != State::EntryDisable && m_eState != State::End;
    SetSprite(m_ButtonSprite, open ? "UI_main_window_menu_17" : "UI_main_window_menu_16");
    SetText(m_LLabelBattleTitleName, siege.name);
    // Dark ink on the paper plate of a siege open to the player, white on the lacquer of the others.
    if (m_LLabelBattleTitleName) m_LLabelBattleTitleName->SetColor(open ? kTitleOnPaper : Color::White());
    SetText(m_LLabelLevelValue, fmt::format("{}～{}", siege.lv[0], siege.lv[1]));
    SetSprite(m_LSpriteBattleType, siege.friend_side == GameServer::eWTBFriendSide::EAST_WEST
                                       ? "UI_main_catsle_icon_a"
                                       : "UI_main_catsle_icon_b");
    // Reads m_Parameter and m_eState, so both must be set before this call.
    updateCenterLeftObject();

    const Color color = RaidMultiRow::TextColor(m_eState);
    const bool ended = m_eState == State::End;
    SetText(m_CRLabelState, GameMessage::Get(ended ? Msg::RaidMultiTotalEntryNum : Msg::RaidMultiEntryNum));
    PartShown::Show(m_CRLabelLimit, !ended);
    // The same label serves two numbers: everyone who took part once the siege has ended, the free
    // places of the player's own corps before that.
    SetText(m_CRLabelEmptyCount,
            std::to_string(ended ? RaidMultiRow::TotalEntryCount(siege) : RaidMultiRow::EmptyCount(siege, corps)));
    if (m_CRLabelEmptyCount) m_CRLabelEmptyCount->SetColor(color);

    // The right: a call to enter, or the mark of a siege that the player may go back into.
    const bool reEntry = siege.re_entry == 1 && !ended;
    std::string call;
    // The call and the mark exclude each other. A siege the player is in, or one that has ended,
    // gets neither word, and the empty text then clears what the row showed for an earlier siege.
    if (!reEntry) {
        if (m_eState == State::EntryMax) {
            call = GameMessage::Get(Msg::RaidMultiNotEmpty);
        } else if (m_eState == State::EntryWait || m_eState == State::Entry1 || m_eState == State::Entry2) {
            call = GameMessage::Get(Msg::RaidMultiEntry);
        }
    }
    SetText(m_RLabelState, call);
    PartShown::Show(m_RSpriteEntryIcon, reEntry);
    if (reEntry) {
        SetSprite(m_RSpriteEntryIcon,
                  corps == eCorps::e_East ? "UI_main_button_battle_00" : "UI_main_button_battle_01");
    }
}

// The countdown runs with every frame's redraw.
void RaidMultiTableListCellController::updateCenterLeftObject() {
    using PartShown::Show;
    // One area serves two uses: the result picture replaces limit and countdown when the siege has
    // ended. Both sides are switched each time because a row is reused for other sieges as the
    // list scrolls.
    const bool ended = m_eState == State::End;
    Show(m_CLLabelLimit, !ended);
    Show(m_CLLabelTimeCount, !ended);
    Show(m_CLSpriteResult, ended);
    if (ended) {
        SetText(m_CLLabelState, GameMessage::Get(Msg::RaidMultiResult));
        const RaidMultiRow::ResultSprite result = RaidMultiRow::BattleResultSprite(m_Parameter, PlayerCorps());
        if (m_CLSpriteResult) {
            SetSprite(m_CLSpriteResult, result.name);
            const float depth = m_CLSpriteResult->Object()->LocalScale().z;
            // The size of the result picture is set through the local scale of its object; z is
            // read back first so that it does not change.
            m_CLSpriteResult->Object()->SetLocalScale({result.width, result.height, depth});
        }
        return;
    }
    const bool waiting = m_eState == State::EntryWait;
    SetText(m_CLLabelState, GameMessage::Get(waiting ? Msg::RaidMultiEntryWait : Msg::RaidMultiOpen));
    // Before the siege opens the time runs to its start, afterwards to its end.
    SetText(m_CLLabelTimeCount, RaidMultiRow::CountdownText(waiting ? m_Parameter.start_date : m_Parameter.end_date,
                                                            LocalClock::GetNowTime()));
    if (m_CLLabelTimeCount) m_CLLabelTimeCount->SetColor(RaidMultiRow::TextColor(m_eState));
}

// Draws the present phase of the siege's animators and does not advance them; the list steps them
// beforehand. The animators belong to the siege and not to the row, so a siege keeps its phase
// when scrolling moves it to another row.
void RaidMultiTableListCellController::UpdateAnimation(const RaidMultiAnimationParam& anim) {
    const int logo = RaidMultiRow::LogoID(m_eState, anim.spriteSlideAnimation.spriteType);
    if (m_LSpriteState) {
        SetSprite(m_LSpriteState, SPRITE_NAME[logo]);
        m_LSpriteState->Object()->SetLocalPosition(anim.CalcSpriteLocalPosition(logo));
        m_LSpriteState->SetAlpha(anim.CalcSpriteAlpha(logo));
        m_LSpriteState->Object()->SetLocalScale(anim.CalcSpriteScale(logo, m_LSpriteState->Object()->LocalScale()));
    }
    updateCenterLeftObject();
    if (!m_RLabelState) return;
    // Zero stands for a state without a beat, in which the scale of the label is not touched.
    float t = 0;
    if (m_eState == State::EntryWait || m_eState == State::Entry1) t = anim.textScaleAnimation.textScale;
    if (m_eState == State::Entry2) t = anim.textScaleAnimation2.textScale;
    if (t > 0) m_RLabelState->Object()->SetLocalScale({t, t, 1});
}

// ---- The list

DEFINE_COMPONENT(RaidMultiTableListController) {
    BINDS(m_LabelEmptyList, m_ButtonArray);
    HANDLERS(OnClickScrollBarBackground, OnDragScrollBarForeground);
}

// The scroll event of the bar and both scene handlers end in SetPosScrollBar, so the list moves
// the same way however the bar was used.
void RaidMultiTableListController::Start() {
    if (m_ScrollBar) {
        m_ScrollBar->onScroll = [self = Ref<RaidMultiTableListController>(this)](float value) {
            if (self) self->SetPosScrollBar(value);
        };
    }
}

void RaidMultiTableListController::OnClickScrollBarBackground() {
    if (m_ScrollBar) SetPosScrollBar(m_ScrollBar->Value());
}

void RaidMultiTableListController::OnDragScrollBarForeground() {
    if (m_ScrollBar) SetPosScrollBar(m_ScrollBar->Value());
}

// Empties the list and gathers the objects of the rows. The gathering must come before SetupCells,
// which places them and passes their number on.
void RaidMultiTableListController::Setup() {
    m_WTBList.clear();
    m_AnimParamList.clear();
    m_CellArray.clear();
    for (const auto& cell : m_ButtonArray) {
        if (!cell) continue;
        cell->Setup();
        m_CellArray.push_back(cell->Object());
    }
    SetupCells(0);
    PartShown::Show(m_LabelEmptyList, false);
}

// Puts the rows and the scroll position back to the top for `count` sieges. Called when the list
// is built anew, not when its sieges are merely updated, as the player would lose his place.
void RaidMultiTableListController::SetupCells(int count) {
    for (int c = 0; c < static_cast<int>(m_CellArray.size()); ++c) {
        // Rows are placed by their centers, going down: the first at half a cell height below the
        // top, the second at one and a half.
        m_CellArray[c]->SetLocalPosition({0, -static_cast<float>(CELLHEIGHT_ICON) * (static_cast<float>(c) + 0.5f), 0});
    }
    m_CurrentLoopNum = 0;
    m_CurrentScrollValue = 0;
    if (!m_DraggablePanel) return;
    // Momentum left from a drag is cleared first, or the panel would glide on from its new
    // position.
    m_DraggablePanel->SetCurrentMomentum(Vector3(0));
    m_DraggablePanel->ResetPosition();
    SetupRoop(count, static_cast<int>(m_CellArray.size()), CELLHEIGHT_ICON, CELLMAXPERLINE_ICON, CELLCHANGEOFFSET_ICON,
              m_DraggablePanel->GetPanel()->ClipRange(), ScrollType::eVertical);
    m_DraggablePanel->InvalidateBounds();
}

// Gives the position of the first siege with this id, or INVALID_INDEX.
int RaidMultiTableListController::findList(int id, const std::vector<RDHTypes::WTBListData>& list) {
    const auto found = std::ranges::find(list, id, &RDHTypes::WTBListData::id);
    return found == list.end() ? INVALID_INDEX : static_cast<int>(found - list.begin());
}

// Rebuilds the list when it is empty or `refresh` is set; otherwise just overwrites the shown
// sieges in place. The second way keeps order, scroll position and animations, adds no new siege,
// and leaves one that the reply lacks as it was. A null list changes no data and just redraws.
void RaidMultiTableListController::UpdateList(const std::vector<RDHTypes::WTBListData>* list, bool refresh) {
    if (list && (m_WTBList.empty() || refresh)) {
        m_WTBList.clear();
        m_AnimParamList.clear();
        // The ended sieges go last, each group in the order of the reply.
        for (const bool ended : {false, true}) {
            for (const RDHTypes::WTBListData& siege : *list) {
                // A repeated id is taken once, at its first place. Ids 5 (ended), 7, 8 (ended) and
                // 9 are listed as 7, 9, 5, 8.
                if (RaidMultiRow::IsEnded(siege) != ended || findList(siege.id, m_WTBList) != INVALID_INDEX) continue;
                m_WTBList.push_back(siege);
                // Both lists grow together, because a row uses one index for its siege and its
                // animators.
                m_AnimParamList.emplace_back(siege.id);
            }
        }
        SetupCells(static_cast<int>(m_WTBList.size()));
    } else if (list) {
        for (const RDHTypes::WTBListData& siege : *list) {
            const int shown = findList(siege.id, m_WTBList);
            if (shown != INVALID_INDEX) m_WTBList[shown] = siege;
        }
    }
    UpdateCell();
    // Only a list with sieges can be dragged.
    if (m_DraggablePanel) m_DraggablePanel->SetEnabled(!m_WTBList.empty());
}

// True when the reply holds as many sieges as are shown and each of its ids is among them. Order
// and content are not compared, so a changed status does not make the lists differ.
bool RaidMultiTableListController::CompareList(const std::vector<RDHTypes::WTBListData>* list) const {
    if (!list || list->size() != m_WTBList.size()) return false;
    return std::ranges::all_of(*list, [this](const auto& siege) { return findList(siege.id, m_WTBList) >= 0; });
}

// Asks whether a siege that has not ended can be gone back into, unlike the method of the same
// name on a row, which asks for free places.
bool RaidMultiTableListController::IsEntry() const {
    return std::ranges::any_of(m_WTBList, [](const RDHTypes::WTBListData& siege) {
        return !RaidMultiRow::IsEnded(siege) && siege.re_entry == 1;
    });
}

// Gives each row the siege that the scroll position assigns to it, and shows the notice in place
// of the rows when there is none.
void RaidMultiTableListController::UpdateCell() {
    for (int c = 0; c < static_cast<int>(m_CellArray.size()); ++c) UpdateCell(c, GetDataIndex(c));
    const bool empty = m_WTBList.empty();
    if (empty && m_LabelEmptyList) m_LabelEmptyList->SetText(GameMessage::Get(Msg::RaidMultiEntryBattleNoneMessage));
    PartShown::Show(m_LabelEmptyList, empty);
}

// An index without a siege hides the row, which happens when there are fewer sieges than rows. The
// object is switched just on a change.
void RaidMultiTableListController::UpdateCell(int cellIndex, int dataIndex) {
    if (cellIndex < 0 || cellIndex >= static_cast<int>(m_ButtonArray.size()) || !m_ButtonArray[cellIndex]) return;
    const auto& cell = m_ButtonArray[cellIndex];
    const bool shown = dataIndex >= 0 && dataIndex < static_cast<int>(m_WTBList.size());
    if (cell->Object()->IsActive() != shown) cell->Object()->SetActive(shown);
    if (!shown) return;
    cell->UpdateParameter(m_WTBList[dataIndex]);
    // Drawn at once, so a row that takes over another siege does not show the old logo until the
    // next frame.
    cell->UpdateAnimation(m_AnimParamList[dataIndex]);
}

// Steps the animators of all sieges, also of those scrolled out of view. As they were created
// together, rows in the same state beat and slide in time with each other.
void RaidMultiTableListController::UpdateAnimation(float frameTime) {
    for (RaidMultiAnimationParam& anim : m_AnimParamList) anim.Step(frameTime);
    for (int c = 0; c < static_cast<int>(m_ButtonArray.size()) && c < static_cast<int>(m_CellArray.size()); ++c) {
        const int data = GetDataIndex(c);
        if (!m_ButtonArray[c] || data < 0 || data >= static_cast<int>(m_WTBList.size())) continue;
        m_ButtonArray[c]->UpdateAnimation(m_AnimParamList[data]);
    }
}

// Finds the row that owns a scene object, for instance one that was clicked; a null or foreign
// object gives an empty reference, which the caller must test.
Ref<RaidMultiTableListCellController> RaidMultiTableListController::CellOf(const Ref<SceneObject>& object) const {
    if (!object) return {};
    for (const auto& cell : m_ButtonArray) {
        if (cell && cell->Object() == object) return cell;
    }
    return {};
}

}  // namespace tw
