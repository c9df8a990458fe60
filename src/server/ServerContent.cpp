#include "server/ServerContent.h"

#include <stdexcept>

#include "base/Number.h"
#include "base/Text.h"
#include "game/api/PlayerApi.h"
#include "game/master/CardParam.h"
#include "game/master/MasterTable.h"
#include "platform/Files.h"
#include "server/routes/Terms.h"

namespace tw::Server {
namespace {

constexpr std::string_view kVersionMeta = R"(<meta name="terms-version" content=")";

/// The text of the elements that hold words, without their tags, in the order of the page.
std::vector<std::string> TextOf(std::string_view html) {
    std::vector<std::string> lines;
    size_t at = 0;
    while ((at = html.find('<', at)) != std::string_view::npos) {
        const size_t close = html.find('>', at);
        if (close == std::string_view::npos) break;
        const std::string_view name = html.substr(at + 1, close - at - 1);
        at = close + 1;
        if (name != "h1" && name != "h2" && name != "p") continue;
        const size_t end = html.find("</" + std::string(name) + ">", at);
        if (end == std::string_view::npos) break;
        lines.emplace_back(Text::Trim(html.substr(at, end - at)));
        at = end;
    }
    return lines;
}

/// The terms are the terms page: its headings and paragraphs, and the version in its meta element.
void ReadTerms(std::string_view html, ServerContent& content) {
    if (const size_t meta = html.find(kVersionMeta); meta != std::string_view::npos) {
        const std::string_view rest = html.substr(meta + kVersionMeta.size());
        content.termsVersion = ParseInt(rest.substr(0, rest.find('"'))).value_or(0);
    }
    content.terms = Text::Join(TextOf(html), "<br>");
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
    if (const std::optional<std::string> terms = Files::Read(content.pageFolder + "/terms.html"))
        ReadTerms(*terms, content);

    MasterTables::LoadFolder(folder + "/master");
    // An aroused card costs as much more as the login tells the devices, so that a deck costs here what it costs there.
    CardParam::SetArousalCostOffset(Terms::kLoginParams[static_cast<int>(eLoginParam::ArousalCostOffset)]);
    content.exchanges = ExchangeCatalogue::Load(folder + "/server/exchanges.json");
    return content;
}

int ServerContent::BundleVersion(const std::string& path) const {
    const auto found = bundleVersions.find(path);
    return found == bundleVersions.end() ? 0 : found->second;
}

}  // namespace tw::Server
