/*
 * Turns a town into base64 text and back. Encode passes the fields to a Writer that appends
 * little-endian bytes; Decode checks the length against the stored count, then lets a Reader
 * consume the bytes in the same order. The layout carries no tags, so WriteBuilding and
 * ReadBuilding, and likewise the tails of Encode and Decode, must change together with the size
 * constants.
 */
#include "game/master/TownRecord.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/Crypto.h"

namespace tw {
namespace {

constexpr size_t kCountBytes = 4;
// An int32 id, five single bytes and two int32 times: 4 + 5 + 8 = 17.
constexpr size_t kBuildingBytes = 17;
/// The stocks, the background and the effect. The lord after them may be missing.
constexpr size_t kTailBytes = 24;
constexpr size_t kLordBytes = 4;

class Writer {
public:
    template <class Integer>
    void Put(Integer value) {
        // The cast to 64 bits extends the sign, so a negative number keeps its low bytes: an int32
        // of -1 gives four bytes of 255.
        for (size_t i = 0; i < sizeof value; ++i) m_bytes += static_cast<char>(static_cast<uint64_t>(value) >> (8 * i));
    }
    void PutByte(auto value) { Put(static_cast<uint8_t>(value)); }
    // fmod brings the cell between -256 and 256 first, since converting a float beyond the range
    // of int is undefined. The fraction is dropped and the rest wraps: 300.5 is stored as 44, -1
    // as 255.
    void PutCell(float cell) { PutByte(std::isfinite(cell) ? static_cast<int>(std::fmod(cell, 256.0f)) : 0); }
    void PutTime(DateTime time) {
        using Limits = std::numeric_limits<int32_t>;
        const int64_t seconds = (time - TownRecord::StandardTime()).Ticks() / TimeSpan::kTicksPerSecond;
        Put(static_cast<int32_t>(std::clamp<int64_t>(seconds, Limits::min(), Limits::max())));
    }

    const std::string& Bytes() const { return m_bytes; }

private:
    std::string m_bytes;
};

/// The caller makes sure that the bytes are there.
class Reader {
public:
    // Keeps a view, so the decoded bytes must outlive the reader.
    explicit Reader(std::string_view bytes) : m_bytes(bytes) {}

    template <class Integer>
    Integer Take() {
        uint64_t value = 0;
        for (size_t i = 0; i < sizeof(Integer); ++i) value |= uint64_t{static_cast<uint8_t>(m_bytes[i])} << (8 * i);
        m_bytes.remove_prefix(sizeof(Integer));
        return static_cast<Integer>(value);
    }
    template <class T>
    T TakeByte() {
        return static_cast<T>(Take<uint8_t>());
    }
    DateTime TakeTime() { return TownRecord::StandardTime().AddSeconds(Take<int32_t>()); }

private:
    std::string_view m_bytes;
};

void WriteBuilding(Writer& out, const BuildingDataStructure& building) {
    out.Put<int32_t>(building.buildingID);
    out.PutCell(building.gridX);
    out.PutCell(building.gridY);
    out.PutByte(building.direction);
    out.PutByte(building.chipState);
    out.PutByte(building.state);
    out.PutTime(building.buildEndTime);
    out.PutTime(building.nextProductTime);
}

BuildingDataStructure ReadBuilding(Reader& in) {
    // Braced initializers run from left to right, which ties this list to the byte order of
    // WriteBuilding.
    return {.buildingID = in.Take<int32_t>(),
            .gridX = in.TakeByte<float>(),
            .gridY = in.TakeByte<float>(),
            .direction = in.TakeByte<eDirection>(),
            .chipState = in.TakeByte<eConnectChipItem>(),
            .state = in.TakeByte<eBuildingState>(),
            .buildEndTime = in.TakeTime(),
            .nextProductTime = in.TakeTime()};
}

}  // namespace

std::string TownRecord::Encode() const {
    Writer out;
    out.Put(static_cast<int32_t>(buildings.size()));
    for (const BuildingDataStructure& building : buildings) WriteBuilding(out, building);
    out.Put(kome);
    out.Put(zeni);
    out.Put<int32_t>(bgID);
    out.Put<int32_t>(effectID);
    out.Put<int32_t>(lordManageID);
    return Crypto::ToBase64(out.Bytes());
}

std::optional<TownRecord> TownRecord::Decode(std::string_view base64) {
    const std::optional<std::string> bytes = Crypto::FromBase64(base64);
    // The minimum size also keeps the subtraction in the count check from wrapping around.
    if (!bytes || bytes->size() < kCountBytes + kTailBytes) return std::nullopt;
    Reader in(*bytes);
    const int32_t count = in.Take<int32_t>();
    // Anything but the record, with or without its lord, is not a town: a damaged one, or junk sent as one.
    if (count < 0 || size_t(count) > (bytes->size() - kCountBytes - kTailBytes) / kBuildingBytes) return std::nullopt;
    // Two buildings make 4 + 34 + 24 = 62 bytes, or 66 with the lord.
    const size_t length = kCountBytes + size_t(count) * kBuildingBytes + kTailBytes;
    if (bytes->size() != length && bytes->size() != length + kLordBytes) return std::nullopt;

    TownRecord town;
    for (int32_t i = 0; i < count; ++i) town.buildings.push_back(ReadBuilding(in));
    town.kome = in.Take<int64_t>();
    town.zeni = in.Take<int64_t>();
    town.bgID = in.Take<int32_t>();
    town.effectID = in.Take<int32_t>();
    return town;
}

}  // namespace tw
