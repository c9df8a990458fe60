#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tw {

/// A bundle file of the given file names and bytes.
std::string MakeBundle(const std::vector<std::pair<std::string, std::string>>& assets);
std::string MakePng(int width, int height);

/// The scene text of the asset services, which fetch bundles and make atlases, with their touch blocker off; `more`
/// names further components of the same object.
std::string AssetServicesXml(std::string_view more = {});
/// Loads the scene `name` of the asset services alone.
void LoadAssetServices(std::string_view name);

/// Loads the scene `name`: the asset services, which fetch bundles and make atlases, with their touch blocker off; a UI
/// camera of its own on `layer`, drawn at `depth`; and a UI root `root` on that layer that holds `screen`.
void LoadScreenOverAssets(std::string_view name, std::string_view root, int layer, int depth, std::string_view screen);

/// Runs `frames` frames, each once the downloads in flight have landed, so that what one frame asks for has come by
/// the next.
void StepWithDownloads(int frames = 1);
/// Runs such frames until `done`, for at most `frames`; whether it is done.
bool StepWithDownloadsUntil(const std::function<bool()>& done, int frames);

/// An asset server on the loopback address, and an empty download cache. The settings are aimed at it while it lives.
/// It serves what it is given, and otherwise the game's own bundles.
class AssetServer {
public:
    AssetServer();
    ~AssetServer();

    /// `path` is a folder and a file name, such as "Icons/Sword".
    void Put(const std::string& path, std::string bundle);
    /// Answers every request with an error until it is switched back.
    void SetDown(bool isDown);
    /// The paths that were asked for, in order.
    std::vector<std::string> Requests() const;

private:
    struct State;
    std::unique_ptr<State> m_state;
};

}  // namespace tw
