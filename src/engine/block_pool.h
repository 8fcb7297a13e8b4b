// Memory for many small objects made together and mostly dropped together: a scene's entities
// and their behaviours. They come out of 32 KiB blocks one after the
// other, so what a frame walks in creation order lies in memory in that order, and a block goes
// back to the heap once the last object in it is gone. Each pool fills its own blocks, one per
// thread at a time; an object may be dropped on any thread.
#pragma once

#include <cstddef>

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

}  // namespace kairon
