#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

class AudioClip;
class Template;
class Texture;

class BundleError : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};

/// Named, typed assets in a fixed order. Whatever is loaded from a bundle owns its data and outlives the bundle.
class AssetBundle {
public:
    enum class Kind { Text, Texture, Audio, Template };

    struct Asset {
        std::string name;  // Without an extension. Assets of different kinds may share a name.
        Kind kind = Kind::Text;
        std::string bytes;

        /// Each call makes a new object. Null for an asset of another kind, or one that cannot be decoded.
        std::shared_ptr<Texture> LoadTexture() const;
        std::shared_ptr<AudioClip> LoadAudio() const;
    };

    /// Unpacks and checks a whole bundle file. Throws BundleError when it is cut, corrupt, empty or absurdly large.
    explicit AssetBundle(std::string_view file);

    /// Never empty.
    const std::vector<Asset>& Assets() const { return m_assets; }

    /// These give null when the bundle has no such asset.
    const Asset* Find(std::string_view name, Kind kind) const;
    std::shared_ptr<Texture> LoadTexture(std::string_view name) const;
    std::shared_ptr<Template> LoadTemplate(std::string_view name) const;

private:
    std::vector<Asset> m_assets;
};

}  // namespace tw
