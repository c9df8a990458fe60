// The reel over a skill's target that decides, for the eye, what the battle has already resolved: it spins up, runs
// at speed, slows, finds the resolved number or ailment icon and stops on it with a bounce, then closes. Numbers run
// from 0 to the skill's hit count, which is red; each ailment that the skill can give has its icon. Speeds are per
// frame and pauses in seconds.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "game/effects/runtime/AnimEffectBase.h"

namespace tw {

class Atlas;
class Label;
class Sprite;
class TweenAlpha;
class TweenPosition;
class UITweener;

class BattleSkillRoulette : public AnimEffectBase {
    COMPONENT(BattleSkillRoulette, AnimEffectBase);

public:
    static constexpr float SPEED = 3.0f;
    static constexpr float MIN_SPEED = 5.0f;
    static constexpr float DISP_Y_MIN = -160.0f;
    static constexpr float DISP_Y_MAX = 38.0f;
    static constexpr float WAIT_MAX_NOTOUCH = 1.0f;
    static constexpr float WAIT_MAX = 4.0f;
    static constexpr float SPRITE_SIZE = 96.0f;
    static constexpr int kFlags = 5;
    /// The icons of the ailments, in the order of the flags; the third is the battle's own.
    static constexpr std::array<const char*, kFlags> kIcons{
        "UI_battle_stus_skillstop.png", "UI_battle_stus_counterstop.png", "UI_icon_skull_00",
        "UI_battle_stus_attackrstop.png", "UI_battle_stus_healstop.png"};

    /// `stateChangeFlg` holds the five ailments that the skill may give; `stopNum` is a value the reel can show.
    /// `isNoTouch`: the skill's user is not the player's, so the spin is short and a skip shortens it more.
    void SetParam(Vector3 pos, const std::shared_ptr<Atlas>& skillIconAtlas, int atkNum,
                  const std::vector<bool>& stateChangeFlg, int stopNum, bool isNoTouch);
    void Skip();
    /// Shows the result at once, unless the reel has stopped already.
    void SetEndEffectDisp();
    void Close();
    void EndCoverTweenPos(Ref<UITweener> tween);
    bool endEffect() const { return m_endEffect; }

    /// The value after `v` going up and going down the reel, over the ailments that it does not offer.
    int NextUp(int v) const;
    int NextDown(int v) const;
    float speed() const { return m_speed; }
    int stopIndex() const { return m_stopIdx; }
    bool stopped() const { return m_stopReel; }
    int cellValue(int i) const { return m_reelNum[static_cast<size_t>(i)]; }
    int cellCount() const { return static_cast<int>(m_label.size()); }

protected:
    void Update() override;

private:
    /// Shows `v` in the cell: its number or its icon.
    void ShowValue(int cell, int v);
    void UpdateAlpha(int cell);
    /// The part of the cell that is shown: the icon for an ailment, the label for a number.
    Ref<SceneObject> ShownPart(int cell) const;
    void Stop(float d);
    /// Rolls the cells down by the speed, each that leaves the bottom coming in at the top with the next number; once
    /// the reel may stop, the distance that brings the stop number to rest.
    std::optional<float> RollCells();
    /// The pause at full speed or at the stop counts down; at its end the reel slows, or the roulette ends.
    void CountDownPause(float dt);
    /// Speeds the reel up to its top speed, then slows it down until it may stop.
    void ChangeSpeed();
    bool IsFlagValue(int v) const { return v > m_atkNum; }
    bool IsOffered(int v) const;

    float ACCELE = 1;
    float MAX_SPEED = 60;
    Ref<SceneObject> m_root;
    std::vector<Ref<Label>> m_label;
    Ref<Sprite> m_frame;
    Ref<TweenAlpha> m_coverTweenAlpha;
    std::vector<Ref<TweenPosition>> m_coverTweenPos;
    Ref<TweenAlpha> m_CurveSource;
    float m_startWait = 0.5f;
    float m_waitTime = 0;
    int m_atkNum = 0;
    int m_numMax = 0;
    std::array<int, kFlags> m_stateChangeNum{-1, -1, -1, -1, -1};
    int m_nextReelNum = 0;
    std::vector<int> m_reelNum;
    int m_stopNum = 0;
    int m_stopIdx = 0;
    float m_speed = SPEED;
    std::shared_ptr<Atlas> m_atlas;
    bool m_accele = true;
    bool m_toStopNum = false;
    bool m_noTouch = false;
    bool m_stopReel = false;
    bool m_endEffect = false;
};

}  // namespace tw
