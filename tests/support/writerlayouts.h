#pragma once
// LibreOffice Writer's layouts (PDFs) of documents, made by soffice and kept between runs.
//
// A layout is kept under a key made of the document's bytes and type, soffice's version and
// the installed fonts, in the folder `writer-layouts` beside the test program (or the one
// VKT_WRITER_LAYOUTS names). A process that finds layouts missing makes them in one soffice
// run while it holds the folder's lock, so parallel test processes (ctest) lay out once; the
// others wait and reuse them. Layouts unused for a week go, never one the run uses. Every
// layout that could not be made carries the reason.
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

namespace vkt {

struct WriterLayoutOptions {
  QString folder;   // where the layouts are kept; empty: writerLayoutsFolder()
  QString soffice;  // the program; empty: soffice in PATH
  int keepDays = 7;
  int lockWaitMs = 20 * 60 * 1000;
  int layoutTimeoutMs = 15 * 60 * 1000;
};

// Which layouts a call made: each PDF beside its document, or the reason it is missing.
class WriterLayoutRun {
 public:
  // Why the layout `pdf` (a path beside one of the documents) is missing; empty when it stands.
  QString reason(const QString& pdf) const;
  bool complete() const { return missing_.isEmpty(); }

 private:
  friend WriterLayoutRun layOutWithWriter(const QStringList&, const QString&, const WriterLayoutOptions&);
  QHash<QString, QString> missing_;  // by PDF path
};

// Lays out each document of `inputs` as NAME.pdf beside it (NAME the document's name without
// its extension), from the kept layouts where they are and with soffice where not. Work files
// go into `scratch`. soffice ends with the calling thread's process (call it from the thread
// that lives as long as the process, the main one).
WriterLayoutRun layOutWithWriter(const QStringList& inputs, const QString& scratch,
                                 const WriterLayoutOptions& options = {});

// Runs `program` (a script that starts soffice itself) in a process group of its own that
// ends with this process, as layOutWithWriter runs soffice; its standard output, or an empty
// array and the reason in `why` when it did not end well within `timeoutMs`.
QByteArray runWithWriter(const QString& program, const QStringList& args, int timeoutMs, QString* why);

// The folder of the kept layouts: VKT_WRITER_LAYOUTS, or `writer-layouts` beside the program.
QString writerLayoutsFolder();

// The version soffice prints (`soffice --version`), asked once per program file in a process;
// empty, with the reason in `why`, when it prints none.
QString writerVersion(const QString& soffice, QString* why = nullptr);

// What the installed fonts are: each font file fontconfig lists, with its face, version, size
// and time; asked once per process.
QByteArray installedFontsFingerprint();

// The key a layout is kept under (64 hexadecimal digits).
QString writerLayoutKey(const QByteArray& document, const QString& suffix, const QString& version,
                        const QByteArray& fonts);

}  // namespace vkt
