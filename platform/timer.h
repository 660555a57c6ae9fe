#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

// A repeating timer that starts when created. Creating one when the system
// has no timer left throws rtl::EOutOfResources("Not enough timers available").
class TTimer : public QObject {
    Q_OBJECT
public:
    TTimer(QObject *owner, int intervalMs, std::function<void()> onTimer);

    bool Enabled() const { return m_timer.isActive(); }
    int Interval() const { return m_timer.interval(); }

    // For tests: makes the next timer starts fail as if none were left.
    static void SetFailStartsForTesting(bool fail);

private:
    QTimer m_timer;
};
