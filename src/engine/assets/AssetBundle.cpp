/*
 * Unpacks a zip archive held in memory into a list of named assets, and makes textures, sounds and
 * templates from them on request. The constructor walks the entries in archive order and throws at
 * the first one that fails, so a bundle never exists half read. The archive closes when the
 * constructor ends, and later lookups work on the unpacked bytes alone.
 */
#include "engine/assets/AssetBundle.h"

#include <zip.h>

#include <algorithm>

#include "engine/Scenes.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/Texture.h"

namespace tw {
namespace {

// In bytes, 256 MiB for all the entries of a bundle together.
constexpr zip_uint64_t kLargestUnpackedSize = 256 << 20;

using Archive = std::unique_ptr<zip_t, void (*)(zip_t*)>;

[[noreturn]] void Refuse(std::string_view why) {
    throw BundleError(fmt::format("The bundle is cut or corrupt: {}", why));
}

Archive OpenArchive(std::string_view file) {
    // The first zero leaves the bytes with the caller, so they must stay alive as long as the
    // archive does.
    zip_source_t* source = zip_source_buffer_create(file.data(), file.size(), 0, nullptr);
    Archive archive(source ? zip_open_from_source(source, ZIP_RDONLY, nullptr) : nullptr, zip_discard);
    if (!archive) {
        // Only a successful open hands the source over to the archive; after a failed one it still
        // has to be freed here.
        zip_source_free(source);
        Refuse("its list of assets cannot be read");
    }
    return archive;
}

// Goes by the ending alone and minds its case, and any other ending counts as text.
AssetBundle::Kind KindOf(std::string_view fileName) {
    if (fileName.ends_with(".png")) return AssetBundle::Kind::Texture;
    if (fileName.ends_with(".wav")) return AssetBundle::Kind::Audio;
    if (fileName.ends_with(".xml")) return AssetBundle::Kind::Template;
    return AssetBundle::Kind::Text;
}

std::string ReadEntry(zip_t* archive, const zip_stat_t& entry) {
    const std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> stream(zip_fopen_index(archive, entry.index, 0),
                                                                   zip_fclose);
    // Allocates what the entry claims, so the caller must have checked the size first.
    std::string bytes(entry.size, '\0');
    // Target of a read past the claimed size, which must return 0: 1 would mean more data than
    // claimed, and a negative result a failure such as a wrong checksum.
    char beyond = 0;
    // The checksum is tested only by a read that meets the end.
    if (!stream || zip_fread(stream.get(), bytes.data(), bytes.size()) != std::ssize(bytes) ||
        zip_fread(stream.get(), &beyond, 1) != 0) {
        Refuse("an asset is damaged");
    }
    return bytes;
}

}  // namespace

std::shared_ptr<Texture> AssetBundle::Asset::LoadTexture() const {
    return kind == Kind::Texture ? Texture::FromBytes(name, bytes) : nullptr;
}

std::shared_ptr<AudioClip> AssetBundle::Asset::LoadAudio() const {
    return kind == Kind::Audio ? AudioClip::FromWav(bytes, name) : nullptr;
}

AssetBundle::AssetBundle(std::string_view file) {
    const Archive archive = OpenArchive(file);
    zip_uint64_t room = kLargestUnpackedSize;
    for (zip_int64_t index = 0; index < zip_get_num_entries(archive.get(), 0); ++index) {
        zip_stat_t entry;
        if (zip_stat_index(archive.get(), index, 0, &entry) != 0) Refuse("its list of assets cannot be read");
        // Compares with the room left instead of adding up sizes, so a huge claim cannot overflow
        // a sum. After an entry of 200 MiB, one of 100 MiB is refused because 56 MiB remain.
        if (entry.size > room) Refuse("it claims to be larger than any bundle is");
        room -= entry.size;
        const std::string fileName = entry.name;
        // Cuts at the last dot: "a.b.xml" is named "a.b". Without a dot, rfind gives npos and the
        // whole name stays.
        m_assets.push_back(
            {fileName.substr(0, fileName.rfind('.')), KindOf(fileName), ReadEntry(archive.get(), entry)});
    }
    if (m_assets.empty()) Refuse("it holds no asset");
}

// The first match wins when a name and kind occur twice. The pointer leads into the bundle's own
// list and is valid only while the bundle lives.
const AssetBundle::Asset* AssetBundle::Find(std::string_view name, Kind kind) const {
    const auto found =
        std::ranges::find_if(m_assets, [&](const Asset& asset) { return asset.name == name && asset.kind == kind; });
    return found == m_assets.end() ? nullptr : &*found;
}

std::shared_ptr<Texture> AssetBundle::LoadTexture(std::string_view name) const {
    const Asset* asset = Find(name, Kind::Texture);
    return asset ? asset->LoadTexture() : nullptr;
}

std::shared_ptr<Template> AssetBundle::LoadTemplate(std::string_view name) const {
    const Asset* asset = Find(name, Kind::Template);
    return asset ? Template::FromBytes(name, asset->bytes) : nullptr;
}

}  // namespace tw
