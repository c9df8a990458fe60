/*
 * Runs a speech window from set-up to the final touch. A SetUp overload stores the text, the
 * speaker and the layout, and Open then starts the tweens. The end of one chosen tween calls
 * OnTweenEnd_Chara, which moves the window state on and starts the typing; UpdateMain reveals the
 * text, and OnClickCollider completes it, loads the next line or sets the answer. Closing plays
 * the tweens backwards and reports through the same handler. m_TalkElem and m_MessageID tell where
 * the next line comes from, and NavigatorSpeaks decides whether the figure sprites may be
 * switched.
 */
#include "game/title/CharaMessage.h"

#include "base/Text.h"
#include "engine/Time.h"
#include "game/core/SoundManager.h"
#include "game/core/screens/SpeechWindow.h"
#include "game/data/GlobalData.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/master/CardParam.h"
#include "game/master/GameMessage.h"
#include "game/master/PrefParam.h"
#include "widgets/Label.h"
#include "widgets/Panel.h"
#include "widgets/Sprite.h"
#include "widgets/Tweens.h"

namespace tw {
namespace {

constexpr const char* kNavigatorName = "じい";

void SetX(const Ref<SceneObject>& object, float x) {
    Vector3 position = object->LocalPosition();
    position.x = x;
    object->SetLocalPosition(position);
}

void SetY(const Ref<SceneObject>& object, float y) {
    Vector3 position = object->LocalPosition();
    position.y = y;
    object->SetLocalPosition(position);
}

// Both directions get the delay, since BeforeClose plays the same tweens backwards.
void SetDelays(UITweener& tween, float delay) {
    tween.forwardDelay = delay;
    tween.reverceDelay = delay;
}

void PlayFromStart(UITweener& tween) {
    tween.SetEnabled(true);
    tween.ForceReset(true);
    tween.Play(true);
}

}  // namespace

// m_TextID is a key into GameMessage; the table writes its line breaks as "<br>".
std::string CharaMessageRow::Message() const {
    return Text::Replace(GameMessage::Get(static_cast<GameMessage::eID>(m_TextID)), "<br>", "\n");
}

// Rows without a label are skipped. Cell 1 is the key under which CharaMessageParam::Get finds the
// row, and a next id of -1 in cell 4 ends the chain.
static void ReadCharaMessage(const CsvRow& cells, CharaMessageParam::Rows& rows) {
    if (!cells.HasLabel()) return;
    rows.Add(cells.Int(1),
             {.m_TextID = cells.Int(2), .m_Emission = cells.As<eEmission>(3), .m_NextMessageID = cells.Int(4)});
}
MASTER_TABLE(CharaMessageParam, "CharaMessageParam", ReadCharaMessage);

namespace {

/// The speech window as the request queue sees it: whichever window the common scene holds at the time.
class QueueSpeech final : public SpeechWindow {
public:
    void StepAside() override {
        if (CharaMessage::Instance) CharaMessage::Instance->StepAsideForError();
    }
    void ComeBack() override {
        if (CharaMessage::Instance) CharaMessage::Instance->ComeBackAfterError();
    }
};

QueueSpeech s_queueSpeech;
// The comma expression hooks the adapter in during static initialisation; the bool exists only to
// carry that assignment. It must stand below s_queueSpeech, whose construction then comes first.
[[maybe_unused]] const bool kSpeechRegistered = (SpeechWindow::Instance = &s_queueSpeech, true);

}  // namespace

DEFINE_COMPONENT(CharaMessage) {
    BINDS(m_TouchBlocker, m_LabelMassage, m_SpriteCharaArray, m_SpriteEyeDiff, m_SpriteWindow, m_LabelArrow, m_Panel,
          m_NameObject, m_LabelName);
    HANDLERS(OnClickCollider, OnTweenEnd_Chara);
}

// Panel 0 carries the figure and panel 1 the box, each with its own position, scale and alpha
// tween. The figure looks must be recorded here, before SetBushoAtlas overwrites slot 0.
void CharaMessage::Awake() {
    Instance = this;
    m_CharaTweenPos = m_Panel[0]->Object()->GetComponent<TweenPosition>();
    m_CharaTweenScale = m_Panel[0]->Object()->GetComponent<TweenScale>();
    m_CharaTweenAlpha = m_Panel[0]->Object()->GetComponent<TweenAlpha>();
    m_WindowTweenPos = m_Panel[1]->Object()->GetComponent<TweenPosition>();
    m_WindowTweenScale = m_Panel[1]->Object()->GetComponent<TweenScale>();
    m_WindowTweenAlpha = m_Panel[1]->Object()->GetComponent<TweenAlpha>();
    // The window hides itself on its first frame without shrinking to nothing: its own tweens open it.
    m_bZeroClear = false;
    for (size_t i = 0; i < m_SpriteCharaArray.size(); ++i) {
        if (const Ref<Sprite>& sprite = m_SpriteCharaArray[i]) {
            m_figureLooks[i] = {sprite->GetAtlas(), sprite->Object()->LocalPosition(), sprite->Object()->LocalScale()};
        }
    }
}

// Restores what Awake recorded, so it must not run before it. It leaves the active flags alone:
// which sprite shows is still up to ChangeEmission.
void CharaMessage::ResetBushoAtlas() {
    for (size_t i = 0; i < m_SpriteCharaArray.size(); ++i) {
        const Ref<Sprite>& sprite = m_SpriteCharaArray[i];
        if (!sprite) continue;
        sprite->SetAtlas(m_figureLooks[i].atlas);
        sprite->SetSpriteName(JiiSpriteName[i]);
        sprite->Object()->SetLocalPosition(m_figureLooks[i].position);
        sprite->Object()->SetLocalScale(m_figureLooks[i].scale);
    }
}

// For a male player of the East, "#PCN #PPI" becomes "殿 東軍". With any other gender value "#PCN"
// stays in the text, and a player without a prefecture counts as East.
std::string CharaMessage::ChangeCodeToSentence(std::string text) {
    if (text.empty()) return text;
    const PlayerDataManager& player = PlayerData();
    if (player.gender == GameServer::eGender::Male) text = Text::Replace(text, "#PCN", "殿");
    if (player.gender == GameServer::eGender::Female) text = Text::Replace(text, "#PCN", "姫");
    // A player with a prefecture but no side counts as West, as GetBattleCorps answers -1 for none.
    const bool west =
        PrefParam::Get(player.pref) && GlobalData::GetInstance().GetBattleCorps() != PrefParam::eCorps::e_East;
    return Text::Replace(text, "#PPI", west ? "西軍" : "東軍");
}

// ---- Set-up ----

void CharaMessage::SetUp(eID id, bool emissionFromGameMessage, bool appearEffect, bool setPos) {
    m_bEmissionGameMessage = emissionFromGameMessage;
    m_Type = eType::Normal;
    m_MessageID = static_cast<int>(id);
    const auto element = CharaMessageParam::Get(id);
    // An id without a row gives an empty text, and the plain face unless the expression comes from
    // GameMessage.
    m_Text = ChangeCodeToSentence(element ? element->Message() : std::string());
    const eEmission emission = emissionFromGameMessage
                                   ? GameMessage::GetExpression(static_cast<GameMessage::eID>(m_MessageID))
                                   : (element ? element->m_Emission : eEmission::eNormal);
    ChangeEmission(emission);
    m_NameObject->SetActive(false);
    m_bSelectSkip = false;
    m_bSteppedAside = false;
    m_TalkElem = nullptr;
    // OnClickCollider passes false here to swap the line in an open window without moving the
    // figure or the box.
    if (setPos) SetNormalParam(appearEffect);
}

void CharaMessage::SetUp(const std::string& text, eEmission emission, bool appearEffect) {
    m_Type = eType::Normal;
    m_bEmissionGameMessage = false;
    // With -1 here and no talk element, the line has no successor, so the touch after the full
    // text answers eEnd.
    m_MessageID = -1;
    m_Text = ChangeCodeToSentence(text);
    ChangeEmission(emission);
    m_NameObject->SetActive(false);
    m_TalkElem = nullptr;
    m_bSelectSkip = false;
    m_bSteppedAside = false;
    SetNormalParam(appearEffect);
}

void CharaMessage::SetUp(const std::string& text, float) {
    m_bEmissionGameMessage = false;
    m_Type = eType::BattleResult;
    m_MessageID = -1;
    m_Text = ChangeCodeToSentence(text);
    ChangeEmission(eEmission::eNone);
    m_NameObject->SetActive(false);
    m_TalkElem = nullptr;
    m_bSelectSkip = false;
    m_bSteppedAside = false;
    SetBattleResultParam();
}

// `elem` must not be null, as it is read at once. It is stored before the first ChangeEmission
// because NavigatorSpeaks looks at it, and the name plate is switched before SetBattleTalkParam,
// which reads the plate to tell speech from narration.
void CharaMessage::SetUp(std::shared_ptr<const CpuTalkRow> elem) {
    m_bEmissionGameMessage = false;
    m_TalkElem = std::move(elem);
    m_Type = eType::BattleTalk;
    m_MessageID = -1;
    m_TalkIndex = 0;
    m_Text = ChangeCodeToSentence(m_TalkElem->m_Message.empty() ? std::string() : m_TalkElem->m_Message.front());
    if (m_TalkElem->m_CardID == cpu_talk::noChara) {
        m_Panel[1]->Object()->SetLocalPosition({NARRATION_WINDOW_POS_X, 0, 0});
        SetFigureShown(false);
        m_NameObject->SetActive(false);
        ChangeEmission(eEmission::eNone);
        m_LabelName->SetText("");
    } else {
        m_Panel[1]->Object()->SetLocalPosition({0, 0, 0});
        m_NameObject->SetActive(true);
        if (NavigatorSpeaks()) {
            ChangeEmission(m_TalkElem->m_Emission.empty() ? eEmission::eNormal : m_TalkElem->m_Emission.front());
            m_LabelName->SetText(kNavigatorName);
        } else {
            // For a commander this only records that no expression is set; the sprites stay as
            // they are, so a portrait already put in by SetBushoAtlas is not hidden.
            ChangeEmission(eEmission::eNone);
            const auto card = CardParam::Get(m_TalkElem->m_CardID);
            m_LabelName->SetText(card ? card->m_Name : std::string());
        }
    }
    m_bSelectSkip = false;
    m_bSteppedAside = false;
    SetBattleTalkParam(m_TalkElem->m_AppearDir);
}

// Clears whatever expression the navigator left showing, then uses slot 0 alone for the portrait.
// The height set here lasts until a layout method runs: a battle talk SetUp that follows moves the
// slots from -120 to -137.
void CharaMessage::SetBushoAtlas(std::shared_ptr<Atlas> atlas, const std::string& spriteName,
                                 cpu_talk::eAppearDir dir) {
    SetFigureShown(false);
    const Ref<Sprite>& slot = m_SpriteCharaArray[0];
    slot->SetAtlas(std::move(atlas));
    slot->SetSpriteName(spriteName);
    slot->Object()->SetLocalPosition(
        {dir == cpu_talk::eAppearDir::Left ? BUSHO_LEFT_POS_X : 0, DEFAULT_CHARA_POS_Y, 0});
    slot->Object()->SetLocalScale({BUSHO_SIZE, BUSHO_SIZE, 1});
    slot->SetActive(true);
}

// True without a talk element, so the table, ready-text and result lines count as the navigator's.
// Within a talk only the withEmission id does; narration and commanders give false.
bool CharaMessage::NavigatorSpeaks() const {
    return !m_TalkElem || m_TalkElem->m_CardID == cpu_talk::withEmission;
}

// Switches all six slots together, so in practice it serves to hide: the callers pass false, and
// ChangeEmission then turns on a single expression.
void CharaMessage::SetFigureShown(bool shown) {
    for (const Ref<Sprite>& sprite : m_SpriteCharaArray) sprite->SetActive(shown);
    m_SpriteEyeDiff->SetActive(shown);
}

// Only the sprite of the previous expression is hidden, so m_Emission must name the one that
// shows. Calling it again with the same expression is useful: it brings the sprite and eye overlay
// back after SetFigureShown(false).
void CharaMessage::ChangeEmission(eEmission emission) {
    if (emission == eEmission::eNone) {
        m_Emission = eEmission::eNone;
        // In a commander's talk slot 0 holds the portrait, which must stay visible without an
        // expression.
        if (NavigatorSpeaks()) SetFigureShown(false);
        return;
    }
    if (m_Emission != eEmission::eNone) m_SpriteCharaArray[static_cast<int>(m_Emission)]->SetActive(false);
    m_Emission = emission;
    m_SpriteCharaArray[static_cast<int>(emission)]->SetActive(true);
    m_SpriteEyeDiff->SetActive(emission == eEmission::eNormal);
}

// ---- Layouts ----

void CharaMessage::SetTweenDurations(float duration) {
    // The list names its element type because the three tween classes differ, and a braced list of
    // mixed pointers has no common type to deduce.
    for (UITweener* tween :
         std::initializer_list<UITweener*>{m_CharaTweenPos.Get(), m_CharaTweenScale.Get(), m_CharaTweenAlpha.Get(),
                                           m_WindowTweenPos.Get(), m_WindowTweenScale.Get(), m_WindowTweenAlpha.Get()})
        tween->duration = duration;
}

// The arrow's own position tween would pull it back to the old column, so both of its ends move
// too. The object is set as well, for when that tween is missing or not running.
void CharaMessage::SetArrowX(float x) {
    if (const auto bob = m_LabelArrow->Object()->GetComponent<TweenPosition>()) {
        bob->from.x = x;
        bob->to.x = x;
    }
    SetX(m_LabelArrow->Object(), x);
}

void CharaMessage::SetBoxLayout(float width, float textX, float textWidth, float arrowX) {
    // Equal ends keep the box in place while BeforeOpen plays this tween, and remove the slide
    // that an earlier battle talk left in it.
    m_WindowTweenPos->from = m_WindowTweenPos->to = Vector3(0);
    const Ref<SceneObject> box = m_SpriteWindow->Object();
    box->SetLocalScale({width, box->LocalScale().y, box->LocalScale().z});
    SetX(box, DEFAULT_WINDOW_POS_X);
    SetX(m_LabelMassage->Object(), textX);
    m_LabelMassage->SetLineWidth(textWidth);
    SetArrowX(arrowX);
    for (const Ref<Sprite>& sprite : m_SpriteCharaArray) {
        SetY(sprite->Object(), DEFAULT_CHARA_POS_Y);
        sprite->FitToPicture();
    }
    SetY(m_SpriteEyeDiff->Object(), DEFAULT_CHARADIFF_POS_Y);
    // A battle talk leaves a delay of 0.3 s on these tweens, which would hold back the opening
    // here.
    for (UITweener* tween :
         std::initializer_list<UITweener*>{m_WindowTweenPos.Get(), m_WindowTweenScale.Get(), m_WindowTweenAlpha.Get()})
        SetDelays(*tween, 0);
}

// With the effect, the figure rises from y -200 to 50 at x -315, starting 0.3 s after set-up and
// taking 0.15 s. Without it, the tween is switched off and the panel is put straight at the end
// point.
void CharaMessage::SetNormalParam(bool appearEffect) {
    SetTweenDurations(DEFAULT_TWEEN_DURATION);
    if (appearEffect) {
        if (SoundManager::Instance) SoundManager::Instance->PlaySe(SoundManager::eSE::eFlyKome, 1, 1);
        m_CharaTweenPos->from.x = DEFAULT_CHARAFROM_POS_X;
        m_CharaTweenPos->from.y = APPEAR_FROM_POS_Y;
        m_CharaTweenPos->to.x = DEFAULT_CHARAFROM_POS_X;
        m_CharaTweenPos->to.y = DEFAULT_CHARAJII_POS_Y;
        SetDelays(*m_CharaTweenPos, BTALK_WINDOWTWEEN_DELAY);
        PlayFromStart(*m_CharaTweenPos);
    } else {
        m_CharaTweenPos->SetEnabled(false);
        m_Panel[0]->Object()->SetLocalPosition({DEFAULT_CHARAFROM_POS_X, DEFAULT_CHARAJII_POS_Y, 0});
    }
    SetBoxLayout(DEFAULT_WINDOW_WIDTH, DEFAULT_MESSAGE_POS_X, DEFAULT_MESSAGE_WIDTH, DEFAULT_ARROW_POS_X);
}

void CharaMessage::SetBattleResultParam() {
    SetTweenDurations(DEFAULT_TWEEN_DURATION);
    SetBoxLayout(BRESULT_WINDOW_WIDTH, BRESULT_MESSAGE_POS_X, NARROW_MESSAGE_WIDTH, BRESULT_ARROW_POS_X);
}

// From the left the box slides from x -240 to 0, from the right from 0 to -270; for any other
// direction both ends are -130 and it stays put.
void CharaMessage::SetBattleTalkParam(cpu_talk::eAppearDir dir) {
    using enum cpu_talk::eAppearDir;
    const float boxFrom = dir == Left ? BTALK_WINDOWFROM_POS_X_L : dir == Right ? 0 : NARRATION_WINDOW_POS_X;
    const float boxTo = dir == Left ? 0 : dir == Right ? BTALK_WINDOWTO_POS_X_R : NARRATION_WINDOW_POS_X;
    m_WindowTweenPos->from.x = boxFrom;
    m_WindowTweenPos->to.x = boxTo;
    // The plate is active only when somebody speaks, so narration skips the figure's entrance.
    if (m_NameObject->IsActive()) {
        SetTweenDurations(BTALK_TWEEN_DURATION);
        for (UITweener* tween :
             std::initializer_list<UITweener*>{m_CharaTweenPos.Get(), m_CharaTweenScale.Get(), m_CharaTweenAlpha.Get()})
            SetDelays(*tween, 0);
        // The navigator's panel stands at y 50, a commander's at 14.
        const float y = NavigatorSpeaks() ? DEFAULT_CHARAJII_POS_Y : BTALK_CHARABUSHO_POS_Y;
        m_CharaTweenPos->from.x = dir == Left ? BTALK_CHARAFROM_POS_X_L : BTALK_CHARAFROM_POS_X_R;
        m_CharaTweenPos->to.x = dir == Left ? BTALK_CHARATO_POS_X_L : BTALK_CHARATO_POS_X_R;
        m_CharaTweenPos->from.y = m_CharaTweenPos->to.y = y;
        PlayFromStart(*m_CharaTweenPos);
        // The figure needs 0.3 s to slide in, from x -640 to -330 or from 640 to 325, and the box
        // waits the same 0.3 s, so it opens once the figure has arrived.
        for (UITweener* tween : std::initializer_list<UITweener*>{m_WindowTweenPos.Get(), m_WindowTweenScale.Get(),
                                                                  m_WindowTweenAlpha.Get()})
            SetDelays(*tween, BTALK_WINDOWTWEEN_DELAY);
    }
    const Ref<SceneObject> box = m_SpriteWindow->Object();
    box->SetLocalScale({BTALK_WINDOW_WIDTH, box->LocalScale().y, box->LocalScale().z});
    SetX(box, BTALK_WINDOW_POS_X);
    SetX(m_LabelMassage->Object(), BTALK_MESSAGE_POS_X);
    m_LabelMassage->SetLineWidth(NARROW_MESSAGE_WIDTH);
    SetArrowX(BTALK_ARROW_POS_X);
    // Sprites and eye overlay both sit 17 lower than in the other layouts (-120 to -137, 8 to -9),
    // which keeps the eyes on the face.
    for (const Ref<Sprite>& sprite : m_SpriteCharaArray) SetY(sprite->Object(), BTALK_CHARA_POS_Y);
    SetY(m_SpriteEyeDiff->Object(), BTALK_CHARADIFF_POS_Y);
}

// ---- Opening and closing ----

void CharaMessage::Open() {
    // A call while the window is opening, open or still closing does nothing. OnTweenEnd_Chara
    // switched the object off at the last close, so it is switched on before the tweens start.
    if (m_WindowState != eWindowState::eClose) return;
    Object()->SetActive(true);
    BeforeOpen();
    m_WindowState = eWindowState::eOpening;
}

void CharaMessage::BeforeOpen() {
    m_bSteppedAside = false;
    // An answer left from the previous line would otherwise end this one at once.
    m_Answer = eAnswer::eNone;
    m_TouchBlocker->SetActive(true);
    m_LabelArrow->SetActive(false);
    // The navigator stays hidden until StartText applies the expression again; a commander's
    // portrait is left showing.
    if (NavigatorSpeaks()) SetFigureShown(false);
    m_LabelMassage->SetText("");
    // In a talk the figure fades in at full size, with the navigator's face already on while it
    // slides; otherwise it grows at full opacity.
    if (m_Type == eType::BattleTalk) {
        m_CharaTweenScale->SetEnabled(false);
        m_Panel[0]->Object()->SetLocalScale(Vector3(1));
        if (m_Emission != eEmission::eNone) ChangeEmission(m_Emission);
        // BeforeClose may have made this tween report the end of a close. Left in place, the fade
        // could report the opening as done before the box has grown.
        m_CharaTweenAlpha->eventReceiver = nullptr;
        m_CharaTweenAlpha->callWhenFinished.clear();
        PlayFromStart(*m_CharaTweenAlpha);
    } else {
        PlayFromStart(*m_CharaTweenScale);
        m_Panel[0]->SetAlpha(1);
        m_CharaTweenAlpha->SetEnabled(false);
    }
    m_WindowTweenScale->eventReceiver = Object();
    m_WindowTweenScale->callWhenFinished = "OnTweenEnd_Chara";
    PlayFromStart(*m_WindowTweenScale);
    PlayFromStart(*m_WindowTweenPos);
    PlayFromStart(*m_WindowTweenAlpha);
}

void CharaMessage::JustOpen() {
    StartText();
}

// One handler serves both directions, and the window state tells which has ended; in the other
// states the call is ignored. The object is switched off last, after JustClose has released the
// touches.
void CharaMessage::OnTweenEnd_Chara() {
    if (m_WindowState == eWindowState::eOpening) {
        m_WindowState = eWindowState::eOpen;
        JustOpen();
    } else if (m_WindowState == eWindowState::eClosing) {
        m_WindowState = eWindowState::eClose;
        JustClose();
        Object()->SetActive(false);
    }
}

// Just one tween may report the end, and it has to be the last to finish. In a talk with a speaker
// the box shrinks in 0.3 s while the figure's alpha waits 0.3 s and then runs for 0.3 s, so the
// alpha tween reports at about 0.6 s and the box's receiver is cleared. In the other types the
// box's scale tween reports.
void CharaMessage::BeforeClose() {
    m_bSteppedAside = false;
    m_LabelArrow->SetActive(false);
    m_Answer = eAnswer::eNone;
    SetFigureShown(false);
    m_LabelMassage->SetText("");
    m_bPlay = false;
    const bool talk = m_Type == eType::BattleTalk;
    if (!talk) m_CharaTweenScale->Play(false);
    if (talk) {
        SetDelays(*m_CharaTweenAlpha, BTALK_WINDOWTWEEN_DELAY);
        m_CharaTweenAlpha->eventReceiver = Object();
        m_CharaTweenAlpha->callWhenFinished = "OnTweenEnd_Chara";
    }
    // BeforeOpen switches this tween off outside talks, so it has to be enabled before it can run
    // backwards.
    m_CharaTweenAlpha->SetEnabled(true);
    m_CharaTweenAlpha->Play(false);
    if (talk) SetDelays(*m_CharaTweenPos, BTALK_WINDOWTWEEN_DELAY);
    m_CharaTweenPos->SetEnabled(true);
    m_CharaTweenPos->Play(false);
    SetDelays(*m_WindowTweenScale, 0);
    m_WindowTweenScale->eventReceiver = talk ? Ref<SceneObject>() : Object();
    m_WindowTweenScale->callWhenFinished = talk ? "" : "OnTweenEnd_Chara";
    m_WindowTweenScale->Play(false);
    SetDelays(*m_WindowTweenAlpha, 0);
    m_WindowTweenAlpha->Play(false);
}

void CharaMessage::JustClose() {
    m_TouchBlocker->SetActive(false);
}

// A window that is closed or already closing is left alone and not marked, so it won't be
// reopened. The mark is set after ForceClose because BeforeClose clears it.
void CharaMessage::StepAsideForError() {
    if (m_WindowState == eWindowState::eClose || m_WindowState == eWindowState::eClosing) return;
    ForceClose();
    m_bSteppedAside = true;
}

void CharaMessage::ComeBackAfterError() {
    // Taking the flag and clearing it in one step means that one step aside leads to at most one
    // reopening.
    if (!std::exchange(m_bSteppedAside, false)) return;
    // The player may answer the error before the line has finished closing.
    if (m_WindowState == eWindowState::eClosing) {
        // Open refuses any state but eClose, so the close is finished by hand. m_Text and
        // m_TalkIndex are untouched, so the current line types again from its start rather than
        // the talk from its first line.
        m_WindowState = eWindowState::eClose;
        JustClose();
    }
    Open();
}

// The window state stays eOpen: this is a pause, not a close. m_bSelectSkip halts UpdateMain with
// the typed part kept, and VisibleObject lets it go on from there.
void CharaMessage::UnVisibleObject() {
    if (m_WindowState != eWindowState::eOpen) return;
    m_TouchBlocker->SetActive(false);
    for (const Ref<Panel>& panel : m_Panel) panel->SetActive(false);
    m_bSelectSkip = true;
}

void CharaMessage::VisibleObject() {
    if (m_WindowState != eWindowState::eOpen) return;
    m_TouchBlocker->SetActive(true);
    for (const Ref<Panel>& panel : m_Panel) panel->SetActive(true);
    m_bSelectSkip = false;
}

bool CharaMessage::IsCharaTweenPlaying() const {
    return m_CharaTweenPos->IsEnabled();
}

// ---- The typewriter ----

void CharaMessage::Reveal(int count) {
    // m_CharIndex is the position of the last character shown, so the next piece starts one
    // further on.
    m_StringBuilder += Text::Substring(m_Text, m_CharIndex + 1, count);
    m_CharIndex += count;
    m_LabelMassage->SetText(m_StringBuilder);
}

void CharaMessage::StartText() {
    m_LabelArrow->SetActive(false);
    // BeforeOpen hid the navigator's figure, and this brings the expression back.
    if (m_Emission != eEmission::eNone) ChangeEmission(m_Emission);
    m_StringBuilder.clear();
    m_CharIndex = 0;
    // A text that opens with a colour tag shows the whole tag first.
    const int first = m_Text.starts_with("[") ? COLOR_TAG_LENGTH : 1;
    m_StringBuilder = Text::Substring(m_Text, 0, first);
    // Gives 0 after a single character and 7 after a tag of 8. An empty text also starts at 0,
    // which UpdateMain takes as finished.
    m_CharIndex = first - 1;
    m_LabelMassage->SetText(m_StringBuilder);
    m_bPlay = true;
}

void CharaMessage::UpdateMain() {
    if (!m_bPlay || m_bSelectSkip) return;
    // The time left over at the end of one text counts towards the next.
    m_PlayTime += Time::Delta();
    const int length = Text::Length(m_Text);
    // A frame of 0.25 s reveals two characters and carries 0.05 s over, so the speed doesn't
    // depend on the frame rate.
    while (m_PlayTime > INTERBAL_SEC) {
        // For a text of three characters the typing ends at index 2, on the step after the last
        // character, so the arrow comes one interval later than the text.
        if (m_CharIndex >= length - 1) {
            m_bPlay = false;
            m_LabelArrow->SetActive(true);
            return;
        }
        Reveal(Text::Substring(m_Text, m_CharIndex + 1, 1) == "[" ? COLOR_TAG_LENGTH : 1);
        m_PlayTime -= INTERBAL_SEC;
    }
}

// A touch during typing only completes the text; the next one moves on. Touches while the window
// opens or closes are ignored.
void CharaMessage::OnClickCollider() {
    if (m_WindowState != eWindowState::eOpen) return;
    m_LabelArrow->SetActive(true);
    if (m_bPlay) {
        m_bPlay = false;
        m_StringBuilder = m_Text;
        m_LabelMassage->SetText(m_Text);
        return;
    }
    // Table lines follow their next id, keeping the same source for the expression. A missing row
    // or a next id of -1 falls through to the answer.
    if (m_MessageID != -1) {
        const auto element = CharaMessageParam::Get(m_MessageID);
        if (element && element->m_NextMessageID != -1) {
            SetUp(static_cast<eID>(element->m_NextMessageID), m_bEmissionGameMessage, false, false);
            StartText();
            return;
        }
    } else if (m_TalkElem) {
        ++m_TalkIndex;
        if (m_TalkIndex < static_cast<int>(m_TalkElem->m_Message.size())) {
            m_Text = ChangeCodeToSentence(m_TalkElem->m_Message[m_TalkIndex]);
            // The expression list may be shorter than the messages: with three messages and two
            // expressions, the navigator's third line shows no figure.
            if (NavigatorSpeaks() && m_TalkIndex < static_cast<int>(m_TalkElem->m_Emission.size())) {
                ChangeEmission(m_TalkElem->m_Emission[m_TalkIndex]);
            } else {
                ChangeEmission(eEmission::eNone);
            }
            StartText();
            return;
        }
    }
    // Reached when no line follows. Each further touch sets it again, so the caller should close
    // once GetAnswer has returned eEnd.
    m_Answer = eAnswer::eEnd;
}

}  // namespace tw
