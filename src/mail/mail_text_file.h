#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <optional>

// The composer's own file format (".rvf"): a UTF-8 JSON document
//   {"format": "tavrin-mailtext", "version": 1, "html": "...", "images": {"name": "<base64>"}}
// with the editor's text as HTML and each picture the HTML names under its name, so a saved mail
// text opens with its formatting and pictures.
struct MailTextFile {
  QString html;
  QMap<QString, QByteArray> images; // name in the HTML -> the picture's file bytes (PNG)
};

QByteArray WriteMailTextFile(const MailTextFile &file);
// Nothing when the bytes are not such a document.
std::optional<MailTextFile> ReadMailTextFile(const QByteArray &bytes);
