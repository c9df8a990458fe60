/*
 * Runs the packer program on small content folders and compares the files it makes, or the errors
 * it prints, with what is expected. A test writes its sources with Put, calls Pack, and reads the
 * results with Made or looks for them with Bundle. Sources, output, cache and error text lie in
 * one temporary folder for each test, so a second Pack in the same test meets the output and cache
 * of the first.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/Paths.h"
#include "support/TemporaryFolder.h"

namespace tw {
namespace {

namespace fs = std::filesystem;

constexpr const char* kDot =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="40"><path d="M5 8h50v20H5z"/></svg>)";

// Runs the real packer over a content folder of its own.
class PackerTest : public testing::Test {
protected:
    void Put(const std::string& path, const std::string& text) {
        // Makes the parent folders first, since a stream does not. An existing file is replaced,
        // and the unnamed stream closes at the end of its statement, so the text is on disk before
        // the packer starts.
        fs::create_directories((m_folder / "content" / path).parent_path());
        std::ofstream(m_folder / "content" / path) << text;
    }

    // What it complained of; empty when it succeeded.
    std::string Pack() {
        const fs::path packer = Paths::Program() + "/tarnwick-pack";
        const int status =
            std::system(fmt::format("cd '{}' && XDG_CACHE_HOME=$PWD/cache '{}' --source content --output out 2>errors",
                                    m_folder.string(), packer.string())
                            .c_str());
        // Read beside "out", which a packer that fails early never makes.
        return status == 0 ? "" : "failed: " + Files::Read(m_folder / "errors").value_or("");
    }

    // A file that was not made reads as empty text, so compare with text that is not empty.
    std::string Made(const std::string& path) const { return Files::Read(m_folder / "out" / path).value_or(""); }

    fs::path Bundle(const std::string& path) const {
        return m_folder / "out/assets/AssetBundles_Android" / (path + ".pklod");
    }

    TemporaryFolder m_temporary;
    // Must stay below m_temporary, as members are initialised in the order of their declaration.
    const fs::path m_folder = m_temporary.Path();
};

TEST_F(PackerTest, WritesTablesAndMessagesInTheirPositionalForm) {
    // With 7 columns, the fill puts -1 in columns 2, 4 and 6. The id goes to 0, depth to 4, and
    // name follows it into 5. Row 1 leaves depth empty and so keeps the fill's -1; row 2 writes 9
    // over it.
    Put("master/Pond.csv", "# Ponds.\n@columns 7\n@fill 2-6/2 -1\nid:0, depth:4, name\n1, , 池\n2, 9, 沼\n");
    Put("messages/a.csv", "Late = 20, 遅\n");
    // No has no number and takes the one after Yes, 7. The joined table is sorted by id: Late,
    // from the first file, comes last with 20.
    Put("messages/b.csv", "Yes = 6, はい\nNo, いいえ\n");
    ASSERT_EQ(Pack(), "");
    EXPECT_EQ(Made("master/Pond.csv"), "1,,-1,,-1,池,-1\n2,,-1,,9,沼,-1\n");
    EXPECT_EQ(Made("master/strings.csv"), "6,はい\n7,いいえ\n20,遅\n");
}

TEST_F(PackerTest, NamesTheFileAndLineOfAFault) {
    const struct {
        const char *file, *text, *error;
    } kCases[] = {
        {"master/A.csv", "@ref next A\nid, next\n1, -1\n2, 7\n", "A.csv:4: error: next is 7"},
        {"master/A.csv", "id, name\n\n1, a, b\n", "A.csv:3: error:"},
        {"messages/m.csv", "A = 1, a\nB, b\nC = 2, c\n", "m.csv:3: error: the id 2 is taken by B"},
        {"messages/m.csv", "A = 1, a\nA, b\n", "m.csv:2: error: the name is taken"},
        {"messages/m.csv", "# Empty.\nA = 1,\n", "m.csv:2: error: the message has no text"},
        {"art/a.pack", "\nbundle A/a files none/*.svg\n", "a.pack:2: error: nothing matches"},
        {"art/a.pack", "bundle A/a files dot.svg\nbundle B/a files dot.svg\n", "a.pack:2: error: the bundle name a"},
        {"art/a.sound", "[one]\nkoto x\n[two]\nloop 4\nkoto x*3\n", "a.sound:5: error: the voice has 3 beats"},
        {"maps/m.map", "size 2 1\n1 2 3\n", "m.map:2: error: 3 chips in a row of 2"},
        {"maps/m.map", "size 2 1\n1 256\n", "m.map:2: error: 256 is no byte"},
        {"maps/m.map", "size 1 1\n0\nset\nwestHead 0 0\n", "m.map:4: error: 'westHead' takes 3 numbers"},
        {"maps/m.map", "size 1 2\n0\n", "m.map:1: error: 1 rows of chips for a height of 2"},
        {"maps/m.map", "size 3 3\n255 0 0\n255 0 0\n0 0 255\n", "m.map:4: error: the drop at x 2 stands alone"},
        {"maps/c.bytes", "@width 2\n@rows 4\n0-1: 5 5\n1: 6 6\n", "c.bytes:4: error: row 1 is given at line 3"},
        {"maps/c.bytes", "@width 2\n@rows 4\n4: 5 5\n", "c.bytes:3: error: rows run from 0 to 3"},
    };
    for (const auto& [file, text, error] : kCases) {
        // Each case starts again from sources without a fault; otherwise a broken file of an
        // earlier case could be the one complained of. The case's file goes in last, and replaces
        // a source of the same name.
        fs::remove_all(m_folder / "content");
        Put("art/dot.svg", kDot);
        Put("art/a.sound", "koto x");
        Put("art/b.pack", "resource SE/* files a.sound");
        Put("maps/a.pack", "resource Maps/* binary *.map *.bytes");
        Put("maps/m.map", "size 1 1\n0\n");
        Put("maps/c.bytes", "@width 1\n@rows 1\n");
        Put(file, text);
        EXPECT_THAT(Pack(), testing::HasSubstr(error));
    }
}

TEST_F(PackerTest, TurnsMapsAndByteTablesIntoTheirBinaryForms) {
    // The words after "set" become lists that start with their count: east 0 0 1 0 is 2 points, so
    // 2, 0 0, 1 0; west 2 1 is 1, 2 1; the missing towers are 0 and 0. The expected string is
    // given its length, 27, because it would otherwise end at its first zero byte.
    Put("maps/map_0001.map",
        "# Three by two, with one set.\nsize 3 2\n1 2 3   # the row y = 0\n4 5 6\n"
        "set\neast 0 0 1 0\nwest 2 1\neastHead 1 1 0\n");
    Put("maps/Costs.bytes", "@width 2\n@rows 4\n0: 1 2\n2-3: 7 255  # the last rows\n");
    Put("maps/a.pack", "resource Maps/* binary *.map *.bytes\nbundle Map/Map binary *.map *.bytes");
    ASSERT_EQ(Pack(), "");
    // One byte that is skipped, the size, the chips from the row y = 0, the count of sets, and each set's lists:
    // east, west, their towers, and their headquarters with two unread bytes before the facing.
    EXPECT_EQ(Made("resources/Maps/map_0001.bytes"), std::string("\0\3\2\1\2\3\4\5\6\1"
                                                                 "\2\0\0\1\0\1\2\1\0\0\1\1\1\0\0\0\0",
                                                                 27));
    // Row 1 is not given and comes out as zeros, while 2-3 fills two rows alike.
    EXPECT_EQ(Made("resources/Maps/Costs.bytes"), std::string("\1\2\0\0\7\xff\7\xff", 8));
    EXPECT_TRUE(fs::exists(Bundle("Map/Map")));
}

TEST_F(PackerTest, ListsTrimmedSpritesInUnits) {
    Put("art/dot.svg", kDot);
    // The path covers x 5 to 55 and y 8 to 28 of a 64 by 40 picture, hence an offset of 5, 8 and a
    // size of 50 by 20. The density of 2 must not double these numbers.
    Put("art/a.pack", "resource Atlas/A atlas *.svg trim density=2");
    ASSERT_EQ(Pack(), "");
    EXPECT_THAT(Made("resources/Atlas/A.json"),
                testing::HasSubstr(
                    R"("w":50,"h":20},"spriteSourceSize":{"x":5,"y":8,"w":50,"h":20},"sourceSize":{"w":64,"h":40})"));
}

TEST_F(PackerTest, RepacksOnlyTheBundleWhoseSourceChanged) {
    // The pack file names only family.py; this module is reached by its import, so a change here
    // must still be noticed.
    Put("art/_words.py", "SECOND = 'b'");
    Put("art/family.py",
        "import sys, _words\n"
        "for name, text in (('one1', 'a'), ('two7', _words.SECOND)):\n"
        "    open(f'{sys.argv[1]}/{name}.txt', 'w').write(text)\n");
    // The number at the end of a name is added to 100: one1 gets 101 and two7 gets 107.
    Put("art/a.pack", "bundle Text/* files family.py id=100+ load=2");
    ASSERT_EQ(Pack(), "");
    EXPECT_THAT(Made("master/ABVersionParam.csv"),
                testing::MatchesRegex("one1,101,Text/,one1,[0-9]+,2,1\ntwo7,107,Text/,two7,[0-9]+,2,1\n"));
    const auto untouched = fs::last_write_time(Bundle("Text/one1"));
    const std::string before = Made("master/ABVersionParam.csv");

    Put("art/_words.py", "SECOND = 'c'");
    ASSERT_EQ(Pack(), "");
    const std::string after = Made("master/ABVersionParam.csv");
    EXPECT_EQ(fs::last_write_time(Bundle("Text/one1")), untouched);
    // The first line, of one1, must be the same to the byte; the whole table must still differ,
    // through the line of two7.
    EXPECT_EQ(after.substr(0, after.find('\n')), before.substr(0, before.find('\n')));
    EXPECT_NE(after, before);

    // The pattern now leaves out two7, and its bundle from the earlier run must go from the
    // output.
    Put("art/a.pack", "bundle Text/* files family.py:one*");
    ASSERT_EQ(Pack(), "");
    EXPECT_FALSE(fs::exists(Bundle("Text/two7")));
}

}  // namespace
}  // namespace tw
