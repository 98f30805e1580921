#pragma once

#include <QStringList>
#include <cstdio>

// tavrin-cli serve [--device DEV] [--listen HOST:PORT] [--channel NAME] [--program-dir DIR]:
// serves one bus device to socketcand clients in raw mode (docs/remote.md). `arguments` is
// the whole command line (program name first). Returns the exit code (see CliExit).
int RunServe(const QStringList &arguments, std::FILE *out = stdout, std::FILE *err = stderr);

// Whether the command line asks for serve (its first word that is not an option or an
// option's value).
bool IsServeCommand(const QStringList &arguments);
