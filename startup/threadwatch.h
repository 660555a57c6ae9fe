// SPDX-FileCopyrightText: 2026 The Duravari developers
// SPDX-License-Identifier: MIT

#pragma once

// Qt runs its X event reader and its D-Bus connections in threads of their
// own and waits on them for ever when they cannot start (at a session's
// limit on tasks or address space). This ends the program instead, with a
// line of its own, the first time Qt reports such a failure.
void EndWhenQtCannotStartThreads();
