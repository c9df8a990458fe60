#pragma once

#include <string_view>
#include <vector>

namespace tw::pack {

constexpr int kSampleRate = 32000;

struct Instrument;

/// Null when no instrument has the name.
const Instrument* FindInstrument(std::string_view name);

/// The pitch of a stroke that names none, as a MIDI note number.
float OwnPitch(const Instrument& instrument);

/// The samples of one note that glides from `pitch` to `endPitch`. What is struck or plucked rings on past its length.
std::vector<float> PlayNote(const Instrument& instrument, float pitch, float endPitch, float seconds);

}  // namespace tw::pack
