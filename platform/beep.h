#pragma once

#include <functional>

// The system's alert sound; MessageBeep(0) is the default alert.
void MessageBeep(unsigned type);

// Replaces the sound, for tests that count beeps; an empty function restores
// the real one. Returns the previous one.
std::function<void(unsigned)> SetMessageBeepHook(std::function<void(unsigned)> hook);
