/*
 * Runs a content script in Python and keeps the folder it writes in the cache. Lookup takes two
 * steps: the script's path and text lead to a listing of what it read last time, and that listing
 * with the present state of those inputs leads to the output folder. When either is absent the
 * script runs, under an audit hook that records a new listing for the next lookup.
 */
#include "pack/Scripts.h"

#include <fmt/format.h>
#include <unistd.h>

#include "platform/ChildProcess.h"
#include "platform/Crypto.h"

namespace tw::pack {
namespace {

// Runs a script, and lists the files and folders of the content that it opened, one on each line.
constexpr const char* kRunner = R"(
import os, runpy, sys
root, script, output, listing = sys.argv[1:]
read = set()

def note(event, args):
    if event in ("open", "os.listdir", "os.scandir") and isinstance(args[0], (str, os.PathLike)):
        path = os.path.abspath(args[0])
        is_import_search = event != "open" and sys._getframe(1).f_code.co_filename.startswith("<frozen importlib")
        if path.startswith(root + os.sep) and "__pycache__" not in path and not is_import_search:
            read.add(os.path.relpath(path, root))

sys.addaudithook(note)
sys.pycache_prefix = os.path.join(output, "__pycache__")
sys.path[0:1] = [os.path.dirname(script), os.path.join(root, "art")]
sys.argv = [script, output]
sys.stdout = sys.stderr
try:
    runpy.run_path(script, run_name="__main__")
finally:
    with open(listing, "w") as file:
        file.write("\n".join(sorted(read)))
)";

// The present state of the inputs in a listing, as one text.
std::string StateOf(const std::string& listing, const fs::path& contentRoot) {
    std::string state;
    for (const std::string& input : SplitCells(listing, '\n')) {
        if (input.empty()) continue;
        const fs::path path = contentRoot / input;
        state += input + "\n";
        // A file counts by its contents, a folder by the names of the files below it. An input
        // that has vanished leaves just its name, which changes the key too.
        if (fs::is_regular_file(path)) state += Crypto::Sha256Hex(ReadFile(path));
        for (const fs::path& file : FilesBelow(path)) state += file.lexically_relative(path).string() + "\n";
    }
    return state;
}

}  // namespace

fs::path ScriptOutput(const fs::path& script, const fs::path& contentRoot, const Cache& cache) {
    const std::string identity = script.lexically_relative(contentRoot).string() + "\n" + ReadFile(script);
    const fs::path listing = cache.PathOf("inputs of " + identity);
    const auto keyFor = [&](const fs::path& inputs) { return identity + StateOf(ReadFile(inputs), contentRoot); };
    if (fs::exists(listing)) {
        const std::string key = keyFor(listing);
        if (fs::exists(cache.PathOf(key))) return cache.Get(key, {});
    }

    // The process id keeps two packers at work on one script out of each other's folders.
    const fs::path output = fmt::format("{}.{}.output", listing.string(), getpid());
    const fs::path newListing = output.string() + ".inputs";
    fs::remove_all(output);
    fs::create_directories(output);
    if (ChildProcess({"python3", "-B", "-X", "utf8", "-c", kRunner, contentRoot, script, output, newListing}).Wait() !=
        0) {
        fs::remove_all(output);
        fs::remove(newListing);
        throw ContentError({script}, "the script failed");
    }
    // The key comes from the new listing, as this run may have read other inputs than the last.
    // The listing moves into place after the entry is stored, and remove_all clears an output that
    // was not moved.
    const fs::path entry = cache.Get(keyFor(newListing), [&](const fs::path& to) { fs::rename(output, to); });
    fs::rename(newListing, listing);
    fs::remove_all(output);
    return entry;
}

}  // namespace tw::pack
