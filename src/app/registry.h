#pragma once

#include <QString>
#include <QStringList>

// Where the installation is recorded for the updater, in the shape of the Windows registry:
// keys named by their path ("SOFTWARE\Halvorn Datentechnik\Tavrin"), each with named text values.
// Key paths and value names match without regard to case.
class Registry {
public:
  virtual ~Registry() = default;
  virtual bool keyExists(const QString &key) const = 0;
  // Empty when the key or the value is missing.
  virtual QString value(const QString &key, const QString &name) const = 0;
  // Creates the key when needed; false when the store cannot be written.
  virtual bool setValue(const QString &key, const QString &name, const QString &value) = 0;
};

// The keys of the installation.
inline const QString AppPathsKey =
    QStringLiteral("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\");
inline const QString MakerKey = QStringLiteral("SOFTWARE\\Halvorn Datentechnik\\");

// Our store on Linux: INI files, one section per key. Each value is read from the first file
// that has it, in the order given (the user's file first, then the system's); a value is written
// to the first file that holds its key and can be written, otherwise to the first file.
//
// standardFiles(): $TAVRIN_REGISTRY alone when set (tests, portable installations); otherwise
// "halvorn-datentechnik/registry.ini" in the user's configuration folder ($XDG_CONFIG_HOME,
// ~/.config) and then in each system configuration folder ($XDG_CONFIG_DIRS, /etc/xdg).
class FileRegistry : public Registry {
public:
  explicit FileRegistry(QStringList files);
  static QStringList standardFiles();

  bool keyExists(const QString &key) const override;
  QString value(const QString &key, const QString &name) const override;
  bool setValue(const QString &key, const QString &name, const QString &value) override;

  const QStringList &files() const { return m_files; }

private:
  QStringList m_files;
};
