/*
 * Saves a file by writing a temporary file beside it and renaming that over the target. The order
 * is open(), any number of write() calls, then commit(), whose work is done by finish(): flush
 * where the file system needs it, close, rename. m_fd and m_temp describe the save in progress,
 * and cancel() releases both after a failure or on destruction. Failures go through fail(), which
 * keeps the first reason for errorString().
 */
#include "app/atomic_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <mntent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Supplies the end of the sentence built in fail(), hence lower case and no full stop. Codes not
// listed use the system's own text.
QString reasonText(int error) {
  switch (error) {
  case ENOSPC:
  case EDQUOT:
    return QCoreApplication::translate("AtomicFile", "kein Platz mehr auf dem Datenträger");
  case EFBIG:
    return QCoreApplication::translate("AtomicFile", "die Datei ist zu groß für den Datenträger");
  case EACCES:
  case EPERM:
    return QCoreApplication::translate("AtomicFile", "Zugriff verweigert");
  case EROFS:
    return QCoreApplication::translate("AtomicFile", "der Datenträger ist schreibgeschützt");
  case ENOENT:
  case ENOTDIR:
    return QCoreApplication::translate("AtomicFile", "der Ordner ist nicht vorhanden");
  case EISDIR:
    return QCoreApplication::translate("AtomicFile", "an dieser Stelle steht ein Ordner");
  case EIO:
    return QCoreApplication::translate("AtomicFile", "Ein-/Ausgabefehler des Datenträgers");
  default:
    return QString::fromLocal8Bit(std::strerror(error));
  }
}

// The mount that holds `folder` (its longest mount point above it).
bool mountOf(const QString &folder, QString &type, QString &options) {
  // Links are resolved because the mount table lists real paths. A folder that does not exist
  // gives an empty path and thus false, which makes finish() flush.
  const QByteArray path = QFile::encodeName(QFileInfo(folder).canonicalFilePath());
  if (path.isEmpty())
    return false;
  FILE *mounts = setmntent("/proc/self/mounts", "r");
  if (!mounts)
    return false;
  qsizetype best = -1;
  mntent entry{};
  char buffer[4096];
  while (getmntent_r(mounts, &entry, buffer, sizeof buffer)) {
    const QByteArray dir(entry.mnt_dir);
    // The slash test keeps a mount on /home from matching /home2/x. The root needs its own test,
    // since the character after its slash is not another slash.
    const bool above = path == dir || dir == "/" ||
                       (path.startsWith(dir) && path.size() > dir.size() && path[dir.size()] == '/');
    if (above && dir.size() >= best) { // later lines cover earlier ones on the same point
      best = dir.size();
      type = QString::fromLocal8Bit(entry.mnt_type);
      options = QString::fromLocal8Bit(entry.mnt_opts);
    }
  }
  endmntent(mounts);
  return best >= 0;
}

// write() may take fewer bytes than offered, so the loop goes on with the rest. On false, errno
// still holds the reason for the caller.
bool writeAll(int fd, const char *data, qsizetype size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size_t(size));
    if (n < 0) {
      if (errno == EINTR)
        continue;
      return false;
    }
    data += n;
    size -= n;
  }
  return true;
}

} // namespace

AtomicFile::AtomicFile(const QString &path) : m_path(path) {
  // Saving through a link replaces the file it points to, not the link.
  const QFileInfo info(path);
  if (info.isSymLink())
    m_path = info.symLinkTarget();
}

AtomicFile::~AtomicFile() { cancel(); }

bool AtomicFile::renameKeepsDataOrder(const QString &fileSystemType, const QString &mountOptions) {
  // Compares whole options, not parts of the text. File systems not named below yield false, which
  // costs a flush but not the data.
  const QStringList options = mountOptions.split(u',');
  if (fileSystemType == u"ext4")
    return !options.contains(u"data=writeback") && !options.contains(u"noauto_da_alloc");
  if (fileSystemType == u"ext3")
    return !options.contains(u"data=writeback");
  // btrfs writes a renamed-over file's data in the rename's transaction; tmpfs has no disk.
  return fileSystemType == u"btrfs" || fileSystemType == u"tmpfs" || fileSystemType == u"ramfs";
}

// Keeps the first error, so a later call on a failed save cannot hide the cause. Returns false so
// that callers can return its result directly. It releases nothing; that is up to cancel().
bool AtomicFile::fail(int error) {
  if (!m_failed) {
    m_failed = true;
    m_error = QCoreApplication::translate("AtomicFile", "Die Datei %1 kann nicht gespeichert werden: %2.")
                  .arg(QDir::toNativeSeparators(m_path), reasonText(error));
  }
  return false;
}

bool AtomicFile::open(bool privateFile) {
  // Drops an unfinished save and clears the old error, so one object can be used for several
  // saves.
  cancel();
  m_failed = false;
  m_error.clear();
  const QFileInfo target(m_path);
  if (target.isDir())
    return fail(EISDIR);
  const QString folder = target.absolutePath();
  for (int attempt = 0; attempt < 100; ++attempt) {
    // For settings.ini the name looks like .settings.ini.0001a2b3~, with the random number padded
    // to eight hex digits.
    const QString name = QStringLiteral("%1/.%2.%3~")
                             .arg(folder, target.fileName())
                             .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
    // O_EXCL makes an existing name fail with EEXIST instead of opening a file that belongs to
    // someone else; the loop then tries another number.
    const int fd = ::open(QFile::encodeName(name).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                          privateFile ? 0600 : 0666);
    if (fd < 0) {
      if (errno == EEXIST)
        continue;
      return fail(errno);
    }
    m_fd = fd;
    m_temp = name;
    // The replaced file's permissions carry over (a private file stays private).
    struct stat old {};
    // fchmod() is not subject to the umask, so the old bits arrive exactly: mode 0100640 masked
    // with 07777 gives 0640. They also take precedence over `privateFile`. Without an old file,
    // stat() fails and the mode from open() stays.
    if (::stat(QFile::encodeName(m_path).constData(), &old) == 0 && ::fchmod(fd, old.st_mode & 07777) != 0) {
      const int error = errno;
      cancel();
      return fail(error);
    }
    return true;
  }
  return fail(EEXIST);
}

bool AtomicFile::write(QByteArrayView bytes) {
  // After a failure the first reason stands. EBADF is reported when there was no open() or the
  // save is already committed.
  if (m_fd < 0)
    return m_failed ? false : fail(EBADF);
  if (!writeAll(m_fd, bytes.data(), bytes.size())) {
    // cancel() calls close() and unlink(), which may change errno, so it is saved first. The other
    // error paths do the same.
    const int error = errno;
    cancel();
    return fail(error);
  }
  return true;
}

bool AtomicFile::commit() {
  if (m_fd < 0)
    return m_failed ? false : fail(EBADF);
  return finish();
}

bool AtomicFile::finish() {
  // A new file has no old content to fall back to, so it is flushed on every file system.
  QString type, options;
  const bool replacing = QFileInfo::exists(m_path);
  // mountOf() fills `type` and `options` before renameKeepsDataOrder() reads them, and an unknown
  // mount counts as one that needs the flush.
  const bool flush = !replacing || !mountOf(QFileInfo(m_path).absolutePath(), type, options) ||
                     !renameKeepsDataOrder(type, options);
  if (flush && ::fdatasync(m_fd) != 0) {
    const int error = errno;
    cancel();
    return fail(error);
  }
  // Forgotten before closing, because Linux releases the descriptor even when close() reports an
  // error. Otherwise cancel() would close the number again, and another thread may have been given
  // it by then.
  const int fd = m_fd;
  m_fd = -1;
  // close() is where some file systems (NFS, FUSE) report a failed write.
  if (::close(fd) != 0) {
    const int error = errno;
    cancel();
    return fail(error);
  }
  if (::rename(QFile::encodeName(m_temp).constData(), QFile::encodeName(m_path).constData()) != 0) {
    const int error = errno;
    cancel();
    return fail(error);
  }
  // The temporary name is gone after the rename; clearing it leaves the destructor nothing to
  // remove.
  m_temp.clear();
  return true;
}

bool AtomicFile::replaceWith(const QString &written, const QString &path, QString *error) {
  AtomicFile file(path);
  // Taking over `written` as the temporary file makes cancel() delete it on failure. open() is not
  // used, so the file keeps the permissions its writer gave it.
  file.m_temp = written;
  file.m_fd = ::open(QFile::encodeName(written).constData(), O_RDWR | O_CLOEXEC);
  const bool ok = file.m_fd >= 0 ? file.finish() : file.fail(errno);
  if (!ok) {
    file.cancel();
    if (error)
      *error = file.errorString();
  }
  return ok;
}

// Belongs between open() and commit(), and overrides the permissions open() carried over. A
// failure abandons the whole save.
bool AtomicFile::setPermissionsLike(const QString &other) {
  if (m_fd < 0)
    return m_failed ? false : fail(EBADF);
  struct stat info {};
  if (::stat(QFile::encodeName(other).constData(), &info) != 0 || ::fchmod(m_fd, info.st_mode & 07777) != 0) {
    const int error = errno;
    cancel();
    return fail(error);
  }
  return true;
}

// Harmless to repeat, since both members are reset. After a successful finish() it finds nothing
// to do.
void AtomicFile::cancel() {
  if (m_fd >= 0) {
    ::close(m_fd);
    m_fd = -1;
  }
  if (!m_temp.isEmpty()) {
    ::unlink(QFile::encodeName(m_temp).constData());
    m_temp.clear();
  }
}

bool SaveFileAtomically(const QString &path, QByteArrayView bytes, QString *error, bool privateFile) {
  AtomicFile file(path);
  // The chain stops at the first step that fails, and the destructor cleans up whatever is left.
  const bool ok = file.open(privateFile) && file.write(bytes) && file.commit();
  if (!ok && error)
    *error = file.errorString();
  return ok;
}
