#include "game/battle/hud/BattleUnitIcon.h"

#include <algorithm>

#include "engine/Time.h"
#include "engine/input/BoxCollider.h"
#include "game/battle/command/InfoSteps.h"
#include "game/battle/flow/BattleMainManager.h"
#include "game/battle/hud/BattleStatusText.h"
#include "game/battle/hud/ReplayWindow.h"
#include "game/battle/hud/detail/SkillRecordWindow.h"
#include "game/battle/view/BattleBuildingObject.h"
#include "game/battle/view/BattleMapChipManager.h"
#include "game/battle/view/BattleObject.h"
#include "game/core/assets/SmallIconLoader.h"
#include "game/data/BattleEntryInfo.h"
#include "game/data/SystemDataManager.h"
#include "game/gear/GearWindow.h"
#include "game/master/GearData.h"
#include "game/rules/BattleUnit.h"
#include "game/ui/CommonBlackBoardController.h"
#include "widgets/Atlas.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"
#include "widgets/Tweens.h"
#include "widgets/UIButtonMessageLight.h"

namespace tw {
namespace {

/// The badge's parts, in chip pixels: a face square with the name beside it and the gauge under the name.
constexpr float kFace = 30, kHeight = 34, kNameSize = 15, kGaugeWidth = 60, kGaugeHeight = 6;
constexpr float kNameEdge = 1.5f;
/// The frame is as wide as the name plus this room for the face and the edges.
constexpr float kFrameRoom = 44;
/// Icons are drawn over the figures of every unit.
constexpr int kDepth = 600;
constexpr float kBattleFramesPerSecond = 30;
constexpr Color kNameColour{1, 1, 1, 1};
constexpr Color kAboveMax{0, 1, 0, 1};
constexpr Color kLostShade{0.25f, 0.25f, 0.25f, 0.85f};
constexpr Color kRecovery{0, 1, 0.5529f, 1};
/// A preview that shows any damage shows at least this much; the lowest and highest damage take turns this often.
constexpr float kPreviewFloor = 0.02f, kMinMaxSeconds = 1.2f;
/// The hit-by-hit preview takes a hit this often, and pauses this long between its passes.
constexpr float kPingpongStep = 0.15f, kPingpongWaitMax = 1.5f, kPingpongPause = 0.75f;
/// The status marks stand in a row over the badge's right end, shown a little larger than drawn.
constexpr float kMarkSize = 12, kMarkStep = 13, kMarkShown = 1.2f;
/// The touch area of a status mark, in the mark's own size.
constexpr float kMarkTouch = 1.4f;
/// How long the marks of a cancel wait before they shrink, and how long they shrink.
constexpr float kCancelWait = 2.5f, kShrinkSeconds = 0.8f;
/// How high a chosen unit's badge bobs.
constexpr float kBobHeight = 6;
/// The balloon: its text's size, the room round the text, and how long it takes to open.
constexpr float kMessageSize = 13, kBalloonRoom = 36, kBalloonHeight = 24, kBalloonSeconds = 0.25f;
constexpr Color kGrey{0.5f, 0.5f, 0.5f, 1};
constexpr Color kBackGrey{0.502f, 0.502f, 0.502f, 1};
constexpr Vector2 kEquipSize{16, 10};
constexpr Color kNewComment{0, 1, 0, 1};

float Px() {
    return BattleMapChipManager::chipScale();
}

/// The waiting bar's button, in its own units before the bar scales it: a face square, the name over it, the gauge
/// under it.
constexpr float kButtonFace = 44, kButtonFrame = 50, kButtonName = 11, kButtonGauge = 46;
constexpr const char* kHudAtlas = "BattleHud";
constexpr Vector2 kCardSize{14, 19};
/// A card drops from this many times its size, and comes and goes over this long.
constexpr float kCardDrop = 2.5f, kCardSeconds = 0.5f;

struct CorpsColours {
    Color frame, back;
};

CorpsColours ColoursOf(BattleUtil::eCorps corps) {
    switch (corps) {
        case BattleUtil::eCorps::East: return {Color::FromBytes(255, 31, 24), Color::FromBytes(255, 80, 80)};
        case BattleUtil::eCorps::West: return {Color::FromBytes(16, 140, 255), Color::FromBytes(80, 80, 255)};
        case BattleUtil::eCorps::Enemy: return {Color::FromBytes(255, 31, 255), Color::FromBytes(255, 80, 255)};
    }
    return {Color::FromBytes(16, 196, 35), Color::FromBytes(40, 196, 40)};
}

bool IsTowerLike(eUnitType type) {
    switch (type) {
        case eUnitType::Tower:
        case eUnitType::Gate:
        case eUnitType::Turrent:
        case eUnitType::Yagura:
        case eUnitType::ReinforceYagura: return true;
        default: return false;
    }
}

/// A building's picture; `atSetUp` gives a neutral tower its own colour, which a later change of side replaces.
const char* BuildingFace(eUnitType type, BattleUtil::eCorps corps, bool atSetUp) {
    if (type == eUnitType::Headquarters || type == eUnitType::Tenshu) {
        return corps == BattleUtil::eCorps::West ? BattleBuildingObject::IconSpriteName_westHead
                                                 : BattleBuildingObject::IconSpriteName_eastHead;
    }
    if (IsTowerLike(type)) {
        if (corps == BattleUtil::eCorps::East) return BattleBuildingObject::IconSpriteName_eastTower;
        if (corps == BattleUtil::eCorps::West || !atSetUp) return BattleBuildingObject::IconSpriteName_westTower;
        return BattleBuildingObject::IconSpriteName_NeutralTower;
    }
    return "UI_main_tawara_00";
}

}  // namespace

DEFINE_COMPONENT(BattleUnitIcon) {
    HANDLERS(OnPressSkillIcon, OnClickEquipButton, OnClickMessage);
}

Ref<Sprite> BattleUnitIcon::MakePart(const char* name, const char* atlas, const char* sprite, Vector2 size, Pivot pivot,
                                     int depth) const {
    const Ref<Sprite> part = SceneObject::Create(name, m_Body ? m_Body : Object())->AddComponent<Sprite>();
    part->SetAtlas(Atlas::Load(atlas));
    part->SetSpriteName(sprite);
    part->SetPivot(pivot);
    part->SetSize(size * m_px);
    part->SetDepth(kDepth + depth);
    return part;
}

float BattleUnitIcon::GaugeFill(float ratio) {
    if (ratio <= 0) return 0;
    return std::max(ratio, MIN_GAGE_DISP);
}

void BattleUnitIcon::SetUp(BattleUnit& unit) {
    m_unit = unit.weak_from_this();
    m_userID = unit.userID;
    m_deckID = unit.deckID;
    m_px = Px();
    m_Body = SceneObject::Create("Body", Object());
    const Ref<TweenPosition> bob = m_Body->AddComponent<TweenPosition>();
    bob->from = {0, 0, 0};
    bob->to = {0, kBobHeight * m_px, 0};
    bob->duration = 0.4f;
    bob->style = UITweener::Style::PingPong;
    bob->method = UITweener::Method::EaseInOut;
    bob->SetEnabled(false);
    const Ref<SceneObject>& self = m_Body;
    m_SpriteBack = MakePart("Back", "Common", "white", {kFrameRoom, kHeight}, Pivot::Left, 0);
    m_SpriteFrame = MakePart("Frame", "Common", "white", {kFace + 4, kFace + 4}, Pivot::Left, 1);
    m_SpriteFace = MakePart("Face", "Common", "white", {kFace, kFace}, Pivot::Left, 2);
    m_SpriteFace->Object()->SetLocalPosition({2 * Px(), 0, 0});
    m_SpriteTrough =
        MakePart("GaugeBase", "BattleUnit", "unit_gauge_00", {kGaugeWidth + 2, kGaugeHeight + 2}, Pivot::Left, 2);
    m_SpriteGage = MakePart("Gauge", "BattleUnit", "unit_gauge_01", {kGaugeWidth, kGaugeHeight}, Pivot::Left, 3);
    m_SpriteGage->SetDrawType(SpriteType::Filled);
    m_SpriteGage->SetFillDirection(FillDirection::Horizontal);
    m_SpriteTrough->Object()->SetLocalPosition({(kFace + 6) * Px(), -8 * Px(), 0});
    m_SpriteGage->Object()->SetLocalPosition({(kFace + 7) * Px(), -8 * Px(), 0});
    for (Ref<Sprite>* bar : {&m_SpriteLost, &m_SpritePreview}) {
        const bool lost = bar == &m_SpriteLost;
        *bar = MakePart(lost ? "GaugeLost" : "GaugePreview", "Common", "white", {kGaugeWidth, kGaugeHeight},
                        Pivot::Left, lost ? 2 : 4);
        (*bar)->SetDrawType(SpriteType::Filled);
        (*bar)->SetFillDirection(FillDirection::Horizontal);
        (*bar)->SetFillInverted(true);
        (*bar)->Object()->SetLocalPosition({(kFace + 7) * Px(), -8 * Px(), 0});
        (*bar)->Object()->SetActive(false);
    }
    m_SpriteLost->SetColor(kLostShade);
    // The target's ring round the face, and the word over it for a unit that could be attacked.
    m_Target = SceneObject::Create("Target", self);
    m_Target->SetLocalPosition({(kFace / 2 + 2) * Px(), 0, 0});
    m_TargetCircle = m_Target->AddComponent<Sprite>();
    m_TargetCircle->SetAtlas(Atlas::Load(kHudAtlas));
    m_TargetCircle->SetSpriteName("UI_battle_target_ring");
    m_TargetCircle->SetSize(Vector2(kFace + 18) * Px());
    m_TargetCircle->SetDepth(kDepth + 5);
    m_TargetCircle->SetColor(TARGET_COLOR);
    const Ref<TweenAlpha> blink = m_Target->AddComponent<TweenAlpha>();
    blink->from = 1;
    blink->to = 0.2f;
    blink->duration = 0.4f;
    blink->style = UITweener::Style::PingPong;
    blink->SetEnabled(false);
    m_TargetWord = SceneObject::Create("TargetWord", m_Target)->AddComponent<Label>();
    m_TargetWord->SetText("攻撃可");
    m_TargetWord->SetFontSize(11 * Px());
    m_TargetWord->SetColor(TARGET_COLOR);
    m_TargetWord->SetEffect(LabelEffect::Outline);
    m_TargetWord->SetEffectDistance(Vector2(kNameEdge * Px()));
    m_TargetWord->SetDepth(kDepth + 6);
    m_TargetWord->Object()->SetLocalPosition({0, (kFace / 2 + 12) * Px(), 0});
    const Ref<TweenScale> pulse = m_TargetWord->Object()->AddComponent<TweenScale>();
    pulse->from = Vector3(Vector2(11 * Px()), 1);
    pulse->to = Vector3(Vector2(13 * Px()), 1);
    pulse->duration = 0.5f;
    pulse->style = UITweener::Style::PingPong;
    pulse->SetEnabled(false);
    m_Target->SetActive(false);
    m_LabelPlayerName = SceneObject::Create("Name", self)->AddComponent<Label>();
    m_LabelPlayerName->SetPivot(Pivot::Left);
    m_LabelPlayerName->SetFontSize(kNameSize * Px());
    m_LabelPlayerName->SetDepth(kDepth + 3);
    m_LabelPlayerName->SetEffect(LabelEffect::Outline);
    // The edge is measured in the badge's own units, which the board shrinks with its chips: at the default width
    // it would be as thick as the letters and paint a black bar behind the name.
    m_LabelPlayerName->SetEffectDistance(Vector2(kNameEdge * Px()));
    m_LabelPlayerName->Object()->SetLocalPosition({(kFace + 6) * Px(), 6 * Px(), 0});

    for (int i = 0; i < BattleStatusIcons::ICON_COUNT; ++i) {
        Ref<Sprite>& mark = m_UpDownIcon[i];
        mark = MakePart(BattleStatusIcons::ICON_NAMES[i], "Common", ("UI_battle_updown_0" + std::to_string(i)).c_str(),
                        {kMarkSize, kMarkSize}, Pivot::Center, 4);
        mark->Object()->SetLocalPosition({(kFace + 8 + kMarkStep * static_cast<float>(i)) * Px(), 22 * Px(), 0});
        // A touch on a mark opens the record of what it stands for; the area reaches a little beyond the mark.
        const Ref<BoxCollider> touch = mark->Object()->AddComponent<BoxCollider>();
        touch->SetSize({kMarkTouch, kMarkTouch, 0});
        const Ref<UIButtonMessageLight> press = mark->Object()->AddComponent<UIButtonMessageLight>();
        press->trigger = UIButtonMessageLight::Trigger::OnPress;
        press->target = Object();
        press->functionName = "OnPressSkillIcon";
        mark->Object()->SetActive(false);
    }
    // The equip button at the face's lower left, for a commander who carries gear.
    m_EquipBack = MakePart("Equip", "Common", "plate_blue", {kEquipSize.x, kEquipSize.y}, Pivot::Center, 5);
    m_EquipObj = m_EquipBack->Object();
    m_EquipObj->SetLocalPosition({2 * Px(), -(kFace / 2 - 3) * Px(), 0});
    m_EquipText = SceneObject::Create("Text", m_EquipObj)->AddComponent<Label>();
    m_EquipText->SetText("装");
    m_EquipText->SetFontSize(9 * Px());
    m_EquipText->SetDepth(kDepth + 6);
    const Ref<BoxCollider> equipTouch = m_EquipObj->AddComponent<BoxCollider>();
    // Measured in the button's own scale, which is its size: a little beyond the plate, and no further.
    equipTouch->SetSize({1.4f, 1.6f, 0});
    const Ref<UIButtonMessageLight> equipPress = m_EquipObj->AddComponent<UIButtonMessageLight>();
    equipPress->target = Object();
    equipPress->functionName = "OnClickEquipButton";
    m_EquipObj->SetActive(!unit.IsBuilding() && unit.gearID > 0);
    // The pointer from the badge down to the figure, under the face.
    m_SpriteArrow = MakePart("Arrow", kHudAtlas, "UI_battle_icon_arrow", {14, 12}, Pivot::Top, 1);
    SetArrow(true);
    // This player's ring round the face, and the number of his unit right of the name.
    m_PlayerCircle = MakePart("PlayerCircle", kHudAtlas, "UI_battle_ui_008", Vector2(kFace + 14), Pivot::Center, -1);
    m_PlayerCircle->Object()->SetLocalPosition({(kFace / 2 + 2) * m_px, 0, 0});
    const Ref<TweenRotation> turn = m_PlayerCircle->Object()->AddComponent<TweenRotation>();
    turn->from = {0, 0, 0};
    turn->to = {0, 0, -360};
    turn->duration = 3;
    turn->style = UITweener::Style::Loop;
    turn->SetEnabled(false);
    m_LabelNumber = SceneObject::Create("Number", self)->AddComponent<Label>();
    m_LabelNumber->SetPivot(Pivot::Left);
    m_LabelNumber->SetFontSize(kNameSize * m_px);
    m_LabelNumber->SetDepth(kDepth + 3);
    m_LabelNumber->SetEffect(LabelEffect::Outline);
    m_LabelNumber->SetEffectColor({1, 1, 1, 1});
    m_LabelNumber->SetEffectDistance(Vector2(kNameEdge * m_px));
    m_LabelNumber->Object()->SetActive(false);
    // The mark that a skill may be used, at the face's upper right corner.
    m_SpriteSkillUsable = MakePart("SkillUsable", kHudAtlas, "UI_battle_skill_usable", {14, 14}, Pivot::Center, 5);
    m_SpriteSkillUsable->Object()->SetLocalPosition({(kFace - 1) * m_px, (kFace / 2 - 2) * m_px, 0});
    const Ref<TweenColor> skillBlink = m_SpriteSkillUsable->Object()->AddComponent<TweenColor>();
    skillBlink->duration = 0.6f;
    skillBlink->style = UITweener::Style::PingPong;
    m_SpriteSkillUsable->Object()->SetActive(false);
    // The balloon over the badge for the players' comments and the unit's chosen act.
    m_MessageTween = SceneObject::Create("MessageTween", self);
    m_MessageTween->SetLocalPosition({0, (kHeight / 2 + 20) * m_px, 0});
    const Ref<TweenScale> open = m_MessageTween->AddComponent<TweenScale>();
    open->from = {0.01f, 0.01f, 1};
    open->to = {1, 1, 1};
    open->duration = kBalloonSeconds;
    open->method = UITweener::Method::EaseOut;
    open->SetEnabled(false);
    open->onFinished = [this](UITweener& tween) { TweenEnd_WindowAnime(tween); };
    m_MessageWindow = SceneObject::Create("MessageWindow", m_MessageTween)->AddComponent<Sprite>();
    m_MessageWindow->SetAtlas(Atlas::Load(kHudAtlas));
    m_MessageWindow->SetSpriteName("UI_battle_icon_balloon");
    m_MessageWindow->SetPivot(Pivot::Left);
    m_MessageWindow->SetDepth(kDepth + 7);
    // The balloon takes a touch only while it tells the unit's act, which the touch then shows on the board.
    m_MessageTouch = m_MessageWindow->Object()->AddComponent<BoxCollider>();
    // The balloon's scale is its size, and it reaches right from its left end.
    m_MessageTouch->SetSize({1, 1, 0});
    m_MessageTouch->SetCenter({0.5f, 0, 0});
    m_MessageTouch->SetEnabled(false);
    const Ref<UIButtonMessageLight> messageClick = m_MessageWindow->Object()->AddComponent<UIButtonMessageLight>();
    messageClick->target = Object();
    messageClick->functionName = "OnClickMessage";
    m_Message = SceneObject::Create("Message", m_MessageTween)->AddComponent<Label>();
    m_Message->SetPivot(Pivot::Left);
    m_Message->SetFontSize(kMessageSize * m_px);
    m_Message->SetDepth(kDepth + 8);
    m_Message->SetEffect(LabelEffect::Outline);
    m_Message->SetEffectDistance(Vector2(kNameEdge * m_px));
    m_Message->Object()->SetLocalPosition({kBalloonRoom / 2 * m_px, 1 * m_px, 0});
    CloseBalloonNow();
    // Set-up hides the marks; the battle shows them with the unit's status change.
    m_statusChange.emplace();
    SetCorps(unit.corps, unit.UnitType);
    SetName(unit.userName);
    SetHPGageDisp(unit.maxHP > 0 ? static_cast<float>(unit.HP) / static_cast<float>(unit.maxHP) : 0);
    SetPlayerIconDisp(unit);
    SetFace(unit);
    SetDispSkillSprite(unit, false);
    m_bUpdate = false;
}

void BattleUnitIcon::SetUpButton(BattleUnit& unit) {
    m_unit = unit.weak_from_this();
    m_userID = unit.userID;
    m_deckID = unit.deckID;
    m_px = 1;
    m_asButton = true;
    const float half = kButtonFrame / 2;
    m_PlayerCircle = MakePart("PlayerCircle", kHudAtlas,
                              unit.corps == BattleUtil::eCorps::East ? "UI_battle_ui_008" : "UI_battle_ui_009",
                              {kButtonFrame + 12, kButtonFrame + 12}, Pivot::Center, -6);
    m_PlayerCircle->Object()->SetActive(unit.isSelf);
    m_SpriteBack = MakePart("Back", "Common", "white", {kButtonFrame + 4, kButtonFrame + 4}, Pivot::Center, -5);
    m_SpriteFrame = MakePart("Frame", "Common", "white", {kButtonFrame, kButtonFrame}, Pivot::Center, -4);
    m_SpriteFace = MakePart("Face", "Common", "white", {kButtonFace, kButtonFace}, Pivot::Center, -3);
    m_SpriteTrough = MakePart("GaugeBase", "BattleUnit", "unit_gauge_00", {kButtonGauge + 2, 7}, Pivot::Left, -3);
    m_SpriteGage = MakePart("Gauge", "BattleUnit", "unit_gauge_01", {kButtonGauge, 5}, Pivot::Left, -2);
    m_SpriteGage->SetDrawType(SpriteType::Filled);
    m_SpriteGage->SetFillDirection(FillDirection::Horizontal);
    m_SpriteTrough->Object()->SetLocalPosition({-half + 1, -half - 5, 0});
    m_SpriteGage->Object()->SetLocalPosition({-half + 2, -half - 5, 0});
    m_SpriteSkillUsable = MakePart("SkillUsable", kHudAtlas, "UI_battle_skill_usable", {18, 18}, Pivot::Center, -1);
    m_SpriteSkillUsable->Object()->SetLocalPosition({half - 4, half - 4, 0});
    const Ref<TweenColor> blink = m_SpriteSkillUsable->Object()->AddComponent<TweenColor>();
    blink->duration = 0.6f;
    blink->style = UITweener::Style::PingPong;
    m_YellowCard = MakePart("YellowCard", kHudAtlas, "UI_battle_yellow_card", kCardSize, Pivot::Center, 0);
    m_YellowCard->Object()->SetLocalPosition({-half + 6, half - 8, 0});
    m_YellowCard->Object()->SetActive(false);
    m_LabelPlayerName = SceneObject::Create("Name", Object())->AddComponent<Label>();
    m_LabelPlayerName->SetPivot(Pivot::BottomLeft);
    m_LabelPlayerName->SetFontSize(kButtonName);
    m_LabelPlayerName->SetDepth(kDepth + 1);
    m_LabelPlayerName->SetEffect(LabelEffect::Outline);
    m_LabelPlayerName->SetEffectDistance(Vector2(1));
    m_LabelPlayerName->Object()->SetLocalPosition({-half, half + 1, 0});
    m_statusChange.emplace();
    SetCorps(unit.corps, unit.UnitType);
    SetName(unit.userName);
    SetHPGageDisp(unit.maxHP > 0 ? static_cast<float>(unit.HP) / static_cast<float>(unit.maxHP) : 0);
    SetFace(unit);
    SetDispSkillSprite(unit, false);
    m_bUpdate = false;
}

void BattleUnitIcon::SetButtonDepths(int top) {
    const std::pair<Ref<Sprite>, int> parts[] = {{m_YellowCard, 0},   {m_SpriteSkillUsable, 1}, {m_SpriteGage, 2},
                                                 {m_SpriteTrough, 3}, {m_SpriteFace, 3},        {m_SpriteFrame, 4},
                                                 {m_SpriteBack, 5},   {m_PlayerCircle, 6}};
    for (const auto& [part, below] : parts) {
        if (part) part->SetDepth(top - below);
    }
    if (m_LabelPlayerName) m_LabelPlayerName->SetDepth(top);
}

bool BattleUnitIcon::IsYellowCardShown() const {
    return m_YellowCard && m_YellowCard->Object()->IsActive();
}

void BattleUnitIcon::PlayYellowCard(bool show) {
    if (!m_YellowCard) return;
    const Ref<SceneObject>& card = m_YellowCard->Object();
    card->SetActive(true);
    const Ref<TweenScale> size = UITweener::Begin<TweenScale>(card, kCardSeconds);
    size->method = show ? UITweener::Method::BounceIn : UITweener::Method::EaseIn;
    size->from = show ? Vector3(kCardSize * kCardDrop, 1) : Vector3(kCardSize, 1);
    size->to = show ? Vector3(kCardSize, 1) : Vector3(0, 0, 1);
    size->ForceReset(true);
    size->Play(true);
}

void BattleUnitIcon::HideYellowCard() {
    if (!m_YellowCard) return;
    m_YellowCard->Object()->SetActive(false);
    m_YellowCard->Object()->SetLocalScale(Vector3(kCardSize, 1));
}

bool BattleUnitIcon::IsSkillUsableShown() const {
    return m_SpriteSkillUsable && m_SpriteSkillUsable->Object()->IsActive();
}

void BattleUnitIcon::SetDispSkillSprite(const BattleUnit& unit, bool forceUnDisp) {
    if (!m_SpriteSkillUsable) return;
    const auto usable = [&](int slot) {
        const int id = unit.GetBattleSkillID(slot);
        if (id == -1) return false;
        const BattleSkillParam::Ptr row = BattleStatusText::SkillAt(id, unit.intelligence);
        // A skill whose row the table lacks is no skill.
        return row && unit.skillpoint >= row->m_SkillPoint;
    };
    const bool able = !forceUnDisp && !unit.isDead() && unit.GetStatusChange().seal_skill < 1;
    const bool first = able && usable(0);
    const bool second = able && unit.existSecondarySkill() && usable(1);
    m_SpriteSkillUsable->Object()->SetActive(first || second);
    if (!first && !second) return;
    constexpr Color kGreen{0, 1, 0.25f, 1};
    const Ref<TweenColor> blink = m_SpriteSkillUsable->Object()->GetComponent<TweenColor>();
    if (!blink) return;
    blink->from = first ? Color{1, 1, 1, 1} : kGreen;
    blink->to = first && second ? kGreen : first ? Color{1, 1, 1, 0} : Color{0, 1, 0.25f, 0};
    blink->ForceReset(true);
    blink->Play(true);
}

void BattleUnitIcon::SetFace(const BattleUnit& unit) {
    if (unit.IsBuilding()) {
        m_SpriteFace->SetColor(kNameColour);
        m_SpriteFace->SetAtlas(Atlas::Load("Common"));
        m_SpriteFace->SetSpriteName(BuildingFace(unit.UnitType, unit.corps, true));
        return;
    }
    // The commanders' small faces may still be loading; the per-frame step shows the face once they are there.
    m_faceCardID = unit.unitID;
    SmallIconLoader& icons = SmallIconLoader::GetInstance();
    if (!icons.IsCreatedAtlasAll()) {
        m_SpriteFace->SetColor(ColoursOf(m_corps).back);
        return;
    }
    if (const auto atlas = icons.GetIcon(m_faceCardID)) {
        m_SpriteFace->SetAtlas(atlas);
        m_SpriteFace->SetSpriteName(SmallIconLoader::GetSpriteName(m_faceCardID));
        m_SpriteFace->SetColor({1, 1, 1, allAlpha()});
    }
    m_faceCardID = 0;
}

void BattleUnitIcon::SetCorps(BattleUtil::eCorps corps, eUnitType unitType) {
    m_corps = corps;
    const CorpsColours colours = ColoursOf(corps);
    const float alpha = allAlpha();
    m_SpriteFrame->SetColor({colours.frame.r, colours.frame.g, colours.frame.b, alpha});
    m_SpriteBack->SetColor({colours.back.r, colours.back.g, colours.back.b, alpha * 0.85f});
    if (m_SpriteArrow) m_SpriteArrow->SetColor({colours.frame.r, colours.frame.g, colours.frame.b, alpha});
    if (unitType != eUnitType::Normal) m_SpriteFace->SetSpriteName(BuildingFace(unitType, corps, false));
}

void BattleUnitIcon::SetName(const std::string& name) {
    m_LabelPlayerName->SetText(name);
    m_LabelPlayerName->SetColor({kNameColour.r, kNameColour.g, kNameColour.b, allAlpha()});
    // The frame grows with the name, keeping room for the face and the gauge.
    if (m_asButton) return;
    float named = m_LabelPlayerName->PrintedSize().x;
    // The number of the player's unit stands right of the name, on the badge.
    if (m_LabelNumber && m_LabelNumber->Object()->IsActive() && !m_LabelNumber->Text().empty())
        named += m_LabelNumber->PrintedSize().x + 6 * m_px;
    const float width = std::max(named, kGaugeWidth * m_px);
    m_SpriteBack->SetSize({width + kFrameRoom * m_px, kHeight * m_px});
}

float BattleUnitIcon::gaugeFill() const {
    return m_SpriteGage->FillAmount();
}

void BattleUnitIcon::SetGaugeColour(float ratio) {
    const Color colour = ratio > 1 ? kAboveMax : kNameColour;
    m_SpriteGage->SetColor({colour.r, colour.g, colour.b, allAlpha()});
}

void BattleUnitIcon::SetHPGageDisp(float value) {
    m_bUpdate = false;
    SetGaugeColour(value);
    m_targetAmount = GaugeFill(value);
    m_SpriteGage->SetFillAmount(m_targetAmount);
}

void BattleUnitIcon::ChangeGageDisp(float value, bool shortened) {
    const float changeFrames = shortened ? 16.0f : 20.0f;
    m_WaitCnt = shortened ? 12.0f : 15.0f;
    m_ChangeCnt = changeFrames;
    SetGaugeColour(value);
    m_currentAmount = m_SpriteGage->FillAmount();
    m_targetAmount = GaugeFill(value);
    m_amountVelocity = (m_targetAmount - m_currentAmount) / changeFrames;
    m_bUpdate = true;
}

void BattleUnitIcon::SetDamageGageDisp(const std::vector<float>& value, bool dispDamage, std::array<Color, 2> color) {
    if (!m_SpritePreview || !m_SpriteLost) return;
    StopPingpong();
    m_bDispMinMax = false;
    if (!dispDamage || value.empty()) {
        m_SpriteLost->Object()->SetActive(false);
        m_SpritePreview->Object()->SetActive(false);
        return;
    }
    const float fill = m_SpriteGage->FillAmount();
    const float low = value[0];
    m_SpriteLost->Object()->SetActive(fill < 1 && low > 0);
    m_SpriteLost->SetFillAmount(1 - fill);
    m_SpritePreview->Object()->SetActive(true);
    const auto limited = [](float amount, float raw) {
        return raw > 0 ? std::clamp(amount, kPreviewFloor, 1.0f) : std::clamp(amount, 0.0f, 1.0f);
    };
    if (low >= 0) {
        // The damage eats the gauge from its right end.
        m_SpritePreview->SetDepth(kDepth + 4);
        m_SpritePreview->SetFillInverted(true);
        m_SpritePreview->SetFillAmount(limited(1 - fill + low, low));
        m_SpritePreview->SetColor(value.size() > 1 ? color[0] : color[1]);
        if (value.size() > 1) {
            m_minMaxColor = color;
            m_minDamageAmount = limited(1 - fill + low, low);
            m_maxDamageAmount = limited(1 - fill + value[1], value[1]);
            m_minMaxCnt = 0;
            m_showingMax = false;
            m_bDispMinMax = true;
        }
        return;
    }
    // Healing shows beyond the present fill, behind the gauge.
    m_SpritePreview->SetDepth(kDepth + 2);
    m_SpritePreview->SetFillInverted(false);
    m_SpritePreview->SetColor(kRecovery);
    m_SpritePreview->SetFillAmount(std::clamp(fill - low, kPreviewFloor, 1.0f));
}

void BattleUnitIcon::StopPingpong() {
    m_bPingpongAnim = false;
    for (std::vector<float>& pass : m_pingpongAmount) pass.clear();
    m_pingpongIndex = m_pingpongMinmaxIndex = 0;
    m_pingpongCnt = m_pingpongWaitCnt = 0;
}

void BattleUnitIcon::SetPingpongAnim(std::array<float, 2> damage, int atkCnt, int atkCntMax) {
    if (!m_SpritePreview || !m_SpriteLost) return;
    StopPingpong();
    if (atkCnt <= 0 && atkCntMax <= 0) {
        m_SpriteLost->Object()->SetActive(false);
        m_SpritePreview->Object()->SetActive(false);
        return;
    }
    const float fill = m_SpriteGage->FillAmount();
    m_SpriteLost->Object()->SetActive(fill < 1 && damage[0] > 0);
    m_SpriteLost->SetFillAmount(1 - fill);
    m_bDispMinMax = false;
    m_bPingpongAnim = true;
    // From the certain hits up to the most; a skill whose certain hits are its most steps from none up to them.
    const bool ranged = atkCnt < atkCntMax;
    const int steps = (ranged ? atkCntMax - atkCnt : atkCnt) + 1;
    for (int pass = 0; pass < 2; ++pass) {
        for (int j = 0; j < steps; ++j) {
            const int hits = ranged ? atkCnt + j : j;
            m_pingpongAmount[pass].push_back(
                std::clamp(1 - fill + static_cast<float>(hits) * damage[pass], kPreviewFloor, 1.0f));
        }
    }
    const Color black{0, 0, 0, 1};
    const auto opaque = [&](Color c) { return Color{c.r + black.r, c.g + black.g, c.b + black.b, c.a + black.a}; };
    m_minMaxColor = {opaque(BattleObject::m_colorSkillSub), opaque(BattleObject::m_colorSkill)};
    m_SpritePreview->Object()->SetActive(true);
    m_SpritePreview->SetDepth(kDepth + 4);
    m_SpritePreview->SetFillInverted(true);
    m_SpritePreview->SetColor(m_minMaxColor[0]);
    m_SpritePreview->SetFillAmount(m_pingpongAmount[0][0]);
}

void BattleUnitIcon::UpdatePingpong() {
    if (!m_bPingpongAnim || m_pingpongAmount[0].empty()) return;
    // On unscaled time, as the lowest and highest damage alternate.
    const float dt = Time::UnscaledDelta();
    if (m_pingpongWaitCnt > 0 && m_pingpongWaitCnt < kPingpongWaitMax) {
        m_pingpongWaitCnt += dt;
        return;
    }
    m_pingpongCnt += dt;
    if (m_pingpongCnt < kPingpongStep) return;
    m_pingpongCnt = 0;
    ++m_pingpongIndex;
    const int steps = static_cast<int>(m_pingpongAmount[0].size());
    if (m_pingpongIndex >= steps) {
        // The last hit stays a while before the next pass starts again from the first.
        if (m_pingpongWaitCnt < kPingpongWaitMax) {
            m_pingpongWaitCnt = kPingpongPause;
            m_pingpongIndex = steps - 1;
            return;
        }
        m_pingpongIndex = 0;
        m_pingpongMinmaxIndex = (m_pingpongMinmaxIndex + 1) % 2;
        m_pingpongWaitCnt = 0;
        m_SpritePreview->SetColor(m_minMaxColor[m_pingpongMinmaxIndex]);
    }
    m_SpritePreview->SetFillAmount(m_pingpongAmount[m_pingpongMinmaxIndex][m_pingpongIndex]);
}

void BattleUnitIcon::SetTargetDisp(const BattleUnit& unit, bool flg, bool isTweenAlpha) {
    if (!m_Target || (flg && unit.isDead())) return;
    if (flg) {
        m_TargetCircle->SetColor(TARGET_COLOR);
        const Ref<TweenAlpha> blink = m_Target->GetComponent<TweenAlpha>();
        const Ref<TweenScale> pulse = m_TargetWord->Object()->GetComponent<TweenScale>();
        m_TargetWord->Object()->SetActive(!isTweenAlpha);
        pulse->SetEnabled(!isTweenAlpha);
        if (isTweenAlpha) {
            blink->ForceReset(true);
            blink->Play(true);
        } else {
            blink->SetEnabled(false);
            blink->SetValue(1);
        }
    }
    m_Target->SetActive(flg);
}

void BattleUnitIcon::StopTargetTween() {
    if (!m_Target) return;
    m_TargetCircle->SetColor(TARGET_COLOR);
    if (const Ref<TweenAlpha> blink = m_Target->GetComponent<TweenAlpha>()) blink->ForceReset(true);
    m_Target->SetActive(false);
}

bool BattleUnitIcon::IsTargetShown() const {
    return m_Target && m_Target->IsActive();
}

bool BattleUnitIcon::IsDamagePreviewShown() const {
    return m_SpritePreview && m_SpritePreview->Object()->IsActive();
}

float BattleUnitIcon::previewFill() const {
    return m_SpritePreview ? m_SpritePreview->FillAmount() : 0;
}

void BattleUnitIcon::UpdateMinMax() {
    if (!m_bDispMinMax) return;
    // On unscaled time, so that the preview keeps its pace at every playback speed.
    m_minMaxCnt += Time::UnscaledDelta();
    if (m_minMaxCnt < kMinMaxSeconds) return;
    m_minMaxCnt = 0;
    m_showingMax = !m_showingMax;
    m_SpritePreview->SetFillAmount(m_showingMax ? m_maxDamageAmount : m_minDamageAmount);
    m_SpritePreview->SetColor(m_minMaxColor[m_showingMax ? 1 : 0]);
}

void BattleUnitIcon::SetPUPIcon(const RDHTypes::StatusChange& sc) {
    const std::shared_ptr<BattleUnit> unit = m_unit.lock();
    if (!unit) return;
    m_statusChange = sc;
    const BattleStatusIcons::Values values = BattleSkillParam::GetValueTypesByStatusChange(sc);
    for (int i = 0; i < BattleStatusIcons::ICON_COUNT; ++i) {
        const Ref<Sprite>& mark = m_UpDownIcon[i];
        if (!mark) continue;
        const bool shown = BattleStatusIcons::IsSCRoughTypeExist(
            values, static_cast<BattleStatusIcons::eStatusChangRoughType>(i), *unit);
        mark->Object()->SetActive(shown);
        for (const Ref<UITweener>& tween : mark->Object()->GetComponents<UITweener>()) tween->SetEnabled(false);
        mark->Object()->SetLocalScale({kMarkSize * kMarkShown * m_px, kMarkSize * kMarkShown * m_px, 1});
        mark->SetAlpha(allAlpha());
    }
}

void BattleUnitIcon::OnPressSkillIcon(Ref<SceneObject> go) {
    const std::shared_ptr<BattleUnit> unit = m_unit.lock();
    if (!go || !unit || allAlpha() == 0) return;
    // The page by the mark's name; another name reads the raised parameters.
    int page = 0;
    for (int i = 0; i < BattleStatusIcons::ICON_COUNT; ++i) {
        if (go->Name() == BattleStatusIcons::ICON_NAMES[i]) page = i;
    }
    SkillRecordWindow::OnPressStatusMark(*unit, static_cast<BattleStatusIcons::eStatusChangRoughType>(page));
}

void BattleUnitIcon::OnClickEquipButton(Ref<SceneObject>) {
    const std::shared_ptr<BattleUnit> unit = m_unit.lock();
    const Ref<BattleMainManager> battle = BattleMainManager::Instance();
    const Ref<GearWindow>& window = GearWindow::Instance;
    if (!unit || !battle || !window || allAlpha() == 0 || window->isOpen()) return;
    if (battle->replayMode == BattleReplayMode::None && !battle->isEndProc()) return;
    const BattleMode mode = battle->mode();
    if (mode != BattleMode::EastTurn && mode != BattleMode::WestTurn) return;
    if (battle->state() != BattleState::Main) return;
    if (battle->replayMode == BattleReplayMode::Normal && (!battle->replayWindow() || !battle->replayWindow()->pause()))
        return;
    m_DispGearDetail = true;
    if (CommonBlackBoardController::Instance) {
        CommonBlackBoardController::Instance->Disp(clsCommonDefine::eLayer::UiFrontGame);
    }
    auto gear = std::make_shared<GearData>();
    gear->gearId = unit->gearID;
    gear->level = unit->gearLV;
    gear->extraAbilities = unit->gearExtraAbilities;
    window->UpdateData(gear);
    window->Open();
}

void BattleUnitIcon::UpdateGearDetail() {
    const Ref<GearWindow>& window = GearWindow::Instance;
    if (!m_DispGearDetail || !window || window->GetWindowState() != CommonWindowController::eWindowState::eOpen) return;
    if (window->GetAnswer() == GearWindow::eAnswer::eBack) {
        if (CommonBlackBoardController::Instance) CommonBlackBoardController::Instance->Hide();
        window->Close();
        m_DispGearDetail = false;
        return;
    }
    window->Disp();
}

void BattleUnitIcon::ResetStatusMarks(bool dead) {
    for (const Ref<Sprite>& mark : m_UpDownIcon) {
        if (mark) mark->SetColor({1, 1, 1, dead ? 0.f : 1.f});
    }
}

bool BattleUnitIcon::IsStatusIconShown(BattleStatusIcons::eStatusChangRoughType type) const {
    const Ref<Sprite>& mark = m_UpDownIcon[static_cast<int>(type)];
    return mark && mark->Object()->IsActive();
}

BattleStatusIcons::Cancelled BattleUnitIcon::PlayCancelStatusIconTween(const BattleSkillParam::Element& elem) {
    const std::shared_ptr<BattleUnit> unit = m_unit.lock();
    if (!m_statusChange || !unit) return {};
    BattleStatusIcons::Values values = BattleSkillParam::GetValueTypesByStatusChange(*m_statusChange);
    const BattleStatusIcons::Cancelled result =
        BattleStatusIcons::Cancel(values, BattleSkillParam::GetCancelTypesByElem(elem));
    const Ref<BattleMainManager> battle = BattleMainManager::Instance();
    const bool shortened = battle && battle->isSimpleIndirectSkillEffect();
    int k = 0;
    for (int i = 0; i < BattleStatusIcons::ICON_COUNT; ++i) {
        const Ref<Sprite>& mark = m_UpDownIcon[i];
        if (!mark || !mark->Object()->IsActive()) continue;
        if (BattleStatusIcons::IsSCRoughTypeExist(values, static_cast<BattleStatusIcons::eStatusChangRoughType>(i),
                                                  *unit))
            continue;
        m_bTweenAlphaPlay = true;
        // The marks that lose their reason shrink one after another.
        const float delay = shortened ? static_cast<float>(k) * 0.1f : static_cast<float>(k) * 0.25f + 2.0f;
        const Ref<TweenScale> shrink = UITweener::Begin<TweenScale>(mark->Object(), kShrinkSeconds);
        shrink->from = mark->Object()->LocalScale();
        shrink->to = {0, 0, 0};
        shrink->forwardDelay = shrink->reverceDelay = shrink->delay = delay;
        ++k;
    }
    if (m_bTweenAlphaPlay) m_waitDelay = kCancelWait;
    return shortened ? BattleStatusIcons::Cancelled{} : result;
}

void BattleUnitIcon::SkipStatusIconTween() {
    m_waitDelay = 0;
    m_bTweenAlphaPlay = false;
}

void BattleUnitIcon::UpdateStatusIcons() {
    if (!m_bTweenAlphaPlay) return;
    if (m_waitDelay > 0) m_waitDelay -= Time::Delta();
    bool shrinking = false;
    for (const Ref<Sprite>& mark : m_UpDownIcon) {
        if (!mark || !mark->Object()->IsActive()) continue;
        const Ref<TweenScale> shrink = mark->Object()->GetComponent<TweenScale>();
        if (!shrink || shrink->to != Vector3{0, 0, 0}) continue;
        const float share = mark->Object()->LocalScale().x / (kMarkSize * kMarkShown * m_px);
        mark->SetAlpha(allAlpha() * std::clamp(share, 0.0f, 1.0f));
        if (mark->Object()->LocalScale().x <= 0) {
            mark->Object()->SetActive(false);
        } else {
            shrinking = true;
        }
    }
    if (!shrinking && m_waitDelay <= 0) m_bTweenAlphaPlay = false;
}

bool BattleUnitIcon::SetPlayerIconDisp(const BattleUnit& unit) {
    if (m_Target) m_Target->SetActive(false);
    if (!m_PlayerCircle) return false;
    const auto show = [&](bool circle, bool number) {
        m_PlayerCircle->Object()->SetActive(circle);
        if (m_LabelNumber) m_LabelNumber->Object()->SetActive(number);
        if (!circle) return;
        if (const Ref<TweenRotation> turn = m_PlayerCircle->Object()->GetComponent<TweenRotation>()) {
            turn->ForceReset(true);
            turn->SetEnabled(false);
        }
        m_PlayerCircle->Object()->SetLocalEulerAngles({0, 0, 0});
    };
    const bool east = m_corps == BattleUtil::eCorps::East;
    const bool siege = BattleEntryInfo::isUnitedSiege();
    if (siege && BattleEntryInfo::vsCPU() && unit.deckID != 0) {
        show(false, false);
        return false;
    }
    if (unit.isSelf || unit.userID == SystemDataManager::Instance().playerID) {
        m_PlayerCircle->SetSpriteName(east ? "UI_battle_ui_008" : "UI_battle_ui_009");
        show(true, !siege);
        return true;
    }
    if (const Ref<BattleMainManager> battle = BattleMainManager::Instance();
        unit.dummy_player_unit && battle && m_corps == battle->ownCorps()) {
        m_PlayerCircle->SetSpriteName(east ? "UI_battle_ui_010" : "UI_battle_ui_011");
        show(true, false);
        return false;
    }
    show(false, false);
    return false;
}

bool BattleUnitIcon::IsPlayerCircleShown() const {
    return m_PlayerCircle && m_PlayerCircle->Object()->IsActive();
}

void BattleUnitIcon::SetPlayerNumber(int num) {
    m_playerNum = num + 1;
    const std::shared_ptr<BattleUnit> unit = m_unit.lock();
    if (!m_LabelNumber || !unit) return;
    const bool east = unit->corps == BattleUtil::eCorps::East;
    if (unit->partyID < 1) {
        m_LabelNumber->SetText(unit->isAllied ? "援" : std::to_string(m_playerNum));
        m_LabelNumber->SetColor(east ? Color{1, 0, 0, 1} : Color{0, 0, 1, 1});
    } else {
        m_LabelNumber->SetText("援" + std::to_string(m_playerNum));
        m_LabelNumber->SetColor(east ? Color::FromBytes(240, 102, 3) : Color::FromBytes(2, 146, 157));
    }
    m_LabelNumber->SetAlpha(allAlpha());
    const Vector3 name = m_LabelPlayerName->Object()->LocalPosition();
    m_LabelNumber->Object()->SetLocalPosition({name.x + m_LabelPlayerName->PrintedSize().x + 4 * m_px, name.y, 0});
    SetName(m_LabelPlayerName->Text());
}

void BattleUnitIcon::SetArrow(bool isDownVec) {
    m_arrowDown = isDownVec;
    if (!m_SpriteArrow) return;
    // Down from under the face; aslant from its lower right when the badge stands aside for a neighbour.
    const Ref<SceneObject>& arrow = m_SpriteArrow->Object();
    arrow->SetLocalEulerAngles({0, 0, isDownVec ? 0.0f : 35.0f});
    arrow->SetLocalPosition(isDownVec ? Vector3{(kFace / 2 + 2) * m_px, -(kHeight / 2 - 1) * m_px, 0}
                                      : Vector3{(kFace + 2) * m_px, -(kHeight / 2 - 2) * m_px, 0});
}

bool BattleUnitIcon::IsBobbing() const {
    const Ref<TweenPosition> bob = m_Body ? m_Body->GetComponent<TweenPosition>() : Ref<TweenPosition>{};
    return bob && bob->IsEnabled();
}

void BattleUnitIcon::StartTweenAnime(bool rotate) {
    if (rotate && m_PlayerCircle) {
        if (const Ref<TweenRotation> turn = m_PlayerCircle->Object()->GetComponent<TweenRotation>()) {
            turn->ForceReset(true);
            turn->Play(true);
        }
    }
    if (const Ref<TweenPosition> bob = m_Body ? m_Body->GetComponent<TweenPosition>() : Ref<TweenPosition>{}) {
        bob->ForceReset(true);
        bob->Play(true);
    }
}

void BattleUnitIcon::StopTweenAnime(bool rotate) {
    if (rotate && m_PlayerCircle) {
        if (const Ref<TweenRotation> turn = m_PlayerCircle->Object()->GetComponent<TweenRotation>()) {
            turn->ForceReset(true);
            turn->SetEnabled(false);
        }
        m_PlayerCircle->Object()->SetLocalEulerAngles({0, 0, 0});
    }
    if (const Ref<TweenPosition> bob = m_Body ? m_Body->GetComponent<TweenPosition>() : Ref<TweenPosition>{}) {
        bob->SetEnabled(false);
        m_Body->SetLocalPosition({0, 0, 0});
    }
}

Color BattleUnitIcon::frameColor() const {
    return m_SpriteFrame ? m_SpriteFrame->GetColor() : Color{};
}

void BattleUnitIcon::SetDisableActionColor() {
    for (const Ref<Sprite>& part : {m_SpriteFrame, m_SpriteArrow, m_PlayerCircle}) {
        if (part && part->Alpha() == 1) part->SetColor(kGrey);
    }
    if (m_SpriteBack && m_SpriteFrame && m_SpriteFrame->Alpha() == 1) m_SpriteBack->SetColor(kBackGrey);
}

void BattleUnitIcon::SetEnableActionColor() {
    const std::shared_ptr<BattleUnit> unit = m_unit.lock();
    if (unit && allAlpha() == 1) SetCorps(unit->corps, unit->UnitType);
    if (m_PlayerCircle && m_PlayerCircle->Alpha() == 1) m_PlayerCircle->SetColor({1, 1, 1, 1});
}

// ---- The balloon

Ref<TweenScale> BattleUnitIcon::BalloonTween() const {
    return m_MessageTween ? m_MessageTween->GetComponent<TweenScale>() : Ref<TweenScale>{};
}

bool BattleUnitIcon::IsPlayingMessageTween() const {
    const Ref<TweenScale> tween = BalloonTween();
    return tween && tween->IsEnabled();
}

bool BattleUnitIcon::IsMessageShown() const {
    return m_MessageTween && m_MessageTween->IsActive() && m_MessageWindow->Object()->IsActive();
}

const std::string& BattleUnitIcon::messageText() const {
    static const std::string none;
    return m_Message ? m_Message->Text() : none;
}

Color BattleUnitIcon::messageColor() const {
    return m_MessageWindow ? m_MessageWindow->GetColor() : Color{};
}

void BattleUnitIcon::SizeBalloon() {
    const float width = m_Message->PrintedSize().x + kBalloonRoom * m_px;
    m_MessageWindow->SetSize({width, kBalloonHeight * m_px});
    m_MessageWindow->Object()->SetActive(true);
}

void BattleUnitIcon::SetActMessageShown(bool shown) {
    m_actMessage = shown;
    if (m_MessageTouch) m_MessageTouch->SetEnabled(shown);
}

void BattleUnitIcon::CloseBalloonNow() {
    if (!m_MessageTween) return;
    m_MessageTween->SetActive(false);
    m_Message->Object()->SetActive(false);
    m_MessageWindow->Object()->SetActive(false);
    m_Message->SetPlainText("");
}

void BattleUnitIcon::OpenBalloon() {
    const Ref<TweenScale> tween = BalloonTween();
    tween->ForceReset(true);
    tween->Play(true);
}

void BattleUnitIcon::SetMessage(const std::optional<std::string>& message, bool withAnime) {
    if (!m_MessageTween) return;
    SetActMessageShown(false);
    if (message && !message->empty()) {
        const bool hidden = allAlpha() == 0;
        m_MessageTween->SetActive(true);
        m_Message->Object()->SetActive(true);
        // Other players' words are text, never markup.
        m_Message->SetPlainText(*message);
        m_Message->SetColor({1, 1, 1, hidden ? 0.0f : 1.0f});
        SizeBalloon();
        if (!withAnime || IsPlayingMessageTween() || hidden) {
            m_MessageTween->SetLocalScale({1, 1, 1});
        } else {
            OpenBalloon();
            m_MessageWindow->SetColor(kNewComment);
        }
        return;
    }
    if (message && m_Message->Text().empty()) return;
    if (withAnime && m_MessageTween->IsActive()) {
        const Ref<TweenScale> tween = BalloonTween();
        tween->ForceReset(false);
        tween->Play(false);
        return;
    }
    CloseBalloonNow();
}

void BattleUnitIcon::SetActMessage(const std::string& message, Color color) {
    if (!m_MessageTween) return;
    m_pastMessage = m_actMessage ? m_pastMessage : m_Message->Text();
    if (message.empty()) {
        CloseBalloonNow();
        SetActMessageShown(false);
        return;
    }
    m_MessageTween->SetActive(true);
    m_Message->Object()->SetActive(true);
    m_Message->SetPlainText(message);
    m_Message->SetColor(color);
    SizeBalloon();
    SetActMessageShown(true);
    if (!IsPlayingMessageTween()) OpenBalloon();
}

void BattleUnitIcon::RestoreComment() {
    const std::string past = std::move(m_pastMessage);
    m_pastMessage.clear();
    SetMessage(past, false);
}

void BattleUnitIcon::OnClickMessage(Ref<SceneObject>) {
    const std::shared_ptr<BattleUnit> unit = m_unit.lock();
    const Ref<BattleMainManager> battle = BattleMainManager::Instance();
    if (!m_actMessage || !unit || !battle) return;
    const RDHTypes::BattleHistory* entry = TurnActOf(*battle, unit->userID, unit->deckID, battle->turnCount());
    if (entry) ShowTurnAct(*battle, *unit, *entry->act);
}

void BattleUnitIcon::ResetMessage() {
    const std::shared_ptr<BattleUnit> unit = m_unit.lock();
    const eUnitType type = unit ? unit->UnitType : eUnitType::Normal;
    const bool fixture = type == eUnitType::Gate || type == eUnitType::Turrent || type == eUnitType::Yagura ||
                         type == eUnitType::ReinforceYagura || type == eUnitType::Tenshu;
    if (fixture) {
        SetMessage(std::string{}, false);
        CloseBalloonNow();
    } else if (m_actMessage) {
        const std::string past = m_pastMessage;
        if (past.empty()) {
            SetMessage(std::string{"-"}, false);
            SetMessage(std::string{}, true);
        } else {
            SetMessage(past, false);
        }
    }
    SetActMessageShown(false);
    m_pastMessage.clear();
}

void BattleUnitIcon::SetMessageColor(Color color) {
    if (m_MessageWindow && allAlpha() != 0) m_MessageWindow->SetColor(color);
}

void BattleUnitIcon::TweenEnd_WindowAnime(UITweener& tween) {
    if (tween.IsForward()) return;
    CloseBalloonNow();
}

float BattleUnitIcon::allAlpha() const {
    return m_SpriteFrame ? m_SpriteFrame->Alpha() : 0;
}

void BattleUnitIcon::SetAllAlpha(float alpha) {
    for (const Ref<Sprite>& part :
         {m_SpriteFrame, m_SpriteFace, m_SpriteTrough, m_SpriteGage, m_SpriteSkillUsable, m_YellowCard, m_PlayerCircle,
          m_SpriteArrow, m_MessageWindow, m_SpriteLost, m_TargetCircle, m_EquipBack}) {
        if (part) part->SetAlpha(alpha);
    }
    for (const Ref<Sprite>& mark : m_UpDownIcon) {
        if (mark) mark->SetAlpha(alpha);
    }
    m_SpriteBack->SetAlpha(alpha * 0.85f);
    for (const Ref<Label>& label : {m_LabelPlayerName, m_LabelNumber, m_Message, m_TargetWord, m_EquipText}) {
        if (label) label->SetAlpha(alpha);
    }
    // A preview bar that blinks is switched off while the badge is hidden, so that it cannot blink into view.
    if (m_SpritePreview) {
        m_SpritePreview->SetAlpha(alpha);
        m_SpritePreview->SetEnabled(alpha != 0);
    }
}

void BattleUnitIcon::Update() {
    if (m_faceCardID != 0 && SmallIconLoader::GetInstance().IsCreatedAtlasAll()) {
        if (const auto unit = m_unit.lock()) SetFace(*unit);
    }
    UpdateGearDetail();
    UpdateStatusIcons();
    UpdatePingpong();
    UpdateMinMax();
    if (!m_bUpdate) return;
    // Counted in battle frames weighted by the playback speed, so a paused battle holds the gauge.
    float frames = Time::Delta() * kBattleFramesPerSecond;
    if (m_WaitCnt > 0) {
        m_WaitCnt -= frames;
        if (m_WaitCnt > 0) return;
        frames = -m_WaitCnt;
        m_WaitCnt = 0;
    }
    m_ChangeCnt -= frames;
    m_currentAmount += m_amountVelocity * frames;
    m_SpriteGage->SetFillAmount(std::clamp(m_currentAmount, 0.0f, 1.0f));
    if (m_ChangeCnt <= 0) {
        m_bUpdate = false;
        m_SpriteGage->SetFillAmount(m_targetAmount);
    }
}

}  // namespace tw
