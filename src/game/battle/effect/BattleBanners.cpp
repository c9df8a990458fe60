/*
 * Drives three kinds of banner. The end message activates one of three objects, swaps its picture
 * where the outcome has its own, and restarts its tweens. The turn banners pass their line groups,
 * clip and suffix lists to one shared Show, which hides the lines that don't belong to the side.
 * The turn number is a small state machine: Setup fills in the numbers and rewinds it, and Update
 * then moves it on by elapsed time, at most one state a frame.
 */
#include "game/battle/effect/BattleBanners.h"

#include <string_view>

#include "base/Number.h"
#include "engine/Time.h"
#include "game/battle/flow/BattleMainManager.h"
#include "game/data/BattleEntryInfo.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"
#include "widgets/Tweens.h"

namespace tw {

DEFINE_COMPONENT(BattleStartEffect) {}
DEFINE_COMPONENT(BattleEndEffect) {}
DEFINE_COMPONENT(BattleEndMessageEffect) {
    BINDS(m_Anime);
}
DEFINE_COMPONENT(BattleTurnBannerEffect) {
    HANDLERS(OnClickSkip);
}
DEFINE_COMPONENT(BattleTurnChangeEffect) {}
DEFINE_COMPONENT(BattleTurnStartEffect) {}
DEFINE_COMPONENT(BattleTurnEndEffect) {}
DEFINE_COMPONENT(BattleTurnChangeMessage) {
    BINDS(m_turn, m_restTurn);
}

// ---- The end message

template <class... Tweens>
void BattleEndMessageEffect::Show(int shown) {
    for (int i = 0; i < std::ssize(m_Anime); ++i) {
        if (m_Anime[static_cast<size_t>(i)]) m_Anime[static_cast<size_t>(i)]->SetActive(i == shown);
    }
    // The index is used unchecked, so `shown` must be one of the three message constants. The slot
    // itself may be empty.
    const Ref<SceneObject>& message = m_Anime[static_cast<size_t>(shown)];
    if (!message) return;
    // Called once for each tween type in the template's list. A message may carry several tweens
    // of one type, so each one found is reset and then played, which lets a message shown before
    // run from its beginning again.
    const auto restart = [&]<class T>() {
        for (const Ref<T>& tween : message->GetComponents<T>()) {
            tween->ForceReset(true);
            tween->Play(true);
        }
    };
    (restart.template operator()<Tweens>(), ...);
}

void BattleEndMessageEffect::SetParam(eEndType endType, bool bBattleWin) {
    if (endType == eEndType::TimeUp) return Show<TweenScale, TweenAlpha>(TimeUpMessage);
    const int shown = bBattleWin ? Victory : Defeat;
    // A name left null keeps the picture the message already has. A defeat by annihilation, for
    // example, changes no sprite, while a defeat by occupation takes the same picture as the
    // victory.
    const char* name = nullptr;
    if (bBattleWin) {
        switch (endType) {
            case eEndType::Annihilation: name = AnnihilationSpriteName; break;
            case eEndType::Occupation: name = OccupySpriteName; break;
            case eEndType::DefenceSuccess: name = DefenceSpriteName; break;
            case eEndType::BossBattle: name = BossSpriteName; break;
            case eEndType::TimeUp: break;
        }
    } else if (endType == eEndType::Occupation) {
        name = OccupySpriteName;
    }
    if (name && m_Anime[static_cast<size_t>(shown)]) {
        if (const Ref<Sprite> sprite = m_Anime[static_cast<size_t>(shown)]->GetComponentInChildren<Sprite>()) {
            sprite->ShowPicture(name);
        }
    }
    // A victory grows into place and a defeat moves into place; both fade. Tweens of a type not
    // listed here are not restarted.
    if (bBattleWin) {
        Show<TweenScale, TweenAlpha>(shown);
    } else {
        Show<TweenPosition, TweenAlpha>(shown);
    }
}

// ---- Turn banners

namespace {

bool EndsWith(std::string_view name, std::string_view suffix) {
    // The length test must come first: with a longer suffix the subtraction would wrap round and
    // substr would throw.
    return name.size() >= suffix.size() && name.substr(name.size() - suffix.size()) == suffix;
}

}  // namespace

void BattleTurnBannerEffect::OnClickSkip() {
    if (const Ref<BattleMainManager> battle = BattleMainManager::Instance()) battle->skipTouch(true);
}

void BattleTurnBannerEffect::Show(BattleUtil::eCorps corps, const char* hidden, const char* shown, const char* clip,
                                  std::initializer_list<const char*> eastHides,
                                  std::initializer_list<const char*> westHides) {
    // This happens for every side, even one that then plays nothing.
    if (const Ref<SceneObject> other = Object()->Find(hidden)) other->SetActive(false);
    if (corps != BattleUtil::eCorps::East && corps != BattleUtil::eCorps::West) return;
    Play(clip);
    const Ref<SceneObject> lines = Object()->Find(shown);
    if (!lines) return;
    const auto& hides = corps == BattleUtil::eCorps::East ? eastHides : westHides;
    for (const Ref<SceneObject>& line : lines->GetChildren()) {
        // Lines are only hidden here and never shown again, so those meant to be seen must already
        // be active.
        for (const char* suffix : hides) {
            if (EndsWith(line->Name(), suffix)) line->SetActive(false);
        }
    }
}

void BattleTurnChangeEffect::Activate(BattleUtil::eCorps corps) {
    // The match is on the very end of the name, so "_l_Wst" does not catch a line ending in
    // "_l_Wst1". For East the lines ending in "_l_Est1" and "_l_Wst" therefore stay, and for West
    // those ending in "_l_Est" and "_l_Wst1".
    Show(corps, TurnLines, ChangeLines, "01", {"_l_Est", "_l_Wst1", "_r_Est", "_r_Wst1"},
         {"_l_Est1", "_l_Wst", "_r_Est1", "_r_Wst"});
}

void BattleTurnStartEffect::Activate(BattleUtil::eCorps corps) {
    Show(corps, ChangeLines, TurnLines, "00", {"_A_Wst", "_B_Wst"}, {"_A_Est", "_B_Est"});
}

void BattleTurnEndEffect::Activate(BattleUtil::eCorps corps) {
    Show(corps, ChangeLines, TurnLines, "02", {"_A_Wst", "_B_Wst"}, {"_A_Est", "_B_Est"});
}

// ---- The turn number

void BattleTurnChangeMessage::Setup(bool onlyStart) {
    const Ref<BattleMainManager> battle = BattleMainManager::Instance();
    const auto regulation = BattleEntryInfo::regulation();
    // With no battle the turn counts as 0, and with no regulation the limit is 0, which HasLimit
    // treats as none.
    Setup(onlyStart, battle ? battle->turnCount() : 0, regulation ? regulation->turn_max : 0);
}

void BattleTurnChangeMessage::Setup(bool onlyStart, int turn, int turnMax) {
    m_bOnlyStart = onlyStart;
    m_turnCount = turn;
    m_turnMax = turnMax;
    // The tweens go back to their start now, because they are not played until the first wait in
    // Update is over.
    for (const Ref<SceneObject>& object : {m_turn, m_restTurn}) {
        if (!object) continue;
        for (const Ref<TweenAlpha>& tween : object->GetComponents<TweenAlpha>()) tween->ForceReset(true);
    }
    // A change first shows the turn that has just ended.
    ShowNumbers(onlyStart ? turn : turn - 1);
    // Only limits from 1 to 98 count, so a battle with 0 or 99 turns shows no turns left.
    if (m_restTurn) m_restTurn->SetActive(HasLimit());
    m_State = eState::eInit;
    m_StateCnt = 0;
    m_LoopCnt = 0;
}

void BattleTurnChangeMessage::ShowNumbers(int turn) {
    if (m_turn) {
        if (const Ref<Label> label = m_turn->GetComponentInChildren<Label>(Search::IncludeInactive)) {
            label->SetText(FormatNumber(turn) + " turn");
        }
    }
    // With a limit of 20, a change to turn 6 first shows turn 5 with 15 left, then turn 6 with 14
    // left.
    if (m_restTurn && HasLimit()) {
        if (const Ref<Label> label = m_restTurn->GetComponentInChildren<Label>(Search::IncludeInactive)) {
            label->SetText("残り" + FormatNumber(m_turnMax - turn) + "ターン");
        }
    }
}

std::string BattleTurnChangeMessage::TurnText() const {
    const Ref<Label> label = m_turn ? m_turn->GetComponentInChildren<Label>(Search::IncludeInactive) : Ref<Label>();
    return label ? label->Text() : std::string();
}

std::string BattleTurnChangeMessage::RestText() const {
    // The label keeps its old text when there is no limit, so a hidden object has to report an
    // empty string.
    if (!m_restTurn || !m_restTurn->IsActive()) return {};
    const Ref<Label> label = m_restTurn->GetComponentInChildren<Label>();
    return label ? label->Text() : std::string();
}

void BattleTurnChangeMessage::PlayTweens(bool forward) {
    PlayTween(m_turn, forward, kTweenGroup);
    if (HasLimit()) PlayTween(m_restTurn, forward, kTweenGroup);
}

void BattleTurnChangeMessage::Update() {
    // Each state waits until its time is exceeded and then restarts the count at 0, dropping the
    // overrun. A turn start takes about 0.15 + 0.15 + 0.65 + 0.15 = 1.1 s, and a turn change about
    // 0.95 s more for its second pass, which skips the first wait.
    m_StateCnt += Time::Delta();
    switch (m_State) {
        case eState::eInit:
            if (m_StateCnt <= kStepSeconds) return;
            m_StateCnt = 0;
            PlayTweens(true);
            m_State = eState::eStartTweening;
            return;
        case eState::eStartTweening:
            if (m_StateCnt <= kStepSeconds) return;
            m_StateCnt = 0;
            m_State = eState::eIdle;
            return;
        case eState::eIdle:
            if (m_StateCnt <= kIdleSeconds) return;
            m_StateCnt = 0;
            // Played backwards, the same tweens take the number away again.
            PlayTweens(false);
            m_State = eState::eEndTweening;
            return;
        case eState::eEndTweening:
            if (m_StateCnt <= kStepSeconds) return;
            m_StateCnt = 0;
            // The loop count allows exactly one repeat. The new number is written only here, after
            // the backward tweens have had their time, so the digits do not change while the old
            // number is still leaving.
            if (!m_bOnlyStart && m_LoopCnt != 1) {
                m_LoopCnt = 1;
                ShowNumbers(m_turnCount);
                PlayTweens(true);
                m_State = eState::eStartTweening;
                return;
            }
            m_State = eState::eEnd;
            return;
        // The message rests here until Setup is called again; state() lets others see that it is
        // done.
        case eState::eEnd: return;
    }
}

}  // namespace tw
