// SPDX-FileCopyrightText: 2026 The Duravari developers
// SPDX-License-Identifier: MIT

#pragma once

#include "notices/memonotice.h"

// How to use the program.
class TWhatDoForm : public TMemoNotice {
    Q_OBJECT
public:
    explicit TWhatDoForm(TForm *owner = nullptr);
};

extern TWhatDoForm *WhatDoForm;
