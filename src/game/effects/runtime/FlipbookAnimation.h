// Sprite-frame animation. A player is one named animation of the sprite on its object, and a manager plays one of its
// players at a time. The "NotEditor" pair can be filled and sped up by code; the plain pair is set up by its template
// alone and counts whole frames.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"

namespace tw {

class Atlas;
class Sprite;

class FlipbookPlayer : public Component {
    COMPONENT(FlipbookPlayer, Component);

public:
    enum class eAnimType { Loop, PingPong, OneShot };

    /// For how many updates a frame is held, on the way forward and on a ping-pong's way back.
    struct clsAnimSet {
        int m_FrameFront = 0;
        int m_FrameBack = 0;
        FIELDS(m_FrameFront, m_FrameBack);
    };

    /// With fewer frames a player never advances.
    static constexpr size_t SPRITE_MIN = 2;
    /// The frames that a template may give the run-time and the editor players.
    static constexpr size_t SPRITE_MAX = 15;
    static constexpr size_t SPRITE_MAX_EDITOR = 10;

    /// Finds the sprite, and shows the current frame if there are an atlas and frames to play.
    void Setup();
    /// Back to the first frame.
    void Reset();
    /// Shows the current frame and takes its hold.
    virtual void SpriteHack();
    bool IsPlaying() const { return mbPlaying; }
    /// The updates counted on the current frame.
    float frame() const { return mFrameCount; }
    eAnimType animType() const { return mAnimType; }
    const std::shared_ptr<Atlas>& atlas() const { return mAtlas; }

    void Validate(std::vector<std::string>& problems) const override;

    std::string mAnimName;
    /// Without one the sprite keeps its own.
    std::shared_ptr<Atlas> mAtlas;
    eAnimType mAnimType = eAnimType::Loop;
    /// One entry for each frame in both.
    std::vector<std::string> mSpriteName;
    std::vector<clsAnimSet> m_AnimInfo;

protected:
    void Start() override { Setup(); }
    void OnEnable() override { mbPlaying = true; }
    void OnDisable() override { mbPlaying = false; }

    /// Counts on the current frame, and moves to the next when its hold is over. What is left over is dropped.
    void Count(float updates);
    /// Sets mEndFrame for the current frame and direction.
    void TakeHold();

    Ref<Sprite> mSprite;
    int mAnimIdx = 0;
    /// Whether a ping-pong is on its way back.
    bool mAnimVec = false;
    float mFrameCount = 0;
    int mEndFrame = 0;
    bool mbPlaying = false;

private:
    friend class FlipbookManager;

    void NextFrame();
};

ENUM_NAMES(FlipbookPlayer::eAnimType, Loop, PingPong, OneShot);

class FlipbookAnimation : public FlipbookPlayer {
    COMPONENT(FlipbookAnimation, FlipbookPlayer);

protected:
    void Update() override;
};

/// Follows the time scale and a speed of its own.
class FlipbookAnimationNotEditor : public FlipbookPlayer {
    COMPONENT(FlipbookAnimationNotEditor, FlipbookPlayer);

public:
    using FrameCallback = std::function<void(int animIdx)>;

    void SpriteHack() override;

    /// Whom to tell after a sprite that is not of the simple type was resized for a new frame, so that it can be placed
    /// anew. The member soldier is told only when there is no unit.
    void SetUnit(FrameCallback calcNewSpriteOffset) { mUnit = std::move(calcNewSpriteOffset); }
    void SetSubUnit(FrameCallback calcNewSpriteOffset) { mSubUnit = std::move(calcNewSpriteOffset); }

    /// Start sets it to 1, so an animation's first play runs at that speed whatever it was given.
    float mSpeed = 1;
    /// Gives the sprite the size of each frame's picture.
    bool setNameWithMakePixelPerfect = false;

protected:
    void Start() override;
    void Update() override;

private:
    FrameCallback mUnit;
    FrameCallback mSubUnit;
};

/// Of two players with one name, the first counts.
class FlipbookManager : public Component {
    COMPONENT(FlipbookManager, Component);

public:
    /// Collects the players and switches them off. Only the first call does anything.
    void Setup();
    bool IsPlaying(const std::string& animName) const;
    void Stop();
    /// The sprites change to it at their next frame.
    void SetAtlas(const std::shared_ptr<Atlas>& atlas);
    /// The whole updates counted on the current animation's frame.
    int frame() const;
    /// Empty when none plays.
    const std::string& CurrentAnimName() const { return m_CurrentAnimName; }

protected:
    void Update() override;

    virtual std::vector<Ref<FlipbookPlayer>> FindPlayers() const = 0;
    Ref<FlipbookPlayer> PlayerOf(const std::string& animName) const;
    /// An unknown name leaves the current animation running and gives nothing.
    Ref<FlipbookPlayer> SwitchTo(const std::string& animName, bool bReset);

private:
    static void Switch(FlipbookPlayer& player, bool on);

    bool m_isSetUp = false;
    std::map<std::string, Ref<FlipbookPlayer>> m_AnimationDictionary;
    std::string m_CurrentAnimName;
    Ref<FlipbookPlayer> m_currentAnim;
};

/// Owns the FlipbookAnimation players of its tree, from its start.
class FlipbookAnimationManager : public FlipbookManager {
    COMPONENT(FlipbookAnimationManager, FlipbookManager);

public:
    void Play(const std::string& animName, bool bReset) { SwitchTo(animName, bReset); }
    Ref<FlipbookAnimation> GetContainAnim(const std::string& key) const;

protected:
    void Start() override { Setup(); }
    std::vector<Ref<FlipbookPlayer>> FindPlayers() const override;
};

/// Owns the FlipbookAnimationNotEditor players of its own object, from the first Play or SetAtlas.
class FlipbookAnimationManagerNotEditor : public FlipbookManager {
    COMPONENT(FlipbookAnimationManagerNotEditor, FlipbookManager);

public:
    void Play(const std::string& animName, bool bReset, float coefficient);
    Ref<FlipbookAnimationNotEditor> GetContainAnim(const std::string& key) const;

protected:
    std::vector<Ref<FlipbookPlayer>> FindPlayers() const override;
};

}  // namespace tw
