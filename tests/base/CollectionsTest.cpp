/*
 * Pins two promises of the collections: a map that remembers insertion order and copies by value,
 * and a sort that keeps ties in order.
 */
#include <gmock/gmock.h>

#include "base/Lists.h"
#include "base/OrderedMap.h"

namespace tw {
namespace {

TEST(OrderedMap, AReplacedKeyKeepsItsPlaceAndACopyIsItsOwn) {
    using testing::Pair;
    OrderedMap<int, char> map{{3, 'a'}, {1, 'b'}, {2, 'c'}};
    OrderedMap<int, char> copy;
    copy = map;
    copy[3] = 'x';
    // Replacing 3 left it first, but erasing and adding 1 again moves it to the end.
    copy.erase(1);
    copy[1] = 'y';
    EXPECT_THAT(copy, testing::ElementsAre(Pair(3, 'x'), Pair(2, 'c'), Pair(1, 'y')));
    EXPECT_THAT(map, testing::ElementsAre(Pair(3, 'a'), Pair(1, 'b'), Pair(2, 'c')));
}

TEST(StableSort, KeepsTiesInOrderAndSurvivesAComparisonThatContradictsItself) {
    std::vector<std::string> words = {"b1", "a1", "b2", "a2", "b3"};
    StableSort(words, [](const auto& a, const auto& b) { return a[0] < b[0]; });
    EXPECT_THAT(words, testing::ElementsAre("a1", "a2", "b1", "b2", "b3"));

    // Such a comparison is undefined behaviour for std::sort; here only the survival of every
    // element is checked.
    StableSort(words, [](const auto&, const auto&) { return true; });
    EXPECT_THAT(words, testing::UnorderedElementsAre("a1", "a2", "b1", "b2", "b3"));
}

}  // namespace
}  // namespace tw
