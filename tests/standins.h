// SPDX-FileCopyrightText: 2026 The Duravari developers
// SPDX-License-Identifier: MIT

#pragma once

// Stand-ins for the program's seams, each in place for as long as it lives.

#include "mainwindow/duravariform.h"
#include "rtl/seam.h"
#include "widgets/beep.h"
#include "widgets/timer.h"
#include "windowsystem/windowsystem.h"

#include <QDateTime>

#include <utility>

// Counts the beeps; any but the default alert counts as a wrong one.
class BeepCounter : public rtl::StandIn<AlertSound> {
public:
    void Play(unsigned type) override { ++(type == 0 ? beeps : wrongBeeps); }
    int beeps = 0;
    int wrongBeeps = 0;
};

// A clock that shows the moment it is given.
class FixedTime : public rtl::StandIn<TimeSource> {
public:
    explicit FixedTime(QDateTime at) : now(std::move(at)) {}
    QDateTime Now() override { return now; }
    QDateTime now;
};

// A system with no timer left.
class NoTimersLeft : public rtl::StandIn<TimerSystem> {
public:
    bool Start(QTimer & /*timer*/) override { return false; }
};

// A window system that asks nothing of the windows and has every fixed-frame
// window draw its own title bar, as a compositor that draws no frames does.
class OwnTitleBarsWanted : public rtl::StandIn<windowsystem::WindowSystem> {
public:
    void PrepareMapping(QWidget * /*window*/, const windowsystem::WindowHints & /*hints*/) override
    {
    }
    std::optional<QMargins> FrameExtents(QWidget * /*window*/) override { return QMargins(); }
    bool IsFrameReport(QWidget * /*window*/, const QByteArray & /*eventType*/,
                       const void * /*message*/) override
    {
        return false;
    }
    bool OwnTitleBars() override { return true; }
};
