// A unit's badge as a whole: its set-up over the board or as a button of the waiting bar, its face, side and name,
// this player's ring and number, the yellow card, the bob of a chosen unit, and its fade. The gauge, the marks and
// the balloon stand in files of their own.
#include "game/battle/hud/BattleUnitIcon.h"

#include <algorithm>

#include "engine/Time.h"
#include "engine/input/BoxCollider.h"
#include "game/battle/flow/BattleMainManager.h"
#include "game/battle/hud/BattleUnitIconSupport.h"
#include "game/battle/view/BattleBuildingObject.h"
#include "game/battle/view/BattleMapChipManager.h"
#include "game/core/assets/SmallIconLoader.h"
#include "game/data/BattleEntryInfo.h"
#include "game/data/SystemDataManager.h"
#include "game/rules/BattleUnit.h"
#include "widgets/Atlas.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"
#include "widgets/Tweens.h"
#include "widgets/UIButtonMessageLight.h"

namespace tw {
namespace {

/// The badge's parts, in chip pixels: a face square with the name beside it and the gauge under the name, slim
/// enough that on a crowded board a badge leaves the figures beside its unit to be seen.
constexpr float kFace = 26, kHeight = uniticon::kBadgeHeight, kNameSize = 13, kGaugeWidth = 54, kGaugeHeight = 5;
constexpr float kNameEdge = 1.5f;
/// The name and the gauge start this far right of the face's left edge, and stand this high in the badge.
constexpr float kNameLeft = kFace + 6, kNameRise = 5, kGaugeRise = -7;
/// The frame is as wide as the name plus this room for the face and the edges.
constexpr float kFrameRoom = kNameLeft + 6;
constexpr float kBattleFramesPerSecond = 30;
constexpr Color kLostShade{0.25f, 0.25f, 0.25f, 0.85f};
/// The touch area of a status mark, in the mark's own size.
constexpr float kMarkTouch = 1.4f;
/// How high a chosen unit's badge bobs.
constexpr float kBobHeight = 6;
constexpr Color kGrey{0.5f, 0.5f, 0.5f, 1};
constexpr Color kBackGrey{0.502f, 0.502f, 0.502f, 1};
/// The equip button's plate, its letter, and its touch area in multiples of the plate.
constexpr Vector2 kEquipSize{16, 10};
constexpr float kEquipLetter = 9;
constexpr Vector2 kEquipTouch{1.4f, 1.6f};

float Px() {
    return BattleMapChipManager::chipScale();
}

/// The waiting bar's button, in its own units before the bar scales it: a face square, the name over it, the gauge
/// under it.
constexpr float kButtonFace = 44, kButtonFrame = 50, kButtonGauge = 46;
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

/// One of the badge's tweeners, which waits switched off until the badge plays it, then goes to and fro or round and
/// round.
template <class T, class V>
Ref<T> AddIdleTween(const Ref<SceneObject>& object, V from, V to, float duration,
                    UITweener::Style style = UITweener::Style::PingPong) {
    const Ref<T> tween = object->AddComponent<T>();
    tween->from = from;
    tween->to = to;
    tween->duration = duration;
    tween->style = style;
    tween->SetEnabled(false);
    return tween;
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
    part->SetDepth(m_depthBase + depth);
    return part;
}

void BattleUnitIcon::SetUp(BattleUnit& unit) {
    Bind(unit, Px());
    m_Body = SceneObject::Create("Body", Object());
    AddIdleTween<TweenPosition>(m_Body, Vector3(0), Vector3(0, kBobHeight * m_px, 0), 0.4f)->method =
        UITweener::Method::EaseInOut;
    MakeFaceAndGauge();
    MakeTargetMark();
    m_LabelPlayerName = MakeLabel("Name", m_Body, kNameSize, 3);
    m_LabelPlayerName->SetPivot(Pivot::Left);
    m_LabelPlayerName->Object()->SetLocalPosition({kNameLeft * m_px, kNameRise * m_px, 0});
    MakeStatusMarks();
    MakeEquipButton(unit);
    MakePlayerMarks();
    // The mark that a skill may be used, at the face's upper right corner.
    m_SpriteSkillUsable = MakePart("SkillUsable", kHudAtlas, "UI_battle_skill_usable", {14, 14}, Pivot::Center, 5);
    m_SpriteSkillUsable->Object()->SetLocalPosition({(kFace - 1) * m_px, (kFace / 2 - 2) * m_px, 0});
    const Ref<TweenColor> skillBlink = m_SpriteSkillUsable->Object()->AddComponent<TweenColor>();
    skillBlink->duration = 0.6f;
    skillBlink->style = UITweener::Style::PingPong;
    m_SpriteSkillUsable->Object()->SetActive(false);
    MakeBalloon();
    CloseBalloonNow();
    ShowUnit(unit);
}

void BattleUnitIcon::Bind(BattleUnit& unit, float px) {
    m_unit = unit.weak_from_this();
    m_userID = unit.userID;
    m_deckID = unit.deckID;
    m_px = px;
    m_depthBase = uniticon::kDepth;
}

Ref<Label> BattleUnitIcon::MakeLabel(const char* name, const Ref<SceneObject>& parent, float size, int depth) const {
    const Ref<Label> label = SceneObject::Create(name, parent)->AddComponent<Label>();
    label->SetFontSize(size * m_px);
    label->SetDepth(m_depthBase + depth);
    label->SetEffect(LabelEffect::Outline);
    // The edge is measured in the badge's own units, which the board shrinks with its chips: at the default width
    // it would be as thick as the letters and paint a black bar behind a name.
    label->SetEffectDistance(Vector2(kNameEdge * m_px));
    return label;
}

void BattleUnitIcon::MakeFaceAndGauge() {
    m_SpriteBack = MakePart("Back", "Common", "white", {kFrameRoom, kHeight}, Pivot::Left, 0);
    m_SpriteFrame = MakePart("Frame", "Common", "white", {kFace + 4, kFace + 4}, Pivot::Left, 1);
    m_SpriteFace = MakePart("Face", "Common", "white", {kFace, kFace}, Pivot::Left, 2);
    m_SpriteFace->Object()->SetLocalPosition({2 * m_px, 0, 0});
    m_SpriteTrough =
        MakePart("GaugeBase", "BattleUnit", "unit_gauge_00", {kGaugeWidth + 2, kGaugeHeight + 2}, Pivot::Left, 2);
    m_SpriteGage = MakePart("Gauge", "BattleUnit", "unit_gauge_01", {kGaugeWidth, kGaugeHeight}, Pivot::Left, 3);
    m_SpriteGage->SetDrawType(SpriteType::Filled);
    m_SpriteGage->SetFillDirection(FillDirection::Horizontal);
    m_SpriteTrough->Object()->SetLocalPosition({kNameLeft * m_px, kGaugeRise * m_px, 0});
    m_SpriteGage->Object()->SetLocalPosition({(kNameLeft + 1) * m_px, kGaugeRise * m_px, 0});
    // Over the gauge, the soldiers already lost and the preview of a command's damage or healing.
    for (Ref<Sprite>* bar : {&m_SpriteLost, &m_SpritePreview}) {
        const bool lost = bar == &m_SpriteLost;
        *bar = MakePart(lost ? "GaugeLost" : "GaugePreview", "Common", "white", {kGaugeWidth, kGaugeHeight},
                        Pivot::Left, lost ? 2 : 4);
        (*bar)->SetDrawType(SpriteType::Filled);
        (*bar)->SetFillDirection(FillDirection::Horizontal);
        (*bar)->SetFillInverted(true);
        (*bar)->Object()->SetLocalPosition({(kNameLeft + 1) * m_px, kGaugeRise * m_px, 0});
        (*bar)->Object()->SetActive(false);
    }
    m_SpriteLost->SetColor(kLostShade);
}

void BattleUnitIcon::MakeTargetMark() {
    // The target's ring round the face, and the word over it for a unit that could be attacked. Both hang under a
    // mark of no size of its own, so that the ring's size does not stretch the word.
    m_Target = SceneObject::Create("Target", m_Body);
    m_Target->SetLocalPosition({(kFace / 2 + 2) * m_px, 0, 0});
    m_TargetCircle = SceneObject::Create("Circle", m_Target)->AddComponent<Sprite>();
    m_TargetCircle->SetAtlas(Atlas::Load(kHudAtlas));
    m_TargetCircle->SetSpriteName("UI_battle_target_ring");
    m_TargetCircle->SetSize(Vector2(kFace + 18) * m_px);
    m_TargetCircle->SetDepth(m_depthBase + 5);
    m_TargetCircle->SetColor(TARGET_COLOR);
    AddIdleTween<TweenAlpha>(m_TargetCircle->Object(), 1.0f, 0.2f, 0.4f);
    m_TargetWord = MakeLabel("TargetWord", m_Target, 11, 6);
    m_TargetWord->SetText("攻撃可");
    m_TargetWord->SetColor(TARGET_COLOR);
    m_TargetWord->Object()->SetLocalPosition({0, (kFace / 2 + 12) * m_px, 0});
    AddIdleTween<TweenScale>(m_TargetWord->Object(), Vector3(Vector2(11 * m_px), 1), Vector3(Vector2(13 * m_px), 1),
                             0.5f);
    m_Target->SetActive(false);
}

void BattleUnitIcon::MakeStatusMarks() {
    for (int i = 0; i < BattleStatusIcons::ICON_COUNT; ++i) {
        Ref<Sprite>& mark = m_UpDownIcon[i];
        mark = MakePart(BattleStatusIcons::ICON_NAMES[i], "Common", ("UI_battle_updown_0" + std::to_string(i)).c_str(),
                        {uniticon::kMarkSize, uniticon::kMarkSize}, Pivot::Center, 4);
        mark->Object()->SetLocalPosition(
            {(kFace + 8 + uniticon::kMarkStep * static_cast<float>(i)) * m_px, (kHeight / 2 + 6) * m_px, 0});
        // A touch on a mark opens the record of what it stands for; the area reaches a little beyond the mark.
        const Ref<BoxCollider> touch = mark->Object()->AddComponent<BoxCollider>();
        touch->SetSize({kMarkTouch, kMarkTouch, 0});
        const Ref<UIButtonMessageLight> press = mark->Object()->AddComponent<UIButtonMessageLight>();
        press->trigger = UIButtonMessageLight::Trigger::OnPress;
        press->target = Object();
        press->functionName = "OnPressSkillIcon";
        mark->Object()->SetActive(false);
    }
}

void BattleUnitIcon::MakeEquipButton(const BattleUnit& unit) {
    // The equip button at the face's lower left, for a commander who carries gear. Its plate and its letter hang
    // side by side under a button of no size of its own: a part's scale is its size, so a letter under the plate
    // would be stretched by the plate's size and spill over the units beside it.
    m_EquipObj = SceneObject::Create("Equip", m_Body);
    m_EquipObj->SetLocalPosition({2 * m_px, -(kFace / 2 - 3) * m_px, 0});
    m_EquipBack = SceneObject::Create("Back", m_EquipObj)->AddComponent<Sprite>();
    m_EquipBack->SetAtlas(Atlas::Load("Common"));
    m_EquipBack->SetSpriteName("plate_blue");
    m_EquipBack->SetSize(kEquipSize * m_px);
    m_EquipBack->SetDepth(m_depthBase + 5);
    m_EquipText = SceneObject::Create("Text", m_EquipObj)->AddComponent<Label>();
    m_EquipText->SetText("装");
    m_EquipText->SetFontSize(kEquipLetter * m_px);
    m_EquipText->SetDepth(m_depthBase + 6);
    // A little beyond the plate, and no further.
    const Ref<BoxCollider> equipTouch = m_EquipObj->AddComponent<BoxCollider>();
    equipTouch->SetSize({kEquipSize.x * kEquipTouch.x * m_px, kEquipSize.y * kEquipTouch.y * m_px, 0});
    const Ref<UIButtonMessageLight> equipPress = m_EquipObj->AddComponent<UIButtonMessageLight>();
    equipPress->target = Object();
    equipPress->functionName = "OnClickEquipButton";
    m_EquipObj->SetActive(!unit.IsBuilding() && unit.gearID > 0);
}

void BattleUnitIcon::MakePlayerMarks() {
    // The pointer from the badge down to the figure, under the face.
    m_SpriteArrow = MakePart("Arrow", kHudAtlas, "UI_battle_icon_arrow", {14, 12}, Pivot::Top, 1);
    SetArrow(true);
    // This player's ring round the face, and the number of his unit right of the name.
    m_PlayerCircle = MakePart("PlayerCircle", kHudAtlas, "UI_battle_ui_008", Vector2(kFace + 14), Pivot::Center, -1);
    m_PlayerCircle->Object()->SetLocalPosition({(kFace / 2 + 2) * m_px, 0, 0});
    AddIdleTween<TweenRotation>(m_PlayerCircle->Object(), Vector3(0), Vector3(0, 0, -360), 3, UITweener::Style::Loop);
    m_LabelNumber = MakeLabel("Number", m_Body, kNameSize, 3);
    m_LabelNumber->SetPivot(Pivot::Left);
    m_LabelNumber->SetEffectColor({1, 1, 1, 1});
    m_LabelNumber->Object()->SetActive(false);
}

void BattleUnitIcon::MakeBalloon() {
    // The balloon over the badge for the players' comments and the unit's chosen act.
    m_MessageTween = SceneObject::Create("MessageTween", m_Body);
    m_MessageTween->SetLocalPosition({0, (kHeight / 2 + 20) * m_px, 0});
    const Ref<TweenScale> open = m_MessageTween->AddComponent<TweenScale>();
    open->from = {0.01f, 0.01f, 1};
    open->to = {1, 1, 1};
    open->duration = uniticon::kBalloonSeconds;
    open->method = UITweener::Method::EaseOut;
    open->SetEnabled(false);
    open->onFinished = [this](UITweener& tween) { TweenEnd_WindowAnime(tween); };
    m_MessageWindow = SceneObject::Create("MessageWindow", m_MessageTween)->AddComponent<Sprite>();
    m_MessageWindow->SetAtlas(Atlas::Load(kHudAtlas));
    m_MessageWindow->SetSpriteName("UI_battle_icon_balloon");
    m_MessageWindow->SetPivot(Pivot::Left);
    m_MessageWindow->SetDepth(m_depthBase + 7);
    // The balloon takes a touch only while it tells the unit's act, which the touch then shows on the board.
    m_MessageTouch = m_MessageWindow->Object()->AddComponent<BoxCollider>();
    // The balloon's scale is its size, and it reaches right from its left end.
    m_MessageTouch->SetSize({1, 1, 0});
    m_MessageTouch->SetCenter({0.5f, 0, 0});
    m_MessageTouch->SetEnabled(false);
    const Ref<UIButtonMessageLight> messageClick = m_MessageWindow->Object()->AddComponent<UIButtonMessageLight>();
    messageClick->target = Object();
    messageClick->functionName = "OnClickMessage";
    m_Message = MakeLabel("Message", m_MessageTween, uniticon::kMessageSize, 8);
    m_Message->SetPivot(Pivot::Left);
    m_Message->Object()->SetLocalPosition({uniticon::kBalloonRoom / 2 * m_px, 1 * m_px, 0});
}

void BattleUnitIcon::ShowUnit(const BattleUnit& unit) {
    // Set-up hides the marks; the battle shows them with the unit's status change.
    m_statusChange.emplace();
    SetCorps(unit.corps, unit.UnitType);
    // The name is sized before the player's number is shown.
    SetName(unit.userName);
    SetHPGageDisp(unit.maxHP > 0 ? static_cast<float>(unit.HP) / static_cast<float>(unit.maxHP) : 0);
    if (!m_asButton) SetPlayerIconDisp(unit);
    SetFace(unit);
    SetDispSkillSprite(unit, false);
    m_bUpdate = false;
}

void BattleUnitIcon::SetUpButton(BattleUnit& unit) {
    Bind(unit, 1);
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
    // The card hangs from just under the name, so that it lies on the portrait and grows down over it as it drops,
    // never up over the name.
    m_YellowCard = MakePart("YellowCard", kHudAtlas, "UI_battle_yellow_card", kCardSize, Pivot::Top, 0);
    m_YellowCard->Object()->SetLocalPosition({-half + 8, half - 1, 0});
    m_YellowCard->Object()->SetActive(false);
    m_LabelPlayerName = SceneObject::Create("Name", Object())->AddComponent<Label>();
    m_LabelPlayerName->SetPivot(Pivot::BottomLeft);
    m_LabelPlayerName->SetFontSize(BUTTON_NAME_SIZE);
    m_LabelPlayerName->SetDepth(uniticon::kDepth + 1);
    m_LabelPlayerName->SetEffect(LabelEffect::Outline);
    m_LabelPlayerName->SetEffectDistance(Vector2(1));
    LiftButtonName(0);
    ShowUnit(unit);
}

void BattleUnitIcon::LiftButtonName(float lift) {
    const float half = kButtonFrame / 2;
    if (m_LabelPlayerName) m_LabelPlayerName->Object()->SetLocalPosition({-half, half + 1 + lift, 0});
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

void BattleUnitIcon::SetFace(const BattleUnit& unit) {
    if (unit.IsBuilding()) {
        m_SpriteFace->SetColor(uniticon::kNameColour);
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
    m_LabelPlayerName->SetColor(
        {uniticon::kNameColour.r, uniticon::kNameColour.g, uniticon::kNameColour.b, allAlpha()});
    // The frame grows with the name, keeping room for the face and the gauge.
    if (m_asButton) return;
    float named = m_LabelPlayerName->PrintedSize().x;
    // The number of the player's unit stands right of the name, on the badge.
    if (m_LabelNumber && m_LabelNumber->Object()->IsActive() && !m_LabelNumber->Text().empty())
        named += m_LabelNumber->PrintedSize().x + 6 * m_px;
    const float width = std::max(named, kGaugeWidth * m_px);
    m_SpriteBack->SetSize({width + kFrameRoom * m_px, kHeight * m_px});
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

void BattleUnitIcon::SetRowDepth(int row) {
    const int nearness = uniticon::kRowsMost - std::clamp(row, 0, uniticon::kRowsMost);
    const int base = uniticon::kDepth + uniticon::kRowDepth * nearness;
    const int delta = base - m_depthBase;
    if (delta == 0) return;
    m_depthBase = base;
    for (const Ref<Widget>& part : Object()->GetComponentsInChildren<Widget>(Search::IncludeInactive)) {
        part->SetDepth(part->Depth() + delta);
    }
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
    const Ref<TweenPosition> bob = ComponentOf<TweenPosition>(m_Body);
    return bob && bob->IsEnabled();
}

void BattleUnitIcon::StartTweenAnime(bool rotate) {
    if (rotate && m_PlayerCircle) {
        if (const Ref<TweenRotation> turn = m_PlayerCircle->Object()->GetComponent<TweenRotation>()) {
            turn->ForceReset(true);
            turn->Play(true);
        }
    }
    if (const Ref<TweenPosition> bob = ComponentOf<TweenPosition>(m_Body)) {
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
    if (const Ref<TweenPosition> bob = ComponentOf<TweenPosition>(m_Body)) {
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

float BattleUnitIcon::allAlpha() const {
    return m_SpriteFrame ? m_SpriteFrame->Alpha() : 0;
}

std::optional<Rect> BattleUnitIcon::ShownBadgeRect() const {
    if (allAlpha() <= 0 || !Object()->IsActiveInTree()) return std::nullopt;
    std::optional<Rect> badge;
    const auto take = [&](const Widget* part) {
        if (!part) return;
        const Rect r = part->ScreenRect();
        if (!badge) {
            badge = r;
            return;
        }
        badge = Rect::FromCorners(
            {std::min(badge->x, r.x), std::min(badge->y, r.y)},
            {std::max(badge->x + badge->width, r.x + r.width), std::max(badge->y + badge->height, r.y + r.height)});
    };
    take(m_SpriteBack.Get());
    take(m_SpriteFrame.Get());
    take(m_LabelPlayerName.Get());
    return badge;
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
    KeepBalloonOnScreen();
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
