#include "vars/chunked_list.h"

#include <new>

CChunkedList::ListBlock* CChunkedList::BlockOf(int i) const {
  if (i < 0 || i >= count) return nullptr;
  ListBlock* block = first;
  for (int hops = i / kSlots; block && hops > 0; --hops) block = block->next;
  return block;
}

void* CChunkedList::Get(int i) const {
  ListBlock* block = BlockOf(i);
  return block ? block->slots[i % kSlots] : nullptr;
}

int CChunkedList::Set(int i, void* p) {
  ListBlock* block = BlockOf(i);
  if (!block) return 0;
  block->slots[i % kSlots] = p;
  ++changes;
  return 1;
}

int CChunkedList::Add(void* p) {
  if (blockCount < count / kSlots + 1 && !Grow()) return 0;
  int index = count++;
  if (!Set(index, p)) {
    --count;
    return 0;
  }
  return 1;
}

int CChunkedList::Grow() {
  ListBlock* block = new (std::nothrow) ListBlock();  // zero-filled
  if (!block) return 0;
  if (!first) {
    first = block;
  } else {
    ListBlock* last = first;
    while (last->next) last = last->next;
    last->next = block;
  }
  ++blockCount;
  return 1;
}

int CChunkedList::RemoveLast() {
  if (count > 0) --count;
  ++changes;
  return 1;
}

void CChunkedList::Clear() {
  ListBlock* block = first;
  while (block) {
    ListBlock* next = block->next;
    delete block;
    block = next;
  }
  blockCount = 0;
  count = 0;
  first = nullptr;
  ++changes;
}
