// Lists on the entities' pool: what many short lists hold side by side in shared blocks, as a
// scene's entities make them, stays each list's own through growth, across blocks and past the
// size that goes to the heap on its own, and a list may be dropped on another thread.
#include "engine/block_pool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <thread>

namespace kairon {
namespace {

TEST(block_pool, lists_side_by_side_keep_their_own_items_as_they_grow) {
    // 3,000 lists grown in turns fill many 32 KiB blocks; the last ones pass 2 KiB.
    std::vector<pool_vector<std::uint64_t>> lists(3000);
    for (std::uint64_t round = 0; round < 8; ++round)
        for (std::size_t i = 0; i < lists.size(); ++i)
            for (std::uint64_t k = 0; k < (i % 7) * round + 1; ++k)
                lists[i].push_back(i * 1000 + k);
    lists.back().resize(400, 7);  // 3,200 bytes: the heap's own
    for (std::size_t i = 0; i + 1 < lists.size(); ++i) {
        std::uint64_t k = 0;
        for (std::uint64_t round = 0; round < 8; ++round)
            for (std::uint64_t j = 0; j < (i % 7) * round + 1; ++j, ++k)
                ASSERT_EQ(lists[i][k], i * 1000 + j) << "list " << i << ", item " << k;
    }
    EXPECT_EQ(lists.back()[399], 7u);
}

TEST(block_pool, items_are_aligned_to_sixteen_bytes) {
    struct alignas(16) wide {
        float v[4];
    };
    pool_vector<char> odd(3);  // leaves the block's next piece after an odd size
    pool_vector<wide> w(5);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(w.data()) % 16, 0u);
}

TEST(block_pool, a_list_made_on_one_thread_is_dropped_on_another) {
    auto* list = new pool_vector<int>(10, 3);
    std::thread([&] {
        EXPECT_EQ((*list)[9], 3);
        delete list;
    }).join();
    pool_vector<int> after(10, 4);  // the first thread's block is still whole
    EXPECT_EQ(after[0] + after[9], 8);
}

}  // namespace
}  // namespace kairon
