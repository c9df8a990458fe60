#pragma once

#include "pack/Source.h"

namespace tw::pack {

/// Results kept by the digest of all that went into them, so that work trees and branches share them.
class Cache {
public:
    explicit Cache(fs::path folder);

    static fs::path DefaultFolder();

    /// The file or folder of a key. When it is missing, `make` must create it at the path that it is given; meanwhile
    /// other packers that want the same key wait.
    fs::path Get(std::string_view key, const std::function<void(const fs::path&)>& make) const;

    /// Where the entry of a key is or would be.
    fs::path PathOf(std::string_view key) const;

    /// Forgets what no packer has asked for in a month.
    void Prune() const;

private:
    fs::path m_folder;
};

}  // namespace tw::pack
