#pragma once

// The window system under Qt's Wayland platform. The compositor places every
// window and draws its frame (or has Qt draw one): the program can only say
// which window belongs to which, and how large each may be.

#include "platform/x11.h"

namespace wayland {

// The Wayland one, or nullptr when Qt runs on another platform.
x11::WindowSystem *TheWindowSystem();

} // namespace wayland
