/*
 * Reads the .pack files of the content and turns each rule line into the targets to build. Planner
 * works in three passes: it collects the rules, following includes into the output of scripts,
 * then runs the remaining scripts in parallel, and at last gathers the sources of each rule and
 * adds its targets. The outputs of scripts are kept in one map, so a script runs once however many
 * rules name it. CheckUnique then goes over the finished plan and rejects names and ids that
 * clash.
 */
#include "pack/Rules.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>

#include "base/Text.h"
#include "pack/Scripts.h"

namespace tw::pack {
namespace {

// '*' stands for any text within one folder, '**' for any text at all, and '**/' also for no folder.
bool Matches(std::string_view pattern, std::string_view path) {
    if (pattern.empty()) return path.empty();
    if (pattern.front() != '*') return path.starts_with(pattern.front()) && Matches(pattern.substr(1), path.substr(1));
    if (pattern.starts_with("**/") && Matches(pattern.substr(3), path)) return true;
    const bool crossesFolders = pattern.starts_with("**");
    // First the star stands for nothing; if that fails, the line below lets it take one more
    // character and tries again. A single star may not take a slash, so "*.png" does not match
    // "a/b.png".
    if (Matches(pattern.substr(crossesFolders ? 2 : 1), path)) return true;
    return !path.empty() && (crossesFolders || path.front() != '/') && Matches(pattern, path.substr(1));
}

std::vector<fs::path> Glob(const fs::path& folder, const std::string& pattern) {
    const size_t star = pattern.find('*');
    // A pattern without a star names one file outright, and the filters below do not apply to it.
    if (star == pattern.npos) {
        const fs::path file = (folder / pattern).lexically_normal();
        return fs::is_regular_file(file) ? std::vector{file} : std::vector<fs::path>{};
    }
    const size_t fixed = pattern.rfind('/', star) + 1;
    // The empty last part makes the path end in a slash, so that cutting its length off a file's
    // path leaves a relative one without a leading slash.
    const fs::path base = (folder / pattern.substr(0, fixed) / "").lexically_normal();
    std::vector<fs::path> files = FilesBelow(base);
    std::erase_if(files, [&](const fs::path& file) {
        // A wildcard passes over Python files that begin with an underscore, so they are not run
        // as scripts.
        const bool isModule = file.extension() == ".py" && file.filename().string().starts_with('_');
        const bool isAside = file.extension() == ".pack" || file.extension() == ".pyc";
        return isModule || isAside || !Matches(pattern.substr(fixed), file.native().substr(base.native().size()));
    });
    return files;
}

void AppendWords(const Source& table, std::vector<Source>& sources) {
    // Every row becomes a source of its own, named by its first cell and with its own place for
    // errors.
    for (const Line& line : LinesOf(table)) {
        sources.push_back({SplitCells(line.text, ',').front(), ".words", line.text, line.place});
    }
}

// A sound file is one sound, or several under "[name]" headings.
void AppendSounds(const Source& file, std::vector<Source>& sources) {
    // Sources of earlier files may already be in the list; those from here on belong to this file.
    const size_t first = sources.size();
    Place place = file.place;
    for (const std::string& line : SplitCells(file.text, '\n')) {
        ++place.line;
        if (line.starts_with('[') && line.ends_with(']')) {
            sources.push_back({line.substr(1, line.size() - 2), ".sound", "", place});
        } else if (sources.size() > first) {
            // Lines ahead of the first heading belong to no sound and are dropped.
            sources.back().text += line + "\n";
        }
    }
    // Without a heading the whole file is one sound under its own name.
    if (sources.size() == first) sources.push_back(file);
}

void AppendFile(const fs::path& file, std::vector<Source>& sources) {
    Source source = ReadSource(file);
    if (source.extension == ".words") return AppendWords(source, sources);
    if (source.extension == ".sound") return AppendSounds(source, sources);
    sources.push_back(std::move(source));
}

glm::ivec2 ParseSize(std::string_view text, const Place& place) {
    const auto sides = SplitCells(text, 'x');
    // A single number makes a square: "64" is 64x64.
    const glm::ivec2 size{ParseInt(sides.front(), place), ParseInt(sides.back(), place)};
    if (size.x <= 0 || size.y <= 0) throw ContentError(place, "a size is above 0");
    return size;
}

float ParseDensity(std::string_view text, const Place& place) {
    // Multiplying by 4 is exact in binary, so the test for a whole number is not upset by
    // rounding: 0.75 gives 3 and passes, 0.3 gives 1.2 and fails.
    const double quarters = ParseReal(text, place) * 4;
    if (quarters < 1 || quarters != std::floor(quarters)) throw ContentError(place, "a density is a multiple of 0.25");
    return static_cast<float>(quarters / 4);
}

// One line of a .pack file.
struct Rule {
    Target target;  // As yet without sources; its path may hold a '*'.
    fs::path folder;
    std::vector<std::string> patterns;
    // Set by a '+' after the id. Each member then adds the LastNumber of its source to the id,
    // instead of its position in the list.
    bool idFollowsName = false;
    bool hasLowCopy = false;
};

// False when the word is no option, and so a pattern.
bool ReadOption(Rule& rule, const std::string& word) {
    Target& target = rule.target;
    const auto parts = SplitCells(word, '=');
    const std::string& value = parts.back();
    if (word == "trim") {
        target.sheet.trim = true;
    } else if (word == "low") {
        rule.hasLowCopy = true;
    } else if (parts.size() == 1) {
        // A word with '=' is taken for an option even if unknown, so a misspelt one is reported
        // and not searched for as a pattern.
        return false;
    } else if (parts[0] == "id") {
        rule.idFollowsName = value.ends_with('+');
        // Cuts off the '+', if there is one; the flag counts as 1 or 0.
        target.id = ParseInt(value.substr(0, value.size() - rule.idFollowsName), target.place);
    } else if (parts[0] == "load") {
        target.loadKind = ParseInt(value, target.place);
    } else if (parts[0] == "density") {
        target.sheet.density = ParseDensity(value, target.place);
    } else if (parts[0] == "cell") {
        target.sheet.cell = ParseSize(value, target.place);
    } else if (parts[0] == "page") {
        target.sheet.page = ParseSize(value, target.place);
    } else {
        throw ContentError(target.place, fmt::format("there is no option '{}'", parts[0]));
    }
    return true;
}

Rule ReadRule(const std::vector<std::string>& words, const Place& place) {
    static const std::map<std::string, Form> kForms{
        {"atlas", Form::Atlas}, {"grid", Form::Grid}, {"files", Form::Files}, {"binary", Form::Binary}};
    if (words.size() < 4 || (words[0] != "bundle" && words[0] != "resource") || !kForms.contains(words[2])) {
        throw ContentError(place, "expected 'bundle|resource PATH atlas|grid|files|binary SOURCE... option...'");
    }
    Rule rule;
    // Patterns start from the folder of the .pack file, which for an included one lies in the
    // output of its script.
    rule.folder = fs::path(place.file).parent_path();
    rule.target.isBundle = words[0] == "bundle";
    rule.target.path = words[1];
    rule.target.form = kForms.at(words[2]);
    rule.target.place = place;
    for (const std::string& word : std::span(words).subspan(3)) {
        if (!ReadOption(rule, word)) rule.patterns.push_back(word);
    }
    // A side of 0 means that the option was not given, as ParseSize accepts none.
    if (rule.target.form == Form::Grid && (rule.target.sheet.cell.x == 0 || rule.target.sheet.page.x == 0)) {
        throw ContentError(place, "a grid needs cell=WxH and page=WxH");
    }
    return rule;
}

// The client looks for it with "QualityLow/" after every folder, and under a name in lower case.
Target LowQualityCopy(Target target) {
    // "ui/Icons/Main" becomes "ui/QualityLow/Icons/QualityLow/main".
    auto parts = SplitCells(target.path, '/');
    parts.back() = Text::ToLower(parts.back());
    target.path = fmt::format("{}", fmt::join(parts, "/QualityLow/"));
    target.sheet.scale = 0.5f;
    // An id belongs to one bundle, so the copy gives it up and is listed by its hash instead.
    target.id.reset();
    target.isHashCached = true;
    return target;
}

// Good for a single Make, which moves the plan out. The root and the cache are held by reference
// and have to outlive it.
class Planner {
public:
    Planner(const fs::path& contentRoot, const Cache& cache) : m_root(contentRoot), m_cache(cache) {}

    Plan Make() {
        ReadPacksBelow(m_root);
        RunScripts();
        for (const Rule& rule : m_rules) AddTargets(rule);
        return std::move(m_plan);
    }

private:
    void ReadPacksBelow(const fs::path& folder) {
        for (const fs::path& file : FilesBelow(folder)) {
            if (file.extension() != ".pack") continue;
            for (const Line& line : LinesOf(ReadSource(file))) {
                const auto words = SplitWords(line.text);
                if (words.size() == 2 && words[0] == "include") {
                    // An included script runs at once, since its output may hold further rules and
                    // further includes. The path is normalised because it is the key in m_outputs
                    // and must be spelt as Glob spells it.
                    ReadPacksBelow(OutputOf((file.parent_path() / words[1]).lexically_normal()));
                } else {
                    m_rules.push_back(ReadRule(words, line.place));
                }
            }
        }
    }

    // The files that the part of a pattern before its colon names.
    std::vector<fs::path> FilesOf(const Rule& rule, const std::string& pattern) const {
        const std::string head = pattern.substr(0, pattern.find(':'));
        // A leading slash starts from the root of the content, anything else from the folder of
        // the rule.
        return head.starts_with('/') ? Glob(m_root, head.substr(1)) : Glob(rule.folder, head);
    }

    // Scripts are slow, so all of them run side by side before any is needed.
    void RunScripts() {
        std::vector<fs::path> scripts;
        for (const Rule& rule : m_rules) {
            for (const std::string& pattern : rule.patterns) {
                for (const fs::path& file : FilesOf(rule, pattern)) {
                    // The emplace both reserves the entry and tells whether the script is new, so
                    // one that two rules name, or that an include has run, is not queued again.
                    if (file.extension() == ".py" && m_outputs.emplace(file, "").second) scripts.push_back(file);
                }
            }
        }
        // Every entry exists by now, so the threads assign to separate values and the map itself
        // does not change.
        ParallelFor(scripts.size(),
                    [&](size_t i) { m_outputs.at(scripts[i]) = ScriptOutput(scripts[i], m_root, m_cache); });
    }

    const fs::path& OutputOf(const fs::path& script) {
        if (!m_outputs.contains(script)) m_outputs.emplace(script, ScriptOutput(script, m_root, m_cache));
        return m_outputs.at(script);
    }

    std::vector<Source> SourcesOf(const Rule& rule) {
        std::vector<Source> sources;
        for (const std::string& pattern : rule.patterns) {
            const size_t before = sources.size();
            const size_t colon = pattern.find(':');
            for (const fs::path& file : FilesOf(rule, pattern)) {
                if (file.extension() == ".py") {
                    const std::string inner = colon == pattern.npos ? "**" : pattern.substr(colon + 1);
                    for (const fs::path& written : Glob(OutputOf(file), inner)) AppendFile(written, sources);
                } else {
                    AppendFile(file, sources);
                    // Noted so that CopyFolders leaves the file out. What a script wrote is not
                    // below the content and needs no note.
                    if (rule.target.isBundle) m_plan.bundledFiles.insert(file);
                }
            }
            // Checked for each pattern, so a misspelt one is not hidden by others that match.
            if (sources.size() == before) throw ContentError(rule.target.place, "nothing matches " + pattern);
        }
        return sources;
    }

    void AddTargets(const Rule& rule) {
        std::vector<Source> sources = SourcesOf(rule);
        const size_t star = rule.target.path.find('*');
        // Without a star all sources go into one target.
        if (star == std::string::npos) return Add(rule, rule.target, std::move(sources));
        for (int i = 0; i < std::ssize(sources); ++i) {
            Target member = rule.target;
            member.path.replace(star, 1, sources[i].name);
            if (member.id) *member.id += rule.idFollowsName ? LastNumber(sources[i]) : i;
            Add(rule, std::move(member), {sources[i]});
        }
    }

    void Add(const Rule& rule, Target target, std::vector<Source> sources) {
        target.sources = std::move(sources);
        // The copy has to be taken before the target is moved away.
        if (rule.hasLowCopy) m_plan.targets.push_back(LowQualityCopy(target));
        m_plan.targets.push_back(std::move(target));
    }

    const fs::path& m_root;
    const Cache& m_cache;
    std::vector<Rule> m_rules;
    std::map<fs::path, fs::path> m_outputs;
    Plan m_plan;
};

void Claim(std::map<std::string, Place>& claims, const std::string& what, const Place& place) {
    // On a clash emplace keeps the first claim, whose place the message can then name.
    const auto [claim, added] = claims.emplace(what, place);
    if (added) return;
    throw ContentError(place, fmt::format("{} is taken at {}:{}", what, claim->second.file, claim->second.line));
}

void CheckUnique(const Plan& plan) {
    std::map<std::string, Place> claims;
    for (const Target& target : plan.targets) {
        // The client tells bundles apart by their file names alone.
        const bool byFileName = target.isBundle && !target.isHashCached;
        // A low-quality copy may share the file name of its original, as "ui/main" and
        // "ui/QualityLow/main" do, so it is claimed by its full path.
        Claim(claims, byFileName ? "the bundle name " + fs::path(target.path).filename().string() : target.path,
              target.place);
        if (target.id) Claim(claims, fmt::format("the bundle id {}", *target.id), target.place);

        // Starts afresh for each target: two atlases may both have a sprite of the same name.
        std::map<std::string, Place> names;
        for (const Source& source : target.sources) {
            if (target.form == Form::Atlas) Claim(names, "the sprite name " + source.name, source.place);
            if (target.form == Form::Grid) Claim(names, fmt::format("cell {}", LastNumber(source)), source.place);
        }
    }
}

}  // namespace

Plan ReadPlan(const fs::path& contentRoot, const Cache& cache) {
    Plan plan = Planner(contentRoot, cache).Make();
    // Comes before anything is built, so a clash ends the run early.
    CheckUnique(plan);
    return plan;
}

}  // namespace tw::pack
