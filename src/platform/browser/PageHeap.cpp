// The page's memory allocator, in place of the C library's, which was near 2 KB of the
// page's download. Blocks come in sizes that are powers of two from 16 bytes; a freed
// block waits on the list of its size for the next request of that size. New blocks are
// cut from the end of the heap, which grows as needed, and none is given back (as with
// the library's). The game's heap is mostly small objects that come and go with its
// screens, and this serves them without searching or merging.
#include <emscripten/heap.h>

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>

extern "C" char __heap_base;  // the linker's: the first byte after the program's data and stack

namespace {

// Every block begins with its size class, 8 bytes so that what follows keeps the alignment
// the C++ runtime expects; a free block's first word links it to the next free one.
struct Header {
  std::uint32_t sizeClass;  // the block is 2^sizeClass bytes
  std::uint32_t unused;
};
static_assert(sizeof(Header) % alignof(std::max_align_t) == 0);
constexpr int kSmallest = 4;  // 16 bytes
constexpr int kLargest = 30;  // 1 GB

void* freeBlocks[kLargest + 1];
std::uintptr_t heapEnd = reinterpret_cast<std::uintptr_t>(&__heap_base);

}  // namespace

extern "C" void* malloc(std::size_t bytes) {
  if (bytes > (std::size_t{1} << kLargest) - sizeof(Header)) return nullptr;
  const int c = std::max(kSmallest, static_cast<int>(std::bit_width(bytes + sizeof(Header) - 1)));
  void* block = freeBlocks[c];
  if (block) {
    freeBlocks[c] = *static_cast<void**>(block);
  } else {
    const std::uintptr_t size = std::uintptr_t{1} << c;
    if (heapEnd + size > emscripten_get_heap_size() && !emscripten_resize_heap(heapEnd + size)) return nullptr;
    block = reinterpret_cast<void*>(heapEnd);
    heapEnd += size;
  }
  Header* h = static_cast<Header*>(block);
  h->sizeClass = static_cast<std::uint32_t>(c);
  return h + 1;
}

extern "C" void free(void* p) {
  if (!p) return;
  Header* h = static_cast<Header*>(p) - 1;
  const std::uint32_t c = h->sizeClass;
  *reinterpret_cast<void**>(h) = freeBlocks[c];
  freeBlocks[c] = h;
}
