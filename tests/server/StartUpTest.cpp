// The server's store at start: made only where there is none, and refused, by its file's name, when it is empty,
// damaged or no database at all.
#include <gmock/gmock.h>

#include "platform/ChildProcess.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "support/TemporaryFolder.h"

namespace tw {
namespace {

/// What the server says when it starts on the folder: nothing once it listens, which it then stops; else its error.
std::string StartOn(const std::string& folder) {
    ChildProcess server({"/bin/sh", "-c", R"(exec "$0" --port 0 --data "$1" --content "$2" 2>&1)",
                         Paths::Program() + "/tarnwick-server", folder, Paths::Program() + "/content"});
    const std::optional<std::string> line = server.ReadLine();
    if (line && line->starts_with("listening on ")) {
        EXPECT_EQ(server.Terminate(), 0);
        return "";
    }
    EXPECT_NE(server.Wait(), 0) << "a refused start fails";
    return line.value_or("no word at all");
}

TEST(ServerStore, IsMadeOnlyWhereThereIsNoneAndAnEmptiedOrDamagedOneStopsTheStart) {
    TemporaryFolder folder;
    const std::string store = folder / "server.sqlite";
    ASSERT_EQ(StartOn(folder.Path()), "");
    const std::string whole = Files::Read(store).value();
    ASSERT_GT(whole.size(), 8192u) << "the new world's neighbours are in it";

    // 64 bytes flipped in the record nearest the middle: the free room of a page holds nothing to lose.
    std::string flipped = whole;
    const size_t record = flipped.rfind(R"({"id":)", whole.size() / 2);
    ASSERT_NE(record, std::string::npos);
    for (size_t i = record; i < record + 64; ++i) flipped[i] = static_cast<char>(~flipped[i]);
    const std::pair<const char*, std::string> kDamages[] = {
        {"empty", ""},
        {"not a database", std::string(4096, 'x')},
        {"damaged", flipped},
    };
    for (const auto& [what, bytes] : kDamages) {
        SCOPED_TRACE(what);
        Files::Write(store, bytes);
        EXPECT_THAT(StartOn(folder.Path()), testing::AllOf(testing::HasSubstr(store), testing::HasSubstr(what)));
        EXPECT_TRUE(Files::Read(store) == bytes) << "the file is left as it was found";
    }

    Files::Write(store, whole);
    EXPECT_EQ(StartOn(folder.Path()), "");
}

}  // namespace
}  // namespace tw
