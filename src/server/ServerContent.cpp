#include "server/ServerContent.h"

#include <stdexcept>

#include "base/Number.h"
#include "base/Text.h"
#include "game/master/MasterTable.h"
#include "platform/Files.h"

namespace tw::Server {
namespace {

/// The terms are a text file whose first line is "version N".
void ReadTerms(const std::string& text, ServerContent& content) {
    std::vector<std::string> lines = Text::Split(Text::Replace(text, "\r\n", "\n"), "\n");
    if (!lines.empty() && lines.front().starts_with("version ")) {
        content.termsVersion = ParseInt(Text::Trim(lines.front().substr(8))).value_or(0);
        lines.erase(lines.begin());
    }
    while (!lines.empty() && Text::Trim(lines.back()).empty()) lines.pop_back();
    content.terms = Text::Join(lines, "<br>");
}

}  // namespace

ServerContent ServerContent::Load(const std::string& folder) {
    ServerContent content;
    content.folder = folder;
    content.assetFolder = folder + "/assets/AssetBundles_Android";
    content.pageFolder = folder + "/pages";

    const std::optional<std::string> bundles = Files::Read(folder + "/bundles.csv");
    if (!bundles) throw std::runtime_error("no bundle list in " + folder + "; build the content first");
    for (const std::string& line : Text::Split(*bundles, "\n")) {
        const std::vector<std::string> cells = Text::Split(line, ",");
        if (cells.size() < 2) continue;
        content.bundleVersions[cells[0]] = ParseInt(Text::Trim(cells[1])).value_or(0);
    }
    if (const std::optional<std::string> terms = Files::Read(folder + "/server/terms.txt")) ReadTerms(*terms, content);

    MasterTables::LoadFolder(folder + "/master");
    return content;
}

int ServerContent::BundleVersion(const std::string& path) const {
    const auto found = bundleVersions.find(path);
    return found == bundleVersions.end() ? 0 : found->second;
}

}  // namespace tw::Server
