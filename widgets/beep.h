// SPDX-FileCopyrightText: 2026 The Duravari developers
// SPDX-License-Identifier: MIT

#pragma once

// The system's alert sound; MessageBeep(0) is the default alert.
void MessageBeep(unsigned type);

// Where MessageBeep sends the sound: the desktop, or a test's stand-in
// (rtl::StandIn<AlertSound>, rtl/seam.h).
class AlertSound {
public:
    AlertSound() = default;
    virtual ~AlertSound() = default;
    AlertSound(const AlertSound &) = delete;
    AlertSound &operator=(const AlertSound &) = delete;

    virtual void Play(unsigned type) = 0;
};
