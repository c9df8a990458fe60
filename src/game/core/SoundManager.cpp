/*
 * Plays music as a small state machine, and effects either on one shared source or on sources of
 * their own. PlayBgm, StopBgm and SetVolumBgm record the wish in m_track and start a fade; Update
 * then advances the fade, or waits for a track being fetched. The end of a fade-out leads to
 * StartTrack or ReleaseTrack. PlayerStore must exist before music or effects are asked for.
 */
#include "game/core/SoundManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "game/core/assets/DynamicAssetMaker.h"
#include "game/core/screens/PlayerStore.h"
#include "widgets/Button.h"

namespace tw {
namespace {

// The shortest fade. UpdateFade divides by the fade time, so it must not be zero.
constexpr float MinTime = 0.001f;
constexpr float kInaudible = 0.01f;
// Tracks up to this one are loaded directly, and later ones come through DynamicAssetMaker. The
// test compares enum values, so a track's place in eBgmIdx decides how it is loaded.
constexpr eBgmIdx kLastBuiltInTrack = eBgmIdx::Battle03;

// In the order of eSE. An unused slot has no file.
// clang-format off
constexpr std::string_view kSeFiles[] = {
    "GameStart", "Decide", "Cancel", "Build_Build", "Build_Destroy", "Build_Move", "FlyZeni", "FlyKome", "GetRyo",
    "MissionClear",
    "Enpower_Card_Flying", "Enpower_Card_Landing", "Enpower_Cutting", "Enpower_Crack", "Enpower_Absorption",
    "Enpower_Intence",
    "BattleStart", "Attack", "Attack2", "Attack3", "Skill_Invoke", "Skill_Recovery", "Skill_PowerUp", "Move", "Move2",
    "Move3", "UnitSelect", "UnitSelect2", "",
    "Gacha_Fusuma_Open", "Gacha_Cutting", "Gacha_Crack", "Gacha_Break", "Gacha_Get_Normal", "Gacha_Get_Rare", "", "",
    "Drop_DispTreasureBox", "Drop_OpenTreasureBox", "Drop_LightTreasureBox", "Drop_GetZeniOrKome", "Drop_GetCard",
    "DeadAnime", "FMRoulette_Rolling", "FMRoulette_Stop", "", "", "", "", "",
    "Jin_BattleWin", "Jin_BattleLose", "Jin_BattleDraw", "Enpower_LvUp", "Gacha_Get_Normal_Short",
    "Gacha_Get_Rare_Short",
    "Wind_Bell_Do", "Wind_Bell_Re", "Wind_Bell_Mi", "Wind_Bell_Fa", "Wind_Bell_So", "Wind_Bell_Ra", "Wind_Bell_Si",
    "Wind_Bell_Do_Upper"};
// clang-format on
static_assert(std::size(kSeFiles) == static_cast<size_t>(SoundManager::eSE::eMax));

}  // namespace

DEFINE_COMPONENT(SoundManager) {}

void SoundManager::Awake() {
    if (Instance) return;
    Instance = this;
    // Music and effects have separate sources, so that an effect's pitch and volume leave the
    // music alone.
    m_BgmAudioSource = Object()->AddComponent<AudioSource>();
    m_SeOnShotSource = Object()->AddComponent<AudioSource>();
    while (!IsLoadSeEnd()) LoadNextSe();
    // A button's sound is 0 to confirm and 1 to cancel.
    Button::playSound = Bind(this, [this](int sound) { PlaySe(sound == 0 ? eSE::eDecide : eSE::eCancel); });
}

void SoundManager::Update() {
    // Nothing plays during a fetch, so there is no fade to advance. The state leaves Loading only
    // through UpdateLoading.
    if (mUpdateState == eUpdateState::Loading) return UpdateLoading();
    if (mFadeTimeNow < 1) UpdateFade();
    if (!IsLoadSeEnd()) LoadNextSe();
}

void SoundManager::PlayBgm(eBgmIdx bgmIdx, float vol, float pitch, float fadeTime) {
    if (!PlayerStore::Instance->IsBgmOn() || bgmIdx == m_track.bgmIdx) return;
    // With the default factor of 0.6, a `vol` of 0.5 makes the fade-in end at 0.3.
    const NextBGMInfo track{bgmIdx, pitch, std::max(fadeTime, MinTime), mBgmVolume * vol};
    if (mUpdateState == eUpdateState::Loading) {
        // A fetch is not interrupted. Only the newest request is kept, and UpdateLoading starts it
        // when the fetch ends.
        mNextBGMInfo = track;
        return;
    }
    m_track = track;
    // m_track already describes the new track while the old clip fades out. The same time serves
    // the fade-in, so a `fadeTime` of 1 takes about two seconds, plus any fetch.
    if (m_BgmAudioSource->IsPlaying()) return BeginFade(eUpdateState::Changes, fadeTime);
    StartTrack();
}

void SoundManager::StopBgm(float fadeTime) {
    // Lets the same track be asked for again, and tells UpdateLoading to discard a clip that is
    // still on its way.
    m_track.bgmIdx = eBgmIdx::None;
    mNextBGMInfo = {};
    if (m_BgmAudioSource->IsPlaying()) BeginFade(eUpdateState::Stops, fadeTime);
}

void SoundManager::SetVolumBgm(float vol, float fadeTime) {
    if (!m_BgmAudioSource->IsPlaying()) return;
    m_track.nowBgmMaxVol = vol;
    BeginFade(eUpdateState::Volumes, fadeTime);
}

void SoundManager::OnApplicationFocusChange(bool hasFocus) {
    if (!PlayerStore::Instance->IsBgmOn() || !m_BgmAudioSource->Clip()) return;
    if (!hasFocus) return m_BgmAudioSource->Stop();
    // A track that was stopped may still have its clip on the source, and must not come back with
    // the focus.
    if (m_track.bgmIdx != eBgmIdx::None) m_BgmAudioSource->Play();
}

void SoundManager::BeginFade(eUpdateState state, float seconds) {
    mUpdateState = state;
    mFadeTimeNow = 0;
    m_track.fadeTimeMax = std::max(seconds, MinTime);
    // Fades start from the volume of this moment, so one that interrupts another makes no jump.
    mOldBgmMaxVol = m_BgmAudioSource->Volume();
}

void SoundManager::StartTrack() {
    ReleaseTrack();
    BeginFade(eUpdateState::Plays, m_track.fadeTimeMax);
    // The enum value is the file number: Title gives "BGM/bgm_01" and Battle03 "BGM/bgm_10".
    const std::string name = fmt::format("BGM/bgm_{:02}", static_cast<int>(m_track.bgmIdx));
    if (m_track.bgmIdx <= kLastBuiltInTrack) return PlayClip(AudioClip::Load(name));
    mAudioHandle = DynamicAssetMaker::Instance->CreateAudio(name, 0);
    // Replaces the Plays state set above. The fade-in begins in UpdateLoading, once the clip is
    // there.
    mUpdateState = eUpdateState::Loading;
}

void SoundManager::PlayClip(std::shared_ptr<AudioClip> clip) {
    if (!clip) return;
    m_BgmAudioSource->SetClip(std::move(clip));
    m_BgmAudioSource->SetLoop(true);
    m_BgmAudioSource->SetPitch(m_track.pitch);
    // Starts silent, and UpdateFade raises the volume from here.
    m_BgmAudioSource->SetVolume(0);
    m_BgmAudioSource->Play();
}

void SoundManager::ReleaseTrack() {
    m_BgmAudioSource->Stop();
    m_BgmAudioSource->SetClip(nullptr);
    // The source lets go of the clip before the asset is destroyed. The exchange clears the
    // ticket, so calling this again destroys nothing twice.
    if (mAudioHandle != kNoTicket) DynamicAssetMaker::Instance->DestroyAsset(std::exchange(mAudioHandle, kNoTicket));
}

void SoundManager::UpdateLoading() {
    if (!DynamicAssetMaker::Instance->Sync(mAudioHandle)) return;
    // A queued track takes precedence over the one just fetched, which StartTrack releases.
    if (mNextBGMInfo.bgmIdx != eBgmIdx::None) {
        m_track = std::exchange(mNextBGMInfo, {});
        return StartTrack();
    }
    const auto clip = DynamicAssetMaker::Instance->GetAudioClip(mAudioHandle);
    const bool isWanted = clip && m_track.bgmIdx != eBgmIdx::None;
    // An unwanted or missing clip goes through Stops, so that ReleaseTrack gives the ticket back
    // when the silent fade ends.
    BeginFade(isWanted ? eUpdateState::Plays : eUpdateState::Stops, m_track.fadeTimeMax);
    if (isWanted) PlayClip(clip);
}

void SoundManager::UpdateFade() {
    mFadeTimeNow = std::min(1.0f, mFadeTimeNow + Time::Delta() / m_track.fadeTimeMax);
    const bool fadesOut = mUpdateState == eUpdateState::Changes || mUpdateState == eUpdateState::Stops;
    const float from = mUpdateState == eUpdateState::Plays ? 0 : mOldBgmMaxVol;
    const float to = fadesOut ? 0 : m_track.nowBgmMaxVol;
    // Halfway through a change from 0.6 to 0.2 the volume is 0.4.
    m_BgmAudioSource->SetVolume(from + (to - from) * mFadeTimeNow);
    // StartTrack sets the progress back to 0 for the fade-in. ReleaseTrack leaves it at 1, which
    // keeps Update from coming here again.
    if (fadesOut && mFadeTimeNow >= 1) mUpdateState == eUpdateState::Changes ? StartTrack() : ReleaseTrack();
}

bool SoundManager::IsAudible(eSE seIdx, float vol) const {
    // The two volumes count together: 0.1 times 0.05 is 0.005, too faint to play.
    return PlayerStore::Instance->IsSeOn() && GetAudioClip(seIdx) && m_seVolume * vol > kInaudible;
}

void SoundManager::Prepare(AudioSource& source, eSE seIdx, float vol, float pitch) const {
    source.SetClip(GetAudioClip(seIdx));
    source.SetVolume(m_seVolume * vol);
    source.SetPitch(pitch);
}

void SoundManager::PlaySe(eSE seIdx, float vol, float pitch) {
    if (!IsAudible(seIdx, vol)) return;
    if (pitch < 0) {
        // Sets the clip, volume and pitch of the shared source itself, as the delayed overload
        // does.
        Prepare(*m_SeOnShotSource, seIdx, vol, pitch);
        m_SeOnShotSource->Play();
        return;
    }
    // A delayed or backward effect may have left its volume on the shared source.
    m_SeOnShotSource->SetVolume(1);
    m_SeOnShotSource->SetPitch(pitch);
    m_SeOnShotSource->PlayOneShot(GetAudioClip(seIdx), m_seVolume * vol);
}

// `delay` has no default, since a call with three arguments would then fit both overloads.
void SoundManager::PlaySe(eSE seIdx, float vol, float pitch, float delay) {
    if (!IsAudible(seIdx, vol)) return;
    Prepare(*m_SeOnShotSource, seIdx, vol, pitch);
    m_SeOnShotSource->Play(delay);
}

Ref<AudioSource> SoundManager::PlaySeMulti(eSE seIdx, float vol, float pitch, float delay) {
    if (!IsAudible(seIdx, vol)) return {};
    const Ref<AudioSource> source = Object()->AddComponent<AudioSource>();
    Prepare(*source, seIdx, vol, pitch);
    source->Play(delay);
    return source;
}

Ref<AudioSource> SoundManager::PlaySeLoop(eSE seIdx, float vol, float pitch) {
    const Ref<AudioSource> source = PlaySeMulti(seIdx, vol, pitch);
    if (source) source->SetLoop(true);
    return source;
}

void SoundManager::StopSeMulti(const Ref<AudioSource>& source) {
    if (!source) return;
    source->Stop();
    // PlaySeMulti adds a component for each sound, and without this they would pile up on the
    // object.
    source->Remove();
}

std::shared_ptr<AudioClip> SoundManager::GetAudioClip(eSE seIdx) const {
    // The bounds keep eInvalid and eMax from indexing the array. An empty or released slot also
    // gives null, which IsAudible treats as silence.
    return seIdx > eSE::eInvalid && seIdx < eSE::eMax ? m_SeAudioClip[static_cast<int>(seIdx)] : nullptr;
}

void SoundManager::LoadSE() {
    // Only rewinds. Update then fills one of the 64 slots a frame, pausing while music is fetched,
    // and old clips stay usable until they are replaced.
    m_SeLoadIndex = 0;
}

void SoundManager::LoadNextSe() {
    // Callers check IsLoadSeEnd first, as the index would otherwise run past the table. A slot
    // without a file still counts as a step.
    const std::string_view file = kSeFiles[m_SeLoadIndex];
    if (!file.empty()) m_SeAudioClip[m_SeLoadIndex] = AudioClip::Load(fmt::format("SE/{}", file));
    ++m_SeLoadIndex;
}

}  // namespace tw
