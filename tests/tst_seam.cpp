// SPDX-FileCopyrightText: 2026 The Duravari developers
// SPDX-License-Identifier: MIT

// The seams' holder: a stand-in is in place for as long as it lives, and
// stand-ins made inside one another each put back the one before them.
#include "rtl/seam.h"

#include <QTest>

namespace {

class Service {
public:
    Service() = default;
    virtual ~Service() = default;
    Service(const Service &) = delete;
    Service &operator=(const Service &) = delete;
    virtual int Answer() = 0;
};

class Real : public Service {
public:
    int Answer() override { return 0; }
};

// What the program would ask: the stand-in in place, or the real one.
int Ask()
{
    static Real real;
    Service *standIn = rtl::Seam<Service>::StandIn();
    return (standIn != nullptr ? *standIn : static_cast<Service &>(real)).Answer();
}

class Answers : public rtl::StandIn<Service> {
public:
    explicit Answers(int answer) : m_answer(answer) {}
    int Answer() override { return m_answer; }

private:
    int m_answer;
};

// Another interface: its seam is its own.
class Other {
public:
    Other() = default;
    virtual ~Other() = default;
    Other(const Other &) = delete;
    Other &operator=(const Other &) = delete;
};

class OtherStandIn : public rtl::StandIn<Other> {};

} // namespace

class tst_Seam : public QObject {
    Q_OBJECT

private slots:
    void inPlaceWhileItLives();
    void nestedPutBackInTurn();
    void setReturnsTheReplaced();
};

void tst_Seam::inPlaceWhileItLives()
{
    QCOMPARE(Ask(), 0);
    {
        const Answers one(1);
        QCOMPARE(Ask(), 1);
        QCOMPARE(rtl::Seam<Other>::StandIn(), nullptr);
    }
    QCOMPARE(Ask(), 0);
    QCOMPARE(rtl::Seam<Service>::StandIn(), nullptr);
}

void tst_Seam::nestedPutBackInTurn()
{
    const Answers outer(1);
    {
        const OtherStandIn other;
        {
            const Answers inner(2);
            QCOMPARE(Ask(), 2);
        }
        QCOMPARE(Ask(), 1);
        QCOMPARE(rtl::Seam<Other>::StandIn(), static_cast<const Other *>(&other));
    }
    QCOMPARE(rtl::Seam<Other>::StandIn(), nullptr);
    QCOMPARE(Ask(), 1);
}

void tst_Seam::setReturnsTheReplaced()
{
    const Answers first(1);
    Answers second(2); // in place now, as the newest
    QCOMPARE(rtl::Seam<Service>::Set(nullptr), static_cast<Service *>(&second));
    QCOMPARE(Ask(), 0);
    QCOMPARE(rtl::Seam<Service>::Set(&second), nullptr);
    QCOMPARE(Ask(), 2);
}

QTEST_GUILESS_MAIN(tst_Seam)
#include "tst_seam.moc"
