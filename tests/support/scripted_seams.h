#pragma once

#include "app/clock.h"
#include "app/file_chooser.h"
#include "app/secret_store.h"
#include "app/shell.h"
#include "mail/mail_program.h"

#include <QMap>
#include <QStringList>

// File dialogs answered from a script: the next path, or empty (cancelled).
class ScriptedFileChooser : public FileChooser {
public:
  QStringList paths;
  QStringList captions;
  QList<TypedName> typedNames; // of each save dialog
  QString openFile(const QString &caption, const QString &, const QString &) override {
    captions.append(caption);
    return paths.isEmpty() ? QString() : paths.takeFirst();
  }
  QString saveFile(const QString &caption, const QString &, const QString &, const QString &,
                   TypedName typedName) override {
    captions.append(caption);
    typedNames.append(typedName);
    return paths.isEmpty() ? QString() : paths.takeFirst();
  }
};

class FixedClock : public Clock {
public:
  explicit FixedClock(QDateTime at = QDateTime(QDate(2026, 12, 15), QTime(10, 30, 0))) : at(at) {}
  QDateTime at;
  QDateTime now() const override { return at; }
};

class RecordingShell : public Shell {
public:
  QStringList opened;
  void open(const QString &target, const QString &, const QString &) override { opened.append(target); }
};

// The desktop's mail program: records each mail handed over and answers from a script
// (Sent when nothing is scripted).
class ScriptedMailProgram : public MailProgram {
public:
  struct Call {
    OutgoingMail mail;
    bool showComposeWindow = false;
  };
  QList<MailSendResult> answers;
  QList<Call> calls;
  MailSendResult send(const OutgoingMail &mail, bool showComposeWindow) override {
    calls.append({mail, showComposeWindow});
    return answers.isEmpty() ? MailSendResult::Sent : answers.takeFirst();
  }
};

// The desktop's secret store as a map; `present` false is a desktop without one.
class ScriptedSecretStore : public SecretStore {
public:
  bool present = true;
  QMap<QString, QString> secrets;
  bool available() override { return present; }
  std::optional<QString> lookup(const QString &key) override {
    if (!present || !secrets.contains(key))
      return std::nullopt;
    return secrets.value(key);
  }
  bool store(const QString &key, const QString &secret) override {
    if (!present)
      return false;
    if (secret.isEmpty())
      secrets.remove(key);
    else
      secrets.insert(key, secret);
    return true;
  }
};
