#pragma once
// A fresh Workspace, scripted prompter and Form2 model in a temporary folder.
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <memory>

#include "workspace/dialoghost.h"
#include "workspace/form2.h"
#include "mainwindow/hooks.h"
#include "records/recordfile.h"
#include "support/scriptedprompter.h"
#include "workspace/workspace.h"

namespace vkt {

// A fresh Workspace on the heap, a scripted prompter, a dialog host and the Form2 model
// over them. FormOnHeap's host only keeps track of which dialogs are open.
template <typename Host>
struct FormOnHeapWith {
  std::unique_ptr<Workspace> wsPtr = std::make_unique<Workspace>();
  Workspace& ws = *wsPtr;
  ScriptedPrompter prompter;
  Host dialogs;
  Form2 f{ws, prompter, dialogs};

  FormOnHeapWith() {
    f.Picture1.setRecording(true);  // tests read the drawing calls back
    installMainWindowHooks(f);
  }
};
using FormOnHeap = FormOnHeapWith<DialogHost>;

struct FormFixture : FormOnHeap {
  QTemporaryDir dir;

  FormFixture() { resetRecordTable(ws.testRecords); }

  QString path(const QString& name) const { return dir.filePath(name); }

  // Appends a reading row (and the same raw row) behind the lists.
  void addReading(const QString& time, float load, std::initializer_list<float> gauges) {
    DataRecord& r = ws.testRecords[ws.readingCount];
    r.readTime = time;
    r.load = load;
    int g = 0;
    for (float v : gauges) r.gauge[size_t(g++)] = v;
    ws.testRecords[++ws.readingCount].readTime = kListEnd;
    DataRecord& raw = ws.testRecords[ws.rawReadingCount];
    raw.rawTime = time;
    raw.rawLoad = load;
    g = 0;
    for (float v : gauges) raw.rawGauge[size_t(g++)] = v;
    ws.testRecords[++ws.rawReadingCount].rawTime = kListEnd;
  }

  static qint64 fileSize(const QString& p) { return QFileInfo(p).size(); }
  static QByteArray readAll(const QString& p) {
    QFile file(p);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
  }
  static void writeAll(const QString& p, const QByteArray& data) {
    QFile file(p);
    file.open(QIODevice::WriteOnly);
    file.write(data);
  }
};

}  // namespace vkt
