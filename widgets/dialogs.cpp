// SPDX-FileCopyrightText: 2026 The Duravari developers
// SPDX-License-Identifier: MIT

#include "widgets/dialogs.h"

#include "rtl/sysutils.h"
#include "widgets/accessibility.h"
#include "widgets/forms.h"
#include "widgets/modalshowings.h"
#include "windowsystem/titlebar.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

// Runs Qt message boxes modally and turns the button that closed the box into a result. A message
// counts as a modal showing while it is open, takes the fixed frame of the program's own dialogs,
// and has its text made the box's description before exec(). The failure report skips the count
// and the frame and takes only the title bar.
TModalResult MessageDlg(QWidget *parent, const QString &text, TMsgDlgType type)
{
    const TModalShowing showing;
    QMessageBox box(parent);
    // Before exec(), since the filter this installs acts on the box's Show event.
    KeepFixedFrame(&box);
    box.setText(text);
    // Left to itself Qt guesses the format, and a text holding tags would be drawn as markup.
    box.setTextFormat(Qt::PlainText);
    // Read when it opens, and once: a reader passes over a text of fewer
    // than three words ("So Long!") unless it is the box's description.
    for (QLabel *label : box.findChildren<QLabel *>()) {
        if (label->text() == text)
            DescribeByTexts(&box, {label});
    }
    if (type == TMsgDlgType::mtConfirmation) {
        box.setWindowTitle(QStringLiteral("Confirm"));
        box.setIcon(QMessageBox::Question);
        QPushButton *yes = box.addButton(QStringLiteral("&Yes"), QMessageBox::YesRole);
        QPushButton *no = box.addButton(QStringLiteral("&No"), QMessageBox::NoRole);
        box.setDefaultButton(yes);
        box.setEscapeButton(no);
        box.exec();
        // Esc and the window's close button count as a click on the escape button, so they give
        // mrNo.
        return box.clickedButton() == yes ? TModalResult::mrYes : TModalResult::mrNo;
    }
    box.setWindowTitle(QStringLiteral("Information"));
    box.setIcon(QMessageBox::Information);
    QPushButton *ok = box.addButton(QStringLiteral("&OK"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.exec();
    return TModalResult::mrOk;
}

void ShowException(const rtl::Exception &error)
{
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Application Error"),
                    QString::fromStdString(error.what()), QMessageBox::Ok);
    GiveOwnTitleBar(&box);
    box.exec();
}
