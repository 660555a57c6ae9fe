// SPDX-FileCopyrightText: 2026 The Duravari developers
// SPDX-License-Identifier: MIT

#pragma once

// What the program sets up once for all its windows, right after the
// application exists: the classic look, the roles a screen reader reads,
// mnemonics by key position, and windows kept on the screens as these
// change.
void InstallApplicationHooks();
