/*
 * Feeds tests with asset bundles over real HTTP and steps the world in time with the downloads. A
 * test builds bundles in memory, gives them to the server and loads a scene with the asset
 * services. The server's threads look up each request while the test's thread may still add
 * bundles, so the two share the map under one lock.
 */
#include "support/AssetServer.h"

#include <stb_image_write.h>
#include <zip.h>

#include <mutex>

#include "base/Text.h"
#include "engine/Scenes.h"
#include "engine/World.h"
#include "platform/Http.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "support/StubServer.h"
#include "support/TemporaryFolder.h"

namespace tw {
namespace {

// "/assets/AssetBundles_Android/Icons/Sword.pklod" becomes "Icons/Sword", the form in which Put
// stores its keys.
std::string BundlePathOf(const httplib::Request& request) {
    return Text::Replace(Text::Replace(request.path, "/assets/AssetBundles_Android/", ""), ".pklod", "");
}

}  // namespace

// The script attribute is a list parted by spaces, so a space goes in only when there is something
// to add.
std::string AssetServicesXml(std::string_view more) {
    return fmt::format(R"(
        <Object script="CommonAssetBundle AtlasDynamicMaker DynamicAssetMaker{}{}">
          <Object name="Blocker" bind="m_TouchBlocker" active="false"/>
        </Object>)",
                       more.empty() ? "" : " ", more);
}

void LoadAssetServices(std::string_view name) {
    Scenes::LoadText(name, AssetServicesXml());
}

void LoadScreenOverAssets(std::string_view name, std::string_view root, int layer, int depth, std::string_view screen) {
    Scenes::LoadText(name, AssetServicesXml() + fmt::format(R"(
        <Camera name="Camera" layers="{1}" depth="{2}" script="UICamera"/>
        <UIRoot name="{0}" layer="{1}">{3}</UIRoot>)",
                                                            root, layer, depth, screen));
}

// Waiting comes before the step, so what the last frame asks for may still be in flight on return.
void StepWithDownloads(int frames) {
    for (; frames > 0; --frames) {
        Http::WaitUntilIdle(std::chrono::seconds(10));
        World::Step();
    }
}

// If `done` holds at the start, no frame runs. It is asked once more at the end, so it must bear
// repeated calls.
bool StepWithDownloadsUntil(const std::function<bool()>& done, int frames) {
    for (; frames > 0 && !done(); --frames) StepWithDownloads();
    return done();
}

std::string MakeBundle(const std::vector<std::pair<std::string, std::string>>& assets) {
    const TemporaryFolder folder;
    const std::string file = folder / "bundle";
    zip_t* archive = zip_open(file.c_str(), ZIP_CREATE, nullptr);
    for (const auto& [name, bytes] : assets) {
        // The 0 leaves the bytes with the caller: libzip reads them only in zip_close, so `assets`
        // must live until then.
        zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
        zip_set_file_compression(archive, zip_file_add(archive, name.c_str(), source, 0), ZIP_CM_STORE, 0);
    }
    zip_close(archive);
    return Files::Read(file).value();
}

std::string MakePng(int width, int height) {
    // All bits set makes each pixel's four bytes 255, which is opaque white.
    const std::vector<uint32_t> white(width * height, ~0u);
    std::string png;
    const auto append = [](void* to, void* bytes, int size) {
        static_cast<std::string*>(to)->append(static_cast<char*>(bytes), size);
    };
    stbi_write_png_to_func(append, &png, width, height, 4, white.data(), 0);
    return png;
}

struct AssetServer::State {
    void Serve(const httplib::Request& request, httplib::Response& response) {
        const std::lock_guard lock(mutex);
        const auto given = bundles.find(BundlePathOf(request));
        // A bundle given by the test hides the game's own file, which is looked up by the full
        // request path.
        const auto bundle = given == bundles.end() ? Files::Read(Paths::Content() + request.path) : given->second;
        // Being down outranks both other answers, even for a bundle that exists.
        response.status = isDown ? 503 : bundle ? 200 : 404;
        if (response.status == 200) response.set_content(*bundle, "application/octet-stream");
    }

    TemporaryFolder cache;
    std::mutex mutex;
    std::map<std::string, std::string> bundles;
    std::atomic<bool> isDown = false;
    // Declared last, so its threads start after the members that Serve uses exist, and are joined
    // before those go.
    StubServer server{[this](const auto& request, auto& response) { Serve(request, response); }};
};

AssetServer::AssetServer() : m_state(std::make_unique<State>()) {
    Settings::UseLocalServer(m_state->server.Port());
    Paths::SetCache(m_state->cache.Path());
}

AssetServer::~AssetServer() {
    // The settings and the cache path are turned away first; the server and its folder go
    // afterwards, with m_state.
    Settings::Reset();
    Paths::SetCache("");
}

void AssetServer::Put(const std::string& path, std::string bundle) {
    const std::lock_guard lock(m_state->mutex);
    m_state->bundles[path] = std::move(bundle);
}

void AssetServer::SetDown(bool isDown) {
    m_state->isDown = isDown;
}

std::vector<std::string> AssetServer::Requests() const {
    std::vector<std::string> paths;
    for (const httplib::Request& request : m_state->server.Requests()) paths.push_back(BundlePathOf(request));
    return paths;
}

}  // namespace tw
