// Every mouse-like device under /dev/input that the user may read, each read on its own through
// libevdev as a pointing device of its own. Built only where libevdev is (WAYSTRIKE_HAS_LIBEVDEV).
#pragma once

#include <map>
#include <memory>
#include <string>

namespace Waystrike::Engine {

class PointerDevices;

class EvdevDevices {
 public:
  explicit EvdevDevices(PointerDevices& devices);
  ~EvdevDevices();
  EvdevDevices(const EvdevDevices&) = delete;
  EvdevDevices& operator=(const EvdevDevices&) = delete;

  /// Reads what every open device reported; now and then looks for devices plugged in since.
  void Poll();

 private:
  class Device;
  void Scan();

  PointerDevices& devices_;
  std::map<std::string, std::unique_ptr<Device>> open_;  // by path
  int framesToScan_ = 0;
};

}  // namespace Waystrike::Engine
