/*
 * Moves an object's clips on once a frame, mixes their poses and sends their events. Each clip has
 * a Player, and tracks with the same written path and property share one Channel, where a frame's
 * weighted values gather until Sample writes them. Animate first advances times and weights, then
 * samples, then halts the clips that have run out, and sends events at the very end.
 */
#include "engine/anim/Animation.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "base/Log.h"

namespace tw {
namespace {

/// A clip that is only beginning to fade in still counts in full where it is alone.
constexpr float kLeastWeight = 1e-4f;

// Climbs from the object itself towards the root and stops at the first one with a live component
// that handles the message. Null means that nobody does, and SendEvents then drops the event.
SceneObject* FindReceiver(SceneObject* object, std::string_view message) {
    for (; object; object = object->Parent().Get()) {
        for (const auto& component : object->LiveComponents()) {
            if (component->Type().Handles(message)) return object;
        }
    }
    return nullptr;
}

}  // namespace

DEFINE_COMPONENT(Animation) {
    SETTINGS(m_clips, m_text, m_autoPlay);
}

void Animation::Player::FadeTo(float target, float seconds) {
    if (!enabled) weight = 0;
    enabled = true;
    if (seconds <= 0) weight = target;
    targetWeight = target;
    fadeRate = seconds > 0 ? std::abs(target - weight) / seconds : 0;
    if (weight == 0 && target == 0) Halt();
}

void Animation::Player::Rewind() {
    time = 0;
}

void Animation::Player::Halt() {
    enabled = false;
    weight = fadeRate = 0;
    Rewind();
}

// Played backwards, a clip ends at time 0, so its time has to be set above 0 first or it halts
// after one frame.
bool Animation::Player::HasRunOut() const {
    return wrapMode == WrapMode::Once && (speed < 0 ? time <= 0 : time >= Length());
}

// Rounding down keeps negative times in range too: with a period of 2, -0.5 becomes 1.5. PingPong
// folds a round of twice the length: for length 1, time 1.25 gives 1 - |1.25 - 1| = 0.75. The
// early return keeps a zero length out of the division.
float Animation::Player::ClipTime() const {
    const float length = Length();
    if (length <= 0) return 0;
    const auto repeat = [&](float period) { return time - period * std::floor(time / period); };
    if (wrapMode == WrapMode::Loop) return repeat(length);
    if (wrapMode == WrapMode::PingPong) return length - std::abs(repeat(2 * length) - length);
    return std::clamp(time, 0.0f, length);
}

void Animation::AddClip(std::shared_ptr<const AnimationClip> clip, std::string name) {
    if (!clip) return;
    RemoveClip(name);
    auto player = std::make_shared<Player>();
    player->name = std::move(name);
    // Copied, so that code can change the mode of this player while the clip itself stays shared
    // and constant.
    player->wrapMode = clip->wrapMode;
    player->clip = std::move(clip);
    m_players.push_back(std::move(player));
}

void Animation::RemoveClip(std::string_view name) {
    std::erase_if(Players(), [&](const auto& player) {
        // Others may still hold this state through State or States, and should see it stopped. The
        // empty name is no shorthand for the first clip here, unlike in FindPlayer.
        if (player->name == name) player->Halt();
        return player->name == name;
    });
}

std::shared_ptr<AnimationState> Animation::State(std::string_view name) {
    return FindPlayer(name);
}

std::vector<std::shared_ptr<AnimationState>> Animation::States() {
    return {Players().begin(), Players().end()};
}

bool Animation::Play(std::string_view name) {
    CrossFade(name, 0);
    return FindPlayer(name) != nullptr;
}

void Animation::CrossFade(std::string_view name, float seconds) {
    const auto chosen = FindPlayer(name);
    if (!chosen) return;
    for (const auto& player : m_players) {
        // Players that are off are passed over, since FadeTo would halt them and so rewind a time
        // that was set in advance.
        if (player != chosen && player->enabled) player->FadeTo(0, seconds);
    }
    chosen->FadeTo(1, seconds);
}

void Animation::Blend(std::string_view name, float weight, float seconds) {
    if (const auto player = FindPlayer(name)) player->FadeTo(weight, seconds);
}

void Animation::Stop() {
    for (const auto& player : m_players) player->Halt();
}

void Animation::Stop(std::string_view name) {
    if (const auto player = FindPlayer(name)) player->Halt();
}

void Animation::Rewind(std::string_view name) {
    if (const auto player = FindPlayer(name)) player->Rewind();
}

bool Animation::IsPlaying() const {
    return std::ranges::any_of(m_players, [](const auto& player) { return player->enabled; });
}

bool Animation::IsPlaying(std::string_view name) {
    const auto player = FindPlayer(name);
    return player && player->enabled;
}

void Animation::Sample() {
    for (const auto& player : m_players) {
        if (player->enabled) Mix(*player);
    }
    for (auto& [key, channel] : m_channels) {
        // Clears the weight for the next round of mixing. A channel that no clip touched is
        // skipped, so its property keeps its last value.
        if (std::exchange(channel.weight, 0) == 0) continue;
        if (channel.property.setNumbers) channel.property.setNumbers(channel.numbers);
        if (channel.property.setText) channel.property.setText(*channel.text);
    }
}

void Animation::Validate(std::vector<std::string>& problems) const {
    for (const AnimationClips* clips : {&m_clips.clips, &m_text.clips}) {
        for (const auto& clip : *clips) {
            // Called only for its exception, which leaves Validate at the first bad track, whereas
            // events without a handler are collected.
            for (const auto& track : clip->tracks) AnimatedProperty::Find(*Object(), track.object, track.property);
            for (const auto& event : clip->events) {
                if (FindReceiver(Object(), event.message)) continue;
                problems.push_back(fmt::format("no enclosing script handles the event {}", event.message));
            }
        }
    }
}

void Animation::OnEnable() {
    if (!m_autoPlay) return;
    // Play goes on from the current time, so a clip that was cut short when the component was
    // switched off would otherwise resume midway.
    Rewind({});
    Play();
}

void Animation::Animate() {
    if (!IsPlaying()) return;
    // Holds the player itself, so that a handler may remove the clip, and both times, because Halt
    // sets the player's time to 0 before the events go out.
    struct Stretch {
        std::shared_ptr<Player> player;
        float from, to;
    };
    std::vector<Stretch> withEvents;

    for (const auto& player : m_players) {
        if (!player->enabled) continue;
        const float before = std::exchange(player->time, player->time + Time::Delta() * player->speed);
        if (!player->clip->events.empty()) withEvents.push_back({player, before, player->time});
        if (player->fadeRate == 0) continue;
        const float step = player->fadeRate * Time::Delta();
        // The clamp stops the weight from passing its target: at 0.95 with a step of 0.1 and a
        // target of 1, it adds 0.05.
        player->weight += std::clamp(player->targetWeight - player->weight, -step, step);
        if (std::abs(player->weight - player->targetWeight) < kLeastWeight) player->FadeTo(player->targetWeight, 0);
    }
    // Before the halting below, so that a clip which has just run out still shows its last pose.
    Sample();
    for (const auto& player : m_players) {
        if (player->enabled && player->HasRunOut()) player->Halt();
    }
    // Last, since a handler may play, stop or remove clips.
    for (const Stretch& stretch : withEvents) SendEvents(*stretch.player, stretch.from, stretch.to);
}

std::vector<std::shared_ptr<Animation::Player>>& Animation::Players() {
    // The flag is set before the loops because AddClip comes back here through RemoveClip. Clips
    // of m_text come second and so replace those of m_clips that have the same name.
    if (!std::exchange(m_hasOwnClips, true)) {
        for (const auto& clip : m_clips.clips) AddClip(clip, clip->name);
        for (const auto& clip : m_text.clips) AddClip(clip, clip->name);
    }
    return m_players;
}

std::shared_ptr<Animation::Player> Animation::FindPlayer(std::string_view name) {
    for (const auto& player : Players()) {
        if (name.empty() || player->name == name) return player;
    }
    return nullptr;
}

void Animation::FindChannels(Player& player) {
    for (const AnimationClip::Track& track : player.clip->tracks) {
        const auto [entry, isNew] = m_channels.try_emplace({track.object, track.property});
        // Added even if the property is not found, since Mix pairs channels with tracks by index.
        // The pointer stays good because a std::map does not move its entries when it grows.
        player.channels.push_back(&entry->second);
        try {
            if (isNew) entry->second.property = AnimatedProperty::Find(*Object(), track.object, track.property);
        } catch (const std::invalid_argument& error) {
            Log::Error("The clip {} of {}: {}", player.name, Object()->Path(), error.what());
        }
    }
}

void Animation::Mix(Player& player) {
    if (player.channels.empty()) FindChannels(player);
    const float time = player.ClipTime();
    const float weight = std::max(player.weight, kLeastWeight);
    for (size_t i = 0; i < player.channels.size(); ++i) {
        const AnimationClip::Track& track = player.clip->tracks[i];
        Channel& channel = *player.channels[i];
        // Text cannot blend, so it changes hands only if this clip weighs at least as much as all
        // those mixed before it together. The first clip passes against 0, which gives Sample a
        // text to read.
        if (weight >= channel.weight) channel.text = &track.KeyAt(time).text;
        channel.weight += weight;
        // A running weighted mean: 2 at weight 0.5, then 5 at weight 1, gives 2 + 3 * (1 / 1.5) =
        // 4. The first share is 1, which wipes out the last frame's numbers.
        channel.numbers = Lerp(channel.numbers, track.Evaluate(time), weight / channel.weight);
    }
}

/// An event fires when the time moves forward over it, once in each round of a repeating clip.
void Animation::SendEvents(const AnimationState& state, float from, float to) {
    const float length = state.Length();
    const bool repeats = length > 0 && (state.wrapMode == WrapMode::Loop || state.wrapMode == WrapMode::PingPong);
    const float period = state.wrapMode == WrapMode::PingPong ? 2 * length : length;
    for (const AnimationClip::Event& event : state.clip->events) {
        // The first time at or after `from` when the event comes round: with a period of 2, an
        // event at 0.5 and `from` at 2.4, it is 0.5 + 2 * 1 = 2.5. A PingPong clip's period covers
        // both ways, so the way back sends nothing.
        const float due = event.time + (repeats ? period * std::ceil((from - event.time) / period) : 0);
        const bool isAtTheEnd = state.wrapMode == WrapMode::Once && due == to && to == length;
        // An event due exactly at `to` waits for the next frame, which starts there, so it is not
        // sent twice. A Once clip that lands on its length has no next frame, hence the exception.
        // A handler may have destroyed this component, so that is checked before each event.
        if (due < from || (due >= to && !isAtTheEnd) || IsDestroyed()) continue;
        if (SceneObject* receiver = FindReceiver(Object(), event.message)) {
            receiver->SendMessage(event.message, event.argument);
        }
    }
}

}  // namespace tw
