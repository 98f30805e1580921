#include "updater/trash.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QUrl>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool makePrivateFolder(const QString &path) {
  if (!QDir().mkpath(path))
    return false;
  return QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// Into the trash folder `trash` (with files/ and info/): the info file is made first with
// O_EXCL, which reserves the name; the rename then moves the file in one step.
bool moveInto(const QString &trash, const QString &path) {
  const QString files = trash + QStringLiteral("/files");
  const QString info = trash + QStringLiteral("/info");
  if (!makePrivateFolder(trash) || !makePrivateFolder(files) || !makePrivateFolder(info))
    return false;
  const QFileInfo source(path);
  const QString base = source.fileName();
  const QByteArray text =
      "[Trash Info]\nPath=" + QUrl::toPercentEncoding(source.absoluteFilePath(), "/") + "\nDeletionDate=" +
      QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddThh:mm:ss")).toLatin1() + "\n";
  for (int n = 1; n < 1000; ++n) {
    const QString name = n == 1 ? base : QStringLiteral("%1.%2").arg(base).arg(n);
    const QByteArray infoFile = QFile::encodeName(info + u'/' + name + QStringLiteral(".trashinfo"));
    if (QFileInfo::exists(files + u'/' + name) || QFileInfo(files + u'/' + name).isSymLink())
      continue;
    const int fd = ::open(infoFile.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd < 0) {
      if (errno == EEXIST)
        continue;
      return false;
    }
    const bool written = ::write(fd, text.constData(), size_t(text.size())) == text.size();
    ::close(fd);
    if (written && ::rename(QFile::encodeName(path).constData(),
                            QFile::encodeName(files + u'/' + name).constData()) == 0)
      return true;
    ::unlink(infoFile.constData());
    return false;
  }
  return false;
}

// The device of `path`, or of its nearest existing folder.
dev_t deviceOf(QString path) {
  struct stat st {};
  while (::stat(QFile::encodeName(path).constData(), &st) != 0) {
    const QString parent = QFileInfo(path).absolutePath();
    if (parent == path)
      return 0;
    path = parent;
  }
  return st.st_dev;
}

} // namespace

bool MoveToTrash(const QString &path) {
  const QFileInfo source(path);
  if (!source.exists() && !source.isSymLink())
    return false;
  const QString home =
      QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Trash");
  if (moveInto(home, path))
    return true;
  // A file on the home trash's own file system belongs there or nowhere.
  if (deviceOf(home) == deviceOf(source.absolutePath()))
    return false;
  // On another file system the home trash is out of reach: the trash at the top of the file's
  // own file system, as the desktop's file managers use it.
  const QString top = QStorageInfo(source.absolutePath()).rootPath();
  return !top.isEmpty() && moveInto(QDir(top).filePath(QStringLiteral(".Trash-%1").arg(::getuid())), path);
}
