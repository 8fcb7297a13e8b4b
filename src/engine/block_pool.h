// Memory for many small objects made together and mostly dropped together: a scene's entities,
// their behaviours, bodies and the short lists they hold (pool_allocator). They come out of
// 32 KiB blocks one after the other, so what a frame walks in creation order lies in memory in
// that order, and a block goes back to the heap once the last object in it is gone: a scene
// torn down hands back a block at a time, not an object at a time. Each pool fills its own
// blocks, one per thread at a time; an object may be dropped on any thread.
#pragma once

#include <cstddef>
#include <new>
#include <vector>

namespace kairon {

enum class block_pool { entities };

void* pool_allocate(block_pool pool, std::size_t bytes);
void pool_release(void* p) noexcept;

// Under the address sanitizer every object comes from the heap on its own, so that a use after
// release is still caught.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool k_pooling = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool k_pooling = false;
#else
constexpr bool k_pooling = true;
#endif
#else
constexpr bool k_pooling = true;
#endif

// A standard allocator over the entities' pool, for the lists an entity and its parts hold
// (most have none to two items). Alignment above 16 is not supported.
template <class T>
struct pool_allocator {
    static_assert(alignof(T) <= 16, "the pool aligns to 16 bytes");
    using value_type = T;
    pool_allocator() = default;
    template <class U>
    pool_allocator(const pool_allocator<U>&) noexcept {}
    T* allocate(std::size_t n) {
        return static_cast<T*>(pool_allocate(block_pool::entities, n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t) noexcept { pool_release(p); }
    template <class U>
    bool operator==(const pool_allocator<U>&) const noexcept {
        return true;
    }
};

template <class T>
using pool_vector = std::vector<T, pool_allocator<T>>;

}  // namespace kairon
