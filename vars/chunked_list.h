// A list of pointers in linked blocks of 16 slots. An entry never moves once
// stored, and the list never owns or frees what its entries point to.
#pragma once

class CChunkedList {
 public:
  static const int kSlots = 16;

  CChunkedList() {}
  ~CChunkedList() { Clear(); }
  CChunkedList(const CChunkedList&) = delete;
  CChunkedList& operator=(const CChunkedList&) = delete;

  // Null when i is not below Count().
  void* Get(int i) const;
  // 0, changing nothing, when i is not below Count().
  int Set(int i, void* p);
  // Appends p as entry Count(); 0 when no block can be allocated.
  int Add(void* p);
  int Grow();
  int RemoveLast();
  // Releases the blocks, not the pointers in them.
  void Clear();

  int Count() const { return count; }
  // Moves on with every change to the entries, so that what was made from
  // them can tell whether it still holds.
  unsigned Changes() const { return changes; }
  int BlockCount() const { return blockCount; }

 private:
  struct ListBlock {
    ListBlock* next;
    void* slots[kSlots];
  };

  ListBlock* BlockOf(int i) const;

  int blockCount = 0;
  int count = 0;
  unsigned changes = 0;
  ListBlock* first = nullptr;
};
