// Joins PDF documents written by Qt's PDF writer into one document whose pages are theirs,
// in order. A long report is drawn in pieces side by side and joined here: the pages'
// content streams, fonts and other objects are copied as they are, renumbered, and put
// under one page tree. Each piece's copy of a font keeps a subset tag of its own, in its
// descriptor's name and in the font's own name (BaseFont) alike.
#pragma once

#include <QByteArray>

#include <vector>

namespace vkt {

// The joined document, or an empty array when a piece is not laid out as Qt writes a
// document (one catalog holding only its page tree, a cross-reference table, a trailer
// naming the catalog and the document information); the caller then writes the document
// in one piece. One piece is returned as it is.
QByteArray joinPdfPieces(const std::vector<QByteArray>& pieces);

}  // namespace vkt
