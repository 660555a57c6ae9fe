// SPDX-FileCopyrightText: 2026 The Duravari developers
// SPDX-License-Identifier: MIT

#include "widgets/modalshowings.h"

namespace {

int g_modalShowings = 0;

} // namespace

int ModalShowings()
{
    return g_modalShowings;
}

TModalShowing::TModalShowing()
{
    ++g_modalShowings;
}

TModalShowing::~TModalShowing()
{
    --g_modalShowings;
}
