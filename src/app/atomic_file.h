#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Replaces a whole file so that whoever reads it — the program after a crash included — finds
// either the old or the new content, never a mix, a cut or an empty file. The bytes go to a new
// file beside the target (same folder, so same file system), which is renamed over the target
// only once it is complete; a failed or abandoned save removes it and leaves the old file.
//
// What survives what:
// - The program killed at any moment: rename() replaces the name in one step, so the old file
//   stays until the new one is whole. This holds on every file system.
// - Power loss: the new data must reach the disk before the rename does. ext4 (in its default
//   data=ordered mode with auto_da_alloc) and btrfs see a rename over an existing file and write
//   the new file's data before the rename is committed, so there no flush is needed; it would cost
//   more than the rest of the save (a 460 KB presets file on ext4: this save 0.8 ms, the same with
//   the flush as QSaveFile does it 2.2–3.2 ms, 8–14 ms on a busy machine). Everywhere else (XFS,
//   FAT on a stick, network shares, ext4 mounted data=writeback or noauto_da_alloc) the new file
//   is flushed (fdatasync) before the rename. The folder itself is not flushed: a rename lost to a
//   power cut leaves the old content, which is allowed.
class AtomicFile {
public:
  explicit AtomicFile(const QString &path);
  ~AtomicFile(); // an uncommitted save is abandoned
  AtomicFile(const AtomicFile &) = delete;
  AtomicFile &operator=(const AtomicFile &) = delete;

  // A new file is readable and writable by its owner only when `privateFile`, else as the umask
  // allows; a replaced file keeps its permissions.
  bool open(bool privateFile = false);
  // The permissions of `other` (a copied program stays executable).
  bool setPermissionsLike(const QString &other);
  bool write(QByteArrayView bytes);
  // Puts the new content in place. False (old file untouched) when anything on the way failed.
  bool commit();
  void cancel();

  QString fileName() const { return m_path; }
  // Why the save failed, in German, naming the file (empty after success).
  QString errorString() const { return m_error; }

  // For files a library writes itself: puts the complete file `written` (in the target's folder)
  // in place of `path` the same way. False with the German reason; `written` is then removed.
  static bool replaceWith(const QString &written, const QString &path, QString *error = nullptr);

  // Whether a rename over an existing file on this kind of file system (type and mount options as
  // /proc/self/mounts lists them) reaches the disk only after the new file's data.
  static bool renameKeepsDataOrder(const QString &fileSystemType, const QString &mountOptions);

private:
  bool fail(int error);
  // Flushes (where needed), closes and renames the temporary file over the target.
  bool finish();

  QString m_path; // the file to replace (a link's target)
  QString m_temp; // the new content until commit
  int m_fd = -1;
  bool m_failed = false;
  QString m_error;
};

// The whole save in one call. False with the German reason in `error`.
bool SaveFileAtomically(const QString &path, QByteArrayView bytes, QString *error = nullptr,
                        bool privateFile = false);
