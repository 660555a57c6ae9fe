#pragma once

// Stand-ins for the program's seams, each in place for as long as it lives.

#include "mainwindow/duravariform.h"
#include "widgets/beep.h"
#include "widgets/timer.h"
#include "windowsystem/windowsystem.h"

#include <QDateTime>

#include <utility>

template <class Seam, Seam *(*Set)(Seam *)> class StandIn : public Seam {
public:
    StandIn() : m_replaced(Set(this)) {}
    ~StandIn() override { Set(m_replaced); }
    StandIn(const StandIn &) = delete;
    StandIn &operator=(const StandIn &) = delete;

private:
    Seam *m_replaced;
};

// Counts the beeps; any but the default alert counts as a wrong one.
class BeepCounter : public StandIn<AlertSound, SetAlertSound> {
public:
    void Beep(unsigned type) override { ++(type == 0 ? beeps : wrongBeeps); }
    int beeps = 0;
    int wrongBeeps = 0;
};

// A clock that shows the moment it is given.
class FixedTime : public StandIn<TimeSource, SetTimeSource> {
public:
    explicit FixedTime(QDateTime at) : now(std::move(at)) {}
    QDateTime Now() override { return now; }
    QDateTime now;
};

// A system with no timer left.
class NoTimersLeft : public StandIn<TimerSystem, SetTimerSystem> {
public:
    bool Start(QTimer & /*timer*/) override { return false; }
};

// A window system that asks nothing of the windows and has every fixed-frame
// window draw its own title bar, as a compositor that draws no frames does.
class OwnTitleBarsWanted
    : public StandIn<windowsystem::WindowSystem, windowsystem::SetWindowSystem> {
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
