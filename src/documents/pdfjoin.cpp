#include "documents/pdfjoin.h"

#include <QSet>

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>

namespace vkt {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isAlnum(char c) { return isDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0'; }

void skipSpace(const QByteArray& b, qsizetype& pos) {
  while (pos < b.size() && isSpace(b[pos])) ++pos;
}

// A non-negative integer at `pos`, which moves past it; nullopt when there is none.
std::optional<long long> readNumber(const QByteArray& b, qsizetype& pos) {
  const qsizetype start = pos;
  long long v = 0;
  while (pos < b.size() && isDigit(b[pos])) {
    v = v * 10 + (b[pos] - '0');
    if (v > (1LL << 40)) return std::nullopt;
    ++pos;
  }
  if (pos == start) return std::nullopt;
  return v;
}

// Replaces the number that follows `key` in a dictionary text; false when there is none.
bool replaceNumberAfter(QByteArray& text, const QByteArray& key, long long value) {
  const qsizetype k = text.indexOf(key);
  if (k < 0) return false;
  qsizetype pos = k + key.size();
  skipSpace(text, pos);
  const qsizetype start = pos;
  if (!readNumber(text, pos)) return false;
  text.replace(start, pos - start, QByteArray::number(value));
  return true;
}

// An indirect reference "N 0 R" in b[from, to).
struct Ref {
  qsizetype begin, end;
  int number;
};

std::vector<Ref> references(const QByteArray& b, qsizetype from, qsizetype to) {
  std::vector<Ref> out;
  qsizetype i = from;
  for (;;) {
    const qsizetype k = b.indexOf(" 0 R", i);
    if (k < 0 || k + 4 > to) break;
    i = k + 4;
    if (k + 4 < to && isAlnum(b[k + 4])) continue;
    qsizetype s = k;
    while (s > from && isDigit(b[s - 1])) --s;
    if (s == k || k - s > 9) continue;
    if (s > from && (isAlnum(b[s - 1]) || b[s - 1] == '.' || b[s - 1] == '-')) continue;
    out.push_back({s, k + 4, b.mid(s, k - s).toInt()});
  }
  return out;
}

// The first reference after `key` in b[from, to).
std::optional<int> referenceAfter(const QByteArray& b, qsizetype from, qsizetype to, const char* key) {
  const qsizetype k = b.indexOf(key, from);
  if (k < 0 || k >= to) return std::nullopt;
  const std::vector<Ref> refs = references(b, k, to);
  if (refs.empty()) return std::nullopt;
  return refs.front().number;
}

struct Object {
  int number = 0;
  qsizetype begin = 0;    // "N 0 obj"
  qsizetype body = 0;     // just after "obj"
  qsizetype headEnd = 0;  // start of the stream data, or `end` when there is none
  qsizetype end = 0;      // just past the object's last byte
};

struct Piece {
  const QByteArray* bytes = nullptr;
  qsizetype firstObject = 0;
  std::vector<Object> objects;  // in file order
  std::map<int, size_t> byNumber;
  int info = 0, root = 0, pages = 0;
  std::vector<int> kids;
  qsizetype kidsBegin = 0, kidsEnd = 0;  // the Kids array's brackets in the page tree
  qsizetype trailer = 0, startxref = 0;
};

// Where the stream data of an object begins: after "stream" and its line end, when the
// keyword follows the object's dictionary; otherwise the object's end.
qsizetype streamStart(const QByteArray& b, const Object& o) {
  qsizetype k = b.indexOf("stream", o.body);
  while (k >= 0 && k < o.end) {
    qsizetype before = k;
    while (before > o.body && isSpace(b[before - 1])) --before;
    if (before >= o.body + 2 && b[before - 1] == '>' && b[before - 2] == '>') {
      qsizetype p = k + 6;
      if (p < o.end && b[p] == '\r') ++p;
      if (p < o.end && b[p] == '\n') ++p;
      return p;
    }
    k = b.indexOf("stream", k + 6);
  }
  return o.end;
}

std::optional<Piece> parse(const QByteArray& b) {
  Piece pc;
  pc.bytes = &b;
  const qsizetype sx = b.lastIndexOf("startxref");
  if (sx < 0) return std::nullopt;
  qsizetype pos = sx + 9;
  skipSpace(b, pos);
  const auto xref = readNumber(b, pos);
  if (!xref || *xref >= sx || b.mid(qsizetype(*xref), 4) != "xref") return std::nullopt;
  pos = qsizetype(*xref) + 4;
  skipSpace(b, pos);
  const auto first = readNumber(b, pos);
  skipSpace(b, pos);
  const auto count = readNumber(b, pos);
  if (!first || !count || *first != 0 || *count < 2 || *count > 10'000'000) return std::nullopt;
  std::vector<std::pair<qsizetype, int>> offsets;
  for (long long n = 0; n < *count; ++n) {
    skipSpace(b, pos);
    const auto offset = readNumber(b, pos);
    skipSpace(b, pos);
    const auto generation = readNumber(b, pos);
    skipSpace(b, pos);
    if (!offset || !generation || pos >= b.size()) return std::nullopt;
    const char type = b[pos++];
    if (type == 'n') {
      if (*generation != 0 || *offset >= *xref) return std::nullopt;
      offsets.emplace_back(qsizetype(*offset), int(n));
    } else if (type != 'f') {
      return std::nullopt;
    }
  }
  skipSpace(b, pos);
  if (!b.mid(pos).startsWith("trailer")) return std::nullopt;
  pc.trailer = pos;
  pc.startxref = sx;
  std::sort(offsets.begin(), offsets.end());
  if (offsets.empty()) return std::nullopt;
  pc.firstObject = offsets.front().first;
  for (size_t i = 0; i < offsets.size(); ++i) {
    Object o;
    o.number = offsets[i].second;
    o.begin = offsets[i].first;
    o.end = i + 1 < offsets.size() ? offsets[i + 1].first : qsizetype(*xref);
    const QByteArray opening = QByteArray::number(o.number) + " 0 obj";
    if (b.mid(o.begin, opening.size()) != opening) return std::nullopt;
    o.body = o.begin + opening.size();
    const qsizetype close = b.lastIndexOf("endobj", o.end - 1);
    if (close < o.body) return std::nullopt;
    o.headEnd = streamStart(b, o);
    pc.byNumber[o.number] = pc.objects.size();
    pc.objects.push_back(o);
  }

  const auto root = referenceAfter(b, pc.trailer, sx, "/Root");
  const auto info = referenceAfter(b, pc.trailer, sx, "/Info");
  if (!root || !info || !pc.byNumber.count(*root) || !pc.byNumber.count(*info)) return std::nullopt;
  pc.root = *root;
  pc.info = *info;
  const Object& catalog = pc.objects[pc.byNumber[pc.root]];
  const std::vector<Ref> catalogRefs = references(b, catalog.body, catalog.headEnd);
  if (catalogRefs.size() != 1 || b.indexOf("/Pages", catalog.body) > catalogRefs.front().begin) return std::nullopt;
  pc.pages = catalogRefs.front().number;
  if (!pc.byNumber.count(pc.pages)) return std::nullopt;
  const Object& tree = pc.objects[pc.byNumber[pc.pages]];
  const qsizetype kids = b.indexOf("/Kids", tree.body);
  if (kids < 0 || kids >= tree.headEnd) return std::nullopt;
  pc.kidsBegin = b.indexOf('[', kids);
  pc.kidsEnd = pc.kidsBegin < 0 ? -1 : b.indexOf(']', pc.kidsBegin);
  if (pc.kidsBegin < 0 || pc.kidsEnd < 0 || pc.kidsEnd >= tree.headEnd) return std::nullopt;
  const std::vector<Ref> treeRefs = references(b, tree.body, tree.headEnd);
  for (const Ref& r : treeRefs) {
    if (r.begin < pc.kidsBegin || r.end > pc.kidsEnd) return std::nullopt;  // only the pages
    if (!pc.byNumber.count(r.number)) return std::nullopt;
    pc.kids.push_back(r.number);
  }
  if (pc.kids.empty()) return std::nullopt;
  return pc;
}

// Names of subset fonts ("/ABCDEF+Name") in a dictionary text: the six-letter tags.
QList<QByteArray> subsetTags(const QByteArray& text) {
  QList<QByteArray> tags;
  for (qsizetype k = text.indexOf('+'); k >= 0; k = text.indexOf('+', k + 1)) {
    if (k < 7 || text[k - 7] != '/') continue;
    bool upper = true;
    for (qsizetype i = k - 6; i < k; ++i) upper = upper && text[i] >= 'A' && text[i] <= 'Z';
    if (upper) tags.append(text.mid(k - 6, 6));
  }
  return tags;
}

// The name after `key` ("/BaseFont /Name" gives "Name") in a dictionary text, and where
// the name begins; an empty name when the key is not there.
std::pair<QByteArray, qsizetype> nameAfter(const QByteArray& dict, const QByteArray& key) {
  const qsizetype k = dict.indexOf(key);
  if (k < 0) return {};
  qsizetype pos = k + key.size();
  skipSpace(dict, pos);
  if (pos >= dict.size() || dict[pos] != '/') return {};
  const qsizetype start = ++pos;
  while (pos < dict.size() && !isSpace(dict[pos]) && !QByteArray("/<>[]()").contains(dict[pos])) ++pos;
  return {dict.mid(start, pos - start), start};
}

// A subset font's "/BaseFont" gets the subset tag of the font program it names, as its
// descriptor's "/FontName" carries it ("/Name" becomes "/ABCDEF+Name"), so that each copy
// of a font in the joined document goes by its own name. The descriptor is found through
// "/FontDescriptor", or for a composite font through its descendant font.
QByteArray tagBaseFont(const Piece& pc, QByteArray dict) {
  const auto [base, at] = nameAfter(dict, "/BaseFont");
  if (base.isEmpty() || base.contains('+')) return dict;
  const QByteArray& b = *pc.bytes;
  auto dictOf = [&](int number) -> QByteArray {
    const auto it = pc.byNumber.find(number);
    if (it == pc.byNumber.end()) return {};
    const Object& o = pc.objects[it->second];
    return b.mid(o.body, o.headEnd - o.body);
  };
  auto descriptorOf = [&](const QByteArray& font) -> QByteArray {
    const auto d = referenceAfter(font, 0, font.size(), "/FontDescriptor");
    return d ? dictOf(*d) : QByteArray();
  };
  QByteArray descriptor = descriptorOf(dict);
  if (descriptor.isEmpty()) {
    const auto descendant = referenceAfter(dict, 0, dict.size(), "/DescendantFonts");
    if (descendant) descriptor = descriptorOf(dictOf(*descendant));
  }
  const QByteArray name = nameAfter(descriptor, "/FontName").first;
  const QList<QByteArray> tags = subsetTags("/" + name);
  if (tags.size() != 1 || name.mid(7) != base) return dict;
  dict.insert(at, tags.front() + "+");
  return dict;
}

QByteArray tagOf(long long n) {
  QByteArray t(6, 'A');
  for (int i = 5; i >= 0; --i, n /= 26) t[i] = char('A' + n % 26);
  return t;
}

}  // namespace

QByteArray joinPdfPieces(const std::vector<QByteArray>& pieces) {
  if (pieces.empty()) return {};
  if (pieces.size() == 1) return pieces.front();
  std::vector<Piece> parsed;
  for (const QByteArray& b : pieces) {
    auto p = parse(b);
    if (!p) return {};
    parsed.push_back(std::move(*p));
  }

  // New numbers: the first piece keeps its own; each later piece's objects, but for its
  // catalog, information and page tree, follow on. Its pages hang from the first tree.
  const Piece& head = parsed.front();
  int next = 0;
  for (const Object& o : head.objects) next = std::max(next, o.number + 1);
  std::vector<std::map<int, int>> renumber(parsed.size());
  for (const Object& o : head.objects) renumber[0][o.number] = o.number;
  for (size_t k = 1; k < parsed.size(); ++k) {
    const Piece& p = parsed[k];
    for (const Object& o : p.objects)
      if (o.number != p.root && o.number != p.info && o.number != p.pages) renumber[k][o.number] = next++;
    renumber[k][p.pages] = head.pages;
  }

  qsizetype total = 0;
  for (const QByteArray& b : pieces) total += b.size();
  QByteArray out;
  out.reserve(total + 64 * next);
  out.append(pieces.front().constData(), head.firstObject);
  std::vector<qsizetype> offsets(size_t(next), -1);
  QSet<QByteArray> usedTags;
  long long tagSeed = 0;

  for (size_t k = 0; k < parsed.size(); ++k) {
    const Piece& p = parsed[k];
    const QByteArray& b = *p.bytes;
    std::map<QByteArray, QByteArray> retag;  // this piece's subset tags already used before
    QList<QByteArray> tagsHere;
    for (const Object& o : p.objects) tagsHere += subsetTags(b.mid(o.body, o.headEnd - o.body));
    for (const QByteArray& t : tagsHere) {
      if (retag.count(t)) continue;
      if (!usedTags.contains(t)) {
        retag[t] = t;
      } else {
        QByteArray fresh;
        do fresh = tagOf(tagSeed++);
        while (usedTags.contains(fresh) || tagsHere.contains(fresh));
        retag[t] = fresh;
      }
    }
    for (const auto& [from, to] : retag) usedTags.insert(to);

    for (const Object& o : p.objects) {
      if (o.number == p.pages) continue;  // the one page tree is written last
      if (k > 0 && (o.number == p.root || o.number == p.info)) continue;
      const int number = renumber[k].at(o.number);
      offsets[size_t(number)] = out.size();
      QByteArray dict = tagBaseFont(p, b.mid(o.body, o.headEnd - o.body));
      if (k > 0) {
        QByteArray rewritten;
        qsizetype at = 0;
        for (const Ref& r : references(dict, 0, dict.size())) {
          const auto it = renumber[k].find(r.number);
          if (it == renumber[k].end()) return {};  // a reference to a dropped or missing object
          rewritten.append(dict.constData() + at, r.begin - at);
          rewritten.append(QByteArray::number(it->second) + " 0 R");
          at = r.end;
        }
        rewritten.append(dict.constData() + at, dict.size() - at);
        dict = rewritten;
        for (const auto& [from, to] : retag)
          if (from != to) dict.replace("/" + from + "+", "/" + to + "+");
      }
      out.append(QByteArray::number(number) + " 0 obj");
      out.append(dict);
      out.append(b.constData() + o.headEnd, o.end - o.headEnd);
    }
  }

  // The page tree: the first piece's, holding every piece's pages in order.
  {
    const QByteArray& b = *head.bytes;
    const Object& tree = head.objects[head.byNumber.at(head.pages)];
    QByteArray kids = "\n";
    int count = 0;
    for (size_t k = 0; k < parsed.size(); ++k)
      for (int kid : parsed[k].kids) {
        kids += QByteArray::number(renumber[k].at(kid)) + " 0 R\n";
        ++count;
      }
    QByteArray dict = b.mid(tree.body, head.kidsBegin + 1 - tree.body) + kids +
                      b.mid(head.kidsEnd, tree.headEnd - head.kidsEnd);
    if (!replaceNumberAfter(dict, "/Count", count)) return {};
    offsets[size_t(head.pages)] = out.size();
    out.append(QByteArray::number(head.pages) + " 0 obj");
    out.append(dict);
    out.append(b.constData() + tree.headEnd, tree.end - tree.headEnd);
  }

  // Cross-reference table and trailer, as the writer lays them out.
  const qsizetype xref = out.size();
  out.append("xref\n0 " + QByteArray::number(next) + "\n");
  out.append("0000000000 65535 f \n");
  char entry[32];
  for (int n = 1; n < next; ++n) {
    if (offsets[size_t(n)] < 0) {
      out.append("0000000000 65535 f \n");
    } else {
      std::snprintf(entry, sizeof entry, "%010lld 00000 n \n", static_cast<long long>(offsets[size_t(n)]));
      out.append(entry);
    }
  }
  QByteArray trailer = head.bytes->mid(head.trailer, head.startxref - head.trailer);
  if (!replaceNumberAfter(trailer, "/Size", next)) return {};
  out.append(trailer);
  out.append("startxref\n" + QByteArray::number(xref) + " \n%%EOF\n");
  return out;
}

}  // namespace vkt
