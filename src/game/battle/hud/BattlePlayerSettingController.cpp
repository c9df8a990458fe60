/*
 * Draws the player's row of unit buttons and turns a click on one into selecting that unit or
 * confirming its place. createPlayerList gathers the units and must run before Init, which pairs
 * them with buttons, counts them in m_playerUnitNum and decides whether the row scrolls. Later
 * updates look a unit up through SearchID and repaint its button. m_disp is set when the row's
 * tween ends backward and cleared when it ends forward or on Delete; while it is false,
 * UpdateAllButton does nothing and a click pushes no procedure from here. Units are held weakly,
 * so the row does not keep them alive.
 */
#include "game/battle/hud/BattlePlayerSettingController.h"

#include <algorithm>

#include "base/Number.h"
#include "engine/input/BoxCollider.h"
#include "game/battle/flow/BattleMainManager.h"
#include "game/battle/hud/BattleStatusText.h"
#include "game/battle/units/BattleUnitObject.h"
#include "game/gear/GearWindow.h"
#include "game/rules/BattleUnit.h"
#include "widgets/Label.h"
#include "widgets/Panel.h"
#include "widgets/Sprite.h"
#include "widgets/Tweens.h"
#include "widgets/UIDraggablePanel.h"

namespace tw {
namespace {

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kBlack{0, 0, 0, 1};
constexpr Color kReady{1, 0.9215686f, 0.0156863f, 1};
constexpr Color kGrey = Color::FromBytes(196, 196, 196);
constexpr Color kReinforceEast = Color::FromBytes(240, 102, 3);
constexpr Color kReinforceWest = Color::FromBytes(2, 146, 157);
constexpr Color kSealedEast = Color::FromBytes(255, 154, 154);
constexpr Color kSealedOther = Color::FromBytes(154, 154, 154);
/// The alpha of what cannot be used now: a dead unit's button, and the number of a unit that has acted.
constexpr float kDimmed = 0.45f;
/// The rows' heights: one skill, or the first and second of two.
constexpr float kRowSingle = -19, kRowFirst = -10, kRowSecond = -23;

bool IsPlayersTurn(const BattleMainManager& battle) {
    // Without a regulation the turn is not asked for at all, and the answer is no.
    return battle.battle().settings.regulation && battle.battle().isMyTurn();
}

int FrameIndex(const BattleUnit& unit, BattleUtil::eCorps corps) {
    const int side = corps == BattleUtil::eCorps::East ? 0 : 1;
    // Index into FRAME_NAME: 0 and 1 are East and the other side, 2 and 3 the same sides for a
    // partyID above 0. A West unit with partyID 1 gets 3.
    return unit.partyID > 0 ? side + 2 : side;
}

}  // namespace

// m_SPIcon may be absent and is tested before each use in this file; the base, number and light
// are used without a test.
DEFINE_COMPONENT(PlayerUnitButton) {
    BINDS(m_base, m_number, m_skillTurn, m_skillTurnNum, m_light);
    SETTINGS(m_SPIcon);
}

DEFINE_COMPONENT(BattlePlayerSettingController) {
    BINDS(m_PlayerUnitButton, m_grid, m_tween);
    SETTINGS(m_Panel, m_MoveTween, m_Arrows, m_SpriteBG);
    HANDLERS(OnClickPlayerUnitButton, OnTweenEnd, OnMoveTweenEnd);
}

// ---- One button

void PlayerUnitButton::unit(BattleUnit* unit) {
    // The button only observes its unit. Null clears it, which makes SetSkillTurnLabel and clicks
    // pass the button over.
    m_unit = unit ? unit->weak_from_this() : std::weak_ptr<BattleUnit>();
}

void PlayerUnitButton::setNumberColor(Color color) {
    m_number->SetColor(color);
}

void PlayerUnitButton::SetRow(size_t row, eForm form, int value, float y, float alpha) {
    // A row needs both its text and its count label; a layout that lacks either leaves the row
    // untouched.
    if (row >= m_skillTurn.size() || row >= m_skillTurnNum.size()) return;
    const Ref<Label>& count = m_skillTurnNum[row];
    const Ref<Label>& text = m_skillTurn[row];
    count->Object()->SetActive(form == eForm::Turns);
    text->Object()->SetActive(true);
    // The tweens are stopped for every form, so that a row that was ready does not go on animating
    // under another text. The ready form starts them again below.
    for (const Ref<UITweener>& tween : text->Object()->GetComponents<UITweener>()) tween->SetEnabled(false);
    switch (form) {
        case eForm::Turns:
            count->SetText(FormatNumber(value));
            count->Object()->SetLocalPosition({-17, y, -1});
            text->SetText("ターン");
            // Two digits take more room, so from 10 on the word is set narrower, 10 instead of 12,
            // and moved 3 to the right.
            text->SetSize(value > 9 ? Vector2{10, 12} : Vector2{12, 12});
            text->Object()->SetLocalPosition({value > 9 ? 9.0f : 6.0f, y, -1});
            text->SetColor(kBlack);
            text->SetEffect(LabelEffect::Outline);
            break;
        case eForm::Ready:
            text->SetText("発動可能");
            text->SetSize({12, 12});
            text->Object()->SetLocalPosition({0, y, -1});
            text->SetColor(kReady);
            text->SetEffect(LabelEffect::None);
            for (const Ref<UITweener>& tween : text->Object()->GetComponents<UITweener>()) {
                tween->ForceReset(true);
                tween->Play(true);
            }
            break;
        case eForm::None:
            text->SetText("----");
            text->SetSize({12, 12});
            // This form and the sealed one take the whole button for themselves and ignore y,
            // standing at the height of a single row.
            text->Object()->SetLocalPosition({0, kRowSingle, -1});
            text->SetColor({1, 1, 1, alpha});
            text->SetEffect(LabelEffect::None);
            break;
        case eForm::Sealed: {
            // The colour depends on the owner's side. If the unit is gone, the colour for the
            // other side is used.
            const std::shared_ptr<BattleUnit> owner = m_unit.lock();
            text->SetText("スキル封印");
            text->SetSize({10, 12});
            text->Object()->SetLocalPosition({0, kRowSingle, -1});
            text->SetColor(owner && owner->corps == BattleUtil::eCorps::East ? kSealedEast : kSealedOther);
            text->SetEffect(LabelEffect::Outline);
            break;
        }
    }
}

void PlayerUnitButton::SetSkillTurnStr(const std::vector<int>& turn, float alpha) {
    // An empty list keeps whatever the rows show now.
    if (turn.empty()) return;
    const auto hideRow = [&](size_t row) {
        if (row < m_skillTurn.size()) m_skillTurn[row]->Object()->SetActive(false);
        if (row < m_skillTurnNum.size()) m_skillTurnNum[row]->Object()->SetActive(false);
    };
    // A count of 1 or more is still waiting; 0 means the skill can be used. The special markers
    // must therefore be tested before this is applied.
    const auto formOf = [](int value) { return value >= 1 ? eForm::Turns : eForm::Ready; };
    if (turn.size() == 1) {
        const int value = turn[0];
        if (value == SKILL_TURN_UNDISP) {
            SetRow(0, eForm::None, 0, kRowSingle, alpha);
        } else if (value == SKILL_TURN_SEALED) {
            SetRow(0, eForm::Sealed, 0, kRowSingle, alpha);
        } else {
            SetRow(0, formOf(value), value, kRowSingle, alpha);
        }
        hideRow(1);
        return;
    }
    // One seal covers both skills, so a single line replaces the two rows.
    if (turn[0] == SKILL_TURN_SEALED) {
        SetRow(0, eForm::Sealed, 0, kRowSingle, alpha);
        hideRow(1);
        return;
    }
    // For {3, 0} the upper row at -10 shows three turns and the lower one at -23 shows the ready
    // text.
    SetRow(0, formOf(turn[0]), turn[0], kRowFirst, alpha);
    SetRow(1, formOf(turn[1]), turn[1], kRowSecond, alpha);
}

// ---- The row

void BattlePlayerSettingController::Start() {
    SetActive(false);
    m_disp = false;
}

void BattlePlayerSettingController::createPlayerList() {
    // Cleared before the battle is looked up, so without a battle the list ends up empty and not
    // stale.
    m_PlayerUnits.clear();
    const Ref<BattleMainManager> battle = BattleMainManager::Instance();
    if (!battle) return;
    std::vector<BattleUnit*> units = battle->GetPlayerUnit();
    // A stable sort keeps units with equal deckID in the order in which the battle gave them, so
    // their numbers do not change places between calls.
    std::ranges::stable_sort(units, {}, &BattleUnit::deckID);
    for (BattleUnit* unit : units) m_PlayerUnits.push_back(unit->weak_from_this());
}

std::vector<BattleUnit*> BattlePlayerSettingController::GetPlayerUnits() const {
    std::vector<BattleUnit*> units;
    for (const std::weak_ptr<BattleUnit>& unit : m_PlayerUnits) {
        // Units that no longer exist are left out. The plain pointers own nothing, so callers
        // should use them at once and not store them.
        if (const std::shared_ptr<BattleUnit> alive = unit.lock()) units.push_back(alive.get());
    }
    return units;
}

std::pair<std::vector<int>, float> BattlePlayerSettingController::SkillTurns(const BattleUnit& unit) {
    using B = PlayerUnitButton;
    if (unit.isDead()) return {{B::SKILL_TURN_UNDISP}, 0.5f};
    // The order of the tests sets the priority: death hides everything, and a seal hides the
    // counts. With two skills the seal is tested before a missing row, with one skill after it, so
    // a unit without a skill shows dashes and not a seal.
    const bool sealed = unit.GetStatusChange().seal_skill >= 1;
    if (unit.existSecondarySkill() && unit.GetBattleSkillID(1) != -1) {
        const BattleSkillParam::Ptr first = BattleStatusText::SkillAt(unit.GetBattleSkillID(0), unit.intelligence);
        const BattleSkillParam::Ptr second = BattleStatusText::SkillAt(unit.GetBattleSkillID(1), unit.intelligence);
        if (sealed) return {{B::SKILL_TURN_SEALED}, 1};
        // A skill row that the table lacks counts as no skill.
        if (!first || !second) return {{B::SKILL_TURN_UNDISP}, 1};
        // Both skills draw on the same points: costs of 5 and 8 with 3 points held give {2, 5}.
        return {{first->m_SkillPoint - unit.skillpoint, second->m_SkillPoint - unit.skillpoint}, 1};
    }
    const BattleSkillParam::Ptr skill = BattleStatusText::SkillAt(unit.GetBattleSkillID(0), unit.intelligence);
    if (!skill) return {{B::SKILL_TURN_UNDISP}, 1};
    if (sealed) return {{B::SKILL_TURN_SEALED}, 1};
    // Once the points reach the cost the count stays at 0, so a single skill that is overfilled
    // still reads as ready.
    return {{unit.skillpoint < skill->m_SkillPoint ? skill->m_SkillPoint - unit.skillpoint : 0}, 1};
}

void BattlePlayerSettingController::SetSkillTurnLabel(int index) {
    const Ref<PlayerUnitButton>& button = m_PlayerUnitButton[index];
    // Both texts are put back to the start of their tweens before the new form is set, even when
    // the button has no unit. SetRow later restarts the tweens of a row that is ready.
    for (const Ref<Label>& text : button->m_skillTurn) {
        for (const Ref<UITweener>& tween : text->Object()->GetComponents<UITweener>()) {
            tween->ForceReset(true);
            tween->SetEnabled(false);
        }
    }
    const BattleUnit* unit = button->unit();
    if (!unit) return;
    const auto [turns, alpha] = SkillTurns(*unit);
    button->SetSkillTurnStr(turns, alpha);
}

void BattlePlayerSettingController::Init() {
    const Ref<BattleMainManager> battle = BattleMainManager::Instance();
    const std::vector<BattleUnit*> units = GetPlayerUnits();
    // The row has eleven buttons; units beyond them get none.
    m_playerUnitNum =
        std::min({static_cast<int>(units.size()), PLAYER_MAX, static_cast<int>(m_PlayerUnitButton.size())});
    if (m_playerUnitNum == 0 || !battle) {
        // A count of zero also makes SearchID answer -1 and empties the loops over the row, so
        // later calls do nothing. Whether the row is shown stays as it was.
        m_playerUnitNum = 0;
        return;
    }
    const bool myTurn = IsPlayersTurn(*battle);
    for (int i = 0; i < m_playerUnitNum; ++i) {
        BattleUnit& unit = *units[i];
        const Ref<PlayerUnitButton>& button = m_PlayerUnitButton[i];
        button->SetActive(true);
        button->m_light->Object()->SetActive(false);
        button->m_base->SetColor(kWhite);
        button->m_base->SetSpriteName(myTurn ? FRAME_INACTIVE : FRAME_NAME[FrameIndex(unit, unit.corps)]);
        const std::string number = FormatNumber(i + 1);
        const float y = unit.existSecondarySkill() ? 6.0f : 2.0f;
        const bool east = unit.corps == BattleUtil::eCorps::East;
        if (unit.partyID < 1) {
            button->m_number->Object()->SetLocalPosition({0, y, -2});
            button->m_number->SetText(unit.isAllied ? "援" : number);
            button->m_number->SetColor(east ? Color{1, 0, 0, 1} : Color{0, 0, 1, 1});
        } else {
            button->m_number->Object()->SetLocalPosition({1, y, -2});
            button->m_number->SetText("援" + number);
            button->m_number->SetColor(east ? kReinforceEast : kReinforceWest);
        }
        button->m_number->SetEffectDistance({4, 4});
        // Full alpha comes before the skill text, whose dashes carry an alpha of their own, 0.5
        // for a dead unit; the other way round this call would wipe it out.
        SetAlphaAll(i, 1);
        if (const Ref<BoxCollider> collider = button->Object()->GetComponent<BoxCollider>()) collider->SetEnabled(true);
        // Must come before SetSkillTurnLabel, which reads the unit from the button.
        button->unit(&unit);
        SetSkillTurnLabel(i);
        if (button->m_SPIcon) button->m_SPIcon->Object()->SetActive(unit.existSPUnit());
    }
    for (int i = m_playerUnitNum; i < static_cast<int>(m_PlayerUnitButton.size()); ++i) {
        m_PlayerUnitButton[i]->SetActive(false);
        // Spare buttons let go of their unit, so that none from an earlier, longer row remains on
        // them.
        m_PlayerUnitButton[i]->unit(nullptr);
    }
    // Runs after the whole row is built, and settles the frame and the number's alpha by whether
    // the unit has already moved or acted and by whose turn it is.
    for (int i = 0; i < m_playerUnitNum; ++i) UpdateButton(*units[i], units[i]->enteredMove || units[i]->enteredAction);

    const bool scrolls = m_playerUnitNum > DISP_NUM;
    for (const Ref<SceneObject>& arrow : m_Arrows) arrow->SetActive(scrolls);
    if (m_SpriteBG) m_SpriteBG->Object()->SetActive(scrolls);
    if (m_Panel) {
        // A disabled panel also makes StartMoveTween return at once, so a row that fits never
        // moves. Exactly DISP_NUM units still fit.
        m_Panel->SetEnabled(scrolls);
        if (const Ref<Panel> clip = m_Panel->Object()->GetComponent<Panel>()) {
            clip->SetClipping(scrolls ? Clipping::Soft : Clipping::None);
        }
    }
    // A short row starts 48 further left for each button added: one button gives 0, three give
    // -96. A scrolling row has the fixed start -240, the same as six buttons would give.
    const float x = scrolls ? -240.0f : 48 - 48 * static_cast<float>(m_playerUnitNum);
    m_grid->SetLocalPosition({x, m_grid->LocalPosition().y, 0});
    SetActive(true);
}

int BattlePlayerSettingController::SearchID(const BattleUnit& unit) const {
    for (int i = 0; i < static_cast<int>(m_PlayerUnits.size()) && i < m_playerUnitNum; ++i) {
        const std::shared_ptr<BattleUnit> listed = m_PlayerUnits[i].lock();
        // Units are compared by IsSameUnit and not by address, so another object for the same unit
        // also finds its button. Units past the last button give -1.
        if (listed && listed->IsSameUnit(unit)) return i;
    }
    return -1;
}

void BattlePlayerSettingController::SetAlphaAll(int index, float alpha) {
    const Ref<PlayerUnitButton>& button = m_PlayerUnitButton[index];
    // Inactive widgets are included, so that a hidden light or skill row has the right alpha when
    // it is shown later.
    for (const Ref<Widget>& widget : button->Object()->GetComponentsInChildren<Widget>(Search::IncludeInactive)) {
        widget->SetAlpha(alpha);
    }
}

void BattlePlayerSettingController::SetDispDeadIcon(int index) {
    SetAlphaAll(index, kDimmed);
    const Ref<PlayerUnitButton>& button = m_PlayerUnitButton[index];
    // A dead unit's button takes no more touches; Init switches the collider on again.
    if (const Ref<BoxCollider> collider = button->Object()->GetComponent<BoxCollider>()) collider->SetEnabled(false);
    // SetColor replaces the alpha too, so the dimmed value has to be given again with the grey.
    if (button->m_SPIcon) button->m_SPIcon->SetColor({kGrey.r, kGrey.g, kGrey.b, kDimmed});
}

void BattlePlayerSettingController::UpdateButton(const BattleUnit& unit, bool endAction) {
    const int index = SearchID(unit);
    const Ref<BattleMainManager> battle = BattleMainManager::Instance();
    if (index < 0 || !battle) return;
    const Ref<PlayerUnitButton>& button = m_PlayerUnitButton[index];
    // White has full alpha, so it must be set before a dead unit is dimmed and not after.
    button->m_base->SetColor(kWhite);
    if (unit.isDead()) SetDispDeadIcon(index);
    if (!endAction && IsPlayersTurn(*battle)) {
        button->m_base->SetSpriteName(FRAME_NAME[FrameIndex(unit, battle->ownCorps())]);
        button->m_number->SetAlpha(1);
        if (button->m_SPIcon) button->m_SPIcon->SetColor(kWhite);
    } else {
        button->m_base->SetSpriteName(FRAME_INACTIVE);
        button->m_number->SetAlpha(kDimmed);
        if (button->m_SPIcon) button->m_SPIcon->SetColor(kGrey);
    }
    button->m_light->Object()->SetActive(false);
}

void BattlePlayerSettingController::UpdateAllButton(bool endAction) {
    if (!m_disp) return;
    for (BattleUnit* unit : GetPlayerUnits()) UpdateButton(*unit, endAction);
}

void BattlePlayerSettingController::UpdateButtonLight(const BattleUnit& unit, bool disp) {
    const int index = SearchID(unit);
    if (index >= 0) m_PlayerUnitButton[index]->m_light->Object()->SetActive(disp);
}

void BattlePlayerSettingController::StartMoveTween(int index) {
    if (!m_Panel || !m_Panel->IsEnabled() || !m_MoveTween) return;
    const float x = m_Panel->Object()->LocalPosition().x;
    // These three tests leave the row alone when it already stands where it should for the button:
    // at its start for the first, not scrolled beyond the button's own offset for the next four,
    // and past -480 for the rest.
    if (index == 0 && x == 0) return;
    if (index >= 1 && index <= 4 && x >= -BUTTON_SIZE * static_cast<float>(index)) return;
    if (index >= 5 && x < -480) return;
    float target = 240 - BUTTON_SIZE * static_cast<float>(index);
    // Index 0 would aim at 240, and this holds it at 0. The next line stops the row at its other
    // end; since the panel is enabled only with more than DISP_NUM units, that limit is below 0
    // and the two cannot cross.
    target = std::min(target, 0.0f);
    target = std::max(target, static_cast<float>(DISP_NUM - m_playerUnitNum) * BUTTON_SIZE);
    const Vector3 from = m_MoveTween->Object()->LocalPosition();
    // The tween starts from where the row stands now, so a call in the middle of a movement
    // carries on without a jump.
    m_MoveTween->from = from;
    m_MoveTween->to = {target, from.y, from.z};
    m_MoveTween->ForceReset(true);
    m_MoveTween->Play(true);
}

void BattlePlayerSettingController::FollowMoveTween() {
    if (!m_Panel || !m_MoveTween) return;
    const Ref<Panel> clip = m_Panel->Object()->GetComponent<Panel>();
    if (!clip) return;
    Vector4 range = clip->ClipRange();
    // The clip range moves against the row by the same amount, so the visible window stays put
    // while the buttons pass under it: at x = -96 its centre is 96.
    range.x = -m_MoveTween->Object()->LocalPosition().x;
    clip->SetClipRange(range);
}

void BattlePlayerSettingController::Update() {
    if (m_MoveTween && m_MoveTween->IsEnabled()) FollowMoveTween();
}

void BattlePlayerSettingController::OnMoveTweenEnd(Ref<UITweener>) {
    // Update follows only while the tween is enabled, so the end position is taken over once more
    // here.
    FollowMoveTween();
}

void BattlePlayerSettingController::Delete() {
    // Nothing is destroyed: the row is hidden, and the units and their buttons stay paired.
    SetActive(false);
    m_disp = false;
}

void BattlePlayerSettingController::OnTweenEnd(Ref<UITweener> tween) {
    // Forward is the way out, so the row counts as shown only after the tween has run backward to
    // its end.
    if (tween->IsForward()) {
        m_disp = false;
        return;
    }
    m_disp = true;
    for (int i = 0; i < m_playerUnitNum; ++i) {
        SetSkillTurnLabel(i);
        // Resets the whole button to full alpha, after which dead units are dimmed again below;
        // the order matters because both write the same widgets.
        SetAlphaAll(i, 1);
        const BattleUnit* unit = m_PlayerUnitButton[i]->unit();
        if (unit && unit->isDead()) {
            m_PlayerUnitButton[i]->m_base->SetColor(kWhite);
            SetDispDeadIcon(i);
        }
    }
}

void BattlePlayerSettingController::OnClickPlayerUnitButton(Ref<SceneObject> button) {
    const Ref<BattleMainManager> battle = BattleMainManager::Instance();
    if (!battle || battle->hiddenUIMode == BattleHiddenUI::All) return;
    if (GearWindow::Instance && GearWindow::Instance->isOpen()) return;
    // The button is found in the row itself, so that its name cannot point at another unit's place.
    int index = 0;
    for (int i = 0; i < m_playerUnitNum; ++i) {
        if (m_PlayerUnitButton[i]->Object() == button) index = i;
    }
    BattleUnit* unit = m_PlayerUnitButton[index]->unit();
    // The disabled collider of a dead unit is not relied on alone: the unit may have died since
    // its button was last painted.
    if (!unit || unit->isDead()) return;
    // The row stands on the screen while the lord's turn opens: a touch then chooses the unit once the opening ends.
    if (battle->HoldTouchWhileOpening(*unit)) return;
    if (!m_disp || (m_tween && m_tween->IsEnabled())) return;
    if (!battle->isEndProc() || battle->isFinished || battle->state() == BattleState::WaitSelectUnit) return;
    for (const Ref<PlayerUnitButton>& each : m_PlayerUnitButton) each->m_light->Object()->SetActive(false);
    m_PlayerUnitButton[index]->m_light->Object()->SetActive(true);
    if (BattleUnit* current = battle->GetCurrentUnit()) {
        if (current == unit) {
            if (unit->enteredMove || unit->enteredAction || battle->state() != BattleState::WaitTentativeMove) return;
            // Touching the selected unit again confirms the place it stands on. Its present cell
            // becomes the one it counts as having moved from, and the battle goes on to the step
            // after a move.
            unit->gridPosBeforeMove = unit->GetGridPos();
            battle->PushProc_AfterMove();
            return;
        }
        const Ref<BattleUnitObject> figure = BattleUnitObject::Of(*current);
        if (figure && figure->IsMoving()) return;
        // The old unit's deselection is pushed before the new unit's selection. While the old
        // unit's figure is still moving, neither is pushed.
        battle->PushProc_UnSelectUnit(true);
    }
    battle->PushProc_SelectUnit(unit, true, true);
}

}  // namespace tw
