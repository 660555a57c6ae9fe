#pragma once

// The system's alert sound; MessageBeep(0) is the default alert.
void MessageBeep(unsigned type);

// Where MessageBeep sends the sound: the desktop, or a test's stand-in.
class AlertSound {
public:
    AlertSound() = default;
    virtual ~AlertSound() = default;
    AlertSound(const AlertSound &) = delete;
    AlertSound &operator=(const AlertSound &) = delete;

    virtual void Beep(unsigned type) = 0;
};

// For tests: puts a stand-in in its place (nullptr for the real one again);
// returns the one it replaced, or nullptr if that was the real one.
AlertSound *SetAlertSound(AlertSound *standIn);
