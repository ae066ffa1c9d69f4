#include "templates/hash_index.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// Items are numbers; the index is given a hash that makes many of them collide, so that
// finding each depends on probing past the others and on growing without losing any.
struct Case {
    const char* what;
    size_t (*hashOf)(int item);
};

const Case cases[] = {
    {"distinct hashes", [](int item) { return static_cast<size_t>(item) * 2654435761u; }},
    {"hashes that share their low bits", [](int item) { return static_cast<size_t>(item) << 20; }},
    {"one hash for all", [](int) { return size_t{42}; }},
    {"hashes whose top bit alone differs",
     [](int item) { return size_t{7} | (item % 2 == 0 ? 0u : 0x80000000u); }},
};

TEST(HashIndex, FindsEveryItemAddedAndNoOther) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int count = 3000;
        std::vector<int> items;
        HashIndex<quint32> index;
        const auto find = [&](int item) {
            return index.find(c.hashOf(item), [&](quint32 at) { return items[at] == item; });
        };
        EXPECT_EQ(find(1), nullptr); // an empty index finds nothing
        for (int item = 0; item < count; ++item) {
            index.insert(c.hashOf(item * 3), static_cast<quint32>(items.size()));
            items.push_back(item * 3);
        }
        for (int item = 0; item < count; ++item) {
            const quint32* found = find(item * 3);
            ASSERT_NE(found, nullptr) << item * 3;
            EXPECT_EQ(items[*found], item * 3);
            EXPECT_EQ(find(item * 3 + 1), nullptr) << item * 3 + 1;
        }
    }
}

} // namespace
