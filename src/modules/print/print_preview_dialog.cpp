/*
 * Shows a modal print preview whose pages are drawn by the caller's paint function. show() returns
 * only when the dialog is closed.
 */
#include "mail/ui/print_preview.h"

#include <QObject>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace {

class PrintPreviewDialog : public PrintPreview {
public:
  void show(QWidget *parent, const QString &title, const QString &documentName, bool highResolution,
            const std::function<void(QPagedPaintDevice &)> &paint) override {
    QPrinter printer(highResolution ? QPrinter::HighResolution : QPrinter::ScreenResolution);
    printer.setDocName(documentName);
    QPrintPreviewDialog preview(&printer, parent);
    preview.setWindowTitle(title);
    // The preview asks again whenever its pages must be redrawn, for example after a change of
    // orientation, so paint must be repeatable. Capturing by reference works because exec()
    // blocks.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview, [&](QPrinter *p) {
      p->setDocName(documentName);
      paint(*p);
    });
    preview.exec();
  }
};

} // namespace

extern "C" PrintPreview *tavrin_print_preview_1() {
  return new PrintPreviewDialog;
}
