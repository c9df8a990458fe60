#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tw {

/// Stands for something that is loading or loaded. Each service counts its own tickets.
using AssetTicket = uint32_t;
inline constexpr AssetTicket kNoTicket = 0xFFFFFFFF;

/// Whether the disk cache knows a bundle by its address and version, or by the name and hash in its table row.
enum class eCacheType { name, hash };

enum class eAssetLoadState { Idle, Load, Wait, End };

/// Requests are told apart by this alone, whatever their folders.
inline std::string FileNameOf(std::string_view path) {
    return std::string(path.substr(path.rfind('/') + 1));
}

/// Counts `last` up to the next ticket that `records` does not hold.
template <class Records>
AssetTicket NextTicket(AssetTicket& last, const Records& records) {
    while (records.contains(++last)) continue;
    return last;
}

/// The record of a ticket, or null.
template <class Records>
auto* RecordOf(Records& records, AssetTicket ticket) {
    const auto found = records.find(ticket);
    return found == records.end() ? nullptr : &found->second;
}

}  // namespace tw
