#include "game/battle/hud/BattleWaitPlayerController.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>

#include "base/Number.h"
#include "base/Random.h"
#include "engine/Time.h"
#include "game/battle/command/CommandSteps.h"
#include "game/battle/effect/BattleAnimEffectManager.h"
#include "game/battle/flow/BattleMainManager.h"
#include "game/battle/hud/BattleSkillStringWindow.h"
#include "game/battle/hud/BattleUnitIcon.h"
#include "game/battle/hud/WaitPlayerOrder.h"
#include "game/battle/playback/GenericSteps.h"
#include "game/battle/units/BattleUnitObject.h"
#include "game/data/BattleEntryInfo.h"
#include "game/gear/GearWindow.h"
#include "game/master/GameMessage.h"
#include "game/rules/BattleUnit.h"
#include "messages/battle_waitbar.h"
#include "platform/Clock.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"
#include "widgets/Tweens.h"
#include "widgets/UIButtonMessageLight.h"
#include "widgets/UIRoot.h"

#include "engine/input/BoxCollider.h"

namespace tw {
namespace {

/// The buttons' slides and fades.
constexpr float kSlideSeconds = 0.4f;
/// How far the unit that has just acted slides out to the left.
constexpr float kLeaveDistance = 400;
/// The tap box of a button, in its own units before its scale.
constexpr float kTapBox = 62;
/// The depth of the first waiting button's card; each place further lies 7 lower.
constexpr int kTopDepth = 500, kDepthStep = 7;
constexpr float kSettleSeconds = 0.1f, kPauseSeconds = 2, kRetrySettleSeconds = 0.5f;
/// How far under the skill caption the ejection warning begins to rise: where a siege tells the lord that his turn
/// has come, over the middle of the board.
constexpr float kWarningUnderCaption = 212;

constexpr Color kEastTime{1, 0.12156863f, 0.09411765f, 1};
constexpr Color kWestTime{0.0627451f, 0.54901963f, 1, 1};
constexpr Color kEnemyTime{0.0627451f, 0.76862746f, 0.13725491f, 1};

/// The gap kept between a waiting lord's name and the next one's, as a share of a glyph: the quarter that the next
/// name's fitting keeps when a name reaches into its room, and a little more, so that a name made just small enough
/// does not count as reaching into it.
constexpr float kNameGapShare = 0.26f;

/// The size of a waiting lord's name, in his button's own units: larger than the acting lord's, whose button the bar
/// shows larger, so that a player reads who acts after him.
constexpr float kWaitingName = 12;

/// The waiting names stand on two lines, the buttons in turn: a name has the room of two buttons, up to the next name
/// on its own line, and one of six characters, as most lords' are, prints whole at its full size. Set each over its
/// own button, they had the room of one and printed at ten pixels, where they ran into each other.
constexpr int kNameLines = BattleWaitPlayerController::NAME_LINES;
/// How much higher the second line stands than the first, in a button's units: a name's height and a gap.
constexpr float kNameLineLift = kWaitingName + 3;

/// How far left of the bar's middle place 0 of the waiting line would stand, in the bar's units; the places go right
/// from there a button apart.
constexpr float kFirstPlaceX = 240;

/// The waiting names are never printed smaller than this, in the button's own units, or they could not be read. A
/// longer name reaches over into the room of the next on its line at this size, and that one gives way to it by its
/// first characters.
constexpr float kSmallestName = 11;

/// The gap kept between the acting lord's name and the plate of the turns that his skills need, in his button's units.
constexpr float kPlateGap = 8;

/// The turns that the acting unit's skills need stand this far along the bar, counted as the buttons are; their
/// plate stands a little to the left when there are two skills.
constexpr float kSkillTurnX = -291;
constexpr float kOneSkillPlateX = 2, kTwoSkillsPlateX = -4;

/// Lets a name print whole at its own size, as the acting lord's large button shows it.
void PrintWhole(Label& name) {
    name.SetFontSize(BattleUnitIcon::BUTTON_NAME_SIZE);
    name.SetShrinkToFit(false);
    name.SetLineWidth(0);
}

float Eased(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
}

template <class T>
Ref<T> TweenOn(const Ref<SceneObject>& object) {
    if (Ref<T> tween = object->GetComponent<T>()) return tween;
    const Ref<T> tween = object->AddComponent<T>();
    tween->duration = kSlideSeconds;
    tween->method = UITweener::Method::EaseInOut;
    tween->SetEnabled(false);
    return tween;
}

bool IsBusy(const BattleUnit& unit) {
    const Ref<BattleUnitObject> figure = BattleUnitObject::Of(unit);
    return figure && !figure->IsIdle();
}

/// A raid taken up again: each living unit has its priority back and its place in the stored line; the units that the
/// line does not name follow it, in the order they came.
void TakeStoredPlaces(std::vector<BattleUnit*>& living, const BattleUtil::RaidActingLine& line) {
    const auto placeOf = [&](const BattleUnit* unit) {
        return std::ranges::find_if(line.places, [&](const BattleUtil::RaidLinePlace& place) {
            return unit->IsSameUnit(place.user_id, place.deck_id);
        });
    };
    for (BattleUnit* unit : living) {
        if (const auto place = placeOf(unit); place != line.places.end()) unit->speed = place->speed;
    }
    std::ranges::stable_sort(living, {}, [&](const BattleUnit* unit) { return placeOf(unit) - line.places.begin(); });
}

}  // namespace

DEFINE_COMPONENT(BattleWaitPlayerController) {
    BINDS(m_spriteBack, m_Panel, m_RemainTimeBG, m_LabelRemainTime, m_objSkillTurn, m_SkillTurnBG, m_LabelSkillTurn00,
          m_LabelSkillTurn01, m_MoveTween);
    SETTINGS(m_USPlayerInfoTweenAlpha, m_commentPlace);
    HANDLERS(OnClickUnitButton, OnTweenEnd);
}

int BattleWaitPlayerController::WaitingPlaceOf(const BattleUnitIcon& icon) const {
    // Where it is going, when it moves: a line that has just moved on lists its buttons in their new order while they
    // stand where they were, and a yellow card holds them there a while.
    Vector3 at = icon.Object()->LocalPosition();
    if (const Ref<TweenPosition> move = icon.Object()->GetComponent<TweenPosition>(); move && move->IsEnabled())
        at = move->to;
    return std::max(1, static_cast<int>(std::lround((at.x + kFirstPlaceX + m_offset) / BUTTON_SIZE)));
}

Vector3 BattleWaitPlayerController::PlacePosition(int place) const {
    if (place == 0) return {-388 - m_offset, 24, -1};
    return {BUTTON_SIZE * static_cast<float>(place) - kFirstPlaceX - m_offset, 0, -1};
}

void BattleWaitPlayerController::Start() {
    Object()->SetActive(false);
    m_disp = false;
}

const Ref<Label>& BattleWaitPlayerController::timeLabel() const {
    static const Ref<Label> none;
    return m_LabelRemainTime.size() > 1 ? m_LabelRemainTime[1] : none;
}

BattleUnit* BattleWaitPlayerController::actionableUnit() const {
    if (m_UnitButton.empty() || !m_UnitButton.front()) return nullptr;
    return m_UnitButton.front()->unit().get();
}

Ref<BattleUnitIcon> BattleWaitPlayerController::MakeButton(BattleUnit& unit, int place, Vector3 position, float scale) {
    const Ref<SceneObject> object = SceneObject::Create(fmt::format("Button_0{}", place), m_Panel);
    object->SetLocalPosition(position);
    object->SetLocalScale({scale, scale, 1});
    const Ref<BattleUnitIcon> icon = object->AddComponent<BattleUnitIcon>();
    icon->SetUpButton(unit);
    const Ref<BoxCollider> box = object->AddComponent<BoxCollider>();
    box->SetSize({kTapBox, kTapBox, 1});
    box->SetCenter({0, 0, -5});
    const Ref<UIButtonMessageLight> click = object->AddComponent<UIButtonMessageLight>();
    click->target = Object();
    click->functionName = "OnClickUnitButton";
    return icon;
}

void BattleWaitPlayerController::Init(const BattleUtil::RaidActingLine* line) {
    m_openedTurn = line ? line->openedTurn : std::nullopt;
    for (const Ref<BattleUnitIcon>& icon : m_UnitButton) {
        if (icon) icon->Object()->Destroy();
    }
    m_UnitButton.clear();
    m_fades.clear();
    const Ref<BattleMainManager> battle = BattleMainManager::Instance();
    if (!battle || m_spriteBack.empty() || !m_spriteBack[0]) return;
    // The frame runs the view's width; what stands on it keeps to the view's left end.
    m_spriteBack[0]->SetSize({UIRoot::ViewSize().x, m_spriteBack[0]->Size().y});
    m_offset = (m_spriteBack[0]->Size().x - 960) * 0.5f;
    const bool east = battle->ownCorps() == BattleUtil::eCorps::East;
    m_spriteBack[0]->SetSpriteName(FRAME_NAME[east ? 0 : 1]);
    if (m_spriteBack.size() > 1 && m_spriteBack[1]) {
        m_spriteBack[1]->SetSpriteName(MARK_NAME[east ? 0 : 1]);
        m_spriteBack[1]->Object()->SetLocalPosition({m_spriteBack[0]->Size().x * 0.5f - 28, 12, 0});
    }
    if (m_RemainTimeBG) {
        m_RemainTimeBG->SetColor(battle->ownCorps() == BattleUtil::eCorps::East   ? kEastTime
                                 : battle->ownCorps() == BattleUtil::eCorps::West ? kWestTime
                                                                                  : kEnemyTime);
        m_RemainTimeBG->Object()->Parent()->SetLocalPosition({-m_offset, 0, 0});
    }
    const BattleUnitManager::List& own = battle->battle().units.EastOrWestList(
        battle->ownCorps() == BattleUtil::eCorps::East ? BattleUtil::eCorps::East : BattleUtil::eCorps::West);
    std::vector<BattleUnit*> living;
    // A side's towers stand among its units but take no turns.
    for (BattleUnit* unit : own) {
        if (unit && !unit->isDead() && !unit->IsBuilding()) living.push_back(unit);
    }
    if (living.empty()) return;
    if (line) TakeStoredPlaces(living, *line);
    m_UnitButton.push_back(MakeButton(*living.front(), 0, PlacePosition(0), L_SPRITE_MAGNI));
    m_UnitButton.front()->SetButtonDepths(kTopDepth + kDepthStep);
    m_preActivateUnitID = living.front()->serialID;
    for (size_t k = 1; k < living.size(); ++k) {
        const int place = static_cast<int>(k);
        m_UnitButton.push_back(MakeButton(*living[k], place, PlacePosition(place), SPRITE_MAGNI));
        m_UnitButton.back()->SetButtonDepths(kTopDepth - kDepthStep * (place - 1));
    }
    FitWaitingNames();
    for (int place = 2; place < std::ssize(m_UnitButton); ++place) FitName(place);
    SetSkillTurnLabel();
}

void BattleWaitPlayerController::AddUnitIcon(BattleUnit& unit) {
    const Ref<BattleMainManager> battle = BattleMainManager::Instance();
    if (!battle || unit.corps != battle->ownCorps()) return;
    const bool shown = std::ranges::any_of(m_UnitButton, [&](const Ref<BattleUnitIcon>& icon) {
        const auto held = icon ? icon->unit() : nullptr;
        return held && held->serialID == unit.serialID;
    });
    if (shown) return;
    // A revived unit waits at the end until the next re-layout, whatever the line's length.
    const Ref<BattleUnitIcon> icon = MakeButton(unit, 0, {-178 - m_offset, 0, -1}, SPRITE_MAGNI);
    icon->SetButtonDepths(kTopDepth);
    m_UnitButton.push_back(icon);
    FitWaitingNames();
}

void BattleWaitPlayerController::RemoveUnitIcon(const BattleUnit& unit) {
    const auto found = std::ranges::find_if(m_UnitButton, [&](const Ref<BattleUnitIcon>& icon) {
        const auto held = icon ? icon->unit() : nullptr;
        return held && held->uniqueID == unit.uniqueID;
    });
    if (found == m_UnitButton.end()) return;
    m_fades.erase(found->Get());
    (*found)->Object()->Destroy();
    m_UnitButton.erase(found);
}

void BattleWaitPlayerController::SetButtonPlace(BattleUnitIcon& icon, int place) const {
    icon.SetButtonDepths(kTopDepth - kDepthStep * place);
}

void BattleWaitPlayerController::FitWaitingNames() {
    FitNamesBeside(m_UnitButton.empty() ? nullptr : m_UnitButton.front().Get());
}

void BattleWaitPlayerController::FitNamesBeside(const BattleUnitIcon* large) {
    // Each waiting name keeps to the room of its button, and all of them print at one size: that at which the widest
    // fits, but never so small that it cannot be read. Made smaller each on its own, a short name would stand larger
    // than its neighbours. A name still too long at the smallest size is left to the fitting of the name after it.
    // The acting lord's large button has room enough beside it.
    constexpr float room = kNameLines * BUTTON_SIZE / SPRITE_MAGNI;
    std::vector<Label*> names;
    float widest = 0;
    for (const Ref<BattleUnitIcon>& icon : m_UnitButton) {
        Label* name = icon ? icon->nameLabel().Get() : nullptr;
        if (!name) continue;
        PrintWhole(*name);
        if (icon.Get() == large) {
            icon->LiftButtonName(0);
            FitActingName(*name);
            continue;
        }
        // The first waiting place's name stands on the lower line, under the caption of the order.
        icon->LiftButtonName((WaitingPlaceOf(*icon) - 1) % kNameLines == 0 ? 0 : kNameLineLift);
        name->SetFontSize(kWaitingName);
        names.push_back(name);
        widest = std::max(widest, name->PrintedSize().x);
    }
    if (names.empty()) return;
    // The widest name and the gap after it, both at the size looked for, just fill the room.
    const float fitting = kWaitingName * room / (widest + kWaitingName * kNameGapShare);
    const float size = std::clamp(fitting, kSmallestName, kWaitingName);
    for (Label* name : names) name->SetFontSize(size);
}

void BattleWaitPlayerController::FitActingName(Label& name) const {
    // The acting lord's name runs right from his large button towards the turns that his skills need, which stand
    // beside the button at the name's height: a name longer than the room left of their plate shrinks to it, so that
    // the plate never lies over it. The room is that of two skills, whose plate stands further left.
    if (m_SkillTurnBG.empty() || !m_SkillTurnBG[0]) return;
    const float plateLeft = kSkillTurnX - m_offset + kTwoSkillsPlateX - m_SkillTurnBG[0]->Object()->LocalScale().x / 2;
    const float nameLeft = PlacePosition(0).x + name.Object()->LocalPosition().x * L_SPRITE_MAGNI;
    const float room = (plateLeft - nameLeft) / L_SPRITE_MAGNI - kPlateGap;
    if (room <= 0 || name.PrintedSize().x <= room) return;
    name.SetLineWidth(room);
    name.SetShrinkToFit(true);
}

void BattleWaitPlayerController::FitName(int place) {
    // A name gives way to the one before it on its own line, which the first waiting place begins.
    if (place < 1 + kNameLines || place >= std::ssize(m_UnitButton)) return;
    const Ref<BattleUnitIcon>& icon = m_UnitButton[place];
    const Ref<Label>& previous = m_UnitButton[place - kNameLines]->nameLabel();
    const auto unit = icon->unit();
    if (!unit || !previous) return;
    const Ref<Label>& label = icon->nameLabel();
    const float glyph = label->FontSize() * SPRITE_MAGNI;
    const auto width = [&](const std::string& text) {
        label->SetText(text);
        return label->PrintedSize().x * SPRITE_MAGNI;
    };
    const float previousWidth = previous->PrintedSize().x * SPRITE_MAGNI;
    label->SetText(
        WaitPlayerOrder::FitName(unit->userName, previousWidth, kNameLines * BUTTON_SIZE, glyph * 0.5f, width));
}

void BattleWaitPlayerController::ResetUnitButton() {
    const int count = static_cast<int>(m_UnitButton.size());
    for (int place = 0; place < count; ++place) {
        BattleUnitIcon& icon = *m_UnitButton[place];
        const Ref<SceneObject>& object = icon.Object();
        object->SetName(fmt::format("Button_0{}", place));
        if (const auto unit = icon.unit()) icon.SetName(unit->userName);
        const Ref<TweenPosition> move = TweenOn<TweenPosition>(object);
        const Ref<TweenScale> grow = TweenOn<TweenScale>(object);
        if (m_MoveTween && m_MoveTween->animationCurve) move->animationCurve = m_MoveTween->animationCurve;
        move->from = object->LocalPosition();
        grow->from = object->LocalScale();
        Fade& fade = m_fades[&icon];
        fade = {1, 1, kSlideDone};
        const bool last = place == count - 1 && place != 0;
        if (place == 0) {
            move->to = PlacePosition(0);
            grow->to = {L_SPRITE_MAGNI, L_SPRITE_MAGNI, 1};
        } else if (last) {
            // The unit that has just acted leaves to the left and fades.
            move->to = object->LocalPosition() - Vector3{kLeaveDistance, 0, 0};
            grow->from = grow->to = {SPRITE_MAGNI, SPRITE_MAGNI, 1};
            fade = {1, 0, 0};
        } else {
            move->to = PlacePosition(place);
            grow->to = {SPRITE_MAGNI, SPRITE_MAGNI, 1};
        }
        move->ForceReset(true);
        move->Play(true);
        grow->ForceReset(true);
        if (!last) grow->Play(true);
        SetButtonPlace(icon, place);
        icon.SetAllAlpha(1);
    }
    FitWaitingNames();
    for (int place = 2; place < count; ++place) FitName(place);
    if (!m_disp) {
        m_bDispPlayerInfoInUpdate = true;
    } else if (m_USPlayerInfoTweenAlpha && m_USPlayerInfoTweenAlpha->Value() == 0) {
        m_USPlayerInfoTweenAlpha->ForceReset(true);
        m_USPlayerInfoTweenAlpha->Play(true);
    }
    if (const Ref<Label>& label = timeLabel()) {
        for (const Ref<UITweener>& tween : label->Object()->GetComponents<UITweener>()) tween->SetEnabled(false);
        if (const Ref<TweenPosition> at = label->Object()->GetComponent<TweenPosition>())
            label->Object()->SetLocalPosition(at->to);
        label->SetFontSize(24);
        label->SetAlpha(0);
    }
    ShowTimePlate(false);
    SetSkillTurnLabel();
}

void BattleWaitPlayerController::PlayTweenLastPos() {
    const int count = static_cast<int>(m_UnitButton.size());
    if (count < 2) return;
    // A lord who came in while the line settled stands behind the one who left it to the left; that one comes back
    // to his own place all the same, rather than leaving it empty until the line moves on.
    for (int place = 1; place < count - 1; ++place) {
        BattleUnitIcon& icon = *m_UnitButton[place];
        Fade& fade = m_fades[&icon];
        if (fade.to != 0) continue;
        const Ref<SceneObject>& object = icon.Object();
        const Ref<TweenPosition> move = TweenOn<TweenPosition>(object);
        move->from = PlacePosition(place + 1);
        move->to = PlacePosition(place);
        move->ForceReset(true);
        move->Play(true);
        object->SetLocalScale({SPRITE_MAGNI, SPRITE_MAGNI, 1});
        fade = {0, 1, 0};
    }
    BattleUnitIcon& icon = *m_UnitButton.back();
    const Ref<SceneObject>& object = icon.Object();
    const Ref<TweenPosition> move = TweenOn<TweenPosition>(object);
    move->from = {BUTTON_SIZE * static_cast<float>(count) - kFirstPlaceX - m_offset, 0, -1};
    move->to = PlacePosition(count - 1);
    move->ForceReset(true);
    move->Play(true);
    const Ref<TweenScale> grow = TweenOn<TweenScale>(object);
    grow->from = grow->to = {SPRITE_MAGNI, SPRITE_MAGNI, 1};
    grow->ForceReset(true);
    m_fades[&icon] = {0, 1, 0};
    object->SetLocalScale({SPRITE_MAGNI, SPRITE_MAGNI, 1});
}

void BattleWaitPlayerController::SetSkillTurnLabel() {
    const BattleUnit* unit = actionableUnit();
    if (!unit || !m_objSkillTurn) return;
    if (unit->isDead()) {
        m_objSkillTurn->SetActive(false);
        return;
    }
    m_objSkillTurn->SetActive(true);
    const bool two = unit->existSecondarySkill();
    m_objSkillTurn->SetLocalPosition({kSkillTurnX - m_offset, two ? 96.0f : 64.0f, 0});
    if (!m_SkillTurnBG.empty() && m_SkillTurnBG[0])
        m_SkillTurnBG[0]->Object()->SetLocalPosition({two ? kTwoSkillsPlateX : kOneSkillPlateX, -12, 1});
    const WaitPlayerOrder::SkillTurns turns = WaitPlayerOrder::SkillTurnsOf(*unit);
    SetSkillTurnStr(0, turns.first, 1);
    if (turns.first < 0) return;
    if (turns.second) {
        SetSkillTurnStr(1, *turns.second, 1);
    } else if (m_LabelSkillTurn01.size() > 1 && m_LabelSkillTurn01[0]) {
        m_LabelSkillTurn01[0]->Object()->Parent()->SetActive(false);
    }
}

void BattleWaitPlayerController::SetSkillTurnStr(int i, int turn, float alpha) {
    // The special forms always write the first pair and hide the second.
    const std::vector<Ref<Label>>& pair = turn < 0 || i == 0 ? m_LabelSkillTurn00 : m_LabelSkillTurn01;
    if (pair.size() < 2 || !pair[0] || !pair[1]) return;
    const Ref<Label>& number = pair[0];
    const Ref<Label>& word = pair[1];
    const auto group = [](const std::vector<Ref<Label>>& labels) {
        return labels.size() > 1 && labels[0] ? labels[0]->Object()->Parent() : Ref<SceneObject>{};
    };
    const auto tweensOn = [&](bool on) {
        for (const Ref<UITweener>& tween : word->Object()->GetComponents<UITweener>()) {
            if (on) tween->ForceReset(true);
            on ? tween->Play(true) : tween->SetEnabled(false);
        }
    };
    if (turn < 0) {
        if (const Ref<SceneObject> second = group(m_LabelSkillTurn01)) second->SetActive(false);
        if (const Ref<SceneObject> first = group(m_LabelSkillTurn00)) first->SetActive(true);
        number->Object()->SetActive(false);
        tweensOn(false);
        word->SetFontSize(17);
        if (turn == WaitPlayerOrder::SKILL_TURN_SEALED) {
            const BattleUnit* unit = actionableUnit();
            const bool east = unit && unit->corps == BattleUtil::eCorps::East;
            word->SetText("スキル封印");
            word->Object()->SetLocalPosition({6, -9, -5});
            word->SetColor(east ? Color{1, 0.6039216f, 0.6039216f, 1} : Color{0.28235295f, 0.6039216f, 1, 1});
            word->SetEffect(LabelEffect::Outline);
            word->SetEffectColor(east ? Color{0.49803922f, 0, 0, 1} : Color{0, 0, 0.49803922f, 1});
        } else {
            word->SetText("----");
            word->Object()->SetLocalPosition({4, -9, -5});
            word->SetColor({1, 1, 1, alpha});
            word->SetEffect(LabelEffect::None);
        }
        return;
    }
    if (const Ref<SceneObject> shown = group(pair)) shown->SetActive(true);
    if (turn == 0) {
        number->Object()->SetActive(false);
        word->SetText("発動可能");
        word->SetFontSize(17);
        word->Object()->SetLocalPosition({2, -9, -1});
        word->SetColor({1, 1, 0, 1});
        word->SetEffect(LabelEffect::None);
        tweensOn(true);
        return;
    }
    number->Object()->SetActive(true);
    number->SetText(FormatNumber(turn));
    number->SetSize(turn >= 10 ? Vector2{16, 24} : Vector2{24, 24});
    word->SetText("ターン");
    word->SetFontSize(17);
    word->Object()->SetLocalPosition({13, -11, -1});
    word->SetColor({0, 0, 0, 1});
    word->SetEffect(LabelEffect::Outline);
    word->SetEffectColor({1, 1, 1, 1});
    tweensOn(false);
}

void BattleWaitPlayerController::SetFirstUnitIconParent(bool up, int index) {
    if (m_effCnt > 0 || index < 0 || index >= std::ssize(m_UnitButton)) return;
    const Ref<SceneObject>& object = m_UnitButton[index]->Object();
    if (up) {
        object->SetParentKeepingPlace(Object()->Parent());
    } else {
        object->SetParent(m_Panel);
        object->SetLocalPosition(PlacePosition(0));
    }
    object->SetActive(false);
    object->SetActive(true);
}

void BattleWaitPlayerController::OnClickUnitButton(Ref<SceneObject> button) {
    const Ref<BattleMainManager> battle = BattleMainManager::Instance();
    if (!battle || !battle->isEndProc() || battle->isFinished || !m_disp) return;
    if (battle->mode() != BattleMode::EastTurn && battle->mode() != BattleMode::WestTurn) return;
    if (battle->state() == BattleState::WaitSelectUnit) return;
    if (GearWindow::Instance && GearWindow::Instance->isOpen()) return;
    // The tapped button is looked up in the line itself: a button's name may be out of date since the last reorder.
    const auto found = std::ranges::find_if(
        m_UnitButton, [&](const Ref<BattleUnitIcon>& icon) { return icon && icon->Object() == button; });
    if (found == m_UnitButton.end()) return;
    const std::shared_ptr<BattleUnit> unit = (*found)->unit();
    if (!unit) return;
    if (BattleUnit* current = battle->GetCurrentUnit()) {
        if (current == unit.get()) {
            if (unit->enteredMove || unit->enteredAction || battle->state() != BattleState::WaitTentativeMove) return;
            unit->gridPosBeforeMove = unit->GetGridPos();
            battle->PushProc_AfterMove();
            return;
        }
        if (IsBusy(*unit)) return;
        battle->PushProc_UnSelectUnit(true);
        battle->PushProc_SelectUnit(unit.get(), true, true);
        return;
    }
    if (IsBusy(*unit)) return;
    battle->PushProc_SelectUnit(unit.get(), true, true);
}

void BattleWaitPlayerController::OnTweenEnd(Ref<UITweener> tween) {
    m_disp = !tween->IsForward();
}

bool BattleWaitPlayerController::IsActionableUnit(const BattleUnit& unit) const {
    const BattleUnit* first = actionableUnit();
    return unit.isSelf && first && first->userID == unit.userID && first->deckID == unit.deckID && !unit.enteredMove &&
           !unit.enteredAction;
}

Ref<BattleUnitIcon> BattleWaitPlayerController::Get(int userID, int deckID) const {
    const auto found = std::ranges::find_if(m_UnitButton, [&](const Ref<BattleUnitIcon>& icon) {
        return icon && icon->userID() == userID && icon->deckID() == deckID;
    });
    return found == m_UnitButton.end() ? Ref<BattleUnitIcon>{} : *found;
}

void BattleWaitPlayerController::SetDispSkill(const BattleUnit& unit) {
    if (const Ref<BattleUnitIcon> icon = Get(unit.userID, unit.deckID)) icon->SetDispSkillSprite(unit, false);
}

void BattleWaitPlayerController::ChangeGageDisp(const BattleUnit& unit) {
    const Ref<BattleUnitIcon> icon = Get(unit.userID, unit.deckID);
    if (!icon) return;
    const float ratio = unit.maxHP > 0 ? static_cast<float>(unit.HP) / static_cast<float>(unit.maxHP) : 0;
    icon->ChangeGageDisp(ratio);
}

void BattleWaitPlayerController::SetHPGageDisp(const BattleUnit& unit) {
    const Ref<BattleUnitIcon> icon = Get(unit.userID, unit.deckID);
    if (!icon) return;
    icon->SetHPGageDisp(unit.maxHP > 0 ? static_cast<float>(unit.HP) / static_cast<float>(unit.maxHP) : 0);
}

void BattleWaitPlayerController::HideUSPlayerInfo() {
    if (m_USPlayerInfoTweenAlpha && m_USPlayerInfoTweenAlpha->Value() != 0) m_USPlayerInfoTweenAlpha->Play(false);
}

void BattleWaitPlayerController::Delete() {
    Object()->SetActive(false);
    m_disp = false;
    for (const Ref<BattleUnitIcon>& icon : m_UnitButton) {
        if (icon) icon->Object()->Destroy();
    }
    m_UnitButton.clear();
    m_fades.clear();
    m_effCnt = 0;
    m_unDispYelloCardUnit.reset();
}

// ---- The acting order and the countdown

BattleUtil::RaidActingLine BattleWaitPlayerController::Line() const {
    BattleUtil::RaidActingLine line{.openedTurn = m_openedTurn};
    for (const Ref<BattleUnitIcon>& icon : m_UnitButton) {
        if (const auto unit = icon ? icon->unit() : nullptr)
            line.places.push_back({.user_id = unit->userID, .deck_id = unit->deckID, .speed = unit->speed});
    }
    return line;
}

void BattleWaitPlayerController::ForwardNextPlayer(const std::vector<int>* waitTurn) {
    MoveLine(waitTurn, true);
}

void BattleWaitPlayerController::OpenTurn(int turn) {
    const bool opened = m_openedTurn == turn;
    m_openedTurn = turn;
    MoveLine(nullptr, !opened);
}

void BattleWaitPlayerController::MoveLine(const std::vector<int>* waitTurn, bool reorder) {
    if (m_UnitButton.empty()) return;
    if (!waitTurn && m_effCnt > 0) return;
    // Against the computer no server's list keeps the line: a unit that fell leaves it here, and comes back at the
    // end if it is revived.
    if (BattleEntryInfo::vsCPU()) {
        std::vector<std::shared_ptr<BattleUnit>> fallen;
        for (const Ref<BattleUnitIcon>& icon : m_UnitButton) {
            if (const auto unit = icon->unit(); unit && unit->isDead()) fallen.push_back(unit);
        }
        for (const auto& unit : fallen) RemoveUnitIcon(*unit);
        if (m_UnitButton.empty()) return;
    }
    const Ref<BattleMainManager> battle = BattleMainManager::Instance();
    if (!battle) return;
    m_stateCnt = WaitPlayerOrder::CountFor(battle->changeTime());
    if (const BattleUnit* first = actionableUnit()) m_preActivateUnitID = first->serialID;
    std::vector<BattleUnit*> units;
    for (const Ref<BattleUnitIcon>& icon : m_UnitButton) units.push_back(icon->unit().get());
    if (std::ranges::find(units, nullptr) != units.end()) return;
    // The order decides whose unit the lord may command, so its dice are the battle's, not the screen's.
    Random& dice = battle->battle().orderDice;
    if (reorder) {
        WaitPlayerOrder::Reorder(units, waitTurn, BattleEntryInfo::vsCPU(),
                                 [&dice](int low, int high) { return dice.Range(low, high + 1); });
    }
    std::ranges::stable_sort(m_UnitButton, [&](const Ref<BattleUnitIcon>& a, const Ref<BattleUnitIcon>& b) {
        return std::ranges::find(units, a->unit().get()) < std::ranges::find(units, b->unit().get());
    });
    ResetUnitButton();
    m_startWaitCnt = kSettleSeconds;
    m_waitCnt = kPauseSeconds;
}

void BattleWaitPlayerController::SetEjectLimits(const std::vector<int>& limits) {
    if (limits.empty()) return;
    std::vector<bool> cards;
    for (const Ref<BattleUnitIcon>& icon : m_UnitButton) cards.push_back(icon && icon->IsYellowCardShown());
    const auto change = WaitPlayerOrder::CardChangeOf(limits, cards);
    if (!change) return;
    const Ref<BattleUnitIcon>& icon = m_UnitButton[change->place];
    icon->PlayYellowCard(change->show);
    if (change->show) {
        // The figure takes its look from the unit's presence on its next frame.
        if (const auto unit = icon->unit()) unit->presenceState = 0;
        m_unDispYelloCardUnit.reset();
    } else {
        m_unDispYelloCardUnit = icon->unit();
    }
    m_effCnt = YELLOW_CARD_SECONDS;
    for (const Ref<BattleUnitIcon>& each : m_UnitButton) {
        const Ref<SceneObject>& object = each->Object();
        for (const Ref<UITweener>& tween : {Ref<UITweener>(object->GetComponent<TweenPosition>()),
                                            Ref<UITweener>(object->GetComponent<TweenScale>())}) {
            if (!tween || !tween->IsEnabled()) continue;
            tween->ForceReset(true);
            tween->SetEnabled(false);
        }
        m_fades[each.Get()] = {};
    }
    const BattleUnitIcon* large = nullptr;
    for (const Ref<BattleUnitIcon>& each : m_UnitButton) {
        const auto unit = each->unit();
        if (!unit || unit->serialID != m_preActivateUnitID) continue;
        each->Object()->SetLocalPosition({-388 - m_offset, unit->isSelf ? 74.0f : 24.0f, -1});
        each->Object()->SetLocalScale({L_SPRITE_MAGNI, L_SPRITE_MAGNI, 1});
        each->SetAllAlpha(1);
        each->SetName(unit->userName);
        large = each.Get();
    }
    // The buttons stand where the last reorder found them, and he stands large as the acting lord again: the names
    // take the fit of where they stand, or the lord who acts next would print his whole at a waiting button's place.
    for (const Ref<BattleUnitIcon>& each : m_UnitButton) {
        if (const auto unit = each->unit()) each->SetName(unit->userName);
    }
    FitNamesBeside(large);
    if (m_MoveTween) m_MoveTween->SetEnabled(false);
}

void BattleWaitPlayerController::SubtractStateCnt() {
    const Ref<BattleMainManager> battle = BattleMainManager::Instance();
    if (!battle) return;
    const int t = battle->changeTime();
    if (static_cast<float>(t + 1) > WaitPlayerOrder::kSlowCount) {
        m_stateCnt = static_cast<float>(2 * t - 10);
        return;
    }
    if (const Ref<Label>& label = timeLabel()) {
        for (const Ref<UITweener>& tween : label->Object()->GetComponents<UITweener>()) {
            tween->ForceReset(true);
            tween->Play(true);
        }
    }
    m_stateCnt = static_cast<float>(t + 1);
}

void BattleWaitPlayerController::ShowTimePlate(bool shown) {
    // The plate and its caption stand only while there is a time to show.
    if (m_RemainTimeBG) m_RemainTimeBG->Object()->SetActive(shown);
    if (!m_LabelRemainTime.empty() && m_LabelRemainTime[0]) m_LabelRemainTime[0]->Object()->SetActive(shown);
}

void BattleWaitPlayerController::ShowTime(bool pulse) {
    const Ref<Label>& label = timeLabel();
    if (!label) return;
    label->SetText(WaitPlayerOrder::CountText(m_stateCnt));
    label->SetAlpha(1);
    ShowTimePlate(true);
    if (!pulse) return;
    const Ref<TweenScale> beat = label->Object()->GetComponent<TweenScale>();
    if (beat && beat->IsEnabled()) return;
    for (const Ref<UITweener>& tween : label->Object()->GetComponents<UITweener>()) {
        tween->ForceReset(true);
        tween->Play(true);
    }
}

bool BattleWaitPlayerController::TakeEjectionWarning() {
    const Ref<BattleMainManager> battle = BattleMainManager::Instance();
    const BattleUnit* first = actionableUnit();
    if (!battle || m_DispWarningOut || !first || !first->isSelf || !m_UnitButton.front()->IsYellowCardShown())
        return false;
    if (battle->mode() != BattleMode::EastTurn && battle->mode() != BattleMode::WestTurn) return false;
    m_DispWarningOut = true;
    return true;
}

void BattleWaitPlayerController::ShowEjectionWarning() {
    const Ref<BattleMainManager> battle = BattleMainManager::Instance();
    if (!battle || !battle->m_animEffectManager || !battle->skillNameWindow()) return;
    // The skill caption stands high on this screen: the warning rises from under it over the middle of the board,
    // whatever the playback speed.
    battle->m_animEffectManager->ActivateUnitMessageEffect(
        battle->skillNameWindow()->Object()->Position(), {}, GameMessage::Get(Msg::UnitedSiegeWarningOut), {1, 1, 1, 1},
        0, true, {0, -kWarningUnderCaption, 0}, nullptr, clsCommonDefine::UiMiddleGame,
        BattleUnitMessage::eMoveType::FromUnder_ToUp, false, kWarningSeconds, UITweener::Style::Once, 1, 1, true);
}

float BattleWaitPlayerController::TakeClockStep() {
    const DateTime now = Clock::UtcNow();
    const float seconds =
        m_lastClock ? static_cast<float>(std::max(0.0, (now - *m_lastClock).TotalSeconds())) : Time::UnscaledDelta();
    m_lastClock = now;
    return seconds;
}

void BattleWaitPlayerController::Update() {
    const float clockSeconds = TakeClockStep();
    if (m_UnitButton.empty()) return;
    const Ref<BattleMainManager> battle = BattleMainManager::Instance();
    if (m_bDispPlayerInfoInUpdate && m_disp && m_USPlayerInfoTweenAlpha) {
        m_USPlayerInfoTweenAlpha->ForceReset(true);
        m_USPlayerInfoTweenAlpha->Play(true);
        m_bDispPlayerInfoInUpdate = false;
    }
    if (m_effCnt <= 0) {
        for (const Ref<BattleUnitIcon>& icon : m_UnitButton) {
            Fade& fade = m_fades[icon.Get()];
            if (fade.elapsed >= kSlideDone) continue;
            fade.elapsed += Time::UnscaledDelta();
            icon->SetAllAlpha(fade.from + (fade.to - fade.from) * Eased(fade.elapsed / kSlideDone));
        }
    }
    if (!battle) return;
    UpdateCountdown(clockSeconds);
}

void BattleWaitPlayerController::UpdateCountdown(float clockSeconds) {
    const Ref<BattleMainManager> battle = BattleMainManager::Instance();
    if (m_effCnt > 0) {
        m_effCnt -= Time::Delta();
        if (m_effCnt <= 0) EndYellowCardEffect();
        return;
    }
    const bool turn = battle->mode() == BattleMode::EastTurn || battle->mode() == BattleMode::WestTurn;
    if (m_startWaitCnt > 0) {
        m_startWaitCnt -= Time::Delta();
        if (m_startWaitCnt > 0) return;
        m_startWaitCnt = 0;
        PlayTweenLastPos();
        // Before the battle begins nobody acts against a clock: the bar shows its order, and no time.
        if (m_stateCnt >= 0 && battle->mode() != BattleMode::BattleNotStartedYet) ShowTime(false);
        if (TakeEjectionWarning()) ShowEjectionWarning();
        return;
    }
    // While another lord acts, the siege waits for the server's next history; his time runs on all the same.
    const bool othersTurn = battle->mode() == BattleMode::WaitNext && BattleEntryInfo::isUnitedSiege();
    if ((!turn && !othersTurn) || !battle->ExistAutoClipSetting()) return;
    if (m_waitCnt > 0) {
        m_waitCnt = std::max(0.0f, m_waitCnt - Time::Delta());
        return;
    }
    // Online the lord's time runs with the clock, as the server's does, also where frames come late; against the
    // computer it runs with the battle's frames.
    m_stateCnt = WaitPlayerOrder::Advance(m_stateCnt, BattleEntryInfo::vsCPU() ? Time::UnscaledDelta() : clockSeconds);
    if (m_stateCnt <= -1) {
        if (turn) return TimeOut();
        if (const Ref<Label>& label = timeLabel()) label->SetText("");
        return ShowTimePlate(false);
    }
    if (m_stateCnt >= 0) ShowTime(m_stateCnt <= WaitPlayerOrder::kSlowCount);
}

void BattleWaitPlayerController::TimeOut() {
    const Ref<BattleMainManager> battle = BattleMainManager::Instance();
    if (const Ref<Label>& label = timeLabel()) label->SetText("");
    ShowTimePlate(false);
    BattleUnit* unit = actionableUnit();
    if (!unit) return;
    // Against the computer the line leads with a unit that has acted only once all have: its act stands, and its
    // move is not decided a second time. A unit that has fallen since the line last moved has no move to decide.
    if (BattleEntryInfo::vsCPU() && (unit->enteredMove || unit->enteredAction || unit->isDead())) return;
    if (const Ref<BattleUnitObject> figure = BattleUnitObject::Of(*unit)) figure->CancelMoving();
    unit->ClearTurnHistory();
    if (BattleEntryInfo::vsCPU()) {
        // In a local raid the unit whose time ran out stays where it stood: its move is decided for it, and the unit
        // that the player had picked is his again afterwards.
        if (battle) {
            BattleUnit* picked = battle->GetCurrentUnit();
            battle->SetCurrentUnit(unit);
            battle->PushProc(std::make_shared<PROC_OnClickDecideDest>());
            battle->PushProc(std::make_shared<PROC_SetCurrentUnit>(picked));
        }
        m_UnitButton.front()->PlayYellowCard(true);
        m_startWaitCnt = kRetrySettleSeconds;
        m_waitCnt = kPauseSeconds;
        return;
    }
    // Online the siege flow asks the server what followed once its deadline has passed; the bar only slides away
    // with the player's own button lifted out, to take its card.
    if (unit->isSelf && battle) battle->HideWaitPlayer(true);
}

void BattleWaitPlayerController::EndOwnTime() {
    // The count stays run out, so that it shows no more until the line moves on.
    m_stateCnt = -1;
    if (const Ref<Label>& label = timeLabel()) label->SetText("");
    ShowTimePlate(false);
    BattleUnit* unit = actionableUnit();
    if (!unit || !unit->isSelf) return;
    if (const Ref<BattleUnitObject> figure = BattleUnitObject::Of(*unit)) figure->CancelMoving();
    unit->ClearTurnHistory();
    if (const Ref<BattleMainManager> battle = BattleMainManager::Instance()) battle->HideWaitPlayer(true);
}

void BattleWaitPlayerController::EndYellowCardEffect() {
    m_effCnt = 0;
    const std::shared_ptr<BattleUnit> leaving = m_unDispYelloCardUnit.lock();
    int leavingPlace = -1;
    for (int place = 0; place < std::ssize(m_UnitButton); ++place) {
        const bool isLeaving = leaving && m_UnitButton[place]->unit() == leaving;
        if (isLeaving) leavingPlace = place;
        if (!leaving || isLeaving) {
            m_UnitButton[place]->Object()->SetParentKeepingPlace(m_Panel);
        }
    }
    ResetUnitButton();
    const Ref<BattleMainManager> battle = BattleMainManager::Instance();
    if (battle) {
        if (battle->mode() == BattleMode::PlayingEnemyAction) {
            battle->HideWaitPlayer(false);
        } else if (!leaving) {
            battle->DispWaitPlayer();
        } else if (battle->mode() == BattleMode::PlayingAllyAction) {
            battle->HideWaitPlayer(false);
        } else if (leaving->isSelf) {
            battle->DispWaitPlayer();
        }
    }
    if (leavingPlace >= 0) m_UnitButton[leavingPlace]->HideYellowCard();
    m_unDispYelloCardUnit.reset();
}

}  // namespace tw
