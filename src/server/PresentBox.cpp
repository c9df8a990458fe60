/*
 * Walks a player's box in rising id order, a batch at a time, until the page is full or the rows
 * run out. BoxRows writes the SQL for both the walk and the final count, so the two pick the same
 * sort of entry. Reading also writes: entries past their expiry are removed from the account on
 * the way.
 */
#include "server/PresentBox.h"

#include <fmt/format.h>

#include "server/Account.h"

namespace tw::Server {
namespace {

/// The box's entries of one sort, by the index of the box, whose text names the kind and the treasure's test as this
/// does.
std::string BoxRows(std::string_view columns) {
    return fmt::format(
        "SELECT {} FROM holdings WHERE player = ? AND kind = '{}' AND (json_extract(value, '$.treasureBoxType') != 0) "
        "= ?",
        columns, Kind::kPresent);
}

}  // namespace

BoxPage ReadBox(Store& store, Account& account, bool isTreasure, int kind, int limit, int offset, const DateTime& now) {
    const std::string next = BoxRows("id, value") + " AND id > ? ORDER BY id LIMIT ?";
    const int64_t player = account.Id();
    const int64_t sort = isTreasure ? 1 : 0;
    BoxPage page;
    int skipped = 0;
    int64_t after = 0;
    while (std::ssize(page.entries) < limit) {
        const std::vector<SqlRow> rows = store.Run(next, {player, sort, after, int64_t{limit}});
        if (rows.empty()) break;
        for (const SqlRow& row : rows) {
            // Moves on for dropped and skipped rows too, or the next batch would read them again.
            // With limit 2, offset 1 and ids 5 (expired), 6, 7 and 8, the first batch yields
            // nothing and the second gives 7 and 8.
            after = AsInt(row[0]);
            auto entry =
                std::make_shared<RDHTypes::PresentBox>(JsonMapper::ToObject<RDHTypes::PresentBox>(AsText(row[1])));
            if (entry->expireAt < now) {
                account.Remove(Kind::kPresent, after);
                continue;
            }
            if (kind != 0 && static_cast<int>(entry->kind) != kind) continue;
            if (skipped < offset) {
                ++skipped;
                continue;
            }
            page.entries.push_back(std::move(entry));
            if (std::ssize(page.entries) == limit) break;
        }
    }
    // Counted after the walk, so that the entries it removed are left out.
    page.count = static_cast<int>(AsInt(store.One(BoxRows("count(*)"), {player, sort}).value_or(SqlValue{})));
    return page;
}

}  // namespace tw::Server
