/*
 * Gives Qt's own widgets Chinese captions through two translators on the application: Qt's Chinese
 * catalogue, when it loads, and a ChineseQtTexts that answers from the fixed kTexts pairs. kTexts
 * is turned once into a hash keyed by context and source; translate() returns an empty string for
 * anything it lacks, and Qt then asks the next translator. QPointers track what was installed, so
 * removal and a later reinstall act only on live objects. A separate helper switches the
 * application font to one of two named families.
 */
#include "platform/ui/chinesetexts.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFont>
#include <QFontDatabase>
#include <QHash>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>

#include <cstring>

namespace vkt {

namespace {

// One pair Qt may ask for: context and source are matched byte for byte through key(), and chinese
// is UTF-8 text decoded when the table is built.
struct Text {
  const char* context;
  const char* source;
  const char* chinese;
};

// What a user meets in Qt's widgets, by the context and source text Qt asks for.
constexpr Text kTexts[] = {
    // Standard buttons of message boxes and button boxes.
    {"QPlatformTheme", "OK", "确定"},
    {"QPlatformTheme", "Save", "保存"},
    {"QPlatformTheme", "Save All", "全部保存"},
    {"QPlatformTheme", "Open", "打开"},
    {"QPlatformTheme", "&Yes", "是(&Y)"},
    {"QPlatformTheme", "Yes to &All", "全部是(&A)"},
    {"QPlatformTheme", "&No", "否(&N)"},
    {"QPlatformTheme", "N&o to All", "全部否(&O)"},
    {"QPlatformTheme", "Abort", "中止"},
    {"QPlatformTheme", "Retry", "重试"},
    {"QPlatformTheme", "Ignore", "忽略"},
    {"QPlatformTheme", "Close", "关闭"},
    {"QPlatformTheme", "Cancel", "取消"},
    {"QPlatformTheme", "Discard", "放弃"},
    {"QPlatformTheme", "Help", "帮助"},
    {"QPlatformTheme", "Apply", "应用"},
    {"QPlatformTheme", "Reset", "重置"},
    {"QPlatformTheme", "Restore Defaults", "恢复默认"},
    {"QMessageBox", "Show Details...", "显示详细信息..."},
    {"QMessageBox", "Hide Details...", "隐藏详细信息..."},
    // File dialogs.
    {"QFileDialog", "Look in:", "查找范围:"},
    {"QFileDialog", "File &name:", "文件名(&N):"},
    {"QFileDialog", "File name:", "文件名:"},
    {"QFileDialog", "Files of type:", "文件类型:"},
    {"QFileDialog", "Directory:", "文件夹:"},
    {"QFileDialog", "&Open", "打开(&O)"},
    {"QFileDialog", "&Save", "保存(&S)"},
    {"QFileDialog", "&Choose", "选择(&C)"},
    {"QFileDialog", "Open", "打开"},
    {"QFileDialog", "Save As", "另存为"},
    {"QFileDialog", "Cancel", "取消"},
    {"QFileDialog", "Back", "后退"},
    {"QFileDialog", "Forward", "前进"},
    {"QFileDialog", "Parent Directory", "上一级"},
    {"QFileDialog", "Create New Folder", "新建文件夹"},
    {"QFileDialog", "List View", "列表"},
    {"QFileDialog", "Detail View", "详细信息"},
    {"QFileDialog", "Go back", "后退"},
    {"QFileDialog", "Go forward", "前进"},
    {"QFileDialog", "Go to the parent directory", "转到上一级文件夹"},
    {"QFileDialog", "Create a New Folder", "新建文件夹"},
    {"QFileDialog", "Change to list view mode", "以列表显示"},
    {"QFileDialog", "Change to detail view mode", "以详细信息显示"},
    {"QFileDialog", "List of places and bookmarks", "位置和书签"},
    {"QFileDialog", "Sidebar", "侧栏"},
    {"QFileDialog", "Files", "文件"},
    {"QFileDialog", "Show ", "显示 "},
    {"QFileDialog", "Show &hidden files", "显示隐藏文件(&H)"},
    {"QFileDialog", "&New Folder", "新建文件夹(&N)"},
    {"QFileDialog", "New Folder", "新建文件夹"},
    {"QFileDialog", "&Rename", "重命名(&R)"},
    {"QFileDialog", "&Delete", "删除(&D)"},
    {"QFileDialog", "All Files (*)", "所有文件 (*)"},
    {"QFileDialog", "Directories", "文件夹"},
    {"QFileDialog", "My Computer", "我的电脑"},
    {"QFileDialog", "Recent Places", "最近的位置"},
    {"QFileDialog", "File", "文件"},
    {"QFileDialog", "File Folder", "文件夹"},
    {"QFileDialog", "Folder", "文件夹"},
    {"QFileDialog", "Unknown", "未知"},
    {"QFileDialog", "%1\nFile not found.\nPlease verify the correct file name was given.",
     "%1\n找不到文件。\n请检查文件名是否正确。"},
    {"QFileDialog", "%1\nDirectory not found.\nPlease verify the correct directory name was given.",
     "%1\n找不到文件夹。\n请检查文件夹名是否正确。"},
    {"QFileDialog", "%1 already exists.\nDo you want to replace it?", "%1 已经存在。\n要替换它吗？"},
    {"QFileDialog", "Are you sure you want to delete '%1'?", "确实要删除“%1”吗？"},
    {"QFileDialog", "'%1' is write protected.\nDo you want to delete it anyway?", "“%1”受写保护。\n仍要删除它吗？"},
    {"QFileDialog", "Could not delete directory.", "无法删除文件夹。"},
    {"QFileSystemModel", "Name", "名称"},
    {"QFileSystemModel", "Size", "大小"},
    {"QFileSystemModel", "Type", "类型"},
    {"QFileSystemModel", "Kind", "类型"},
    {"QFileSystemModel", "Date Modified", "修改日期"},
    {"QFileSystemModel", "Computer", "计算机"},
    {"QAbstractFileIconProvider", "Folder", "文件夹"},
    {"QAbstractFileIconProvider", "Drive", "驱动器"},
    {"QAbstractFileIconProvider", "File", "文件"},
    {"QAbstractFileIconProvider", "%1 File", "%1 文件"},
    // Context menus of the text fields.
    {"QLineEdit", "&Undo", "撤销(&U)"},
    {"QLineEdit", "&Redo", "重做(&R)"},
    {"QLineEdit", "Cu&t", "剪切(&T)"},
    {"QLineEdit", "&Copy", "复制(&C)"},
    {"QLineEdit", "&Paste", "粘贴(&P)"},
    {"QLineEdit", "Delete", "删除"},
    {"QLineEdit", "Select All", "全选"},
    {"QWidgetTextControl", "&Undo", "撤销(&U)"},
    {"QWidgetTextControl", "&Redo", "重做(&R)"},
    {"QWidgetTextControl", "Cu&t", "剪切(&T)"},
    {"QWidgetTextControl", "&Copy", "复制(&C)"},
    {"QWidgetTextControl", "Copy &Link Location", "复制链接地址(&L)"},
    {"QWidgetTextControl", "&Paste", "粘贴(&P)"},
    {"QWidgetTextControl", "Delete", "删除"},
    {"QWidgetTextControl", "Select All", "全选"},
    {"QAbstractSpinBox", "&Select All", "全选(&S)"},
    {"QAbstractSpinBox", "&Step up", "增加(&U)"},
    {"QAbstractSpinBox", "Step &down", "减少(&D)"},
    // Print dialogs and preview.
    {"QPrintDialog", "Print", "打印"},
    {"QPrintDialog", "&Print", "打印(&P)"},
    {"QPrintDialog", "Print To File ...", "打印到文件..."},
    {"QPrintPreviewDialog", "Print Preview", "打印预览"},
    {"QPrintPreviewDialog", "Print", "打印"},
    {"QPrintPreviewDialog", "Close", "关闭"},
    {"QPrintPreviewDialog", "Page Setup", "页面设置"},
    {"QPrintPreviewDialog", "Zoom in", "放大"},
    {"QPrintPreviewDialog", "Zoom out", "缩小"},
    {"QPrintPreviewDialog", "Fit width", "适合宽度"},
    {"QPrintPreviewDialog", "Fit page", "适合页面"},
    {"QPrintPreviewDialog", "Portrait", "纵向"},
    {"QPrintPreviewDialog", "Landscape", "横向"},
    {"QPrintPreviewDialog", "First page", "第一页"},
    {"QPrintPreviewDialog", "Previous page", "上一页"},
    {"QPrintPreviewDialog", "Next page", "下一页"},
    {"QPrintPreviewDialog", "Last page", "最后一页"},
    {"QPrintPreviewDialog", "Show single page", "单页"},
    {"QPrintPreviewDialog", "Show facing pages", "对开页"},
    {"QPrintPreviewDialog", "Show overview of all pages", "全部页面"},
};

// Joins context and source with a U+0004 separator that keeps them apart, e.g. ("QFileDialog",
// "Open") becomes "QFileDialog\x04Open"; table() and translate() both build keys here, so the
// Latin-1 reading is the same on both sides.
QString key(const char* context, const char* source) {
  return QString::fromLatin1(context) + QChar(u'\x04') + QString::fromLatin1(source);
}

const QHash<QString, QString>& table() {
  // Built on the first lookup and kept for the program's life; C++ runs this construction only
  // once even with several threads. A later duplicate key in kTexts would replace the earlier
  // entry.
  static const QHash<QString, QString> t = [] {
    QHash<QString, QString> h;
    for (const Text& x : kTexts) h.insert(key(x.context, x.source), QString::fromUtf8(x.chinese));
    return h;
  }();
  return t;
}

}  // namespace

QString ChineseQtTexts::translate(const char* context, const char* sourceText, const char*, int) const {
  // A null context or source, and any pair not in the table, gives an empty string, which Qt takes
  // as no translation and passes on to the translator installed before this one; disambiguation
  // and plural count are ignored.
  if (!context || !sourceText) return {};
  return table().value(key(context, sourceText));
}

namespace {
// What installChineseQtTexts() installed (children of the application); null when nothing is.
QPointer<QTranslator> installedCatalogue;
// These QPointers also read null once the application deletes its children.
QPointer<QTranslator> installedTexts;
}  // namespace

void installChineseQtTexts() {
  // A second call while the texts are installed does nothing, nor does a call before the
  // application exists, since it is the parent of both translators.
  if (installedTexts || !QCoreApplication::instance()) return;
  // The translator installed last is asked first: the catalogue goes in before our texts.
  auto* catalogue = new QTranslator(QCoreApplication::instance());
  // Looks in Qt's translations folder for the qtbase catalogue under the zh_CN locale's file
  // names, such as qtbase_zh_CN.qm; on a failed load it is deleted and only our texts go in.
  if (catalogue->load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(catalogue);
    installedCatalogue = catalogue;
  } else {
    delete catalogue;
  }
  // Installed whether or not the catalogue loaded, so every kTexts entry is available either way.
  installedTexts = new ChineseQtTexts(QCoreApplication::instance());
  QCoreApplication::installTranslator(installedTexts);
}

void removeChineseQtTexts() {
  // Our texts are removed first, then the catalogue; a pointer already null is skipped.
  for (QPointer<QTranslator>* t : {&installedTexts, &installedCatalogue}) {
    if (!*t) continue;
    QCoreApplication::removeTranslator(*t);
    // Deleting the object clears its QPointer, so a later installChineseQtTexts() installs both
    // afresh.
    delete t->data();
  }
}

void useChineseUiFont() {
  for (const QString& family : {QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC")})
    if (QFontDatabase::families().contains(family)) {
      QFont font(family);
      // A fresh QFont(family) has the default size, so the current application font's point size
      // is copied over.
      font.setPointSize(QApplication::font().pointSize());
      QApplication::setFont(font);
      return;
    }
}

}  // namespace vkt
