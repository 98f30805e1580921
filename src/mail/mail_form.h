#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <optional>

// The mail's print layout Email.crd in the forms folder: a UTF-8 JSON document
//   {"format": "tavrin-formular", "version": 1, "title": ..., "orientation": "portrait"|"landscape",
//    "margins": [left, top, right, bottom] (mm), "layout": "<html>"}
// The layout is rich text in which {{Variable}} stands for a report variable.
struct MailForm {
  QString title = QStringLiteral("Formular eMail"); // a file value: German in every language
  bool landscape = false;
  double margins[4] = {20, 20, 20, 20};
  QString layout;
};

// The report variables in their order, each with the value shown while designing.
struct MailFormVariable {
  QString name;
  const char *sample;    // German; shown translated (MailFormSamples)
  bool richText = false; // "Text": the mail's formatted text
};
const QList<MailFormVariable> &MailFormVariables();

inline constexpr const char *MailFormFileName = "Email.crd";

// A new card: every variable under its caption, the mail text below.
MailForm DefaultMailForm();
QByteArray WriteMailForm(const MailForm &form);
// Nothing when the bytes are not a layout of this kind.
std::optional<MailForm> ReadMailForm(const QByteArray &bytes);
// The layout with each {{Variable}} replaced: plain values escaped as text (line breaks kept),
// the rich "Text" value inserted as it is. Unknown names stay as they are written.
QString FillMailForm(const QString &layout, const QMap<QString, QString> &values);
// The sample values in the program's language, for the designer's preview.
QMap<QString, QString> MailFormSamples();
