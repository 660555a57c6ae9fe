#include "application.h"

#include "duravariform.h"

#include <dialogs.h>
#include <graphics.h>
#include <sysutils.h>

#include <aboutbox.h>
#include <ajsnduravari.h>
#include <febduravari.h>
#include <mdyduravari.h>
#include <nolettersform.h>
#include <whatdoform.h>
#include <yearduravari.h>

#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <QTimer>

void CreateMainForm()
{
    DuravariForm = new TDuravariForm;
}

void CreateNoticeForms()
{
    if (AboutBox != nullptr)
        return;
    AboutBox = new TAboutBox;
    WhatDoForm = new TWhatDoForm;
    mdyDuravari = new TmdyDuravari;
    YearDuravari = new TYearDuravari;
    AJSNDuravari = new TAJSNDuravari;
    FebDuravari = new TFebDuravari;
    NoLettersForm = new TNoLettersForm;
}

void CreateForms()
{
    CreateMainForm();
    CreateNoticeForms();
}

namespace {
template <typename T> void Release(T *&form)
{
    delete form;
    form = nullptr;
}
} // namespace

void ReleaseForms()
{
    Release(NoLettersForm);
    Release(FebDuravari);
    Release(AJSNDuravari);
    Release(YearDuravari);
    Release(mdyDuravari);
    Release(WhatDoForm);
    Release(AboutBox);
    Release(DuravariForm);
}

namespace {

// Runs a job once, right after a widget's first paint.
class AfterFirstPaint : public QObject {
public:
    AfterFirstPaint(QWidget *widget, void (*job)()) : QObject(widget), m_job(job)
    {
        widget->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] {
                m_job();
                deleteLater();
            });
        }
        return false;
    }

private:
    void (*m_job)();
};

} // namespace

int RunApplication(QApplication &app)
{
    QApplication::setWindowIcon(ProgramWindowIcon());
    try {
        CreateMainForm();
    } catch (const Exception &error) {
        ShowException(error);
        return 1;
    }
    // The program ends when its main window closes, however that happens.
    QObject::connect(DuravariForm, &QDialog::finished, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    DuravariForm->Show();
    // The other seven windows are not part of the first frame.
    new AfterFirstPaint(DuravariForm, CreateNoticeForms);
    const int code = QApplication::exec();
    ReleaseForms();
    return code;
}
