#pragma once
// LibreOffice Writer's layouts (PDFs) of documents, made by soffice and kept between runs.
//
// A layout is kept under a key made of the document's bytes and type, soffice's version, the
// installed fonts and the locale soffice runs in (one fixed locale), in the folder `writer-layouts` beside the test program (or the one
// VKT_WRITER_LAYOUTS names). A process that finds layouts missing makes them in one soffice
// run while it holds the folder's lock, so parallel test processes (ctest) lay out once; the
// others wait and reuse them. Layouts unused for a week go, never one the run uses. Every
// layout that could not be made carries the reason.
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include <sys/types.h>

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
// ends with this process, in the locale writerLocale(), as layOutWithWriter runs soffice; its
// standard output, or an empty array and the reason in `why` when it did not end well within
// `timeoutMs` (or could not have a process group of its own, and was not run).
QByteArray runWithWriter(const QString& program, const QStringList& args, int timeoutMs, QString* why);

// The folder of the kept layouts: VKT_WRITER_LAYOUTS, or `writer-layouts` beside the program.
QString writerLayoutsFolder();

// The version soffice prints (`soffice --version`), asked once per program file in a process;
// empty, with the reason in `why`, when it prints none.
QString writerVersion(const QString& soffice, QString* why = nullptr);

// What the installed fonts are: each font file fontconfig lists, with its face, version, size
// and time, and fontconfig's settings files; computed anew at each call.
QByteArray fontsFingerprint();

// fontsFingerprint(), asked once per process.
QByteArray installedFontsFingerprint();

// The locale soffice runs in (LC_ALL and LANG; no other LC_ variable nor LANGUAGE): Writer
// takes the East Asian language of a text whose document names none from it.
QString writerLocale();

// The key a layout is kept under (64 hexadecimal digits).
QString writerLayoutKey(const QByteArray& document, const QString& suffix, const QString& version,
                        const QByteArray& fonts, const QString& locale = writerLocale());

// The call that gives soffice's guard a process group of its own, in the child before it runs
// (setpgid's form); a test puts one that fails in its place. nullptr: setpgid.
using ProcessGroupCall = int (*)(pid_t, pid_t);
void setProcessGroupCallForTests(ProcessGroupCall call);

// Whether the tests that need Writer must run rather than skip: in CI (CI=true, as CI services
// set it) or where VKT_REQUIRE_WRITER is set to anything but 0 (.ci/run sets it).
inline bool writerRequired() {
  const QByteArray required = qgetenv("VKT_REQUIRE_WRITER");
  if (!required.isEmpty()) return required != "0";
  return qgetenv("CI").trimmed().toLower() == "true";
}

inline std::string writerUnavailableText(const QString& why) { return why.toStdString(); }
template <typename T>
std::string writerUnavailableText(const T& why) {
  std::ostringstream text;
  text << why;
  return text.str();
}

}  // namespace vkt

// A test that needs Writer (soffice, poppler's pdftotext and pdftoppm, python3-uno,
// fonts-noto-cjk and fontconfig's fc-list, or a Writer layout) and cannot have it: fails with
// `why` where Writer is required (writerRequired()), else skips with it. Either way the test
// returns. (A test bound to one version of Writer skips on another with GTEST_SKIP, in CI too.)
#define VKT_WRITER_UNAVAILABLE(why)                                                                \
  do {                                                                                           \
    const std::string vktWriterWhy_ = ::vkt::writerUnavailableText(why);                          \
    if (::vkt::writerRequired())                                                                 \
      GTEST_FAIL() << "Writer is required here (CI or VKT_REQUIRE_WRITER) but unavailable: "     \
                   << vktWriterWhy_;                                                             \
    GTEST_SKIP() << vktWriterWhy_;                                                               \
  } while (false)
