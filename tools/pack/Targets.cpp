/*
 * Builds one target into finished files, reusing a cached result where there is one. The target's
 * settings and full source texts are spelled out as a cache key, and the work runs in a callback
 * handed to the cache. That callback first makes all assets in memory, by the target's form, and
 * then writes them either as one zip bundle or as loose files. Whatever affects the output has to
 * show in the key, or a stale result would be reused.
 */
#include "pack/Targets.h"

#include <fmt/format.h>
#include <zip.h>

#include "pack/Binary.h"
#include "pack/Score.h"

namespace tw::pack {
namespace {

// Raise one of these when the packer makes something else of the same source, so that cached results are not reused.
constexpr int kPictureRevision = 1;
constexpr int kLetteringRevision = 3;
constexpr int kSoundRevision = 1;
constexpr int kBinaryRevision = 1;

struct Asset {
    std::string name;
    std::string extension;
    std::string bytes;
};

// Each text is preceded by its length, so that the end of one source cannot be mistaken for the
// start of the next: "a.svg 1 5", a newline, then five bytes. The order of sources counts too.
std::string KeyOf(const Target& target) {
    const auto& [density, scale, trim, cell, page] = target.sheet;
    std::string key = fmt::format("{} {} {} {} {} {} {}x{} {}x{}\n", target.isBundle, target.path,
                                  static_cast<int>(target.form), density, scale, trim, cell.x, cell.y, page.x, page.y);
    for (const auto& [name, extension, text, place] : target.sources) {
        // The binary form is tested first because it overrides the extension. Words depend on both
        // drawing and lettering, so they get the sum, 1 + 3 = 4, which changes when either is
        // raised.
        const int revision = target.form == Form::Binary ? kBinaryRevision
                             : extension == ".sound"     ? kSoundRevision
                             : extension == ".words"     ? kPictureRevision + kLetteringRevision
                                                         : kPictureRevision;
        key += fmt::format("{}{} {} {}\n{}", name, extension, revision, text.size(), text);
    }
    return key;
}

Asset Convert(const Source& source, const SheetOptions& options) {
    if (source.extension == ".svg" || source.extension == ".words") {
        return {source.name, ".png", EncodePng(Draw(source, options.density, options.scale).image, options.density)};
    }
    if (source.extension == ".sound") return {source.name, ".wav", Synthesise(source)};
    return {source.name, source.extension, source.text};
}

std::vector<Asset> MakeAssets(const Target& target, const std::string& name) {
    std::vector<Asset> assets;
    switch (target.form) {
        case Form::Atlas: {
            Atlas atlas = MakeAtlas(target.sources, target.sheet, target.place);
            assets = {{name, ".png", std::move(atlas.png)}, {name, ".json", std::move(atlas.spriteList)}};
            break;
        }
        case Form::Grid:
            for (std::string& page : MakeGridPages(target.sources, target.sheet)) {
                // The number is the count before the push, so pages run name_00, name_01 and so
                // on.
                assets.push_back({fmt::format("{}_{:02}", name, assets.size()), ".png", std::move(page)});
            }
            break;
        case Form::Files:
            // Sized beforehand so that each parallel call writes only its own element and the
            // order of sources is kept.
            assets.resize(target.sources.size());
            ParallelFor(assets.size(), [&](size_t i) { assets[i] = Convert(target.sources[i], target.sheet); });
            break;
        case Form::Binary:
            for (const Source& source : target.sources) assets.push_back({source.name, ".bytes", BinaryOf(source)});
            break;
    }
    // A lone asset takes the target's name, so a single grid page loses its _00.
    if (assets.size() == 1) assets.front().name = name;
    return assets;
}

// A bundle is a zip file whose entries are its assets, in order.
void WriteBundle(const fs::path& file, const std::vector<Asset>& assets, const Place& place) {
    // Every entry bears the first day that the format knows, so that equal assets give an equal file.
    constexpr zip_uint16_t kFirstDosDate = (1 << 5) | 1;
    // Until released, the archive is discarded on any throw, which drops the pending entries
    // unwritten.
    std::unique_ptr<zip_t, void (*)(zip_t*)> archive(zip_open(file.c_str(), ZIP_CREATE, nullptr), zip_discard);
    if (!archive) throw ContentError({file}, "cannot be written");
    for (const auto& [name, extension, bytes] : assets) {
        // The final 0 leaves the bytes owned by the caller. They are read only at zip_close, so
        // the assets must outlive it.
        zip_source_t* data = zip_source_buffer(archive.get(), bytes.data(), bytes.size(), 0);
        const zip_int64_t index = zip_file_add(archive.get(), (name + extension).c_str(), data, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            // The archive takes over the data only when the add succeeds.
            zip_source_free(data);
            throw ContentError(place, fmt::format("{}{}: {}", name, extension, zip_strerror(archive.get())));
        }
        const bool isText = extension != ".png" && extension != ".wav";
        zip_set_file_compression(archive.get(), index, isText ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 0);
        zip_file_set_dostime(archive.get(), index, 0, kFirstDosDate, 0);
    }
    if (zip_close(archive.get()) != 0) throw ContentError({file}, zip_strerror(archive.get()));
    // A successful close has already freed the archive, so the deleter must not run on it.
    static_cast<void>(archive.release());
}

}  // namespace

fs::path Build(const Target& target, const Cache& cache) {
    return cache.Get(KeyOf(target), [&](const fs::path& folder) {
        const std::string name = fs::path(target.path).filename();
        const std::vector<Asset> assets = MakeAssets(target, name);
        fs::create_directories(folder);
        if (target.isBundle) return WriteBundle(folder / (name + ".pklod"), assets, target.place);
        for (const Asset& asset : assets) WriteFile(folder / (asset.name + asset.extension), asset.bytes);
    });
}

}  // namespace tw::pack
