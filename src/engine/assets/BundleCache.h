#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tw {

/// Which edition of which bundle. Both texts may come from a server, so files are named by their digests.
struct BundleKey {
    /// Names the bundle by the path of its address alone, so that a server that moves to another host or port does not
    /// empty the cache.
    static BundleKey ForAddress(std::string_view address, int version);

    std::string name;
    std::string edition;  // A version or a hash.
};

/// Downloaded bundles, kept on disk in the client's cache folder.
namespace BundleCache {

bool Contains(const BundleKey& key);
std::optional<std::string> Read(const BundleKey& key);

/// Makes room by dropping the bundles that were used longest ago. False when the disk refuses.
bool Store(const BundleKey& key, std::string_view bytes);

/// Drops every edition of a bundle.
void Remove(std::string_view name);
void Clear();

/// In bytes. The limit takes effect when the next bundle is stored.
void SetSizeLimit(uint64_t limit);
uint64_t Size();

}  // namespace BundleCache
}  // namespace tw
