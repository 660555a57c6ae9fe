// SPDX-FileCopyrightText: 2026 The Duravari developers
// SPDX-License-Identifier: MIT

#include "mainwindow/application.h"

#include "mainwindow/duravariform.h"

#include "rtl/sysutils.h"
#include "widgets/applicationhooks.h"
#include "widgets/dialogs.h"
#include "widgets/graphics.h"

#include "notices/aboutbox.h"
#include "notices/framednotice.h"
#include "notices/nolettersform.h"
#include "notices/whatdoform.h"

#include <QApplication>
#include <QIcon>

void CreateForms()
{
    // The main window first, then the windows it owns, which go with it.
    DuravariForm = new TDuravariForm;
    AboutBox = new TAboutBox(DuravariForm);
    WhatDoForm = new TWhatDoForm(DuravariForm);
    mdyDuravari = new TmdyDuravari(DuravariForm);
    YearDuravari = new TYearDuravari(DuravariForm);
    AJSNDuravari = new TAJSNDuravari(DuravariForm);
    FebDuravari = new TFebDuravari(DuravariForm);
    NoLettersForm = new TNoLettersForm(DuravariForm);
    DuravariForm->HoldWindows({AboutBox, WhatDoForm, mdyDuravari, YearDuravari, AJSNDuravari,
                               FebDuravari, NoLettersForm});
}

void ReleaseForms()
{
    delete DuravariForm; // and every window it owns
    DuravariForm = nullptr;
    AboutBox = nullptr;
    WhatDoForm = nullptr;
    mdyDuravari = nullptr;
    YearDuravari = nullptr;
    AJSNDuravari = nullptr;
    FebDuravari = nullptr;
    NoLettersForm = nullptr;
}

int RunApplication(QApplication &app)
{
    InstallApplicationHooks();
    QApplication::setWindowIcon(ProgramWindowIcon());
    // The system font of the old desktop, also for the message boxes; and no
    // desktop default font to load beside the program's own.
    QApplication::setFont(MakeFont(QStringLiteral("System"), 13));
    try {
        CreateForms();
    } catch (const rtl::Exception &error) {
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
