#include "engine/block_pool.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace kairon {

namespace {

// Each object is preceded by the block it came from (null: one of its own from the heap).
constexpr std::size_t k_header = 16;
constexpr std::size_t k_block_bytes = std::size_t{32} * 1024;
constexpr std::size_t k_own_bytes = 2048;  // larger objects go to the heap on their own
// While a thread fills a block it holds this many counts on it, and gives back what it did not
// hand out when it moves on: handing out an object costs no atomic operation. Any count above
// what one block can hold will do; this one fits a 32-bit size_t too (the browser's wasm32).
constexpr std::size_t k_filling = std::size_t{1} << 20;
static_assert(k_filling > k_block_bytes / k_header, "a block could hand out its filler's counts");

struct alignas(16) block {
    std::atomic<std::size_t> live;  // objects not yet released, and the filler's counts
};

void drop(block* b, std::size_t counts) noexcept {
    if (b->live.fetch_sub(counts, std::memory_order_acq_rel) == counts) {
        b->~block();
        std::free(b);
    }
}

struct filling {
    block* at = nullptr;
    std::size_t used = 0;    // bytes of the block handed out
    std::size_t handed = 0;  // objects handed out of it
    void leave() noexcept {
        if (at) drop(at, k_filling - handed);
        at = nullptr;
    }
    ~filling() { leave(); }
};
thread_local filling t_filling[1];  // one for each pool

}  // namespace

void* pool_allocate(block_pool pool, std::size_t bytes) {
    const std::size_t size = k_header + (bytes + 15) / 16 * 16;
    if (size > k_own_bytes || !k_pooling) {
        void* raw = std::malloc(size);
        if (!raw) throw std::bad_alloc();
        *static_cast<block**>(raw) = nullptr;
        return static_cast<unsigned char*>(raw) + k_header;
    }
    filling& f = t_filling[static_cast<int>(pool)];
    if (!f.at || f.used + size > k_block_bytes) {
        void* raw = std::malloc(k_block_bytes);
        if (!raw) throw std::bad_alloc();
        f.leave();
        f.at = new (raw) block{{k_filling}};
        f.used = sizeof(block);
        f.handed = 0;
    }
    unsigned char* raw = reinterpret_cast<unsigned char*>(f.at) + f.used;
    f.used += size;
    ++f.handed;
    *reinterpret_cast<block**>(raw) = f.at;
    return raw + k_header;
}

void pool_release(void* p) noexcept {
    if (!p) return;
    unsigned char* raw = static_cast<unsigned char*>(p) - k_header;
    block* b = *reinterpret_cast<block**>(raw);
    if (b)
        drop(b, 1);
    else
        std::free(raw);
}

}  // namespace kairon
