#pragma once
// The process's heap policy. The documents and tables of a full test build and drop blocks
// of megabytes (page lists, cell tables, document bodies) again and again; with the C
// library's default policy each such block is mapped and unmapped, or the heap grown and
// trimmed, every time, and the time goes on page faults. Blocks up to 32 MB come from the
// heap and freed room is kept for the next document (the resident size stays at its peak
// rather than rising and falling).
#include <cstddef>

namespace vkt {

void useLargeBlockHeap();

// Memory the heap hands out for the first time costs a page fault for every page when it
// is first written (on some virtual machines ten microseconds a page); the first report of
// a full test needs about 30 MB at once. The program touches that much at its start, on a
// thread of its own, and gives it back to the heap, which keeps it: the first report then
// composes into memory already in place, as later ones do. Call after useLargeBlockHeap().
void keepHeapReady(std::size_t bytes);
// Returns once the memory is in place.
void waitHeapReady();

}  // namespace vkt
