// Turns the text sources under content/ into resources, bundles and tables. See docs/content.md.

#include <fmt/format.h>

#include <algorithm>
#include <map>

#include "pack/Output.h"
#include "pack/Tables.h"
#include "pack/Targets.h"
#include "platform/Crypto.h"

namespace tw::pack {
namespace {

constexpr const char* kBundleFolder = "assets/AssetBundles_Android";
constexpr const char* kMasterBundle = "xlsDB/xlsDB";

// From a folder of the content to its place in the output.
constexpr std::pair<const char*, const char*> kCopiedFolders[] = {
    {"scenes", "resources/Scenes"},
    {"templates", "resources/Templates"},
    {"clips", "resources/Clips"},
    {"meshes", "resources/Meshes"},
    {"pages", "pages"},
    {"maps", "maps"},
    {"server", "server"},
};

// Does not own its target, which has to outlive it and stay where it is in memory.
struct BuiltTarget {
    const Target* target = nullptr;
    fs::path folder;

    // The cache names the folder after the digest of all that went into it.
    std::string Hash() const { return folder.filename().string().substr(0, 32); }

    // Above 0, and small enough for a signed 32-bit cell.
    int Version() const { return std::stoi(Hash().substr(0, 7), nullptr, 16) + 1; }

    // Needs at least one file in the folder, and measures the first.
    uintmax_t Bytes() const { return fs::file_size(FilesBelow(folder).front()); }
};

// Changes whenever a source or the packer itself is touched.
std::string StampOf(const fs::path& contentRoot) {
    std::vector<fs::path> files = FilesBelow(contentRoot);
    files.push_back(fs::read_symlink("/proc/self/exe"));
    std::string facts;
    for (const fs::path& file : files) {
        // Size and time stand in for the contents, so a run with nothing to do need not read the
        // sources.
        facts += fmt::format("{} {} {}\n", file.native(), fs::file_size(file),
                             fs::last_write_time(file).time_since_epoch().count());
    }
    return Crypto::Sha256Hex(facts);
}

std::vector<Source> TablesBelow(const fs::path& folder) {
    std::vector<Source> tables;
    for (const fs::path& file : FilesBelow(folder)) {
        if (file.extension() == ".csv") tables.push_back(ReadSource(file));
    }
    return tables;
}

Source VersionTable(const std::vector<BuiltTarget>& built) {
    constexpr int kKilobyte = 1024;
    // Ordered by id, so the rows do not depend on the order of the rules.
    std::map<int, std::string> rows;
    for (const BuiltTarget& bundle : built) {
        const Target& target = *bundle.target;
        // Low-quality copies carry no id and so get no row here; HashTable lists them.
        if (!target.isBundle || !target.id) continue;
        const std::string name = fs::path(target.path).filename();
        // Keeps the closing slash: "ui/icons" gives the folder "ui/" and the name "icons".
        const std::string folder = fs::path(target.path).remove_filename();
        // Kilobytes are rounded up, so 1025 bytes count as 2.
        rows[*target.id] = fmt::format("{},{},{},{},{},{},{}\n", name, *target.id, folder, name, bundle.Version(),
                                       target.loadKind, (bundle.Bytes() + kKilobyte - 1) / kKilobyte);
    }
    Source table{"ABVersionParam", ".csv", "", {}};
    for (const auto& [id, row] : rows) table.text += row;
    return table;
}

Source HashTable(const std::vector<BuiltTarget>& built) {
    Source table{"CachedABParam", ".csv", "", {}};
    for (const BuiltTarget& bundle : built) {
        const std::string& path = bundle.target->path;
        if (bundle.target->isHashCached) table.text += fmt::format("{}.pklod,{},{}\n", path, path, bundle.Hash());
    }
    return table;
}

// Can be made only when all other bundles are built, since their versions, sizes and digests are
// part of its tables. For the same reason it has no row of its own in the version table.
Target MasterBundle(const fs::path& contentRoot, const std::vector<BuiltTarget>& built) {
    std::set<std::string> bundleIds;
    for (const BuiltTarget& bundle : built) {
        if (bundle.target->id) bundleIds.insert(std::to_string(*bundle.target->id));
    }
    Target master;
    master.isBundle = true;
    master.path = kMasterBundle;
    master.place = {contentRoot / "master"};
    master.sources = CompileTables(TablesBelow(contentRoot / "master"), bundleIds);
    master.sources.push_back(CompileMessages(TablesBelow(contentRoot / "messages")));
    master.sources.push_back(VersionTable(built));
    master.sources.push_back(HashTable(built));
    return master;
}

void WriteTargets(const std::vector<BuiltTarget>& built, Output& output) {
    std::string bundles;
    for (const BuiltTarget& result : built) {
        const Target& target = *result.target;
        // The last part of the target's path is dropped, because the cached files bring their own
        // names.
        const fs::path folder = (fs::path(target.isBundle ? kBundleFolder : "resources") / target.path).parent_path();
        for (const fs::path& file : FilesBelow(result.folder)) output.CopyCached(folder / file.filename(), file);
        if (target.isBundle) bundles += fmt::format("{},{},{}\n", target.path, result.Version(), result.Bytes());
    }
    output.Write("bundles.csv", bundles);
}

void CopyFolders(const fs::path& contentRoot, const Plan& plan, Output& output) {
    for (const auto& [from, to] : kCopiedFolders) {
        for (const fs::path& file : FilesBelow(contentRoot / from)) {
            // Rules are for the packer alone, and what a bundle has taken in is not shipped a
            // second time as a loose file.
            if (file.extension() == ".pack" || plan.bundledFiles.contains(file)) continue;
            output.Write(to / file.lexically_relative(contentRoot / from), ReadFile(file));
        }
    }
}

void Pack(const fs::path& contentRoot, const fs::path& outputFolder) {
    Output output(outputFolder);
    const std::string stamp = StampOf(contentRoot);
    if (output.IsCurrent(stamp)) return;

    const Cache cache(Cache::DefaultFolder());
    const Plan plan = ReadPlan(contentRoot, cache);
    // Sized beforehand, so that each parallel build fills its own slot and the vector does not
    // grow meanwhile.
    std::vector<BuiltTarget> built(plan.targets.size());
    ParallelFor(built.size(), [&](size_t i) { built[i] = {&plan.targets[i], Build(plan.targets[i], cache)}; });
    const Target master = MasterBundle(contentRoot, built);
    // Joins the list after its own tables are made, so that WriteTargets copies it and names it in
    // bundles.csv like the rest.
    built.push_back({&master, Build(master, cache)});

    WriteTargets(built, output);
    // The master tables are also written one by one, beside the bundle that holds them.
    for (const Source& table : master.sources) output.Write("master/" + table.name + table.extension, table.text);
    CopyFolders(contentRoot, plan, output);
    // Has to follow every write, since it deletes each recorded file that this run did not
    // mention. An exception before it leaves the unfinished mark, and the next run then writes
    // everything anew.
    output.Finish(stamp);
    cache.Prune();
}

}  // namespace
}  // namespace tw::pack

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    // The two options are expected in just this order.
    if (arguments.size() != 4 || arguments[0] != "--source" || arguments[2] != "--output") {
        fmt::print(stderr, "usage: tarnwick-pack --source FOLDER --output FOLDER\n");
        return 2;
    }
    try {
        // The source folder is made canonical because files are later compared by the spelling of
        // their paths, as in Plan::bundledFiles.
        tw::pack::Pack(fs::weakly_canonical(fs::absolute(arguments[1])), fs::absolute(arguments[3]));
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}\n", error.what());
        return 1;
    }
}
