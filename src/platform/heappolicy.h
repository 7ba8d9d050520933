#pragma once
// The process's heap policy. The documents and tables of a full test build and drop blocks
// of megabytes (page lists, cell tables, document bodies) again and again; with the C
// library's default policy each such block is mapped and unmapped, or the heap grown and
// trimmed, every time, and the time goes on page faults. Blocks up to 32 MB come from the
// heap and freed room is kept for the next document (the resident size stays at its peak
// rather than rising and falling). Nothing is taken ahead of need: the first document pays
// for the memory it is the first to use.

namespace vkt {

void useLargeBlockHeap();

}  // namespace vkt
