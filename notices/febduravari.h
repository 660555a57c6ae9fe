/*
 * Declares the February notice and the program-wide pointer to it.
 */
#pragma once

#include "notices/framednotice.h"

class TFebDuravari : public TFramedNotice {
    Q_OBJECT
public:
    explicit TFebDuravari(TForm *owner = nullptr);
};

extern TFebDuravari *FebDuravari;
