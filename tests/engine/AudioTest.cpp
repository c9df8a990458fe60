/*
 * Builds silent WAV files in memory and steps the world frame by frame to check when an audio
 * source counts as playing. The fixture gives its tests a source that already holds a clip of one
 * second. Time passes for it through StepFor, so the expectations are bound to counted frames.
 */
#include <gtest/gtest.h>

#include "engine/World.h"
#include "engine/audio/AudioSource.h"

namespace tw {
namespace {

constexpr int kRate = 8000;

/// A silent mono WAV file of a length in seconds.
std::string Wav(float seconds) {
    const auto samples = static_cast<uint32_t>(seconds * kRate);
    std::string file;
    // WAV numbers are little-endian, so the lowest byte goes first.
    const auto add = [&](uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) file.push_back(static_cast<char>(value >> (8 * i)));
    };
    file += "RIFF";
    // The RIFF size leaves out the first eight bytes: one second has 16000 bytes of samples after
    // a 44 byte header, which gives 16036.
    add(36 + samples * 2, 4);
    file += "WAVEfmt ";
    add(16, 4);
    add(1, 2);
    add(1, 2);
    add(kRate, 4);
    add(kRate * 2, 4);
    add(2, 2);
    add(16, 2);
    file += "data";
    add(samples * 2, 4);
    file.append(samples * 2, '\0');
    return file;
}

void StepFor(float seconds) {
    for (int frame = 0; frame < seconds * Time::kFramesPerSecond; ++frame) World::Step();
}

struct AudioTest : testing::Test {
    AudioTest() { source->SetClip(AudioClip::FromWav(Wav(1))); }
    ~AudioTest() override { World::Clear(); }

    Ref<AudioSource> source = SceneObject::Create("Speaker")->AddComponent<AudioSource>();
};

TEST_F(AudioTest, AClipPlaysForItsLengthAfterItsDelayWithoutASoundDevice) {
    ASSERT_TRUE(source->Clip());
    EXPECT_FLOAT_EQ(source->Clip()->Length(), 1);
    source->Play(0.5f);
    // The delay of 0.5 and the length of 1 end the sound at 1.5 seconds, between the checks at 1.4
    // and 1.6.
    StepFor(1.4f);
    EXPECT_TRUE(source->IsPlaying());
    StepFor(0.2f);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(AudioClip::FromWav(Wav(1).substr(0, 30)), nullptr) << "a cut file is no clip";
}

TEST_F(AudioTest, ABelowZeroPitchPlaysBackwardsAndPausingKeepsThePlace) {
    source->SetPitch(-2);
    source->Play();
    // At 30 frames a second this is 7.5 frames, which StepFor rounds up to 8, hence the tolerance
    // below.
    StepFor(0.25f);
    EXPECT_NEAR(source->Position(), 0.5f, 0.05f);
    source->Pause();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_NEAR(source->Position(), 0.5f, 0.05f);
    StepFor(0.5f);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioTest, LoopsGoOnAndSwitchingOffStopsEverything) {
    source->SetLoop(true);
    source->Play();
    source->PlayOneShot(AudioClip::FromWav(Wav(0.2f)));
    StepFor(0.5f);
    EXPECT_TRUE(source->IsPlaying());
    StepFor(2);
    EXPECT_TRUE(source->IsPlaying());
    source->SetActive(false);
    EXPECT_FALSE(source->IsPlaying());
    source->Play();
    EXPECT_FALSE(source->IsPlaying()) << "a switched-off source plays nothing";
}

}  // namespace
}  // namespace tw
