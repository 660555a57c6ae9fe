// SPDX-FileCopyrightText: 2026 The Duravari developers
// SPDX-License-Identifier: MIT

#pragma once

// How many modal showings of the program's windows and message boxes are
// running. Keys queued behind a window belong to it: the main window's
// handlers do nothing while this is not 0.
int ModalShowings();

// Counts one modal showing for as long as it lives.
class TModalShowing {
public:
    TModalShowing();
    ~TModalShowing();
    TModalShowing(const TModalShowing &) = delete;
    TModalShowing &operator=(const TModalShowing &) = delete;
};
