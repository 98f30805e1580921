/*
 * Keeps at most one dlopen handle and looks entry points up in it. A load drops the library held
 * before, tries the given directory first and the plain name second; pointers from symbol() end
 * with the handle, so none may be used after unload, another load or destruction.
 */
#include "app/shared_library.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <dlfcn.h>

LibraryLocation LibraryLocation::programDefault() {
  LibraryLocation where;
  where.directory = QDir::cleanPath(SharedLibrary::programDirectory() + QStringLiteral("/../lib/tavrin"));
  return where;
}

QString SharedLibrary::programDirectory() {
  const QString exe = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
  return exe.isEmpty() ? QDir::currentPath() : QFileInfo(exe).absolutePath();
}

SharedLibrary::~SharedLibrary() { unload(); }

bool SharedLibrary::load(const QString &fileName, const LibraryLocation &where) {
  // A failed load also leaves nothing loaded, since the old library goes first.
  unload();
  // dlopen takes a name with a slash as a path and skips the library search.
  if (fileName.isEmpty() || fileName.contains(QLatin1Char('/')))
    return false;
  if (!where.directory.isEmpty()) {
    const QString path = where.directory + QLatin1Char('/') + fileName;
    if (QFileInfo::exists(path))
      m_handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
  }
  if (m_handle == nullptr && where.plainNameFallback)
    m_handle = dlopen(QFile::encodeName(fileName).constData(), RTLD_NOW | RTLD_LOCAL);
  if (m_handle == nullptr)
    return false;
  m_fileName = fileName;
  return true;
}

void SharedLibrary::unload() {
  if (m_handle != nullptr)
    dlclose(m_handle);
  m_handle = nullptr;
  m_fileName.clear();
}

void *SharedLibrary::symbol(const char *name) const {
  if (m_handle == nullptr || name == nullptr)
    return nullptr;
  return dlsym(m_handle, name);
}
