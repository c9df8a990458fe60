#include "server/store/PresentBox.h"

#include <fmt/format.h>

#include "server/store/Account.h"

namespace tw::Server {
namespace {

/// The box's next entries of one sort and of one kind of present (0 for every kind) after an id, by the index of
/// the box.
const std::string kNextEntries = fmt::format(
    "SELECT id, value FROM holdings WHERE player = ? AND kind = '{}' AND"
    " (json_extract(value, '$.treasureBoxType') != 0) = ? AND (? = 0 OR json_extract(value, '$.kind') = ?) AND id > ?"
    " ORDER BY id LIMIT ?",
    Kind::kPresent);

/// What the box holds of one sort and one kind, as the store keeps it.
constexpr const char* kCount =
    "SELECT ifnull(sum(count), 0) FROM box_counts WHERE player = ? AND treasure = ? AND (? = 0 OR kind = ?)";

}  // namespace

BoxPage ReadBox(Store& store, Account& account, const BoxQuery& query, const DateTime& now) {
    const int64_t player = account.Id();
    const int64_t sort = query.isTreasure ? 1 : 0;
    const int64_t kind = query.kind;
    BoxPage page;
    int skipped = 0;
    int expiredKept = 0;
    int64_t after = 0;
    while (std::ssize(page.entries) < query.limit) {
        std::vector<SqlRow> rows = store.Run(kNextEntries, {player, sort, kind, kind, after, int64_t{query.limit}});
        if (rows.empty()) break;
        for (SqlRow& row : rows) {
            after = AsInt(row[0]);
            auto entry = std::make_shared<RDHTypes::PresentBox>(
                JsonMapper::ToObject<RDHTypes::PresentBox>(AsText(std::move(row[1]))));
            if (entry->expireAt < now) {
                // What is past its limit can no longer be taken. The box's own list drops it for good; a glance at
                // the box, as the game start's, only leaves it out.
                if (query.dropsExpired) {
                    account.Remove(Kind::kPresent, after);
                } else {
                    ++expiredKept;
                }
                continue;
            }
            if (skipped < query.offset) {
                ++skipped;
                continue;
            }
            page.entries.push_back(std::move(entry));
            if (std::ssize(page.entries) == query.limit) break;
        }
    }
    const int64_t stored = AsInt(store.One(kCount, {player, sort, kind, kind}).value_or(SqlValue{}));
    page.count = static_cast<int>(stored) - expiredKept;
    return page;
}

}  // namespace tw::Server
