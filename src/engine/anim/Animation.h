#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/anim/AnimatedProperty.h"
#include "engine/anim/AnimationClip.h"

namespace tw {

/// One clip of an Animation and where it stands. Code may change the fields at any time.
struct AnimationState {
    float Length() const { return clip->length; }
    /// False once it is stopped or its time has reached its length; a looping clip never gets there.
    bool IsRunning() const { return wrapMode == WrapMode::Loop || (enabled && time < Length()); }

    std::string name;
    std::shared_ptr<const AnimationClip> clip;
    /// In seconds. It is not wrapped, so a looping or clamped clip's time runs on past its length.
    float time = 0;
    float speed = 1;
    float weight = 0;
    WrapMode wrapMode = WrapMode::Once;
    bool enabled = false;
};

/// Plays named clips on its object's tree, on scaled time. Clips that move the same property are mixed by weight. A
/// name that it does not have is ignored.
class Animation : public Component {
    COMPONENT(Animation, Component);

public:
    /// Replaces a clip of the same name.
    void AddClip(std::shared_ptr<const AnimationClip> clip, std::string name);
    void RemoveClip(std::string_view name);
    /// Null for an unknown name. The empty name stands for the default clip, which is the first, here and below.
    std::shared_ptr<AnimationState> State(std::string_view name = {});
    std::vector<std::shared_ptr<AnimationState>> States();

    /// Stops the other clips. A clip that is playing already goes on from where it is. Returns whether it exists.
    bool Play(std::string_view name = {});
    /// Fades the clip in and the others out.
    void CrossFade(std::string_view name, float seconds);
    /// Fades the clip to a weight, beside whatever else plays.
    void Blend(std::string_view name, float weight, float seconds);
    /// Stops and rewinds every clip, or one. The objects stay as they were last posed.
    void Stop();
    void Stop(std::string_view name);
    void Rewind(std::string_view name);

    bool IsPlaying() const;
    bool IsPlaying(std::string_view name);
    /// Poses the objects now, as the end of every frame does.
    void Sample();

    void Validate(std::vector<std::string>& problems) const override;

protected:
    void OnEnable() override;
    void Animate() override;

private:
    /// A property, and what the clips of this frame have asked of it so far.
    struct Channel {
        AnimatedProperty property;
        Vector4 numbers;
        const std::string* text = nullptr;
        float weight = 0;
    };

    struct Player : AnimationState {
        void FadeTo(float target, float seconds);
        void Rewind();
        void Halt();
        bool HasRunOut() const;
        float ClipTime() const;

        /// One for each track, found when the clip is first sampled.
        std::vector<Channel*> channels;
        /// While a fade runs: where the weight is going, and by how much a second.
        float targetWeight = 0;
        float fadeRate = 0;
    };

    /// Filled on first use, since code may reach an animation before it wakes.
    std::vector<std::shared_ptr<Player>>& Players();
    std::shared_ptr<Player> FindPlayer(std::string_view name);
    void FindChannels(Player& player);
    void Mix(Player& player);
    void SendEvents(const AnimationState& state, float from, float to);

    ClipFile m_clips;
    ClipText m_text;
    /// Plays the default clip from its start whenever the component is switched on.
    bool m_autoPlay = false;

    bool m_hasOwnClips = false;
    std::vector<std::shared_ptr<Player>> m_players;
    std::map<std::pair<std::string, std::string>, Channel> m_channels;
};

}  // namespace tw
