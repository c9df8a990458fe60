// One thing keeps one name in what the player reads: the words that a thing used to go by besides its name do not
// come back into the texts, the tables, the layouts, the pages or the code that writes them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

namespace tw {
namespace {

struct RetiredWord {
    std::string_view word;
    std::string_view name;  // what the game calls the thing everywhere
    bool inContentOnly;     // the server's error texts still say it, as the game has always worded them
};

constexpr RetiredWord kRetiredWords[] = {
    {"技能", "スキル", false},
    {"合戦技", "スキル", false},
    {"東西合戦", "東西戦", false},
    {"解放", "開放", false},
    {"贈り物", "プレゼント", false},
    {"チェックイン", "検地", true},
    {"城主ランク", "城主レベル", true},
    {"助っ人", "援軍", true},
    {"手ほどき", "チュートリアル", false},
    {"普請", "建築", false},
    {"建設時間", "建築時間", false},
    {"タッチ", "タップ", false},
    {"お館様", "殿", false},
    {"受け取り期限", "受取期限", false},
    {"内政技", "内政スキル", false},
    {"城技", "内政スキル", false},
    {"戦技", "スキル", false},
};

constexpr std::string_view kWordFolders[] = {"content/messages",  "content/master", "content/scenes",
                                             "content/templates", "content/pages",  "content/server",
                                             "content/art",       "src/game",       "src/server"};

bool HoldsPlayerText(const std::filesystem::path& path) {
    const std::string ending = path.extension().string();
    for (std::string_view text : {".csv", ".xml", ".html", ".json", ".py", ".words", ".cpp", ".h"}) {
        if (ending == text) return true;
    }
    return false;
}

TEST(PlayerWords, NoThingGoesByAWordItHasLeft) {
    int files = 0;
    for (std::string_view folder : kWordFolders) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
            if (!entry.is_regular_file() || !HoldsPlayerText(entry.path())) continue;
            ++files;
            std::ifstream in(entry.path());
            std::string line;
            for (int number = 1; std::getline(in, line); ++number) {
                for (const RetiredWord& retired : kRetiredWords) {
                    if (retired.inContentOnly && !folder.starts_with("content/")) continue;
                    EXPECT_EQ(line.find(retired.word), std::string::npos)
                        << entry.path().string() << ":" << number << " says " << retired.word << " where the game says "
                        << retired.name;
                }
            }
        }
    }
    EXPECT_GT(files, 100);  // the folders were found: the test runs in the tree's root
}

}  // namespace
}  // namespace tw
