// Build tool: turns the program's PNG pictures into a C++ table of pixels, so that the program
// shows them without decoding anything at start-up.
//
// Usage: picture_pack <output.cpp> <name>=<file.png>...
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTextStream>
#include <cstdio>

int main(int argc, char **argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: picture_pack <output.cpp> <name>=<file.png>...\n");
    return 2;
  }
  QString table;
  QTextStream out(&table);
  out << "// Made by the build (picture_pack) from the program's PNG pictures; do not edit.\n"
      << "#include \"app/ui/built_in_picture.h\"\n\nnamespace {\n";
  QStringList entries;
  for (int i = 2; i < argc; ++i) {
    const QString argument = QString::fromLocal8Bit(argv[i]);
    const qsizetype equals = argument.indexOf(QLatin1Char('='));
    if (equals <= 0) {
      std::fprintf(stderr, "picture_pack: expected name=file, got %s\n", argv[i]);
      return 2;
    }
    QImageReader reader(argument.mid(equals + 1), "png");
    reader.setAutoDetectImageFormat(false);
    const QImage image = reader.read().convertToFormat(QImage::Format_ARGB32);
    if (image.isNull()) {
      std::fprintf(stderr, "picture_pack: cannot read %s: %s\n", qPrintable(argument.mid(equals + 1)),
                   qPrintable(reader.errorString()));
      return 1;
    }
    out << "const quint32 Picture" << entries.size() << "[] = {";
    for (int y = 0; y < image.height(); ++y) {
      const auto *line = reinterpret_cast<const quint32 *>(image.constScanLine(y));
      for (int x = 0; x < image.width(); ++x)
        out << ((x % 8) ? " " : "\n    ") << "0x"
            << QString::number(line[x], 16).rightJustified(8, QLatin1Char('0')) << ",";
    }
    out << "\n};\n";
    entries << QStringLiteral("    {\"%1\", %2, %3, Picture%4},\n")
                   .arg(argument.left(equals))
                   .arg(image.width())
                   .arg(image.height())
                   .arg(entries.size());
  }
  out << "} // namespace\n\nconst BuiltInPictureEntry BuiltInPictures[] = {\n"
      << entries.join(QString()) << "};\n"
      << "const int BuiltInPictureCount = " << entries.size() << ";\n";
  out.flush();
  QFile file(QString::fromLocal8Bit(argv[1]));
  if (!file.open(QIODevice::WriteOnly) || file.write(table.toUtf8()) < 0) {
    std::fprintf(stderr, "picture_pack: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
