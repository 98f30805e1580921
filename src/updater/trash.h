#pragma once

#include <QString>

// Moves a file or folder to the desktop's trash (the freedesktop.org trash: the home trash, or
// the trash at the top of the file's own file system), so that a deleted program part can be
// restored. False when it could not be moved (no trash on the file's file system can take it);
// the file then stays where it was.
bool MoveToTrash(const QString &path);
