// SPDX-FileCopyrightText: 2026 The Duravari developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

#include <initializer_list>

class QLabel;
class QWidget;

// Gives the program's windows and bevels the roles a screen reader expects:
// a main window reads as a frame, a bevel as a separator. Labels and
// pictures are Qt's own labels and need nothing; the clock's panel and the
// texts a window is described by get their roles below.
void InstallAccessibility();

// Has a screen reader speak the sentence once, now, as said by source:
// neither the focus nor anything on the screen changes, and the same
// sentence twice is spoken twice.
void Announce(QWidget *source, const QString &sentence);

// A panel whose text the user may ask for at any time (the clock): a status
// bar to a screen reader, read by its "status bar" command, with the text as
// its name and nothing inside.
void ReadAsStatusBar(QLabel *panel);

// Makes the window's texts its description, read whole when it opens. A
// screen reader passes over a label of fewer than three words, and speaks a
// description only where it finds no longer label: the texts become parts of
// the description. A message box carries them as its text as well.
void DescribeByTexts(QWidget *window, std::initializer_list<QLabel *> texts);
