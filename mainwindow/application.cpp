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
#include <QIcon>

void CreateForms()
{
    try {
        DuravariForm = new TDuravariForm;
        AboutBox = new TAboutBox;
        WhatDoForm = new TWhatDoForm;
        mdyDuravari = new TmdyDuravari;
        YearDuravari = new TYearDuravari;
        AJSNDuravari = new TAJSNDuravari;
        FebDuravari = new TFebDuravari;
        NoLettersForm = new TNoLettersForm;
    } catch (...) {
        ReleaseForms();
        throw;
    }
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

int RunApplication(QApplication &app)
{
    QApplication::setWindowIcon(ProgramWindowIcon());
    try {
        CreateForms();
    } catch (const Exception &error) {
        ShowException(error);
        return 1;
    }
    // The program ends when its main window closes, however that happens.
    QObject::connect(DuravariForm, &QDialog::finished, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    DuravariForm->Show();
    const int code = QApplication::exec();
    ReleaseForms();
    return code;
}
