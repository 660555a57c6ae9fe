/*
 * Declares the thirty-day-month notice and the program-wide pointer to it.
 */
#pragma once

#include "notices/framednotice.h"

class TAJSNDuravari : public TFramedNotice {
    Q_OBJECT
public:
    explicit TAJSNDuravari(TForm *owner = nullptr);
};

extern TAJSNDuravari *AJSNDuravari;
