// Mouse-like kernel input devices through libevdev.
#include "engine/desktop/EvdevDevices.hpp"

#include <fcntl.h>
#include <libevdev/libevdev.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fmt/format.h>

#include "engine/base/Log.hpp"
#include "engine/desktop/EvdevPointer.hpp"
#include "engine/scene/PointerDevices.hpp"

namespace Waystrike::Engine {
namespace {

/// Frames between two looks for new devices (about two seconds).
constexpr int kFramesBetweenScans = 120;

/// A pointer with a left button that is not a touchpad (whose fingers are not a gun's aim).
bool MouseLike(libevdev* device) {
  const bool relative = libevdev_has_event_code(device, EV_REL, REL_X) && libevdev_has_event_code(device, EV_REL, REL_Y);
  const bool absolute = libevdev_has_event_code(device, EV_ABS, ABS_X) && libevdev_has_event_code(device, EV_ABS, ABS_Y);
  return libevdev_has_event_code(device, EV_KEY, BTN_LEFT) && (relative || absolute) &&
         !libevdev_has_event_code(device, EV_KEY, BTN_TOOL_FINGER);
}

/// Name, vendor and product with the serial, else the physical port, else the path.
std::string Identity(libevdev* device, const std::string& path) {
  const char* uniq = libevdev_get_uniq(device);
  const char* phys = libevdev_get_phys(device);
  const std::string place = uniq != nullptr && *uniq != 0 ? uniq : phys != nullptr && *phys != 0 ? phys : path;
  return fmt::format("evdev:{}:{:04x}:{:04x}:{}", libevdev_get_name(device), libevdev_get_id_vendor(device),
                     libevdev_get_id_product(device), place);
}

}  // namespace

/// One open device: its file, libevdev's view of it and the reader of its events.
class EvdevDevices::Device : public EvdevSource {
 public:
  Device(int descriptor, libevdev* device, PointerDevices& devices, int id)
      : descriptor_(descriptor), device_(device), devices_(devices), pointer_(*this, devices, id) {}
  ~Device() override {
    devices_.Disconnect(pointer_.Id());
    libevdev_free(device_);
    ::close(descriptor_);  // lets go of a grab too
  }
  Device(const Device&) = delete;
  Device& operator=(const Device&) = delete;

  /// False once the device is gone.
  bool Poll() {
    Grab();
    pointer_.Pump();
    return !gone_;
  }

  bool Next(input_event& event) override {
    const unsigned flags = syncing_ ? LIBEVDEV_READ_FLAG_SYNC : LIBEVDEV_READ_FLAG_NORMAL;
    const int status = libevdev_next_event(device_, flags, &event);
    if (status == LIBEVDEV_READ_STATUS_SYNC) {
      syncing_ = true;  // after a drop: the device's state, then its events again
      return true;
    }
    if (status == LIBEVDEV_READ_STATUS_SUCCESS) return true;
    if (syncing_ && status == -EAGAIN) {
      syncing_ = false;
      return Next(event);
    }
    if (status != -EAGAIN) gone_ = true;
    return false;
  }

  std::optional<Range> AbsoluteRange(unsigned code) const override {
    const input_absinfo* info = libevdev_get_abs_info(device_, code);
    if (info == nullptr) return std::nullopt;
    return Range{info->minimum, info->maximum};
  }

 private:
  /// A claimed gun no longer moves the desktop's pointer (player 1's mouse aim): its player
  /// alone reads it.
  void Grab() {
    const PointerDevice* device = devices_.Find(pointer_.Id());
    const bool claimed = device != nullptr && device->player > 0;
    if (claimed == grabbed_) return;
    if (libevdev_grab(device_, claimed ? LIBEVDEV_GRAB : LIBEVDEV_UNGRAB) == 0) grabbed_ = claimed;
  }

  int descriptor_;
  libevdev* device_;
  PointerDevices& devices_;
  EvdevPointer pointer_;
  bool syncing_ = false;
  bool gone_ = false;
  bool grabbed_ = false;
};

EvdevDevices::EvdevDevices(PointerDevices& devices) : devices_(devices) {}

EvdevDevices::~EvdevDevices() = default;

void EvdevDevices::Poll() {
  if (--framesToScan_ <= 0) {
    framesToScan_ = kFramesBetweenScans;
    Scan();
  }
  for (auto it = open_.begin(); it != open_.end();) {
    it = it->second->Poll() ? std::next(it) : open_.erase(it);
  }
}

// Devices the user may not read are passed over quietly: the window's own input still works.
void EvdevDevices::Scan() {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/input", error)) {
    const std::string path = entry.path().string();
    if (!entry.path().filename().string().starts_with("event") || open_.contains(path)) continue;
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) continue;
    libevdev* device = nullptr;
    if (libevdev_new_from_fd(descriptor, &device) != 0 || !MouseLike(device)) {
      if (device != nullptr) libevdev_free(device);
      ::close(descriptor);
      continue;
    }
    const int id = devices_.Connect(PointerKind::EvdevDevice, Identity(device, path), libevdev_get_name(device), false);
    open_.emplace(path, std::make_unique<Device>(descriptor, device, devices_, id));
  }
}

}  // namespace Waystrike::Engine
