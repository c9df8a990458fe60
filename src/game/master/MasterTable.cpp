/*
 * Keeps the registry of table parsers and loads a folder of files through it. Register wraps each
 * parser so that its errors carry the table's name, and LoadFolder calls the installer that a
 * parser returns straight away.
 */
#include "game/master/MasterTable.h"

#include <fmt/format.h>

#include <stdexcept>

#include "game/master/UnicodeCSVReader.h"
#include "platform/Files.h"

namespace tw::MasterTables {
namespace {

// Made on first use, because tables register while the program's statics are set up.
std::map<std::string, Parser, std::less<>>& Parsers() {
    static std::map<std::string, Parser, std::less<>> parsers;
    return parsers;
}

}  // namespace

void Register(std::string name, Parser parser) {
    // Registering a name a second time replaces its parser.
    Parsers()[name] = [name, parser = std::move(parser)](const std::string& text) {
        try {
            return parser(text);
        } catch (const std::exception& error) {
            throw std::runtime_error(fmt::format("{}: {}", name, error.what()));
        }
    };
}

const Parser* Find(std::string_view name) {
    const auto found = Parsers().find(name);
    return found == Parsers().end() ? nullptr : &found->second;
}

std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (const auto& [name, parser] : Parsers()) names.push_back(name);
    return names;
}

void LoadFolder(const std::string& folder) {
    if (Files::List(folder).empty()) throw std::runtime_error(fmt::format("There are no tables in {}", folder));
    for (const auto& [name, parse] : Parsers()) {
        // A table without a file keeps its rows. Tables are installed one by one in name order, so
        // when one fails to parse, those before it are already replaced.
        if (const auto text = Files::Read(fmt::format("{}/{}.csv", folder, name))) parse (*text)();
    }
}

void ForEachRow(const std::string& text, const std::function<void(const CsvRow&)>& visit) {
    const UnicodeCSVReader reader(text);
    for (int index = 0; index < reader.getRowSize(); ++index) visit(CsvRow(reader, index));
}

}  // namespace tw::MasterTables
