#pragma once
// Scratch folders: folders of the program's own for files that must have names while they
// are composed (the pictures a Word report embeds, vkt.conf drafts, the workbook library's
// temporary files). They live in one folder private to the user (scratchParent(), 0700),
// never in the shared temporary folder; each is named "<prefix>-XXXXXX" and carries a mark
// of its own. The process that made one holds a lock on it while it exists, so that the
// clean-up at the next start tells a folder left by a killed program (removed) from one in
// use by another running copy (kept).
//
//   PictureFolder pictures;                     // a ScratchFolder("vkt-pictures")
//   if (!pictures.isValid()) report(pictures.errorString());
#include <QString>

namespace vkt {

// The folder that holds the scratch folders: "$XDG_RUNTIME_DIR/vkt" when the runtime
// folder is set and private to the user (as the session manager makes it), else
// "$XDG_CACHE_HOME/vkt" (by default ~/.cache/vkt).
QString scratchParent();

class ScratchFolder {
 public:
  // A new folder "<parent>/<prefix>-XXXXXX"; `prefix` is "vkt-" and lower-case letters
  // ("vkt-pictures"). The parent is made private (0700) when it is missing; one that is a
  // link or not the user's own is refused.
  explicit ScratchFolder(const QString& prefix, const QString& parent = scratchParent());
  // Removes the folder and what it holds.
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  bool isValid() const { return lock_ >= 0; }
  // Why the folder could not be made ("无法创建文件夹 PATH: cause"); empty when valid.
  QString errorString() const { return error_; }
  // The cause alone ("No space left on device"), for a message that names another file;
  // empty when valid.
  QString cause() const { return cause_; }
  // A failure of a document composed in this folder, told as the cause in the message of
  // the user's file (writeFailedMessage), so that the user learns which disk lacks room:
  // "临时文件夹 FOLDER: cause". FOLDER is this folder, or where it could not be made;
  // `cause` is the failed write's, by default why the folder could not be made.
  QString failure(const QString& cause = QString()) const;
  QString path() const { return path_; }
  QString filePath(const QString& name) const { return path_ + QLatin1Char('/') + name; }

 private:
  QString parent_;
  QString path_;
  QString error_;
  QString cause_;
  QString failedAt_;  // where the folder could not be made
  int lock_ = -1;  // an open descriptor of the folder, locked
};

// Removes the scratch folders in `parent` that a killed program left behind. A folder is
// removed only when all of these hold: its name has the exact form "vkt-<letters>-XXXXXX",
// it is a folder (not a link) of the user's own that only the user can enter, no running
// program holds its lock, and it carries the mark (an empty folder without it goes too:
// one killed before it was marked). What it holds is removed relative to the opened
// folder, never following a link, so renaming things meanwhile cannot lead the removal
// anywhere else. A parent that is not private to the user is left alone.
void removeStaleScratchFolders(const QString& parent = scratchParent());

}  // namespace vkt
