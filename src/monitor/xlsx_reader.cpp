/*
 * Reads the active sheet of an .xlsx workbook into the text block from A1 to its active cell.
 * ReadXlsxBlock follows the references between the zip members: the workbook gives the sheet ids
 * and the active tab, the relationships turn an id into a member name, and the shared strings must
 * be ready before the sheet whose cells index them. The sheet's values go into a hash, from which
 * the block is cut at the end. `block` is changed only after the sheet was read without an XML
 * error.
 */
#include "monitor/xlsx_reader.h"

#include "monitor/xlsx_back_end.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QXmlStreamReader>
#include <optional>

namespace {
// "C5" as row 4, column 2.
bool cellReference(QStringView ref, int &row, int &column) {
  // The letters count in base 26 with A as 1 and no zero: "AB7" gives 1 * 26 + 2 = 28, so column
  // 27 and row 6.
  int i = 0;
  column = 0;
  while (i < ref.size() && ref[i].isLetter()) {
    column = column * 26 + (ref[i].toUpper().unicode() - 'A' + 1);
    ++i;
  }
  bool ok = false;
  row = ref.mid(i).toInt(&ok);
  // The upper bounds are the sheet size of the format. On false, `row` and `column` may already
  // have been changed, so callers must set them anew.
  if (!ok || i == 0 || row < 1 || column < 1 || column > 16384 || row > 1048576)
    return false;
  --row;
  --column;
  return true;
}

QString failWith(QString *error, const QString &text) {
  if (error)
    *error = text;
  return text;
}
} // namespace

bool ReadXlsxBlock(const QString &path, int maxColumns, SheetBlock &block, QString *error) {
  const QString damaged =
      QCoreApplication::translate("Spreadsheet", "Die Datei ist keine lesbare Excel-Arbeitsmappe.");
  const std::unique_ptr<XlsxBackEnd> xlsx = LoadXlsxBackEnd(
      QCoreApplication::translate("Spreadsheet", "Lesen der Excel-Arbeitsmappe (.xlsx)"), error);
  // LoadXlsxBackEnd has already put its message into `error`.
  if (!xlsx)
    return false;
  // Declared after `xlsx`, and so destroyed before the back end that made it.
  const std::unique_ptr<ZipMembers> archive = xlsx->openZip(path);
  if (!archive) {
    failWith(error, damaged);
    return false;
  }
  constexpr qint64 Limit = qint64(512) << 20; // a sheet beyond this is no command list
  const auto member = [&](const QString &name) { return archive->member(name, Limit); };

  const auto workbook = member(QStringLiteral("xl/workbook.xml"));
  const auto rels = member(QStringLiteral("xl/_rels/workbook.xml.rels"));
  if (!workbook || !rels) {
    failWith(error, damaged);
    return false;
  }
  // Relationship ids in tab order, so that `activeTab` can index them.
  QStringList sheetIds;
  int activeTab = 0;
  for (QXmlStreamReader xml(*workbook); !xml.atEnd();) {
    if (xml.readNext() != QXmlStreamReader::StartElement)
      continue;
    if (xml.name() == QLatin1String("sheet")) {
      for (const QXmlStreamAttribute &a : xml.attributes())
        if (a.name() == QLatin1String("id") && a.prefix() == QLatin1String("r"))
          sheetIds.append(a.value().toString());
    } else if (xml.name() == QLatin1String("workbookView")) {
      activeTab = xml.attributes().value(QLatin1String("activeTab")).toInt();
    }
  }
  QHash<QString, QString> targets;
  for (QXmlStreamReader xml(*rels); !xml.atEnd();)
    if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("Relationship"))
      targets.insert(xml.attributes().value(QLatin1String("Id")).toString(),
                     xml.attributes().value(QLatin1String("Target")).toString());
  if (sheetIds.isEmpty()) {
    failWith(error, damaged);
    return false;
  }
  if (activeTab < 0 || activeTab >= sheetIds.size())
    activeTab = 0;
  // A target with a leading slash counts from the root of the container, others from xl/:
  // "worksheets/sheet1.xml" becomes "xl/worksheets/sheet1.xml". An unknown id leaves just "xl/".
  QString target = targets.value(sheetIds[activeTab]);
  target = target.startsWith(u'/') ? target.mid(1) : QStringLiteral("xl/") + target;
  const auto sheet = member(target);
  if (!sheet) {
    failWith(error, damaged);
    return false;
  }

  QStringList shared;
  // A workbook without shared texts may lack this member, so its absence is no error.
  if (const auto strings = member(QStringLiteral("xl/sharedStrings.xml"))) {
    QXmlStreamReader xml(*strings);
    QString current;
    // Above 0 inside `rPh`, the phonetic reading of a text, whose `t` elements must stay out of
    // the cell.
    int phonetic = 0;
    while (!xml.atEnd()) {
      const auto token = xml.readNext();
      if (token == QXmlStreamReader::StartElement) {
        // An `si` may spread its text over several formatted runs, which are joined: "Mo" and
        // "tor" give "Motor".
        if (xml.name() == QLatin1String("si"))
          current.clear();
        else if (xml.name() == QLatin1String("rPh"))
          ++phonetic;
        else if (xml.name() == QLatin1String("t") && phonetic == 0)
          current += xml.readElementText();
      } else if (token == QXmlStreamReader::EndElement) {
        // An entry without text is added too, or the indexes of those behind it would shift.
        if (xml.name() == QLatin1String("si"))
          shared.append(current);
        else if (xml.name() == QLatin1String("rPh"))
          --phonetic;
      }
    }
  }

  QHash<quint64, QString> cells;
  QString activePane;
  QHash<QString, QString> selections; // pane -> active cell
  QXmlStreamReader xml(*sheet);
  // Set at a `c` element and used by the `v` or `is` inside it.
  int row = 0, column = 0;
  QString type;
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement)
      continue;
    const auto name = xml.name();
    if (name == QLatin1String("pane")) {
      activePane = xml.attributes().value(QLatin1String("activePane")).toString();
    } else if (name == QLatin1String("selection")) {
      const QString pane = xml.attributes().value(QLatin1String("pane")).toString();
      const QString cell = xml.attributes().value(QLatin1String("activeCell")).toString();
      if (!selections.contains(pane))
        selections.insert(pane, cell);
    } else if (name == QLatin1String("c")) {
      // -1 makes the value branch below pass over the cell; a failed cellReference may have left
      // other numbers behind.
      if (!cellReference(xml.attributes().value(QLatin1String("r")), row, column))
        row = column = -1;
      type = xml.attributes().value(QLatin1String("t")).toString();
    } else if ((name == QLatin1String("v") || name == QLatin1String("is")) && row >= 0 && column >= 0 &&
               column < maxColumns) {
      QString text;
      if (name == QLatin1String("is")) {
        // Runs to the end of `is`; the atEnd() test stops it when the XML breaks off before that.
        while (!(xml.readNext() == QXmlStreamReader::EndElement && xml.name() == QLatin1String("is")) &&
               !xml.atEnd())
          if (xml.isStartElement() && xml.name() == QLatin1String("t"))
            text += xml.readElementText();
      } else {
        const QString value = xml.readElementText();
        // For type "s" the value is an index into the shared strings: "2" means the third one, and
        // one past the end gives empty text.
        if (type == QLatin1String("s")) {
          const int i = value.toInt();
          text = i >= 0 && i < shared.size() ? shared[i] : QString();
        } else if (type == QLatin1String("b")) {
          text = value == QLatin1String("1") ? QStringLiteral("WAHR") : QStringLiteral("FALSCH");
        } else if (type == QLatin1String("n") || type.isEmpty()) {
          bool ok = false;
          const double number = value.toDouble(&ok);
          text = ok ? SpreadsheetNumberText(number) : value;
        } else {
          // Other types, such as a formula's text result, hold the text itself.
          text = value;
        }
      }
      // Columns are below 16,384 here and fit the lower 16 bits: row 4, column 2 is 0x40002.
      cells.insert(quint64(row) << 16 | quint64(column), text);
    }
  }
  // A sheet that breaks off is refused, as its first part could otherwise pass for the whole list.
  if (xml.hasError()) {
    failWith(error, damaged);
    return false;
  }
  // The active pane's selection counts, otherwise that of some other pane. In an unsplit sheet
  // both pane names are empty and match.
  QString active =
      selections.value(activePane, selections.isEmpty() ? QString() : selections.begin().value());
  if (selections.contains(activePane))
    active = selections.value(activePane);
  // Without a usable active cell the block is A1 alone.
  if (active.isEmpty() || !cellReference(active, block.activeRow, block.activeColumn))
    block.activeRow = block.activeColumn = 0;
  // Active cell C3 with `maxColumns` 2 gives 3 rows of 2 texts, while activeColumn stays 2.
  const int columns = qMin(block.activeColumn + 1, maxColumns);
  block.rows.assign(size_t(block.activeRow) + 1, QStringList());
  for (int r = 0; r <= block.activeRow; ++r)
    for (int c = 0; c < columns; ++c)
      block.rows[size_t(r)].append(cells.value(quint64(r) << 16 | quint64(c), QStringLiteral("")));
  return true;
}
