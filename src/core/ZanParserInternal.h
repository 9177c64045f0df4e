// The blocks a parser makes the tags and attributes it reads in. Owned by the parser; every
// node made here is destroyed through TZanNodeRelease before the blocks are freed.
#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <utility>
#include <vector>

// Nodes are handed out in reading order and freed all at once, so a large document costs a
// few large allocations rather than one per node, and its nodes lie together in memory. A
// node destroyed earlier leaves its room unused until the blocks go: a document read once
// wastes at most what it read.
class TZanNodeStore {
public:
  TZanNodeStore() = default;
  TZanNodeStore(const TZanNodeStore&) = delete;
  TZanNodeStore& operator=(const TZanNodeStore&) = delete;

  template <typename T, typename... Args>
  T* Make(Args&&... args) {
    static_assert(alignof(T) <= alignof(std::max_align_t));
    return new (Allocate(sizeof(T), alignof(T))) T(std::forward<Args>(args)...);
  }

  // Room for that many bytes of nodes in one block, for a reader that knows what it will make.
  void Reserve(size_t bytes);
  // Only once every node made here has been destroyed.
  void Release();

private:
  void* Allocate(size_t bytes, size_t align);
  void AddBlock(size_t bytes);

  std::vector<std::unique_ptr<std::byte[]>> FBlocks;
  std::byte* FNext = nullptr;
  size_t FLeft = 0;
  size_t FBlockBytes = 0;  // the size of the latest block
};
