#pragma once
// GBK (code page 936) text for the fixed-width fields of the data and settings files.
#include <QByteArray>
#include <QString>

namespace vkt {

// Encodes text as GBK. Characters GBK cannot hold become '?'. When maxBytes >= 0 the
// result is cut at a character boundary so that it is at most maxBytes long.
QByteArray toGbk(const QString& text, int maxBytes = -1);

// Decodes GBK bytes. Invalid or truncated sequences become U+FFFD; never fails.
QString fromGbk(const char* data, int size);
inline QString fromGbk(const QByteArray& bytes) { return fromGbk(bytes.constData(), int(bytes.size())); }

}  // namespace vkt
