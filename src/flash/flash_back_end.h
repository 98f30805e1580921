#pragma once

#include <QString>

class FlashLibrary;

// What every processor family offers the flash panel. Operations a family lacks do nothing.
class FlashBackEnd {
public:
  virtual ~FlashBackEnd() = default;
  // The library's file name, e.g. "libPHYDm.so".
  virtual QString libraryFile() const = 0;
  // Takes the entry points from the freshly loaded library; the name of the first missing
  // entry point the family calls, or empty.
  virtual QString bind(const FlashLibrary &library) = 0;
  // `portIndex`: the connection panel's port entry, -1 for none, 0..3 for "COM1".."COM4".
  virtual void connectDevice(int portIndex) = 0;
  virtual void loadFile(const QString &) {}
  virtual void eraseAll() {}
  virtual void eraseNeeded() {}
  virtual void program() {}
  // False when the library could not close the connection (the panel then keeps its state).
  virtual bool disconnectDevice() { return true; }
  // The library is about to be released: stop what runs in it, forget its entry points.
  virtual void release() = 0;
};
