#pragma once

#include <array>

#include "engine/Component.h"
#include "game/core/assets/AssetTicket.h"

namespace tw {

class AudioClip;
class AudioSource;

enum class eBgmIdx {
    None,
    Title,
    TownDay,
    TownNight,
    TownDayTest,
    TownNightTest,
    Battle,
    Battle02,
    Event01,
    bgm_09,
    Battle03,
    BattleUnitedSiege,
    BattleSingle,
    bgm_Max
};

/// Plays one track of music at a time, with fades, and any number of sound effects. Each is silent while the player has
/// switched it off.
class SoundManager : public Component {
    COMPONENT(SoundManager, Component);

public:
    // clang-format off
    enum class eSE {
        eInvalid = -1,
        eGameStart, eDecide, eCancel, eBuild_Build, eBuild_Destroy, eBuild_Move, eFlyZeni, eFlyKome, eGetRyo,
        eMissionClear,
        eEnpower_Card_Flying = 10, eEnpower_Card_Landing, eEnpower_Cutting, eEnpower_Crack, eEnpower_Absorption,
        eEnpower_Intence,
        BattleStart = 16, Attack, Attack2, Attack3, eSkill_Invoke, eSkill_Recovery, eSkill_PowerUp, Move, Move2, Move3,
        UnitSelect, UnitSelect2,
        eGacha_Fusuma_Open = 29, eGacha_Cutting, eGacha_Crack, eGacha_Break, eGacha_Get_Normal, eGacha_Get_Rare,
        eDrop_DispTreasureBox = 37, eDrop_OpenTreasureBox, eDrop_LightTreasureBox, eDrop_GetZeniOrKome, eDrop_GetCard,
        eDeadAnime, eFMRoulette_Rolling, eFMRoulette_Stop,
        Jin_BattleWin = 50, Jin_BattleLose, Jin_BattleDraw, eEnpower_LvUp, eGacha_Get_Normal_Short,
        eGacha_Get_Rare_Short,
        eWind_Bell_Do = 56, eWind_Bell_Re, eWind_Bell_Mi, eWind_Bell_Fa, eWind_Bell_So, eWind_Bell_Ra, eWind_Bell_Si,
        eWind_Bell_Do_Upper,
        eMax
    };
    // clang-format on

    struct NextBGMInfo {
        eBgmIdx bgmIdx = eBgmIdx::None;
        float pitch = 1;
        float fadeTimeMax = 1;
        float nowBgmMaxVol = 1;
    };

    static inline Ref<SoundManager> Instance;

    /// Fades the playing track out and then this one in. Asking for the current track does nothing.
    void PlayBgm(eBgmIdx bgmIdx, float vol = 1, float pitch = 1, float fadeTime = 1);
    /// Also cancels a track that is still being fetched or queued.
    void StopBgm(float fadeTime = 1);
    /// This volume is not multiplied by BgmVolume.
    void SetVolumBgm(float vol, float fadeTime);
    /// The factor for tracks that start from now on.
    float BgmVolume() const { return mBgmVolume; }
    eBgmIdx playBgmIdx() const { return m_track.bgmIdx; }
    const NextBGMInfo& nextBGMInfo() const { return mNextBGMInfo; }
    void OnApplicationFocusChange(bool hasFocus);

    /// A negative pitch plays backwards.
    void PlaySe(eSE seIdx, float vol = 1, float pitch = 1);
    void PlaySe(eSE seIdx, float vol, float pitch, float delay);
    /// These play on a source of their own, which lasts until StopSeMulti. Empty when nothing plays.
    Ref<AudioSource> PlaySeMulti(eSE seIdx, float vol = 1, float pitch = 1, float delay = 0);
    Ref<AudioSource> PlaySeLoop(eSE seIdx, float vol = 1, float pitch = 1);
    void StopSeMulti(const Ref<AudioSource>& source);
    std::shared_ptr<AudioClip> GetAudioClip(eSE seIdx) const;
    float SeVolume() const { return m_seVolume; }
    void SetSeVolume(float volume) { m_seVolume = volume; }

    /// The effects are loaded from the start. LoadSE loads them again, one in each frame.
    void LoadSE();
    bool IsLoadSeEnd() const { return m_SeLoadIndex == kSeSlots; }
    void ReleaseSE() { m_SeAudioClip.fill(nullptr); }

protected:
    void Awake() override;
    void Update() override;

private:
    enum class eUpdateState { Loading, Plays, Changes, Stops, Volumes };
    static constexpr int kSeSlots = static_cast<int>(eSE::eMax);

    void BeginFade(eUpdateState state, float seconds);
    void StartTrack();
    void PlayClip(std::shared_ptr<AudioClip> clip);
    void ReleaseTrack();
    void UpdateLoading();
    void UpdateFade();

    bool IsAudible(eSE seIdx, float vol) const;
    void Prepare(AudioSource& source, eSE seIdx, float vol, float pitch) const;
    void LoadNextSe();

    Ref<AudioSource> m_BgmAudioSource;
    Ref<AudioSource> m_SeOnShotSource;
    std::array<std::shared_ptr<AudioClip>, kSeSlots> m_SeAudioClip;
    int m_SeLoadIndex = 0;
    float m_seVolume = 1;

    NextBGMInfo m_track;
    NextBGMInfo mNextBGMInfo;
    eUpdateState mUpdateState = eUpdateState::Plays;
    float mBgmVolume = 0.6f;
    float mFadeTimeNow = 1;  // From 0 to 1.
    float mOldBgmMaxVol = 1;
    AssetTicket mAudioHandle = kNoTicket;
};

}  // namespace tw
