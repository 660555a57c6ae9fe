// SPDX-FileCopyrightText: 2026 The Duravari developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

class QWidget;
namespace rtl {
class Exception;
}

enum class TMsgDlgType { mtConfirmation, mtInformation };
enum class TModalResult { mrOk, mrYes, mrNo };

// The message dialog: "Confirm" with "&Yes" (default) and "&No" (cancel),
// or "Information" with one "&OK" that is default and cancel.
TModalResult MessageDlg(QWidget *parent, const QString &text, TMsgDlgType type);

// The report of a failure that stops the program: "Application Error".
void ShowException(const rtl::Exception &error);
