#pragma once

#include <QString>
#include <functional>

class QPagedPaintDevice;
class QWidget;

// The print preview and its printer. Qt Print Support brings the printing system along, so it
// lives in the module libtavrin_print.so, loaded at the first print.
class PrintPreview {
public:
  virtual ~PrintPreview() = default;
  // Shows the pages `paint` lays out in a modal preview titled `title`, from which the user prints
  // or writes a PDF; `documentName` names the print job.
  virtual void show(QWidget *parent, const QString &title, const QString &documentName, bool highResolution,
                    const std::function<void(QPagedPaintDevice &)> &paint) = 0;
};

inline constexpr char PrintModuleFile[] = "libtavrin_print.so";
inline constexpr char PrintModuleEntry[] = "tavrin_print_preview_1";
