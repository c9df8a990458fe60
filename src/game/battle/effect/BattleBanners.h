// The banners that mark the battle's start, its end and each change of turn. The clip banners end when their clip
// stops; the end message plays tweens only and stays until the battle stops it.
#pragma once

#include <array>
#include <string>

#include "game/battle/effect/BattleAnimEffectManager.h"
#include "game/effects/runtime/AnimEffectBase.h"

namespace tw {

class Label;

/// "合戦開始": its clip "00" with "00a" blended in, from its first frame.
class BattleStartEffect : public AnimEffectBase {
    COMPONENT(BattleStartEffect, AnimEffectBase);

public:
    void Activate() override { Play("00", "00a"); }
};

/// "合戦終了", as the start banner.
class BattleEndEffect : public AnimEffectBase {
    COMPONENT(BattleEndEffect, AnimEffectBase);

public:
    void Activate() override { Play("00", "00a"); }
};

/// What ended the battle: time up, or for the winner the kind of victory and for the loser a defeat.
class BattleEndMessageEffect : public AnimEffectBase {
    COMPONENT(BattleEndMessageEffect, AnimEffectBase);

public:
    using eEndType = BattleAnimEffectManager::eEndType;
    enum { Victory = 0, Defeat = 1, TimeUpMessage = 2 };

    static constexpr const char* AnnihilationSpriteName = "UI_battle_message_00";
    static constexpr const char* OccupySpriteName = "UI_battle_message_02";
    static constexpr const char* DefenceSpriteName = "UI_battle_message_04";
    static constexpr const char* BossSpriteName = "UI_battle_message_05";

    /// Time up shows its own message whoever won.
    void SetParam(eEndType endType, bool bBattleWin);
    const std::array<Ref<SceneObject>, 3>& anime() const { return m_Anime; }

private:
    /// Shows only message `shown`, and starts the tweens of these types on it from their beginning.
    template <class... Tweens>
    void Show(int shown);

    std::array<Ref<SceneObject>, 3> m_Anime;
};

/// The turn banner's effects, which share one template and hide the title lines of the other side.
class BattleTurnBannerEffect : public AnimEffectBase {
    COMPONENT(BattleTurnBannerEffect, AnimEffectBase);

public:
    static constexpr const char* TurnLines = "root/turn_change_model/turn_txt";
    static constexpr const char* ChangeLines = "root/turn_change_model/change_txt";

    /// A touch anywhere while the banner plays asks the battle to cut it short, as a touch on the board's barrier
    /// does: the dimmer behind the banner takes every touch that would reach the barrier.
    void OnClickSkip();

protected:
    /// Hides the group `hidden`, plays `clip` and hides the lines of `shown` whose names end in a suffix of the
    /// side; another side plays nothing.
    void Show(BattleUtil::eCorps corps, const char* hidden, const char* shown, const char* clip,
              std::initializer_list<const char*> eastHides, std::initializer_list<const char*> westHides);
};

/// "手番交代": the change lines, clip "01".
class BattleTurnChangeEffect : public BattleTurnBannerEffect {
    COMPONENT(BattleTurnChangeEffect, BattleTurnBannerEffect);

public:
    using AnimEffectBase::Activate;
    void Activate(BattleUtil::eCorps corps);
};

/// The first turn: the turn lines, clip "00".
class BattleTurnStartEffect : public BattleTurnBannerEffect {
    COMPONENT(BattleTurnStartEffect, BattleTurnBannerEffect);

public:
    using AnimEffectBase::Activate;
    void Activate(BattleUtil::eCorps corps);
};

/// As the turn start, with clip "02".
class BattleTurnEndEffect : public BattleTurnBannerEffect {
    COMPONENT(BattleTurnEndEffect, BattleTurnBannerEffect);

public:
    using AnimEffectBase::Activate;
    void Activate(BattleUtil::eCorps corps);
};

/// The turn number under the turn banner, and the turns left when the battle has a limit. A turn change shows the
/// previous number, lets it go and counts up to the new one; a turn start shows the new number once.
class BattleTurnChangeMessage : public Component {
    COMPONENT(BattleTurnChangeMessage, Component);

public:
    enum class eState { eInit = 0, eStartTweening = 1, eIdle = 2, eEndTweening = 3, eEnd = 4 };
    static constexpr int kTweenGroup = 160;
    static constexpr float kStepSeconds = 0.15f;
    static constexpr float kIdleSeconds = 0.65f;

    /// The turn and the limit come from the battle in play.
    void Setup(bool onlyStart);
    /// For a banner made without a battle in play.
    void Setup(bool onlyStart, int turn, int turnMax);
    eState state() const { return m_State; }
    std::string TurnText() const;
    std::string RestText() const;

protected:
    void Update() override;

private:
    bool HasLimit() const { return m_turnMax >= 1 && m_turnMax <= 98; }
    void ShowNumbers(int turn);
    void PlayTweens(bool forward);

    eState m_State = eState::eInit;
    Ref<SceneObject> m_turn;
    Ref<SceneObject> m_restTurn;
    float m_StateCnt = 0;
    bool m_bOnlyStart = false;
    int m_LoopCnt = 0;
    int m_turnCount = 0;
    int m_turnMax = 0;
};

}  // namespace tw
